/*
 * Carries out the outline code's canvas requests through tk::Canvas and returns boxes as Area
 * values converted from tk::Box. Each item's canvas is found from the item handle's own path. The
 * box requests drop placeholder handles before asking Tk. The coordinate, move, lower and
 * scroll-region requests do nothing for a placeholder. setOption and moveTag pass their handle on
 * unchecked.
 */
#include "outlines/ItemOps.h"

#include "tk/Canvas.h"

namespace qob::outlines::items {

namespace {

Area toArea(const tk::Box& box) { return Area{box.x1, box.y1, box.x2, box.y2}; }

// The canvas an item is drawn on.
tk::Canvas canvasOf(const Handle& item) {
    // The item handle's path is taken as the path of its canvas widget, so a canvas handle is
    // built on that path.
    return tk::Canvas(Handle::widget(item.path(), tk::Kind::Canvas, tk::HandleClass::Canvas));
}

std::vector<double> reals(const std::vector<int>& values) {
    // Tk's canvas takes coordinates as reals; each int converts to the same value as a double.
    return std::vector<double>(values.begin(), values.end());
}

// The items that are not placeholders.
std::vector<Handle> realItems(const std::vector<Handle>& items) {
    std::vector<Handle> real;
    for (const Handle& h : items) {
        if (!h.isPlaceholder()) real.push_back(h);
    }
    return real;
}

}  // namespace

Area boxOf(const std::vector<Handle>& items) {
    const std::vector<Handle> real = realItems(items);
    // With no real items the result is the default Area, without asking Tk.
    if (real.empty()) return Area{};
    return toArea(tk::bboxOf(real));
}

std::optional<Area> boxOfAny(const std::vector<Handle>& items) {
    const std::vector<Handle> real = realItems(items);
    if (real.empty()) return std::nullopt;
    // All real items go to bboxes as one group on the first item's canvas, and the single result
    // is that group's box, empty when Tk shows none.
    const std::optional<tk::Box> box = canvasOf(real.front()).bboxes({real}).front();
    if (!box) return std::nullopt;
    return toArea(*box);
}

std::optional<Area> boxOfTags(const Handle& canvas, const std::vector<std::string>& tags) {
    std::optional<tk::Box> box = tk::Canvas(canvas).bboxIfAny(tags);
    if (!box) return std::nullopt;
    return toArea(*box);
}

void setCoords(const Handle& item, const std::vector<int>& coords) {
    if (!item.isPlaceholder()) canvasOf(item).setCoords(item, reals(coords));
}

void moveItem(const Handle& item, int dx, int dy) {
    if (!item.isPlaceholder()) canvasOf(item).move(item, dx, dy);
}

void moveTag(const Handle& canvas, const std::string& tag, int dx, int dy) {
    tk::Canvas(canvas).move(tag, dx, dy);
}

void setOption(const Handle& item, const std::string& option, const std::string& value) {
    item.configure({{option, value}});
}

void lowerItem(const Handle& item) {
    if (!item.isPlaceholder()) canvasOf(item).lower(item);
}

// A placeholder counts as gone without asking Tk; the short-circuit means tk::exists only ever
// sees real paths.
bool exists(const Handle& widget) { return !widget.isPlaceholder() && tk::exists(widget.path()); }

void setScrollRegion(const Handle& canvas, const Area& region) {
    if (canvas.isPlaceholder()) return;
    // The region is given to Tk as the four-word list x1 y1 x2 y2, e.g. an Area from (0, 0) to
    // (800, 600) becomes 0 0 800 600.
    const tk::List words{{std::to_string(region.x1), std::to_string(region.y1),
                          std::to_string(region.x2), std::to_string(region.y2)}};
    canvas.configure({{"-scrollregion", words}});
}

}  // namespace qob::outlines::items
