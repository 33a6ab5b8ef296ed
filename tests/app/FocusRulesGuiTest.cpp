// The focus rules a user meets, driven as a user drives them: through the
// control panel, popup menus posted by button 3, keys and the keyboard
// focus. These tests run on the bare display and again under a window
// manager, which focuses every window it maps and the next window when the
// focused one goes; each waits for the state it checks, never for a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "dialogs/SaveCheck.h"
#include "tests/app/FileChooser.h"
#include "tests/app/PanelFixture.h"
#include "tests/app/PointerPanel.h"
#include "tests/app/PointerInput.h"
#include "tests/support/TempDir.h"
#include "tk/Canvas.h"

namespace {

using namespace qob;
using charts::Lines;

constexpr int kSettleMs = 5000;

// A state line of a chart file: name, kind and a 102 x 42 box at (x, y).
std::string stateLine(const std::string& name, const std::string& kind, int x, int y) {
    return name + " " + kind + " " + std::to_string(x) + " " + std::to_string(y) + " " +
           std::to_string(x + 102) + " " + std::to_string(y + 42);
}

// A sequential block, shown unless its window status says otherwise; its
// default state is its first unless named.
Lines seqBlock(const std::string& name, const std::vector<std::string>& stateLines,
               std::string defaultState = "", const std::string& status = "Visible") {
    if (defaultState.empty()) {
        defaultState = stateLines.front().substr(0, stateLines.front().find(' '));
    }
    Lines out{"==Seq==", name, defaultState, status, "==States=="};
    out.insert(out.end(), stateLines.begin(), stateLines.end());
    out.insert(out.end(), {"==Transitions==", "==LocalVariables==", "==EOCSeq=="});
    return out;
}

// Main (Idle, Run, Stop) with Run refined by the chart Run (Busy, Wait),
// and as many further refined states R0, R1, ... as asked, each refined by a
// chart SubR0, SubR1, ... of one state.
Lines mainWithRun(int moreSubs = 0, bool runInFeedback = false) {
    std::vector<std::string> states{stateLine("Idle", "Atomic", 29, 19),
                                    stateLine("Run", "Decomposed", 199, 19),
                                    stateLine("Stop", "Atomic", 369, 19)};
    for (int i = 0; i < moreSubs; ++i) {
        states.push_back(stateLine("R" + std::to_string(i), "Decomposed", 29 + 120 * i, 120));
    }
    Lines file{"==Dec=="};
    Lines run =
        seqBlock("Run", {stateLine("Busy", "Atomic", 49, 29), stateLine("Wait", "Atomic", 219, 29)});
    if (runInFeedback) {
        run.insert(run.begin(), "==Feedback==");
        run.insert(run.end(), {"==signals==", "{a}", "==EOCFeedback=="});
    }
    for (const Lines& part : {seqBlock("Main", states), Lines{"==by==", "Run"}, run}) {
        file.insert(file.end(), part.begin(), part.end());
    }
    for (int i = 0; i < moreSubs; ++i) {
        const std::string name = "R" + std::to_string(i);
        file.push_back(name);
        const Lines sub = seqBlock("Sub" + name, {stateLine("S" + name, "Atomic", 49, 29)});
        file.insert(file.end(), sub.begin(), sub.end());
    }
    file.push_back("==EOCDec==");
    return file;
}

// The lines with four more leading blanks, as the chart file nests a block.
Lines nested(const Lines& lines) {
    Lines out;
    for (const std::string& l : lines) out.push_back("    " + l);
    return out;
}

// Main (Idle, Run, Stop, R0, R1), whose default state is its first and
// whose window has the given status, with Run, R0 and R1 refined by shown
// sub-charts of two states each whose default state is the second: byte
// for byte as the editor writes the tree once it is opened (nested blocks
// indented, two empty lines at the end).
std::string subChartsDefaultingToTheirSecondState(const std::string& mainStatus) {
    Lines file{"==Dec=="};
    auto add = [&file](const Lines& part) { file.insert(file.end(), part.begin(), part.end()); };
    add(nested(seqBlock("Main",
                        {stateLine("Idle", "Atomic", 29, 19),
                         stateLine("Run", "Decomposed", 199, 19),
                         stateLine("Stop", "Atomic", 369, 19),
                         stateLine("R0", "Decomposed", 29, 120),
                         stateLine("R1", "Decomposed", 199, 120)},
                        "", mainStatus)));
    add({"==by==", "    Run"});
    add(nested(seqBlock("Run", {stateLine("Busy", "Atomic", 49, 29),
                                stateLine("Wait", "Atomic", 219, 29)},
                        "Wait")));
    for (const std::string r : {"R0", "R1"}) {
        add({"    " + r});
        add(nested(seqBlock("Sub" + r, {stateLine("First" + r, "Atomic", 49, 29),
                                        stateLine("Second" + r, "Atomic", 219, 29)},
                            "Second" + r)));
    }
    file.push_back("==EOCDec==");
    std::string text;
    for (const std::string& l : file) text += l + "\n";
    return text + "\n\n";
}

class FocusRules : public apptest::PointerPanelTest {
protected:
    qobtest::TempDir dir;
    apptest::ScriptedChooser chooser;
    // A window of the test's own that a window manager focuses after the
    // open's windows (waitForTheWindowManagerAfterAnOpen).
    tk::Window probe;

