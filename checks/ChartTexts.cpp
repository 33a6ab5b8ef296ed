/*
 * Turns the chart tree into texts for the syntax check. getChartNameString flattens a chart name
 * recursively, and each transition label is paired with that flattened name, chart after chart.
 * Transitions are also keyed by the names of their two states. Each function builds a new result
 * from its arguments alone.
 */
#include "checks/ChartTexts.h"

#include "checks/Parse.h"

namespace qob::checks {

std::string getChartNameString(const ChartName& name) {
    // For example, an AndC of the sequential names "A" and "B" yields "AB", while a FeedbackC or
    // DecC keeps only what its first name yields.
    switch (name.kind()) {
        case ChartName::Kind::SeqC:
            return name.text();
        case ChartName::Kind::AndC:
            return getChartNameString(name.first()) + getChartNameString(name.second());
        case ChartName::Kind::FeedbackC:
        case ChartName::Kind::DecC:
            return getChartNameString(name.first());
    }
    // Reached only for a kind that none of the cases lists.
    return name.text();
}

LabelPair getComAndCName(const ChartName& name, const TransInfo& transition) {
    return {getChartNameString(name), transition.com};
}

std::vector<LabelPair> getCom(const ChartTransitions& chart) {
    std::vector<LabelPair> pairs;
    for (const TransInfo& transition : chart.second) {
        pairs.push_back(getComAndCName(chart.first, transition));
    }
    return pairs;
}

std::vector<LabelPair> getTransComList(const std::vector<ChartTransitions>& charts) {
    std::vector<LabelPair> pairs;
    for (const ChartTransitions& chart : charts) {
        std::vector<LabelPair> ofChart = getCom(chart);
        pairs.insert(pairs.end(), ofChart.begin(), ofChart.end());
    }
    return pairs;
}

std::string xgetFeedbackForZoom(const ZevadOduda& chart) {
    if (const FeedbackChart* feedback = chart.asFeedback()) return feedback->sigs;
    return "{\\";
}

std::pair<std::string, TransInfo> extendTransInfo(const TransInfo& transition) {
    return buildTuple(transition.fromstate, transition.tostate, transition);
}

std::vector<std::pair<std::string, TransInfo>> createNewTransList(
    const std::vector<TransInfo>& transitions) {
    std::vector<std::pair<std::string, TransInfo>> out;
    for (const TransInfo& transition : transitions) out.push_back(extendTransInfo(transition));
    return out;
}

bool singleInput(const TransInfo& transition) {
    return !hasAnd(transition.com) && !hasOr(transition.com);
}

}  // namespace qob::checks
