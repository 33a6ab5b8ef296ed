// Decomposition: a state of a sequential chart refined by a new sequential
// sub-chart named after it, shown in a chart window of its own. The state
// keeps its name and place; its oval becomes a rectangle (the default
// state's double oval a double rectangle) with the decomposed-state menu.
#pragma once

#include <functional>
#include <optional>

#include "model/ADT.h"

namespace qob::chartwindow {

// What a decomposition needs of the chart its state is drawn in: the window
// record of that sequential chart (a Seq's own, a Dec's master's); none for
// any other chart, where no state can be decomposed. A state's menu keeps
// this instead of the chart, which would keep that version of the whole
// chart alive as long as the menu.
struct DecompositionHost {
    std::optional<ChartWnd> wnd;
};
DecompositionHost decompositionHost(const ZevadOduda& chart);

// The "Decompose" menu action (and the "DeComp" button's): runs stateAction,
// then createDecomposition with the state it gives. Every failure is
// discarded: a cancelled default-state dialog shows and changes nothing. The
// window is not used.
void menuDecomposition(bool isDefault, const ZevadOduda& chart,
                       const std::function<State()>& stateAction, const EditorCell& cell,
                       const Handle& window);
void menuDecomposition(bool isDefault, const DecompositionHost& host,
                       const std::function<State()>& stateAction, const EditorCell& cell,
                       const Handle& window);

// Decomposes the state s drawn in the window of chart (a Seq, or a Dec whose
// master is one): opens the sub-chart's window (asking for its default
// state), redraws the state as a rectangle, records the pair (state,
// sub-chart) in the tree and gives the sub-chart the focus. Fails with
// "Decomposition failed: " + the caught failure's full text; then the new
// window is gone and the canvas, the tree and the focus are as they were.
void createDecomposition(const EditorCell& cell, bool isDefault, const State& s,
                         const ZevadOduda& chart);
void createDecomposition(const EditorCell& cell, bool isDefault, const State& s,
                         const DecompositionHost& host);

// Replaces the state's oval on the canvas by a white rectangle on the same
// box, tagged for the chart named chart, raises it and then the label above
// everything, and gives it the decomposed-state bindings. Gives the changed
// state (Decomposed, D of the rectangle).
State decomposeState(const EditorCell& cell, const ChartName& chart, const State& s,
                     const Handle& canvas);
// The same for the default state: an outer rectangle on the box and a white
// inner one 2 pixels inside it (DefD); nothing is raised.
State decomposeDefState(const EditorCell& cell, const ChartName& chart, const State& s,
                        const Handle& canvas);

// Decomposes an atomic state (failures discarded), or opens the sub-chart
// window of a decomposed one, as the state's shape tells.
void decomposeCurrentState(const ZevadOduda& chart, const State& s, const StateObj& shape,
                           const State& defState, const EditorCell& cell);

}  // namespace qob::chartwindow
