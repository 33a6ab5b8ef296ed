// A state that still follows the pointer, met as a user meets it: the real
// pointer moves over the chart windows, the state follows it until a
// button-1 release over it places it, and the panel's buttons act on the
// chart meanwhile. DeComp leaves such a state as it is; lines and loops made
// while it follows go to its place when it is placed. Nothing is written on
// standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "charts/ChartLookups.h"
#include "tests/app/PointerPanel.h"
#include "tk/Canvas.h"

namespace {

using namespace qob;

constexpr int kSettleMs = 5000;

bool inside(const tk::Box& inner, const tk::Box& outer) {
    return inner.x1 >= outer.x1 && inner.y1 >= outer.y1 && inner.x2 <= outer.x2 &&
           inner.y2 <= outer.y2;
}

bool touches(const tk::Box& a, const tk::Box& b, int slack) {
    return a.x1 <= b.x2 + slack && b.x1 <= a.x2 + slack && a.y1 <= b.y2 + slack &&
           b.y1 <= a.y2 + slack;
}

std::string text(const tk::Box& b) {
    return "(" + std::to_string(b.x1) + ", " + std::to_string(b.y1) + ", " + std::to_string(b.x2) +
           ", " + std::to_string(b.y2) + ")";
}

class UnplacedStates : public apptest::PointerPanelTest {
protected:
    void SetUp() override {
        PointerPanelTest::SetUp();
        // Without a window manager the keyboard follows the pointer.
        if (!underWindowManager()) qobtest::focusFollowsPointer();
        testing::internal::CaptureStderr();
    }
    void TearDown() override {
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "written on standard error";
        PointerPanelTest::TearDown();
    }

    // The pointer moves to (x, y) of the chart's canvas and the window holds
    // the keyboard focus: without a window manager the keyboard follows the
    // pointer; a window manager gives it to the window clicked, which
    // generated events do not show it.
    void pointerIntoWindow(const std::string& chart, int x, int y) {
        pointerOnto(canvasOf(chart).path(), x, y);
        if (underWindowManager()) qobtest::forceFocus(canvasOf(chart).path());
        ASSERT_TRUE(qobtest::pumpUntil(
            [&] { return qobtest::focusedToplevel() == windowOf(chart).path(); }, kSettleMs))
            << "the keyboard focus is in \"" << qobtest::focusedToplevel() << "\"";
    }
    // The pointer moves to (x, y) of the chart's canvas and clicks button 1
    // there: a state that follows the pointer is placed there.
    void clickAt(const std::string& chart, int x, int y) {
        pointerOnto(canvasOf(chart).path(), x, y);
        qobtest::click(canvasOf(chart).path(), x, y);
    }
    // Where the pointer is, in the chart's canvas coordinates.
    std::pair<double, double> pointerIn(const std::string& chart) const {
        const tk::Canvas c = canvasOf(chart);
        const int x = tk::toInt(tk::eval({"winfo", "pointerx", c.path()})) -
                      tk::toInt(tk::eval({"winfo", "rootx", c.path()}));
        const int y = tk::toInt(tk::eval({"winfo", "pointery", c.path()})) -
                      tk::toInt(tk::eval({"winfo", "rooty", c.path()}));
        return {c.canvasx(x), c.canvasy(y)};
    }

