// Bottom-up placement of the outlines drawn in one canvas.
//
// positionBound fixes every height and every place from top to bottom, each
// outline computed from the boxes Tk reports for what it encloses;
// updateTextLines then sets every width top-down. Each run starts afresh from
// the items' present places, so a second run leaves everything where the
// first put it.
#include <algorithm>

#include "charts/ChartLookups.h"
#include "charts/ChartWalk.h"
#include "outlines/Bindings.h"
#include "outlines/ChartBounds.h"
#include "outlines/ItemOps.h"

namespace qob::outlines {

using base::failWith;
using base::withPrefix;

namespace {

// Combines two boxes into the smallest box holding both; an absent second box, when the texts have
// no items, gives the first unchanged.
Area unite(const Area& a, const std::optional<Area>& b) {
    if (!b) return a;
    return Area{std::min(a.x1, b->x1), std::min(a.y1, b->y1), std::max(a.x2, b->x2),
                std::max(a.y2, b->y2)};
}

// Halves rounding toward negative infinity, where plain division rounds toward zero: 7 gives 3,
// but -7 gives -((7 + 1) / 2) = -4 instead of -3, so a midpoint left of the origin sits
// consistently.
int floorHalf(int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

// The outline of the chart's own window record, which must be of the kind.
ChartBound boundOfKind(const ChartWnd& wnd, ChartBound::Kind kind, const ChartName& name) {
    // The meaning of field(0) and field(1) depends on the outline's kind, so a mismatch fails
    // here, before any item of this chart is moved.
    if (wnd.boundbox.kind() != kind) {
        failWith("ChartBounds: the outline of chart " + show(name) + " does not match its kind");
    }
    return wnd.boundbox;
}

// Sets a rectangle to the extent, keeping the top and bottom of its box.
// Gives the box as read before the change.
Area stretchRectangle(const Handle& rect, Extent extent) {
    // The box is read before the coordinates change; the Feedback branch of updateTextLines takes
    // its y2 as the rectangle's bottom.
    const Area box = items::boxOf({rect});
    items::setCoords(rect, {extent.left, box.y1, extent.right, box.y2});
    return box;
}

}  // namespace

void updateCurrentBound(const EditorCell& cell, const Handle& canvas) {
    // Every layout passes here: whatever it moved, also when it stopped
    // part-way, stays within reach of the scroll bars.
    try {
        // withPrefix puts the prefix on the message of any failure raised inside.
        withPrefix("ChartBounds: updateCurrentBound: ", [&] {
            const ZevadOduda chart = charts::getCurrentZevadOduda(cell, canvas);
            const Area area = positionBound(cell, canvas, chart);
            updateTextLines(cell, chart, Extent{area.x1, area.x2});
        });
    } catch (...) {
        // The canvas may no longer exist when the layout failed; otherwise the region is still
        // fitted to whatever moved, and the original error is rethrown unchanged.
        if (items::exists(canvas)) fitScrollRegion(canvas);
        throw;
    }
    fitScrollRegion(canvas);
}

Area scrollRegionFor(const std::optional<Area>& items) {
    // Starts from the fixed minimum region. With items (-30, 20)-(900, 100), x1 becomes -30 -
    // scrollmargin, while y1 stays 0 unless 20 - scrollmargin is negative.
    Area region{0, 0, maxChartAreaX, maxChartAreaY};
    if (!items) return region;
    region.x1 = std::min(region.x1, items->x1 - scrollmargin);
    region.y1 = std::min(region.y1, items->y1 - scrollmargin);
    region.x2 = std::max(region.x2, items->x2 + scrollmargin);
    region.y2 = std::max(region.y2, items->y2 + scrollmargin);
    return region;
}

void fitScrollRegion(const Handle& canvas) {
    // The box of the "all" tag is absent for an empty canvas, which gives the fixed minimum
    // region.
    items::setScrollRegion(canvas, scrollRegionFor(items::boxOfTags(canvas, {"all"})));
}

void redrawCanvas(const EditorCell& cell, const Handle& canvas) {
    updateCurrentBound(cell, canvas);
    // Recolouring starts from the top chart, not this canvas's chart, so every outline of the
    // tree, including those in other windows, gets its focus colour.
    redrawBoundFocus(cell, outoffocuscolor, charts::getTopZevadOduda(cell));
}

Area positionBound(const EditorCell& cell, const Handle& canvas, const ZevadOduda& chart) {
    if (const SeqChart* s = chart.asSeq()) {
        return withPrefix("ChartBounds: positionBound 1: ", [&] {
            // Fails when none of the chart's states or transitions are on the canvas yet.
            const Area objects = getChartArea(cell, s->name, canvas, "chart objects");
            const ChartBound bound = boundOfKind(s->wnd, ChartBound::Kind::SeqBound, s->name);
            // The texts are placed on a zero-height line at the top of the objects: the name text
            // starts at the objects' left edge, the variables text ends at their right edge, and
            // both stand above the objects.
            placeChartLabels(bound.field(0), bound.field(1),
                             Area{objects.x1, objects.y1, objects.x2, objects.y1});
            // The objects with the name and variables texts (the items the
            // chart's "chartname" tag marks), measured by id: a second search
            // of the canvas by tag would walk all its items again.
            const Area labelled =
                unite(objects, items::boxOfAny({bound.field(0), bound.field(1)}));
            // Example: objects (10, 50)-(200, 120) with texts reaching up to y 30 unite to (10,
            // 30)-(200, 120), so the rectangle becomes (5, 25)-(205, 125).
            const Area outline = expandArea(labelled);
            items::setCoords(getBoundBox(bound), {outline.x1, outline.y1, outline.x2, outline.y2});
            return outline;
        });
    }
    if (const AndChart* a = chart.asAnd()) {
        return withPrefix("ChartBounds: positionBound 2: ", [&] {
            // The first part's area is kept for the midline. The second part's own area is
            // discarded because checkOverlap moves that part and measures it again.
            const Area first = positionBound(cell, canvas, a->first);
            positionBound(cell, canvas, a->second);
            const Area both = checkOverlap(cell, canvas, chart);
            const Area outline = expandArea(both);
            const ChartBound bound =
                boundOfKind(a->wnd, ChartBound::Kind::AndBound, charts::getChartName(chart));
            items::setCoords(getBoundBox(bound), {outline.x1, outline.y1, outline.x2, outline.y2});
            // The second part now starts 10 pixels below the first part's box, so first.y2 + 5
            // puts the midline in the middle of that gap.
            items::setCoords(getMidline(bound),
                             {outline.x1, first.y2 + 5, outline.x2, first.y2 + 5});
            return outline;
        });
    }
    if (const FeedbackChart* f = chart.asFeedback()) {
        return withPrefix("ChartBounds: positionBound 3: ", [&] {
            // The text is centred 3 pixels below the rectangle, and its box runs from the
            // rectangle's bottom to 3 pixels below the text. The chart's area reaches down to that
            // box's bottom.
            const Area e = expandArea(positionBound(cell, canvas, f->inner));
            const ChartBound bound =
                boundOfKind(f->wnd, ChartBound::Kind::FeedbackB, charts::getChartName(chart));
            items::setCoords(getBoundBox(bound), {e.x1, e.y1, e.x2, e.y2});
            const Handle text = bound.field(0);
            items::setCoords(text, {floorHalf(e.x1 + e.x2), e.y2 + 3});
            const Area t = items::boxOf({text});
            items::setCoords(getFBBox(bound), {t.x1 - 5, e.y2, t.x2 + 5, t.y2 + 3});
            return Area{e.x1, e.y1, e.x2, t.y2 + 3};
        });
    }
    if (const DecChart* d = chart.asDec()) {
        // A decomposition is laid out only as its master; its sub-charts are drawn in windows of
        // their own.
        return withPrefix("ChartBounds: positionBound 4: ",
                          [&] { return positionBound(cell, canvas, d->master); });
    }
    failWith("positionBound: Incorrect invocation of function");
}

void updateTextLines(const EditorCell& cell, const ZevadOduda& chart, Extent extent) {
    const int left = extent.left;
    const int right = extent.right;
    // Nested outlines get 5 pixels less on each side, the same margin expandArea adds on the way
    // up.
    const Extent inner{left + 5, right - 5};
    if (const SeqChart* s = chart.asSeq()) {
        const ChartBound bound = boundOfKind(s->wnd, ChartBound::Kind::SeqBound, s->name);
        // The bottom of the name text, as positionBound left it, stays the baseline; the texts are
        // spread across the new width.
        const int b = items::boxOf({bound.field(0)}).y2;
        placeChartLabels(bound.field(0), bound.field(1), Area{left + 5, b, right - 5, b});
        stretchRectangle(getBoundBox(bound), extent);
    } else if (const AndChart* a = chart.asAnd()) {
        const ChartBound bound =
            boundOfKind(a->wnd, ChartBound::Kind::AndBound, charts::getChartName(chart));
        const Handle midline = getMidline(bound);
        const int m = items::boxOf({midline}).y1;
        // The midline spans the full extent, while the two parts get the inner extent.
        items::setCoords(midline, {left, m + 5, right, m + 5});
        stretchRectangle(getBoundBox(bound), extent);
        updateTextLines(cell, a->first, inner);
        updateTextLines(cell, a->second, inner);
    } else if (const FeedbackChart* f = chart.asFeedback()) {
        const ChartBound bound =
            boundOfKind(f->wnd, ChartBound::Kind::FeedbackB, charts::getChartName(chart));
        // Stretching keeps the rectangle's top and bottom, so the y2 read before the change is
        // still its bottom.
        const int r2 = stretchRectangle(getBoundBox(bound), extent).y2;
        const Handle text = bound.field(0);
        items::setCoords(text, {floorHalf(left + right), r2 + 3});
        const Area t = items::boxOf({text});
        items::setCoords(getFBBox(bound), {t.x1 - 5, r2, t.x2 + 5, t.y2 + 3});
        updateTextLines(cell, f->inner, inner);
    } else if (const DecChart* d = chart.asDec()) {
        // The master gets the same extent, since the decomposition has no outline of its own to
        // narrow it.
        updateTextLines(cell, d->master, extent);
    } else {
        failWith("updateTextLines: Incorrect invocation of function");
    }
}

Area checkOverlap(const EditorCell& cell, const Handle& canvas, const ZevadOduda& chart) {
    if (const AndChart* and_ = chart.asAnd()) {
        const Area a = getArea(cell, charts::getChartWnd(and_->first).boundbox);
        const Area b = getArea(cell, charts::getChartWnd(and_->second).boundbox);
        // Example: the first part ends at y 120 and the second starts at 60, so d = 70 and the
        // second now starts at 130. A second part lying lower gets a negative d and is pulled up.
        const int d = a.y2 - b.y1 + 10;
        moveChart(canvas, and_->second, 0, d);
        return Area{std::min(a.x1, b.x1), std::min(a.y1, b.y1 + d), std::max(a.x2, b.x2),
                    std::max(a.y2, b.y2 + d)};
    }
    // Only an And chart moves anything; the other kinds give the area of the outline they show.
    if (chart.asSeq()) return getArea(cell, getBound(chart));
    if (const DecChart* d = chart.asDec()) return checkOverlap(cell, canvas, d->master);
    if (const FeedbackChart* f = chart.asFeedback()) return checkOverlap(cell, canvas, f->inner);
    failWith("checkOverlap: Incorrect invocation of function");
}

void moveChart(const Handle& canvas, const ZevadOduda& chart, int dx, int dy) {
    // A zero offset skips the tree walk and every canvas call.
    if (dx == 0 && dy == 0) return;
    charts::walkChartTree(chart, [&](const ZevadOduda& node, const charts::NodeContext& context) {
        // Sub-charts refining a master's states live in windows of their own.
        if (context.role == charts::NodeRole::SubChart) return false;
        if (const SeqChart* s = node.asSeq()) {
            // States and transitions carry their sequential chart's tag, so each chart's items
            // move in one call.
            items::moveTag(canvas, "inchart" + show(s->name), dx, dy);
        }
        // A decomposition's outline is its master's, moved with the master.
        if (!node.asDec()) {
            for (const Handle& item : getBound(node).items()) items::moveItem(item, dx, dy);
        }
        return true;
    });
}

void placeChartLabels(const Handle& nameText, const Handle& lvarText, const Area& area) {
    const Area t = items::boxOf({nameText});
    const Area l = items::boxOf({lvarText});
    // The name text's left and bottom go to area.x1 and area.y1; the variables text's right and
    // bottom go to area.x2 and area.y2.
    items::moveItem(nameText, area.x1 - t.x1, area.y1 - t.y2);
    items::moveItem(lvarText, area.x2 - l.x2, area.y2 - l.y2);
    const int r = items::boxOf({nameText}).x2;
    const int lx = items::boxOf({lvarText}).x1;
    // Example: the name text ends at 80 and the variables text starts at 70, so it moves 20 to the
    // right and starts at 90.
    if (lx <= r) items::moveItem(lvarText, r - lx + 10, 0);
}

Area expandArea(const Area& area) {
    // This 5-pixel margin matches the inner extent that updateTextLines gives nested outlines.
    return Area{area.x1 - 5, area.y1 - 5, area.x2 + 5, area.y2 + 5};
}

}  // namespace qob::outlines