    void openLines(const Lines& lines) {
        std::string text;
        for (const std::string& l : lines) text += l + "\n";
        openText(text);
        ASSERT_FALSE(cell.get().chart.isNoDec());
    }
    // Writes the chart file and opens it with the Open button; gives its path.
    std::string openText(const std::string& text) {
        const std::string path = dir.file("focus.qob");
        qobtest::writeFile(path, text);
        chooser.answer(path);
        press("Open");
        return path;
    }

    // The mapped toplevels from the bottom of the stack to its top.
    std::vector<std::string> stacking() const { return tk::splitList(tk::eval({"wm", "stackorder", "."})); }
    bool inFrontOf(const tk::Window& upper, const tk::Window& lower) const {
        const std::vector<std::string> order = stacking();
        auto u = std::find(order.begin(), order.end(), upper.path());
        auto l = std::find(order.begin(), order.end(), lower.path());
        return u != order.end() && l != order.end() && u > l;
    }

    // Waits until the keyboard focus is in the chart's window (under a
    // window manager the FocusIn of a window it focused comes some time
    // later).
    bool waitForKeyboardFocusIn(const tk::Window& window) {
        return qobtest::pumpUntil([&] { return qobtest::focusedToplevel() == window.path(); },
                                  kSettleMs);
    }

    // Under a window manager, waits until it is done with the windows an
    // open showed: it focuses each window it maps some time after mapping
    // it, in the order it maps them. A window of the test's own, mapped
    // after the open, is focused after all of them; once it holds the
    // keyboard focus, every FocusIn the window manager gave the open's
    // windows has come and been served. The window stays until the test's
    // end. On a bare display there is nothing to wait for.
    bool waitForTheWindowManagerAfterAnOpen() {
        if (!underWindowManager()) return true;
        probe = tk::toplevel(tk::rootWindow());
        qobtest::mapWindow(probe.path());
        return waitForKeyboardFocusIn(probe);
    }

    // Opens the file, lets a window manager finish with the windows the
    // open showed, and then the user clicks into the top chart's window:
    // the starting point of a test of what the user does next. (A window
    // manager that focuses a window it mapped after the test's first step
    // would move the keyboard focus under the test's feet.) Under a window
    // manager the probe window goes again, and the focus the window manager
    // then gives to a window of its choice is waited for before the click.
    void openAndClickIntoMain(const Lines& lines) {
        openLines(lines);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(waitForTheWindowManagerAfterAnOpen())
            << "the keyboard focus is in \"" << qobtest::focusedToplevel() << "\"";
        if (underWindowManager()) {
            tk::exec({"destroy", probe.path()});
            ASSERT_TRUE(settleFocus()) << "no window took the keyboard focus after the probe went";
        }
        qobtest::forceFocus(canvasOf("Main").path());
        ASSERT_TRUE(waitForKeyboardFocusIn(windowOf("Main")))
            << "the keyboard focus is in \"" << qobtest::focusedToplevel() << "\"";
        ASSERT_TRUE(qobtest::pumpUntil([&] { return inFocus("Main"); }, kSettleMs))
            << show(charts::getFocusChart(cell)) << " is in focus";
    }

    // After a window that had the keyboard focus went (a dialog, a closed
    // window): a window manager gives the focus to another window of its
    // choice, which is waited for; on a bare display the focus stays where X
    // puts it.
    bool settleFocus() {
        if (!underWindowManager()) {
            qobtest::pump();
            return true;
        }
        const bool settled =
            qobtest::pumpUntil([] { return !qobtest::focusedToplevel().empty(); }, kSettleMs);
        qobtest::pump();
        return settled;
    }

