// The chart a rubber band selects, and the areas of a chart's items.
#include <gtest/gtest.h>

#include "outlines/ChartBounds.h"
#include "tests/outlines/OutlineScene.h"

namespace {

using namespace outlinetest;
using namespace qob::outlines;
using qobtest::GuiTest;

// A band rectangle whose Tk box is exactly the area.
Handle bandWithBox(const Scene& scene, const Area& area) {
    // Tk's box for an outlined rectangle can differ from its coordinates, so each coordinate is
    // set to 2*wanted - got. For example, if coordinate 40 gives a box edge of 39, it becomes 41,
    // which moves the edge by one to 40. This works if the offset does not depend on position, and
    // the check at the end confirms it.
    Handle band = tk::createItem(scene.canvas, tk::Kind::Rectangle,
                                 {double(area.x1), double(area.y1), double(area.x2), double(area.y2)},
                                 {{"-outline", "grey"}}, {"includerect"});
    const Area got = box(band);
    band.itemCommand("coords", {2 * area.x1 - got.x1, 2 * area.y1 - got.y1, 2 * area.x2 - got.x2,
                                2 * area.y2 - got.y2});
    EXPECT_EQ(box(band), area);
    return band;
}

Area grown(const Area& a, int by) { return Area{a.x1 - by, a.y1 - by, a.x2 + by, a.y2 + by}; }

// Returns the selected chart's shown name, or the text of the UserError. The band is destroyed
// afterwards so it does not take part in the next case.
std::string chosen(const EditorCell& cell, const Scene& scene, const Area& bandBox) {
    Handle band = bandWithBox(scene, bandBox);
    std::string result;
    try {
        result = show(qob::charts::getChartName(getSelectedZevadOduda(cell, scene.canvas, band)));
    } catch (const base::UserError& e) {
        result = e.fullText();
    }
    band.destroy();
    return result;
}

const std::string kNoChart = full("ChartBounds: getSelectedZevadOduda: No chart in selection.");

TEST_F(GuiTest, RubberBandSelections) {
    Scene scene = makeScene();
    ZevadOduda first = drawSeq(scene, "first", {{40, 40, 140, 80}, {200, 40, 300, 80}});
    ZevadOduda second = drawSeq(scene, "second", {{40, 150, 140, 190}});
    ZevadOduda top = drawAnd(scene, first, second);
    EditorCell cell = cellWith(top);
    // Layout has to run before the areas are read, since drawSeq and drawAnd leave the outlines
    // unplaced.
    redrawCanvas(cell, scene.canvas);
    const Area andArea = getArea(cell, getBound(top));
    const Area firstArea = getArea(cell, getBound(first));
    const Area secondArea = getArea(cell, getBound(second));
    // The box runs from the first part's top to the second part's bottom. The ASSERT makes sure it
    // does not cover the And's own area, so that case really tests a band around the parts only.
    const Area bothParts{std::min(firstArea.x1, secondArea.x1), firstArea.y1,
                         std::max(firstArea.x2, secondArea.x2), secondArea.y2};
    ASSERT_FALSE(areaInside(andArea, bothParts));
    const Area insideFirst{firstArea.x1 + 3, firstArea.y1 + 3, firstArea.x1 + 20, firstArea.y1 + 20};
    struct Case {
        std::string what;
        Area band;
        std::string expected;
    };
    // A band equal to or around the And's area picks the And. Bands that fall short of it, even by
    // one pixel on the left, or that cover only the parts, pick "first". A band away from every
    // chart gives the no-chart error.
    const std::vector<Case> cases{
        {"equal to the And's area", andArea, "AndCfirstsecond"},
        {"equal to the first part's area", firstArea, "first"},
        {"equal to the second part's area", secondArea, "second"},
        {"around the And", grown(andArea, 10), "AndCfirstsecond"},
        {"around both parts, not the And", bothParts, "first"},
        {"inside the first part", insideFirst, "first"},
        {"one pixel short of the And", Area{andArea.x1 + 1, andArea.y1, andArea.x2, andArea.y2}, "first"},
        {"outside every chart", Area{andArea.x2 + 10, 5, andArea.x2 + 40, 30}, kNoChart},
    };
    for (const Case& c : cases) EXPECT_EQ(chosen(cell, scene, c.band), c.expected) << c.what;
}

TEST_F(GuiTest, BandInsideAFeedbackChartButOutsideItsInnerChartSelectsNothing) {
    Scene scene = makeScene();
    ZevadOduda inner = drawSeq(scene, "inner", {{40, 40, 140, 80}});
    ZevadOduda fb = drawFeedback(scene, inner, "{sig}");
    EditorCell cell = cellWith(fb);
    redrawCanvas(cell, scene.canvas);
    const Area fbBox = box(getFBBox(getBound(fb)));
    // This small square lies in the feedback box's corner: within the Feedback chart's area but
    // outside the inner chart's outline.
    const Area inFeedbackBox{fbBox.x1 + 3, fbBox.y1 + 3, fbBox.x1 + 8, fbBox.y1 + 8};
    ASSERT_TRUE(areaInside(inFeedbackBox, getArea(cell, getBound(fb))));
    EXPECT_EQ(chosen(cell, scene, inFeedbackBox), kNoChart);
    EXPECT_EQ(chosen(cell, scene, getArea(cell, getBound(fb))), "FeedbackCinner");
    const Area innerRect = box(getBoundBox(getBound(inner)));
    EXPECT_EQ(chosen(cell, scene, Area{innerRect.x1 + 2, innerRect.y1 + 2, innerRect.x1 + 9,
                                       innerRect.y1 + 9}),
              "inner");
}

TEST_F(GuiTest, ChartInAnotherWindowIsNeverChosen) {
    Scene main = makeScene();
    Scene subScene = makeScene();
    // The master and the sub-chart are on separate canvases; the Dec ties the sub-chart to the
    // master's only state.
    ZevadOduda master = drawSeq(main, "m", {{300, 250, 400, 290}});
    ZevadOduda sub = drawSeq(subScene, "sub", {{40, 40, 140, 80}});
    ZevadOduda top = Dec(master, {{master.asSeq()->states[0], sub}});
    EditorCell cell = cellWith(top);
    redrawCanvas(cell, main.canvas);
    redrawCanvas(cell, subScene.canvas);
    const Area subArea = getArea(cell, getBound(sub));
    // This guard keeps the next checks meaningful: a band at the sub-chart's area does not cover
    // the master, so "nothing selected" there shows that the other canvas's chart is ignored.
    ASSERT_FALSE(areaInside(subArea, getArea(cell, getBound(master))));
    // The same boxes on the master's canvas select nothing there.
    EXPECT_EQ(chosen(cell, main, subArea), kNoChart);
    EXPECT_EQ(chosen(cell, main, Area{subArea.x1 + 3, subArea.y1 + 3, subArea.x1 + 9, subArea.y1 + 9}),
              kNoChart);
    // On the sub-chart's own canvas they select it; the master on its own.
    EXPECT_EQ(chosen(cell, subScene, subArea), "sub");
    EXPECT_EQ(chosen(cell, main, getArea(cell, getBound(master))), "m");
}

TEST_F(GuiTest, EmptyEditorSelectsNothing) {
    Scene scene = makeScene();
    // With no chart in the editor, even a band over a large part of the canvas selects nothing.
    EditorCell cell = cellWith(NoDec());
    EXPECT_EQ(chosen(cell, scene, Area{0, 0, 400, 300}), kNoChart);
}

TEST_F(GuiTest, ChartAreaByKind) {
    Scene scene = makeScene();
    ZevadOduda a = drawSeq(scene, "a", {{40, 40, 140, 80}});
    EditorCell cell = cellWith(a);
    const Area states = box(a.asSeq()->states[0].drawobj.items());
    const Area statesAndText = box({a.asSeq()->states[0].drawobj.items()[0], a.asSeq()->states[0].ctex});
    ChartBound bound = getBound(a);
    const Area labels = box({a.asSeq()->states[0].drawobj.items()[0], a.asSeq()->states[0].ctex,
                             bound.field(0), bound.field(1)});
    // The state's text sits inside its oval, so the states alone and the states with texts have
    // the same box.
    EXPECT_EQ(states, statesAndText);
    struct Case {
        std::string kind;
        Area expected;
    };
    // For a lone Seq, the "labels" kinds add the name and local-variables texts. "feedback" adds
    // nothing because a Seq has no feedback box. The "canvas" kinds equal the "chart" ones because
    // this is the only chart drawn so far.
    const std::vector<Case> cases{
        {"chart objects", statesAndText},
        {"chart objects labels", labels},
        {"chart objects labels feedback", labels},
        {"chart bound", box(getBoundBox(bound))},
        {"canvas objects", statesAndText},
        {"canvas objects labels", labels},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getChartArea(cell, SeqC("a"), scene.canvas, c.kind), c.expected) << c.kind;
    }
    // Kind strings must match exactly: a capital letter, a doubled blank, a leading blank, a
    // shortened word and the empty string are all rejected with the same message.
    for (const char* kind : {"Chart objects", "chart  objects", " chart objects", "chart", ""}) {
        EXPECT_EQ(failureOf([&] { getChartArea(cell, SeqC("a"), scene.canvas, kind); }),
                  full("ChartBounds: getChartArea: Called with incorrect string"))
            << kind;
    }
    // Chart "b" was never drawn, so both kinds report that it has no objects yet.
    for (const char* kind : {"chart objects", "chart feedback"}) {
        EXPECT_EQ(failureOf([&] { getChartArea(cell, SeqC("b"), scene.canvas, kind); }),
                  full("ChartBounds: getChartArea: No objects for chart b have been dropped yet!"))
            << kind;
    }
    // The kinds that take in feedback boxes and outlines, on a Feedback chart
    // around a second chart of the same canvas.
    ZevadOduda inner = drawSeq(scene, "i", {{40, 200, 140, 240}});
    ZevadOduda fb = drawFeedback(scene, inner, "{s}");
    EditorCell fbCell = cellWith(fb);
    // The layout is run through fbCell, but the queries below go through the first cell and still
    // find charts "i" and "FeedbackCi" on this canvas.
    redrawCanvas(fbCell, scene.canvas);
    const ChartBound fbBound = getBound(fb);
    const ChartBound innerBound = getBound(inner);
    const ChartBound aBound = getBound(a);
    const State& i0 = inner.asSeq()->states[0];
    const State& a0 = a.asSeq()->states[0];
    const std::vector<Handle> innerLabelled{i0.drawobj.items()[0], i0.ctex, innerBound.field(0),
                                            innerBound.field(1)};
    std::vector<Handle> innerAll = innerLabelled;
    innerAll.push_back(getBoundBox(innerBound));
    std::vector<Handle> canvasLabelled = innerLabelled;
    for (const Handle& h : {a0.drawobj.items()[0], a0.ctex, aBound.field(0), aBound.field(1)}) {
        canvasLabelled.push_back(h);
    }
    std::vector<Handle> canvasFeedback = canvasLabelled;
    canvasFeedback.push_back(getFBBox(fbBound));
    // For the Seq "i", the "feedback bound" kind adds its outline rectangle. For the Feedback
    // chart it covers only the feedback box and outline. The "canvas" kinds also take in chart a's
    // items, and the "canvas feedback" kind adds the feedback box.
    const std::vector<std::pair<ChartName, Case>> fbCases{
        {SeqC("i"), {"chart objects labels feedback bound", box(innerAll)}},
        {FeedbackC(SeqC("i")),
         {"chart objects labels feedback bound", box({getFBBox(fbBound), getBoundBox(fbBound)})}},
        {FeedbackC(SeqC("i")), {"chart feedback", box(getFBBox(fbBound))}},
        {FeedbackC(SeqC("i")), {"chart bound", box(getBoundBox(fbBound))}},
        {SeqC("i"), {"canvas objects labels", box(canvasLabelled)}},
        {SeqC("i"), {"canvas objects labels feedback", box(canvasFeedback)}},
    };
    for (const auto& [name, c] : fbCases) {
        EXPECT_EQ(getChartArea(cell, name, scene.canvas, c.kind), c.expected)
            << show(name) << " " << c.kind;
    }
    // A Seq has no feedback box, so "chart feedback" for "i" fails even though "i" lies inside a
    // Feedback chart.
    EXPECT_EQ(failureOf([&] { getChartArea(cell, SeqC("i"), scene.canvas, "chart feedback"); }),
              full("ChartBounds: getChartArea: No objects for chart i have been dropped yet!"));

    // A chart with no states is still measured by its texts.
    ZevadOduda empty = drawSeq(scene, "e", {});
    // With no states, the area is just the box of the name and local-variables texts.
    EXPECT_EQ(getChartArea(cell, SeqC("e"), scene.canvas, "chart objects labels"),
              box({getBound(empty).field(0), getBound(empty).field(1)}));
}

}  // namespace
