// Questions about a chart tree or a chart name that change nothing: the kind
// of a chart, the sequential charts behind a name, states, default states,
// transitions, local variables and fed-back signals.
//
// Listings over a tree visit it in tree order: a Seq chart itself; an And's
// first part, then its second part; a Dec's master, then each sub-chart in
// the order of its (state, sub-chart) list; a Feedback's inner chart; NoDec
// nothing. Within a chart, states and transitions come in list order.
//
// A query that has no answer for its input (NoDec where a chart is needed, a
// chart of the wrong kind) fails with a message naming the query.
#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "charts/ChartWalk.h"
#include "charts/ZevadOduda.h"

namespace qob::charts {

// Calls fn on every node of the tree: an And's first part, second part, then
// the And; a Dec, then its master and its sub-charts in list order; a
// Feedback's inner chart, then the Feedback. Taking the nodes of one kind
// gives them in the order of the listings below: sequential charts in tree
// order, a decomposition before the decompositions below it, an And or a
// Feedback after those below it.
template <class Fn>
void forEachChart(const ZevadOduda& chart, Fn&& fn) {
    walkChartTree(
        chart,
        [&](const ZevadOduda& c, const NodeContext&) {
            if (c.asDec()) fn(c);
        },
        [&](const ZevadOduda& c, const NodeContext&) {
            if (!c.asDec()) fn(c);
        });
}

// ---------------------------------------------------------------------------
// Kinds and names

// "s", "a", "d", "f" or "n" for Seq, And, Dec, Feedback, NoDec.
std::string showChartType(const ZevadOduda& chart);
bool isAndChart(const ZevadOduda& chart);
// The name of the sequential chart reached by descending through first parts,
// masters and inner charts; SeqC "" for NoDec.
ChartName getFirstSeqChartName(const ZevadOduda& chart);
// The sequential chart that a focused chart's name designates: SeqC n itself,
// FeedbackC x by x, DecC of a SeqC name that name. An AndC name, or DecC of
// anything else, fails with "Can't apply this operation to the selected
// chart!".
ChartName getSeqChartName(const ChartName& name);
// The SeqC texts inside the name, in order.
std::vector<std::string> getCname(const ChartName& name);
// The text of a SeqC name; other names fail.
std::string getNameString(const ChartName& name);

// ---------------------------------------------------------------------------
// States

// Whether a sequential chart reachable without entering sub-charts holds the
// state (State equality).
bool hasState(const State& s, const ZevadOduda& chart);
// The name of the part of the tree that holds the state: a Seq's own name; an
// And's first part when it holds the state, else its second part; DecC of
// the master's; a Feedback's inner chart's (not wrapped).
ChartName getDecChartName(const State& s, const ZevadOduda& chart);
// Every state of every sequential chart, in tree order. The cell is not
// consulted.
std::vector<State> getStatesforZevadOduda(const EditorCell& cell, const ZevadOduda& chart);
// The default state of a Seq chart or of a Dec's master.
State getDefState(const ZevadOduda& chart);
bool isDefaultState(const State& s, const ZevadOduda& chart);
// Whether a transition of the Seq chart starts or ends at the state.
bool hasAnyTrans(const ZevadOduda& chart, const State& s);
// new when nameeq(s, old), else s.
State replaceSameState(const State& oldState, const State& newState, const State& s);

// ---------------------------------------------------------------------------
// Composition

// Every Feedback chart of the tree, nested ones before the one around them.
std::vector<ZevadOduda> getAllZevadOdudasWithFeedback(const ZevadOduda& chart);
// The first Feedback chart of the list whose inner chart equals c, else c.
ZevadOduda findFeedbackChartOf(const ZevadOduda& c, const std::vector<ZevadOduda>& feedbacks);
// Whether a is a Feedback chart whose inner chart equals b.
bool checkFMChart(const ZevadOduda& a, const ZevadOduda& b);
// Whether c is x, or a Dec whose master is x, or a Feedback whose inner chart
// is x. And and NoDec never match.
bool matchesChart(const ZevadOduda& x, const ZevadOduda& c);
// The sub-charts of a decomposition list, in order.
std::vector<ZevadOduda> getSubCharts(const DecList& pairs);
// Every Dec node: And first then second part; Dec its master's, itself, then
// its sub-charts'; Feedback its inner chart's.
std::vector<ZevadOduda> getAllDecCharts(const ZevadOduda& chart);
// Every And node: its parts' before itself.
std::vector<ZevadOduda> getAllAndCharts(const ZevadOduda& chart);
// Whether the chart is a Dec with exactly one (state, sub-chart) pair.
bool isDecZevadoduda(const ZevadOduda& chart);

// ---------------------------------------------------------------------------
// Transitions

// Every transition of every sequential chart, in tree order (the charts'
// lists shared, not copied). Not for NoDec.
TransList getAllSeqTrans(const ZevadOduda& chart);
// One (name, transitions) pair per sequential chart, in tree order; empty for
// NoDec.
std::vector<std::pair<ChartName, TransList>> getAllSeqTransWithCName(const ZevadOduda& chart);
// Whether the transition starts or ends at the state.
bool touchesState(const TransInfo& t, const State& s);
// The transitions that start or end at the state, in list order.
std::vector<TransInfo> getStateTrans(const State& s, const TransList& trans);
// The transitions that neither start nor end at the state, in list order.
std::vector<TransInfo> removeStateTrans(const TransList& trans, const State& s);
// Whether some transition of the list starts at the state.
bool isInFromTransList(const TransList& trans, const State& s);
// The label text of each transition of getAllSeqTrans. Not for NoDec.
std::vector<std::string> getAllSignals(const ZevadOduda& chart);
// The input part (checks::getFirst) of each transition's label, in order.
std::vector<std::string> getAllInputSignals(const TransList& trans);
// The output part (checks::getLast) of each transition's label, in order.
std::vector<std::string> getAllOutputSignals(const TransList& trans);

// For every state of every sequential chart, in tree order, the chart's name
// text directly followed by the state's name. The cell is not consulted.
std::vector<std::string> getZevadOdudaStateNames(const EditorCell& cell, const ZevadOduda& chart);
// The same with each chart's name text first renamed by the list.
std::vector<std::string> getRenamedStateNames(
    const std::vector<std::pair<std::string, std::string>>& renaming, const EditorCell& cell,
    const ZevadOduda& chart);
// The new text of the first pair whose old text equals the text, else the
// text itself.
std::string lookupRenamed(const std::vector<std::pair<std::string, std::string>>& renaming,
                          const std::string& text);

// A summary of one sequential chart.
struct ChartInfo {
    std::vector<std::string> tag;
    std::string name;
    State defstate;
    StateList states;
    TransList trans;
    std::vector<std::pair<std::string, std::string>> vars;  // (name, initial value)
};
// One record per sequential chart, in tree order. The tag goes on to a Dec's
// master and a Feedback's inner chart; And parts and sub-charts get an empty
// tag. Not for NoDec.
std::vector<ChartInfo> getChartInfo(const ZevadOduda& chart, const std::vector<std::string>& tag);

// The names whose items share one canvas, as its tags hold them: the state
// names of the sequential charts drawn in one chart window, and the text
// forms of the names of the charts drawn there that carry tags (sequential,
// And and Feedback charts; a decomposition is drawn as its master).
struct CanvasNames {
    ChartName window;                  // the name of the chart that opens the window
    std::vector<std::string> states;   // in tree order
    std::vector<std::string> charts;   // in the order of the walk's after calls
};
// One entry per chart window: the top chart's, then each sub-chart's in tree
// order. Empty for NoDec. The names in each are the input of the tag-clash
// checks (checks/TagClash.h).
std::vector<CanvasNames> getCanvasNames(const ZevadOduda& chart);

// ---------------------------------------------------------------------------
// Local variables and fed-back signals

// A Seq's variables as "name=value" joined by ", "; a Dec's master's; a
// Feedback's inner chart's; "" for And and NoDec.
std::string getLocalVariable(const ZevadOduda& chart);
// The states offered for the focus chart: a Seq's list; a Dec's master's; a
// Feedback's inner chart's. And and NoDec fail with the bug-report text and
// "ZevadOduda->addTransition: Cannot add a transition to " and the chart's
// name ("NoDec" for NoDec). The cell is not consulted.
std::vector<State> getStatesforFocusZevadOduda(const EditorCell& cell, const ZevadOduda& chart);
// getCname of the chart's name; empty for NoDec.
std::vector<std::string> getAllCnames(const ZevadOduda& chart);

template <class T, class Eq>
bool isInList(Eq&& eq, const T& item, const std::vector<T>& list) {
    for (const T& element : list) {
        if (eq(element, item)) return true;
    }
    return false;
}

// (name, value) of each (name, "=", value) triple, in order.
std::vector<std::pair<std::string, std::string>> getVarValuePairs(const std::vector<LocalVar>& vars);
// getVarValuePairs of a Seq chart's variables; other charts fail.
std::vector<std::pair<std::string, std::string>> getAllVarsAndVals(const ZevadOduda& chart);
// A Feedback chart's signal text; "" for the others.
std::string getFeedback(const ZevadOduda& chart);
// (inner chart's name, signal text) of every Feedback chart: And first then
// second part; Dec master then sub-charts; a Feedback its own pair, then its
// inner chart's.
std::vector<std::pair<ChartName, std::string>> getFeedbackForZoom(const ZevadOduda& chart);
// A decomposition's refinements: (master's name text, refined state's name,
// sub-chart's name text), names flattened by checks::getChartNameString.
// And: first then second part; Feedback: its inner chart; Dec: one triple
// per pair in list order, each followed by the sub-chart's own triples when
// the sub-chart is a Dec; Seq and NoDec none.
std::vector<std::tuple<std::string, std::string, std::string>> decChartInfo(const ZevadOduda& chart);
// Whether the text contains "==LVars==" or "==EOV==".
bool hasVarBlockMarker(const std::string& text);
// Whether the lines joined with single blanks contain a marker.
bool anyLVars(const std::vector<std::string>& lines);
// Drops leading "==LVars==" lines; without a marker in what remains gives
// (" ", the remaining lines), else (the first remaining line, the rest).
std::pair<std::string, std::vector<std::string>> readVars(const std::vector<std::string>& lines);

}  // namespace qob::charts
