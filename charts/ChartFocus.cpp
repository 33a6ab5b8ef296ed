/*
 * Sets the focus flags, the current state and the window status kept in the chart tree of an
 * editor cell, and closes chart windows. Most changes build a ChartAction, a function from one
 * (state, chart) pair to a changed pair, and hand it to applyToTopChart or applyToTopChartWhere,
 * which write the new tree back into the cell. Each public call wraps its work in
 * base::withPrefix, so a failure message names the call. The cell's focusstate and the curstate of
 * the sequential chart holding it are set together by setCurrentState.
 */
#include "charts/ChartFocus.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "charts/ChartEdits.h"
#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "tk/Tk.h"
#include "tk/Window.h"

namespace qob::charts {

// ---------------------------------------------------------------------------
// Focus

ChartPair changeFocusofChart(bool flag, const ChartPair& pair) {
    // Sequential, parallel and feedback nodes carry their own flag. A decomposition takes it only
    // through a sequential master. NoDec and a decomposition of a composite master end in
    // failWith.
    const ZevadOduda& chart = pair.second;
    if (const SeqChart* s = chart.asSeq()) {
        // A sequential chart that already has the flag comes back as the same pair. Parallel and
        // feedback nodes are always copied.
        if (s->wnd.infocus == flag) return pair;
        SeqChart changed = *s;
        changed.wnd.infocus = flag;
        return {pair.first, ZevadOduda(std::move(changed))};
    }
    if (const AndChart* a = chart.asAnd()) {
        AndChart changed = *a;
        changed.wnd.infocus = flag;
        return {pair.first, ZevadOduda(std::move(changed))};
    }
    if (const FeedbackChart* f = chart.asFeedback()) {
        FeedbackChart changed = *f;
        changed.wnd.infocus = flag;
        return {pair.first, ZevadOduda(std::move(changed))};
    }
    if (const DecChart* d = chart.asDec(); d && d->master.asSeq()) {
        DecChart changed = *d;
        changed.master = changeFocusofChart(flag, {pair.first, d->master}).second;
        return {pair.first, ZevadOduda(std::move(changed))};
    }
    const std::string name = chart.isNoDec() ? "NoDec" : show(getChartName(chart));
    base::failWith(bugreport() + "ZevadOduda->changeFocusofChart: Cannot change focus of " + name);
}

ChartAction changeFocusofChart(bool flag) {
    return [flag](const ChartPair& pair) { return changeFocusofChart(flag, pair); };
}

namespace {

// The nodes that clearing the focus flags changes: those that carry one,
// and those it refuses (NoDec, a decomposition of a composite master).
bool touchedByUnfocus(const ZevadOduda& chart) {
    // Refused nodes are matched here on purpose, so that clearing the flags in a tree holding one
    // of them reaches changeFocusofChart and fails there, rather than passing over it.
    if (chart.isNoDec() || isInFocus(chart)) return true;
    const DecChart* d = chart.asDec();
    return d && !d->master.asSeq();
}

}  // namespace

// Pairs the chart with an unnamed placeholder state, since the action reads only the chart side,
// and keeps just the changed chart.
ZevadOduda unfocusZevadOduda(const ZevadOduda& chart) {
    return base::withPrefix("ZevadOduda: unfocusTopZevadOduda: ", [&] {
        return applyToChartWhere(changeFocusofChart(false), touchedByUnfocus,
                                 {nullState(""), chart})
            .second;
    });
}

void unfocusTopZevadOduda(const EditorCell& cell) {
    base::withPrefix("ZevadOduda: unfocusTopZevadOduda: ", [&] {
        applyToTopChartWhere(cell, changeFocusofChart(false), touchedByUnfocus);
    });
}

void changeFocusZevadOduda(const EditorCell& cell, const ChartName& name) {
    base::withPrefix("ZevadOduda: changeFocusZevadOduda: ", [&] {
        // The whole tree is cleared first, and the chart is fetched only after that, so the copy
        // that gets the flag holds no stale flag anywhere below it.
        applyToTopChartWhere(cell, changeFocusofChart(false), touchedByUnfocus);
        const ZevadOduda found = getZevadOduda(cell, name);
        const ZevadOduda flagged =
            changeFocusofChart(true, {nullState(""), unfocusZevadOduda(found)}).second;
        replaceSubChart(cell, name, flagged);
    });
}

// ---------------------------------------------------------------------------
// Current state

State getCurrentState(const EditorCell& cell) { return cell.get().focusstate; }

void setFocusState(const EditorCell& cell, const State& s) {
    base::withPrefix("ZevadOduda: setFocusState:", [&] { cell.ref().focusstate = s; });
}

void setCurrentState(const EditorCell& cell, const State& s) {
    base::withPrefix("ZevadOduda: setCurrentState:", [&] {
        // getSeqZevadOdudawithState is relied on to give a sequential chart, because its name is
        // read without a check.
        const ChartName name = getSeqZevadOdudawithState(cell, s).asSeq()->name;
        setFocusState(cell, s);
        auto named = [&](const ZevadOduda& chart) {
            const SeqChart* q = chart.asSeq();
            return q && q->name == name;
        };
        // Only the sequential chart of that name gets s as its curstate. Every other node is
        // matched out by named and left as it is.
        applyToTopChartWhere(
            cell,
            [&](const ChartPair& pair) {
                if (!named(pair.second)) return pair;
                SeqChart changed = *pair.second.asSeq();
                changed.curstate = s;
                return ChartPair{pair.first, ZevadOduda(std::move(changed))};
            },
            named);
    });
}

void focusState(const EditorCell& cell, const std::function<State()>& act) {
    base::withPrefix("ZevadOduda: focusState: ", [&] {
        const State s = act();
        // Read before setCurrentState overwrites it. The new state is lit first, and the previous
        // one is turned off only when it differs, so refocusing the same state leaves it lit.
        const State previous = getCurrentState(cell);
        setStateFocus(s, true);
        setCurrentState(cell, s);
        if (previous != s) setStateFocus(previous, false);
    });
}

void focusTransState(const EditorCell& cell, const std::function<TransInfo()>& act) {
    base::withPrefix("ZevadOduda: focusTransState: ", [&] {
        const TransInfo t = act();
        // The transition's source state is looked up again through updateS before it takes the
        // focus.
        focusState(cell, [&] { return updateS(cell, t.fromstate); });
    });
}

void removeDecChart(const EditorCell& cell, const ChartName& name, const State& s,
                    const StateObj& shape) {
    base::withPrefix("ZevadOduda: removeDecChart: ", [&] {
        const ZevadOduda d = getZevadOduda(cell, name);
        const DecChart* dec = d.asDec();
        if (!dec) base::failWith("Not a decomposition");
        // With one decomposition, the whole decomposition node gives way to its master. With more,
        // only the entries refining s are dropped: three entries, one of them for s, leave a
        // decomposition of two.
        ZevadOduda replacement = dec->master;
        if (dec->decs.size() > 1) {
            std::vector<Decomposition> kept;
            for (const Decomposition& sub : dec->decs) {
                if (sub.first != s) kept.push_back(sub);
            }
            replacement = Dec(dec->master, std::move(kept));
        }
        // The decomposition is replaced under its own chart name. Then s is redrawn with the given
        // shape, renamed to that reshaped state wherever the tree holds it, and made current.
        applyToTopChart(cell, applyToNamedChart(getChartName(d), replacement));
        const State reshaped = reshapeState(s, shape, s);
        applyToTopChart(cell, renameDecState(s, reshaped));
        setCurrentState(cell, reshaped);
    });
}

// ---------------------------------------------------------------------------
// Chart windows

ChartPair setChartWindowStatus(const Handle& window, WindowStatus status, const ChartPair& pair) {
    const SeqChart* s = pair.second.asSeq();
    // Only a sequential chart whose window is this one changes; every other pair comes back
    // unchanged.
    if (!s || s->wnd.cwnd != window) return pair;
    SeqChart changed = *s;
    changed.wnd.status = status;
    return {pair.first, ZevadOduda(std::move(changed))};
}

ChartAction setChartWindowStatus(Handle window, WindowStatus status) {
    return [window = std::move(window), status](const ChartPair& pair) {
        return setChartWindowStatus(window, status, pair);
    };
}

void openChartWindow(const EditorCell& cell, const Handle& window) {
    base::withPrefix("ZevadOduda: openChartWindow: ", [&] {
        applyToTopChart(cell, setChartWindowStatus(window, WindowStatus::Visible));
    });
}

void closeChartWindow(const EditorCell& cell, const Handle& window) {
    base::withPrefix("ZevadOduda: closeChartWindow: ", [&] {
        applyToTopChart(cell, setChartWindowStatus(window, WindowStatus::Invisible));
        getZevadOdudaWithWindow(cell, window);
    });
}

bool zevadOdudaHasWindow(const ZevadOduda& chart, const Handle& window) {
    // Only the master of a decomposition is searched, not its refining sub-charts. NoDec fails.
    if (const SeqChart* s = chart.asSeq()) return s->wnd.cwnd == window;
    if (const AndChart* a = chart.asAnd()) {
        return zevadOdudaHasWindow(a->first, window) || zevadOdudaHasWindow(a->second, window);
    }
    if (const DecChart* d = chart.asDec()) return zevadOdudaHasWindow(d->master, window);
    if (const FeedbackChart* f = chart.asFeedback()) return zevadOdudaHasWindow(f->inner, window);
    failNoChart("zevadOdudaHasWindow");
}

bool isTopWindow(const EditorCell& cell, const Handle& window) {
    return base::withPrefix("ZevadOduda: isTopWindow: ",
                          [&] { return zevadOdudaHasWindow(getTopZevadOduda(cell), window); });
}

namespace {

// Every toplevel window of the tree's window records, each once, after the
// windows already listed.
void collectWindows(const ZevadOduda& chart, std::vector<Handle>& windows) {
    // Seeded with the paths already in the list, so the starting window is not added a second
    // time.
    std::unordered_set<std::string> listed;
    for (const Handle& w : windows) listed.insert(w.path());
    forEachChart(chart, [&](const ZevadOduda& c) {
        // Decomposition nodes are skipped and have no window record read. Placeholder handles are
        // never listed.
        if (c.asDec()) return;
        const Handle window = getChartWnd(c).cwnd;
        if (!window.isPlaceholder() && listed.insert(window.path()).second) windows.push_back(window);
    });
}

}  // namespace

void closeChartWnd(const EditorCell& cell, const Handle& window) {
    base::withPrefix("QobikWnd: closeChartWnd: ", [&] {
        // Closing the top window destroys its window, the ones found in the tree and the hidden
        // sub-chart windows, and then empties the editor. Any other window is marked Invisible in
        // the tree and withdrawn, but not destroyed.
        if (isTopWindow(cell, window)) {
            // Emptying the editor takes every chart window with it, the
            // hidden sub-chart windows included.
            std::vector<Handle> windows{window};
            collectWindows(getTopZevadOduda(cell), windows);
            tk::destroyWindows(windows);
            closeTopWindow(cell);
        } else {
            closeChartWindow(cell, window);
            tk::Window(window).withdraw();
        }
    });
}

}  // namespace qob::charts
