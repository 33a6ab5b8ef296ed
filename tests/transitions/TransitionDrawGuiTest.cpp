// Drawing transitions on a real canvas: a new line and a new loop (items,
// tags, options, stacking, record), the numbering and spacing of parallel
// lines in both directions, the first free side of new loops, a loop
// following its renamed state, hostile label texts, the rebuild of a chart
// window's stored transitions, and the handlers of a window staying bounded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/ChartEdits.h"
#include "charts/ChartFocus.h"
#include "charts/ChartLookups.h"
#include "tests/charts/ChartFixtures.h"
#include "tests/transitions/TransitionFixtures.h"
#include "tk/Canvas.h"
#include "tk/Widgets.h"
#include "transitions/LoopGeometry.h"
#include "transitions/Transition.h"
#include "transitions/TransitionRecords.h"

namespace {

using namespace qob;
using namespace qob::transitions;
using namespace transtest;

class Draw : public TwoStatesTest {
protected:
    // Draws a transition as the Add New Transition dialog's OK would once
    // the label is given.
    TransInfo add(const State& from, const State& to, const std::string& text) {
        const Handle label =
            createLabel(w.canvas, text, labelTags(SeqC("C"), from, from == to));
        drawNewTransition(cell, from, to, label, kNewTransitionCode, Orientation::None);
        qobtest::pump();
        return stored().back();
    }


