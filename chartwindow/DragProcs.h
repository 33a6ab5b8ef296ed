// The Tcl procedures that drag canvas items inside the interpreter, the box
// of a new state's shape, and posting a state's popup menu.
#pragma once

#include "model/ADT.h"

namespace qob::chartwindow {

// Defines the seven Tcl procedures of the chart canvases (dropNewState,
// dragNewState, startDragState, dragState, startDragChart, dragChart,
// enterCanvas); run once at start, before any chart window exists.
void defTclProcs();

// The box (left, top, right, bottom) of a new state's shape from the
// vertical centre of its label and the label's horizontal extent.
Box stateBoxFromText(int yc, int xl, int xr);

// Posts the menu at the screen point (tk_popup); the cell and canvas are not
// used.
void popupState(const EditorCell& cell, const Handle& canvas, const Handle& menu,
                const Point& at);

// Makes the tree's copy of the state current, gives its sequential chart the
// focus, redraws the canvas and posts the menu at the screen point.
void focusAndPopupState(const EditorCell& cell, const Handle& canvas, const Handle& menu,
                        const State& s, const Point& at);

}  // namespace qob::chartwindow
