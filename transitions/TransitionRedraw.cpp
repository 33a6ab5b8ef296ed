#include "transitions/TransitionRedraw.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Failure.h"
#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "outlines/Bindings.h"
#include "outlines/ChartBounds.h"
#include "transitions/TransitionCanvas.h"
#include "transitions/TransitionIndex.h"
#include "transitions/TransitionRecords.h"

namespace qob::transitions {

namespace {

// The record with both states' current boxes.
TransInfo withFreshBoxes(const TransInfo& t) {
    TransInfo r = t;
    r.frombb = stateFBBox(t.fromstate);
    r.tobb = stateFBBox(t.tostate);
    return r;
}

// Redraws a line whose items exist: points, side, label. Gives the record
// with its new geometry and side.
TransInfo redrawLine(const EditorCell& cell, const TransInfo& t, int count) {
    const TransInfo placed =
        placeLine(withFreshBoxes(t), shapeKind(t.fromstate), shapeKind(t.tostate), count);
    const TransInfo sided = chooseLabelSide(cell, placed);
    placeLineLabel(sided);
    return sided;
}

// Redraws every drawn line of the state with its label on a side chosen
// afresh. Gives whether there was one.
bool redrawLinesAt(const EditorCell& cell, const ZevadOduda& chart, const State& s) {
    const TransitionIndex& index = TransitionIndex::of(chart);
    bool drawn = false;
    for (const TransInfo& t : index.linesAt(s)) {
        if (!transitionDrawn(t)) continue;
        redrawLine(cell, t, index.joining(t.fromstate, t.tostate));
        drawn = true;
    }
    return drawn;
}

}  // namespace

namespace {
int g_deferredLayouts = 0;
}  // namespace

DeferredLayouts::DeferredLayouts() { ++g_deferredLayouts; }
DeferredLayouts::~DeferredLayouts() { --g_deferredLayouts; }
bool layoutsDeferred() { return g_deferredLayouts > 0; }

void relayoutOutline(const EditorCell& cell, const Handle& canvas) {
    if (layoutsDeferred()) return;
    outlines::updateCurrentBound(cell, canvas);
}

void redrawTransMove(const EditorCell& cell, const StateQuery& query) {
    const State s = query();
    const ZevadOduda chart = charts::getSeqZevadOdudawithState(cell, s);
    const TransitionIndex& index = TransitionIndex::of(chart);
    for (const TransInfo& t : index.linesAt(s)) {
        placeLine(withFreshBoxes(t), shapeKind(t.fromstate), shapeKind(t.tostate),
                  index.joining(t.fromstate, t.tostate));
    }
}

void redrawTransDrop(const EditorCell& cell, const StateQuery& query) {
    try {
        const State s = query();
        const ZevadOduda chart = charts::getSeqZevadOdudawithState(cell, s);
        if (redrawLinesAt(cell, chart, s)) relayoutOutline(cell, chart.asSeq()->wnd.canv);
    } catch (const base::UserError&) {
        // The state or its chart is gone: there is nothing left to redraw.
    }
}

void redrawTransReshaped(const EditorCell& cell, const State& s) {
    const ZevadOduda chart = charts::getSeqZevadOdudawithState(cell, s);
    for (const TransInfo& t : chart.asSeq()->trans) {
        if (isLoop(t) && t.fromstate == s && transitionDrawn(t)) {
            placeLoop(t.tline, t.ttextpos, t.fromstate, t.ttext);
        }
    }
    redrawLinesAt(cell, chart, s);
}

TransInfo redrawAfterDrop(const EditorCell& cell, const Handle& canvas, const TransInfo& t) {
    if (!transitionDrawn(t)) return t;
    if (isLoop(t)) {
        placeLoop(t.tline, t.ttextpos, t.fromstate, t.ttext);
        relayoutOutline(cell, canvas);
        return t;
    }
    const TransInfo r = redrawLine(cell, t, countJoiningTransitions(cell, t.fromstate, t.tostate));
    relayoutOutline(cell, canvas);
    return r;
}

// ---------------------------------------------------------------------------
// The transition pass

namespace {

// The type field (%T) of a key press event (X's KeyPress); the system's own
// requests arrive as the sequence's routed virtual twin.
const std::string kKeyPressType = "2";

struct PassBinding {
    tk::Undo undo;
};

// Windows whose pass is bound, by path.
std::unordered_map<std::string, PassBinding>& boundWindows() {
    static std::unordered_map<std::string, PassBinding> windows;
    return windows;
}

// Windows that asked for a pass that has not run yet.
std::unordered_set<std::string>& waiting() {
    static std::unordered_set<std::string> windows;
    return windows;
}

}  // namespace

void installTransitionPass(const EditorCell& cell, const Handle& window) {
    if (window.isPlaceholder()) return;
    auto& windows = boundWindows();
    auto found = windows.find(window.path());
    if (found != windows.end() && tk::exists(window.path())) return;
    tk::routeSequence(outlines::globaldroptransitionevent);
    tk::BindOptions options;
    options.pattern = outlines::globaldroptransitionevent;
    options.additional = true;
    options.fields = "T";  // the event's type: a key press, or a request
    const std::string path = window.path();
    PassBinding binding;
    binding.undo = outlines::chartWindowTag().bind(window, options, [cell, window, path](
                                                       const std::vector<std::string>& f) {
        // A key press always runs the pass, and serves the requests still
        // queued; requests queued in a row are served by the first of their
        // events.
        const bool keyPress = !f.empty() && f[0] == kKeyPressType;
        if (waiting().erase(path) == 0 && !keyPress) return;
        redrawWindowTransitions(cell, window);
    });
    windows[path] = binding;
    // A window that goes is forgotten with its pass and its request.
    tk::whenGone(window, [path] {
        boundWindows().erase(path);
        waiting().erase(path);
    });
}

void requestTransitionPass(const Handle& window) {
    if (window.isPlaceholder()) return;
    waiting().insert(window.path());
    tk::generateEvent(window, outlines::globaldroptransitionevent);
}

bool runRequestedTransitionPass(const EditorCell& cell, const Handle& window) {
    if (window.isPlaceholder() || waiting().erase(window.path()) == 0) return false;
    redrawWindowTransitions(cell, window);
    return true;
}

void redrawWindowTransitions(const EditorCell& cell, const Handle& window) {
    const ZevadOduda tree = charts::getTopZevadOduda(cell);
    std::vector<ZevadOduda> shown;
    charts::forEachChart(tree, [&](const ZevadOduda& chart) {
        const SeqChart* seq = chart.asSeq();
        if (seq && seq->wnd.cwnd == window) shown.push_back(chart);
    });
    std::unordered_map<std::string, std::unique_ptr<CanvasItems>> itemsByCanvas;
    std::vector<Handle> redrawnCanvases;
    for (const ZevadOduda& chart : shown) {
        const Handle canvas = chart.asSeq()->wnd.canv;
        std::unique_ptr<CanvasItems>& items = itemsByCanvas[canvas.path()];
        if (!items) items = std::make_unique<CanvasItems>(canvas, true);
        const TransitionIndex& index = TransitionIndex::of(chart);
        std::vector<LineRedraw> lines;
        for (const TransInfo& t : chart.asSeq()->trans) {
            if (!(t.fromstate != t.tostate)) continue;  // a loop
            if (!items->exists(t.tline) || !items->exists(t.ttext)) continue;
            lines.push_back({t, index.joining(t.fromstate, t.tostate)});
        }
        // The chart's lines are redrawn together, in list order.
        const std::vector<TransInfo> redrawn = redrawLines(
            canvas, lines, [](const base::UserError& e) { printDebug(e.fullText()); });
        if (!redrawn.empty() && std::find(redrawnCanvases.begin(), redrawnCanvases.end(),
                                          canvas) == redrawnCanvases.end()) {
            redrawnCanvases.push_back(canvas);
        }
    }
    for (const Handle& canvas : redrawnCanvases) {
        try {
            relayoutOutline(cell, canvas);
        } catch (const base::UserError& e) {
            printDebug(e.fullText());
        }
    }
}

}  // namespace qob::transitions
