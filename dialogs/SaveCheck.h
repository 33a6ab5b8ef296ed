// The unsaved-change test and the check that runs before a chart window is
// closed or the program is quit from one.
//
// A chart counts as saved when the editor holds a tree, a tree was recorded
// at the last save or open, the two trees are equal, and the chart-file
// lines of the current tree are the lines taken when that tree was recorded
// (so renaming a state, editing a label or dragging a state, which keep the
// tree equal, still count as changes).
#pragma once

#include <string>

#include "model/ADT.h"

namespace qob::dialogs {

// False when the first tree is NoDec or the second is NoDec, else whether
// they are equal (the first on the left).
bool chartCompare(const ZevadOduda& current, const ZevadOduda& saved);

// True when nothing is unsaved: chartCompare of the cell's tree and the tree
// recorded at the last save or open, and the current tree's chart-file lines
// equal to the lines recorded with it. A tree the chart-file writer refuses
// counts as unsaved. Never fails.
bool compareSavedChart(const EditorCell& cell);

// Records the tree as the one saved or opened last, with its chart-file
// lines (none when the writer refuses it). Call it after the save, or after
// an open once every window is rebuilt and its queued redraws have run, so
// the lines hold the states' boxes as drawn.
void recordSavedChart(const EditorCell& cell, const ZevadOduda& tree);

// A close ("c") or quit (any other mode) request from a chart window:
//   - with no chart in the editor, a quit quits at once and a close destroys
//     the window the request came from;
//   - close of a window that does not show the top chart: hidden at once;
//   - close of the top chart's window, or quit: at once when nothing is
//     unsaved, else asked with saveCheckDialog.
// Failures of the window test and of closing pass to the caller.
void doSaveCheck(const std::string& mode, const EditorCell& cell, const Handle& window);

// The modal "Save Before Close Warning", a child of the window: "Cancel" (and
// Return anywhere in it, and its close box) keeps everything; the second
// button, "Close" for mode "c" and "Quit" for every other mode, closes the
// window (closeChartWnd) or quits the program. Returns when the dialog is
// gone; it is placed by the chart window in focus, else by the window, else
// by the control panel, and never fails for want of a focus chart.
void saveCheckDialog(const std::string& mode, const EditorCell& cell, const Handle& window);

}  // namespace qob::dialogs
