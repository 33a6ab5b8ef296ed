// The save check on real Tk: what a close or quit request from a chart window
// does, the "Save Before Close Warning", and the unsaved-change test after
// edits that keep the tree equal.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "charts/ZevadOduda.h"
#include "dialogs/ErrorBox.h"
#include "dialogs/SaveCheck.h"
#include "tests/dialogs/DialogDriver.h"

namespace dialogtest {
namespace {

using namespace qob;
using namespace qob::dialogs;

// Title by which dialogOf finds the warning among the children of the window the request came
// from.
const char* const kTitle = "Save Before Close Warning";

// Tests that destroy the top window rebuild the whole fixture with TearDown then SetUp, so each
// case starts from the same two windows and tree.
class SaveCheck : public DialogTest {
protected:
    // The top chart Main in window top, its state Run refined by the
    // sub-chart Run in window sub; Main in focus.
    void SetUp() override {
        // The windows are made before the tree, since decomposedChart draws Main into top and Run
        // into sub; the editor then holds that tree.
        DialogTest::SetUp();
        top = chartWindow("500x400+300+200");
        sub = chartWindow("500x400+700+200");
        tree = decomposedChart(top, sub);
        cell = editor(tree);
    }

    // Records the editor's current top tree as the saved one, so compareSavedChart answers true
    // until the next change.
    void saved() { recordSavedChart(cell, charts::getTopZevadOduda(cell)); }

    // What the request did: "asked" with the warning's button texts when it
    // showed the warning (answered by `act`), else "".
    std::string request(const std::string& mode, const Handle& window, const Act& act = {}) {
        // Stays empty unless the later callback finds the warning; it is captured by reference
        // because the callback runs before request returns, while act is copied into it.
        std::string asked;
        driver.later([&, act] {
            tk::Window d = dialogOf(window, kTitle);
            // No warning open means the request acted at once, and "" is returned.
            if (d.isPlaceholder()) return;
            show(d);
            wmFocus(d);
            asked = "asked";
            // Button texts are appended in widget order, giving for instance "asked Cancel Close".
            for (const Handle& b : widgetsOf(d, "Button")) asked += " " + b.cget("-text");
            EXPECT_EQ(tk::grabCurrent(), d.path());
            // The warning takes the grab, and Cancel holds the focus.
            EXPECT_EQ(tk::focusedPath(), buttonOf(d, "Cancel").path());
            if (act) act(d);
        });
        // While the warning is open, doSaveCheck waits, and the callback queued above runs inside
        // that wait.
        doSaveCheck(mode, cell, window);
        // Pending events are processed before the check, so whatever the answer, no grab may
        // remain.
        qobtest::pump();
        EXPECT_EQ(tk::grabCurrent(), "");
        return asked;
    }

    // Gives "destroyed" once the window is gone, otherwise its Tk state such as "normal" or
    // "withdrawn".
    std::string state(const ChartWindow& w) const {
        return w.top.exists() ? w.top.state() : "destroyed";
    }

