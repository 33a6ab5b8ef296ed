#include "transitions/Transition.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "base/Failure.h"
#include "charts/ChartEdits.h"
#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "dialogs/QueryDialogs.h"
#include "tk/Widgets.h"
#include "outlines/Bindings.h"
#include "transitions/LoopGeometry.h"
#include "transitions/TransitionCanvas.h"
#include "transitions/TransitionRecords.h"

namespace qob::transitions {

namespace {

// Binds a press of button 1 on the item to turning the loop held in the
// chart.
void bindLoopTurn(const EditorCell& cell, const Handle& item, const TransInfo& loop) {
    item.bind("<ButtonPress-1>", [cell, loop] {
        moveLoopOrient(cell, [cell, loop] { return charts::updateT(cell, loop); });
    });
}

// Runs the body; when it fails, deletes the items it has made so far (the
// label the caller made among them) and passes the failure on.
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
                 int number, Orientation side) {
    std::vector<Handle> made{label};
    Handle canvas, window;
    TransInfo r;
    deletingOnFailure(made, [&] {
        const ChartName name = charts::getSeqChartName(charts::getFocusChart(cell));
        canvas = charts::getFocusCanvas(cell);
        window = charts::getFocusWindow(cell);
        TransInfo t = transInfo();
        t.frombb = stateFBBox(from);
        t.tobb = stateFBBox(to);
        t.tline = tk::createItem(canvas, tk::Kind::Line, {1, 1, 10, 10, 20, 20},
                                 {{"-smooth", "on"}, {"-arrow", "last"}},
                                 {"chart", "inchart" + show(name), "transition",
                                  "from" + from.name, "to" + to.name});
        made.push_back(t.tline);
        t.uid = number >= 1 ? number : countJoiningTransitions(cell, from, to) + 1;
        t.fromstate = from;
        t.tostate = to;
        t.com = label.cget("-text");
        t.ttext = label;
        r = chooseLabelSide(cell, drawTransLine(cell, t, canvas));
        moveTransCommand(cell, r);
        installTransitionPass(cell, window);
        tk::focus(canvas);
        charts::addTransition(cell, name, r);
    });

    drawTransLine(cell, r, canvas);
    relayoutOutline(cell, canvas);
    transBindings(cell, canvas, r, label);
    if (!layoutsDeferred()) {
        tk::routeSequence(outlines::globalupdateboundevent);
        tk::generateEvent(window, outlines::globalupdateboundevent);
    }
    const ZevadOduda focus = charts::getFocusZevadOduda(cell);
    for (const TransInfo& t : joiningTransitions(charts::getAllSeqTrans(focus), from, to)) {
        redrawAfterDrop(cell, canvas, t);
    }
    if (side != Orientation::None && side != r.ttextpos) {
        flipLabelSide(cell, tk::Cell<TransInfo>(r));
    }
}

void drawNewLoop(const EditorCell& cell, const State& s, const Handle& label, int code) {
    std::vector<Handle> made{label};
    Handle canvas, window;
    TransInfo r = transInfo();
    Orientation free = Orientation::LeftofLp;
    deletingOnFailure(made, [&] {
        canvas = charts::getFocusCanvas(cell);
        window = charts::getFocusWindow(cell);
        const ChartName focus = charts::getFocusChart(cell);
        // The loop is recorded in the sequential chart that holds its state,
        // also when the chart in focus is the decomposition around it; an And
        // composition in focus is refused, as for a line.
        const ChartName name =
            charts::getChartName(charts::getSeqZevadOdudawithState(cell, s));
        charts::getSeqChartName(focus);
        r.tline = tk::createItem(canvas, tk::Kind::Line, {0, 0, 0, 1},
                                 {{"-smooth", "on"}, {"-splinesteps", 100}, {"-arrow", "last"}},
                                 {"chart", "inchart" + show(name), "looptransition",
                                  "movewith" + s.name, "ifnewmovewith" + s.name});
        made.push_back(r.tline);
        r.fromstate = s;
        r.tostate = s;
        r.com = label.cget("-text");
        r.ttext = label;
        if (code == kNewTransitionCode) {
            r.ttextpos = Orientation::Bottom;
            r.uid = kUserLoopUid;
            moveLoopOrient(cell, [r] { return r; });
            r.ttextpos = Orientation::LeftofLp;
        } else {
            r.ttextpos = loopOrientationFromCode(code);
            r.uid = code;
        }
        installTransitionPass(cell, window);
        requestTransitionPass(window);
        free = freeLoopOrientation(cell, r);
        charts::addTransition(cell, name, r);
    });

    if (code == kNewTransitionCode) {
        relayoutOutline(cell, canvas);
        bindLoopTurn(cell, r.tline, r);
        bindLoopTurn(cell, label, r);
        drawLoopAtOrientation(cell, r, free);
    } else {
        bindLoopTurn(cell, r.tline, r);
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
        drawNewLine(cell, from, to, label, code, side);
    }
}

// ---------------------------------------------------------------------------
// Chart files

namespace {

// The two end names of a line, in either direction.
std::pair<std::string, std::string> endsOf(const TransInfo& t) {
    return std::minmax(t.fromstate.name, t.tostate.name);
}

// Whether the stored numbers of the lines joining each two states are 1 to n
// in some order: then they are drawn with them, so a chart saved after a
// label flip (which moves a line to the end of the list) opens with every
// label on its own curve.
bool storedNumbersHold(const std::vector<TransInfo>& trans) {
    std::map<std::pair<std::string, std::string>, std::set<int>> numbers;
    std::map<std::pair<std::string, std::string>, int> counts;
    for (const TransInfo& t : trans) {
        if (t.fromstate.name == t.tostate.name) continue;
        numbers[endsOf(t)].insert(t.uid);
        ++counts[endsOf(t)];
    }
    for (const auto& [ends, used] : numbers) {
        const int n = counts[ends];
        if (static_cast<int>(used.size()) != n || *used.begin() != 1 || *used.rbegin() != n) {
            return false;
        }
    }
    return true;
}

}  // namespace

void redrawTrans(const EditorCell& cell, const Handle& canvas, const ChartName& chartName,
                 const std::vector<TransInfo>& trans) {
    const bool keepNumbers = storedNumbersHold(trans);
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
        const int code = loop || keepNumbers ? t.uid : kNewTransitionCode;
        drawNewTransition(cell, t.fromstate, t.tostate, label, code, t.ttextpos);
    }
}

}  // namespace qob::transitions
