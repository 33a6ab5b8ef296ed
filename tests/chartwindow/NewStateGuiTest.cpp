// New states on real Tk: drawn light grey at the origin, following the
// pointer, dropped by a release of button 1 over them, and nothing left
// behind when the name dialog is refused or the chart takes no state.
#include <gtest/gtest.h>

#include "charts/ChartEdits.h"
#include "charts/ChartFocus.h"
#include "charts/ChartLookups.h"
#include "chartwindow/QobikWnd.h"
#include "chartwindow/StateItems.h"
#include "outlines/ChartBounds.h"
#include "tests/chartwindow/ChartScene.h"

namespace chartwindowtest {
namespace {

using namespace qob::chartwindow;
using Tags = std::vector<std::string>;

class NewState : public ChartScene {
protected:
    // Counts the calls of the Tcl procedure dropNewState.
    void countDrops() {
        tk::evalScript(
            "set ::qobDrops 0\n"
            "proc ::qobCountDrop args {incr ::qobDrops}\n"
            "trace add execution dropNewState enter ::qobCountDrop\n");
    }
    int drops() { return tk::toInt(tk::getVar("qobDrops")); }
    void TearDown() override {
        tk::tryEval({"trace", "remove", "execution", "dropNewState", "enter", "::qobCountDrop"});
        ChartScene::TearDown();
    }
    // The middle of an item's box, in window coordinates.
    static Point middle(const tk::Canvas& canvas, const Handle& item) {
        const tk::Box b = canvas.bbox(item);
        return {(b.x1 + b.x2) / 2 - static_cast<int>(canvas.canvasx(0)),
                (b.y1 + b.y2) / 2 - static_cast<int>(canvas.canvasy(0))};
    }
};

TEST_F(NewState, GreyAtTheOriginUntilDropped) {
    const Shown main = openTopChart("Main", "Idle");
    answerQuery(main.window, "Busy");
    addState(cell, main.canvas);

    const State busy = stateOf("Main", "Busy");
    ASSERT_EQ(busy.drawobj.kind(), StateObj::Kind::A);
    const Handle label = busy.ctex;
    const Handle oval = busy.drawobj.first();
    EXPECT_EQ(tagsOf(main.canvas, label),
              (Tags{"chart", "inchartMain", "textBusy", "newstate", "movewithBusy", "Busy"}));
    EXPECT_EQ(tagsOf(main.canvas, oval),
              (Tags{"chart", "inchartMain", "ovalBusy", "newstate", "movewithBusy", "Busy"}));
    EXPECT_EQ(label.cget("-fill"), "lightgrey");
    EXPECT_EQ(label.cget("-anchor"), "center");
    EXPECT_EQ(label.cget("-text"), "Busy");
    EXPECT_EQ(oval.cget("-fill"), "white");
    EXPECT_EQ(oval.cget("-outline"), "lightgrey");
    EXPECT_EQ(main.canvas.coords(label), (std::vector<double>{0, 0}));
    const Box shape = newStateShapeBox(main.canvas.bbox(label));
    EXPECT_EQ(main.canvas.coords(oval),
              (std::vector<double>{double(shape.x1), double(shape.y1), double(shape.x2),
                                   double(shape.y2)}));
    // The label lies above every other item; the state is the chart's current one.
    EXPECT_EQ(main.canvas.ids("all").back(), label.itemId());
    EXPECT_EQ(seq("Main").curstate, busy);

    dropAt(main.canvas, 300, 200);
    EXPECT_EQ(label.cget("-fill"), "Black");
    EXPECT_EQ(oval.cget("-outline"), "Blue2");
    for (const Handle& item : {label, oval}) {
        const Tags tags = tagsOf(main.canvas, item);
        EXPECT_NE(std::find(tags.begin(), tags.end(), "state"), tags.end());
        EXPECT_EQ(std::find(tags.begin(), tags.end(), "newstate"), tags.end());
    }
    EXPECT_EQ(cell.get().focusstate, busy);
    const State idle = stateOf("Main", "Idle");
    EXPECT_EQ(tk::Handle(idle.drawobj.first()).cget("-outline"), "Black");
    const Point at = middle(main.canvas, label);
    EXPECT_NEAR(at.x, 300, 1);
    EXPECT_NEAR(at.y, 200, 1);
    EXPECT_EQ(tk::grabCurrent(), "");
}

TEST_F(NewState, DefaultStateIsADoubleOval) {
    answerQuery(panel, "Idle");
    SeqChart chart = *qob::chartwindow::chartWindow(cell, panel, SeqC("Main")).asSeq();
    charts::addChart(cell, nullState(""), ZevadOduda(chart));
    const tk::Canvas canvas = chart.wnd.canv;
    addDefaultState(cell, canvas, SeqC("Main"), "Idle");
    const State idle = stateOf("Main", "Idle");
    ASSERT_EQ(idle.drawobj.kind(), StateObj::Kind::DefA);
    EXPECT_EQ(seq("Main").defstate, idle);
    const Handle outer = idle.drawobj.first();
    const Handle inner = idle.drawobj.inner();
    EXPECT_EQ(tagsOf(canvas, idle.ctex),
              (Tags{"chart", "inchartMain", "textIdle", "newstate", "movewithIdle", "Idle"}));
    EXPECT_EQ(tagsOf(canvas, outer), (Tags{"chart", "inchartMain", "newstate", "outerovalIdle",
                                           "ovalIdle", "movewithIdle", "Idle"}));
    EXPECT_EQ(tagsOf(canvas, inner),
              (Tags{"chart", "inchartMain", "newstate", "ovalIdle", "movewithIdle", "Idle"}));
    const std::vector<double> o = canvas.coords(outer);
    EXPECT_EQ(canvas.coords(inner), (std::vector<double>{o[0] + 2, o[1] + 2, o[2] - 2, o[3] - 2}));
    EXPECT_EQ(o[1], -20);
    EXPECT_EQ(o[3], 20);
    for (const Handle& shape : {outer, inner}) {
        EXPECT_EQ(shape.cget("-fill"), "white");
        EXPECT_EQ(shape.cget("-outline"), "lightgrey");
    }
}

// The pointer moves a new state until it is dropped, and moves nothing after.
TEST_F(NewState, FollowsThePointerUntilDropped) {
    const Shown main = openTopChart("Main", "Idle");
    answerQuery(main.window, "Busy");
    addState(cell, main.canvas);
    const State busy = stateOf("Main", "Busy");
    // The pointer comes back from the dialog first.
    qobtest::pump();
    tk::exec({"event", "generate", main.canvas.path(), "<Enter>", "-x", 100, "-y", 120});
    qobtest::pump();
    Point at = middle(main.canvas, busy.ctex);
    EXPECT_NEAR(at.x, 100, 1);
    EXPECT_NEAR(at.y, 120, 1);
    tk::exec({"event", "generate", main.canvas.path(), "<Motion>", "-x", 150, "-y", 150});
    qobtest::pump();
    at = middle(main.canvas, busy.ctex);
    EXPECT_NEAR(at.x, 150, 1);
    EXPECT_NEAR(at.y, 150, 1);
    qobtest::click(main.canvas.path(), 150, 150);
    const std::vector<double> placed = main.canvas.coords(busy.ctex);
    tk::exec({"event", "generate", main.canvas.path(), "<Motion>", "-x", 250, "-y", 50});
    qobtest::pump();
    EXPECT_EQ(main.canvas.coords(busy.ctex), placed);
}

// A second release over a dropped state drops nothing and makes no menu.
TEST_F(NewState, SecondReleaseDoesNotDropAgain) {
    const Shown main = openTopChart("Main", "Idle");
    countDrops();
    const State busy = addStateAt(main, "Busy", 300, 200);
    EXPECT_EQ(drops(), 1);
    qobtest::pump();
    const size_t menus = menusOf(panel).size();
    qobtest::click(main.canvas.path(), 300, 200);
    qobtest::click(main.canvas.path(), 300, 200);
    qobtest::pump();
    EXPECT_EQ(drops(), 1);
    EXPECT_EQ(menusOf(panel).size(), menus);
    EXPECT_EQ(busy.ctex.cget("-fill"), "Black");
}

// The chart focus moved to another window while the new state followed the
// pointer: the drop gives the state's own chart the focus, so its menu is in
// its own window and acts there.
TEST_F(NewState, DroppedAfterTheFocusMovedToAnotherWindow) {
    const auto [main, sub] = mainWithBusyDecomposed();
    qobtest::forceFocus(main.canvas.path());
    ASSERT_TRUE(seq("Main").wnd.infocus);
    answerQuery(main.window, "Late");
    addState(cell, main.canvas);
    qobtest::forceFocus(sub.canvas.path());
    ASSERT_TRUE(seq("Busy").wnd.infocus);

    dropAt(main.canvas, 200, 300);
    EXPECT_TRUE(seq("Main").wnd.infocus);
    EXPECT_FALSE(seq("Busy").wnd.infocus);
    const State late = stateOf("Main", "Late");
    EXPECT_EQ(cell.get().focusstate, late);
    const std::string menu = pressButton3(main.canvas, late.ctex);
    ASSERT_FALSE(menu.empty());

    // Its Decompose draws on its own canvas and opens a child of its window.
    qobtest::forceFocus(sub.canvas.path());
    answerQuery(main.window, "Deep");
    invokeEntry(menu, "Decompose");
    qobtest::pump();
    const State now = stateOf("Main", "Late");
    ASSERT_EQ(now.drawobj.kind(), StateObj::Kind::D);
    EXPECT_EQ(main.canvas.find("rectangleLate").size(), 1u);
    EXPECT_TRUE(sub.canvas.find("rectangleLate").empty());
    EXPECT_EQ(tk::eval({"winfo", "parent", tk::Window(seq("Late").wnd.cwnd).path()}),
              main.window.path());
    EXPECT_EQ(tk::grabCurrent(), "");
}

// While the "State Name:" dialog is open the chart's canvas takes no
// pointer input: a drag moves nothing and button 3 posts no menu.
TEST_F(NewState, CanvasIsStillWhileTheNameDialogIsOpen) {
    const Shown main = openTopChart("Main", "Idle");
    const State idle = stateOf("Main", "Idle");
    const tk::Box before = main.canvas.bbox(idle.ctex);
    const int x = (before.x1 + before.x2) / 2;
    const int y = (before.y1 + before.y2) / 2;
    tk::setVar("qobPopped", "");
    std::string grabbed;
    driver.later([&] {
        grabbed = tk::grabCurrent();
        const std::string c = main.canvas.path();
        tk::exec({"event", "generate", c, "<Motion>", "-x", x, "-y", y, "-warp", 1});
        tk::exec({"event", "generate", c, "<ButtonPress-1>", "-x", x, "-y", y});
        tk::exec({"event", "generate", c, "<Motion>", "-x", x + 50, "-y", y + 50, "-state", 256});
        tk::exec({"event", "generate", c, "<ButtonRelease-1>", "-x", x + 50, "-y", y + 50,
                  "-state", 256});
        tk::exec({"event", "generate", c, "<ButtonPress-3>", "-x", x, "-y", y});
        tk::exec({"event", "generate", c, "<ButtonRelease-3>", "-x", x, "-y", y});
    });
    answerQuery(main.window, "Busy");
    addState(cell, main.canvas);
    EXPECT_FALSE(grabbed.empty());
    EXPECT_EQ(main.canvas.bbox(idle.ctex), before);
    EXPECT_EQ(tk::getVar("qobPopped"), "");
    dropAt(main.canvas, 300, 300);
    EXPECT_EQ(stateOf("Main", "Busy").ctex.cget("-fill"), "Black");
    EXPECT_EQ(tk::grabCurrent(), "");
}

TEST_F(NewState, RefusedNameLeavesNothing) {
    const Shown main = openTopChart("Main", "Idle");
    for (Refusal how : {Refusal::Cancel, Refusal::Escape, Refusal::CloseBox}) {
        const size_t items = itemCount(main.canvas);
        const ZevadOduda tree = cell.get().chart;
        refuseQuery(main.window, how);
        addState(cell, main.canvas);
        EXPECT_EQ(itemCount(main.canvas), items);
        EXPECT_EQ(cell.get().chart, tree);
        EXPECT_EQ(tk::grabCurrent(), "");
    }
}

// With a decomposition's master in focus the state goes to the master; with
// a Feedback chart in focus, to the chart it wraps; an And chart takes none.
TEST_F(NewState, ReceivingChart) {
    const Shown main = mainWithBusyDecomposed().main;
    charts::changeFocusZevadOduda(cell, DecC(SeqC("Main")));
    addStateAt(main, "Next", 300, 300);
    EXPECT_EQ(stateOf("Main", "Next").name, "Next");
    EXPECT_EQ(seq("Busy").states.size(), 1u);

    // Wrapped in a Feedback chart.
    const ZevadOduda dec = charts::getZevadOduda(cell, DecC(SeqC("Main")));
    ChartWnd wnd = charts::getChartWnd(dec);
    wnd.infocus = true;
    wnd.boundbox = outlines::createChartBound(cell, main.canvas, FeedbackC(DecC(SeqC("Main"))), "{a}");
    charts::setTopZevadOduda(cell, Feedback(wnd, charts::unfocusZevadOduda(dec), "{a}"));
    addStateAt(main, "Third", 200, 300);
    EXPECT_EQ(stateOf("Main", "Third").name, "Third");

    // An And chart in focus: the name is asked for, nothing is drawn.
    const ZevadOduda top = charts::getTopZevadOduda(cell);
    ChartWnd andWnd = wnd;
    charts::setTopZevadOduda(cell, And(andWnd, charts::unfocusZevadOduda(top),
                                       Seq(SeqC("Other"), chartWnd(), {}, nullState(""),
                                           nullState(""), {}, {})));
    const size_t items = itemCount(main.canvas);
    const ZevadOduda tree = cell.get().chart;
    answerQuery(main.window, "Fourth");
    addState(cell, main.canvas);
    EXPECT_EQ(itemCount(main.canvas), items);
    EXPECT_EQ(cell.get().chart, tree);
}

// Names are data: each reaches Tcl as one word, also in the drop.
TEST_F(NewState, NamesRunNothing) {
    const Shown main = openTopChart("Main", "Idle");
    tk::setVar("x", "substituted");
    int x = 60;
    for (const std::string name : {"a[exit]", "$x", "b{c", "d\"e", "f\\g", "h;exit"}) {
        SCOPED_TRACE(name);
        addDefaultState(cell, main.canvas, SeqC("Main"), name);
        const State s = stateOf("Main", name);
        dropAt(main.canvas, x, 300);
        x += 70;
        EXPECT_EQ(s.ctex.cget("-text"), name);
        EXPECT_EQ(s.ctex.cget("-fill"), "Black");
        const Tags tags = tagsOf(main.canvas, s.ctex);
        EXPECT_NE(std::find(tags.begin(), tags.end(), name), tags.end());
        EXPECT_NE(std::find(tags.begin(), tags.end(), "movewith" + name), tags.end());
        EXPECT_NE(std::find(tags.begin(), tags.end(), "state"), tags.end());
        EXPECT_EQ(std::find(tags.begin(), tags.end(), "newstate"), tags.end());
    }
}

}  // namespace
}  // namespace chartwindowtest
