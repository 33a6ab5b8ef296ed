// Transitions of the sequential charts: adding one from the "Add New
// Transition" dialog, drawing a line or loop with its label and entering it
// into its chart, and drawing the stored transitions of a chart window
// rebuilt from a chart file.
//
// The geometry lives in TransitionGeometry.h and LoopGeometry.h, the canvas
// requests in TransitionCanvas.h, turning, flipping and deleting in
// TransitionEdits.h, the redraws and the chart windows' transition pass in
// TransitionRedraw.h, the label's mouse bindings and popup menu in
// TransitionMenu.h.
#pragma once

#include <string>
#include <vector>

#include "model/ADT.h"
#include "model/StateADT.h"
#include "tk/Tk.h"
#include "transitions/TransitionEdits.h"
#include "transitions/TransitionMenu.h"
#include "transitions/TransitionRedraw.h"

namespace qob::transitions {

// The code given to drawNewTransition for a transition made now (by the user
// or by the Move Transition dialog); any other code comes from a chart file.
inline constexpr int kNewTransitionCode = -999;
// The number of a loop drawn by the user.
inline constexpr int kUserLoopUid = 10000;

// The callback of the "Add New Transition" dialog: asks for the label and
// draws a line from `from` to `to`, or a loop when they are the same state.
// An empty label (Escape, the close box) draws and records nothing.
void newTransition(const EditorCell& cell, const State& from, const State& to);

// The tags of a new transition label in the chart of that name: "chart",
// "inchart" + chart, "tlabel" + source, and for a loop "movewith" + source.
std::vector<std::string> labelTags(const ChartName& chart, const State& from, bool loop);
// Creates a label item at (0, 0) with the text (one word) in "Helvetica".
Handle createLabel(const Handle& canvas, const std::string& text,
                   const std::vector<std::string>& tags);

// Draws the transition whose label item the caller created on the canvas of
// the chart in focus: the line or loop item, its place and its label's
// place, the record at the end of the chart's transition list, the bindings,
// the outline. code is kNewTransitionCode or a number from a chart file: for
// a loop its side code, for a line its number among the lines joining its
// two states (kNewTransitionCode numbers it after them); side is the wished label side of a line (None for
// no wish). If it fails before the record is entered, the items it drew and
// the label are deleted.
void drawNewTransition(const EditorCell& cell, const State& from, const State& to,
                       const Handle& label, int code, Orientation side);

// ---------------------------------------------------------------------------
// Chart files

// Draws the stored transitions of the sequential chart of that name, which
// is in focus and drawn on the canvas, in their stored order; each is
// entered in the chart again. Lines keep their stored numbers when those
// number the lines joining each two states 1 to n in some order; otherwise
// every line is numbered afresh in stored order. A transition with an end
// the chart does not hold is not drawn, and one "Debug: " line names it.
void redrawTrans(const EditorCell& cell, const Handle& canvas, const ChartName& chart,
                 const TransList& trans);

}  // namespace qob::transitions
