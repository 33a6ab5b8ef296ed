// Finding a chart in the stored tree: by name, by window, by canvas, by the
// state it refines or holds, by a transition it holds, by focus, by the And
// chart that holds it and by its fed-back signals.
//
// Each lookup asks the stored tree for the first chart, in findChart's order,
// that its test accepts; the test answers yes or no and raises nothing. The
// lookups the chart windows repeat (by name, by window, by canvas, by focus)
// go through ChartIndex.h, which answers repeated questions of one tree from
// an index; the others search it (findTopChart). None changes the tree. A
// lookup that finds nothing fails with the search's nested text behind its
// own prefix.
#pragma once

#include <string>
#include <vector>

#include "charts/ZevadOduda.h"

namespace qob::charts {

// ---------------------------------------------------------------------------
// By name, window and refined state

// The first chart whose name equals the name. Prefix "ZevadOduda: getZevadOduda: ".
ZevadOduda getZevadOduda(const EditorCell& cell, const ChartName& name);
// The first sequential chart drawn in that toplevel window. Prefix
// "ZevadOduda: getZevadOdudaWithWindow: ".
ZevadOduda getZevadOdudaWithWindow(const EditorCell& cell, const Handle& window);
// The sub-chart that refines the state, from the first decomposition that
// lists it. Prefix "ZevadOduda: getZevadOdudaDecomposingState: ".
ZevadOduda getZevadOdudaDecomposingState(const EditorCell& cell, const State& s);

// The sequential chart texts of a name; a DecC name adds those of the
// sub-charts of the decomposition found under it.
std::vector<std::string> getDecCharts(const EditorCell& cell, const ChartName& name);
// getDecCharts of each chart's name, joined in list order.
std::vector<std::string> getDecChartsOfList(const std::vector<ZevadOduda>& charts,
                                            const EditorCell& cell);
// Empty for NoDec, else getDecCharts of the chart's name.
std::vector<std::string> getAllCnames2(const EditorCell& cell, const ZevadOduda& chart);

// ---------------------------------------------------------------------------
// Focus and canvases

// The first chart in search order whose window record carries the focus
// flag (a Dec whose master is flagged answers before its master).
ZevadOduda getFocusZevadOduda(const EditorCell& cell);
// The canvas, toplevel window and name of the chart in focus.
Handle getFocusCanvas(const EditorCell& cell);
Handle getFocusWindow(const EditorCell& cell);
ChartName getFocusChart(const EditorCell& cell);
// The sequential chart in focus: a Seq itself, a Dec's sequential master;
// any other focus chart fails.
ZevadOduda getSeqFocusZevadOduda(const EditorCell& cell);
// The outermost chart drawn on the canvas.
ZevadOduda getCurrentZevadOduda(const EditorCell& cell, const Handle& canvas);
// "You cannot delete this ZevadOduda!" when the chart of that name is the
// outermost chart of the canvas, else "".
std::string isCurrentChart(const EditorCell& cell, const ChartName& name, const Handle& canvas);
// The And chart that has the chart as a part (directly, or as the master of
// a Dec part or the inner chart of a Feedback part).
ZevadOduda getParentAndChart(const EditorCell& cell, const ZevadOduda& chart);
// The Feedback chart whose signal text equals the text.
ZevadOduda getChartWithFeedback(const EditorCell& cell, const std::string& signals);
// The chart's canvas (a Dec's master's). NoDec fails with
// "ZevadOduda: getCanv: No chart defined".
Handle getCanv(const ZevadOduda& chart);
// getCanv of the top chart; an empty editor fails with
// "ZevadOduda: getTopCanvas: No chart defined".
Handle getTopCanvas(const EditorCell& cell);

// ---------------------------------------------------------------------------
// By state and transition

// Whether the chart's sequential chart (a Seq, a Dec's master, a Feedback's
// inner chart) holds the state. Sub-charts are not looked at; And never.
bool containsState(const State& s, const ZevadOduda& chart);
// The first chart that contains the state (a Dec or Feedback before the
// chart inside it).
ZevadOduda getZevadOdudawithState(const EditorCell& cell, const State& s);
// The first Seq chart whose state list holds the state.
ZevadOduda getSeqZevadOdudawithState(const EditorCell& cell, const State& s);
// The first Seq chart whose transition list holds the transition.
ZevadOduda getSeqZevadOdudawithTransition(const EditorCell& cell, const TransInfo& t);
// The tree's current copy of the state (its name may have changed).
State updateS(const EditorCell& cell, const State& s);
// The tree's current copy of the transition.
TransInfo updateT(const EditorCell& cell, const TransInfo& t);
// The control-panel window.
Handle getCtrWindow(const EditorCell& cell);

}  // namespace qob::charts