    // Button 3 on a state of the chart, as a user presses it: the state's
    // popup menu is posted (tk_popup) with the pointer grabbed. Gives the
    // menu.
    std::string postStateMenu(const std::string& chart, const std::string& state) {
        const tk::Canvas c = canvasOf(chart);
        auto [cx, cy] = apptest::centreOf(c, state);
        const int x = cx - static_cast<int>(c.canvasx(0));
        const int y = cy - static_cast<int>(c.canvasy(0));
        // The pointer itself goes there, as a user's does: a window mapped
        // or raised under a pointer left elsewhere would send the menu a
        // Leave that takes back its active entry.
        pointerOnto(c.path(), x, y);
        tk::exec({"event", "generate", c.path(), "<ButtonPress-3>", "-x", x, "-y", y});
        qobtest::pump();
        std::string menu;
        qobtest::pumpUntil(
            [&] {
                menu = tk::eval({"set", "::tk::Priv(popup)"});
                return !menu.empty() && tk::eval({"winfo", "ismapped", menu}) == "1";
            },
            kSettleMs);
        return menu;
    }
    // Chooses an entry of the posted menu as a pointer does: moves onto it
    // (near its start, or near its far end) and releases the button there;
    // Tk unposts the menu, giving the focus back to where it was, and runs
    // the entry.
    void chooseFromPostedMenu(const std::string& menu, const std::string& label,
                              bool atFarEnd = false) {
        const tk::Menu m = tk::Handle::widget(menu, tk::Kind::Menu);
        int index = -1;
        for (int i = 0; i < m.size(); ++i) {
            if (m.entryLabel(i) == label) index = i;
        }
        ASSERT_GE(index, 0) << "no entry " << label;
        const int y = tk::toInt(tk::eval({menu, "yposition", index})) + 4;
        const int x = atFarEnd ? tk::toInt(tk::eval({"winfo", "width", menu})) - 10 : 10;
        pointerOnto(menu, x, y);
        tk::exec({"event", "generate", menu, "<ButtonRelease-3>", "-x", x, "-y", y, "-state",
                  qobtest::buttonState(3)});
        qobtest::pump();
    }

    // The pointer moves off the editor's windows, to an empty place of the
    // screen: where a file dialog stands, for one.
    void pointerOffTheEditor() {
        pointerOnto(panel.path(), 700 - panel.rootX(), 700 - panel.rootY());
    }
    // Ctrl-c pressed: gives whether the "Save Before Close Warning" came over
    // the window, answered with the button given.
    bool controlCWarns(const tk::Window& window, const std::string& answer) {
        bool warned = false;
        driver.later([window, answer, &warned] {
            const tk::Window w = dialogtest::dialogOf(window, "Save Before Close Warning");
            if (w.isPlaceholder()) return;
            warned = true;
            dialogtest::buttonOf(w, answer).invoke();
        });
        typeKey("<Control-c>");
        return warned;
    }
    // The outline colour of a state's shape.
    std::string outlineOf(const std::string& chart, const std::string& state) const {
        return tk::Handle(stateOf(chart, state).drawobj.first()).cget("-outline");
    }

