// Removing what a deleted state or chart part leaves on the canvas (its
// items, its transitions' items, its outlines, the windows of its
// decompositions) and the menu of a chart's name text, whose "Delete Chart"
// takes one operand out of an And chart.
#pragma once

#include <string>
#include <vector>

#include "model/ADT.h"
#include "tk/Widgets.h"

namespace qob::chartwindow {

// Fails with the text as its message unless the text is empty.
void failOnErrorText(const std::string& text);

// Removes the label and line items of the transitions of the list that start
// or end at the state; then asks each chart window that lost items to redraw
// its lines ("<Control-Alt-t>", once per window).
void deleteTransObjs(const EditorCell& cell, const State& s, const std::vector<TransInfo>& ts);

// Deletes the state with its transitions from the tree and from the canvas,
// then re-lays out the outline of the canvas in focus. The chart is the
// sequential chart holding the state, as it was before the deletion.
void deleteStateWithTrans(const EditorCell& cell, const State& s, const ZevadOduda& chart);

// Removes every canvas item of the chart's states, of their transitions and
// of the chart's outlines, and destroys the windows of the sub-charts of its
// decomposed states. The tree is not changed.
void deleteChartObjs(const EditorCell& cell, const ZevadOduda& chart);

// Removes an And chart's divider line and outline rectangle; nothing for any
// other chart.
void removeAndBoundObjs(const ZevadOduda& chart);

// The "Delete Chart" entry of a chart-name menu, run with the window the menu
// was made for: takes the operand holding the chart of that name out of the
// And chart shown in the window, after the warning for its kind (asked once,
// in the "Error" box). A chart that is not such an operand is refused with
// "You cannot delete this chart"; every failure is shown in the box and
// nothing is retried.
void deleteChartPart(const EditorCell& cell, const ChartName& name, const Handle& window);

// Gives a chart's name text its popup menu ("Delete Chart" on mouse button
// 3; the editor's one chart-name menu, posted for the name and the window)
// and the re-layout on the release of mouse button 1. Failures are passed
// on with the prefix "CtrPanel: chartNameBindings: ".
void chartNameBindings(const EditorCell& cell, const Handle& canvas, const Handle& window,
                       const ChartName& name, const Handle& text);

}  // namespace qob::chartwindow