    // What a state's items show: each item's coordinates, whether it still
    // carries the new-state word, and the boxes of its label and outer shape.
    struct Drawn {
        std::vector<std::vector<double>> coords;
        int following = 0;  // items tagged "newstate"
        int items = 0;
        tk::Box label, shape;
    };
    Drawn drawn(const std::string& chart, const std::string& state) const {
        const tk::Canvas c = canvasOf(chart);
        const State s = stateOf(chart, state);
        Drawn d;
        for (const Handle& item : c.find(state)) {
            d.coords.push_back(c.coords(item));
            const std::vector<std::string> tags = c.gettags(item);
            if (std::find(tags.begin(), tags.end(), "newstate") != tags.end()) ++d.following;
            ++d.items;
        }
        d.label = c.bbox(s.ctex);
        d.shape = c.bbox(s.drawobj.first());
        return d;
    }
    // The state is drawn whole: its label lies in its shape, and either all
    // of its items follow the pointer, centred on it, or none does.
    void expectWhole(const std::string& chart, const std::string& state, bool following) {
        const Drawn d = drawn(chart, state);
        ASSERT_GT(d.items, 0);
        EXPECT_TRUE(inside(d.label, d.shape))
            << state << "'s label " << text(d.label) << " is not in its shape " << text(d.shape);
        EXPECT_EQ(d.following, following ? d.items : 0)
            << d.following << " of " << state << "'s " << d.items << " items follow the pointer";
        if (!following) return;
        const auto [px, py] = pointerIn(chart);
        EXPECT_LE(std::abs((d.shape.x1 + d.shape.x2) / 2.0 - px), 2.0) << text(d.shape);
        EXPECT_LE(std::abs((d.shape.y1 + d.shape.y2) / 2.0 - py), 2.0) << text(d.shape);
    }
};

// DeComp on the current state while it still follows the pointer: the
// default state T of the sub-chart A, made current as the pointer takes the
// keyboard into A's window. Nothing is asked, nothing changes, and T goes on
// following the pointer whole, into and over the canvas again. Once T is
// placed, DeComp refines it.
TEST_F(UnplacedStates, DecompLeavesAStateThatFollowsThePointerAsItIs) {
    ASSERT_NO_FATAL_FAILURE(newChart("Main", "A"));
    pointerOntoButton("DeComp");
    answerQuery("Default State Name:", "T");
    press("DeComp");
    ASSERT_EQ(driver.pending(), 0u);
    qobtest::mapWindow(windowOf("A").path());
    // Into Main (left of A's window, which lies over the rest of it), then
    // into A: T follows the pointer and is the current state.
    ASSERT_NO_FATAL_FAILURE(pointerIntoWindow("Main", 20, 300));
    ASSERT_NO_FATAL_FAILURE(pointerIntoWindow("A", 200, 200));
    ASSERT_TRUE(qobtest::pumpUntil([&] { return currentState() == "T"; }, kSettleMs))
        << "current state " << currentState();
    expectWhole("A", "T", true);
    const ZevadOduda before = cell.get().chart;

    pointerOntoButton("DeComp");
    // A question that comes anyway is answered, as a user would.
    bool dialogShown = false;
    driver.later([&dialogShown] {
        const tk::Window query = apptest::newestWindowTitled("Query");
        if (query.isPlaceholder()) return;
        dialogShown = true;
        dialogtest::entryOf(query).setText("U");
        dialogtest::buttonOf(query, "OK").invoke();
    });
    press("DeComp");
    qobtest::pump();
    EXPECT_FALSE(dialogShown) << "DeComp asked for a default state";
    EXPECT_TRUE(cell.get().chart == before);
    EXPECT_TRUE(isAtomic(stateOf("A", "T")));
    EXPECT_TRUE(seq("T").wnd.cwnd.isPlaceholder()) << "a chart T was made";

    // The pointer comes back into A's canvas and moves over it, along its
    // left and top edges (a window made by DeComp would lie over the rest).
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{20, 150}, {300, 20}, {25, 330}}) {
        SCOPED_TRACE("the pointer at " + std::to_string(x) + ", " + std::to_string(y));
        pointerOnto(canvasOf("A").path(), x, y);
        expectWhole("A", "T", true);
        pointerOntoButton("DeComp");
    }

    // Placed, T is refined by DeComp as any state is.
    clickAt("A", 200, 200);
    expectWhole("A", "T", false);
    ASSERT_EQ(currentState(), "T");
    asked = 0;
    pointerOntoButton("DeComp");
    answerQuery("Default State Name:", "U");
    press("DeComp");
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(isDecomp(stateOf("A", "T")));
    expectWhole("A", "T", false);
    EXPECT_TRUE(canvasOf("A").find("newstate").empty());
}

// A line to, a line from and a loop on B, made with AT while B still
// follows the pointer; B is placed elsewhere afterwards. The line then ends
// at B's shape with its label beside it, the loop lies at B's shape, and
// the chart's outline holds them.
TEST_F(UnplacedStates, LinesAndLoopsMadeWhileAStateFollowsThePointerGoWithItWhenItIsPlaced) {
    struct Case {
        const char* what;
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {"a line from A to B", "A", "B"},
        {"a line from B to A", "B", "A"},
        {"a loop on B", "B", "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        ASSERT_NO_FATAL_FAILURE(newChart("Main", "A"));
        pointerOntoButton("AS");
        answerQuery("State Name:", "B");
        press("AS");
        // B follows the pointer into the window, and AT is pressed.
        pointerOnto(canvasOf("Main").path(), 380, 300);
        expectWhole("Main", "B", true);
        pointerOntoButton("AT");
        apptest::answerTransition(driver, c.from, c.to, "x", &asked);
        press("AT");
        ASSERT_EQ(driver.pending(), 0u);
        ASSERT_EQ(seq("Main").trans.size(), 1u);

        // Placed at the left.
        clickAt("Main", 150, 320);
        expectWhole("Main", "B", false);
        const tk::Canvas canvas = canvasOf("Main");
        const TransInfo t = seq("Main").trans.at(0);
        const tk::Box b = drawn("Main", "B").shape;
        const tk::Box line = canvas.bbox(t.tline);
        const tk::Box label = canvas.bbox(t.ttext);
        if (std::string(c.from) == c.to) {
            EXPECT_TRUE(touches(line, b, 1))
                << "the loop " << text(line) << " is away from B " << text(b);
        } else {
            const std::vector<double> points = canvas.coords(t.tline);
            ASSERT_GE(points.size(), 4u);
            const bool toB = std::string(c.to) == "B";
            const double x = toB ? points[points.size() - 2] : points[0];
            const double y = toB ? points.back() : points[1];
            EXPECT_TRUE(x >= b.x1 - 3 && x <= b.x2 + 3 && y >= b.y1 - 3 && y <= b.y2 + 3)
                << "the line ends at (" << x << ", " << y << "), away from B " << text(b);
        }
        EXPECT_TRUE(touches(label, line, 30))
            << "the label " << text(label) << " is away from its line " << text(line);
        const tk::Box outline = canvas.bbox(seq("Main").wnd.boundbox.field(2));
        for (const tk::Box& part : {b, line, label}) {
            EXPECT_TRUE(inside(part, outline)) << text(part) << " outside the outline " << text(outline);
        }
    }
}

}  // namespace
