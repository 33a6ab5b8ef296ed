// The popup menu and mouse bindings of a placed atomic state (the default
// state included), and the button-1 bindings every placed state shares.
#pragma once

#include <functional>
#include <string>

#include "chartwindow/EditSupport.h"
#include "chartwindow/StateMenus.h"
#include "model/ADT.h"

namespace qob::chartwindow {

// The question asked before a state with transitions is deleted.
inline const std::string kDeleteStateWarning =
    "Deleting this state will also delete \n"
    "all transitions associated with it,\n"
    "are you sure you want to continue ?";

// Gives the atomic state s the popup menu ("Rename", "Delete", "Decompose",
// "Close", "Quit") that every atomic state of the editor shares, posted on
// mouse button 3 for s and the window in focus now, and its button-1 bindings
// (bindStateMouse with the canvas in focus). Replaces the bindings of an
// earlier call for the same state. Fails with
// "QobikWnd: atomicStateBindings: " + the caught failure's full text (no
// chart in focus), with nothing bound.
void atomicStateBindings(const EditorCell& cell, bool isDefault, const State& s);

// The "Delete" entry: refuses the chart's default state ("You can't delete
// default state") and a state drawn as a default state; asks once, in the
// "Error" box over the window, before deleting a state with transitions;
// deletes once; a failure of the deletion is shown in the box and nothing is
// tried again.
void deleteAtomicState(const EditorCell& cell, const Handle& window, const State& s);

// The bindings every placed state has on its label and shapes, each
// replacing the items' earlier one: "<3>" gives the state and its chart the
// focus, redraws the canvas and posts the menu the poster gives at the
// pointer; button-1 release focuses the state, lays out the canvas's outline
// and redraws the state's lines with their labels; button-1 motion redraws
// its lines. Failures are written as "Debug: " lines.
void bindStateMouse(const EditorCell& cell, const Handle& canvas, const StateMenuPoster& menu,
                    const State& s);

// The tree's current copy of s, as an action.
std::function<State()> currentState(const EditorCell& cell, const State& s);

}  // namespace qob::chartwindow
