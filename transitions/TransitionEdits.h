// Changing one drawn transition: turning a loop to another side of its
// state, putting a line's label on the other side of its line, and deleting
// a transition. Each acts on the canvas of the transition's own chart and
// records the change in that chart.
#pragma once

#include <optional>

#include "model/ADT.h"
#include "model/StateADT.h"
#include "tk/Tk.h"
#include "transitions/TransitionRedraw.h"

namespace qob::transitions {

// ---------------------------------------------------------------------------
// Loops

// Draws the loop on the side of its state and lays out the outline of the
// canvas of the chart that holds the state.
void moveLTransCommand(const EditorCell& cell, const Handle& line, Orientation side,
                       const State& s, const Handle& label);
// The first side of the loop's state that no loop of the charts in focus
// takes (LeftofLp when all four are taken).
Orientation freeLoopOrientation(const EditorCell& cell, const TransInfo& loop);
// Draws the loop on the side and records the side in the chart that holds its
// state (nothing is recorded while the chart does not hold the loop).
void drawLoopAtOrientation(const EditorCell& cell, const TransInfo& loop, Orientation side);
// Turns the loop the query yields to its next side (LeftofLp, Top,
// RightofLp, Bottom, LeftofLp), draws it there and records the side.
void moveLoopOrient(const EditorCell& cell, const TransitionQuery& query);

// ---------------------------------------------------------------------------
// Label side and deletion

// A transition as its chart now holds it, with that chart.
struct HeldTransition {
    TransInfo t;
    ZevadOduda chart;  // the sequential chart holding t
};
// The transition the query yields and the chart holding it; nothing when
// the transition was deleted meanwhile (the query or the lookup fails).
std::optional<HeldTransition> heldTransition(const EditorCell& cell,
                                             const TransitionQuery& query);

// Puts the label of the line held in the cell on the other side, redraws the
// line, records the new side (the record moves to the end of its chart's
// list; no number changes) and stores the record in the cell.
void flipLabelSide(const EditorCell& cell, const tk::Cell<TransInfo>& handlerCell);

// Deletes the transition the query yields: from its chart (the numbers of the
// others joining the same two states close up), then its label and its line;
// asks its own chart window for a transition pass and lays out the outline
// of its canvas. Nothing happens when no chart holds the transition any more.
// The canvas argument is not needed: the transition's own chart gives it.
void deleteTransitionItems(const Handle& canvas, const TransitionQuery& query,
                           const EditorCell& cell);

}  // namespace qob::transitions
