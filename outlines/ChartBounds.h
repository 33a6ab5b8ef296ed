// The outline of every chart on its canvas: a rectangle around the chart's
// states and transitions with the chart's name and local-variables texts (a
// sequential chart), a rectangle split by a midline between two parts (an
// And chart), or a rectangle with a box of fed-back signals hanging below it
// (a Feedback chart).
//
// The items are created at provisional places (createChartBound), placed
// bottom-up around what they enclose (updateCurrentBound, redrawCanvas),
// coloured by focus (redrawBoundFocus) or for printing
// (colorBoundsforPrinting), and searched for the chart a rubber band selects
// (getSelectedZevadOduda).
//
// Outline items are found through the handles that the chart's window record
// holds; tags are exact words (the tag vocabulary word followed directly by
// the chart name's text form). Failures are base::UserError with the message
// texts the chart windows show.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "charts/ZevadOduda.h"
#include "model/ADT.h"

namespace qob::outlines {

// A canvas area: the left and top edges first, as Tk's "bbox" reports them.
struct Area {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const Area& o) const {
        return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2;
    }
    bool operator!=(const Area& o) const { return !(*this == o); }
};

// A horizontal extent.
struct Extent {
    int left = 0, right = 0;
};

// ---------------------------------------------------------------------------
// Outline items

// Creates the outline items of a chart of that name on the canvas: a
// sequential chart's local-variables text, name text and rectangle; an And
// chart's rectangle and stippled midline; a Feedback chart's rectangle,
// feedback box and feedback text (showing feedbackText). The cell is not
// consulted. A decomposition has no outline of its own: a DecC name fails and
// nothing is created.
ChartBound createChartBound(const EditorCell& cell, const Handle& canvas, const ChartName& name,
                            const std::string& feedbackText);
// Deletes the items of a Feedback outline. Any other outline is left alone
// and one "error: ..." line is written on standard output.
void deleteChartBound(const ChartBound& bound);
// The outline rectangle (a placeholder for Undef).
Handle getBoundBox(const ChartBound& bound);
// The midline of an And outline (a placeholder for other outlines).
Handle getMidline(const ChartBound& bound);
// The feedback box of a Feedback outline (a placeholder for other outlines).
Handle getFBBox(const ChartBound& bound);

// ---------------------------------------------------------------------------
// Lookup and focus colours

// The chart's outline: its own window record's; a decomposition's master's;
// Undef for NoDec.
ChartBound getBound(const ZevadOduda& chart);
// Tk's box of the outline rectangle; for a Feedback outline of the feedback
// box and the rectangle together. Undef fails.
Area getArea(const EditorCell& cell, const ChartBound& bound);

// Depth-first, pre-order search for the first chart the action accepts: a
// decomposition is offered as its master, then its sub-charts; an And chart
// before its first part, then its second part; a Feedback chart before its
// inner chart. A base::UserError from the action means "not this chart".
// Fails with "ChartBounds: applyToCurrentChartUntil: No such chart. Empty
// list" when no chart is accepted.
void searchCurrentCharts(std::vector<ZevadOduda> work,
                         const std::function<void(const ZevadOduda&)>& attempt);

template <class Act>
auto applyToCurrentChartUntil(std::vector<ZevadOduda> work, Act&& act)
    -> std::decay_t<std::invoke_result_t<Act&, const ZevadOduda&>> {
    using Result = std::decay_t<std::invoke_result_t<Act&, const ZevadOduda&>>;
    std::optional<Result> result;
    searchCurrentCharts(std::move(work),
                        [&](const ZevadOduda& chart) { result.emplace(act(chart)); });
    return std::move(*result);
}

// Shows the text in the local-variables text of a sequential chart (a
// decomposition's master). Other charts fail with "Can only add local
// variables to a sequential chart".
void updateLocalVarsText(const EditorCell& cell, const ZevadOduda& chart, const std::string& text);
// Colours one outline: the rectangle's outline, an And midline's fill, a
// Feedback box's outline.
void setBoundColour(const EditorCell& cell, const ChartBound& bound, const std::string& colour);
// Colours the chart's outline red when its window record has the focus flag,
// else in the colour; true when it has the focus.
bool colourBoundByFocus(const EditorCell& cell, const ZevadOduda& chart, const std::string& colour);
// Colours the outlines of the chart and of every chart inside it, sub-charts
// in their own windows included: the focus chart red, And and Feedback
// outlines and sub-charts grey, parts of an And or Feedback chart white.
void redrawBoundFocus(const EditorCell& cell, const std::string& colour, const ZevadOduda& chart);
// Hides the outline rectangle: background colour, lowered below every item.
ChartBound hideBound(const ChartBound& bound);
// Hides the outline of a chart that becomes a part of an And chart (its
// master's for a decomposition; a Feedback chart keeps its outline).
ZevadOduda andZevadOdudaBound(const ZevadOduda& chart);

