// The popup menus of placed states: one menu of each kind (atomic,
// decomposed) for the whole editor, shared by the states of every chart
// window (outlines/SharedMenus.h). Button 3 on a state aims its kind's menu
// at the state and its window, then posts it.
#pragma once

#include <functional>
#include <optional>

#include "chartwindow/Decompose.h"
#include "model/ADT.h"
#include "tk/Widgets.h"

namespace qob::chartwindow {

enum class StateMenuKind { Atomic, Decomposed };

// The state a state menu acts on, with what its entries need of it.
struct StateMenuTarget {
    State state;                    // the state as its bindings were made
    std::function<State()> current; // the tree's current copy of it
    bool isDefault = false;         // bound as its chart's default state
    DecompositionHost host;         // where it is decomposed
    Handle canvas;                  // the canvas in focus when it was bound
};

// A function that aims the menu at its state and gives the menu.
using StateMenuPoster = std::function<tk::Menu()>;

// The poster of the state's menu for its bindings: each run aims the
// editor's menu of the kind at the target in the window (made at the first
// run, a child of the control panel). Making it aims nothing.
StateMenuPoster bindStateMenu(const EditorCell& cell, const Handle& window, StateMenuKind kind,
                              const StateMenuTarget& target);

}  // namespace qob::chartwindow
