// Keeping drawn transitions in step with their states: the lines of a state
// while it is dragged and when it is dropped, one transition after its label
// changed, and the chart windows' transition pass: on "<Control-Alt-t>" a
// chart window redraws, once, every line transition of the charts shown in
// it (after states or transitions were deleted, a loop added, a chart file
// opened), so parallel lines are spaced by their current numbers.
//
// Redraws change only the canvas, never the chart tree; a transition whose
// items were deleted meanwhile is skipped.
#pragma once

#include <functional>

#include "model/ADT.h"
#include "model/StateADT.h"

namespace qob::transitions {

using StateQuery = std::function<State()>;
using TransitionQuery = std::function<TransInfo()>;

// Each pointer motion while a state is dragged: sets the points of the
// state's line transitions from the states' current boxes. Labels, label
// sides, loops and the outline stay. Failures reach the caller.
void redrawTransMove(const EditorCell& cell, const StateQuery& query);

// When a dragged state is released: redraws each line transition of the
// state with its label on a side chosen afresh, then lays out the outline of
// its canvas again. Swallows every failure (a state deleted meanwhile).
void redrawTransDrop(const EditorCell& cell, const StateQuery& query);

// After the state's shape was replaced by one of another size (a
// decomposition made or taken back), or the state was placed after it
// followed the pointer: redraws each of its lines with its label
// on a side chosen afresh and each of its loops on its recorded side, all
// from the state's new box, as a chart file opened again draws them. The
// state is its copy in the tree. Only the canvas changes; the caller lays the
// outline out again. Failures reach the caller.
void redrawTransReshaped(const EditorCell& cell, const State& s);

// Redraws one transition on the canvas (the canvas of its own chart): a loop
// on its recorded side, or a line with its label on a side chosen afresh;
// then lays out the canvas's outline again. Gives the redrawn record (a
// loop's unchanged). Nothing is sent for a transition whose items are gone.
TransInfo redrawAfterDrop(const EditorCell& cell, const Handle& canvas, const TransInfo& t);

// Lays out the outline of the outermost chart drawn on the canvas (nothing
// while layouts are deferred).
void relayoutOutline(const EditorCell& cell, const Handle& canvas);

// While one lives, the outline layouts of the transition operations and the
// "<Control-Alt-u>" a new line sends to its window are left out: a rebuild
// of chart windows from a chart file draws every stored transition of a
// chart and then lays its outline out once. Scopes nest.
class DeferredLayouts {
public:
    DeferredLayouts();
    ~DeferredLayouts();
    DeferredLayouts(const DeferredLayouts&) = delete;
    DeferredLayouts& operator=(const DeferredLayouts&) = delete;
};
// Whether a DeferredLayouts scope is open.
bool layoutsDeferred();

// ---------------------------------------------------------------------------
// The transition pass of a chart window

// Binds, once per window, the pass to "<Control-Alt-t>" on the chart
// window's toplevel. Binding it again for the same window does nothing.
// Pressing the keys in the window runs the pass every time.
void installTransitionPass(const EditorCell& cell, const Handle& window);

// Asks the window for a pass: sends "<Control-Alt-t>" to it through the
// layer's routed event generation; the pass runs after the running handler
// returns. Requests made before the pass runs are served by that one pass.
void requestTransitionPass(const Handle& window);

// Runs the window's pass now when it asked for one that has not run yet;
// the request still queued then finds nothing to do. Gives whether it ran.
bool runRequestedTransitionPass(const EditorCell& cell, const Handle& window);

// The pass itself: every line transition of every sequential chart shown in
// the window, in list order, redrawn with its label on a side chosen afresh
// (each pair's count and each state's kind taken once); then the outline is
// laid out once. Failures are written as "Debug: " lines.
void redrawWindowTransitions(const EditorCell& cell, const Handle& window);

}  // namespace qob::transitions