    ChartWindow top, sub;
    ZevadOduda tree;
    EditorCell cell;
};

const Act cancel = [](const tk::Window& d) { buttonOf(d, "Cancel").invoke(); };

// Each case is answered with cancel, so a warning never closes or quits anything here; only
// requests that need no warning change the windows.
TEST_F(SaveCheck, DecisionTable) {
    struct Case {
        std::string what;
        std::string mode;
        bool topWindow;
        bool isSaved;
        std::string asked;
        std::string topState;
        std::string subState;
        bool emptied;
        int quits;
    };
    const std::vector<Case> cases = {
        {"close a sub-chart's window, unsaved", "c", false, false, "", "normal", "withdrawn",
         false, 0},
        {"close a sub-chart's window, saved", "c", false, true, "", "normal", "withdrawn", false, 0},
        {"close the top window, saved", "c", true, true, "", "destroyed", "destroyed", true, 0},
        {"close the top window, unsaved", "c", true, false, "asked Cancel Close", "normal",
         "normal", false, 0},
        {"quit, saved", "q", true, true, "", "destroyed", "destroyed", false, 1},
        {"quit from a sub-chart, unsaved", "q", false, false, "asked Cancel Quit", "normal",
         "normal", false, 0},
        {"any other mode quits", "x", true, false, "asked Cancel Quit", "normal", "normal", false,
         0},
    };
    // A case that destroyed the top window, such as closing it when saved, leaves the next case
    // nothing to act on, so the count of quits and the fixture are reset first.
    for (const Case& c : cases) {
        if (!top.top.exists()) {
            quits = 0;
            DialogTest::TearDown();
            SetUp();
        }
        if (c.isSaved) saved();
        // A request from sub stands for a sub-chart's window, which is withdrawn rather than
        // destroyed when closed.
        const ChartWindow& w = c.topWindow ? top : sub;
        EXPECT_EQ(request(c.mode, w.top, cancel), c.asked) << c.what;
        EXPECT_EQ(state(top), c.topState) << c.what;
        EXPECT_EQ(state(sub), c.subState) << c.what;
        // Only closing the top window emptied the editor; a saved quit destroys the windows but
        // leaves the tree.
        EXPECT_EQ(charts::getTopZevadOduda(cell).isNoDec(), c.emptied) << c.what;
        EXPECT_EQ(quits, c.quits) << c.what;
        // The saved record is cleared, lines included, so the next case is unsaved unless it calls
        // saved().
        QobikInfo info = cell.get();
        info.savedchart = NoDec();
        info.savedlines.reset();
        cell.set(info);
    }
}

TEST_F(SaveCheck, EmptyEditorQuitsOrClosesAtOnce) {
    // The windows stay, but with no chart in the editor nothing can be unsaved, so neither request
    // asks.
    cell = editor(NoDec());
    EXPECT_EQ(request("c", sub.top), "");
    EXPECT_EQ(state(sub), "destroyed");
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(request("q", top.top), "");
    EXPECT_EQ(quits, 1);
}

TEST_F(SaveCheck, AnswersOfTheWarning) {
    struct Case {
        std::string what;
        std::string mode;
        Act act;
        std::string topState;
        int quits;
    };
    const std::vector<Case> cases = {
        {"Cancel", "c", cancel, "normal", 0},
        {"Return with Close focused cancels", "c",
         [](const tk::Window& d) { pressKey(buttonOf(d, "Close"), "<Key-Return>"); }, "normal",
         0},
        {"Return with Quit focused cancels", "q",
         [](const tk::Window& d) { pressKey(buttonOf(d, "Quit"), "<Key-Return>"); }, "normal",
         0},
        {"Escape does nothing, then the close box", "c",
         [](const tk::Window& d) {
             // Escape on the warning leaves it open; only the close box then cancels.
             pressKey(buttonOf(d, "Cancel"), "<Key-Escape>");
             qobtest::pump();
             EXPECT_TRUE(d.exists());
             d.invokeCloseBox();
         },
         "normal", 0},
        {"destroyed by other code", "c", [](const tk::Window& d) { d.destroy(); }, "normal", 0},
        {"Close", "c", [](const tk::Window& d) { buttonOf(d, "Close").invoke(); }, "destroyed", 0},
        {"Quit", "q", [](const tk::Window& d) { buttonOf(d, "Quit").invoke(); }, "destroyed", 1},
        {"Control-q", "c",
         [](const tk::Window& d) { pressKey(buttonOf(d, "Cancel"), "<Control-q>"); },
         "destroyed", 1},
    };
    for (const Case& c : cases) {
        if (!top.top.exists()) {
            quits = 0;
            DialogTest::TearDown();
            SetUp();
        }
        // Only the prefix is checked, because the button texts depend on the mode.
        EXPECT_EQ(request(c.mode, top.top, c.act).substr(0, 5), "asked") << c.what;
        EXPECT_EQ(state(top), c.topState) << c.what;
        EXPECT_EQ(quits, c.quits) << c.what;
    }
}

TEST_F(SaveCheck, AfterCloseTheEditorTakesTheNextCommand) {
    // Close empties the editor; the error dialog that follows must open and answer, which shows
    // that the warning's wait has ended.
    request("c", top.top, [](const tk::Window& d) { buttonOf(d, "Close").invoke(); });
    EXPECT_TRUE(charts::getTopZevadOduda(cell).isNoDec());
    // The wait has ended: the next dialog opens and answers.
    driver.later([&] { buttonOf(dialogOf(panel, "Error"), "OK").invoke(); });
    EXPECT_TRUE(getErrDialog(cell, panel, "next", true));
}

TEST_F(SaveCheck, WarningWithAChartOpenButNoneInFocusIsShownAndPlaced) {
    // The master chart is rebuilt with its window out of focus, keeping the sub-charts, so that no
    // chart window is in focus.
    const DecChart& d = *tree.asDec();
    ChartWnd unfocused = d.master.asSeq()->wnd;
    unfocused.infocus = false;
    const SeqChart& m = *d.master.asSeq();
    cell = editor(Dec(Seq(m.name, unfocused, m.states, m.defstate, m.curstate, {}, {}), d.decs));
    EXPECT_EQ(request("q", sub.top,
                      [](const tk::Window& dialog) {
                          EXPECT_EQ(labelTexts(dialog),
                                    std::vector<std::string>{"Warning! - Unsaved changes will be lost"});
                          // Centred on the window the request came from.
                          EXPECT_EQ(placedAt(dialog), (Point{700 + 250 - 175, 200 + 200 - 100}));
                          buttonOf(dialog, "Cancel").invoke();
                      }),
              "asked Cancel Quit");
}

// These edits keep the tree equal, so only the chart-file lines reveal them as unsaved.
TEST_F(SaveCheck, RenamesLabelEditsAndDragsAreUnsavedChanges) {
    ChartWindow w = chartWindow();
    const State idle = drawState(w, "Idle", 10), busy = drawState(w, "Busy", 200);
    TransInfo t = transInfo();
    t.fromstate = idle;
    t.tostate = busy;
    t.com = "go";
    t.uid = 1;
    t.ttextpos = Orientation::RightofLn;
    t.tline = w.canvas.line({110, 40, 200, 40}, {}, {"transition"});
    t.ttext = w.canvas.text(150, 30, {{"-text", "go"}}, {"tlabelIdle"});
    // Builds Main from a copy of the transition t with the given ends and label, so each edit
    // differs from original only in what it changes.
    auto chart = [&](const State& a, const State& b, const std::string& label) {
        TransInfo u = t;
        u.fromstate = a;
        u.tostate = b;
        u.com = label;
        return Seq(SeqC("Main"), w.record(true), {a, b}, a, a, {u}, {});
    };
    const ZevadOduda original = chart(idle, busy, "go");
    cell = editor(original);
    recordSavedChart(cell, original);
    // Right after recording, nothing is unsaved.
    EXPECT_TRUE(compareSavedChart(cell));

    State renamed = idle;
    renamed.name = "Ready";
    struct Case {
        std::string what;
        std::function<void()> edit;
        std::function<void()> undo;
    };
    const std::vector<Case> cases = {
        {"rename",
         [&] { charts::setTopZevadOduda(cell, chart(renamed, busy, "go")); },
         [&] { charts::setTopZevadOduda(cell, original); }},
        {"label edit",
         [&] { charts::setTopZevadOduda(cell, chart(idle, busy, "go / stop")); },
         [&] { charts::setTopZevadOduda(cell, original); }},
        {"drag", [&] { w.canvas.move("movewithBusy", 30, 5); },
         [&] { w.canvas.move("movewithBusy", -30, -5); }},
    };
    for (const Case& c : cases) {
        c.edit();
        // compareSavedChart must still see the change.
        EXPECT_EQ(charts::getTopZevadOduda(cell), original) << c.what;  // the tree stays equal
        EXPECT_FALSE(compareSavedChart(cell)) << c.what;
        // Quitting now asks first.
        EXPECT_EQ(request("q", w.top, cancel), "asked Cancel Quit") << c.what;
        // Saved again: nothing unsaved.
        recordSavedChart(cell, charts::getTopZevadOduda(cell));
        EXPECT_TRUE(compareSavedChart(cell)) << c.what;
        // Undoing is itself a change from what was just recorded, so it reads as unsaved;
        // recording again lets the next case start from a saved state.
        c.undo();
        EXPECT_FALSE(compareSavedChart(cell)) << c.what;
        recordSavedChart(cell, charts::getTopZevadOduda(cell));
    }
}

}  // namespace
}  // namespace dialogtest
