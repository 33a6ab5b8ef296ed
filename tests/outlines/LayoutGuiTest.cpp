// The bottom-up layout of the outlines drawn in one canvas, measured on the
// boxes Tk reports.
#include <gtest/gtest.h>

#include <functional>

#include "outlines/ChartBounds.h"
#include "tk/Canvas.h"
#include "tests/outlines/OutlineScene.h"

namespace {

using namespace outlinetest;
using namespace qob::outlines;
using qobtest::GuiTest;

// The rectangle of a chart's outline.
Handle rectOf(const ZevadOduda& chart) { return getBoundBox(getBound(chart)); }

// The box over every item drawn for each state plus each state's text item: the part an outline
// must hold.
Area statesBox(const ZevadOduda& chart) {
    std::vector<Handle> items;
    for (const State& s : chart.asSeq()->states) {
        for (const Handle& h : s.drawobj.items()) items.push_back(h);
        items.push_back(s.ctex);
    }
    return box(items);
}

// The x coordinates of every state item of a sequential chart.
std::vector<std::string> stateXs(const ZevadOduda& chart) {
    std::vector<std::string> out;
    for (const State& s : chart.asSeq()->states) {
        // Only the first item of each state is read. Its x1 and x2 show whether the layout moved
        // the state sideways.
        std::vector<std::string> c = coordsOf(s.drawobj.items().front());
        out.push_back(c[0]);
        out.push_back(c[2]);
    }
    return out;
}

// std::stoi stops at the decimal point, so a coordinate reported as 100.0 reads as 100.
int coordAt(const Handle& item, size_t i) { return std::stoi(coordsOf(item).at(i)); }

TEST_F(GuiTest, SequentialChartTextsStandOnItsStatesAndTheOutlineEnclosesAll) {
    Scene scene = makeScene();
    ZevadOduda chart = drawSeq(scene, "main", {{100, 200, 200, 240}, {300, 260, 400, 300}});
    EditorCell cell = cellWith(chart);
    updateLocalVarsText(cell, chart, "n=0");
    const Area objects = statesBox(chart);
    // The local-variables text is set before layout, so both labels end on the states' top edge:
    // the name at the left end, the variables at the right.
    updateCurrentBound(cell, scene.canvas);
    ChartBound bound = getBound(chart);
    const Area name = box(bound.field(0));
    const Area lvars = box(bound.field(1));
    EXPECT_EQ(name.x1, objects.x1);
    EXPECT_EQ(name.y2, objects.y1);
    EXPECT_EQ(lvars.x2, objects.x2);
    EXPECT_EQ(lvars.y2, objects.y1);
    // The rectangle: the box of states and texts widened by 5, then set to
    // its own box vertically.
    const Area all{objects.x1, name.y1, objects.x2, objects.y2};
    // Tk reports canvas coordinates as floats, hence the .0 appended to each expected value.
    const std::vector<std::string> expected{
        std::to_string(all.x1 - 5) + ".0", std::to_string(all.y1 - 6) + ".0",
        std::to_string(all.x2 + 5) + ".0", std::to_string(all.y2 + 6) + ".0"};
    EXPECT_EQ(coordsOf(rectOf(chart)), expected);
}

TEST_F(GuiTest, TouchingTextsEndTenPixelsApart) {
    Scene scene = makeScene();
    ZevadOduda chart = drawSeq(scene, "narrow", {{100, 100, 110, 110}});
    EditorCell cell = cellWith(chart);
    // A one-state chart 10 pixels wide with a long variables text makes the labels touch. The text
    // must then start 10 pixels past the name and stay inside the outline.
    updateLocalVarsText(cell, chart, "averyverylongvariablename=1");
    redrawCanvas(cell, scene.canvas);
    ChartBound bound = getBound(chart);
    EXPECT_EQ(box(bound.field(1)).x1, box(bound.field(0)).x2 + 10);
    EXPECT_TRUE(inside(box(bound.field(1)), box(rectOf(chart))));
    // A further redraw of a canvas that is already laid out must leave it unchanged.
    const auto once = snapshot(scene.canvas);
    redrawCanvas(cell, scene.canvas);
    EXPECT_EQ(snapshot(scene.canvas), once);
}

TEST_F(GuiTest, LabelsThatTouchOrOverlapAreSetTenPixelsApart) {
    Scene scene = makeScene();
    tk::Canvas canvas(scene.canvas);
    Handle name = canvas.text(5, 5, {{"-text", "chart"}, {"-anchor", "nw"}});
    Handle lvars = canvas.text(5, 5, {{"-text", "x=1"}, {"-anchor", "ne"}});
    // Both texts start at 5,5. Only their widths matter, and they are measured once here.
    const int nameWidth = box(name).x2 - box(name).x1;
    const int lvarsWidth = box(lvars).x2 - box(lvars).x1;
    struct Case {
        int gap;       // between the texts if both stood at the area's ends
        int expected;  // between them after placing
    };
    // The area is exactly as wide as both texts plus gap, with the name at its left end and the
    // variables at its right. A positive gap stays as it is (1 stays 1, 40 stays 40), while
    // touching or overlapping texts (gap 0, -1 or -30) end 10 apart.
    const std::vector<Case> cases{{-30, 10}, {-1, 10}, {0, 10}, {1, 1}, {40, 40}};
    for (const Case& c : cases) {
        const Area area{100, 200, 100 + nameWidth + c.gap + lvarsWidth, 250};
        // placeChartLabels puts the name's bottom on the area's top edge at its left end, and the
        // variables' bottom on the area's bottom edge.
        placeChartLabels(name, lvars, area);
        EXPECT_EQ(box(name).x1, 100) << c.gap;
        EXPECT_EQ(box(name).y2, 200) << c.gap;
        EXPECT_EQ(box(lvars).y2, 250) << c.gap;
        EXPECT_EQ(box(lvars).x1 - box(name).x2, c.expected) << c.gap;
    }
}

// Builds a tree in one scene; the layout is run on that scene's canvas.
using Builder = std::function<ZevadOduda(const Scene&)>;

struct TreeCase {
    std::string what;
    Builder build;
};

// The cases are built once as a function-local static. Each builder draws into the scene it is
// given, with parts out of order, overlapping, or wider than their siblings.
const std::vector<TreeCase>& treeCases() {
    static const std::vector<TreeCase> cases{
        {"sequential", [](const Scene& s) { return drawSeq(s, "a", {{50, 50, 150, 90}}); }},
        {"And, second part above the first",
         [](const Scene& s) {
             return drawAnd(s, drawSeq(s, "a", {{50, 200, 150, 240}}), drawSeq(s, "b", {{80, 20, 180, 60}}));
         }},
        {"Feedback",
         [](const Scene& s) { return drawFeedback(s, drawSeq(s, "a", {{50, 50, 150, 90}}), "{x, y}"); }},
        {"And with a Feedback first part",
         [](const Scene& s) {
             ZevadOduda fb = drawFeedback(s, drawSeq(s, "a", {{50, 50, 150, 90}}), "{x}");
             return drawAnd(s, fb, drawSeq(s, "b", {{50, 60, 350, 100}}));
         }},
        {"And(And(ab, c), And(a, bc))",
         [](const Scene& s) {
             ZevadOduda left = drawAnd(s, drawSeq(s, "ab", {{20, 20, 120, 60}}),
                                       drawSeq(s, "c", {{40, 30, 140, 70}}));
             ZevadOduda right = drawAnd(s, drawSeq(s, "a", {{60, 40, 160, 80}}),
                                        drawSeq(s, "bc", {{80, 50, 380, 90}}));
             return drawAnd(s, left, right);
         }},
        {"And with a decomposition second part",
         [](const Scene& s) {
             // The sub-chart lives in a scene of its own, so only the master m shares the canvas
             // of s.
             Scene own = makeScene();
             ZevadOduda m = drawSeq(s, "m", {{50, 20, 150, 60}});
             ZevadOduda sub = drawSeq(own, "sub", {{50, 50, 150, 90}});
             ZevadOduda dec = Dec(m, {{m.asSeq()->states[0], sub}});
             return drawAnd(s, drawSeq(s, "a", {{50, 200, 150, 240}}), dec);
         }},
        {"sequential FeedbackCx beside the Feedback chart around x",
         [](const Scene& s) {
             ZevadOduda fb = drawFeedback(s, drawSeq(s, "x", {{20, 20, 120, 60}}), "{y}");
             // A sequential chart named as the Feedback chart around x is named in the walk tests'
             // naming. The checks show the layout still treats the two as separate charts.
             return drawAnd(s, fb, drawSeq(s, "FeedbackCx", {{20, 30, 120, 70}}));
         }},
    };
    return cases;
}

TEST_F(GuiTest, SecondRunMovesNothing) {
    for (const TreeCase& c : treeCases()) {
        Scene scene = makeScene();
        ZevadOduda top = c.build(scene);
        EditorCell cell = cellWith(top);
        // Three runs in all: the layout found by the first must stay fixed through the next two.
        redrawCanvas(cell, scene.canvas);
        const auto once = snapshot(scene.canvas);
        redrawCanvas(cell, scene.canvas);
        EXPECT_EQ(snapshot(scene.canvas), once) << c.what;
        redrawCanvas(cell, scene.canvas);
        EXPECT_EQ(snapshot(scene.canvas), once) << c.what;
        tk::exec({"destroy", scene.top.path()});
    }
}

// Every outline encloses the outlines and states of its own parts, And parts
// stand one below the other, and nested outlines share their parent's width
// less 5 on each side.
void expectEncloses(const ZevadOduda& chart) {
    const Area outer = box(rectOf(chart));
    if (const SeqChart* s = chart.asSeq()) {
        if (!s->states.empty()) {
            EXPECT_TRUE(inside(statesBox(chart), outer)) << show(s->name);
        }
        EXPECT_TRUE(inside(box(getBound(chart).field(0)), outer)) << show(s->name);
        return;
    }
    if (const DecChart* d = chart.asDec()) {
        expectEncloses(d->master);
        return;
    }
    std::vector<ZevadOduda> parts;
    if (const AndChart* a = chart.asAnd()) {
        parts = {a->first, a->second};
        // The first part's area, which for a Feedback part includes its feedback box, ends above
        // the second part's rectangle.
        EXPECT_LT(getArea(EditorCell(), getBound(a->first)).y2, box(rectOf(a->second)).y1);
        const std::vector<std::string> mid = coordsOf(getMidline(getBound(chart)));
        const std::vector<std::string> rect = coordsOf(rectOf(chart));
        // The midline runs the full width of the And's rectangle.
        EXPECT_EQ(mid[0], rect[0]);
        EXPECT_EQ(mid[2], rect[2]);
    } else if (const FeedbackChart* f = chart.asFeedback()) {
        parts = {f->inner};
        // The feedback box's top edge lies 2 above the bottom that Tk reports for the rectangle.
        EXPECT_EQ(box(getFBBox(getBound(chart))).y1, box(rectOf(chart)).y2 - 2);
    }
    for (const ZevadOduda& part : parts) {
        EXPECT_TRUE(inside(box(rectOf(part)), outer)) << show(qob::charts::getChartName(part));
        EXPECT_EQ(coordAt(rectOf(part), 0), coordAt(rectOf(chart), 0) + 5);
        EXPECT_EQ(coordAt(rectOf(part), 2), coordAt(rectOf(chart), 2) - 5);
        expectEncloses(part);
    }
}

TEST_F(GuiTest, EveryOutlineEnclosesItsOwnParts) {
    for (const TreeCase& c : treeCases()) {
        SCOPED_TRACE(c.what);
        Scene scene = makeScene();
        ZevadOduda top = c.build(scene);
        EditorCell cell = cellWith(top);
        redrawCanvas(cell, scene.canvas);
        expectEncloses(top);
        tk::exec({"destroy", scene.top.path()});
    }
}

TEST_F(GuiTest, SecondPartEndsTenPixelsBelowTheFirstMovedOnlyVertically) {
    struct Case {
        std::string what;
        Area firstState, secondState;
    };
    // Wherever the second part starts (above, overlapping, far below, or exactly on the first),
    // its area ends 10 below the first part's, and its states keep their x.
    const std::vector<Case> cases{
        {"above", {50, 200, 150, 240}, {300, 20, 400, 60}},
        {"overlapping", {50, 50, 150, 90}, {60, 60, 160, 100}},
        {"far below", {50, 50, 150, 90}, {20, 350, 120, 390}},
        {"already in place", {50, 50, 150, 90}, {50, 50, 150, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene = makeScene();
        ZevadOduda first = drawSeq(scene, "first", {c.firstState});
        ZevadOduda second = drawSeq(scene, "second", {c.secondState});
        ZevadOduda top = drawAnd(scene, first, second);
        EditorCell cell = cellWith(top);
        const std::vector<std::string> xs = stateXs(second);
        // positionBound lays out one chart and returns its area. Laying out the first part alone
        // gives the area the midline is measured from.
        const Area firstArea = positionBound(cell, scene.canvas, first);
        positionBound(cell, scene.canvas, top);
        EXPECT_EQ(getArea(cell, getBound(second)).y1, getArea(cell, getBound(first)).y2 + 10);
        EXPECT_EQ(stateXs(second), xs);
        // The midline lies 5 pixels below the first part's area.
        EXPECT_EQ(coordAt(getMidline(getBound(top)), 1), firstArea.y2 + 5);
        // A full update afterwards still moves the states only vertically.
        updateCurrentBound(cell, scene.canvas);
        EXPECT_EQ(stateXs(second), xs);
        EXPECT_LT(box(rectOf(first)).y2, box(rectOf(second)).y1);
        tk::exec({"destroy", scene.top.path()});
    }
}

TEST_F(GuiTest, NarrowPartIsStretchedToAWideSibling) {
    Scene scene = makeScene();
    ZevadOduda narrow = drawSeq(scene, "narrow", {{50, 50, 100, 80}});
    ZevadOduda wide = drawSeq(scene, "wide", {{20, 100, 120, 140}, {350, 100, 450, 140}});
    ZevadOduda top = drawAnd(scene, narrow, wide);
    EditorCell cell = cellWith(top);
    // The narrow part gets a local-variables text so both of its labels can be followed to the new
    // edges.
    updateLocalVarsText(cell, narrow, "v=1");
    redrawCanvas(cell, scene.canvas);
    EXPECT_EQ(coordAt(rectOf(narrow), 0), coordAt(rectOf(wide), 0));
    EXPECT_EQ(coordAt(rectOf(narrow), 2), coordAt(rectOf(wide), 2));
    // Its texts moved to the new edges, 5 pixels inside.
    EXPECT_EQ(box(getBound(narrow).field(0)).x1, coordAt(rectOf(narrow), 0) + 5);
    EXPECT_EQ(box(getBound(narrow).field(1)).x2, coordAt(rectOf(narrow), 2) - 5);
}

TEST_F(GuiTest, FeedbackFirstPartPutsTheMidlineBelowItsFeedbackBox) {
    Scene scene = makeScene();
    ZevadOduda fb = drawFeedback(scene, drawSeq(scene, "a", {{50, 50, 150, 90}}), "{x}");
    ZevadOduda top = drawAnd(scene, fb, drawSeq(scene, "b", {{50, 50, 150, 90}}));
    EditorCell cell = cellWith(top);
    positionBound(cell, scene.canvas, top);
    // With a Feedback first part the midline is measured from the feedback box's bottom. That lies
    // below the rectangle, since the Feedback chart's area includes the box.
    EXPECT_EQ(coordAt(getMidline(getBound(top)), 1), coordAt(getFBBox(getBound(fb)), 3) + 5);
    EXPECT_GT(getArea(cell, getBound(fb)).y2, box(rectOf(fb)).y2);
}

// The feedback text hangs centred 3 pixels below the bottom edge its outline
// had before it was stretched (the bottom coordinate it has after), and the
// feedback box reaches from that edge to 3 pixels below the text, 5 pixels
// beyond it on each side; also once the outline is stretched to a wider
// sibling.
TEST_F(GuiTest, FeedbackTextAndBoxHangCentredBelowTheOutline) {
    const std::vector<TreeCase> cases{
        {"alone",
         [](const Scene& s) { return drawFeedback(s, drawSeq(s, "a", {{50, 50, 151, 90}}), "{x, y}"); }},
        {"stretched below a wide part",
         [](const Scene& s) {
             return drawAnd(s, drawSeq(s, "w", {{20, 20, 120, 60}, {400, 20, 500, 60}}),
                            drawFeedback(s, drawSeq(s, "a", {{50, 50, 150, 90}}), "{long, list}"));
         }},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene = makeScene();
        ZevadOduda top = c.build(scene);
        EditorCell cell = cellWith(top);
        redrawCanvas(cell, scene.canvas);
        // In the second case the Feedback chart is the And's second part.
        const ZevadOduda fb = top.asAnd() ? top.asAnd()->second : top;
        const ChartBound bound = getBound(fb);
        const Handle text = bound.field(0);
        const int left = coordAt(rectOf(fb), 0), right = coordAt(rectOf(fb), 2);
        const int bottom = coordAt(rectOf(fb), 3);
        // The expected x floors the midpoint for either sign: a sum of 201 gives 100, and -3 gives
        // -2.
        const int sum = left + right;
        EXPECT_EQ(coordsOf(text), (std::vector<std::string>{
                                      std::to_string(sum >= 0 ? sum / 2 : -((-sum + 1) / 2)) + ".0",
                                      std::to_string(bottom + 3) + ".0"}));
        const Area t = box(text);
        EXPECT_EQ(coordsOf(getFBBox(bound)),
                  (std::vector<std::string>{std::to_string(t.x1 - 5) + ".0", std::to_string(bottom) + ".0",
                                            std::to_string(t.x2 + 5) + ".0",
                                            std::to_string(t.y2 + 3) + ".0"}));
        tk::exec({"destroy", scene.top.path()});
    }
}

// Stretching puts the midline 5 pixels below the top edge of the box it had,
// from the new left edge to the new right edge.
TEST_F(GuiTest, StretchedMidlineStandsFivePixelsBelowItsBoxTop) {
    Scene scene = makeScene();
    ZevadOduda top = drawAnd(scene, drawSeq(scene, "a", {{50, 50, 150, 90}}),
                             drawSeq(scene, "b", {{50, 150, 150, 190}}));
    EditorCell cell = cellWith(top);
    const Area area = positionBound(cell, scene.canvas, top);
    const Handle midline = getMidline(getBound(top));
    const int m = box(midline).y1;
    // The new extent reaches 7 further left and 9 further right than the laid-out area.
    updateTextLines(cell, top, Extent{area.x1 - 7, area.x2 + 9});
    EXPECT_EQ(coordsOf(midline),
              (std::vector<std::string>{std::to_string(area.x1 - 7) + ".0", std::to_string(m + 5) + ".0",
                                        std::to_string(area.x2 + 9) + ".0",
                                        std::to_string(m + 5) + ".0"}));
}

TEST_F(GuiTest, LayoutOfAWindowThatIsNotTheFocusWindow) {
    Scene main = makeScene();
    Scene subScene = makeScene();
    ZevadOduda master = drawSeq(main, "m", {{50, 50, 150, 90}}, true);
    ZevadOduda p = drawSeq(subScene, "p", {{50, 200, 150, 240}});
    ZevadOduda q = drawSeq(subScene, "q", {{50, 20, 150, 60}});
    ZevadOduda sub = drawAnd(subScene, p, q);
    // The focus window holds items whose tags a name-based move would hit.
    drawState(main, "q", "decoy", {300, 300, 340, 340});
    ZevadOduda top = Dec(master, {{master.asSeq()->states[0], sub}});
    EditorCell cell = cellWith(top);
    // The main window holds the focused master, while the And being laid out lies in the
    // sub-chart's window.
    redrawCanvas(cell, main.canvas);
    const auto mainBefore = snapshot(main.canvas);
    // Laying out the sub-chart's canvas must leave the focus window's canvas, decoy included, as
    // it was.
    redrawCanvas(cell, subScene.canvas);
    EXPECT_EQ(snapshot(main.canvas), mainBefore);
    EXPECT_LT(box(rectOf(p)).y2, box(rectOf(q)).y1);
    expectEncloses(sub);
    // With no chart in focus at all the layout still works.
    Scene lone = makeScene();
    ZevadOduda r = drawSeq(lone, "r", {{50, 300, 90, 340}});
    ZevadOduda t = drawSeq(lone, "t", {{50, 20, 90, 60}});
    ZevadOduda both = drawAnd(lone, r, t);
    // Here no chart of the tree has the focus.
    EditorCell noFocus = cellWith(both);
    redrawCanvas(noFocus, lone.canvas);
    EXPECT_LT(box(rectOf(r)).y2, box(rectOf(t)).y1);
}

TEST_F(GuiTest, DecompositionLaysOutItsMasterOnly) {
    Scene main = makeScene();
    Scene subScene = makeScene();
    ZevadOduda master = drawSeq(main, "m", {{50, 50, 150, 90}});
    ZevadOduda sub = drawSeq(subScene, "s", {{50, 50, 150, 90}});
    ZevadOduda top = Dec(master, {{master.asSeq()->states[0], sub}});
    EditorCell cell = cellWith(top);
    const auto subBefore = snapshot(subScene.canvas);
    // Updating the master's canvas must not touch the sub-chart's canvas.
    updateCurrentBound(cell, main.canvas);
    EXPECT_EQ(snapshot(subScene.canvas), subBefore);
    EXPECT_TRUE(inside(statesBox(master), box(rectOf(master))));
}

TEST_F(GuiTest, ChartWithoutStatesFailsAndNothingMoves) {
    const std::string noObjects =
        full("ChartBounds: getChartArea: No objects for chart e have been dropped yet!");
    {
        Scene scene = makeScene();
        ZevadOduda empty = drawSeq(scene, "e", {});
        EditorCell cell = cellWith(empty);
        const auto before = snapshot(scene.canvas);
        // The failure is wrapped once per level, with updateCurrentBound outermost, and the canvas
        // is left as it was.
        EXPECT_EQ(failureOf([&] { updateCurrentBound(cell, scene.canvas); }),
                  full("ChartBounds: updateCurrentBound: " + full("ChartBounds: positionBound 1: " + noObjects)));
        EXPECT_EQ(snapshot(scene.canvas), before);
        EXPECT_NE(failureOf([&] { redrawCanvas(cell, scene.canvas); }), "");
    }
    {
        Scene scene = makeScene();
        ZevadOduda a = drawSeq(scene, "a", {{50, 50, 150, 90}});
        ZevadOduda top = drawAnd(scene, a, drawSeq(scene, "e", {}));
        EditorCell cell = cellWith(drawFeedback(scene, top, "{z}"));
        // A Feedback chart around an And whose second part has no states. Each level adds its own
        // prefix: the Feedback's positionBound 3, then the And's 2, then the sequential chart's 1.
        EXPECT_EQ(failureOf([&] { updateCurrentBound(cell, scene.canvas); }),
                  full("ChartBounds: updateCurrentBound: " +
                       full("ChartBounds: positionBound 3: " +
                            full("ChartBounds: positionBound 2: " +
                                 full("ChartBounds: positionBound 1: " + noObjects)))));
    }
    // A canvas that shows no chart of the tree.
    Scene stray = makeScene();
    // NoDec, on a canvas showing nothing of the tree, is refused by both positionBound and
    // updateTextLines.
    EditorCell cell = cellWith(NoDec());
    EXPECT_EQ(failureOf([&] { positionBound(cell, stray.canvas, NoDec()); }),
              full("positionBound: Incorrect invocation of function"));
    EXPECT_EQ(failureOf([&] { updateTextLines(cell, NoDec(), Extent{0, 10}); }),
              full("updateTextLines: Incorrect invocation of function"));
}

TEST(LayoutArithmetic, ExpandAreaAndAreaInside) {
    // expandArea widens every side by 5, even for a zero area.
    EXPECT_EQ(expandArea(Area{10, 20, 30, 40}), (Area{5, 15, 35, 45}));
    EXPECT_EQ(expandArea(Area{0, 0, 0, 0}), (Area{-5, -5, 5, 5}));
    struct Case {
        Area a, b;
        bool inside;
    };
    // areaInside counts shared edges as inside. Any edge of a lying beyond the matching edge of b
    // makes it false.
    const std::vector<Case> cases{
        {{1, 1, 5, 5}, {1, 1, 5, 5}, true},
        {{2, 2, 4, 4}, {1, 1, 5, 5}, true},
        {{0, 1, 5, 5}, {1, 1, 5, 5}, false},
        {{1, 0, 5, 5}, {1, 1, 5, 5}, false},
        {{1, 1, 6, 5}, {1, 1, 5, 5}, false},
        {{1, 1, 5, 6}, {1, 1, 5, 5}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(areaInside(c.a, c.b), c.inside) << c.a << " in " << c.b;
}

}  // namespace
