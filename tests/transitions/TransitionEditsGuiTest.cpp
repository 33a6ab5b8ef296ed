// Changing drawn transitions on a real canvas: turning loops around their
// state, the first free side of a new loop, flipping a line's label, and
// deleting transitions with the respacing of the lines that remain, also
// from a window that does not have the focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/ChartEdits.h"
#include "charts/ChartLookups.h"
#include "tests/transitions/TransitionFixtures.h"
#include "transitions/LoopGeometry.h"
#include "transitions/TransitionEdits.h"
#include "transitions/TransitionRecords.h"

namespace {

using namespace qob;
using namespace qob::transitions;
using namespace transtest;

using Edits = TwoStatesTest;

TEST_F(Edits, LoopTurnsAroundItsStateAndRecordsEachSide) {
    const TransInfo loop = loopItems(w, "C", a, Orientation::LeftofLp, "tick");
    cell = cellWith(seqChart("C", w, {a, b}, {loop}));
    // The chart is snapshotted before any turn so the last check can show that a full round of
    // turns, each recording a new side, leaves the top chart comparing equal.
    const ZevadOduda before = charts::getTopZevadOduda(cell);
    // The loop is first drawn on the left, so the four turns run Top, RightofLp, Bottom and back
    // to LeftofLp, one whole round.
    drawLoopAtOrientation(cell, loop, Orientation::LeftofLp);
    const Orientation expected[] = {Orientation::Top, Orientation::RightofLp, Orientation::Bottom,
                                    Orientation::LeftofLp};
    for (Orientation side : expected) {
        SCOPED_TRACE(show(side));
        // The lambda reads the stored record afresh on every call, so each turn starts from the
        // side the previous turn recorded.
        moveLoopOrient(cell, [&] { return storedCopy(loop); });
        EXPECT_EQ(storedCopy(loop).ttextpos, side);
        std::vector<int> points;
        // The expected coordinates come from the same loop geometry, flattened into x, y pairs in
        // the order coordsOf returns them.
        for (const Point& p : calcLoopPoints(side, calcOffset(side, stateFBBox(a)))) {
            points.push_back(p.x);
            points.push_back(p.y);
        }
        EXPECT_EQ(coordsOf(loop.tline), points);
        const Box l = boxOf(loop.tline), t = boxOf(loop.ttext);
        // The label lies outside the loop's box when at least one of the four edge separations
        // holds, e.g. the label's right edge at or left of the loop's left edge.
        const bool outside = t.x2 <= l.x1 || t.x1 >= l.x2 || t.y2 <= l.y1 || t.y1 >= l.y2;
        EXPECT_TRUE(outside);
    }
    // The equality of charts does not look at a loop's side.
    EXPECT_EQ(charts::getTopZevadOduda(cell), before);
}

TEST_F(Edits, LoopNotYetInTheChartIsDrawnButNotRecorded) {
    const TransInfo loop = loopItems(w, "C", a, Orientation::Bottom, "tick");
    cell = cellWith(seqChart("C", w, {a, b}));
    // The chart holds no transitions, so the loop is only drawn. The right side puts the line's
    // left edge past the state's right edge, with 5 units of slack.
    drawLoopAtOrientation(cell, loop, Orientation::RightofLp);
    EXPECT_TRUE(stored().empty());
    EXPECT_GT(boxOf(loop.tline).x1, boxOf(a.drawobj.first()).x2 - 5);
}

TEST_F(Edits, NewLoopTakesTheFirstFreeSide) {
    const TransInfo top = loopItems(w, "C", a, Orientation::Top, "1");
    const TransInfo left = loopItems(w, "C", a, Orientation::LeftofLp, "2");
    const TransInfo onB = loopItems(w, "C", b, Orientation::RightofLp, "3");
    const TransInfo line = lineItems(w, "C", a, b, 1, "4");
    cell = cellWith(seqChart("C", w, {a, b}, {top, left, onB, line}));
    const TransInfo fresh = loopItems(w, "C", a, Orientation::Bottom, "new");
    // On a, Top and LeftofLp are taken, while the line and b's loop do not count. Taking sides in
    // the order LeftofLp, Top, RightofLp, Bottom gives RightofLp; the fresh loop's own Bottom is
    // not consulted.
    EXPECT_EQ(freeLoopOrientation(cell, fresh), Orientation::RightofLp);
    const TransInfo onBFresh = loopItems(w, "C", b, Orientation::Bottom, "new");
    // On b only RightofLp is taken, so the first free side is LeftofLp.
    EXPECT_EQ(freeLoopOrientation(cell, onBFresh), Orientation::LeftofLp);
}

class ThreeLines : public Edits {
protected:
    void SetUp() override {
        Edits::SetUp();
        one = lineItems(w, "C", a, b, 1, "one");
        two = lineItems(w, "C", b, a, 2, "two");
        three = lineItems(w, "C", a, b, 3, "three");
        cell = cellWith(seqChart("C", w, {a, b}, {one, two, three}));
        // The redraw follows the pass's installation, so the tests below start from labels placed
        // on sides chosen afresh.
        installTransitionPass(cell, w.top);
        redrawWindowTransitions(cell, w.top);
    }
    TransInfo one, two, three;
};

TEST_F(ThreeLines, FlipKeepsTheNumbersAndMovesTheRecordToTheEnd) {
    const Orientation first = storedCopy(one).ttextpos;
    // The pass placed the labels on sides chosen afresh; the flip turns the
    // stored side.
    tk::Cell<TransInfo> handler(one);
    // The flip moves the record of "one" to the end of the stored list but keeps its number 1, as
    // order() shows in "text:number" pairs.
    flipLabelSide(cell, handler);
    EXPECT_EQ(order(), (std::vector<std::string>{"two:2", "three:3", "one:1"}));
    const Orientation flipped = storedCopy(one).ttextpos;
    EXPECT_NE(flipped, first);
    // The handler's cell is updated too, so a second flip through it starts from the new side.
    EXPECT_EQ(handler.get().ttextpos, flipped);
    EXPECT_TRUE(labelInPlace(one, 3, w.canvas, flipped));
    EXPECT_EQ(coordsOf(one.tline), expectedPoints(one, 3, w.canvas));

    // A second flip returns to the first side; the order stays as it is, since the record is
    // already last.
    flipLabelSide(cell, handler);
    EXPECT_EQ(storedCopy(one).ttextpos, first);
    EXPECT_TRUE(labelInPlace(one, 3, w.canvas, first));
    EXPECT_EQ(order(), (std::vector<std::string>{"two:2", "three:3", "one:1"}));
}

TEST_F(ThreeLines, DeletingNumberOneRenumbersAndRespacesTheOthers) {
    const Window other = makeWindow();
    // Focus is on another window, so deleting from w.canvas must not depend on that canvas having
    // focus.
    qobtest::forceFocus(other.canvas.path());
    deleteTransitionItems(w.canvas, [&] { return storedCopy(one); }, cell);
    // The remaining lines are renumbered in stored order, so 2 becomes 1 and 3 becomes 2. The
    // deleted items are gone at once; the respaced coordinates are checked only after the pump.
    EXPECT_EQ(order(), (std::vector<std::string>{"two:1", "three:2"}));
    EXPECT_FALSE(itemExists(one.ttext));
    EXPECT_FALSE(itemExists(one.tline));
    qobtest::pump();
    const TransInfo two1 = storedCopy(two), three2 = storedCopy(three);
    EXPECT_EQ(coordsOf(two.tline), expectedPoints(two1, 2, w.canvas));
    EXPECT_EQ(coordsOf(three.tline), expectedPoints(three2, 2, w.canvas));
    EXPECT_TRUE(labelInPlace(three2, 2, w.canvas));
    // A second delete of the same transition finds nothing and does nothing.
    const TransInfo gone = one;
    // The record of the deleted transition is looked up again in the cell; this delete must
    // neither throw nor change the list.
    EXPECT_NO_THROW(
        deleteTransitionItems(w.canvas, [&] { return charts::updateT(cell, gone); }, cell));
    EXPECT_EQ(order(), (std::vector<std::string>{"two:1", "three:2"}));
}

TEST_F(Edits, DeletingALoopRemovesItsItems) {
    const TransInfo loop = loopItems(w, "C", a, Orientation::LeftofLp, "tick");
    cell = cellWith(seqChart("C", w, {a, b}, {loop}));
    deleteTransitionItems(w.canvas, [&] { return storedCopy(loop); }, cell);
    qobtest::pump();
    EXPECT_TRUE(stored().empty());
    EXPECT_FALSE(itemExists(loop.ttext));
    EXPECT_FALSE(itemExists(loop.tline));
}

TEST_F(Edits, FlipRecordsInTheChartHoldingTheLineWhicheverHasTheFocus) {
    // Two charts composed in one window; the second has the focus.
    const State c = drawState(w, "D", "c", 60, 320, 160, 360);
    const State d = drawState(w, "D", "d", 300, 320, 400, 360);
    const TransInfo ab = lineItems(w, "C", a, b, 1, "ab");
    const TransInfo cd = lineItems(w, "D", c, d, 1, "cd");
    const ZevadOduda first = seqChart("C", w, {a, b}, {ab}, false);
    // Only the second chart, D, is built with its last argument true; the line flipped below
    // belongs to C.
    const ZevadOduda second = seqChart("D", w, {c, d}, {cd}, true);
    ChartWnd andWnd = record(w, "C", false);
    andWnd.boundbox = outlines::createChartBound(EditorCell(), w.canvas,
                                                 AndC(SeqC("C"), SeqC("D")), "");
    cell = cellWith(And(andWnd, first, second));
    redrawWindowTransitions(cell, w.top);
    const Orientation before = storedCopy(ab).ttextpos;
    flipLabelSide(cell, tk::Cell<TransInfo>(ab));
    EXPECT_NE(storedCopy(ab).ttextpos, before);
    // D's stored side must still match its own record after the flip made in C.
    EXPECT_EQ(stored("D").front().ttextpos, storedCopy(cd).ttextpos);
    EXPECT_EQ(stored("C").size(), 1u);
    EXPECT_EQ(stored("D").size(), 1u);
}

TEST_F(Edits, HostileLabelsStayLiteralThroughFlipAndDelete) {
    // The texts carry brackets, braces, quotes, a dollar sign and a backslash. They must stay
    // literal, and ::pwned must never come to exist.
    const std::string texts[] = {"[exit]", "{a} b}", "say \"hi\"", "$x / y", "back\\slash",
                                 "a%20b [set ::pwned 1]"};
    std::vector<TransInfo> lines;
    int uid = 1;
    // The lines get numbers 1 to 6 in the order of the texts, all running from a to b.
    for (const std::string& text : texts) lines.push_back(lineItems(w, "C", a, b, uid++, text));
    cell = cellWith(seqChart("C", w, {a, b}, lines));
    redrawWindowTransitions(cell, w.top);
    for (const TransInfo& t : lines) {
        flipLabelSide(cell, tk::Cell<TransInfo>(t));
        EXPECT_EQ(t.ttext.cget("-text"), t.com);
        EXPECT_EQ(storedCopy(t).com, t.com);
    }
    deleteTransitionItems(w.canvas, [&] { return storedCopy(lines.front()); }, cell);
    qobtest::pump();
    EXPECT_EQ(tk::eval({"info", "exists", "::pwned"}), "0");
    // The delete removes exactly one record, leaving five.
    EXPECT_EQ(stored().size(), lines.size() - 1);
}

}  // namespace
