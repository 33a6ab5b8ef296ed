/*
 * Edits a single drawn transition and records the change in the sequential chart that holds it.
 * Each edit finds that chart through the charts lookups, then changes the canvas through
 * TransitionCanvas. It stores a rebuilt chart with a new transition list through storeTransitions,
 * and most edits end by laying out the canvas outline. Flipping a label and turning a loop redraw
 * before they store; deletion removes the chart record before it destroys the items.
 */
#include "transitions/TransitionEdits.h"

#include "base/Failure.h"
#include "charts/ChartEdits.h"
#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "transitions/LoopGeometry.h"
#include "transitions/TransitionCanvas.h"
#include "transitions/TransitionRecords.h"

namespace qob::transitions {

namespace {

// Stores the sequential chart of that name, as it now stands, with a new
// transition list.
void storeTransitions(const EditorCell& cell, const ChartName& name, const TransList& trans) {
    const ZevadOduda stored = charts::getZevadOduda(cell, name);
    const SeqChart* seq = stored.asSeq();
    // When the named chart is not sequential, nothing is stored.
    if (!seq) return;
    // Every field but trans is copied from the chart as it stands now, so changes made since the
    // caller last read it survive.
    charts::replaceSubChart(cell, name,
                            Seq(seq->name, seq->wnd, seq->states, seq->defstate, seq->curstate,
                                trans, seq->lvars));
}

const TransList& transitionsOf(const ZevadOduda& chart) {
    return chart.asSeq()->trans;
}

}  // namespace

// ---------------------------------------------------------------------------
// Loops

void moveLTransCommand(const EditorCell& cell, const Handle& line, Orientation side,
                       const State& s, const Handle& label) {
    // The canvas comes from the chart holding the state, and the outline is laid out only after
    // the loop has moved.
    const Handle canvas = charts::getSeqZevadOdudawithState(cell, s).asSeq()->wnd.canv;
    placeLoop(line, side, s, label);
    relayoutOutline(cell, canvas);
}

Orientation freeLoopOrientation(const EditorCell& cell, const TransInfo& loop) {
    const ZevadOduda focus = charts::getFocusZevadOduda(cell);
    // The search covers the sequential transitions of the chart in focus, not only the loop's own
    // chart.
    return freeLoopSide(charts::getAllSeqTrans(focus), loop.tostate);
}

void drawLoopAtOrientation(const EditorCell& cell, const TransInfo& loop, Orientation side) {
    const ChartName name =
        charts::getChartName(charts::getSeqZevadOdudawithState(cell, loop.fromstate));
    moveLTransCommand(cell, loop.tline, side, loop.fromstate, loop.ttext);
    TransInfo turned = loop;
    turned.ttextpos = side;
    // The list is read afresh by name after the redraw, and replaceTransition swaps the old record
    // for the turned one.
    storeTransitions(
        cell, name,
        replaceTransition(transitionsOf(charts::getZevadOduda(cell, name)), loop, turned));
}

void moveLoopOrient(const EditorCell& cell, const TransitionQuery& query) {
    const TransInfo t = query();
    // The next side follows from the side now stored on the record, so repeated calls cycle
    // through all four.
    drawLoopAtOrientation(cell, t, nextLoopSide(t.ttextpos));
}

// ---------------------------------------------------------------------------
// Label side and deletion

void flipLabelSide(const EditorCell& cell, const tk::Cell<TransInfo>& handlerCell) {
    const ZevadOduda chart = charts::getSeqZevadOdudawithTransition(cell, handlerCell.get());
    // updateT gives the record as the chart holds it; current is kept so the old entry can be
    // found in the list.
    const TransInfo current = charts::updateT(cell, handlerCell.get());
    if (!transitionDrawn(current)) return;
    const Handle canvas = chart.asSeq()->wnd.canv;
    TransInfo t = current;
    // LeftofLn becomes RightofLn; every other value, RightofLn included, becomes LeftofLn.
    t.ttextpos = current.ttextpos == Orientation::LeftofLn ? Orientation::RightofLn
                                                            : Orientation::LeftofLn;
    // The line is laid out from the states' stored boxes, not from canvas measurements.
    t.frombb = stateFBBox(t.fromstate);
    t.tobb = stateFBBox(t.tostate);
    const TransInfo r = drawTransLine(cell, t, canvas);
    moveTransCommand(cell, r);
    // The handler's cell gets the redrawn record before the chart list is rewritten.
    handlerCell.set(r);
    const ChartName name = charts::getChartName(chart);
    storeTransitions(
        cell, name,
        moveTransitionToEnd(transitionsOf(charts::getZevadOduda(cell, name)), current, r));
    relayoutOutline(cell, canvas);
}

std::optional<HeldTransition> heldTransition(const EditorCell& cell,
                                             const TransitionQuery& query) {
    try {
        const TransInfo t = query();
        return HeldTransition{t, charts::getSeqZevadOdudawithTransition(cell, t)};
    } catch (const base::UserError&) {
        return std::nullopt;
    }
}

void deleteTransitionItems(const Handle&, const TransitionQuery& query, const EditorCell& cell) {
    const std::optional<HeldTransition> held = heldTransition(cell, query);
    if (!held) return;  // deleted meanwhile
    const TransInfo& t = held->t;
    const SeqChart* seq = held->chart.asSeq();
    // The record leaves the chart before its items are destroyed, so the numbers of the others
    // close up first.
    charts::deleteTransition(cell, seq->name, t);
    t.ttext.destroy();
    t.tline.destroy();
    requestTransitionPass(seq->wnd.cwnd);
    relayoutOutline(cell, seq->wnd.canv);
}

}  // namespace qob::transitions
