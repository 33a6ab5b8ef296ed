// The canvas items of a state as the chart windows draw them: their tag
// lists, their boxes, and the shape of a state (an oval or a rectangle, or
// the default state's outer and inner pair).
#pragma once

#include <string>
#include <vector>

#include "model/ADT.h"
#include "tk/Canvas.h"

namespace qob::chartwindow {

// The word every item of a state carries while it follows the pointer, and
// once it is placed.
inline const std::string kNewStateTag = "newstate";
inline const std::string kPlacedStateTag = "state";

// Whether the state still follows the pointer: its items carry the
// new-state word until a button-1 release over it places the state.
bool followsPointer(const State& s);

// Space between a default state's outer and inner shape, and between a
// state's former box and the oval that replaces a removed decomposition.
constexpr int kShapeInset = 2;

// The tags of one item of the state named `name` in the sequential chart
// whose name text is `chart`: "chart", "inchart" + chart, the middle words in
// order, then "movewith" + name and name.
std::vector<std::string> stateItemTags(const std::string& chart, const std::string& name,
                                       const std::vector<std::string>& middle);

// The box moved inwards by d on every side.
Box insetBox(const Box& box, int d);
// Integer division rounding towards minus infinity (-7 div 2 = -4).
int floorDiv(int a, int b);
// The middle of the box, halves rounded towards minus infinity.
Point boxCentre(const Box& box);

// The shape box of a new state from the box of its label drawn at the canvas
// origin: stateBoxFromText with the vertical centre 0 and the label's
// horizontal extent.
Box newStateShapeBox(const Box& labelBox);

enum class ShapeKind { Oval, Rectangle };
// Where the phase word ("state" or "newstate") stands among a shape's tags:
// before the shape words, or after them.
enum class PhaseOrder { First, Last };

// How to draw a state's shape.
struct ShapeSpec {
    ShapeKind kind = ShapeKind::Oval;
    bool pair = false;          // the default state's outer and inner shape
    std::string chart;          // name text of the chart holding the state
    std::string name;           // the state's name as its tags hold it
    std::string phase;          // kNewStateTag or kPlacedStateTag
    PhaseOrder order = PhaseOrder::First;
    tk::Options options;        // the one shape, and the inner one of a pair
    tk::Options outerOptions;   // the outer shape of a pair
};

// Draws the shape over the box: one shape tagged kind + name, or an outer
// shape over the box tagged "outer" + kind + name and kind + name and then an
// inner one kShapeInset inside it tagged like a single shape. Gives A, D,
// DefA or DefD of the new items.
StateObj drawStateShape(const tk::Canvas& canvas, const ShapeSpec& spec, const Box& box);

}  // namespace qob::chartwindow