    // The chart focus once the keyboard focus has settled, by the FocusIn
    // rule: a chart window that takes the keyboard focus gives the chart
    // focus to the chart it shows, unless it shows the chart in focus
    // already, and nothing else moves the chart focus. So the chart `held`,
    // which held the chart focus before, keeps it while the keyboard focus
    // is in its window, on the control panel or on no window at all (a
    // window that went gave it up and nothing took it); in any other chart
    // window, the chart in focus is one that window shows.
    void expectChartFocusFollowsKeyboardFocus(const std::string& held) {
        const std::string top = qobtest::focusedToplevel();
        SCOPED_TRACE("the keyboard focus is on " +
                     (top.empty() ? "no window" : top == panel.path() ? "the control panel" : top));
        if (top.empty() || top == panel.path() || top == windowOf(held).path()) {
            EXPECT_TRUE(inFocus(held)) << show(charts::getFocusChart(cell)) << " is in focus";
        } else {
            EXPECT_EQ(charts::getFocusWindow(cell).path(), top);
        }
    }
};

// Open Decomposition on the refined state of Main: the sub-chart takes the
// focus with its first state current, and DeComp then refines that state.
// When the sub-chart is wrapped in a Feedback chart, the sequential chart
// inside takes the focus and only its outline is red.
TEST_F(FocusRules, OpenDecompositionMakesTheSubChartsFirstStateCurrent) {
    for (const bool inFeedback : {false, true}) {
        SCOPED_TRACE(inFeedback ? "a Feedback sub-chart" : "a sequential sub-chart");
        TearDown();
        SetUp();
        openAndClickIntoMain(mainWithRun(0, inFeedback));
        if (HasFatalFailure()) return;
        const std::string menu = postStateMenu("Main", "Run");
        ASSERT_FALSE(menu.empty());
        chooseFromPostedMenu(menu, "Open Decomposition");
        ASSERT_TRUE(waitForKeyboardFocusIn(windowOf("Run")))
            << "the keyboard focus is in \"" << qobtest::focusedToplevel() << "\", Run's window is "
            << windowOf("Run").path() << ", the menu is "
            << (tk::eval({"winfo", "ismapped", menu}) == "1" ? "still posted" : "gone") << ", "
            << show(charts::getFocusChart(cell)) << " is in focus";
        ASSERT_TRUE(qobtest::pumpUntil([&] { return currentState() == "Busy"; }, kSettleMs))
            << "current state " << currentState();
        EXPECT_TRUE(inFocus("Run"));
        EXPECT_FALSE(inFocus("Main"));
        EXPECT_EQ(seq("Run").curstate.name, "Busy");
        EXPECT_EQ(tk::Handle(seq("Run").states[0].drawobj.first()).cget("-outline"), "Blue2");
        EXPECT_EQ(tk::Handle(seq("Run").wnd.boundbox.field(2)).cget("-outline"), "red");
        if (inFeedback) {
            const ZevadOduda feedback = cell.get().chart.asDec()->decs.toVector().at(0).second;
            ASSERT_TRUE(feedback.asFeedback());
            EXPECT_NE(tk::Handle(feedback.asFeedback()->wnd.boundbox.field(2)).cget("-outline"),
                      "red");
        }
        EXPECT_EQ(tk::eval({"grab", "current"}), "");
        expectChartFocusFollowsKeyboardFocus("Run");

        // DeComp asks for the new chart's default state and refines Busy.
        apptest::answerNextQuery(driver, "Core");
        press("DeComp");
        EXPECT_EQ(driver.pending(), 0u);
        qobtest::pump();
        EXPECT_TRUE(isDecomp(seq("Run").states[0]));
        // The sub-chart Busy, whose default state is drawn once its window
        // is shown.
        EXPECT_TRUE(qobtest::pumpUntil(
            [&] {
                const ZevadOduda busy = charts::getZevadOduda(cell, SeqC("Busy"));
                return busy.asSeq() && !busy.asSeq()->states.empty() &&
                       busy.asSeq()->states[0].name == "Core";
            },
            kSettleMs))
            << "Busy was not decomposed";
    }
}

// Keyboard focus given to a window (a click into it under a window manager)
// moves the chart focus there with its first state current; Tab gives the
// keyboard focus back to the control panel and moves no chart focus.
TEST_F(FocusRules, FocusIntoAWindowAndTabBackToThePanel) {
    ASSERT_NO_FATAL_FAILURE(openAndClickIntoMain(mainWithRun()));
    qobtest::forceFocus(canvasOf("Run").path());
    ASSERT_TRUE(waitForKeyboardFocusIn(windowOf("Run")));
    ASSERT_TRUE(qobtest::pumpUntil([&] { return inFocus("Run"); }, kSettleMs));
    EXPECT_EQ(currentState(), "Busy");
    EXPECT_EQ(tk::Handle(seq("Run").wnd.boundbox.field(2)).cget("-outline"), "red");
    EXPECT_EQ(tk::Handle(seq("Main").wnd.boundbox.field(2)).cget("-outline"), "grey");

    qobtest::forceFocus(canvasOf("Main").path());
    ASSERT_TRUE(waitForKeyboardFocusIn(windowOf("Main")));
    ASSERT_TRUE(qobtest::pumpUntil([&] { return inFocus("Main"); }, kSettleMs));
    EXPECT_EQ(currentState(), "Idle");

    const ZevadOduda before = cell.get().chart;
    tk::exec({"event", "generate", canvasOf("Main").path(), "<Key-Tab>"});
    ASSERT_TRUE(qobtest::pumpUntil([&] { return qobtest::focusedToplevel() == panel.path(); },
                                   kSettleMs));
    qobtest::pump();
    EXPECT_TRUE(cell.get().chart == before);
    EXPECT_TRUE(inFocus("Main"));
}

// Ctrl-c in a sub-chart's window hides it; whichever window takes the
// keyboard focus next (a window manager gives it to another window) holds
// the chart focus. When none takes it (no window manager), the hidden chart
// keeps the chart focus: closing a window moves none.
TEST_F(FocusRules, ControlCClosesTheWindowAndTheFocusFollowsTheNextWindow) {
    ASSERT_NO_FATAL_FAILURE(openAndClickIntoMain(mainWithRun()));
    qobtest::forceFocus(canvasOf("Run").path());
    ASSERT_TRUE(waitForKeyboardFocusIn(windowOf("Run")));
    ASSERT_TRUE(qobtest::pumpUntil([&] { return inFocus("Run"); }, kSettleMs));
    tk::exec({"event", "generate", canvasOf("Run").path(), "<Control-c>"});
    ASSERT_TRUE(qobtest::pumpUntil([&] { return !viewable(windowOf("Run")); }, kSettleMs));
    EXPECT_EQ(seq("Run").wnd.status, WindowStatus::Invisible);
    ASSERT_TRUE(qobtest::pumpUntil(
        [&] { return qobtest::focusedToplevel() != windowOf("Run").path(); }, kSettleMs));
    ASSERT_TRUE(settleFocus());
    expectChartFocusFollowsKeyboardFocus("Run");
    EXPECT_EQ(tk::eval({"grab", "current"}), "");
}

// DeComp makes a new window for the sub-chart: it is shown in front and
// ends with its chart in focus, whichever window the keyboard focus lands
// in meanwhile.
TEST_F(FocusRules, DecomposingGivesTheNewWindowTheFocus) {
    ASSERT_NO_FATAL_FAILURE(openAndClickIntoMain(mainWithRun()));
    ASSERT_TRUE(qobtest::pumpUntil([&] { return currentState() == "Idle"; }, kSettleMs));
    apptest::answerNextQuery(driver, "Inner");
    press("DeComp");
    EXPECT_EQ(driver.pending(), 0u);
    const tk::Window idleWindow = windowOf("Idle");
    ASSERT_FALSE(idleWindow.isPlaceholder());
    ASSERT_TRUE(qobtest::pumpUntil([&] { return viewable(idleWindow); }, kSettleMs));
    // A window manager focuses the new window.
    if (underWindowManager()) {
        ASSERT_TRUE(waitForKeyboardFocusIn(idleWindow));
    }
    ASSERT_TRUE(settleFocus());
    EXPECT_TRUE(inFocus("Idle"));
    EXPECT_TRUE(inFrontOf(idleWindow, windowOf("Main")));
    expectChartFocusFollowsKeyboardFocus("Idle");
    EXPECT_EQ(tk::eval({"grab", "current"}), "");
}

// Comp adds a chart below the chart in focus, in its window: the new chart
// has the focus, and keeps it when that window takes the keyboard focus
// back. (One window: a window manager can give the focus only to it or to
// the control panel once the dialogs are gone.)
TEST_F(FocusRules, ComposingGivesTheNewChartTheFocus) {
    ASSERT_NO_FATAL_FAILURE(openAndClickIntoMain(seqBlock(
        "Main", {stateLine("Idle", "Atomic", 29, 19), stateLine("Stop", "Atomic", 199, 19)})));
    // The user presses Comp on the control panel.
    qobtest::forceFocus(panel.path());
    apptest::answerNextQuery(driver, "Lower");
    apptest::answerNextQuery(driver, "Low");
    press("Comp");
    EXPECT_EQ(driver.pending(), 0u);
    // The dialogs are gone; a window manager gives the focus to a window of
    // its choice.
    ASSERT_TRUE(settleFocus());
    EXPECT_TRUE(inFocus("Lower"));
    EXPECT_FALSE(inFocus("Main"));
    ASSERT_TRUE(cell.get().chart.asAnd());
    EXPECT_EQ(charts::getChartName(cell.get().chart.asAnd()->second), SeqC("Lower"));
    EXPECT_EQ(windowOf("Lower"), windowOf("Main"));
    expectChartFocusFollowsKeyboardFocus("Lower");
    EXPECT_EQ(tk::eval({"grab", "current"}), "");

    qobtest::forceFocus(canvasOf("Main").path());
    ASSERT_TRUE(waitForKeyboardFocusIn(windowOf("Main")));
    qobtest::pump();
    EXPECT_TRUE(inFocus("Lower"));
    EXPECT_FALSE(inFocus("Main"));
}

// Every open of a file of several windows ends with the top chart in focus,
// its first state current, the keyboard focus on its canvas and its window
// in front of its sub-charts' windows.
TEST_F(FocusRules, EveryOpenEndsWithTheTopChartInFocusAndInFront) {
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("open " + std::to_string(round + 1));
        // The user presses Open on the control panel.
        qobtest::forceFocus(panel.path());
        openLines(mainWithRun(round % 4));
        const tk::Window main = windowOf("Main");
        // Under a window manager the open waits for its windows; its FocusIn
        // events then come and go.
        ASSERT_TRUE(waitForKeyboardFocusIn(main));
        qobtest::pump();
        EXPECT_TRUE(inFocus("Main"));
        EXPECT_FALSE(inFocus("Run"));
        EXPECT_EQ(currentState(), "Idle");
        EXPECT_EQ(tk::eval({"focus"}), canvasOf("Main").path());
        EXPECT_EQ(tk::Handle(seq("Main").wnd.boundbox.field(2)).cget("-outline"), "red");
        EXPECT_TRUE(inFrontOf(main, windowOf("Run"))) << tk::eval({"wm", "stackorder", "."});
        for (int i = 0; i < round % 4; ++i) {
            EXPECT_TRUE(inFrontOf(main, windowOf("SubR" + std::to_string(i))));
        }
        // Closed with its close box: the file is saved, the editor empties.
        tk::invokeCloseBox(main);
        qobtest::pump();
        ASSERT_TRUE(cell.get().chart.isNoDec());
    }
}

