// Decomposing states and deleting decompositions on real Tk: rectangles in
// place of ovals and back, the sub-chart windows that open and go with them,
// the tree's Dec nodes, and nothing changed by a cancel or a failure.
#include <gtest/gtest.h>

#include <sstream>

#include "base/Failure.h"
#include "charts/ChartEdits.h"
#include "charts/ChartFile.h"
#include "charts/ChartFocus.h"
#include "charts/ChartLookups.h"
#include "chartwindow/QobikWnd.h"
#include "tests/chartwindow/ChartScene.h"

namespace chartwindowtest {
namespace {

using namespace qob::chartwindow;
using Tags = std::vector<std::string>;
using Coords = std::vector<double>;

Coords coordsOf(const tk::Box& b) { return {double(b.x1), double(b.y1), double(b.x2), double(b.y2)}; }
Coords inset(const Coords& c, double d) { return {c[0] + d, c[1] + d, c[2] - d, c[3] - d}; }

class Decompose : public ChartScene {
protected:
    // The pairs of the top chart when it is a decomposition.
    std::vector<Decomposition> pairs() const {
        const DecChart* dec = cell.get().chart.asDec();
        return dec ? dec->decs.toVector() : std::vector<Decomposition>{};
    }
    // The index of an item in the canvas's display list.
    static size_t stackIndex(const tk::Canvas& canvas, const Handle& item) {
        const std::vector<long> ids = canvas.ids("all");
        return std::find(ids.begin(), ids.end(), item.itemId()) - ids.begin();
    }
};

TEST_F(Decompose, StateBecomesARectangleWithASubChartWindow) {
    const Shown main = openTopChart("Main", "Idle");
    const State busy = addStateAt(main, "Busy", 300, 200);
    const tk::Box box = stateBBox(busy);
    const Shown sub = decompose(busy, "Inner");

    const State now = stateOf("Main", "Busy");
    ASSERT_EQ(now.drawobj.kind(), StateObj::Kind::D);
    EXPECT_EQ(now.stype, StateType::Decomposed);
    EXPECT_EQ(now.ctex, busy.ctex);
    const Handle rect = now.drawobj.first();
    EXPECT_EQ(main.canvas.coords(rect), coordsOf(box));
    EXPECT_EQ(rect.cget("-fill"), "white");
    EXPECT_EQ(tagsOf(main.canvas, rect),
              (Tags{"chart", "inchartMain", "state", "rectangleBusy", "movewithBusy", "Busy"}));
    EXPECT_TRUE(itemGone(main.canvas, busy.drawobj.first()));
    EXPECT_GT(stackIndex(main.canvas, now.ctex), stackIndex(main.canvas, rect));

    // The sub-chart: its own window, a child of the chart's, titled and
    // named after the state; in focus, its default state placed.
    EXPECT_EQ(toplevelsOf(main.window), std::vector<std::string>{sub.window.path()});
    EXPECT_EQ(sub.window.title(), "Busy");
    ASSERT_EQ(pairs().size(), 1u);
    EXPECT_EQ(pairs()[0].first, now);
    EXPECT_EQ(charts::getChartName(pairs()[0].second), SeqC("Busy"));
    EXPECT_TRUE(seq("Busy").wnd.infocus);
    EXPECT_EQ(seq("Busy").defstate.name, "Inner");
    EXPECT_EQ(seq("Busy").wnd.boundbox.kind(), ChartBound::Kind::SeqBound);

    EXPECT_EQ(entriesOf(pressButton3(main.canvas, now.ctex)),
              (std::vector<std::string>{"Open Decomposition", "Delete Decomposition", "Rename",
                                        "Close", "Quit"}));
}

TEST_F(Decompose, DefaultStateBecomesTwoRectangles) {
    const Shown main = openTopChart("Main", "Idle");
    const State idle = stateOf("Main", "Idle");
    const tk::Box box = stateBBox(idle);
    decompose(idle, "Inner");
    const State now = stateOf("Main", "Idle");
    ASSERT_EQ(now.drawobj.kind(), StateObj::Kind::DefD);
    const Handle outer = now.drawobj.first();
    const Handle inner = now.drawobj.inner();
    EXPECT_EQ(main.canvas.coords(outer), coordsOf(box));
    EXPECT_EQ(main.canvas.coords(inner), inset(coordsOf(box), 2));
    EXPECT_EQ(outer.cget("-fill"), "");
    EXPECT_EQ(inner.cget("-fill"), "white");
    EXPECT_EQ(tagsOf(main.canvas, outer), (Tags{"chart", "inchartMain", "state", "outerrectangleIdle",
                                                "rectangleIdle", "movewithIdle", "Idle"}));
    EXPECT_EQ(tagsOf(main.canvas, inner),
              (Tags{"chart", "inchartMain", "state", "rectangleIdle", "movewithIdle", "Idle"}));
    EXPECT_EQ(seq("Main").defstate, now);
    EXPECT_GT(stackIndex(main.canvas, now.ctex), stackIndex(main.canvas, inner));
}

// The state's own menu knows whether it is the chart's default state,
// however the state came by the menu.
TEST_F(Decompose, MenuEntryDecomposesADefaultStateIntoTwoRectangles) {
    struct Case {
        std::string what;
        std::string chart, state;
        std::function<void(const Shown&)> before;
        StateObj::Kind expected;
    };
    const std::vector<Case> cases = {
        {"the dropped default state of a new chart", "Main", "Idle", [](const Shown&) {},
         StateObj::Kind::DefD},
        {"an added state", "Main", "Busy",
         [this](const Shown& main) { addStateAt(main, "Busy", 300, 200); }, StateObj::Kind::D},
        {"the dropped default state of an And-composed chart", "New", "Start",
         [this](const Shown& main) {
             answerQuery(main.window, "Start");
             andChart(cell, Seq(SeqC("New"), chartWnd(), {}, nullState(""), nullState(""), {}, {}),
                      "New");
             dropAt(main.canvas, 200, 300);
         },
         StateObj::Kind::DefD},
        {"a default state whose decomposition was deleted", "Main", "Idle",
         [this](const Shown& main) {
             decompose(stateOf("Main", "Idle"), "Inner");
             invokeEntry(pressButton3(main.canvas, stateOf("Main", "Idle").ctex),
                         "Delete Decomposition");
             qobtest::pump();
         },
         StateObj::Kind::DefD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& w : toplevelsOf(panel)) tk::tryEval({"destroy", w});
        cell = editor(NoDec());
        const Shown main = openTopChart("Main", "Idle");
        c.before(main);
        const std::string menu = pressButton3(main.canvas, stateOf(c.chart, c.state).ctex);
        answerQuery(main.window, "Sub");
        invokeEntry(menu, "Decompose");
        qobtest::pump();
        EXPECT_EQ(stateOf(c.chart, c.state).drawobj.kind(), c.expected);
        EXPECT_EQ(main.canvas.find("rectangle" + c.state).size(),
                  c.expected == StateObj::Kind::DefD ? 2u : 1u);
        EXPECT_EQ(tk::grabCurrent(), "");
    }
}

TEST_F(Decompose, TwoDecompositionsMakeOneDecWithTwoPairs) {
    const Shown main = mainWithBusyDecomposed(true).main;
    // The chart given is now the Dec node: the state is redrawn on its
    // master's canvas, the new window a child of the master's window.
    const Shown second = decompose(stateOf("Main", "Next"), "Deep");
    ASSERT_EQ(pairs().size(), 2u);
    EXPECT_EQ(pairs()[0].first.name, "Busy");
    EXPECT_EQ(pairs()[1].first.name, "Next");
    EXPECT_EQ(tk::eval({"winfo", "parent", second.window.path()}), main.window.path());
    EXPECT_EQ(stateOf("Main", "Next").drawobj.kind(), StateObj::Kind::D);
}

TEST_F(Decompose, NestedSubChartWindowIsAChildOfItsParentChartsWindow) {
    const Shown sub = mainWithBusyDecomposed().sub;
    const Shown deep = decompose(stateOf("Busy", "Inner"), "Core");
    EXPECT_EQ(tk::eval({"winfo", "parent", deep.window.path()}), sub.window.path());
    EXPECT_EQ(deep.window.title(), "Inner");
}

TEST_F(Decompose, RefusedDialogChangesNothing) {
    const Shown main = openTopChart("Main", "Idle");
    const State busy = addStateAt(main, "Busy", 300, 200);
    for (Refusal how : {Refusal::Cancel, Refusal::Escape, Refusal::CloseBox}) {
        const ZevadOduda tree = cell.get().chart;
        const size_t items = itemCount(main.canvas);
        refuseQuery(main.window, how);
        testing::internal::CaptureStdout();
        menuDecomposition(false, cell.get().chart, [c = cell, busy] { return charts::updateS(c, busy); },
                          cell, main.window);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(cell.get().chart, tree);
        EXPECT_EQ(itemCount(main.canvas), items);
        EXPECT_TRUE(toplevelsOf(main.window).empty());
        EXPECT_EQ(tk::grabCurrent(), "");
    }
}

// A failure after the sub-chart's window exists takes the window away and
// leaves the state, the canvas and the tree as they were.
TEST_F(Decompose, FailureAfterTheWindowIsRolledBack) {
    const Shown main = openTopChart("Main", "Idle");
    const State busy = addStateAt(main, "Busy", 300, 200);
    charts::unfocusTopZevadOduda(cell);
    const ZevadOduda tree = cell.get().chart;
    const size_t items = itemCount(main.canvas);
    qobtest::forceFocus(main.canvas.path());
    answerQuery(main.window, "Inner");
    try {
        createDecomposition(cell, false, busy, tree);
        ADD_FAILURE() << "no failure";
    } catch (const base::UserError& e) {
        EXPECT_EQ(e.message().rfind("Decomposition failed: user error\nReason: ", 0), 0u)
            << e.message();
    }
    qobtest::pump();
    EXPECT_TRUE(toplevelsOf(main.window).empty());
    EXPECT_EQ(tk::focusedPath(), main.canvas.path());
    EXPECT_EQ(cell.get().chart, tree);
    EXPECT_EQ(itemCount(main.canvas), items);
    EXPECT_FALSE(itemGone(main.canvas, busy.drawobj.first()));
    charts::changeFocusZevadOduda(cell, SeqC("Main"));
    EXPECT_EQ(entriesOf(pressButton3(main.canvas, busy.ctex)),
              (std::vector<std::string>{"Rename", "Delete", "Decompose", "Close", "Quit"}));
}

class DeleteDecomposition : public Decompose {};

TEST_F(DeleteDecomposition, SequentialSubChartGoesAtOnce) {
    const auto [main, sub] = mainWithBusyDecomposed();
    const State decomposed = stateOf("Main", "Busy");
    const tk::Box box = stateBBox(decomposed);
    const std::string menu = pressButton3(main.canvas, decomposed.ctex);
    EXPECT_EQ(chooseEntry(main.window, menu, "Delete Decomposition", false).more, 0);
    EXPECT_FALSE(sub.window.exists());
    // The window's menu of decomposed states stays for the others.
    EXPECT_TRUE(tk::exists(menu));

    const State now = stateOf("Main", "Busy");
    ASSERT_EQ(now.drawobj.kind(), StateObj::Kind::A);
    EXPECT_EQ(now.stype, StateType::Atomic);
    EXPECT_EQ(main.canvas.coords(now.drawobj.first()), inset(coordsOf(box), 2));
    EXPECT_EQ(tk::Handle(now.drawobj.first()).cget("-fill"), "white");
    EXPECT_EQ(tagsOf(main.canvas, now.drawobj.first()),
              (Tags{"chart", "inchartMain", "state", "ovalBusy", "movewithBusy", "Busy"}));
    EXPECT_TRUE(itemGone(main.canvas, decomposed.drawobj.first()));
    // The last pair gone, the chart is sequential again, in focus, the state current.
    ASSERT_NE(cell.get().chart.asSeq(), nullptr);
    EXPECT_TRUE(seq("Main").wnd.infocus);
    EXPECT_EQ(cell.get().focusstate, now);
    EXPECT_EQ(entriesOf(pressButton3(main.canvas, now.ctex)),
              (std::vector<std::string>{"Rename", "Delete", "Decompose", "Close", "Quit"}));
}

TEST_F(DeleteDecomposition, DefaultStateGetsItsDoubleOvalBack) {
    const Shown main = openTopChart("Main", "Idle");
    decompose(stateOf("Main", "Idle"), "Inner");
    const State decomposed = stateOf("Main", "Idle");
    const tk::Box box = stateBBox(decomposed);
    invokeEntry(pressButton3(main.canvas, decomposed.ctex), "Delete Decomposition");
    qobtest::pump();
    const State now = stateOf("Main", "Idle");
    ASSERT_EQ(now.drawobj.kind(), StateObj::Kind::DefA);
    // The outer oval 2 pixels inside the rectangle, as any state's oval.
    EXPECT_EQ(main.canvas.coords(now.drawobj.first()), inset(coordsOf(box), 2));
    EXPECT_EQ(main.canvas.coords(now.drawobj.inner()), inset(coordsOf(box), 4));
    EXPECT_EQ(tagsOf(main.canvas, now.drawobj.first()),
              (Tags{"chart", "inchartMain", "state", "outerovalIdle", "ovalIdle", "movewithIdle",
                    "Idle"}));
    EXPECT_EQ(seq("Main").defstate, now);
}

// The box the chart file stores for a state, over decompose / delete cycles:
// the rectangle lies on the shape's box (one pixel larger on every side),
// and deleting the decomposition gives the state back the box it had.
TEST_F(DeleteDecomposition, ACycleGivesBackTheStoredBox) {
    struct Case {
        const char* what;
        const char* state;
    };
    const Case cases[] = {{"the default state", "Idle"}, {"an ordinary state", "Busy"}};
    // The box words of the state's chart-file line.
    auto storedBox = [](const State& s) {
        std::istringstream words(charts::showStateLine(s));
        std::string name, type;
        std::vector<int> box(4);
        words >> name >> type >> box[0] >> box[1] >> box[2] >> box[3];
        return box;
    };
    auto grown = [](const std::vector<int>& b, int d) {
        return std::vector<int>{b[0] - d, b[1] - d, b[2] + d, b[3] + d};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& w : toplevelsOf(panel)) tk::tryEval({"destroy", w});
        cell = editor(NoDec());
        const Shown main = openTopChart("Main", "Idle");
        addStateAt(main, "Busy", 300, 200);
        const std::vector<int> start = storedBox(stateOf("Main", c.state));
        for (int cycle = 1; cycle <= 2; ++cycle) {
            SCOPED_TRACE(cycle);
            decompose(stateOf("Main", c.state), "Inner");
            EXPECT_EQ(stateOf("Main", c.state).stype, StateType::Decomposed);
            EXPECT_EQ(storedBox(stateOf("Main", c.state)), grown(start, 1));
            invokeEntry(pressButton3(main.canvas, stateOf("Main", c.state).ctex),
                        "Delete Decomposition");
            qobtest::pump();
            EXPECT_EQ(stateOf("Main", c.state).stype, StateType::Atomic);
            EXPECT_EQ(storedBox(stateOf("Main", c.state)), start);
        }
        EXPECT_EQ(tk::grabCurrent(), "");
    }
}

TEST_F(DeleteDecomposition, OtherPairStays) {
    const Shown main = mainWithBusyDecomposed(true).main;
    const Shown next = decompose(stateOf("Main", "Next"), "Deep");
    invokeEntry(pressButton3(main.canvas, stateOf("Main", "Busy").ctex), "Delete Decomposition");
    qobtest::pump();
    ASSERT_EQ(pairs().size(), 1u);
    EXPECT_EQ(pairs()[0].first.name, "Next");
    EXPECT_TRUE(next.window.exists());
}

// A sub-chart with decompositions of its own is deleted only after its
// warning is confirmed, and takes every window below it along.
TEST_F(DeleteDecomposition, NestedDecompositionsAskFirst) {
    const auto [main, sub] = mainWithBusyDecomposed();
    const Shown deep = decompose(stateOf("Busy", "Inner"), "Core");
    const std::string warning =
        "user error\nReason: Warning: Deleting this chart will\n"
        "also delete all decomposed charts included in this chart";
    // Under a window manager the keyboard focus moves as the warning comes
    // and goes (to a window of its choice, then back to Main), and each
    // window taking it moves the chart focus there with its first state
    // current: there a declined warning leaves every chart as it was but
    // for the focus and the current state.
    const bool windowManager = qobtest::windowManagerRunning(panel.path());
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        const std::string menu = pressButton3(main.canvas, stateOf("Main", "Busy").ctex);
        // Button 3 focused the state; a declined warning changes nothing more.
        const ZevadOduda focused = cell.get().chart;
        const Boxes boxes = chooseEntry(main.window, menu, "Delete Decomposition", true, confirm);
        EXPECT_EQ(boxes.message, warning);
        EXPECT_EQ(boxes.more, 0);
        EXPECT_EQ(sub.window.exists(), !confirm);
        EXPECT_EQ(deep.window.exists(), !confirm);
        if (!confirm && !windowManager) {
            EXPECT_EQ(cell.get().chart, focused);
        }
        if (!confirm && windowManager) {
            EXPECT_EQ(charts::showZevadOduda(cell, cell.get().chart),
                      charts::showZevadOduda(cell, focused));
        }
    }
    ASSERT_NE(cell.get().chart.asSeq(), nullptr);
    EXPECT_EQ(stateOf("Main", "Busy").drawobj.kind(), StateObj::Kind::A);
}

TEST_F(DeleteDecomposition, OpenDecompositionShowsAHiddenWindow) {
    const auto [main, sub] = mainWithBusyDecomposed();
    sub.window.withdraw();
    qobtest::pump();
    invokeEntry(pressButton3(main.canvas, stateOf("Main", "Busy").ctex), "Open Decomposition");
    qobtest::pump();
    EXPECT_EQ(sub.window.state(), "normal");
    EXPECT_TRUE(seq("Busy").wnd.infocus);
}

}  // namespace
}  // namespace chartwindowtest
