// The canvas requests of the outline code, in one place: boxes, coordinates,
// moves, option settings and deletion of single items by their handles, the
// two requests by tag (the box of several tags, the move of one tag), and the
// canvas's scroll region.
#pragma once

#include <string>
#include <vector>

#include "model/ADT.h"
#include "outlines/ChartBounds.h"

namespace qob::outlines::items {

// Tk's box of the items together; (0, 0, 0, 0) when Tk gives none.
Area boxOf(const std::vector<Handle>& items);
// Tk's box of the items together; nothing when none shows one.
std::optional<Area> boxOfAny(const std::vector<Handle>& items);
// Tk's box of the items carrying any of the tags; nothing when none does.
std::optional<Area> boxOfTags(const Handle& canvas, const std::vector<std::string>& tags);
// Sets an item's coordinates.
void setCoords(const Handle& item, const std::vector<int>& coords);
// Moves one item.
void moveItem(const Handle& item, int dx, int dy);
// Moves every item carrying exactly that tag.
void moveTag(const Handle& canvas, const std::string& tag, int dx, int dy);
// Sets one option of an item.
void setOption(const Handle& item, const std::string& option, const std::string& value);
// Lowers an item below every other item of its canvas.
void lowerItem(const Handle& item);
// Whether the canvas (or any widget) still exists.
bool exists(const Handle& widget);
// Sets the canvas's scroll region.
void setScrollRegion(const Handle& canvas, const Area& region);

}  // namespace qob::outlines::items
