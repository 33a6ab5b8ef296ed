// Two actions of the state popup menus: renaming a state, and opening the
// window of the sub-chart that refines a decomposed state.
#pragma once

#include <functional>

#include "model/ADT.h"

namespace qob::chartwindow {

// Gives the tree's current copy of a state (updateS of the state the menu
// was made for).
using StateLookup = std::function<State()>;

// "Rename": asks for a new name over the window; an empty answer changes
// nothing; otherwise renames the state's label and tags, retags its chart's
// transitions and replaces every copy of the state in the tree.
void renameState(const StateLookup& lookup, const EditorCell& cell, const Handle& window);
// The rename itself, with the answer the dialog gave (not empty).
void renameState(const EditorCell& cell, const StateLookup& lookup, const std::string& answer);

// "Open Decomposition": gives the sub-chart refining the state the focus,
// redraws its canvas, marks its window Visible, gives the chart focus to the
// chart shown in that window with its first state current (as the keyboard
// focus coming into the window would), and shows, focuses and raises it.
void focusStateWnd(const EditorCell& cell, const StateLookup& lookup);

}  // namespace qob::chartwindow
