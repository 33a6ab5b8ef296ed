// The entry dialogs: the query dialog with its four wrappers (state name,
// chart name, default state name, fed-back signals), the local-variables
// dialog, the transition command dialog and the edit-label dialog. Each is
// modal, checks the text when the user accepts it (AcceptActions.h) and
// returns when it is gone, with no grab left behind.
#pragma once

#include <string>
#include <vector>

#include "model/ADT.h"

namespace qob::dialogs {

// The query dialog, a child of the parent and placed beside or over it: an
// entry preset with the text, "OK" (and Return in the entry) checks it under
// the label (names against the whole tree and the extra names), "Cancel",
// Escape and the close box give the empty text. The accepted text has every
// blank turned into "_". Names are also held to the tag rule in the canvas
// of the charts drawn in the parent window.
std::string getSDialog(const EditorCell& cell, const Handle& parent, const std::string& title,
                       const std::string& label, const std::string& preset,
                       const std::vector<std::string>& extraNames);

// "FeedBack:" with the preset list; no name clash is checked.
std::string feedbackDialog(const EditorCell& cell, const Handle& parent,
                           const std::string& preset);
// "State Name:", for a state of the chart drawn in the parent window.
std::string getSNameDialog(const EditorCell& cell, const Handle& parent);
// "Chart Name:", for a new top chart (the parent is the control panel) or a
// chart And-composed with the chart drawn in the parent window.
std::string getCNameDialog(const EditorCell& cell, const Handle& parent);

// Where a new chart is drawn: in a window of its own (a new top chart, the
// sub-chart of a decomposition) or in the canvas of the parent window (a
// chart And-composed with the chart in focus).
enum class NewChartCanvas { OwnWindow, ParentWindow };
// "Default State Name:" of the new chart of that name: never the chart's own
// name (nor any name of the tree), and held to the tag rule in the canvas
// the chart is drawn in.
std::string getDSNameDialog(const EditorCell& cell, const Handle& parent, const ChartName& chart,
                            NewChartCanvas canvas);

// The local-variable declarations of a chart, preset with the current ones:
// "[" + the declarations as typed + "]" when accepted (checked with the one
// declaration split), "[]" after "Cancel", Escape or the close box (no
// change).
std::string getLVsDialog(const EditorCell& cell, const Handle& parent, const std::string& current);

// The label of a new transition, a child of the chart window in focus: the
// accepted label, or the empty text after Escape or the close box. Fails
// when no chart has the focus, before any window exists.
std::string transCommandDialog(const EditorCell& cell);

// "Edit & Click OK": the old text edited in place, checked as a transition
// label (isLabel) or as a state name (its old name no clash); the accepted
// text, or the empty text after "Cancel", Escape or the close box. A child of
// the chart window in focus; fails when no chart has the focus, before any
// window exists.
std::string transCommandEditDialog(const std::string& oldText, const EditorCell& cell,
                                   bool isLabel);

}  // namespace qob::dialogs
