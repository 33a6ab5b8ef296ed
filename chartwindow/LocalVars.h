// The syntax-check key and the local-variable declarations of a sequential
// chart: asking for them, splitting them, deleting them.
#pragma once

#include <string>
#include <vector>

#include "model/ADT.h"

namespace qob::chartwindow {

// Runs the syntax check of the whole chart tree (nothing when there is no
// chart); the window is not used.
void checkSyntax(const EditorCell& cell, const Handle& window);

// The variable triples of a declaration text: split at every ",", each piece
// trimmed and parsed into (name, "=", value), in order.
std::vector<LocalVar> makeVar(const std::string& text);

// Asks for the local variables of the sequential chart in focus (a
// decomposition's master) with the local-variables dialog over the window in
// focus. Gives the answer in brackets, or "" when the dialog gave "[]".
// Fails with the prefix "ZevadOduda: getSeqFocusZevadOduda: " when an And or
// Feedback chart is in focus.
std::string getLVarValue(const EditorCell& cell);
// The same for the sequential chart of that name (SeqC; a DecC stands for its
// master), the chart whose local-variables text was clicked.
std::string getLVarValue(const EditorCell& cell, const ChartName& chart);

// Empties the local variables and their text of the sequential chart in
// focus (a decomposition's master) and re-lays out the canvas in focus; the
// window is not used.
void deleteLV(const EditorCell& cell, const Handle& window);
// The same for the sequential chart of that name (SeqC; a DecC stands for its
// master), the chart whose local-variables text was clicked; re-lays out that
// chart's canvas.
void deleteLV(const EditorCell& cell, const Handle& window, const ChartName& chart);

}  // namespace qob::chartwindow
