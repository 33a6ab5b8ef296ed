// The checks an entry dialog's OK runs on what the user typed: the clash of a
// name with the names that exist, the check that the dialog's label selects,
// and the refusal of a name whose canvas tags another's tag search would
// select. Every check fails with a base::UserError whose message is the one
// the error box shows; none changes anything.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/ADT.h"

namespace qob::dialogs {

// The labels of the entry dialogs. Each selects the check of what is typed.
inline const std::string kTransitionCommand = "Transition Command:";
inline const std::string kStateName = "State Name:";
inline const std::string kDefaultStateName = "Default State Name:";
inline const std::string kChartName = "Chart Name:";
inline const std::string kFeedBack = "FeedBack:";
inline const std::string kLocalVariables = "Local Variables:";

inline const std::string kNameExists = "Name already exists";
inline const std::string kNameReserved = "Name is reserved";

// Whether the label asks for the name of a state or chart.
bool isNameLabel(const std::string& label);

// Every sequential chart name of the tree, sub-charts of decompositions
// included, in tree order; none for NoDec.
std::vector<std::string> allSeqChartNames(const ZevadOduda& tree);
// Every state name of the tree, in tree order; none for NoDec.
std::vector<std::string> allStateNames(const ZevadOduda& tree);

// Fails with "Name already exists" when the name is one a state of the list
// bears, or one of the names, unless it is the old name (a state being
// renamed may keep its name, and so may the sub-chart named after it). No
// check under "FeedBack:".
void checkNameClash(const std::string& name, const std::string& label,
                    const std::vector<std::string>& stateNames,
                    const std::vector<std::string>& names,
                    const std::optional<std::string>& oldName);

// The names drawn in one canvas, as its tags hold them: every state name
// and the text form of every sequential, And and Feedback chart drawn there
// (the chart shown in one window with its And parts, Feedback inner charts
// and decomposition masters; sub-charts have windows of their own).
struct CanvasNames {
    std::vector<std::string> states;
    std::vector<std::string> charts;
};
// The names of the canvas whose outermost chart is the one given.
CanvasNames canvasNames(const ZevadOduda& outermost);
// The names of the canvas of the charts drawn in the window; none when no
// chart of the cell's tree is drawn there.
CanvasNames windowCanvasNames(const EditorCell& cell, const Handle& window);
// The names of the canvas that holds the state of that name; none when no
// sequential chart holds one.
CanvasNames stateCanvasNames(const EditorCell& cell, const std::string& stateName);

// Fails with "Name is reserved" when the name, a chart name under "Chart
// Name:" and a state name under the other name labels, is drawn in a canvas
// with the given names and a tag search the editor makes for it, or for one
// of them, selects the other's items (a state movewithIdle beside a state
// Idle). Equal names are left to checkNameClash; the old name of a renamed
// state does not count, as that state takes the new name. Nothing is checked
// under the other labels.
void checkReservedName(const std::string& name, const std::string& label,
                       const CanvasNames& canvas, const std::optional<std::string>& oldName);

// The text itself when the check that the label selects accepts it, else
// fails with the check's message: "FeedBack:" checkFeedback, "Transition
// Command:" checkTransString, "Chart Name:" checkFileName, "Local
// Variables:" checkLVName, any other label checkName.
std::string validateByLabel(const std::string& label, const std::string& text);

// The checks of a name or declaration text typed under the label, in this
// order: the clash with every state name and every sequential chart name of
// the tree and the extra names (the old name exempt); the label's check; for
// names, the tag rule in the canvas the name will be drawn in. The first
// failure is raised.
void checkEntry(const ZevadOduda& tree, const std::string& label, const std::string& text,
                const std::vector<std::string>& extraNames,
                const std::optional<std::string>& oldName, const CanvasNames& canvas);

}  // namespace qob::dialogs
