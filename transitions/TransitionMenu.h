// The mouse bindings of a transition's label and the transition popup menu:
// button 3 on a label opens the menu ("Edit Signal", "Move", "Delete",
// "Close"), releasing button 1 on it selects the transition's source state,
// and a click on a line's label puts it on the other side of the line.
//
// The editor has one transition menu for the labels of all its chart windows
// (outlines/SharedMenus.h), made the first time it is opened; opening it
// over a label aims it at that label's transition and the window of its
// chart, on which its entries then act.
#pragma once

#include "model/ADT.h"
#include "model/StateADT.h"
#include "tk/Tk.h"
#include "tk/Widgets.h"
#include "transitions/TransitionRedraw.h"

namespace qob::transitions {

// Binds the label item of the transition t drawn on the canvas: "<3>" opens
// the transition menu for t and its chart's window at the pointer,
// "<ButtonRelease-1>" makes t's source state current, lays out the outline
// and sends "<Control-Alt-u>" to the window, and for a line "<1>" flips its
// label.
// Failures are passed on with the prefix "Transition: transBindings: ".
void transBindings(const EditorCell& cell, const Handle& canvas, const TransInfo& t,
                   const Handle& label);
// The same with the window of t's chart given (its chart may not hold t yet).
void transBindings(const EditorCell& cell, const Handle& canvas, const Handle& window,
                   const TransInfo& t, const Handle& label);

// "Edit Signal": asks for a new label text with the old one in place and,
// when one is given, records it, shows it and redraws the transition on its
// own canvas. Nothing changes when the dialog is left without a text or the
// transition was deleted meanwhile.
void editTransitionSignal(const EditorCell& cell, const Handle& window,
                          const TransitionQuery& query);

// "Move": the modal "Move Transition" dialog over the window, listing the
// states of the sequential chart in focus twice ("From state:", "To
// state:"). Its OK draws the transition anew, with its label, between the
// chosen states, once both names are found in that chart while it still has
// the focus; otherwise the error box says why and the transition stays.
// Every exit leaves no grab and no dialog behind.
void moveTransitionDialog(const EditorCell& cell, const Handle& window, const Handle& canvas,
                          const TransitionQuery& query);

}  // namespace qob::transitions