    // Item ids in display order, lowest first.
    std::vector<long> displayOrder() const { return tk::Canvas(w.canvas).ids("all"); }
    size_t placeOf(const Handle& item) const {
        const std::vector<long> ids = displayOrder();
        return std::find(ids.begin(), ids.end(), item.itemId()) - ids.begin();
    }
};

TEST_F(Draw, NewLineItemsTagsStackingAndRecord) {
    const TransInfo t = add(a, b, "go / stop");
    EXPECT_EQ(tagsOf(t.ttext),
              (std::vector<std::string>{t.ttext.tag(), "chart", "inchartC", "tlabela"}));
    EXPECT_EQ(tagsOf(t.tline), (std::vector<std::string>{t.tline.tag(), "chart", "inchartC",
                                                          "transition", "froma", "tob"}));
    EXPECT_EQ(t.ttext.cget("-text"), "go / stop");
    EXPECT_EQ(t.ttext.cget("-font"), "Helvetica");
    EXPECT_EQ(t.tline.cget("-arrow"), "last");
    EXPECT_EQ(t.tline.cget("-smooth"), "true");
    EXPECT_GT(placeOf(t.tline), placeOf(t.ttext));  // the line lies above its label

    EXPECT_EQ(t.com, "go / stop");
    EXPECT_EQ(t.uid, 1);
    EXPECT_EQ(t.fromstate, a);
    EXPECT_EQ(t.tostate, b);
    EXPECT_EQ(t.frombb, stateFBBox(a));
    EXPECT_EQ(t.tobb, stateFBBox(b));
    EXPECT_TRUE(t.ttextpos == Orientation::LeftofLn || t.ttextpos == Orientation::RightofLn);
    EXPECT_EQ(coordsOf(t.tline), expectedPoints(t, 1, w.canvas));
    EXPECT_TRUE(labelInPlace(t, 1, w.canvas));
}

TEST_F(Draw, NewLineGivesTheKeyboardFocusToItsCanvas) {
    const Window other = makeWindow();
    qobtest::forceFocus(other.canvas.path());
    add(a, b, "go");
    EXPECT_EQ(tk::focusedPath(), w.canvas.path());
}

TEST_F(Draw, ParallelLinesAreNumberedInBothDirectionsAndSpaced) {
    const TransInfo first = add(a, b, "1");
    const TransInfo second = add(b, a, "2");
    EXPECT_EQ(second.uid, 2);
    EXPECT_EQ(coordsOf(first.tline), expectedPoints(first, 2, w.canvas));
    EXPECT_EQ(coordsOf(second.tline), expectedPoints(second, 2, w.canvas));
    const TransInfo third = add(a, b, "3");
    EXPECT_EQ(third.uid, 3);
    for (const TransInfo& t : {first, second, third}) {
        EXPECT_EQ(coordsOf(t.tline), expectedPoints(storedCopy(t), 3, w.canvas)) << t.com;
        EXPECT_TRUE(labelInPlace(t, 3, w.canvas)) << t.com;
    }
    // Three distinct curves.
    EXPECT_NE(coordsOf(first.tline), coordsOf(second.tline));
    EXPECT_NE(coordsOf(first.tline), coordsOf(third.tline));
    EXPECT_NE(coordsOf(second.tline), coordsOf(third.tline));
}

TEST_F(Draw, NewLoopItemsTagsAndRecord) {
    const TransInfo loop = add(a, a, "tick");
    EXPECT_EQ(tagsOf(loop.ttext), (std::vector<std::string>{loop.ttext.tag(), "chart",
                                                             "inchartC", "tlabela", "movewitha"}));
    EXPECT_EQ(tagsOf(loop.tline),
              (std::vector<std::string>{loop.tline.tag(), "chart", "inchartC", "looptransition",
                                        "movewitha", "ifnewmovewitha"}));
    EXPECT_EQ(loop.tline.cget("-splinesteps"), "100");
    EXPECT_EQ(loop.tline.cget("-arrow"), "last");
    EXPECT_GT(placeOf(loop.tline), placeOf(loop.ttext));
    EXPECT_EQ(loop.uid, 10000);
    EXPECT_EQ(loop.ttextpos, Orientation::LeftofLp);
    EXPECT_EQ(loop.frombb, (FBox{}));
    std::vector<int> left;
    for (const Point& p : calcLoopPoints(Orientation::LeftofLp,
                                         calcOffset(Orientation::LeftofLp, stateFBBox(a)))) {
        left.push_back(p.x);
        left.push_back(p.y);
    }
    EXPECT_EQ(coordsOf(loop.tline), left);
    EXPECT_EQ(boxOf(loop.ttext).x2, boxOf(loop.tline).x1);
}

TEST_F(Draw, LoopsTakeTheFirstFreeSide) {
    const Orientation sides[] = {Orientation::LeftofLp, Orientation::Top, Orientation::RightofLp,
                                 Orientation::Bottom, Orientation::LeftofLp};
    for (Orientation side : sides) EXPECT_EQ(add(a, a, "l").ttextpos, side);
    // A loop on b and the lines of a take no side of a new loop on b.
    add(a, b, "line");
    EXPECT_EQ(add(b, b, "l").ttextpos, Orientation::LeftofLp);
}

TEST_F(Draw, LoopFollowsItsStateAfterARename) {
    const TransInfo loop = add(a, a, "tick");
    const State renamed = setStateName("renamed", a);
    charts::replaceState(cell, a, renamed);
    for (const TransInfo& t : stored()) updateTransTags(a, renamed, t);
    const std::vector<int> before = coordsOf(loop.tline);
    const Box labelBefore = boxOf(loop.ttext);
    tk::Canvas(w.canvas).move("movewithrenamed", 25, 5);
    std::vector<int> moved = before;
    for (size_t i = 0; i < moved.size(); ++i) moved[i] += i % 2 == 0 ? 25 : 5;
    EXPECT_EQ(coordsOf(loop.tline), moved);
    EXPECT_EQ(boxOf(loop.ttext).x1, labelBefore.x1 + 25);
    // Turning it still works on the renamed state.
    moveLoopOrient(cell, [&] { return storedCopy(loop); });
    EXPECT_EQ(storedCopy(loop).ttextpos, Orientation::Top);
}

TEST_F(Draw, HostileLabelsAreDrawnLiterally) {
    const std::string texts[] = {"[exit]", "{a b", "x}", "say \"hi\"", "$x / y", "back\\slash",
                                 "a%20b [set ::pwned 1]"};
    for (const std::string& text : texts) {
        const TransInfo line = add(a, b, text);
        const TransInfo loop = add(b, b, text);
        EXPECT_EQ(line.ttext.cget("-text"), text);
        EXPECT_EQ(line.com, text);
        EXPECT_EQ(loop.ttext.cget("-text"), text);
        EXPECT_EQ(loop.com, text);
    }
    EXPECT_EQ(tk::eval({"info", "exists", "::pwned"}), "0");
}

TEST_F(Draw, FailureBeforeTheRecordLeavesNothing) {
    // A source state no chart holds: the count fails after the line item is
    // made; both the line and the label go again.
    const State stray = drawState(w, "C", "stray", 200, 320, 300, 360);
    const size_t items = displayOrder().size();
    const Handle label = createLabel(w.canvas, "x", labelTags(SeqC("C"), stray, false));
    EXPECT_THROW(drawNewTransition(cell, stray, b, label, kNewTransitionCode, Orientation::None),
                 base::UserError);
    EXPECT_EQ(displayOrder().size(), items);
    EXPECT_TRUE(stored().empty());
    const Handle loopLabel = createLabel(w.canvas, "x", labelTags(SeqC("C"), stray, true));
    EXPECT_THROW(drawNewTransition(cell, stray, stray, loopLabel, kNewTransitionCode,
                                   Orientation::None),
                 base::UserError);
    EXPECT_EQ(displayOrder().size(), items);
}

TEST_F(Draw, AndCompositionInFocusIsRefusedForLinesAndLoops) {
    // C (a, b) composed with D (c, d) in one window, the composition in focus.
    const State c = drawState(w, "D", "c", 60, 320, 160, 360);
    const State d = drawState(w, "D", "d", 300, 320, 400, 360);
    ChartWnd andWnd = record(w, "C", true);
    andWnd.boundbox =
        outlines::createChartBound(EditorCell(), w.canvas, AndC(SeqC("C"), SeqC("D")), "");
    cell = cellWith(And(andWnd, seqChart("C", w, {a, b}, {}, false),
                        seqChart("D", w, {c, d}, {}, false)));
    const size_t items = displayOrder().size();
    struct Case { State from, to; };
    for (const Case& k : {Case{a, b}, Case{a, a}, Case{c, c}}) {
        SCOPED_TRACE(k.from.name + " to " + k.to.name);
        const Handle label =
            createLabel(w.canvas, "x", labelTags(SeqC("C"), k.from, k.from == k.to));
        EXPECT_EQ(charttest::failureOf([&] {
                      drawNewTransition(cell, k.from, k.to, label, kNewTransitionCode,
                                        Orientation::None);
                  }),
                  charttest::full("Can't apply this operation to the selected chart!"));
        EXPECT_EQ(displayOrder().size(), items);
    }
    EXPECT_TRUE(stored("C").empty());
    EXPECT_TRUE(stored("D").empty());
}

TEST_F(Draw, HandlersOfAWindowStayBoundedAsLinesComeAndGo) {
    auto round = [&](int n) {
        for (int i = 0; i < n; ++i) {
            const TransInfo t = add(i % 2 == 0 ? a : b, i % 2 == 0 ? b : a, "l");
            deleteTransitionItems(w.canvas, [&] { return storedCopy(t); }, cell);
            qobtest::pump();
        }
    };
    round(10);
    const size_t settled = tk::liveHandlers();
    round(1000);
    EXPECT_EQ(tk::liveHandlers(), settled);
    EXPECT_TRUE(stored().empty());
    // The window holds its canvas alone: the transition menu is the editor's
    // one, made when first opened.
    EXPECT_EQ(tk::splitList(tk::eval({"winfo", "children", w.top.path()})).size(), 1u)
        << "the canvas";
}

// ---------------------------------------------------------------------------
// Rebuilding a chart window from a chart file

class Rebuild : public Draw {
protected:
    // A stored transition as the chart file reader gives it.
    static TransInfo storedLine(const State& from, const State& to, const std::string& text,
                                int number, Orientation side) {
        TransInfo t = transInfo();
        t.fromstate = from;
        t.tostate = to;
        t.com = text;
        t.uid = number;
        t.ttextpos = side;
        return t;
    }
};

TEST_F(Rebuild, LinesAreNumberedAfreshAndLoopsComeBackOnTheirSides) {
    // Numbers that do not run 1 to n are given afresh in stored order.
    const std::vector<TransInfo> file{
        storedLine(a, b, "second", 2, Orientation::LeftofLn),
        storedLine(b, a, "first", 2, Orientation::RightofLn),
        storedLine(a, a, "top", 10222, Orientation::Top),
        storedLine(a, a, "bottom", 10000, Orientation::Bottom),
        storedLine(b, b, "hand edited", 7, Orientation::LeftofLn),
    };
    redrawTrans(cell, w.canvas, SeqC("C"), file);
    qobtest::pump();
    const std::vector<TransInfo> now = stored();
    ASSERT_EQ(now.size(), 5u);
    EXPECT_EQ(now[0].com, "second");
    EXPECT_EQ(now[0].uid, 1);
    EXPECT_EQ(now[1].com, "first");
    EXPECT_EQ(now[1].uid, 2);
    EXPECT_EQ(now[2].ttextpos, Orientation::Top);
    EXPECT_EQ(now[3].ttextpos, Orientation::Bottom);
    EXPECT_EQ(now[4].ttextpos, Orientation::LeftofLp);
    EXPECT_EQ(now[2].uid, 10222);
    EXPECT_LT(boxOf(now[2].tline).y1, boxOf(a.drawobj.first()).y1);
    EXPECT_GT(boxOf(now[3].tline).y2, boxOf(a.drawobj.first()).y2);
    for (const TransInfo& t : {now[0], now[1]}) {
        EXPECT_EQ(coordsOf(t.tline), expectedPoints(t, 2, w.canvas));
        EXPECT_TRUE(labelInPlace(t, 2, w.canvas, t.ttextpos)) << t.com;
    }
    // A rebuilt loop's label moves with its state; a line's does not.
    EXPECT_EQ(tagsOf(now[2].ttext).back(), "movewitha");
    EXPECT_EQ(tagsOf(now[0].ttext).back(), "tlabela");
}

TEST_F(Rebuild, StoredNumbersOneToNInAnyOrderAreKept) {
    // A flipped label moves its line to the end of the list; the saved file
    // then lists number 2 before number 1, and each label must come back on
    // its own curve.
    redrawTrans(cell, w.canvas, SeqC("C"),
                {storedLine(a, b, "second", 2, Orientation::LeftofLn),
                 storedLine(b, a, "first", 1, Orientation::RightofLn),
                 storedLine(a, b, "third", 3, Orientation::LeftofLn)});
    qobtest::pump();
    const std::vector<TransInfo> now = stored();
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(now[0].com, "second");
    EXPECT_EQ(now[0].uid, 2);
    EXPECT_EQ(now[1].com, "first");
    EXPECT_EQ(now[1].uid, 1);
    EXPECT_EQ(now[2].uid, 3);
    for (const TransInfo& t : now) {
        EXPECT_EQ(coordsOf(t.tline), expectedPoints(t, 3, w.canvas)) << t.com;
    }
}

TEST_F(Rebuild, StoredSideOfALineIsKept) {
    // Draw it once to learn the side the geometry chooses, then rebuild it
    // with the other side stored.
    const TransInfo probe = add(a, b, "probe");
    const Orientation chosen = probe.ttextpos;
    deleteTransitionItems(w.canvas, [&] { return storedCopy(probe); }, cell);
    qobtest::pump();
    const Orientation other =
        chosen == Orientation::LeftofLn ? Orientation::RightofLn : Orientation::LeftofLn;
    redrawTrans(cell, w.canvas, SeqC("C"), {storedLine(a, b, "kept", 1, other)});
    EXPECT_EQ(stored().back().ttextpos, other);
    EXPECT_TRUE(labelInPlace(stored().back(), 1, w.canvas, other));
    redrawTrans(cell, w.canvas, SeqC("C"), {storedLine(b, a, "same", 1, chosen)});
    EXPECT_EQ(stored().size(), 2u);
}

TEST_F(Rebuild, TransitionWithAForeignEndGivesADebugLine) {
    const State foreign = nullState("elsewhere");
    testing::internal::CaptureStdout();
    redrawTrans(cell, w.canvas, SeqC("C"),
                {storedLine(a, foreign, "lost [x]", 1, Orientation::LeftofLn),
                 storedLine(a, b, "kept", 1, Orientation::LeftofLn)});
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out,
              "\"Debug: Transition: redrawTrans: not drawn, a state is not in chart C: "
              "transition from a to elsewhere labelled lost [x]\"\n");
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored().front().com, "kept");
    redrawTrans(cell, w.canvas, SeqC("C"), {});
    EXPECT_EQ(stored().size(), 1u);
}

}  // namespace
