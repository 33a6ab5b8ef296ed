// One transition's items on a real canvas: the kind a state's shape shows,
// the points of a line between rectangle states, the side of a label for a
// mixed bend, the label's move beside its line, a loop on each side of its
// state with its label, items deleted meanwhile, and the "movewith" tags of
// a loop after its state is renamed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/Failure.h"
#include "tests/charts/ChartFixtures.h"
#include "tests/transitions/TransitionFixtures.h"
#include "transitions/LoopGeometry.h"
#include "transitions/TransitionCanvas.h"
#include "transitions/TransitionGeometry.h"

namespace {

using namespace qob;
using namespace qob::transitions;
using namespace transtest;

// Each test starts with a fresh window from makeWindow; its canvas holds the items the test
// creates.
class TransitionCanvas : public qobtest::GuiTest {
protected:
    void SetUp() override { w = makeWindow(); }
    Window w;
};

using charttest::failureOf;
using charttest::full;

// The kind comes from the lowest canvas item that carries the state's name. The cases show this: a
// rectangle raised above its own label reads as Atomic. A null state or a null canvas also gives
// Atomic, while shapeKind looks only at the State's own drawing object.
TEST_F(TransitionCanvas, KindIsTheLowestItemCarryingTheName) {
    const State oval = drawState(w, "C", "oval1", 10, 10, 110, 50);
    const State rect = drawState(w, "C", "rect1", 10, 100, 110, 140, StateType::Decomposed);
    // A decomposed default state: outer and inner rectangle below the label.
    State def = drawState(w, "C", "def1", 200, 10, 300, 50, StateType::Decomposed);
    // The inner rectangle carries the same state tags as the outer one, so two rectangles carry
    // the name.
    Handle inner = tk::createItem(w.canvas, tk::Kind::Rectangle, {203, 13, 297, 47},
                                  {{"-fill", "white"}}, stateTags("C", "def1", "rectangle"));
    def.drawobj = DefD(def.drawobj.first(), inner);
    // Raising the label above both rectangles leaves the outer rectangle as the lowest item.
    tk::exec({w.canvas.path(), "raise", def.ctex.ref()});
    // A rectangle raised above its own label: the label is lowest.
    const State over = drawState(w, "C", "over1", 200, 100, 300, 140, StateType::Decomposed);
    // Raising the outer rectangle above the label makes the label the lowest item, hence Atomic
    // below.
    tk::exec({w.canvas.path(), "raise", over.drawobj.first().ref()});

    const EditorCell cell = cellWith(NoDec());
    struct Case { State s; Handle canvas; StateType kind; };
    const Case cases[] = {
        {oval, w.canvas, StateType::Atomic},
        {rect, w.canvas, StateType::Decomposed},
        {def, w.canvas, StateType::Decomposed},
        {over, w.canvas, StateType::Atomic},
        {nullState("nothing"), w.canvas, StateType::Atomic},
        {rect, nullCanvas(), StateType::Atomic},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stateKindOnCanvas(cell, c.s, c.canvas), c.kind) << c.s.name;
    }
    EXPECT_EQ(shapeKind(rect), StateType::Decomposed);
    EXPECT_EQ(shapeKind(oval), StateType::Atomic);
}

// A line item between two states, numbered uid, with fresh boxes.
TransInfo lineBetween(const Window& w, const State& a, const State& b, int uid) {
    // The coordinates and the label are filler. drawTransLine rewrites the line's points in place
    // on the canvas.
    TransInfo t = transInfo();
    t.fromstate = a;
    t.tostate = b;
    t.uid = uid;
    t.frombb = stateFBBox(a);
    t.tobb = stateFBBox(b);
    t.tline = tk::createItem(w.canvas, tk::Kind::Line, {1, 1, 10, 10, 20, 20},
                             {{"-smooth", "on"}, {"-arrow", "last"}}, {"transition"});
    t.ttext = tk::createItem(w.canvas, tk::Kind::Text, {0, 0}, {{"-text", "x"}}, {"tlabel"});
    return t;
}