// ---------------------------------------------------------------------------
// Chart area and selection

// Tk's box of the chart's items of one kind, on the canvas: "chart objects",
// "chart objects labels", "chart objects labels feedback", "chart objects
// labels feedback bound", "chart bound", "chart feedback", "canvas objects",
// "canvas objects labels", "canvas objects labels feedback". Another kind
// fails with "ChartBounds: getChartArea: Called with incorrect string";
// no item fails with "ChartBounds: getChartArea: No objects for chart " +
// name + " have been dropped yet!".
Area getChartArea(const EditorCell& cell, const ChartName& name, const Handle& canvas,
                  const std::string& kind);
// Whether a lies inside b (equal edges count as inside).
bool areaInside(const Area& a, const Area& b);
// The chart a rubber band on the canvas designates: the outermost chart of
// that canvas whose outline lies inside the band, else the sequential chart
// whose outline holds the band. Fails with "ChartBounds:
// getSelectedZevadOduda: No chart in selection." when there is none.
ZevadOduda getSelectedZevadOduda(const EditorCell& cell, const Handle& canvas, const Handle& band);

// ---------------------------------------------------------------------------
// Layout

// Lays out the outermost chart drawn in the canvas: every nested outline
// around its contents, bottom-up, the second part of every And chart 10
// pixels below the first, then every nested outline stretched to its
// parent's width less 5 on each side. Prefix "ChartBounds: updateCurrentBound: ".
void updateCurrentBound(const EditorCell& cell, const Handle& canvas);
// updateCurrentBound, then recolours every outline of the tree by focus.
void redrawCanvas(const EditorCell& cell, const Handle& canvas);
// The scroll region of a chart canvas whose items have the box `items`
// (nothing for an empty canvas): that box with scrollmargin pixels around
// it, and never less than (0, 0)-(maxChartAreaX, maxChartAreaY), so that
// whatever a layout puts above or left of the origin can be scrolled to.
Area scrollRegionFor(const std::optional<Area>& items);
// Sets the canvas's scroll region to scrollRegionFor the box of all its
// items. updateCurrentBound runs it after every layout, failed or not, and a
// chart window once its rubber band is gone.
void fitScrollRegion(const Handle& canvas);

// Places the chart's outline around its contents on the canvas; gives the
// area the chart occupies.
Area positionBound(const EditorCell& cell, const Handle& canvas, const ZevadOduda& chart);
// Gives the chart's outline, and every outline nested in it, the extent and
// re-places the texts.
void updateTextLines(const EditorCell& cell, const ZevadOduda& chart, Extent extent);
// For an And chart moves the second part 10 pixels below the first and gives
// the area of both; for other charts gives the area and moves nothing.
Area checkOverlap(const EditorCell& cell, const Handle& canvas, const ZevadOduda& chart);
// Moves every item of the chart on the canvas, nested charts included (a
// decomposition's master only): states and transitions by their "inchart"
// tag, outline items by their handles.
void moveChart(const Handle& canvas, const ZevadOduda& chart, int dx, int dy);
// Puts the name text at the area's left and the local-variables text at its
// right, both standing on the area's bottom edge, at least 10 pixels apart.
void placeChartLabels(const Handle& nameText, const Handle& lvarText, const Area& area);
// The area widened by 5 on every side.
Area expandArea(const Area& area);

// ---------------------------------------------------------------------------
// Print colours

// Recolours the outlines of the chart and of every chart below it for
// printing: a sequential chart's rectangle in sequentialColour, an And
// chart's in andColour with a black midline, their parts white and grey, a
// Feedback outline black, sub-charts as if printed themselves.
void colorBoundsforPrinting(const std::string& sequentialColour, const std::string& andColour,
                            const ZevadOduda& chart);

}  // namespace qob::outlines
