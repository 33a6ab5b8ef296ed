// Redraws on a real canvas: the lines of a dragged state follow it, a drop
// puts the labels beside the new lines without changing the chart, and the
// chart windows' transition pass respaces the lines of every chart shown in
// a window, whichever window has the focus.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Failure.h"
#include "charts/ChartEdits.h"
#include "charts/ChartLookups.h"
#include "charts/ZevadOduda.h"
#include "outlines/Bindings.h"
#include "tests/transitions/TransitionFixtures.h"
#include "transitions/TransitionCanvas.h"
#include "transitions/TransitionGeometry.h"
#include "transitions/TransitionRedraw.h"

namespace {

using namespace qob;
using namespace qob::transitions;
using namespace transtest;

void dragBy(const Window& w, const State& s, int dx, int dy) {
    tk::exec({w.canvas.path(), "move", "movewith" + s.name, dx, dy});
}

class Redraws : public qobtest::GuiTest {
protected:
    void SetUp() override {
        w = makeWindow();
        a = drawState(w, "C", "a", 40, 40, 140, 80);
        b = drawState(w, "C", "b", 260, 200, 360, 240, StateType::Decomposed);
        c = drawState(w, "C", "c", 40, 300, 140, 340);
        ab = lineItems(w, "C", a, b, 1, "a to b");
        ba = lineItems(w, "C", b, a, 2, "b to a");
        bc = lineItems(w, "C", b, c, 1, "b to c");
        ac = lineItems(w, "C", a, c, 1, "a to c");
        loop = transInfo();
        loop.fromstate = loop.tostate = b;
        loop.ttext = tk::createItem(w.canvas, tk::Kind::Text, {300, 180}, {{"-text", "loop"}},
                                    {"chart", "inchartC", "tlabelb", "movewithb"});
        loop.tline = tk::createItem(w.canvas, tk::Kind::Line, {300, 190, 310, 195}, {},
                                    {"chart", "inchartC", "looptransition", "movewithb"});
        loop.ttextpos = Orientation::Top;
        loop.uid = 10000;
        cell = cellWith(seqChart("C", w, {a, b, c}, {ab, loop, ba, bc, ac}));
        redrawWindowTransitions(cell, w.top);
    }

    std::vector<TransInfo> stored() const { return storedIn(cell, "C"); }