// State a spans 100..200 by 100..140 and state b spans 300..400 by 200..240, so their centres are
// (150,120) and (350,220) with slope 1/2. Cut at a's bottom edge y=140, the line gives x = 150 +
// 2*20 = 190. Cut at b's top edge y=200, it gives x = 150 + 2*80 = 310, and the middle point is
// (250,170).
TEST_F(TransitionCanvas, LineEndsFollowTheKindsAndTheChartsCount) {
    const State a = drawState(w, "C", "a", 100, 100, 200, 140, StateType::Decomposed);
    const State b = drawState(w, "C", "b", 300, 200, 400, 240, StateType::Decomposed);
    EXPECT_EQ(stateFBBox(a), (FBox{100, 100, 200, 140}));
    const TransInfo first = lineBetween(w, a, b, 1);
    const TransInfo second = lineBetween(w, b, a, 2);

    // One line in the chart: straight, cut by the rectangle rule.
    EditorCell cell = cellWith(seqChart("C", w, {a, b}, {first}));
    TransInfo r = drawTransLine(cell, first, w.canvas);
    EXPECT_EQ(coordsOf(first.tline), (std::vector<int>{190, 140, 250, 170, 310, 200}));
    EXPECT_EQ(r.midpoint, (Point{250, 170}));
    // A zero c marks a straight line, the only one in the chart.
    EXPECT_EQ(r.c, (FPoint{0, 0}));

    // Two lines: the second is bent to its side of the pair.
    cell = cellWith(seqChart("C", w, {a, b}, {first, second}));
    // The fresh line a to b number 2 and the chart's own second item drawn a to b both get the
    // bend of number 2. The second item's points move off the straight middle (250,170) to
    // (263,143).
    r = drawTransLine(cell, lineBetween(w, a, b, 2), w.canvas);
    const TransInfo again = drawTransLine(cell, [&] {
        TransInfo t = second;
        t.fromstate = a;  // drawn from a to b, number 2
        t.tostate = b;
        t.frombb = stateFBBox(a);
        t.tobb = stateFBBox(b);
        return t;
    }(), w.canvas);
    EXPECT_EQ(coordsOf(second.tline), (std::vector<int>{200, 130, 263, 143, 327, 200}));
    EXPECT_EQ(again.midpoint, (Point{260, 150}));

    // Ovals are cut by the ellipse rule.
    const State c = drawState(w, "C", "c", 100, 300, 200, 340);
    const State d = drawState(w, "C", "d", 300, 300, 400, 340);
    // Both ovals lie on y 300..340, with centres (150,320) and (350,320). The ellipse edges on
    // that row are at x 200 and 300, giving the middle point 250.
    const TransInfo oval = lineBetween(w, c, d, 1);
    cell = cellWith(seqChart("C", w, {c, d}, {oval}));
    drawTransLine(cell, oval, w.canvas);
    EXPECT_EQ(coordsOf(oval.tline), (std::vector<int>{200, 320, 250, 320, 300, 320}));
}

// The chart holds only b, so the lookup for a fails. It fails before the line is touched, so the
// filler points stay.
TEST_F(TransitionCanvas, LineOfAStateNoChartHoldsStaysWhereItWas) {
    const State a = drawState(w, "C", "a", 100, 100, 200, 140);
    const State b = drawState(w, "C", "b", 300, 200, 400, 240);
    const TransInfo t = lineBetween(w, a, b, 1);
    const EditorCell cell = cellWith(seqChart("C", w, {b}));
    EXPECT_EQ(failureOf([&] { drawTransLine(cell, t, w.canvas); }),
              full("ZevadOduda: getSeqZevadOdudawithState a: " + charttest::kEmptySearch));
    EXPECT_EQ(coordsOf(t.tline), (std::vector<int>{1, 1, 10, 10, 20, 20}));
}

