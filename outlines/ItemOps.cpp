#include "outlines/ItemOps.h"

namespace qob::outlines::items {

namespace {

Area toArea(const tk::Box& box) { return Area{box.x1, box.y1, box.x2, box.y2}; }

}  // namespace

Area boxOf(const std::vector<Handle>& items) {
    std::vector<Handle> real;
    for (const Handle& h : items) {
        if (!h.isPlaceholder()) real.push_back(h);
    }
    if (real.empty()) return Area{};
    return toArea(tk::bboxOf(real));
}

std::optional<Area> boxOfTags(const Handle& canvas, const std::vector<std::string>& tags) {
    tk::Command cmd{canvas.path(), "bbox"};
    for (const std::string& tag : tags) cmd.emplace_back(tag);
    std::string answer = tk::eval(cmd);
    if (answer.empty()) return std::nullopt;
    return toArea(tk::parseBox(answer));
}

void setCoords(const Handle& item, const std::vector<int>& coords) {
    if (item.isPlaceholder()) return;
    tk::Command rest;
    for (int c : coords) rest.emplace_back(c);
    item.itemCommand("coords", rest);
}

void moveItem(const Handle& item, int dx, int dy) {
    if (item.isPlaceholder()) return;
    item.itemCommand("move", {dx, dy});
}

void moveTag(const Handle& canvas, const std::string& tag, int dx, int dy) {
    tk::exec({canvas.path(), "move", tag, dx, dy});
}

void setOption(const Handle& item, const std::string& option, const std::string& value) {
    item.configure({{option, value}});
}

void lowerItem(const Handle& item) {
    if (item.isPlaceholder()) return;
    item.itemCommand("lower");
}

}  // namespace qob::outlines::items
