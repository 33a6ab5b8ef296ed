// The "Add New Transition" dialog: two lists of the states of one sequential
// chart, "From state:" and "To state:", and an OK that hands the two chosen
// states to a callback. The list builder and the OK action are shared with
// the transitions' own two-list dialog (Move Transition), which passes its own
// callback.
#pragma once

#include <functional>
#include <string>

#include "dialogs/DialogFrame.h"
#include "model/ADT.h"

namespace qob::dialogs {

// What OK does with the chosen states, source first: for the Add New
// Transition dialog the transitions' drawer (newTransition with the editor
// cell), which asks for the label, draws and records the transition. Its
// base::UserError failures are reported on standard output.
using TransitionCallback = std::function<void(const State& from, const State& to)>;

// The refusal when the chart in focus is not a single sequential chart.
inline const std::string kNotSingleChart =
    "You most focus a single chart \nbefore you can add a transition!";

// The dialog, a child of the window w and placed over the chart window in
// focus, listing the states of the sequential chart in focus (a
// decomposition's master). The grab lies on w, so w's canvas still takes
// clicks while the dialog waits. An And or Feedback chart in focus (or none)
// is refused in the error box before the dialog opens. Returns when the
// dialog is gone, with no grab left.
void transitionDialog(const EditorCell& cell, const Handle& w, const TransitionCallback& callback);

// The two-list dialog behind transitionDialog, with its title and the half
// width of its placement (half height 100): the Add New Transition dialog
// and the transitions' Move Transition dialog.
void stateListsDialog(const EditorCell& cell, const Handle& w, const std::string& title,
                      int halfWidth, const TransitionCallback& callback);

// In the frame (a frame of a dialog), a label with the text above a list of
// the states of the sequential chart of that name, in the chart's order,
// "%20" shown as a blank. The first item is selected and active; from 10
// states on the list shows 9 rows and has a scrollbar beside it. The list
// is 20 characters wide; when a name is wider, a scrollbar below it scrolls
// it sideways. The lists of one dialog keep their selections apart. The
// global Tcl variable lb is set to the list's path. Fails when no sequential chart has that name.
tk::Listbox stateSelection(const EditorCell& cell, const tk::Widget& frame,
                           const std::string& label, const ChartName& chart);

// The OK action of a two-list dialog whose lists were filled from the
// sequential chart of that name. When that chart is still the one in focus
// (itself, or as a decomposition's master) and both selected names still name
// its states (the first of that name), releases the grab on the dialog's
// parent, answers and runs the callback with the two states. Otherwise shows
// the error box, draws nothing and ends the dialog with no grab left.
void newTransition1(const EditorCell& cell, const TextAnswer& answer, const tk::Window& dialog,
                    const tk::Listbox& from, const tk::Listbox& to, const ChartName& chart,
                    const TransitionCallback& callback);

}  // namespace qob::dialogs
