// The popup menus of placed states: one menu of each kind (atomic,
// decomposed) per chart window, shared by the states whose bindings were
// made there. Each posting sets the state the menu acts on.
//
// A Tk menu is a toplevel window, and Tk and Xlib keep toplevels and their
// input contexts in lists that each new or destroyed one walks: a menu for
// every state of a chart would make opening and closing a large chart cost
// the square of its states.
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

// A function that makes the state the menu's target and gives the menu.
using StateMenuPoster = std::function<tk::Menu()>;

// The window's menu of the kind (made at the first call for the window, a
// child of it that goes with it) with the target set to the state; gives
// the poster that sets it again before each posting. Until a posting, the
// menu acts on the state bound last.
StateMenuPoster bindStateMenu(const EditorCell& cell, const Handle& window, StateMenuKind kind,
                              const StateMenuTarget& target);

}  // namespace qob::chartwindow
