// New states: a state added to the chart in focus, and the default state of
// a new chart. Both are drawn light grey at the canvas origin, entered into
// their chart at once, follow the pointer, and are placed where mouse button
// 1 is released over them.
#pragma once

#include <string>

#include "model/ADT.h"

namespace qob::chartwindow {

// Asks for a state name and adds a new atomic state to the sequential chart
// in focus (a decomposition's master, the chart a Feedback wraps) on the
// canvas. Never fails: a cancelled dialog, an And chart in focus or any other
// failure ends it with nothing drawn and nothing changed.
void addState(const EditorCell& cell, const Handle& canvas);
// The same with the name the dialog would give, already checked: gives the
// new state. Fails (an And chart in focus, ...) with nothing drawn or
// changed.
State addState(const EditorCell& cell, const Handle& canvas, const std::string& stateName);

// Draws the default state named stateName of the chart named chart (a new
// chart already in the tree) on the canvas and makes it that chart's default
// state. Fails with "QobikWnd: addDefaultState: " + the caught failure's
// full text, with nothing drawn or changed (a chart that is not in the tree
// fails too).
void addDefaultState(const EditorCell& cell, const Handle& canvas, const ChartName& chart,
                     const std::string& stateName);

// Lets the new state s follow the pointer on the canvas and drops it at the
// first release of mouse button 1 over it.
void newStateBindings(const EditorCell& cell, bool isDefault, const Handle& canvas, const State& s);

// Places the new state: its chart takes the chart focus, then the state gets
// its popup menu and mouse bindings, the tag "state" instead of "newstate", a
// black label and the focus outline, its lines and loops are redrawn at its
// place, and the canvas is redrawn.
void dropState(const EditorCell& cell, bool isDefault, const Handle& canvas, const State& s);

}  // namespace qob::chartwindow
