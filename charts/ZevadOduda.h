// The chart tree held in the editor state: reading and replacing it, the two
// walks through which every other chart operation changes or searches it, and
// the accessors of a chart's window record and name.
//
// Trees are values. An edit rewrites the tree bottom-up with a chart action
// and stores the result with one write; the nodes it leaves as they were are
// shared by the old tree and the new one. A lookup searches the tree top-down
// with a test that answers yes or no (findChart), or asks an index kept in the
// same order (ChartIndex.h). Operations that catch a failure pass it on with
// their own prefix ("ZevadOduda: " + operation + ": "), so failure texts nest
// from the outermost operation inward.
//
// The other chart-tree operations live beside this file: ChartQueries.h
// (pure questions about a tree), ChartLookups.h (finding a chart in the
// stored tree), ChartEdits.h (recording edits), ChartFocus.h (focus, current
// state, chart windows).
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "model/ADT.h"
#include "model/StateADT.h"
#include "base/Failure.h"

namespace qob::charts {

// A chart together with its context: the state that the chart refines (the
// top chart's context is nullState("")). A decomposition's (state, sub-chart)
// pair is such a pair.
using ChartPair = std::pair<State, ZevadOduda>;

// A chart action of the bottom-up rewrite: gives a new pair or fails.
using ChartAction = std::function<ChartPair(const ChartPair&)>;

// ---------------------------------------------------------------------------
// The tree in the editor state

// The chart tree of the cell (NoDec while no chart is open).
ZevadOduda getTopZevadOduda(const EditorCell& cell);
// Replaces the cell's tree; the other fields stay as they stand in the cell.
// The tree is not marked as saved.
void setTopZevadOduda(const EditorCell& cell, const ZevadOduda& tree);
// Empties the editor (tree NoDec). No window is touched.
void closeTopWindow(const EditorCell& cell);

// ---------------------------------------------------------------------------
// Bottom-up rewrite

// Gives every node of the chart to the action, each node after the nodes
// below it: the sub-charts of a decomposition (each with its refined state as
// context), then its master, then the decomposition node; an And's first
// part, then its second part, then the And node; a Feedback's inner chart,
// then the Feedback node. A composite node reaches the action rebuilt from
// its rewritten parts and gives back the context it was given. The first
// failure of the action ends the walk and reaches the caller unchanged.
ChartPair applyToChart(const ChartAction& action, const ChartPair& pair);

// Rewrites the cell's tree with the action (top context nullState("")) and
// stores the result. On a failure nothing is stored and the failure is passed
// on as "ZevadOduda: applyToTopChart: " + its full text.
void applyToTopChart(const EditorCell& cell, const ChartAction& action);

// Says whether a chart action may change a node (the node alone, not what is
// below it).
using NodeTest = std::function<bool(const ZevadOduda&)>;

// applyToChart for an action that changes only nodes the test accepts: the
// action is given those nodes and the nodes rebuilt because a part below
// them changed, and everything else is kept as it is, so a rewrite of a few
// charts in a large tree costs a pass of the test instead of a copy of every
// node. The result equals applyToChart's.
ChartPair applyToChartWhere(const ChartAction& action, const NodeTest& touches,
                            const ChartPair& pair);
// applyToTopChart with applyToChartWhere (same prefix on a failure).
void applyToTopChartWhere(const EditorCell& cell, const ChartAction& action,
                          const NodeTest& touches);

// (context, replacement) when the chart's name equals the name, else the pair
// unchanged. NoDec has no name: meeting it fails with
// "ZevadOduda: applyToNamedChart: No chart defined".
ChartPair applyToNamedChart(const ChartName& name, const ZevadOduda& replacement,
                            const ChartPair& pair);
// The same with the name and replacement fixed, as a chart action.
ChartAction applyToNamedChart(ChartName name, ZevadOduda replacement);

// Whether getChartName(chart) == name, compared part by part without building
// the chart's name. False for NoDec.
bool chartHasName(const ZevadOduda& chart, const ChartName& name);

// ---------------------------------------------------------------------------
// Top-down search

// The first chart, in the search order, that the test accepts, or nullptr.
// The order: a chart is tried before its parts; after an And its first and
// then its second part, and after a Feedback its inner chart, are tried
// before everything already waiting; after a Dec its master is tried before
// everything already waiting, while its sub-charts, in list order, go behind
// everything already waiting. In And (Dec M [(s, S)]) B that is the And, the
// Dec, M, B, S.
// The result points into the tree, which the caller keeps alive. When the
// test accepts nothing, *failure is set to "ZevadOduda: applyToChartUntil: No
// such chart. Empty list"; when the search meets NoDec (an empty editor), to
// "ZevadOduda: applyToChartUntil: No chart defined", and nothing after it is
// tried. Whatever the test raises reaches the caller.
const ZevadOduda* findChart(const ZevadOduda& tree,
                            const std::function<bool(const ZevadOduda&)>& accepts,
                            std::string* failure);

// findChart over the cell's tree: a copy of the chart found. When nothing is
// found, fails with "ZevadOduda: applyToTopChartUntil: " + the full text of
// findChart's failure.
ZevadOduda findTopChart(const EditorCell& cell,
                        const std::function<bool(const ZevadOduda&)>& accepts);
// A copy of the chart a search of the stored tree found, or, when it found
// nothing, its failure passed on as findTopChart passes it on.
ZevadOduda foundOrFail(const ZevadOduda* found, const std::string& failure);

// ---------------------------------------------------------------------------
// Accessors

// The window record: a Seq's, And's or Feedback's own; a Dec's master's.
// NoDec fails with "ZevadOduda: getChartWnd: No chart defined".
ChartWnd getChartWnd(const ZevadOduda& chart);
// The toplevel window (cwnd) of getChartWnd; the cell is not consulted.
Handle getWindowforZevadOduda(const EditorCell& cell, const ZevadOduda& chart);
// The chart's name: a Seq's own; AndC of the parts' names; DecC of the
// master's; FeedbackC of the inner chart's. NoDec fails with
// "ZevadOduda: getChartName: No chart defined".
ChartName getChartName(const ZevadOduda& chart);
// The chart itself when its window record carries the focus flag; otherwise
// fails with "ZevadOduda: chartInFocus: Not in focus.".
ZevadOduda chartInFocus(const ZevadOduda& chart);
// Whether the chart's window record carries the focus flag (false for NoDec).
bool isInFocus(const ZevadOduda& chart);
// The SeqC texts inside the name run together, with no variant words.
std::string getCleanChartString(const ChartName& name);

// The message for an operation that has no answer without a chart.
[[noreturn]] void failNoChart(const std::string& operation);

}  // namespace qob::charts