// Only c and the line's box change between cases. A steep box (60 by 200) and a flat box (200 by
// 60) choose opposite sides for the same c, flipping c's signs swaps them, and c with both signs
// the same gives LeftofLn on the flat box.
TEST_F(TransitionCanvas, MixedBendTakesTheSideFromTheLineBox) {
    TransInfo t = transInfo();
    t.tline = tk::createItem(w.canvas, tk::Kind::Line, {100, 50, 160, 250}, {}, {});
    const EditorCell cell = cellWith(NoDec());
    struct Case { FPoint c; std::vector<double> coords; Orientation side; };
    const Case cases[] = {
        {{-14.9f, 1.5f}, {100, 50, 160, 250}, Orientation::LeftofLn},   // steep
        {{-14.9f, 1.5f}, {100, 50, 300, 110}, Orientation::RightofLn},  // flat
        {{14.9f, -1.5f}, {100, 50, 160, 250}, Orientation::RightofLn},
        {{14.9f, -1.5f}, {100, 50, 300, 110}, Orientation::LeftofLn},
        {{-3.0f, -3.0f}, {100, 50, 300, 110}, Orientation::LeftofLn},   // signs agree
    };
    for (const Case& c : cases) {
        tk::Command coords;
        for (double v : c.coords) coords.emplace_back(v);
        // Replacing the coordinates in place lets one line item serve every case.
        t.tline.itemCommand("coords", coords);
        t.c = c.c;
        EXPECT_EQ(chooseLabelSide(cell, t).ttextpos, c.side) << c.c.x << "," << c.c.y;
    }
}

TEST_F(TransitionCanvas, LabelMovesBesideItsLine) {
    // A 2-pixel line's box is its points plus 3; a 2-pixel rectangle's box
    // its corners plus 1. The rectangle stands in for the label's text.
    struct Case {
        const char* what;
        std::vector<double> line;
        Box label;
        Point anchor;
        Orientation side;
        Box after;
    };
    // On flat lines the label moves above (bottom 74) or below (top 86) the anchor (200,80). On
    // steep lines it moves left (right edge 127) or right (left edge 132) of the anchor (130,150),
    // centred on y 150.
    const Case cases[] = {
        {"flat, left", {103, 53, 297, 107}, {180, 70, 221, 86}, {200, 80}, Orientation::LeftofLn,
         {180, 58, 221, 74}},
        {"flat, right", {103, 53, 297, 107}, {180, 70, 221, 86}, {200, 80},
         Orientation::RightofLn, {179, 86, 220, 102}},
        {"steep, left", {103, 53, 157, 247}, {120, 140, 161, 156}, {130, 150},
         Orientation::LeftofLn, {86, 142, 127, 158}},
        {"steep, right", {103, 53, 157, 247}, {120, 140, 161, 156}, {130, 150},
         Orientation::RightofLn, {132, 142, 173, 158}},
    };
    const EditorCell cell = cellWith(NoDec());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TransInfo t = transInfo();
        tk::Command coords;
        t.tline = tk::createItem(w.canvas, tk::Kind::Line, c.line, {{"-width", 2}}, {});
        // The rectangle is inset by 1 on each side, so with its 2-pixel width its box equals
        // c.label exactly.
        t.ttext = tk::createItem(w.canvas, tk::Kind::Rectangle,
                                 {c.label.x1 + 1.0, c.label.y1 + 1.0, c.label.x2 - 1.0,
                                  c.label.y2 - 1.0},
                                 {{"-width", 2}}, {});
        ASSERT_EQ(boxOf(t.ttext), c.label);
        t.midpoint = c.anchor;
        t.ttextpos = c.side;
        moveTransCommand(cell, t);
        EXPECT_EQ(boxOf(t.ttext), c.after);
        // A second move leaves the label where it is, because the move comes from the anchor and
        // side, not from where the label stood.
        moveTransCommand(cell, t);
        EXPECT_EQ(boxOf(t.ttext), c.after);
    }
}

