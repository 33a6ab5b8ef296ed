// The chart windows' shared popup menus and shared bind tags on real Tk,
// with several windows at once: a menu posted in one window acts on that
// window's item and never on another's, also when it is aimed elsewhere while
// one of its entries waits in a dialog; a window that goes takes down a menu
// posted for it and leaves its menus' entries doing nothing; the other
// windows' menus and keys go on working; each chart window carries the
// shared tags where bindings on its paths would stand, and one that goes
// leaves no handler behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "charts/ChartFocus.h"
#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "chartwindow/QobikWnd.h"
#include "chartwindow/StateMenus.h"
#include "outlines/Bindings.h"
#include "outlines/SharedMenus.h"
#include "tests/chartwindow/ChartScene.h"

namespace chartwindowtest {
namespace {

using namespace qob::chartwindow;

class SharedWindows : public ChartScene {
protected:
    std::vector<std::string> stateNames(const std::string& chart) const {
        std::vector<std::string> names;
        for (const State& s : seq(chart).states) names.push_back(s.name);
        return names;
    }
    // Every menu of the application.
    static std::vector<std::string> allMenus(const std::string& path = ".") {
        std::vector<std::string> menus;
        for (const std::string& child : tk::splitList(tk::eval({"winfo", "children", path}))) {
            if (tk::eval({"winfo", "class", child}) == "Menu") menus.push_back(child);
            for (const std::string& below : allMenus(child)) menus.push_back(below);
        }
        return menus;
    }
};

TEST_F(SharedWindows, AMenuPostedInOneWindowActsOnThatWindowsState) {
    const auto [main, sub] = mainWithBusyDecomposed(true);
    const State inner = stateOf("Busy", "Inner");
    const State idle = stateOf("Main", "Idle");

    // One atomic-state menu serves both windows.
    const std::string inSub = pressButton3(sub.canvas, inner.ctex);
    const std::string inMain = pressButton3(main.canvas, idle.ctex);
    ASSERT_FALSE(inSub.empty());
    EXPECT_EQ(inMain, inSub);
    EXPECT_EQ(windowOfMenu(inMain), main.window.path());

    // Posted last in the sub-chart's window: its entries act there.
    EXPECT_EQ(pressButton3(sub.canvas, inner.ctex), inSub);
    EXPECT_EQ(windowOfMenu(inSub), sub.window.path());
    answerQuery(sub.window, "Renamed");
    invokeEntry(inSub, "Rename");
    qobtest::pump();
    EXPECT_EQ(stateNames("Busy"), std::vector<std::string>{"Renamed"});
    EXPECT_EQ(stateNames("Main"), (std::vector<std::string>{"Idle", "Busy", "Next"}));

    // The decomposed-state menu, posted on Busy in the main window, opens
    // Busy's sub-chart.
    const std::string decomposed = pressButton3(main.canvas, stateOf("Main", "Busy").ctex);
    ASSERT_NE(decomposed, inSub);
    charts::changeFocusZevadOduda(cell, SeqC("Main"));
    invokeEntry(decomposed, "Open Decomposition");
    qobtest::pump();
    EXPECT_TRUE(seq("Busy").wnd.infocus);
    EXPECT_EQ(tk::grabCurrent(), "");
}

// Another posting while an entry waits in its dialog (as a handler served by
// the dialog's wait loop could make) does not change what the entry acts on.
TEST_F(SharedWindows, AnEntryWaitingInADialogKeepsItsStateWhenTheMenuIsAimedElsewhere) {
    const auto [main, sub] = mainWithBusyDecomposed();
    const State inner = stateOf("Busy", "Inner");
    const State idle = stateOf("Main", "Idle");
    const std::string menu = pressButton3(sub.canvas, inner.ctex);
    ASSERT_FALSE(menu.empty());
    std::string aimedMeanwhile;
    driver.later([&] {
        // A binding of a new state and a posting in the other window.
        atomicStateBindings(cell, false, charts::updateS(cell, idle));
        aimedMeanwhile = stateMenuOf(cell, idle).path();
    });
    answerQuery(sub.window, "Renamed");
    invokeEntry(menu, "Rename");
    qobtest::pump();
    EXPECT_EQ(aimedMeanwhile, menu);
    EXPECT_EQ(windowOfMenu(menu), main.window.path());
    EXPECT_EQ(stateNames("Busy"), std::vector<std::string>{"Renamed"});
    EXPECT_EQ(stateNames("Main"), (std::vector<std::string>{"Idle", "Busy"}));
    EXPECT_EQ(tk::grabCurrent(), "");
}

// The local-variables menu of two charts in two windows: each posting acts
// on the chart whose text was clicked.
TEST_F(SharedWindows, LocalVariablesMenuActsOnTheTextItWasPostedFor) {
    const auto [main, sub] = mainWithBusyDecomposed();
    for (const auto& [chart, typed] : {std::pair<std::string, std::string>{"Main", "m=1"},
                                       {"Busy", "b=2"}}) {
        charts::changeFocusZevadOduda(cell, SeqC(chart));
        answerQuery(chart == "Main" ? main.window : sub.window, typed);
        addLocalVars(cell);
    }
    auto lvarText = [&](const std::string& chart) { return seq(chart).wnd.boundbox.field(1); };
    const std::string inMain = pressButton3(main.canvas, lvarText("Main"));
    const std::string inSub = pressButton3(sub.canvas, lvarText("Busy"));
    ASSERT_FALSE(inSub.empty());
    EXPECT_EQ(inMain, inSub);
    invokeEntry(inSub, "Delete");
    qobtest::pump();
    EXPECT_TRUE(seq("Busy").lvars.empty());
    EXPECT_EQ(seq("Main").lvars, (decltype(seq("Main").lvars){{"m", "=", "1"}}));
    EXPECT_EQ(pressButton3(main.canvas, lvarText("Main")), inMain);
    invokeEntry(inMain, "Delete");
    qobtest::pump();
    EXPECT_TRUE(seq("Main").lvars.empty());
}

// After the sub-chart's window is deleted, a menu aimed at its state does
// nothing, and the main window's menus and keys go on working.
TEST_F(SharedWindows, AfterAWindowIsDeletedItsMenusDoNothingAndTheOthersWork) {
    const auto [main, sub] = mainWithBusyDecomposed(true);
    const std::string menu = pressButton3(sub.canvas, stateOf("Busy", "Inner").ctex);
    ASSERT_EQ(windowOfMenu(menu), sub.window.path());

    const std::string decomposed = pressButton3(main.canvas, stateOf("Main", "Busy").ctex);
    invokeEntry(decomposed, "Delete Decomposition");
    qobtest::pump();
    ASSERT_FALSE(sub.window.exists());
    ASSERT_EQ(seq("Main").states.size(), 3u);

    // Nothing happens: no dialog, no closing, no line written.
    EXPECT_EQ(windowOfMenu(menu), "");
    testing::internal::CaptureStdout();
    for (const std::string entry : {"Rename", "Delete", "Decompose", "Close", "Quit"}) {
        invokeEntry(menu, entry);
        qobtest::pump();
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(main.window.state(), "normal");
    EXPECT_EQ(stateNames("Main"), (std::vector<std::string>{"Idle", "Busy", "Next"}));
    EXPECT_EQ(tk::grabCurrent(), "");

    // The main window's menu and keys.
    EXPECT_EQ(pressButton3(main.canvas, stateOf("Main", "Next").ctex), menu);
    EXPECT_EQ(windowOfMenu(menu), main.window.path());
    answerQuery(main.window, "Later");
    invokeEntry(menu, "Rename");
    qobtest::pump();
    EXPECT_EQ(stateNames("Main"), (std::vector<std::string>{"Idle", "Busy", "Later"}));
    qobtest::forceFocus(main.canvas.path());
    dialogtest::pressKey(main.canvas, "<Key-Tab>");
    EXPECT_EQ(tk::focusedPath(), panel.path());
}

// A window that goes while its menu is posted takes the menu down and gives
// back the grab of the posting.
TEST_F(SharedWindows, AWindowThatGoesWhileItsMenuIsPostedTakesTheMenuDown) {
    const auto [main, sub] = mainWithBusyDecomposed();
    const std::string menu = pressButton3(sub.canvas, stateOf("Busy", "Inner").ctex);
    ASSERT_FALSE(menu.empty());
    // Posted for real, with its grab.
    tk::exec({"qobRealTkPopup", menu, 200, 200});
    ASSERT_TRUE(qobtest::pumpUntil([&] { return tk::eval({"winfo", "ismapped", menu}) == "1"; }));
    ASSERT_EQ(tk::grabCurrent(), menu);

    const State busy = stateOf("Main", "Busy");
    deleteDecomposition(cell, main.canvas,
                        charts::getDecChartName(busy, charts::getCurrentZevadOduda(cell, main.canvas)),
                        busy, charts::getZevadOdudaDecomposingState(cell, busy), false);
    qobtest::pump();
    EXPECT_FALSE(sub.window.exists());
    EXPECT_EQ(tk::eval({"winfo", "ismapped", menu}), "0");
    EXPECT_EQ(tk::grabCurrent(), "");
    EXPECT_EQ(windowOfMenu(menu), "");
}

TEST_F(SharedWindows, ChartWindowsCarryTheSharedTagsWhereTheirPathsBindingsStood) {
    const auto [main, sub] = mainWithBusyDecomposed();
    for (const Shown& w : {main, sub}) {
        EXPECT_EQ(tk::splitList(tk::eval({"bindtags", w.window.path()})),
                  (std::vector<std::string>{w.window.path(), "QobChartWindow", "Toplevel", "all"}));
        EXPECT_EQ(tk::splitList(tk::eval({"bindtags", w.canvas.path()})),
                  (std::vector<std::string>{w.canvas.path(), "QobChartCanvas", "Canvas",
                                            w.window.path(), "QobChartWindow", "all"}));
        // Nothing is bound on the paths themselves.
        EXPECT_EQ(tk::eval({"bind", w.window.path()}), "");
        EXPECT_EQ(tk::eval({"bind", w.canvas.path()}), "");
    }
    EXPECT_EQ(outlines::chartWindowTag().name(), "QobChartWindow");
    EXPECT_EQ(outlines::chartCanvasTag().name(), "QobChartCanvas");
}

// A sub-chart window made and deleted leaves no handler and no menu behind.
TEST_F(SharedWindows, ADeletedWindowLeavesNoHandlerOrMenuBehind) {
    const Shown main = openTopChart("Main", "Idle");
    const State busy = addStateAt(main, "Busy", 300, 200);
    // The menus made first, so that they are counted in what stays.
    pressButton3(main.canvas, busy.ctex);
    qobtest::pump();
    const size_t handlers = tk::liveHandlers();
    const std::vector<std::string> menus = allMenus();
    const size_t windowMembers = outlines::chartWindowTag().members();
    const size_t canvasMembers = outlines::chartCanvasTag().members();

    const Shown sub = decompose(busy, "Inner");
    addStateAt(sub, "Deep", 250, 250);
    pressButton3(sub.canvas, stateOf("Busy", "Deep").ctex);
    pressButton3(main.canvas, stateOf("Main", "Busy").ctex);
    qobtest::pump();
    EXPECT_GT(tk::liveHandlers(), handlers);
    EXPECT_EQ(outlines::chartWindowTag().members(), windowMembers + 1);

    const State decomposed = stateOf("Main", "Busy");
    deleteDecomposition(
        cell, main.canvas,
        charts::getDecChartName(decomposed, charts::getCurrentZevadOduda(cell, main.canvas)),
        decomposed, charts::getZevadOdudaDecomposingState(cell, decomposed), false);
    qobtest::pump();
    EXPECT_FALSE(sub.window.exists());
    // Busy is an atomic state again, with as many handlers as before; the
    // decomposed-state menu posted meanwhile is the one menu added, and its
    // entries' commands the only handlers added.
    const std::vector<std::string> now = allMenus();
    EXPECT_EQ(now.size(), menus.size() + 1);
    size_t entries = 0;
    for (const std::string& m : now) {
        if (std::find(menus.begin(), menus.end(), m) == menus.end()) entries += entriesOf(m).size();
    }
    EXPECT_EQ(entries, 5u);
    EXPECT_EQ(tk::liveHandlers(), handlers + entries);
    EXPECT_EQ(outlines::chartWindowTag().members(), windowMembers);
    EXPECT_EQ(outlines::chartCanvasTag().members(), canvasMembers);
}

}  // namespace
}  // namespace chartwindowtest
