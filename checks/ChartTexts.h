// Texts drawn from the chart tree for the syntax check: the labels of every
// sequential chart paired with their chart's name, and a few utilities on
// transitions and states. All are pure.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/ADT.h"

namespace qob::checks {

// (chart-name text, label text).
using LabelPair = std::pair<std::string, std::string>;
// The transitions of one sequential chart with the chart's name.
using ChartTransitions = std::pair<ChartName, TransList>;

// The sequential names inside a chart name, joined with no separator and no
// variant words (unlike the name's text form).
std::string getChartNameString(const ChartName& name);
// (chart-name text of the name, label of the transition as stored).
LabelPair getComAndCName(const ChartName& name, const TransInfo& transition);
// One pair per transition of the chart, in the chart's order.
std::vector<LabelPair> getCom(const ChartTransitions& chart);
// The pairs of every chart, chart after chart; nothing is filtered.
std::vector<LabelPair> getTransComList(const std::vector<ChartTransitions>& charts);

// The fed-back signal text of a Feedback chart; "{" followed by a backslash
// for any other chart.
std::string xgetFeedbackForZoom(const ZevadOduda& chart);
// (name of the first state followed by that of the second, value).
template <class T>
std::pair<std::string, T> buildTuple(const State& first, const State& second, T value) {
    return {first.name + second.name, std::move(value)};
}
// (source name followed by target name, the transition).
std::pair<std::string, TransInfo> extendTransInfo(const TransInfo& transition);
// extendTransInfo of each transition, in order.
std::vector<std::pair<std::string, TransInfo>> createNewTransList(
    const std::vector<TransInfo>& transitions);
// The transition's label holds neither "." nor "+".
bool singleInput(const TransInfo& transition);

}  // namespace qob::checks
