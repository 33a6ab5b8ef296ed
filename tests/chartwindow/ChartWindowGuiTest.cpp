// New chart windows on real Tk: what chartWindow builds, where it goes, the
// default state drawn once at the first exposure, a cancelled dialog that
// leaves no window, and the chart focus following the keyboard focus.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/Failure.h"
#include "charts/ChartEdits.h"
#include "charts/ChartFocus.h"
#include "charts/ChartLookups.h"
#include "chartwindow/QobikWnd.h"
#include "tests/chartwindow/ChartScene.h"

namespace chartwindowtest {
namespace {

using namespace qob::chartwindow;

class NewChartWindow : public ChartScene {};

TEST_F(NewChartWindow, BuildsTheWindowAndGivesTheRecord) {
    answerQuery(panel, "Idle");
    const ZevadOduda record = qob::chartwindow::chartWindow(cell, panel, SeqC("My%20Chart"));
    ASSERT_NE(record.asSeq(), nullptr);
    const SeqChart& chart = *record.asSeq();
    const tk::Window window = chart.wnd.cwnd;
    const tk::Canvas canvas = chart.wnd.canv;

    EXPECT_EQ(tk::eval({"winfo", "parent", window.path()}), panel.path());
    EXPECT_EQ(window.widgetClass(), "Toplevel");
    EXPECT_EQ(window.title(), "My%20Chart");
    EXPECT_EQ(tk::eval({"wm", "sizefrom", window.path()}), "user");
    EXPECT_EQ(tk::eval({"winfo", "parent", canvas.path()}), window.path());
    EXPECT_EQ(canvas.cget("-scrollregion"), "0 0 12000 9600");
    EXPECT_EQ(canvas.cget("-background"), "white");
    EXPECT_EQ(canvas.cget("-width"), "500");
    EXPECT_EQ(canvas.cget("-height"), "400");
    EXPECT_EQ(tk::eval({"pack", "info", canvas.path()}).find("-fill both") != std::string::npos,
              true);

    EXPECT_EQ(chart.name, SeqC("My%20Chart"));
    EXPECT_TRUE(chart.wnd.infocus);
    EXPECT_EQ(chart.wnd.status, WindowStatus::Visible);
    EXPECT_EQ(chart.wnd.boundbox.kind(), ChartBound::Kind::Undef);
    EXPECT_TRUE(chart.states.empty());
    EXPECT_TRUE(chart.trans.empty());
    EXPECT_TRUE(chart.lvars.empty());
    EXPECT_EQ(chart.defstate.name, "");
    EXPECT_TRUE(chart.defstate.ctex.isPlaceholder());
    EXPECT_EQ(chart.curstate.name, "");
    // The tree is the caller's business.
    EXPECT_TRUE(cell.get().chart.isNoDec());
    EXPECT_EQ(tk::grabCurrent(), "");
}

// Placement reads where the parent window itself stands (under a window
// manager inside its frame); "wm geometry" +x+y places the new window (its
// frame).
TEST_F(NewChartWindow, TopChartWindowStandsBesideTheControlPanel) {
    qobtest::placeClient(panel, 300, 200);
    answerQuery(panel, "Idle");
    const tk::Window window = qob::chartwindow::chartWindow(cell, panel, SeqC("Main")).asSeq()->wnd.cwnd;
    EXPECT_EQ(window.geometry().substr(window.geometry().find('+')), "+400+150");
}

// The rule a new window follows depends on whether a chart exists and on
// whether windows are being rebuilt from a file.
TEST_F(NewChartWindow, PlacedByItsParentAsTheEditorStands) {
    struct Case {
        std::string what;
        Point parentAt;  // where the parent window itself stands
        bool chartExists;
        bool rebuilding;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"the top chart's window", {300, 200}, false, false, "+400+150"},
        {"a sub-chart's window", {300, 200}, true, false, "+350+240"},
        {"a window rebuilt from a file", {300, 200}, true, true, "+400+150"},
        {"a parent at the screen's left edge", {0, 300}, true, false, "+200+100"},
        {"a parent too near the bottom right corner", {1000, 900}, false, false, "+50+50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qobtest::placeClient(panel, c.parentAt.x, c.parentAt.y);
        cell = editor(c.chartExists ? Seq(SeqC("Main"), chartWnd(), {}, nullState(""),
                                          nullState(""), {}, {})
                                    : NoDec());
        const tk::Window window = tk::toplevel(panel);
        positionNewWindow(cell, window, panel, c.rebuilding);
        const std::string at = window.geometry();
        EXPECT_EQ(at.substr(at.find('+')), c.expected);
        window.destroy();
    }
}

TEST_F(NewChartWindow, DefaultStateDrawnOnceHoweverOftenExposed) {
    const Shown main = openTopChart("Main", "Idle");
    auto labels = [&] { return main.canvas.find("textIdle").size(); };
    EXPECT_EQ(labels(), 1u);
    ASSERT_EQ(seq("Main").states.size(), 1u);
    EXPECT_EQ(seq("Main").defstate.name, "Idle");
    for (int i = 0; i < 3; ++i) {
        tk::exec({"event", "generate", main.canvas.path(), "<Expose>"});
        tk::exec({"event", "generate", main.window.path(), "<Expose>"});
        qobtest::pump();
    }
    main.window.withdraw();
    qobtest::pump();
    qobtest::mapWindow(main.window.path());
    EXPECT_EQ(labels(), 1u);
    EXPECT_EQ(seq("Main").states.size(), 1u);
}

TEST_F(NewChartWindow, CancelledDefaultStateLeavesNoWindow) {
    for (Refusal how : {Refusal::Cancel, Refusal::Escape, Refusal::CloseBox}) {
        const auto before = toplevelsOf(panel);
        refuseQuery(panel, how);
        try {
            qob::chartwindow::chartWindow(cell, panel, SeqC("Main"));
            ADD_FAILURE() << "no failure";
        } catch (const base::UserError& e) {
            EXPECT_EQ(e.message(), "User cancelled creation of chart.");
        }
        EXPECT_EQ(toplevelsOf(panel), before);
        EXPECT_EQ(tk::grabCurrent(), "");
        EXPECT_TRUE(cell.get().chart.isNoDec());
    }
}

// A chart's name is data in the title, the outline and the default state's
// tags (the dialogs let no such name through; this holds even so).
TEST_F(NewChartWindow, ChartNamesRunNothing) {
    tk::setVar("x", "substituted");
    for (const std::string name : {"a[exit]", "$x", "b{c", "d\"e", "f\\g", "h;exit"}) {
        SCOPED_TRACE(name);
        for (const std::string& w : toplevelsOf(panel)) tk::tryEval({"destroy", w});
        cell = editor(NoDec());
        const Shown main = openTopChart(name, "Idle");
        EXPECT_EQ(main.window.title(), name);
        EXPECT_EQ(seq(name).wnd.boundbox.field(0).cget("-text"), name);
        const State def = stateOf(name, "Idle");
        EXPECT_EQ(def.ctex.cget("-fill"), "Black");
        const std::vector<std::string> tags = tagsOf(main.canvas, def.ctex);
        EXPECT_NE(std::find(tags.begin(), tags.end(), "inchart" + name), tags.end());
    }
}

// A window whose chart never entered the tree draws no default state.
TEST_F(NewChartWindow, OrphanWindowDrawsNothing) {
    answerQuery(panel, "Idle");
    const SeqChart chart = *qob::chartwindow::chartWindow(cell, panel, SeqC("Main")).asSeq();
    const tk::Canvas canvas = chart.wnd.canv;
    testing::internal::CaptureStdout();
    qobtest::mapWindow(tk::Window(chart.wnd.cwnd).path());
    qobtest::pump();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(itemCount(canvas), 0u);
    EXPECT_TRUE(cell.get().chart.isNoDec());
    EXPECT_NE(out.find("QobikWnd: addDefaultState: "), std::string::npos) << out;
}

class WindowFocus : public ChartScene {};

// Keyboard focus on a chart window that does not hold the chart focus moves
// the chart focus there, with its first state as the current state.
TEST_F(WindowFocus, FocusInMovesTheChartFocus) {
    const auto [main, sub] = mainWithBusyDecomposed();
    const State inner = stateOf("Busy", "Inner");
    ASSERT_TRUE(seq("Busy").wnd.infocus);
    ASSERT_EQ(cell.get().focusstate, inner);

    qobtest::forceFocus(main.canvas.path());
    EXPECT_TRUE(seq("Main").wnd.infocus);
    EXPECT_FALSE(seq("Busy").wnd.infocus);
    const State idle = stateOf("Main", "Idle");
    EXPECT_EQ(cell.get().focusstate, idle);
    EXPECT_EQ(seq("Main").curstate, idle);
    EXPECT_EQ(tk::Handle(idle.drawobj.first()).cget("-outline"), "Blue2");
    EXPECT_EQ(tk::Handle(inner.drawobj.first()).cget("-outline"), "Black");

    // Focusing the window that holds the chart focus changes nothing.
    const State busyNow = stateOf("Main", "Busy");
    charts::setCurrentState(cell, busyNow);
    const ZevadOduda tree = cell.get().chart;
    qobtest::forceFocus(panel.path());
    qobtest::forceFocus(main.canvas.path());
    EXPECT_EQ(cell.get().chart, tree);
    EXPECT_EQ(cell.get().focusstate, busyNow);
    (void)sub;
}

// A popup menu gives the keyboard focus back to its window as it closes, and
// the entry chosen may give it to another window in the same handler (Open
// Decomposition): both FocusIn events come afterwards, and each moves the
// chart focus as its window taking the focus does. The sub-chart ends in
// focus with its first state current.
TEST_F(WindowFocus, EveryFocusInMovesTheChartFocusAlsoAfterTheFocusMovedOn) {
    const auto [main, sub] = mainWithBusyDecomposed();
    qobtest::forceFocus(main.canvas.path());
    ASSERT_TRUE(seq("Main").wnd.infocus);
    // The state's menu made the refined state current and took the focus.
    const State busy = stateOf("Main", "Busy");
    charts::setCurrentState(cell, busy);
    qobtest::forceFocus(panel.path());
    tk::exec({"focus", main.canvas.path()});
    focusStateWnd(cell, [c = cell, busy] { return charts::updateS(c, busy); });
    qobtest::pump();
    EXPECT_EQ(tk::eval({"winfo", "toplevel", tk::eval({"focus"})}), sub.window.path());
    EXPECT_TRUE(seq("Busy").wnd.infocus);
    EXPECT_FALSE(seq("Main").wnd.infocus);
    const State inner = stateOf("Busy", "Inner");
    EXPECT_EQ(cell.get().focusstate, inner);
    EXPECT_EQ(seq("Busy").curstate, inner);
    EXPECT_EQ(tk::Handle(inner.drawobj.first()).cget("-outline"), "Blue2");
    EXPECT_EQ(tk::Handle(stateOf("Main", "Busy").drawobj.first()).cget("-outline"), "Black");
}

// While a pause lives (an open showing its windows), FocusIn events move no
// chart focus; afterwards they do again.
TEST_F(WindowFocus, FocusInMovesNothingWhilePaused) {
    const auto [main, sub] = mainWithBusyDecomposed();
    ASSERT_TRUE(seq("Busy").wnd.infocus);
    const ZevadOduda tree = cell.get().chart;
    const State inner = cell.get().focusstate;
    {
        const FocusInPause pause;
        qobtest::forceFocus(main.canvas.path());
        EXPECT_TRUE(cell.get().chart.sameNode(tree));
        EXPECT_EQ(cell.get().focusstate, inner);
    }
    qobtest::forceFocus(sub.canvas.path());
    qobtest::forceFocus(main.canvas.path());
    EXPECT_TRUE(seq("Main").wnd.infocus);
    EXPECT_EQ(cell.get().focusstate, stateOf("Main", "Idle"));
}

TEST_F(WindowFocus, WindowOfAChartWithoutStatesKeepsTheFocusWhereItIs) {
    const Shown main = openTopChart("Main", "Idle");
    const State busy = addStateAt(main, "Busy", 300, 200);
    // The sub-chart's default state is never dropped: its chart has a state,
    // so take one whose window shows no state at all.
    answerQuery(main.window, "Inner");
    menuDecomposition(false, charts::getZevadOdudawithState(cell, busy),
                      [c = cell, busy] { return charts::updateS(c, busy); }, cell, main.window);
    const SeqChart sub = seq("Busy");
    // Its window is not shown yet, so its default state is not drawn.
    ASSERT_TRUE(sub.states.empty());
    charts::changeFocusZevadOduda(cell, SeqC("Main"));
    const ZevadOduda before = cell.get().chart;
    bringWindowBackIntoFocus(cell, sub.wnd.cwnd);
    EXPECT_EQ(cell.get().chart, before);
    EXPECT_TRUE(seq("Main").wnd.infocus);
}

}  // namespace
}  // namespace chartwindowtest