TEST_F(TransitionCanvas, LabelOfALineWithoutASideIsAnInternalError) {
    TransInfo t = transInfo();
    t.tline = tk::createItem(w.canvas, tk::Kind::Line, {103, 53, 297, 107}, {{"-width", 2}}, {});
    t.ttext = tk::createItem(w.canvas, tk::Kind::Text, {0, 0}, {{"-text", "l"}}, {});
    // Top is a loop side; moveTransCommand takes only line sides.
    t.ttextpos = Orientation::Top;
    EXPECT_EQ(failureOf([&] { moveTransCommand(cellWith(NoDec()), t); }),
              full("Transition: moveTransCommand: No such line transition orientation"));
}

TEST_F(TransitionCanvas, ItemsDeletedMeanwhileAreLeftAlone) {
    const State a = drawState(w, "C", "a", 100, 100, 200, 140);
    TransInfo t = transInfo();
    t.tline = tk::createItem(w.canvas, tk::Kind::Line, {103, 53, 297, 107}, {}, {});
    t.ttext = tk::createItem(w.canvas, tk::Kind::Text, {0, 0}, {{"-text", "l"}}, {});
    t.ttextpos = Orientation::LeftofLn;
    // transitionDrawn is false once the line item is gone. moveTransCommand and placeLoop then
    // return without a failure and leave the label's points as they were.
    EXPECT_TRUE(transitionDrawn(t));
    t.tline.destroy();
    EXPECT_FALSE(transitionDrawn(t));
    const std::string before = t.ttext.itemCommand("coords");
    EXPECT_EQ(failureOf([&] { moveTransCommand(cellWith(NoDec()), t); }), "");
    EXPECT_EQ(failureOf([&] { placeLoop(t.tline, Orientation::Top, a, t.ttext); }), "");
    EXPECT_EQ(t.ttext.itemCommand("coords"), before);
    // An item made by nullCText does not exist on the canvas.
    EXPECT_FALSE(itemExists(nullCText()));
}

TEST_F(TransitionCanvas, LoopOnEachSideWithItsLabelOutside) {
    const State s = drawState(w, "C", "s", 100, 100, 200, 140);
    const Handle line = tk::createItem(w.canvas, tk::Kind::Line, {0, 0, 0, 1},
                                       {{"-smooth", "on"}, {"-splinesteps", 100},
                                        {"-arrow", "last"}},
                                       {"looptransition"});
    const Handle label = tk::createItem(w.canvas, tk::Kind::Text, {0, 0},
                                        {{"-text", "in / out"}, {"-font", "Helvetica"}}, {});
    struct Case { Orientation side; std::vector<int> points; };
    // These are the same nine points that calcLoopPoints gives for this box in LoopGeometryTest.
    const Case cases[] = {
        {Orientation::Top,
         {146, 101, 139, 98, 135, 87, 139, 76, 150, 72, 161, 76, 165, 87, 161, 98, 154, 101}},
        {Orientation::RightofLp,
         {199, 116, 202, 109, 213, 105, 224, 109, 228, 120, 224, 131, 213, 135, 202, 131, 199, 124}},
        {Orientation::Bottom,
         {154, 139, 161, 142, 165, 153, 161, 164, 150, 168, 139, 164, 135, 153, 139, 142, 146, 139}},
        {Orientation::LeftofLp,
         {101, 124, 98, 131, 87, 135, 76, 131, 72, 120, 76, 109, 87, 105, 98, 109, 101, 116}},
    };
    // Halves round down, also for odd sums, so the label's middle is compared the same way as the
    // loop's middle.
    auto half = [](int n) { return static_cast<int>(floorDiv(n, 2)); };
    for (const Case& c : cases) {
        SCOPED_TRACE(show(c.side));
        placeLoop(line, c.side, s, label);
        EXPECT_EQ(coordsOf(line), c.points);
        const Box l = boxOf(line);
        const Box t = boxOf(label);
        // The label's edge touches the loop's box on the outer side, and on the other axis the
        // label's middle lines up with the loop's middle.
        switch (c.side) {
            case Orientation::Top:
                EXPECT_EQ(t.y2, l.y1);
                EXPECT_EQ(half(t.x1 + t.x2), half(l.x1 + l.x2));
                break;
            case Orientation::Bottom:
                EXPECT_EQ(t.y1, l.y2);
                EXPECT_EQ(half(t.x1 + t.x2), half(l.x1 + l.x2));
                break;
            case Orientation::LeftofLp:
                EXPECT_EQ(t.x2, l.x1);
                EXPECT_EQ(half(t.y1 + t.y2), half(l.y1 + l.y2));
                break;
            default:
                EXPECT_EQ(t.x1, l.x2);
                EXPECT_EQ(half(t.y1 + t.y2), half(l.y1 + l.y2));
        }
    }
    // A line side fails in calcOffset, before any item is moved.
    EXPECT_EQ(failureOf([&] { placeLoop(line, Orientation::LeftofLn, s, label); }),
              full("Transition: calcOffset: No such orientation"));
}

