#include "charts/ZevadOduda.h"

#include "checks/ChartTexts.h"

namespace qob::charts {

// ---------------------------------------------------------------------------
// The tree in the editor state

ZevadOduda getTopZevadOduda(const EditorCell& cell) { return cell.get().chart; }

void setTopZevadOduda(const EditorCell& cell, const ZevadOduda& tree) { cell.ref().chart = tree; }

void closeTopWindow(const EditorCell& cell) { setTopZevadOduda(cell, NoDec()); }

// ---------------------------------------------------------------------------
// Bottom-up rewrite

ChartPair applyToChart(const ChartAction& action, const ChartPair& pair) {
    const State& context = pair.first;
    const ZevadOduda& chart = pair.second;
    if (const AndChart* a = chart.asAnd()) {
        ZevadOduda first = applyToChart(action, {context, a->first}).second;
        ZevadOduda second = applyToChart(action, {context, a->second}).second;
        ZevadOduda rebuilt = And(a->wnd, std::move(first), std::move(second));
        return {context, action({context, std::move(rebuilt)}).second};
    }
    if (const DecChart* d = chart.asDec()) {
        std::vector<Decomposition> decs;
        decs.reserve(d->decs.size());
        for (const Decomposition& sub : d->decs) decs.push_back(applyToChart(action, sub));
        // The master is given to the action directly: it is a sequential
        // chart, so there is nothing below it to rewrite.
        ZevadOduda master = action({context, d->master}).second;
        ZevadOduda rebuilt = Dec(std::move(master), std::move(decs));
        return {context, action({context, std::move(rebuilt)}).second};
    }
    if (const FeedbackChart* f = chart.asFeedback()) {
        ZevadOduda inner = applyToChart(action, {context, f->inner}).second;
        ZevadOduda rebuilt = Feedback(f->wnd, std::move(inner), f->sigs);
        return {context, action({context, std::move(rebuilt)}).second};
    }
    // Seq and NoDec: the action's pair, its context included.
    return action(pair);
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
            if (name.kind() != ChartName::Kind::AndC) return false;
            const AndChart* a = chart.asAnd();
            return chartHasName(a->first, name.first()) && chartHasName(a->second, name.second());
        }
        case ZevadOduda::Kind::Dec:
            return name.kind() == ChartName::Kind::DecC &&
                   chartHasName(chart.asDec()->master, name.first());
        case ZevadOduda::Kind::Feedback:
            return name.kind() == ChartName::Kind::FeedbackC &&
                   chartHasName(chart.asFeedback()->inner, name.first());
        case ZevadOduda::Kind::NoDec:
            break;
    }
    return false;
}

ChartPair applyToNamedChart(const ChartName& name, const ZevadOduda& replacement,
                            const ChartPair& pair) {
    if (pair.second.isNoDec()) failNoChart("applyToNamedChart");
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

void searchCharts(WorkList work, const std::function<void(const ZevadOduda&)>& attempt) {
    while (!work.empty()) {
        ChartPair pair = std::move(work.front());
        work.pop_front();
        const ZevadOduda& chart = pair.second;
        if (chart.isNoDec()) base::failWith("ZevadOduda: applyToChartUntil: No chart defined");
        try {
            attempt(chart);
            return;
        } catch (const base::UserError&) {
            // Not this chart: go on with its parts.
        }
        const State& context = pair.first;
        if (const AndChart* a = chart.asAnd()) {
            work.emplace_front(context, a->second);
            work.emplace_front(context, a->first);
        } else if (const DecChart* d = chart.asDec()) {
            work.emplace_front(context, d->master);
            for (const Decomposition& sub : d->decs) work.push_back(sub);
        } else if (const FeedbackChart* f = chart.asFeedback()) {
            work.emplace_front(context, f->inner);
        }
    }
    base::failWith("ZevadOduda: applyToChartUntil: No such chart. Empty list");
}

void searchTopChart(const EditorCell& cell,
                    const std::function<void(const ZevadOduda&)>& attempt) {
    base::withPrefix("ZevadOduda: applyToTopChartUntil: ", [&] {
        searchCharts(WorkList{{nullState(""), getTopZevadOduda(cell)}}, attempt);
    });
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
    if (!chartWndOf(chart, "chartInFocus").infocus) {
        base::failWith("ZevadOduda: chartInFocus: Not in focus.");
    }
    return chart;
}

std::string getCleanChartString(const ChartName& name) { return checks::getChartNameString(name); }

}  // namespace qob::charts
