/*
 * Answers the chart editor's lookups by reading the tree stored in the editor cell, never writing
 * it. The name, window, canvas and focus lookups go through lookUp, which hands a fresh copy of
 * the stored tree to a ChartIndex finder and turns a null answer into a failure. The other lookups
 * pass a yes-or-no test to findTopChart. Each public lookup runs inside base::withPrefix, so a
 * failure carries that lookup's own prefix. Name lists, canvases and the tree's current copies of
 * states and transitions are built on these lookups.
 */
#include "charts/ChartLookups.h"

#include <algorithm>

#include "charts/ChartIndex.h"
#include "charts/ChartQueries.h"

namespace qob::charts {

namespace {

// The chart a lookup of the stored tree finds, or the search's failure.
template <class Find>
ZevadOduda lookUp(const EditorCell& cell, Find&& find) {
    // The copy is held in a local for the whole call because the finder's answer may point into it
    // (the index answers the top with this very copy); foundOrFail reads that pointer before the
    // copy goes away.
    const ZevadOduda tree = getTopZevadOduda(cell);
    std::string failure;
    return foundOrFail(find(tree, &failure), failure);
}

}  // namespace

// ---------------------------------------------------------------------------
// By name, window and refined state

ZevadOduda getZevadOduda(const EditorCell& cell, const ChartName& name) {
    return base::withPrefix("ZevadOduda: getZevadOduda: ", [&] {
        return lookUp(cell, [&](const ZevadOduda& tree, std::string* failure) {
            return findNamedChart(tree, name, failure);
        });
    });
}

ZevadOduda getZevadOdudaWithWindow(const EditorCell& cell, const Handle& window) {
    return base::withPrefix("ZevadOduda: getZevadOdudaWithWindow: ", [&] {
        return lookUp(cell, [&](const ZevadOduda& tree, std::string* failure) {
            return findSeqChartInWindow(tree, window, failure);
        });
    });
}

ZevadOduda getZevadOdudaDecomposingState(const EditorCell& cell, const State& s) {
    return base::withPrefix("ZevadOduda: getZevadOdudaDecomposingState: ", [&] {
        // Set only inside the test, at the moment it answers true. It therefore names the
        // sub-chart of the first Dec in search order that lists the state, taken from that Dec's
        // first pair whose state equals it.
        const ZevadOduda* sub = nullptr;
        findTopChart(cell, [&](const ZevadOduda& c) {
            if (const DecChart* d = c.asDec()) {
                for (const Decomposition& pair : d->decs) {
                    if (pair.first == s) {
                        sub = &pair.second;
                        return true;
                    }
                }
            }
            return false;
        });
        // The pointer is into a node of the stored tree, which nothing has
        // replaced since the search.
        return *sub;
    });
}

std::vector<std::string> getDecCharts(const EditorCell& cell, const ChartName& name) {
    // The texts come out left to right: an And gives its first part's texts before its second's,
    // and a Feedback gives only its inner chart's.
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
    // Only DecC gets here. The master's texts come first, then the texts of each sub-chart of the
    // Dec found in the stored tree under that name, in pair order. For example, a Dec whose master
    // is Seq A with sub-charts Seq B and Seq C gives A, B, C.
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
        // Each chart is reduced to its name and resolved again against the stored tree, so a
        // nested Dec sub-chart adds its own sub-charts too.
        std::vector<std::string> texts = getDecCharts(cell, getChartName(c));
        out.insert(out.end(), texts.begin(), texts.end());
    }
    return out;
}

std::vector<std::string> getAllCnames2(const EditorCell& cell, const ZevadOduda& chart) {
    // A NoDec has no name to resolve, so it answers empty before getChartName is reached.
    if (chart.isNoDec()) return {};
    return getDecCharts(cell, getChartName(chart));
}

// ---------------------------------------------------------------------------
// Focus and canvases

ZevadOduda getFocusZevadOduda(const EditorCell& cell) {
    // findFocusChart already has the finder's shape, so it is passed to lookUp unchanged.
    return base::withPrefix("ZevadOduda: getFocusZevadOduda: ",
                          [&] { return lookUp(cell, findFocusChart); });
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
        // When no chart is in focus, the failure comes from getFocusZevadOduda, before any kind is
        // tested.
        ZevadOduda focus = getFocusZevadOduda(cell);
        if (focus.asSeq()) return focus;
        if (const DecChart* d = focus.asDec(); d && d->master.asSeq()) return d->master;
        // Reached for an And or Feedback in focus, and for a Dec whose master is not a Seq.
        base::failWith("ZevadOduda: getSeqFocusZevadOduda': And chart in focus");
    });
}