// Only a tag that is exactly movewith plus the old name becomes movewith plus the new name.
// tlabelOld, ifnewmovewithOld, fromOld and the braced word stay as they are, the loop value is
// returned equal, and a line between two states keeps all its tags.
TEST_F(TransitionCanvas, RenameRewritesOnlyTheLoopsMovewithWords) {
    const State s = drawState(w, "C", "Old", 100, 100, 200, 140);
    const State other = drawState(w, "C", "b", 300, 100, 400, 140);
    TransInfo loop = transInfo();
    loop.fromstate = loop.tostate = s;
    loop.ttext = tk::createItem(w.canvas, tk::Kind::Text, {0, 0}, {{"-text", "l"}},
                                {"chart", "inchartC", "tlabelOld", "movewithOld", "odd {word} x"});
    loop.tline = tk::createItem(w.canvas, tk::Kind::Line, {0, 0, 0, 1}, {},
                                {"chart", "inchartC", "looptransition", "movewithOld",
                                 "ifnewmovewithOld"});
    TransInfo line = transInfo();
    line.fromstate = s;
    line.tostate = other;
    line.ttext = tk::createItem(w.canvas, tk::Kind::Text, {0, 0}, {{"-text", "l"}},
                                {"chart", "inchartC", "tlabelOld"});
    line.tline = tk::createItem(w.canvas, tk::Kind::Line, {0, 0, 1, 1}, {},
                                {"chart", "inchartC", "transition", "fromOld", "tob"});
    const std::vector<std::string> lineLabelTags = tagsOf(line.ttext);
    const std::vector<std::string> lineTags = tagsOf(line.tline);

    const State renamed = setStateName("New", s);
    EXPECT_EQ(updateTransTags(s, renamed, loop), loop);
    updateTransTags(s, renamed, line);

    // tagsOf lists the item's own tag first, then the others in the order they were given.
    EXPECT_EQ(tagsOf(loop.ttext), (std::vector<std::string>{loop.ttext.tag(), "chart", "inchartC",
                                                            "tlabelOld", "movewithNew",
                                                            "odd {word} x"}));
    EXPECT_EQ(tagsOf(loop.tline),
              (std::vector<std::string>{loop.tline.tag(), "chart", "inchartC", "looptransition",
                                        "movewithNew", "ifnewmovewithOld"}));
    EXPECT_EQ(tagsOf(line.ttext), lineLabelTags);
    EXPECT_EQ(tagsOf(line.tline), lineTags);

    // The loop now moves with the state's items.
    const std::vector<int> before = coordsOf(loop.tline);
    // Moving by the new movewith tag shifts both of the loop's points 10 to the right, so the loop
    // follows any move made by that tag.
    tk::exec({w.canvas.path(), "move", "movewithNew", 10, 0});
    EXPECT_EQ(coordsOf(loop.tline), (std::vector<int>{before[0] + 10, before[1], before[2] + 10,
                                                      before[3]}));
}

}  // namespace
