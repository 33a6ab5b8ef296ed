/*
 * Builds the tag lists and shape items of a state on a Tk canvas. stateItemTags wraps every item's
 * words in the same chart and movewith tags, and shapeTags puts the phase word before or after the
 * shape words. drawStateShape creates one shape, or an outer-then-inner pair, and wraps the new
 * handles in a state object.
 */
#include "chartwindow/StateItems.h"

#include <algorithm>

#include "chartwindow/DragProcs.h"

namespace qob::chartwindow {

// For chart "C", name "S" and middle {"textS", "newstate"} this gives chart, inchartC, textS,
// newstate, movewithS, S.
std::vector<std::string> stateItemTags(const std::string& chart, const std::string& name,
                                       const std::vector<std::string>& middle) {
    std::vector<std::string> tags{"chart", "inchart" + chart};
    tags.insert(tags.end(), middle.begin(), middle.end());
    tags.push_back("movewith" + name);
    tags.push_back(name);
    return tags;
}

bool followsPointer(const State& s) {
    // A state without a drawn label counts as placed, and only the label's tags are read, never
    // the shape's.
    if (s.ctex.isPlaceholder()) return false;
    const std::vector<std::string> tags = tk::splitList(s.ctex.itemCommand("gettags"));
    return std::find(tags.begin(), tags.end(), kNewStateTag) != tags.end();
}

Box insetBox(const Box& box, int d) { return Box{box.x1 + d, box.y1 + d, box.x2 - d, box.y2 - d}; }

int floorDiv(int a, int b) {
    int q = a / b;
    // C++ division truncates: -7/2 gives -3 with remainder -1, and as the signs differ q drops to
    // -4; 7/2 stays 3.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

Point boxCentre(const Box& box) {
    return Point{floorDiv(box.x1 + box.x2, 2), floorDiv(box.y1 + box.y2, 2)};
}

Box newStateShapeBox(const Box& labelBox) { return stateBoxFromText(0, labelBox.x1, labelBox.x2); }

namespace {

std::vector<std::string> shapeTags(const ShapeSpec& spec, std::vector<std::string> shapeWords) {
    if (spec.order == PhaseOrder::First) {
        shapeWords.insert(shapeWords.begin(), spec.phase);
    } else {
        shapeWords.push_back(spec.phase);
    }
    return stateItemTags(spec.chart, spec.name, shapeWords);
}

}  // namespace

StateObj drawStateShape(const tk::Canvas& canvas, const ShapeSpec& spec, const Box& box) {
    const tk::Kind kind = spec.kind == ShapeKind::Oval ? tk::Kind::Oval : tk::Kind::Rectangle;
    const std::string word = (spec.kind == ShapeKind::Oval ? "oval" : "rectangle") + spec.name;
    auto coords = [](const Box& b) {
        return std::vector<double>{double(b.x1), double(b.y1), double(b.x2), double(b.y2)};
    };
    if (!spec.pair) {
        Handle shape = canvas.create(kind, coords(box), spec.options, shapeTags(spec, {word}));
        return spec.kind == ShapeKind::Oval ? A(shape) : D(shape);
    }
    // The outer shape is created first, so the inner one lies above it; box 0,0,40,20 gives an
    // inner 2,2,38,18.
    Handle outer = canvas.create(kind, coords(box), spec.outerOptions,
                                 shapeTags(spec, {"outer" + word, word}));
    Handle inner = canvas.create(kind, coords(insetBox(box, kShapeInset)), spec.options,
                                 shapeTags(spec, {word}));
    return spec.kind == ShapeKind::Oval ? DefA(outer, inner) : DefD(outer, inner);
}

}  // namespace qob::chartwindow