    Window w;
    State a, b, c;
    TransInfo ab, ba, bc, ac, loop;
    EditorCell cell;
};

TEST_F(Redraws, PassDrawsEveryLineOfTheWindow) {
    EXPECT_EQ(coordsOf(ab.tline), expectedPoints(ab, 2, w.canvas));
    EXPECT_EQ(coordsOf(ba.tline), expectedPoints(ba, 2, w.canvas));
    EXPECT_EQ(coordsOf(bc.tline), expectedPoints(bc, 1, w.canvas));
    EXPECT_EQ(coordsOf(ac.tline), expectedPoints(ac, 1, w.canvas));
    for (const TransInfo* t : {&ab, &ba, &bc, &ac}) {
        EXPECT_TRUE(labelInPlace(*t, t == &ab || t == &ba ? 2 : 1, w.canvas)) << t->com;
    }
    // b is a rectangle: its ends lie on the rectangle's edges.
    const std::vector<int> p = coordsOf(bc.tline);
    const Box box = boxOf(b.drawobj.first());
    EXPECT_TRUE(p[0] == box.x1 || p[0] == box.x2 || p[1] == box.y1 || p[1] == box.y2);
    // The loop is not a line: untouched.
    EXPECT_EQ(coordsOf(loop.tline), (std::vector<int>{300, 190, 310, 195}));
}

TEST_F(Redraws, DragStepMovesOnlyTheDraggedStatesLines) {
    const std::vector<int> acBefore = coordsOf(ac.tline);
    const Box labelBefore = boxOf(ab.ttext);
    const std::vector<int> loopBefore = coordsOf(loop.tline);
    dragBy(w, b, 50, 30);
    redrawTransMove(cell, [this] { return charts::updateS(cell, b); });
    EXPECT_EQ(coordsOf(ab.tline), expectedPoints(ab, 2, w.canvas));
    EXPECT_EQ(coordsOf(ba.tline), expectedPoints(ba, 2, w.canvas));
    EXPECT_EQ(coordsOf(bc.tline), expectedPoints(bc, 1, w.canvas));
    EXPECT_EQ(coordsOf(ac.tline), acBefore);
    EXPECT_EQ(boxOf(ab.ttext), labelBefore);
    EXPECT_EQ(coordsOf(loop.tline), (std::vector<int>{loopBefore[0] + 50, loopBefore[1] + 30,
                                                       loopBefore[2] + 50, loopBefore[3] + 30}));
}

TEST_F(Redraws, DropPutsLabelsBesideTheNewLinesAndKeepsTheChart) {
    const std::vector<TransInfo> before = stored();
    dragBy(w, a, 200, 150);
    redrawTransMove(cell, [this] { return charts::updateS(cell, a); });
    redrawTransDrop(cell, [this] { return charts::updateS(cell, a); });
    EXPECT_TRUE(labelInPlace(ab, 2, w.canvas));
    EXPECT_TRUE(labelInPlace(ba, 2, w.canvas));
    EXPECT_TRUE(labelInPlace(ac, 1, w.canvas));
    const std::vector<TransInfo> after = stored();
    ASSERT_EQ(after, before);
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].ttextpos, before[i].ttextpos);
        EXPECT_EQ(after[i].midpoint, before[i].midpoint);
        EXPECT_EQ(after[i].uid, before[i].uid);
    }
}

TEST_F(Redraws, DropOfAStateThatIsGoneDoesNothing) {
    const std::vector<int> points = coordsOf(ab.tline);
    charts::deleteState(cell, a);
    const State gone = a;
    EXPECT_NO_THROW(redrawTransDrop(cell, [this, gone] { return charts::updateS(cell, gone); }));
    EXPECT_EQ(coordsOf(ab.tline), points);
}

TEST_F(Redraws, OneTransitionRedrawnOnItsOwnCanvas) {
    dragBy(w, c, 0, 40);
    const TransInfo r = redrawAfterDrop(cell, w.canvas, bc);
    EXPECT_EQ(coordsOf(bc.tline), expectedPoints(bc, 1, w.canvas));
    EXPECT_TRUE(labelInPlace(bc, 1, w.canvas));
    EXPECT_EQ(r, bc);
    // A loop goes to its recorded side.
    redrawAfterDrop(cell, w.canvas, loop);
    const Box l = boxOf(loop.tline);
    const Box s = boxOf(b.drawobj.first());
    EXPECT_LT(l.y1, s.y1);
    EXPECT_EQ(boxOf(loop.ttext).y2, l.y1);
    // Items deleted meanwhile: nothing is sent.
    ac.tline.destroy();
    EXPECT_NO_THROW(redrawAfterDrop(cell, w.canvas, ac));
}