ZevadOduda getCurrentZevadOduda(const EditorCell& cell, const Handle& canvas) {
    return base::withPrefix("ZevadOduda: getCurrentZevadOduda: ", [&] {
        return lookUp(cell, [&](const ZevadOduda& tree, std::string* failure) {
            return findChartOnCanvas(tree, canvas, failure);
        });
    });
}

std::string isCurrentChart(const EditorCell& cell, const ChartName& name, const Handle& canvas) {
    const ZevadOduda named = getZevadOduda(cell, name);
    const ZevadOduda current = getCurrentZevadOduda(cell, canvas);
    // Both lookups fail when their chart is missing. The charts are compared by value, and the
    // empty answer means the named chart is not the outermost one of the canvas.
    return named == current ? "You cannot delete this ZevadOduda!" : "";
}

ZevadOduda getParentAndChart(const EditorCell& cell, const ZevadOduda& chart) {
    return base::withPrefix("ZevadOduda: getParentAndChart ", [&] {
        return findTopChart(cell, [&](const ZevadOduda& x) {
            const AndChart* a = x.asAnd();
            // matchesChart never accepts an And part, so an And chart nested as a part of another
            // And is not found as a part by this test.
            return a && (matchesChart(chart, a->first) || matchesChart(chart, a->second));
        });
    });
}

ZevadOduda getChartWithFeedback(const EditorCell& cell, const std::string& signals) {
    return base::withPrefix("ZevadOduda: getChartWithFeedback ", [&] {
        return findTopChart(cell, [&](const ZevadOduda& c) {
            const FeedbackChart* f = c.asFeedback();
            // Exact text equality; signal texts that differ in any character do not match.
            return f && f->sigs == signals;
        });
    });
}

Handle getCanv(const ZevadOduda& chart) {
    // Checked first because NoDec has no window record to read.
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
    // Unlike hasState, an And is never searched here. getZevadOdudawithState therefore passes over
    // an And and answers with the part inside it, later in search order.
    if (chart.asSeq()) return hasState(s, chart);
    if (const DecChart* d = chart.asDec()) return containsState(s, d->master);
    if (const FeedbackChart* f = chart.asFeedback()) return containsState(s, f->inner);
    return false;
}

ZevadOduda getZevadOdudawithState(const EditorCell& cell, const State& s) {
    return base::withPrefix("ZevadOduda->getZevadOdudawithState " + s.name + ": ", [&] {
        return findTopChart(cell, [&](const ZevadOduda& c) { return containsState(s, c); });
    });
}

ZevadOduda getSeqZevadOdudawithState(const EditorCell& cell, const State& s) {
    return base::withPrefix("ZevadOduda: getSeqZevadOdudawithState " + s.name + ": ", [&] {
        return findTopChart(cell, [&](const ZevadOduda& c) { return c.asSeq() && hasState(s, c); });
    });
}

ZevadOduda getSeqZevadOdudawithTransition(const EditorCell& cell, const TransInfo& t) {
    return base::withPrefix("ZevadOduda: getSeqZevadOdudawithTransition " + show(t) + ": ", [&] {
        return findTopChart(cell, [&](const ZevadOduda& c) {
            const SeqChart* s = c.asSeq();
            return s && std::find(s->trans.begin(), s->trans.end(), t) != s->trans.end();
        });
    });
}

State updateS(const EditorCell& cell, const State& s) {
    // The chart found holds an element equal to s, because its Seq test compares with the same ==
    // that std::find uses. The dereference below therefore never reaches the end.
    const ZevadOduda chart = getSeqZevadOdudawithState(cell, s);
    const StateList& states = chart.asSeq()->states;
    return *std::find(states.begin(), states.end(), s);
}

TransInfo updateT(const EditorCell& cell, const TransInfo& t) {
    // Likewise, the Seq found lists an equal transition, so find stops inside the list.
    const ZevadOduda chart = getSeqZevadOdudawithTransition(cell, t);
    const TransList& trans = chart.asSeq()->trans;
    return *std::find(trans.begin(), trans.end(), t);
}

Handle getCtrWindow(const EditorCell& cell) { return cell.get().ctrwnd; }

}  // namespace qob::charts
