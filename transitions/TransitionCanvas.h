// Putting one transition's items in place on its canvas: the kind of a
// state's shape as the canvas shows it, the three points of a line, the side
// and place of a line's label, a loop and its label on one side of its
// state, and the "movewith" tags of a loop after its state is renamed.
//
// Requests on items go by item id. A transition whose items were deleted
// meanwhile is left alone: nothing is sent for it and nothing fails.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Failure.h"

#include "model/ADT.h"
#include "model/StateADT.h"

namespace qob::transitions {

// Whether the canvas item still exists (a placeholder never does).
bool itemExists(const Handle& item);
// Whether both items of the transition still exist.
bool transitionDrawn(const TransInfo& t);

// The kind of shape the canvas shows for the state: Decomposed when the
// lowest item carrying the state's name is a rectangle, Atomic otherwise
// (an oval, the label below its shape, no such item, no canvas). The cell is
// not consulted.
StateType stateKindOnCanvas(const EditorCell& cell, const State& s, const Handle& canvas);

// The kind of the state's shape as its record holds it: Decomposed for a
// rectangle (the default state's outer one), Atomic for an oval. The editor
// keeps a state's label above its shapes and gives no other item the
// state's name, so this is the kind the canvas shows, found without a search
// of the canvas's items (which costs a walk over all of them).
StateType shapeKind(const State& s);

// Which items of a canvas exist, for a redraw of many transitions of it.
// With oneWalk the canvas's display list is read once and answers which
// items exist, so that asking for every item of a large canvas stays linear.
class CanvasItems {
public:
    explicit CanvasItems(Handle canvas, bool oneWalk = false)
        : canvas_(std::move(canvas)), oneWalk_(oneWalk) {}
    // Whether the item exists on the canvas.
    bool exists(const Handle& item);

private:
    void walk();
    Handle canvas_;
    bool oneWalk_;
    bool walked_ = false;
    std::unordered_set<long> ids_;
};

// How many transitions of the sequential chart that holds a join a and b in
// either direction. Fails when no sequential chart holds a.
int countJoiningTransitions(const EditorCell& cell, const State& a, const State& b);

// Sets the three points of the line from t's boxes (frombb, tobb), its
// states' kinds (shapeKind), its number (uid) and the count of the lines
// joining its two states; gives t with the label anchor (midpoint) and the
// offset (c) recomputed. Fails, with the line unchanged, when no sequential
// chart holds the source state.
TransInfo drawTransLine(const EditorCell& cell, const TransInfo& t, const Handle& canvas);
// The same with the kinds and the count given.
TransInfo placeLine(const TransInfo& t, StateType fromKind, StateType toKind, int count);

// t with the side of its label chosen from the bend of the line (c) and,
// where that leaves it open, the class of the line's box on the canvas.
TransInfo chooseLabelSide(const EditorCell& cell, const TransInfo& t);

// Moves the label beside the line, on the side t's ttextpos names, against
// the anchor. A side other than LeftofLn or RightofLn fails with the
// internal-error text; so does a line whose box is flat.
void moveTransCommand(const EditorCell& cell, const TransInfo& t);
// The same for a transition whose items are known to exist.
void placeLineLabel(const TransInfo& t);

// Many lines of one canvas redrawn at once, each as placeLine with the
// states' current boxes, chooseLabelSide and placeLineLabel redraw it, but
// with the canvas asked and changed in a few requests for all of them (a
// large chart's lines are redrawn together after a deletion or an open).
struct LineRedraw {
    TransInfo t;    // the line; its states' boxes are measured afresh
    int count = 1;  // lines joining its two states
};
// Gives each line's record with its fresh boxes, new geometry and side, in
// order. A line whose label cannot be placed keeps its new points; its
// failure goes to `failed` and its record is left out.
std::vector<TransInfo> redrawLines(const Handle& canvas, const std::vector<LineRedraw>& lines,
                                   const std::function<void(const base::UserError&)>& failed);

// The boxes of the states on the canvas, as stateFBBox gives each, measured
// together.
std::vector<FBox> stateBoxes(const Handle& canvas, const std::vector<State>& states);

// Sets the loop's nine points on the side of its state and moves its label
// against the loop's outside. Another side fails with the internal-error
// texts of the loop geometry.
void placeLoop(const Handle& line, Orientation side, const State& s, const Handle& label);

// After a rename: when t is a loop on the renamed state, rewrites the
// "movewith" words of its label's and its line's tags to the new name (the
// tags read and written as Tcl lists). Gives t unchanged; sends nothing for
// any other transition.
TransInfo updateTransTags(const State& oldState, const State& newState, const TransInfo& t);

}  // namespace qob::transitions
