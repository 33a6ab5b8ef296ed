// Drawing a state read from a chart file: placed at once, in black on white,
// on the box stored for it, with its popup menu and mouse bindings.
#pragma once

#include <vector>

#include "model/ADT.h"

namespace qob::chartwindow {

// Draws the state s as read (placeholder items, its stored box in loc) of the
// sequential chart named chart on the canvas: the label at the middle of the
// stored box shrunk by one pixel on every side, an oval (atomic) or a
// rectangle (decomposed) over that box, two nested shapes when s is the
// chart's default state defState (same name); binds it as an atomic or
// decomposed state; puts the drawn state in place of every copy of s in the
// tree and raises its label. Gives the drawn state. Catches nothing: items
// drawn before a failure stay.
State redrawState(const EditorCell& cell, const State& defState, const Handle& canvas,
                  const ChartName& chart, const State& s);

// Draws each state of the list as redrawState does, then puts every drawn
// state in place of the copies of the state as read, all in one rewrite of
// the tree. Gives the drawn states in list order. When a state fails, the
// items drawn so far stay and the tree is not changed.
std::vector<State> redrawStates(const EditorCell& cell, const State& defState,
                                const Handle& canvas, const ChartName& chart,
                                const StateList& states);

// The shape of an ordinary state and the two shapes of the default state,
// drawn over the box in black on white; s holds its new label. Give the
// shape. The state's bindings are made apart, once every state is drawn.
StateObj redrawStateObj(const Handle& canvas, const ChartName& chart, const State& s,
                        const Box& box);
StateObj redrawDefStateObj(const Handle& canvas, const ChartName& chart, const State& s,
                           const Box& box);

}  // namespace qob::chartwindow
