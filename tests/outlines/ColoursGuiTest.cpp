// Focus colours, print colours, hidden outlines, the local-variables text and
// the area of an outline, on real canvases.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "charts/ChartFocus.h"
#include "outlines/Bindings.h"
#include "outlines/ChartBounds.h"
#include "tests/outlines/OutlineScene.h"

namespace {

using namespace outlinetest;
using namespace qob::outlines;
using qobtest::GuiTest;

std::string outlineOf(const Handle& item) { return item.cget("-outline"); }
std::string fillOf(const Handle& item) { return item.cget("-fill"); }
// The rectangle of a chart's outline, the item whose -outline colour these tests compare.
Handle rectOf(const ZevadOduda& chart) { return getBoundBox(getBound(chart)); }

// Two sequential charts one above the other and the And chart around them. The scene is kept so
// its window can be destroyed after each case.
struct AndOfTwo {
    Scene scene;
    ZevadOduda first, second, top;
};

// Each flag gives the focus to one chart of the tree, so a case can put it on either part, on the
// And, or nowhere.
AndOfTwo andOfTwo(bool focusFirst, bool focusSecond, bool focusAnd) {
    AndOfTwo t;
    t.scene = makeScene();
    t.first = drawSeq(t.scene, "first", {{20, 20, 120, 60}}, focusFirst);
    t.second = drawSeq(t.scene, "second", {{20, 100, 120, 140}}, focusSecond);
    t.top = drawAnd(t.scene, t.first, t.second, focusAnd);
    return t;
}

TEST_F(GuiTest, FocusColoursOfAnAndChart) {
    struct Case {
        bool first, second, both;
        std::string andRect, midline, firstRect, secondRect;
    };
    // The colour fields follow the flags in order. A focused part's rectangle is red and the other
    // white, while the And's rectangle and midline stay grey. Only a focused And turns red itself,
    // and its parts then stay white.
    const std::vector<Case> cases{
        {false, true, false, "grey", "grey", "white", "red"},
        {true, false, false, "grey", "grey", "red", "white"},
        {false, false, true, "red", "red", "white", "white"},
        {false, false, false, "grey", "grey", "white", "white"},
    };
    for (const Case& c : cases) {
        AndOfTwo t = andOfTwo(c.first, c.second, c.both);
        EditorCell cell = cellWith(t.top);
        // Colours the whole tree from its top chart, using outoffocuscolor for outlines without
        // the focus.
        redrawBoundFocus(cell, outoffocuscolor, t.top);
        EXPECT_EQ(outlineOf(rectOf(t.top)), c.andRect);
        EXPECT_EQ(fillOf(getMidline(getBound(t.top))), c.midline);
        EXPECT_EQ(outlineOf(rectOf(t.first)), c.firstRect);
        EXPECT_EQ(outlineOf(rectOf(t.second)), c.secondRect);
        // Destroying the window ends the case, so the next one draws on new canvases.
        tk::exec({"destroy", t.scene.top.path()});
    }
}

TEST_F(GuiTest, FocusColoursOfFeedbackAndSequentialCharts) {
    Scene scene = makeScene();
    ZevadOduda inner = drawSeq(scene, "inner", {{20, 20, 120, 60}});
    ZevadOduda fb = drawFeedback(scene, inner, "{s}", true);
    EditorCell cell = cellWith(fb);
    // The feedback text's fill is read before colouring, so the last check shows that colouring
    // leaves it as it was.
    const std::string textColour = getBound(fb).field(0).cget("-fill");
    redrawBoundFocus(cell, outoffocuscolor, fb);
    EXPECT_EQ(outlineOf(rectOf(fb)), "red");
    EXPECT_EQ(outlineOf(getFBBox(getBound(fb))), "red");
    EXPECT_EQ(outlineOf(rectOf(inner)), "white");
    EXPECT_EQ(getBound(fb).field(0).cget("-fill"), textColour);

    // A sequential top chart without the focus is grey, with it red.
    Scene other = makeScene();
    ZevadOduda plain = drawSeq(other, "plain", {{20, 20, 120, 60}});
    // colourBoundByFocus paints a chart without the focus in the colour passed and returns false.
    // A focused chart turns red and the call returns true.
    EXPECT_FALSE(colourBoundByFocus(cell, plain, outoffocuscolor));
    EXPECT_EQ(outlineOf(rectOf(plain)), "grey");
    ZevadOduda focused = drawSeq(other, "focused", {{200, 20, 300, 60}}, true);
    EXPECT_TRUE(colourBoundByFocus(cell, focused, outoffocuscolor));
    EXPECT_EQ(outlineOf(rectOf(focused)), "red");
}

TEST_F(GuiTest, SubChartsInTheirOwnWindowsAreGreyUnlessFocused) {
    Scene main = makeScene();
    Scene sub1 = makeScene();
    Scene sub2 = makeScene();
    ZevadOduda master = drawSeq(main, "m", {{20, 20, 120, 60}});
    ZevadOduda s1 = drawSeq(sub1, "s1", {{20, 20, 120, 60}});
    ZevadOduda s2 = drawSeq(sub2, "s2", {{20, 20, 120, 60}}, true);
    // The master lies in the main scene and each sub-chart in a scene of its own, keyed by the
    // master's first state and by nullState("x").
    ZevadOduda top = Dec(master, {{master.asSeq()->states[0], s1}, {nullState("x"), s2}});
    EditorCell cell = cellWith(top);
    redrawBoundFocus(cell, outoffocuscolor, top);
    EXPECT_EQ(outlineOf(rectOf(master)), "grey");
    EXPECT_EQ(outlineOf(rectOf(s1)), "grey");
    EXPECT_EQ(outlineOf(rectOf(s2)), "red");

    // The focus moves from the second sub-chart to the master and back: each
    // colouring of the new tree leaves every outline in its new colour.
    auto focused = [](const ZevadOduda& chart, bool flag) {
        // The second member of the pair is the chart with its focus flag set to flag. Its outline
        // is the original's, since the checks below read the original charts' rectangles.
        return qob::charts::changeFocusofChart(flag, {nullState(""), chart}).second;
    };
    const ZevadOduda moved = Dec(focused(master, true), {{master.asSeq()->states[0], s1},
                                                         {nullState("x"), focused(s2, false)}});
    // Two rounds show that switching between the two trees leaves nothing behind from the previous
    // colouring.
    for (int round = 0; round < 2; ++round) {
        redrawBoundFocus(cell, outoffocuscolor, moved);
        EXPECT_EQ(outlineOf(rectOf(master)), "red");
        EXPECT_EQ(outlineOf(rectOf(s1)), "grey");
        EXPECT_EQ(outlineOf(rectOf(s2)), "grey");
        redrawBoundFocus(cell, outoffocuscolor, top);
        EXPECT_EQ(outlineOf(rectOf(master)), "grey");
        EXPECT_EQ(outlineOf(rectOf(s2)), "red");
    }
    // Coloured again as it stands, with an outline coloured otherwise in
    // between by either operation that colours one outline.
    const std::vector<std::function<void()>> colourOne{
        [&] { setBoundColour(cell, getBound(s1), "blue"); },
        [&] { EXPECT_FALSE(colourBoundByFocus(cell, s1, "blue")); },
    };
    // In each pass s1 is painted blue one way or the other, and the focus colouring of the
    // unchanged tree must bring it back to grey.
    for (const auto& colour : colourOne) {
        colour();
        EXPECT_EQ(outlineOf(rectOf(s1)), "blue");
        redrawBoundFocus(cell, outoffocuscolor, top);
        EXPECT_EQ(outlineOf(rectOf(s1)), "grey");
    }
}

TEST_F(GuiTest, PrintColours) {
    // An And of two sequential charts.
    AndOfTwo t = andOfTwo(true, false, false);
    // Both colours passed are printboundcolor. The top outline and its midline print black, while
    // the sequential parts get white outlines.
    colorBoundsforPrinting(printboundcolor, printboundcolor, t.top);
    EXPECT_EQ(outlineOf(rectOf(t.top)), "black");
    EXPECT_EQ(fillOf(getMidline(getBound(t.top))), "black");
    EXPECT_EQ(outlineOf(rectOf(t.first)), "white");
    EXPECT_EQ(outlineOf(rectOf(t.second)), "white");

    // A Feedback chart around a sequential chart: its text keeps its colour.
    Scene scene = makeScene();
    ZevadOduda inner = drawSeq(scene, "inner", {{20, 20, 120, 60}});
    ZevadOduda fb = drawFeedback(scene, inner, "{s}");
    const std::string textColour = getBound(fb).field(0).cget("-fill");
    colorBoundsforPrinting(printboundcolor, printboundcolor, fb);
    EXPECT_EQ(outlineOf(rectOf(fb)), "black");
    EXPECT_EQ(outlineOf(getFBBox(getBound(fb))), "black");
    EXPECT_EQ(outlineOf(rectOf(inner)), "white");
    EXPECT_EQ(getBound(fb).field(0).cget("-fill"), textColour);

    // An And part that is an And chart or a Feedback chart.
    Scene nested = makeScene();
    ZevadOduda a = drawSeq(nested, "a", {{20, 20, 120, 60}});
    ZevadOduda b = drawSeq(nested, "b", {{20, 100, 120, 140}});
    ZevadOduda c = drawSeq(nested, "c", {{20, 200, 120, 240}});
    ZevadOduda ab = drawAnd(nested, a, b);
    ZevadOduda fc = drawFeedback(nested, c, "{t}");
    ZevadOduda outer = drawAnd(nested, ab, fc);
    colorBoundsforPrinting(printboundcolor, printboundcolor, outer);
    EXPECT_EQ(outlineOf(rectOf(outer)), "black");
    // An And part that is itself an And keeps a grey rectangle, but its midline prints black. A
    // Feedback part prints black like a top chart.
    EXPECT_EQ(outlineOf(rectOf(ab)), "grey");
    EXPECT_EQ(fillOf(getMidline(getBound(ab))), "black");
    EXPECT_EQ(outlineOf(rectOf(a)), "white");
    EXPECT_EQ(outlineOf(rectOf(fc)), "black");
    EXPECT_EQ(outlineOf(getFBBox(getBound(fc))), "black");
    EXPECT_EQ(outlineOf(rectOf(c)), "white");

    // Decomposition sub-charts in their own windows print black too, and the
    // colours last until the next focus colouring.
    Scene main = makeScene();
    Scene subScene = makeScene();
    ZevadOduda master = drawSeq(main, "m", {{20, 20, 120, 60}}, true);
    ZevadOduda sub = drawSeq(subScene, "sub", {{20, 20, 120, 60}});
    ZevadOduda dec = Dec(master, {{master.asSeq()->states[0], sub}});
    EditorCell cell = cellWith(dec);
    redrawBoundFocus(cell, outoffocuscolor, dec);
    // Printing after a focus colouring replaces both the red master and the grey sub-chart with
    // black.
    colorBoundsforPrinting(printboundcolor, printboundcolor, dec);
    EXPECT_EQ(outlineOf(rectOf(master)), "black");
    EXPECT_EQ(outlineOf(rectOf(sub)), "black");
    redrawBoundFocus(cell, outoffocuscolor, dec);
    EXPECT_EQ(outlineOf(rectOf(master)), "red");
    EXPECT_EQ(outlineOf(rectOf(sub)), "grey");
}

TEST_F(GuiTest, HidingTheOutlineOfANewAndPart) {
    Scene scene = makeScene();
    ZevadOduda a = drawSeq(scene, "a", {{20, 20, 120, 60}});
    ZevadOduda fbInner = drawSeq(scene, "i", {{20, 100, 120, 140}});
    ZevadOduda fb = drawFeedback(scene, fbInner, "{x}");
    // A Feedback chart keeps its outline as it is.
    const auto before = snapshot(scene.canvas);
    const std::string fbColour = outlineOf(rectOf(fb));
    EXPECT_EQ(andZevadOdudaBound(fb), fb);
    EXPECT_EQ(snapshot(scene.canvas), before);
    EXPECT_EQ(outlineOf(rectOf(fb)), fbColour);
    // A sequential chart's rectangle turns white and goes below every item.
    andZevadOdudaBound(a);
    EXPECT_EQ(outlineOf(rectOf(a)), "white");
    // Tk's find all lists items from the bottom of the display list up, so the first id is the
    // item below every other.
    EXPECT_EQ(tk::splitList(tk::eval({scene.canvas.path(), "find", "all"})).front(),
              std::to_string(rectOf(a).itemId()));
    // A decomposition hides its master's.
    ZevadOduda dec = Dec(fbInner, {});
    andZevadOdudaBound(dec);
    EXPECT_EQ(outlineOf(rectOf(fbInner)), "white");
    EXPECT_EQ(tk::splitList(tk::eval({scene.canvas.path(), "find", "all"})).front(),
              std::to_string(rectOf(fbInner).itemId()));
    // An And chart hides its own rectangle; its midline keeps its colour.
    ZevadOduda b = drawSeq(scene, "b", {{20, 200, 120, 240}});
    ZevadOduda both = drawAnd(scene, a, b);
    const Handle midline = getMidline(getBound(both));
    const std::string midlineColour = fillOf(midline);
    EXPECT_EQ(andZevadOdudaBound(both), both);
    EXPECT_EQ(outlineOf(rectOf(both)), "white");
    EXPECT_EQ(tk::splitList(tk::eval({scene.canvas.path(), "find", "all"})).front(),
              std::to_string(rectOf(both).itemId()));
    EXPECT_EQ(fillOf(midline), midlineColour);
}

TEST_F(GuiTest, LocalVariablesTextOfSequentialChartsOnly) {
    Scene scene = makeScene();
    ZevadOduda m = drawSeq(scene, "m", {{20, 20, 120, 60}});
    ZevadOduda dec = Dec(m, {});
    EditorCell cell = cellWith(dec);
    // Text given for a decomposition goes to its master's second field, the local-variables text.
    // An empty string clears it.
    updateLocalVarsText(cell, dec, "x=1, y=[exit]");
    EXPECT_EQ(getBound(m).field(1).cget("-text"), "x=1, y=[exit]");
    updateLocalVarsText(cell, m, "");
    EXPECT_EQ(getBound(m).field(1).cget("-text"), "");
    ZevadOduda b = drawSeq(scene, "b", {{20, 100, 120, 140}});
    ZevadOduda both = drawAnd(scene, m, b);
    // An And, a Feedback and NoDec are each refused with the same message.
    for (const ZevadOduda& chart : {both, drawFeedback(scene, b, ""), NoDec()}) {
        EXPECT_EQ(failureOf([&] { updateLocalVarsText(cell, chart, "z=2"); }),
                  full("Can only add local variables to a sequential chart"));
    }
}

TEST_F(GuiTest, AreaOfAnOutline) {
    Scene scene = makeScene();
    // A default cell is used: the areas checked below come from the canvas items' coordinates.
    EditorCell cell;
    ZevadOduda inner = drawSeq(scene, "inner", {{20, 20, 120, 60}});
    ZevadOduda fb = drawFeedback(scene, inner, "{s}");
    ChartBound bound = getBound(fb);
    // The outline rectangle and the feedback box are moved to known coordinates so the area can be
    // worked out by hand.
    tk::exec({scene.canvas.path(), "coords", getBoundBox(bound).ref(), "10", "10", "200", "100"});
    tk::exec({scene.canvas.path(), "coords", getFBBox(bound).ref(), "80", "100", "130", "130"});
    // A 2-pixel rectangle's box is its coordinates plus 1 on each side.
    EXPECT_EQ(getArea(cell, getBound(inner)), box(rectOf(inner)));
    // The area joins the two boxes. The rectangle's 9,9,201,101 and the feedback box's
    // 79,99,131,131 give 9,9,201,131.
    EXPECT_EQ(getArea(cell, bound), (Area{9, 9, 201, 131}));
    EXPECT_EQ(getBound(NoDec()), Undef());
    // getBound gives Undef for NoDec, and getArea has no area to give for it.
    EXPECT_EQ(failureOf([&] { getArea(cell, getBound(NoDec())); }),
              full("ChartBounds: getArea: No area associated with the ChartBound Undef."));
    // A decomposition's outline is its master's.
    EXPECT_EQ(getBound(Dec(inner, {})), getBound(inner));
}

}  // namespace
