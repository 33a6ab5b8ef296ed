// Recording the user's edits in the stored chart tree: states, transitions,
// local variables and fed-back signals of a chart; decompositions and
// sub-chart replacement; new charts and default states; deleting a state with
// its transitions; removing an And part; the warnings and item lists of a
// chart deletion.
//
// Every edit is a chart action given to the bottom-up rewrite of the stored
// tree, which stores the result once: applyToTopChart, or applyToTopChartWhere
// where a test picks out the charts the edit can change (one sequential
// chart, the sub-chart replaced), which gives the action those and the nodes
// above them only. A sequential chart is addressed by its name wherever it
// sits; a name that matches nothing leaves the tree as it was and is no
// failure. The callers create and delete the Tk items.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "charts/ZevadOduda.h"

namespace qob::charts {

// ---------------------------------------------------------------------------
// States, transitions, variables, fed-back signals

// Appends the state to the sequential chart of that name and makes it that
// chart's current state. A name other than a SeqC is an internal error.
// Prefix "ZevadOduda: addStatetoChart: ".
void addStatetoChart(const EditorCell& cell, const ChartName& name, const State& s);

// The chart action behind replaceState: every copy of the old state (same
// items and same name) becomes the new state: in a Seq its state list,
// default and current state and transition ends; in a Dec its pairs' states.
ChartPair renameDecState(const State& oldState, const State& newState, const ChartPair& pair);
ChartAction renameDecState(State oldState, State newState);
// Puts the new state in every place of the stored tree that holds the old one.
void replaceState(const EditorCell& cell, const State& oldState, const State& newState);
// Each change (old state, new state) at once, in one rewrite of the tree:
// every copy of an old state becomes its new state (the first change whose
// old state it copies); a new state is not looked at again.
void replaceStates(const EditorCell& cell, std::vector<std::pair<State, State>> changes);
// The same for the refined states of the decomposition whose master chart
// has that name, and nowhere else.
void replaceRefinedStates(const EditorCell& cell, const ChartName& master,
                          std::vector<std::pair<State, State>> changes);

// Appends the transition to the sequential chart of that name.
// Prefix "ZevadOduda: addTransition: ".
void addTransition(const EditorCell& cell, const ChartName& name, const TransInfo& t);
// Appends the transitions in list order, in one rewrite of the tree (the
// same tree as addTransition of each). Same prefix.
void addTransitions(const EditorCell& cell, const ChartName& name,
                    const std::vector<TransInfo>& trans);

// The chart action behind deleteTransition: in the sequential chart of that
// name, drops every transition equal to t and gives every remaining one that
// joins the same two states (either direction) with a larger uid than t's the
// uid one less.
ChartPair removeTransitionFromChart(const ChartName& name, const TransInfo& t,
                                    const ChartPair& pair);
ChartAction removeTransitionFromChart(ChartName name, TransInfo t);
// Prefix "ZevadOduda: deleteTransition: ".
void deleteTransition(const EditorCell& cell, const ChartName& name, const TransInfo& t);
// Removes each transition in list order, each renumbering by its own uid as
// passed, in one rewrite of the tree (the same tree as one rewrite each).
// No prefix of its own.
void deleteTransitions(const EditorCell& cell, const ChartName& name,
                       const std::vector<TransInfo>& trans);

// Sets the label text of every transition with t's label item.
// Prefix "ZevadOduda: amendTransition: ".
void changeTransition(const EditorCell& cell, const ChartName& name, const TransInfo& t,
                      const std::string& text);

// Replaces the chart's local variables by the list.
// Prefix "ZevadOduda: addLVar: ".
void addLVar(const EditorCell& cell, const ChartName& name, const std::vector<LocalVar>& vars);

// Replaces the Feedback chart, found by its name, by one with the new signal
// text. Another kind of chart fails with
// "ZevadOduda: editFeedback: Not a feedback chart".
void editFeedback(const EditorCell& cell, const ZevadOduda& chart, const std::string& signals);

// The name of the top chart. Prefix "ZevadOduda: getTopChart: ".
ChartName getTopChart(const EditorCell& cell);

// Writes the tree as one debug line; the window is not used.
void printZevadOduda(const EditorCell& cell, const Handle& window);

// ---------------------------------------------------------------------------
// Decomposition and replacement

// Refines the state s of the chart c (a Seq, a Dec with a sequential master,
// or a Feedback around one) by the sequential chart sub. Fails with
// "ZevadOduda: decomposeChart: You can only decompose a Seq chart!" or
// "ZevadOduda: decomposeChart: State <s> is not in chart <name>".
void decomposeChart(const EditorCell& cell, const ZevadOduda& c, const State& s,
                    const ZevadOduda& sub);
// Replaces every chart of that name in the stored tree by the new chart.
void replaceSubChart(const EditorCell& cell, const ChartName& name, const ZevadOduda& chart);

// Stores the chart as the top chart of an empty editor; otherwise refines the
// state, in the chart that holds it, by the chart. Prefix
// "ZevadOduda: addChart: ".
void addChart(const EditorCell& cell, const State& s, const ZevadOduda& chart);
// Appends the state to the sequential chart of that name and makes it the
// default state. Prefix "ZevadOduda: addDefaultStatetoChart: ".
void addDefaultStatetoChart(const EditorCell& cell, const ChartName& name, const State& s);
// Deletes the state from the sequential chart that holds it, with every
// transition that starts or ends at it; a deleted current state gives way to
// the default state. Prefix "ZevadOduda: deleteTransition: ".
void deleteState(const EditorCell& cell, const State& s);

// ---------------------------------------------------------------------------
// Chart removal

// The states whose items a deletion of the chart removes: a Seq's; an And's
// first part's, then second part's; a Dec's master's; a Feedback's inner
// chart's. The cell is not consulted.
std::vector<State> getStatesforDeleting(const EditorCell& cell, const ZevadOduda& chart);
// The outline records of the chart, parts before the node that holds them
// (a Dec: its master's only).
std::vector<ChartBound> getChartBoundsforZevadOduda(const EditorCell& cell, const ZevadOduda& chart);
// The outline rectangles (a feedback box before its outline), divider lines,
// and name and local-variables texts of the records, in order.
std::vector<Handle> getAllCRectangles(const std::vector<ChartBound>& bounds);
std::vector<Handle> getAllCLines(const std::vector<ChartBound>& bounds);
std::vector<Handle> getAllCtexts(const std::vector<ChartBound>& bounds);
// The warning before the chart is deleted: "" for a Seq, the composed-charts
// warning for an And, the decomposed-charts warning for a Dec, a Feedback's
// inner chart's. NoDec fails with "ZevadOduda: testChartType: No chart
// defined".
std::string testChartType(const ZevadOduda& chart);
// testChartType of the chart of that name.
std::string checkAndChart(const EditorCell& cell, const ChartName& name);
// testChartType of the sub-chart that refines the state.
std::string checkDecChart(const EditorCell& cell, const State& s);
// Takes the part named partName out of the And chart named andName: the
// other part takes the And's place and gets the focus. A part name that
// names neither part fails. Prefix "ZevadOduda: removeChart: ".
void removeChart(const EditorCell& cell, const ChartName& andName, const ChartName& partName);
// Puts the chart named source in place of the chart named target.
void replaceChartWithNamed(const EditorCell& cell, const ChartName& target, const ChartName& source);
// x with the shape and the type it implies (oval Atomic, rectangle
// Decomposed) when s equals x; s otherwise.
State reshapeState(const State& x, const StateObj& shape, const State& s);

}  // namespace qob::charts
