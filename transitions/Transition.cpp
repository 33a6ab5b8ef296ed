#include "transitions/Transition.h"

#include "base/Failure.h"
#include "charts/ChartEdits.h"
#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "dialogs/Dialogs.h"
#include "outlines/Bindings.h"
#include "transitions/LoopGeometry.h"
#include "transitions/TransitionCanvas.h"
#include "transitions/TransitionMenu.h"
#include "transitions/TransitionRecords.h"

namespace qob::transitions {

namespace {

// The sequential chart of that name with a new transition list; every other
// field as the stored chart has it.
void storeTransitions(const EditorCell& cell, const ChartName& name,
                      const std::vector<TransInfo>& trans) {
    const ZevadOduda stored = charts::getZevadOduda(cell, name);
    const SeqChart* seq = stored.asSeq();
    if (!seq) return;
    charts::replaceSubChart(cell, name,
                            Seq(seq->name, seq->wnd, seq->states, seq->defstate, seq->curstate,
                                trans, seq->lvars));
}

// Binds a press of button 1 on the item to turning the loop held in the
// chart.
void bindLoopTurn(const EditorCell& cell, const Handle& item, const TransInfo& loop) {
    tk::BindOptions options;
    options.pattern = "<ButtonPress-1>";
    item.bind(options, [cell, loop](const std::vector<std::string>&) {
        moveLoopOrient(cell, [cell, loop] { return charts::updateT(cell, loop); });
    });
}

// Deletes the items when the body fails, and passes the failure on.
template <class Body>
void deletingOnFailure(const std::vector<Handle>& items, Body&& body) {
    try {
        body();
    } catch (...) {
        for (const Handle& item : items) item.destroy();
        throw;
    }
}

void drawNewLine(const EditorCell& cell, const State& from, const State& to, const Handle& label,
                 Orientation side) {
    const ChartName name = charts::getSeqChartName(charts::getFocusChart(cell));
    const Handle canvas = charts::getFocusCanvas(cell);
    const Handle window = charts::getFocusWindow(cell);
    const FBox frombb = stateFBBox(from);
    const FBox tobb = stateFBBox(to);
    const Handle line = tk::createItem(
        canvas, tk::Kind::Line, {1, 1, 10, 10, 20, 20}, {{"-smooth", "on"}, {"-arrow", "last"}},
        {"chart", "inchart" + show(name), "transition", "from" + from.name, "to" + to.name});

    TransInfo r;
    deletingOnFailure({label, line}, [&] {
        const int n = countJoiningTransitions(cell, from, to);
        TransInfo t = transInfo();
        t.fromstate = from;
        t.tostate = to;
        t.com = label.cget("-text");
        t.frombb = frombb;
        t.tobb = tobb;
        t.tline = line;
        t.ttext = label;
        t.uid = n + 1;
        r = chooseLabelSide(cell, drawTransLine(cell, t, canvas));
        moveTransCommand(cell, r);
        installTransitionPass(cell, window);
        tk::exec({"focus", canvas.path()});
        charts::addTransition(cell, name, r);
    });

    drawTransLine(cell, r, canvas);
    relayoutOutline(cell, canvas);
    transBindings(cell, canvas, r, label);
    tk::generateEvent(window, outlines::globalupdateboundevent);
    const ZevadOduda focus = charts::getFocusZevadOduda(cell);
    for (const TransInfo& t : joiningTransitions(charts::getAllSeqTrans(focus), from, to)) {
        redrawAfterDrop(cell, canvas, t);
    }
    if (side != Orientation::None && side != r.ttextpos) {
        flipLabelSide(cell, tk::Cell<TransInfo>(r));
    }
}

void drawNewLoop(const EditorCell& cell, const State& s, const Handle& label, int code) {
    const Handle canvas = charts::getFocusCanvas(cell);
    const Handle window = charts::getFocusWindow(cell);
    charts::getFocusChart(cell);
    const ZevadOduda holder = charts::getSeqZevadOdudawithState(cell, s);
    // The loop is recorded in the chart that holds its state (the chart in
    // focus may be the decomposition around it).
    const ChartName name = charts::getChartName(holder);
    const Handle line = tk::createItem(
        canvas, tk::Kind::Line, {0, 0, 0, 1},
        {{"-smooth", "on"}, {"-splinesteps", 100}, {"-arrow", "last"}},
        {"chart", "inchart" + show(name), "looptransition", "movewith" + s.name,
         "ifnewmovewith" + s.name});

    TransInfo r = transInfo();
    r.fromstate = s;
    r.tostate = s;
    r.tline = line;
    r.ttext = label;
    Orientation free = Orientation::LeftofLp;
    deletingOnFailure({label, line}, [&] {
        r.com = label.cget("-text");
        if (code == kNewTransitionCode) {
            r.ttextpos = Orientation::Bottom;
            r.uid = kUserLoopUid;
            moveLoopOrient(cell, [r] { return r; });
            r.ttextpos = Orientation::LeftofLp;
        } else {
            r.ttextpos = loopOrientationFromCode(code);
            r.uid = code;
        }
        requestTransitionPass(window);
        free = freeLoopOrientation(cell, r);
        charts::addTransition(cell, name, r);
    });

    if (code == kNewTransitionCode) {
        relayoutOutline(cell, canvas);
        bindLoopTurn(cell, line, r);
        bindLoopTurn(cell, label, r);
        drawLoopAtOrientation(cell, r, free);
    } else {
        bindLoopTurn(cell, line, r);
        bindLoopTurn(cell, label, r);
        drawLoopAtOrientation(cell, r, free);
        moveLoopOrient(cell, [r] { return r; });
        relayoutOutline(cell, canvas);
    }
    transBindings(cell, canvas, r, label);
}

}  // namespace

std::vector<std::string> labelTags(const ChartName& chart, const State& from, bool loop) {
    std::vector<std::string> tags{"chart", "inchart" + show(chart), "tlabel" + from.name};
    if (loop) tags.push_back("movewith" + from.name);
    return tags;
}

Handle createLabel(const Handle& canvas, const std::string& text,
                   const std::vector<std::string>& tags) {
    return tk::createItem(canvas, tk::Kind::Text, {0, 0},
                          {{"-text", text}, {"-font", "Helvetica"}}, tags);
}

void newTransition(const EditorCell& cell, const State& from, const State& to) {
    const bool loop = from == to;
    const ChartName name = charts::getSeqChartName(charts::getFocusChart(cell));
    const std::string text = dialogs::transCommandDialog(cell);
    if (text.empty()) return;
    const Handle label = createLabel(charts::getFocusCanvas(cell), text, labelTags(name, from, loop));
    drawNewTransition(cell, from, to, label, kNewTransitionCode, Orientation::None);
}

void drawNewTransition(const EditorCell& cell, const State& from, const State& to,
                       const Handle& label, int code, Orientation side) {
    if (from == to) {
        drawNewLoop(cell, from, label, code);
    } else {
        drawNewLine(cell, from, to, label, side);
    }
}

// ---------------------------------------------------------------------------
// Loops

void moveLTransCommand(const EditorCell& cell, const Handle& line, Orientation side,
                       const State& s, const Handle& label) {
    const Handle canvas = charts::getSeqZevadOdudawithState(cell, s).asSeq()->wnd.canv;
    placeLoop(line, side, s, label);
    relayoutOutline(cell, canvas);
}

Orientation freeLoopOrientation(const EditorCell& cell, const TransInfo& loop) {
    const ZevadOduda focus = charts::getFocusZevadOduda(cell);
    return freeLoopSide(charts::getAllSeqTrans(focus), loop.tostate);
}

void drawLoopAtOrientation(const EditorCell& cell, const TransInfo& loop, Orientation side) {
    const ZevadOduda chart = charts::getSeqZevadOdudawithState(cell, loop.fromstate);
    const ChartName name = charts::getChartName(chart);
    moveLTransCommand(cell, loop.tline, side, loop.fromstate, loop.ttext);
    TransInfo turned = loop;
    turned.ttextpos = side;
    storeTransitions(cell, name,
                     replaceTransition(charts::getZevadOduda(cell, name).asSeq()->trans, loop,
                                       turned));
}

void moveLoopOrient(const EditorCell& cell, const TransitionQuery& query) {
    const TransInfo t = query();
    drawLoopAtOrientation(cell, t, nextLoopSide(t.ttextpos));
}

// ---------------------------------------------------------------------------
// Label side and deletion

void flipLabelSide(const EditorCell& cell, const tk::Cell<TransInfo>& handlerCell) {
    const ZevadOduda chart = charts::getSeqZevadOdudawithTransition(cell, handlerCell.get());
    const TransInfo current = charts::updateT(cell, handlerCell.get());
    if (!transitionDrawn(current)) return;
    const Handle canvas = chart.asSeq()->wnd.canv;
    TransInfo t = current;
    t.ttextpos = current.ttextpos == Orientation::LeftofLn ? Orientation::RightofLn
                                                            : Orientation::LeftofLn;
    t.frombb = stateFBBox(t.fromstate);
    t.tobb = stateFBBox(t.tostate);
    const TransInfo r = drawTransLine(cell, t, canvas);
    moveTransCommand(cell, r);
    handlerCell.set(r);
    const ChartName name = charts::getChartName(chart);
    storeTransitions(cell, name,
                     moveTransitionToEnd(charts::getZevadOduda(cell, name).asSeq()->trans,
                                         current, r));
    relayoutOutline(cell, canvas);
}

void deleteTransitionItems(const Handle&, const TransitionQuery& query, const EditorCell& cell) {
    const TransInfo t = query();
    const ZevadOduda chart = charts::getSeqZevadOdudawithTransition(cell, t);
    const SeqChart* seq = chart.asSeq();
    charts::deleteTransition(cell, seq->name, t);
    t.ttext.destroy();
    t.tline.destroy();
    requestTransitionPass(seq->wnd.cwnd);
    relayoutOutline(cell, seq->wnd.canv);
}

// ---------------------------------------------------------------------------
// Chart files

void redrawTrans(const EditorCell& cell, const Handle& canvas, const ChartName& chartName,
                 const std::vector<TransInfo>& trans) {
    for (const TransInfo& t : trans) {
        const bool loop = t.fromstate == t.tostate;
        const ZevadOduda chart = charts::getZevadOduda(cell, chartName);
        if (!charts::containsState(t.fromstate, chart) || !charts::containsState(t.tostate, chart)) {
            printDebug("Transition: redrawTrans: not drawn, a state is not in chart " +
                       show(chartName) + ": transition from " + t.fromstate.name + " to " +
                       t.tostate.name + " labelled " + t.com);
            continue;
        }
        const Handle label = createLabel(canvas, t.com, labelTags(chartName, t.fromstate, loop));
        drawNewTransition(cell, t.fromstate, t.tostate, label, t.uid, t.ttextpos);
    }
}

}  // namespace qob::transitions
