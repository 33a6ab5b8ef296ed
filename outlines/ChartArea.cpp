// Measuring a chart's items and finding the chart a rubber band selects.
#include <utility>

#include "charts/ChartQueries.h"
#include "outlines/ChartBounds.h"
#include "outlines/ItemOps.h"

namespace qob::outlines {

using base::failWith;

namespace {

// The words of each kind of getChartArea, in query order; a trailing word
// is followed directly by the chart name.
struct AreaKind {
    // The kind is matched exactly against getChartArea's kind argument.
    const char* kind;
    std::vector<std::pair<const char*, bool>> tags;  // (word, followed by the name)
};

const std::vector<AreaKind>& areaKinds() {
    static const std::vector<AreaKind> kinds{
        {"chart objects", {{"inchart", true}}},
        {"chart objects labels", {{"inchart", true}, {"chartname", true}}},
        {"chart objects labels feedback",
         {{"inchart", true}, {"chartname", true}, {"hasfeedback", true}}},
        {"chart objects labels feedback bound",
         {{"inchart", true}, {"chartname", true}, {"feedbackbox", true}, {"chartoutline", true}}},
        {"chart bound", {{"chartoutline", true}}},
        {"chart feedback", {{"feedbackbox", true}, {"hasfeedback", true}}},
        {"canvas objects", {{"chart", false}}},
        {"canvas objects labels", {{"chart", false}, {"chartlabel", false}}},
        {"canvas objects labels feedback",
         {{"chart", false}, {"chartlabel", false}, {"feedbackbox", false}, {"hasfeedback", false}}},
    };
    return kinds;
}

}  // namespace

Area getChartArea(const EditorCell&, const ChartName& name, const Handle& canvas,
                  const std::string& kind) {
    const std::string n = show(name);
    for (const AreaKind& k : areaKinds()) {
        if (kind != k.kind) continue;
        std::vector<std::string> tags;
        // For a chart shown as "Main", the kind "chart objects labels" gives the tags
        // "inchartMain" and "chartnameMain". The canvas kinds use bare words such as "chart", so
        // they take in every chart on the canvas.
        for (const auto& [word, named] : k.tags) tags.push_back(named ? word + n : std::string(word));
        std::optional<Area> box = items::boxOfTags(canvas, tags);
        // An empty result means the canvas has no items under these tags.
        if (!box) {
            failWith("ChartBounds: getChartArea: No objects for chart " + n + " have been dropped yet!");
        }
        return *box;
    }
    // Reached only when no entry's text equals kind; even a trailing blank leads here.
    failWith("ChartBounds: getChartArea: Called with incorrect string");
}

bool areaInside(const Area& a, const Area& b) {
    // The bounds are inclusive, so equal boxes count as inside: (0, 0, 10, 10) is inside (0, 0,
    // 10, 10).
    return a.x1 >= b.x1 && a.y1 >= b.y1 && a.x2 <= b.x2 && a.y2 <= b.y2;
}

// Two searches are tried in turn. The first looks for a chart whose outline lies inside the band.
// If it fails with base::UserError, the second looks for a sequential chart whose outline holds
// the band. A chart is found only if it is on the band's canvas.
ZevadOduda getSelectedZevadOduda(const EditorCell& cell, const Handle& canvas, const Handle& band) {
    const ZevadOduda top = charts::getTopZevadOduda(cell);
    // The outermost chart whose outline lies inside the band.
    auto zevadOdudaInSelection = [&](const ZevadOduda& chart) {
        const ChartBound bound = getBound(chart);
        const Area area = getArea(cell, bound);
        const Area selected = items::boxOf({band});
        // The path check keeps a chart on another window's canvas from matching band coordinates
        // that only happen to overlap.
        if (areaInside(area, selected) && getBoundBox(bound).path() == canvas.path()) return chart;
        failWith("ChartBounds: zevadOdudaInSelection: Current chart not in selection.");
    };
    // The sequential chart whose outline holds the band.
    auto selectionInZevadOduda = [&](const ZevadOduda& chart) {
        if (!chart.asSeq()) {
            failWith("ChartBounds: selectionInZevadOduda: Selection can only be in a sequential chart.");
        }
        const Handle rect = getBoundBox(charts::getChartWnd(chart).boundbox);
        // A chart whose window outline is still a placeholder cannot hold the selection, so it
        // fails like a miss.
        if (!rect.isPlaceholder()) {
            const Area outline = items::boxOf({rect});
            const Area selected = items::boxOf({band});
            if (areaInside(selected, outline) && rect.path() == canvas.path()) return chart;
        }
        failWith("ChartBounds: selectionInZevadOduda: Selection not in current chart.");
    };
    try {
        return applyToCurrentChartUntil({top}, zevadOdudaInSelection);
    } catch (const base::UserError&) {
    }
    // Reached only when the first search reported a base::UserError.
    try {
        return applyToCurrentChartUntil({top}, selectionInZevadOduda);
    } catch (const base::UserError&) {
    }
    failWith("ChartBounds: getSelectedZevadOduda: No chart in selection.");
}

}  // namespace qob::outlines
