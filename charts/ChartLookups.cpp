#include "charts/ChartLookups.h"

#include <algorithm>

#include "charts/ChartQueries.h"

namespace qob::charts {

// ---------------------------------------------------------------------------
// By name, window and refined state

ZevadOduda getZevadOduda(const EditorCell& cell, const ChartName& name) {
    return base::withPrefix("ZevadOduda: getZevadOduda: ", [&] {
        return applyToTopChartUntil(cell, [&](const ZevadOduda& c) {
            if (!chartHasName(c, name)) {
                base::failWith("ZevadOduda: getZevadOdudabyChartName: Wrong chart for given window");
            }
            return c;
        });
    });
}

ZevadOduda getZevadOdudaWithWindow(const EditorCell& cell, const Handle& window) {
    return base::withPrefix("ZevadOduda: getZevadOdudaWithWindow: ", [&] {
        return applyToTopChartUntil(cell, [&](const ZevadOduda& c) {
            const SeqChart* s = c.asSeq();
            if (!s) base::failWith("ZevadOduda: getZevadOdudabyWindow: Not sequential chart");
            if (s->wnd.cwnd != window) {
                base::failWith("ZevadOduda: getZevadOdudabyWindow: Wrong chart for given window");
            }
            return c;
        });
    });
}

ZevadOduda getZevadOdudaDecomposingState(const EditorCell& cell, const State& s) {
    return base::withPrefix("ZevadOduda: getZevadOdudaDecomposingState: ", [&] {
        return applyToTopChartUntil(cell, [&](const ZevadOduda& c) {
            if (const DecChart* d = c.asDec()) {
                for (const Decomposition& sub : d->decs) {
                    if (sub.first == s) return sub.second;
                }
            }
            base::failWith("ZevadOduda: isSlaveChart: Is not slave chart");
        });
    });
}

std::vector<std::string> getDecCharts(const EditorCell& cell, const ChartName& name) {
    switch (name.kind()) {
        case ChartName::Kind::SeqC:
            return {name.text()};
        case ChartName::Kind::AndC: {
            std::vector<std::string> out = getDecCharts(cell, name.first());
            std::vector<std::string> second = getDecCharts(cell, name.second());
            out.insert(out.end(), second.begin(), second.end());
            return out;
        }
        case ChartName::Kind::FeedbackC:
            return getDecCharts(cell, name.first());
        case ChartName::Kind::DecC:
            break;
    }
    std::vector<std::string> out = getDecCharts(cell, name.first());
    const ZevadOduda dec = getZevadOduda(cell, name);
    std::vector<std::string> subs = getDecChartsOfList(getSubCharts(dec.asDec()->decs), cell);
    out.insert(out.end(), subs.begin(), subs.end());
    return out;
}

std::vector<std::string> getDecChartsOfList(const std::vector<ZevadOduda>& charts,
                                            const EditorCell& cell) {
    std::vector<std::string> out;
    for (const ZevadOduda& c : charts) {
        std::vector<std::string> texts = getDecCharts(cell, getChartName(c));
        out.insert(out.end(), texts.begin(), texts.end());
    }
    return out;
}

std::vector<std::string> getAllCnames2(const EditorCell& cell, const ZevadOduda& chart) {
    if (chart.isNoDec()) return {};
    return getDecCharts(cell, getChartName(chart));
}

// ---------------------------------------------------------------------------
// Focus and canvases

ZevadOduda getFocusZevadOduda(const EditorCell& cell) {
    return base::withPrefix("ZevadOduda: getFocusZevadOduda: ",
                          [&] { return applyToTopChartUntil(cell, chartInFocus); });
}

Handle getFocusCanvas(const EditorCell& cell) {
    return base::withPrefix("ZevadOduda: getFocusCanvas:",
                          [&] { return getChartWnd(getFocusZevadOduda(cell)).canv; });
}

Handle getFocusWindow(const EditorCell& cell) {
    return base::withPrefix("ZevadOduda: getFocusWindow: ",
                          [&] { return getChartWnd(getFocusZevadOduda(cell)).cwnd; });
}

ChartName getFocusChart(const EditorCell& cell) {
    return base::withPrefix("ZevadOduda: getFocusChart: ",
                          [&] { return getChartName(getFocusZevadOduda(cell)); });
}

ZevadOduda getSeqFocusZevadOduda(const EditorCell& cell) {
    return base::withPrefix("ZevadOduda: getSeqFocusZevadOduda: ", [&] {
        ZevadOduda focus = getFocusZevadOduda(cell);
        if (focus.asSeq()) return focus;
        if (const DecChart* d = focus.asDec(); d && d->master.asSeq()) return d->master;
        base::failWith("ZevadOduda: getSeqFocusZevadOduda': And chart in focus");
    });
}

ZevadOduda getCurrentZevadOduda(const EditorCell& cell, const Handle& canvas) {
    return base::withPrefix("ZevadOduda: getCurrentZevadOduda: ", [&] {
        return applyToTopChartUntil(cell, [&](const ZevadOduda& c) {
            if (getChartWnd(c).canv != canvas) base::failWith("ZevadOduda: currentChart: Not current.");
            return c;
        });
    });
}

std::string isCurrentChart(const EditorCell& cell, const ChartName& name, const Handle& canvas) {
    const ZevadOduda named = getZevadOduda(cell, name);
    const ZevadOduda current = getCurrentZevadOduda(cell, canvas);
    return named == current ? "You cannot delete this ZevadOduda!" : "";
}

ZevadOduda getParentAndChart(const EditorCell& cell, const ZevadOduda& chart) {
    return base::withPrefix("ZevadOduda: getParentAndChart ", [&] {
        return applyToTopChartUntil(cell, [&](const ZevadOduda& x) {
            const AndChart* a = x.asAnd();
            if (!a) base::failWith("Zevadoduda doesn't contain And Chart");
            if (!matchesChart(chart, a->first) && !matchesChart(chart, a->second)) {
                base::failWith("ZevadOduda doesn't contain And Chart");
            }
            return x;
        });
    });
}

ZevadOduda getChartWithFeedback(const EditorCell& cell, const std::string& signals) {
    return base::withPrefix("ZevadOduda: getChartWithFeedback ", [&] {
        return applyToTopChartUntil(cell, [&](const ZevadOduda& c) {
            if (showChartType(c) != "f" || c.asFeedback()->sigs != signals) {
                base::failWith("Zevadoduda doesn't contain feedback list");
            }
            return c;
        });
    });
}

Handle getCanv(const ZevadOduda& chart) {
    if (chart.isNoDec()) failNoChart("getCanv");
    return getChartWnd(chart).canv;
}

Handle getTopCanvas(const EditorCell& cell) {
    const ZevadOduda top = getTopZevadOduda(cell);
    if (top.isNoDec()) failNoChart("getTopCanvas");
    return getCanv(top);
}

// ---------------------------------------------------------------------------
// By state and transition

bool containsState(const State& s, const ZevadOduda& chart) {
    if (chart.asSeq()) return hasState(s, chart);
    if (const DecChart* d = chart.asDec()) return containsState(s, d->master);
    if (const FeedbackChart* f = chart.asFeedback()) return containsState(s, f->inner);
    return false;
}

ZevadOduda getZevadOdudawithState(const EditorCell& cell, const State& s) {
    return base::withPrefix("ZevadOduda->getZevadOdudawithState " + s.name + ": ", [&] {
        return applyToTopChartUntil(cell, [&](const ZevadOduda& c) {
            if (!containsState(s, c)) base::failWith("Zevadoduda doesn't contain state.");
            return c;
        });
    });
}

ZevadOduda getSeqZevadOdudawithState(const EditorCell& cell, const State& s) {
    return base::withPrefix("ZevadOduda: getSeqZevadOdudawithState " + s.name + ": ", [&] {
        return applyToTopChartUntil(cell, [&](const ZevadOduda& c) {
            if (!c.asSeq() || !hasState(s, c)) base::failWith("Zevadoduda doesn't contain state.");
            return c;
        });
    });
}

ZevadOduda getSeqZevadOdudawithTransition(const EditorCell& cell, const TransInfo& t) {
    return base::withPrefix("ZevadOduda: getSeqZevadOdudawithTransition " + show(t) + ": ", [&] {
        return applyToTopChartUntil(cell, [&](const ZevadOduda& c) {
            const SeqChart* s = c.asSeq();
            if (!s || std::find(s->trans.begin(), s->trans.end(), t) == s->trans.end()) {
                base::failWith("Zevadoduda doesn't contain transition.");
            }
            return c;
        });
    });
}

State updateS(const EditorCell& cell, const State& s) {
    const ZevadOduda chart = getSeqZevadOdudawithState(cell, s);
    const StateList& states = chart.asSeq()->states;
    return *std::find(states.begin(), states.end(), s);
}

TransInfo updateT(const EditorCell& cell, const TransInfo& t) {
    const ZevadOduda chart = getSeqZevadOdudawithTransition(cell, t);
    const TransList& trans = chart.asSeq()->trans;
    return *std::find(trans.begin(), trans.end(), t);
}

Handle getCtrWindow(const EditorCell& cell) { return cell.get().ctrwnd; }

}  // namespace qob::charts