// An open leaves nothing unsaved, also when the sub-charts' default states
// are not their first states: the windows being shown take the keyboard
// focus in turn (a window manager focuses each window it maps, some time
// after mapping it), and none of those FocusIns may make a sub-chart's
// first state current, whether it comes while the open shows its windows or
// after. The top chart keeps the chart focus. When its window is shown, it
// takes the keyboard focus; when it is hidden, the last window shown is a
// sub-chart's, and the keyboard focus stays on the control panel, where
// Open was pressed, so that no sub-chart's window holds it while another
// chart has the chart focus. Ctrl-x on the control panel then quits without
// a question, and Save writes the file as it was read. Each case is opened
// several times: the window manager's timing varies from open to open.
TEST_F(FocusRules, AnOpenLeavesNothingUnsavedWhenSubChartsDefaultToALaterState) {
    const std::vector<std::pair<std::string, std::string>> defaults{
        {"Run", "Wait"}, {"SubR0", "SecondR0"}, {"SubR1", "SecondR1"}};
    for (const bool mainShown : {true, false}) {
        const std::string file =
            subChartsDefaultingToTheirSecondState(mainShown ? "Visible" : "Invisible");
        for (int round = 0; round < 6; ++round) {
            const bool quit = round % 2 == 0;
            SCOPED_TRACE(std::string(mainShown ? "Main shown" : "Main hidden") + ", open " +
                         std::to_string(round + 1) +
                         (quit ? ", Ctrl-x on the control panel" : ", Save"));
            TearDown();
            SetUp();
            const std::string path = openText(file);
            ASSERT_FALSE(cell.get().chart.isNoDec());
            if (mainShown) {
                // The top chart's window is shown last: once it holds the
                // keyboard focus, a window manager has focused every window
                // before it.
                ASSERT_TRUE(waitForKeyboardFocusIn(windowOf("Main")))
                    << "the keyboard focus is in \"" << qobtest::focusedToplevel() << "\"";
            } else {
                EXPECT_EQ(qobtest::focusedToplevel(), panel.path());
            }
            ASSERT_TRUE(waitForTheWindowManagerAfterAnOpen())
                << "the keyboard focus is in \"" << qobtest::focusedToplevel() << "\"";
            qobtest::pump();
            for (const auto& [chart, state] : defaults) {
                EXPECT_TRUE(viewable(windowOf(chart))) << chart;
                EXPECT_EQ(seq(chart).curstate.name, state) << "the current state of " << chart;
            }
            EXPECT_EQ(viewable(windowOf("Main")), mainShown);
            EXPECT_TRUE(inFocus("Main")) << show(charts::getFocusChart(cell)) << " is in focus";
            if (mainShown) {
                EXPECT_EQ(currentState(), "Idle");
            } else {
                // The keyboard focus on the control panel does not bring it
                // in front of the windows shown.
                for (const auto& [chart, state] : defaults) {
                    EXPECT_TRUE(inFrontOf(windowOf(chart), panel))
                        << chart << ": " << tk::eval({"wm", "stackorder", "."});
                }
            }
            EXPECT_TRUE(dialogs::compareSavedChart(cell));
            if (quit) {
                // A warning that comes anyway is answered with Quit.
                bool warned = false;
                driver.later([this, &warned] {
                    const tk::Window w = dialogtest::dialogOf(panel, "Save Before Quit Warning");
                    if (w.isPlaceholder()) return;
                    warned = true;
                    dialogtest::buttonOf(w, "Quit").invoke();
                });
                panelKey("<Control-x>");
                qobtest::pump();
                EXPECT_FALSE(warned) << "Ctrl-x asked to save first";
                EXPECT_EQ(quits, 1);
                EXPECT_EQ(driver.pending(), 0u);
            } else {
                press("Save");
                EXPECT_EQ(qobtest::readFile(path), file);
            }
        }
    }
}

