// The popup menu and mouse bindings of a decomposed state, and the deletion
// of a decomposition: the state becomes atomic again, the sub-chart leaves
// the tree and its window (with the windows of its own sub-charts) goes.
#pragma once

#include "model/ADT.h"

namespace qob::chartwindow {

// Gives the decomposed state s on the canvas the popup menu ("Open
// Decomposition", "Delete Decomposition", "Rename", "Close", "Quit") that
// every decomposed state of the editor shares, posted for s and the window
// in focus now, and its mouse bindings (bindStateMouse). Replaces the
// bindings of an earlier call for the same state.
void decomposedStateBindings(const EditorCell& cell, const Handle& canvas, const State& s);
// The same with the menu posted for the given window.
void bindDecomposedState(const EditorCell& cell, const Handle& canvas, const State& s,
                         const Handle& menuWindow);

// The "Delete Decomposition" entry: a sub-chart holding compositions or
// decompositions of its own is deleted only after its warning is confirmed
// in the "Error" box over the window (asked once); a sequential one at once.
// A failure is shown in the box and nothing is tried again.
void requestDeleteDecomposition(const EditorCell& cell, const Handle& canvas, const Handle& window,
                                const State& s);

// Turns the decomposed state s back into an atomic state on the canvas of
// the sequential chart holding it (one oval 2 pixels inside its box, for
// the default state the outer oval of its pair), removes the sub-chart from the
// decomposition named decName, destroys the sub-chart's window, and gives
// the state and its chart the focus. On a failure nothing has changed.
void deleteDecomposition(const EditorCell& cell, const Handle& canvas, const ChartName& decName,
                         const State& s, const ZevadOduda& sub, bool isDefault);

}  // namespace qob::chartwindow
