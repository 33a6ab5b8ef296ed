/*
 * Turns a placed state of a sequential chart into a decomposed one, opens a sub-chart window named
 * after it, and redraws the state as a white rectangle, or a pair for the default state.
 * createDecomposition finds the host window by following Dec masters down to a Seq. It runs the
 * steps that can fail inside withRollback, so on failure the new window, the new items, the tree
 * and the focus are put back. Only after that does it delete the old outlines, raise and bind the
 * rectangle, and redraw transitions and bounds. decomposeState and decomposeDefState redraw the
 * canvas only: they record nothing in the tree and open no window.
 */
#include "chartwindow/Decompose.h"

#include "base/Failure.h"
#include "charts/ChartEdits.h"
#include "charts/ChartFocus.h"
#include "charts/ChartLookups.h"
#include "chartwindow/AtomicMenu.h"
#include "chartwindow/ChartWindow.h"
#include "chartwindow/DecomposedMenu.h"
#include "chartwindow/EditSupport.h"
#include "chartwindow/ChartRemoval.h"
#include "chartwindow/StateActions.h"
#include "chartwindow/StateItems.h"
#include "outlines/ChartBounds.h"
#include "tk/Canvas.h"
#include "transitions/TransitionRedraw.h"

namespace qob::chartwindow {

namespace {

// Draws the rectangle (or the default state's two rectangles) that replaces
// the state's shape, on the state's present box; the old shape stays.
StateObj drawDecomposedShape(const tk::Canvas& canvas, const std::string& chart, const State& s,
                             bool isDefault) {
    ShapeSpec spec;
    spec.kind = ShapeKind::Rectangle;
    spec.pair = isDefault;
    spec.chart = chart;
    spec.name = s.name;
    spec.phase = kPlacedStateTag;
    spec.order = PhaseOrder::First;
    spec.options = {{"-fill", "white"}};
    return drawStateShape(canvas, spec, stateBBox(s));
}

// Sets the type first and then the shape, on a copy that is returned; s itself stays as it was.
State decomposed(const State& s, const StateObj& shape) {
    return setStateObj(shape, setStateType(StateType::Decomposed, s));
}

// The rectangle, then the label above everything.
void raiseDecomposed(const tk::Canvas& canvas, const State& s) {
    // Raises the rectangle on its own first; the text then goes above every item, so the label
    // stays visible over the white fill.
    canvas.raise("rectangle" + s.name);
    canvas.raise("text" + s.name, "all");
}

// Redraws only the canvas; the tree is left alone and no window is opened. The new shape is drawn
// on the old box before the old outlines are deleted. The default state's pair keeps the stacking
// order it was drawn in.
State decomposeShape(const EditorCell& cell, const ChartName& chart, const State& s,
                     const Handle& canvas, bool isDefault) {
    const StateObj shape = drawDecomposedShape(canvas, show(chart), s, isDefault);
    stateDelOutlines(s);
    const State changed = decomposed(s, shape);
    if (!isDefault) raiseDecomposed(canvas, changed);
    decomposedStateBindings(cell, canvas, changed);
    return changed;
}

}  // namespace

// Follows master links through any chain of Dec charts. For example, a Dec whose master is a Dec
// whose master is a Seq gives that Seq's window. A chart that ends up neither Seq nor Dec gives an
// empty host.
DecompositionHost decompositionHost(const ZevadOduda& chart) {
    const ZevadOduda* node = &chart;
    while (const DecChart* dec = node->asDec()) node = &dec->master;
    if (const SeqChart* seq = node->asSeq()) return DecompositionHost{seq->wnd};
    return DecompositionHost{};
}

void menuDecomposition(bool isDefault, const ZevadOduda& chart,
                       const std::function<State()>& stateAction, const EditorCell& cell,
                       const Handle& window) {
    menuDecomposition(isDefault, decompositionHost(chart), stateAction, cell, window);
}

// stateAction runs inside the try, so a failure it raises, such as a cancelled dialog, is
// discarded together with the decomposition's own failures.
void menuDecomposition(bool isDefault, const DecompositionHost& host,
                       const std::function<State()>& stateAction, const EditorCell& cell,
                       const Handle&) {
    try {
        const State s = stateAction();
        createDecomposition(cell, isDefault, s, host);
    } catch (const std::exception&) {
        // A cancelled dialog, or a state that can no longer be decomposed.
    }
}

void createDecomposition(const EditorCell& cell, bool isDefault, const State& s,
                         const ZevadOduda& chart) {
    createDecomposition(cell, isDefault, s, decompositionHost(chart));
}

void createDecomposition(const EditorCell& cell, bool isDefault, const State& s,
                         const DecompositionHost& host) {
    // Read before chartWindow, which may open a dialog for the sub-chart's default state and move
    // the keyboard focus; the rollback gives focus back to this widget.
    const std::string focusBefore = tk::focusedPath();
    try {
        // Both checks run before any window exists, so they need no rollback, but their messages
        // still get the outer prefix.
        if (!host.wnd) base::failWith("Only a state of a sequential chart can be decomposed");
        // A state that still follows the pointer has no place to keep yet,
        // and its label would go on following it alone.
        if (followsPointer(s)) base::failWith("A state must be placed before it is decomposed");
        const ChartWnd& parent = *host.wnd;
        const tk::Canvas canvas = parent.canv;
        const ChartName holder = charts::getChartName(charts::getSeqZevadOdudawithState(cell, s));
        const ChartName subName = SeqC(s.name);
        // The sub-chart window is opened outside withRollback. It is recorded right after the
        // rollback is built, so any later failure destroys it.
        const ZevadOduda sub = chartWindow(cell, parent.cwnd, subName);
        SeqChart subChart = *sub.asSeq();

        EditRollback rollback(cell, focusBefore);
        rollback.created(subChart.wnd.cwnd);
        State changed;
        Handle menuWindow;
        withRollback(rollback, [&] {
            // The decomposed state's menu belongs to the window in focus
            // before the sub-chart takes the focus.
            menuWindow = charts::getFocusWindow(cell);
            // Tagged with the holder's name, the chart that contains s, not with the sub-chart's
            // name.
            const StateObj shape = drawDecomposedShape(canvas, show(holder), s, isDefault);
            for (const Handle& item : shape.items()) rollback.created(item);
            changed = decomposed(s, shape);
            charts::replaceState(cell, s, changed);
            charts::unfocusTopZevadOduda(cell);
            subChart.wnd.boundbox =
                outlines::createChartBound(cell, subChart.wnd.canv, subName, "");
            chartNameBindings(cell, subChart.wnd.canv, subChart.wnd.cwnd, subName,
                              subChart.wnd.boundbox.field(0));
            // The pair (changed state, sub-chart) goes into the tree last, after the sub-chart's
            // bound and name bindings exist.
            charts::addChart(cell, changed, ZevadOduda(subChart));
        });
        // Everything that can fail is done: the old shape goes.
        stateDelOutlines(s);
        if (!isDefault) raiseDecomposed(canvas, changed);
        // Uses menuWindow, which was read before the sub-chart took focus, rather than the window
        // in focus now.
        bindDecomposedState(cell, canvas, changed, menuWindow);
        stateRaiseText(changed);
        // The rectangle is a pixel larger on every side than the oval was:
        // the state's lines and loops, and the outlines around it, follow.
        transitions::redrawTransReshaped(cell, changed);
        outlines::updateCurrentBound(cell, canvas);
    } catch (const std::exception& e) {
        // Every failure leaves with this prefix, rolled back or not. For example, the placement
        // check gives "Decomposition failed: " followed by its full text.
        base::failWith("Decomposition failed: " + failureText(e));
    }
}

State decomposeState(const EditorCell& cell, const ChartName& chart, const State& s,
                     const Handle& canvas) {
    return decomposeShape(cell, chart, s, canvas, false);
}

State decomposeDefState(const EditorCell& cell, const ChartName& chart, const State& s,
                        const Handle& canvas) {
    return decomposeShape(cell, chart, s, canvas, true);
}

void decomposeCurrentState(const ZevadOduda& chart, const State& s, const StateObj& shape,
                           const State& defState, const EditorCell& cell) {
    // An atomic shape (A or DefA) starts a decomposition, as the default state when s equals
    // defState. A decomposed shape (D or DefD) only gives the sub-chart's window the focus.
    switch (shape.kind()) {
        case StateObj::Kind::A:
        case StateObj::Kind::DefA:
            try {
                createDecomposition(cell, s == defState, s, chart);
            } catch (const std::exception&) {
            }
            break;
        case StateObj::Kind::D:
        case StateObj::Kind::DefD:
            focusStateWnd(cell, currentState(cell, s));
            break;
    }
}

}  // namespace qob::chartwindow