// Without a window manager the X server gives the keyboard to the window
// under the pointer, and the editor's keyboard focus follows the pointer
// from one of its windows into another. An open leaves it so, and so do the
// dialogs and windows after it: the user moves the pointer over the control
// panel's Save button, clicks a state in the chart's window, and Ctrl-c
// closes that window. (A window manager decides where the keyboard goes
// itself: a click into a window, for one, which generated events do not
// show it.)
TEST_F(FocusRules, WithoutAWindowManagerTheKeyboardFollowsThePointerAfterAnOpen) {
    if (underWindowManager()) GTEST_SKIP() << "the X server's own focus rule, without a window manager";
    qobtest::focusFollowsPointer();
    const std::string path = dir.file("one.qob");
    ASSERT_NO_FATAL_FAILURE(newChart("Main", "A"));
    // Save As from the panel's key, then Ctrl-c in the saved chart's window
    // closes it and the editor is empty.
    pointerOntoButton("Save");
    chooser.answer(path);
    typeKey("<Control-s>");
    ASSERT_EQ(chooser.pending(), 0u);
    pointerOnto(canvasOf("Main").path(), 300, 300);
    typeKey("<Control-c>");
    ASSERT_TRUE(cell.get().chart.isNoDec());

    struct Case {
        const char* what;
        std::function<void()> act;
        bool changes;  // the chart then has changes to lose
    };
    const Case cases[] = {
        {"right after the open", [] {}, false},
        {"after AS added a state",
         [this] {
             pointerOntoButton("AS");
             answerQuery("State Name:", "B");
             press("AS");
             apptest::dropAt(canvasOf("Main"), 300, 250);
         },
         true},
        {"after Ctrl-m showed the report",
         [this] {
             pointerOntoButton("Save");
             driver.later([this] {
                 const tk::Window report =
                     apptest::newestWindowTitled("Signals and Variables Information");
                 ASSERT_FALSE(report.isPlaceholder());
                 qobtest::mapWindow(report.path());
                 ++asked;
                 report.invokeCloseBox();
             });
             typeKey("<Control-m>");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        asked = 0;
        // File > Open: the file dialog holds the pointer when it is
        // answered and the open runs.
        pointerOntoButton("Open");
        pointerOffTheEditor();
        chooser.answer(path);
        chooseFromFileMenu("Open  (Ctrl-o)");
        ASSERT_FALSE(cell.get().chart.isNoDec());
        ASSERT_TRUE(qobtest::pumpUntil([&] { return viewable(windowOf("Main")); }, kSettleMs));
        c.act();
        ASSERT_EQ(driver.pending(), 0u);

        pointerOntoButton("Save");
        auto [x, y] = apptest::centreOf(canvasOf("Main"), "A");
        qobtest::click(canvasOf("Main").path(), x, y);
        EXPECT_EQ(qobtest::focusedToplevel(), windowOf("Main").path());
        EXPECT_EQ(currentState(), "A");
        // Ctrl-c reaches the window: a chart with changes asks first.
        EXPECT_EQ(controlCWarns(windowOf("Main"), "Close"), c.changes);
        EXPECT_TRUE(cell.get().chart.isNoDec()) << "Ctrl-c did not close the chart's window";
        if (!cell.get().chart.isNoDec()) return;
    }
}

// Without a window manager: the user gives the keyboard to the control
// panel with Tab from the parent's window, then chooses Open Decomposition
// on a state whose sub-chart's window was closed, or is shown, releasing the
// button where that window stands. The sub-chart's window is shown with its
// chart in focus and its first state current, the parent's state is current
// no more, DeComp then refines that first state, and the keyboard still
// follows the pointer. (The window takes the keyboard from the pointer too,
// but finds its chart in focus already.)
TEST_F(FocusRules, WithoutAWindowManagerOpenDecompositionFromThePanelsKeyboard) {
    if (underWindowManager()) GTEST_SKIP() << "the X server's own focus rule, without a window manager";
    for (const bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "the sub-chart's window closed" : "the sub-chart's window shown");
        TearDown();
        SetUp();
        qobtest::focusFollowsPointer();
        // Go lies where its sub-chart's window, placed right of and below
        // Sub's, leaves Sub's window uncovered.
        ASSERT_NO_FATAL_FAILURE(newChart("Sub", "Go", 30, 60));
        // Go's menu: Decompose, with the default state P, dropped in Go's
        // window.
        answerQuery("Default State Name:", "P");
        ASSERT_TRUE(apptest::chooseFromMenuOf(cell, windowOf("Sub"), "Rename", "Decompose"));
        ASSERT_EQ(driver.pending(), 0u);
        qobtest::mapWindow(windowOf("Go").path());
        apptest::dropAt(canvasOf("Go"), 150, 100);
        if (closed) {
            // Ctrl-c in Go's window hides it.
            typeKey("<Control-c>");
            ASSERT_TRUE(qobtest::pumpUntil([&] { return !viewable(windowOf("Go")); }, kSettleMs));
        }
        // The pointer into Sub's window, and Tab.
        pointerOnto(canvasOf("Sub").path(), 20, 300);
        ASSERT_EQ(qobtest::focusedToplevel(), windowOf("Sub").path());
        ASSERT_TRUE(inFocus("Sub"));
        typeKey("<Key-Tab>");
        ASSERT_EQ(qobtest::focusedToplevel(), panel.path());

        chooseFromPostedMenu(postStateMenu("Sub", "Go"), "Open Decomposition", true);
        ASSERT_EQ(tk::eval({"winfo", "containing", tk::eval({"winfo", "pointerx", "."}),
                            tk::eval({"winfo", "pointery", "."})}),
                  canvasOf("Go").path())
            << "the pointer is not where Go's window stands";
        ASSERT_TRUE(qobtest::pumpUntil([&] { return viewable(windowOf("Go")); }, kSettleMs));
        qobtest::pump();
        EXPECT_TRUE(inFocus("Go"));
        EXPECT_FALSE(inFocus("Sub"));
        EXPECT_EQ(currentState(), "P");
        EXPECT_EQ(seq("Go").curstate.name, "P");
        EXPECT_EQ(outlineOf("Go", "P"), "Blue2");
        EXPECT_EQ(outlineOf("Sub", "Go"), "Black");
        EXPECT_EQ(tk::Handle(seq("Go").wnd.boundbox.field(2)).cget("-outline"), "red");
        EXPECT_EQ(tk::Handle(seq("Sub").wnd.boundbox.field(2)).cget("-outline"), "grey");
        EXPECT_TRUE(inFrontOf(windowOf("Go"), windowOf("Sub")));
        EXPECT_EQ(tk::eval({"grab", "current"}), "");

        // DeComp asks for the default state of P's sub-chart and refines P.
        pointerOntoButton("DeComp");
        asked = 0;
        answerQuery("Default State Name:", "Q");
        press("DeComp");
        EXPECT_EQ(asked, 1) << "DeComp asked nothing";
        EXPECT_TRUE(isDecomp(seq("Go").states[0]));

        // The keyboard still follows the pointer: into Sub's window, where
        // Ctrl-c asks before the unsaved chart is closed.
        pointerOnto(canvasOf("Sub").path(), 20, 300);
        EXPECT_EQ(qobtest::focusedToplevel(), windowOf("Sub").path());
        EXPECT_TRUE(controlCWarns(windowOf("Sub"), "Cancel")) << "Ctrl-c did not reach Sub's window";
    }
}

}  // namespace