TEST_F(Redraws, PassRespacesAfterADeletionFromAnotherWindow) {
    // Three parallel lines; number 1 is deleted while another window has the
    // focus.
    const TransInfo third = lineItems(w, "C", a, b, 3, "third");
    charts::addTransition(cell, SeqC("C"), third);
    redrawWindowTransitions(cell, w.top);
    EXPECT_EQ(coordsOf(third.tline), expectedPoints(third, 3, w.canvas));

    const Window other = makeWindow();
    const State o = drawState(other, "D", "o", 40, 40, 140, 80);
    const State p = drawState(other, "D", "p", 300, 40, 400, 80);
    const TransInfo op = lineItems(other, "D", o, p, 1, "o to p");
    installTransitionPass(cell, w.top);
    installTransitionPass(cell, other.top);
    qobtest::forceFocus(other.canvas.path());

    charts::deleteTransition(cell, SeqC("C"), ab);
    ab.ttext.destroy();
    ab.tline.destroy();
    requestTransitionPass(w.top);
    qobtest::pump();

    const std::vector<TransInfo> now = stored();
    TransInfo ba2, third2;
    for (const TransInfo& t : now) {
        if (t == ba) ba2 = t;
        if (t == third) third2 = t;
    }
    EXPECT_EQ(ba2.uid, 1);
    EXPECT_EQ(third2.uid, 2);
    EXPECT_EQ(coordsOf(ba.tline), expectedPoints(ba2, 2, w.canvas));
    EXPECT_EQ(coordsOf(third.tline), expectedPoints(third2, 2, w.canvas));
    EXPECT_TRUE(labelInPlace(third2, 2, w.canvas));
    // The other window's line was not drawn by this pass.
    EXPECT_EQ(coordsOf(op.tline), (std::vector<int>{1, 1, 10, 10, 20, 20}));
}

TEST_F(Redraws, PassIsBoundOncePerWindow) {
    const size_t before = tk::liveHandlers();
    for (int i = 0; i < 5; ++i) installTransitionPass(cell, w.top);
    // One handler for the window, on the chart windows' tag.
    EXPECT_EQ(tk::liveHandlers(), before + 1);
    const std::string script = tk::eval(
        {"bind", outlines::chartWindowTag().name(), outlines::globaldroptransitionevent});
    EXPECT_EQ(std::count(script.begin(), script.end(), '\n'), 0) << script;
    EXPECT_FALSE(script.empty());
}

// Pressing Control-Alt-t in a chart window runs the pass whether or not the
// system asked for one, each time it is pressed, also right after a pass
// the system asked for has run.
TEST_F(Redraws, KeyPressInTheChartWindowAlwaysRunsThePass) {
    installTransitionPass(cell, w.top);
    qobtest::forceFocus(w.canvas.path());
    auto press = [&] {
        tk::generateEventNow(w.canvas, outlines::globaldroptransitionevent);
        qobtest::pump();
    };
    const std::vector<std::pair<int, int>> drags{{100, 0}, {0, 60}, {-80, 20}};
    for (const auto& [dx, dy] : drags) {
        dragBy(w, a, dx, dy);
        press();
        EXPECT_EQ(coordsOf(ab.tline), expectedPoints(ab, 2, w.canvas)) << dx << "," << dy;
        EXPECT_EQ(coordsOf(ac.tline), expectedPoints(ac, 1, w.canvas)) << dx << "," << dy;
        EXPECT_TRUE(labelInPlace(ab, 2, w.canvas)) << dx << "," << dy;
    }
    // A pass the system asked for, then a key press.
    dragBy(w, a, 30, 30);
    requestTransitionPass(w.top);
    qobtest::pump();
    dragBy(w, a, 0, 50);
    press();
    EXPECT_EQ(coordsOf(ab.tline), expectedPoints(ab, 2, w.canvas));
    // The system's requests still give their pass after key presses.
    dragBy(w, a, 40, 0);
    requestTransitionPass(w.top);
    qobtest::pump();
    EXPECT_EQ(coordsOf(ac.tline), expectedPoints(ac, 1, w.canvas));
}

TEST_F(Redraws, RequestsInARowGiveOnePassThatSeesTheLastState) {
    installTransitionPass(cell, w.top);
    dragBy(w, a, 100, 0);
    requestTransitionPass(w.top);
    dragBy(w, a, 0, 60);
    requestTransitionPass(w.top);
    qobtest::pump();
    EXPECT_EQ(coordsOf(ab.tline), expectedPoints(ab, 2, w.canvas));
    EXPECT_EQ(coordsOf(ac.tline), expectedPoints(ac, 1, w.canvas));
}

}  // namespace
