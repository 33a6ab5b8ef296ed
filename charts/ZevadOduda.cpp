/*
 * Reads and replaces the chart tree stored in the editor cell, and gives the two walks other chart
 * operations use on it. rewriteWhere recurses through And, Dec and Feedback nodes and returns an
 * empty optional for a subtree that stays as it was, so a node is rebuilt only on the path to a
 * change and untouched nodes stay shared. applyToChart, applyToChartWhere and both top-level
 * wrappers run through it. findChart searches with a deque used at its front as a stack and at its
 * back as a queue.
 */
#include "charts/ZevadOduda.h"

#include <deque>
#include <optional>

#include "checks/ChartTexts.h"

namespace qob::charts {

// ---------------------------------------------------------------------------
// The tree in the editor state

ZevadOduda getTopZevadOduda(const EditorCell& cell) { return cell.get().chart; }

void setTopZevadOduda(const EditorCell& cell, const ZevadOduda& tree) { cell.ref().chart = tree; }

// Storing NoDec empties the editor: from then on findChart, getChartName and the accessors fail on
// it.
void closeTopWindow(const EditorCell& cell) { setTopZevadOduda(cell, NoDec()); }

// ---------------------------------------------------------------------------
// Bottom-up rewrite

namespace {

// Whether the action gave the pair back as it was: the same chart node and a
// context state with every field alike (a rename keeps the items of a state
// and changes its name only).
bool unchanged(const ChartPair& before, const ChartPair& after) {
    return after.second.sameNode(before.second) && identical(before.first, after.first);
}

}  // namespace

namespace {

// The rewrite of applyToChartWhere; nothing when the pair stays as it is.
std::optional<ChartPair> rewriteWhere(const ChartAction& action, const NodeTest& touches,
                                      const ChartPair& pair) {
    const State& context = pair.first;
    const ZevadOduda& chart = pair.second;
    // The action on a node; nothing when it gives the pair back unchanged.
    // Only a sequential chart (or NoDec) passes a new context up: a
    // composite node keeps the one it was given.
    auto act = [&](const ChartPair& given) -> std::optional<ChartPair> {
        ChartPair result = action(given);
        // The test looks at the node this call began with, not given.second, so a Seq the action
        // replaced still passes its new context up.
        if (chart.asAnd() || chart.asDec() || chart.asFeedback()) result.first = context;
        // Only the pair given to this call can come back unchanged. A rebuilt node is always
        // reported, e.g. an And whose first part changed, even when the action returns it as it
        // is.
        if (&given == &pair && unchanged(pair, result)) return std::nullopt;
        return result;
    };
    if (const AndChart* a = chart.asAnd()) {
        std::optional<ChartPair> first = rewriteWhere(action, touches, {context, a->first});
        std::optional<ChartPair> second = rewriteWhere(action, touches, {context, a->second});
        // When neither part changed and the test refuses the And, the empty result lets every
        // level above keep this subtree.
        if (!first && !second) return touches(chart) ? act(pair) : std::nullopt;
        ZevadOduda rebuilt = And(a->wnd, first ? first->second : a->first,
                                 second ? second->second : a->second);
        return act({context, std::move(rebuilt)});
    }
    if (const DecChart* d = chart.asDec()) {
        DecList decs = d->decs;
        bool changed = false;
        for (size_t i = 0; i < d->decs.size(); ++i) {
            // Each decomposition is already a (refined state, sub-chart) pair and is walked with
            // that state as context.
            std::optional<ChartPair> sub = rewriteWhere(action, touches, d->decs[i]);
            if (!sub) continue;
            changed = true;
            // set replaces the whole pair, so a new state the action gave a Seq sub-chart is
            // stored in the decomposition too.
            decs.set(i, std::move(*sub));
        }
        std::optional<ZevadOduda> master;
        // The master is not walked: the action sees it once with the Dec's context, its returned
        // state is dropped, and a change is judged by sameNode alone.
        if (touches(d->master)) {
            ZevadOduda given = action({context, d->master}).second;
            if (!given.sameNode(d->master)) master = std::move(given);
        }
        if (!changed && !master) return touches(chart) ? act(pair) : std::nullopt;
        // The rebuilt Dec is made from the master and the list alone.
        ZevadOduda rebuilt = Dec(master ? *master : d->master, std::move(decs));
        return act({context, std::move(rebuilt)});
    }
    if (const FeedbackChart* f = chart.asFeedback()) {
        std::optional<ChartPair> inner = rewriteWhere(action, touches, {context, f->inner});
        if (!inner) return touches(chart) ? act(pair) : std::nullopt;
        ZevadOduda rebuilt = Feedback(f->wnd, inner->second, f->sigs);
        return act({context, std::move(rebuilt)});
    }
    // Seq and NoDec have no parts, so only the test decides whether the action sees them.
    return touches(chart) ? act(pair) : std::nullopt;
}

}  // namespace

ChartPair applyToChart(const ChartAction& action, const ChartPair& pair) {
    // The rewrite that may change every node: still, a composite node whose
    // parts all come back unchanged is kept as it is instead of being built
    // again, so a rewrite that changes one chart makes new nodes only on the
    // path down to it.
    return applyToChartWhere(action, [](const ZevadOduda&) { return true; }, pair);
}

ChartPair applyToChartWhere(const ChartAction& action, const NodeTest& touches,
                            const ChartPair& pair) {
    std::optional<ChartPair> result = rewriteWhere(action, touches, pair);
    return result ? std::move(*result) : pair;
}

void applyToTopChartWhere(const EditorCell& cell, const ChartAction& action,
                          const NodeTest& touches) {
    base::withPrefix("ZevadOduda: applyToTopChart: ", [&] {
        const ZevadOduda tree = getTopZevadOduda(cell);
        std::optional<ChartPair> result = rewriteWhere(action, touches, {nullState(""), tree});
        // Unlike applyToTopChart, nothing is written when no node changed.
        if (result) setTopZevadOduda(cell, result->second);
    });
}

void applyToTopChart(const EditorCell& cell, const ChartAction& action) {
    base::withPrefix("ZevadOduda: applyToTopChart: ", [&] {
        ZevadOduda tree = getTopZevadOduda(cell);
        ChartPair result = applyToChart(action, {nullState(""), tree});
        setTopZevadOduda(cell, result.second);
    });
}

bool chartHasName(const ZevadOduda& chart, const ChartName& name) {
    switch (chart.kind()) {
        case ZevadOduda::Kind::Seq:
            return chart.asSeq()->name == name;
        case ZevadOduda::Kind::And: {
            // Any other name kind fails at once: an And of Seqs named a and b matches only AndC(a,
            // b).
            if (name.kind() != ChartName::Kind::AndC) return false;
            const AndChart* a = chart.asAnd();
            return chartHasName(a->first, name.first()) && chartHasName(a->second, name.second());
        }
        case ZevadOduda::Kind::Dec:
            // Only the master is compared; the sub-charts play no part in the name.
            return name.kind() == ChartName::Kind::DecC &&
                   chartHasName(chart.asDec()->master, name.first());
        case ZevadOduda::Kind::Feedback:
            return name.kind() == ChartName::Kind::FeedbackC &&
                   chartHasName(chart.asFeedback()->inner, name.first());
        case ZevadOduda::Kind::NoDec:
            // NoDec has no name and falls out of the switch to false.
            break;
    }
    return false;
}

ChartPair applyToNamedChart(const ChartName& name, const ZevadOduda& replacement,
                            const ChartPair& pair) {
    if (pair.second.isNoDec()) failNoChart("applyToNamedChart");
    // The context is kept; only the chart is replaced.
    if (chartHasName(pair.second, name)) return {pair.first, replacement};
    return pair;
}

ChartAction applyToNamedChart(ChartName name, ZevadOduda replacement) {
    return [name = std::move(name), replacement = std::move(replacement)](const ChartPair& pair) {
        return applyToNamedChart(name, replacement, pair);
    };
}

// ---------------------------------------------------------------------------
// Top-down search

const ZevadOduda* findChart(const ZevadOduda& tree,
                            const std::function<bool(const ZevadOduda&)>& accepts,
                            std::string* failure) {
    // The charts still to be tried, the front first: pointers into the tree.
    std::deque<const ZevadOduda*> work{&tree};
    while (!work.empty()) {
        const ZevadOduda* chart = work.front();
        work.pop_front();
        // A NoDec anywhere ends the whole search, even when a chart waiting behind it would be
        // accepted.
        if (chart->isNoDec()) {
            if (failure) *failure = "ZevadOduda: applyToChartUntil: No chart defined";
            return nullptr;
        }
        if (accepts(*chart)) return chart;
        if (const AndChart* a = chart->asAnd()) {
            // Pushed before the first part, so the first comes off the front first and both
            // precede anything already waiting.
            work.push_front(&a->second);
            work.push_front(&a->first);
        } else if (const DecChart* d = chart->asDec()) {
            work.push_front(&d->master);
            // E.g. Dec M [(s1, S1), (s2, S2)] is tried as Dec, M, then any parts of M, then S1,
            // S2.
            for (const Decomposition& sub : d->decs) work.push_back(&sub.second);
        } else if (const FeedbackChart* f = chart->asFeedback()) {
            work.push_front(&f->inner);
        }
    }
    if (failure) *failure = "ZevadOduda: applyToChartUntil: No such chart. Empty list";
    return nullptr;
}

ZevadOduda findTopChart(const EditorCell& cell,
                        const std::function<bool(const ZevadOduda&)>& accepts) {
    // findChart's result points into this local copy, so foundOrFail copies it within this
    // statement, before tree is destroyed.
    const ZevadOduda tree = getTopZevadOduda(cell);
    std::string failure;
    return foundOrFail(findChart(tree, accepts, &failure), failure);
}

ZevadOduda foundOrFail(const ZevadOduda* found, const std::string& failure) {
    if (found) return *found;
    // The prefix goes before findChart's own text, which starts with "ZevadOduda:
    // applyToChartUntil: ".
    base::withPrefix("ZevadOduda: applyToTopChartUntil: ", [&] { base::failWith(failure); });
    return NoDec();
}

// ---------------------------------------------------------------------------
// Accessors

void failNoChart(const std::string& operation) {
    base::failWith("ZevadOduda: " + operation + ": No chart defined");
}

namespace {

// The record itself, kept alive by the chart the caller holds.
const ChartWnd& chartWndOf(const ZevadOduda& chart, const char* operation) {
    const ZevadOduda* node = &chart;
    while (const DecChart* d = node->asDec()) node = &d->master;
    if (const SeqChart* s = node->asSeq()) return s->wnd;
    if (const AndChart* a = node->asAnd()) return a->wnd;
    if (const FeedbackChart* f = node->asFeedback()) return f->wnd;
    // Only NoDec gets here, and failNoChart never returns, so no value is needed.
    failNoChart(operation);
}

}  // namespace

ChartWnd getChartWnd(const ZevadOduda& chart) { return chartWndOf(chart, "getChartWnd"); }

Handle getWindowforZevadOduda(const EditorCell&, const ZevadOduda& chart) {
    return chartWndOf(chart, "getWindowforZevadOduda").cwnd;
}

ChartName getChartName(const ZevadOduda& chart) {
    switch (chart.kind()) {
        case ZevadOduda::Kind::Seq:
            return chart.asSeq()->name;
        case ZevadOduda::Kind::And:
            return AndC(getChartName(chart.asAnd()->first), getChartName(chart.asAnd()->second));
        case ZevadOduda::Kind::Dec:
            return DecC(getChartName(chart.asDec()->master));
        case ZevadOduda::Kind::Feedback:
            return FeedbackC(getChartName(chart.asFeedback()->inner));
        case ZevadOduda::Kind::NoDec:
            break;
    }
    failNoChart("getChartName");
}

ZevadOduda chartInFocus(const ZevadOduda& chart) {
    // NoDec fails inside chartWndOf as "chartInFocus: No chart defined", not as "Not in focus.".
    if (!chartWndOf(chart, "chartInFocus").infocus) {
        base::failWith("ZevadOduda: chartInFocus: Not in focus.");
    }
    return chart;
}

bool isInFocus(const ZevadOduda& chart) {
    // NoDec is checked first, so this never fails on an empty editor.
    return !chart.isNoDec() && chartWndOf(chart, "isInFocus").infocus;
}

std::string getCleanChartString(const ChartName& name) { return checks::getChartNameString(name); }

}  // namespace qob::charts
