// Quitting from the control panel: at once when nothing would be lost,
// otherwise after the "Save Before Quit Warning" (Control-x and the File
// menu) or the "Save Before Close Warning" (the panel's close box).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/CtrPanel.h"
#include "app/FileIO.h"
#include "charts/ChartLookups.h"
#include "dialogs/SaveCheck.h"
#include "tests/app/FileChooser.h"
#include "tests/app/PanelFixture.h"
#include "tests/app/PointerInput.h"
#include "tests/charts/ChartTrees.h"
#include "tests/support/TempDir.h"

namespace {

using namespace qob;
using apptest::PanelTest;
using charts::Lines;

// One sequential chart, Main, with its default state Idle as its only state (an atomic box from
// 10,10 to 110,50), and no transitions or local variables.
const Lines kChart = {"==Seq==", "Main", "Idle", "Visible", "==States==",
                      "Idle Atomic 10 10 110 50", "==Transitions==", "==LocalVariables==",
                      "==EOCSeq=="};

class Quit : public PanelTest {
public:
    // The three ways to ask for a quit.
    void askByKey() { panelKey("<Control-x>"); }
    // The entry's label has two spaces, exactly as the File menu shows it.
    void askByMenu() { chooseFromFileMenu("Quit  (Ctrl-x)"); }
    void askByCloseBox() { panel.invokeCloseBox(); }

    // Loads kChart and records it as saved under `path` without writing anything there, so the
    // loaded chart equals its saved record and a quit loses nothing.
    void makeSaved(const std::string& path) {
        loadUndrawn(kChart);
        app::setSaved(cell, cell.get().chart, charts::showZevadOduda(cell, cell.get().chart), path);
        ASSERT_TRUE(dialogs::compareSavedChart(cell));
    }
    // Queues a step run inside the warning with that title, once it is shown.
    void inWarning(const std::string& title, std::function<void(const tk::Window&)> act) {
        // The step runs only when the driver's queue is handled while the warning is up; title and
        // act are captured by value, since the call returns before the step runs.
        driver.later([this, title, act] {
            tk::Window w = dialogtest::dialogOf(panel, title);
            ASSERT_FALSE(w.isPlaceholder()) << title;
            dialogtest::show(w);
            // The warning must hold the grab, so the panel takes no input while it waits.
            EXPECT_EQ(tk::grabCurrent(), w.path());
            act(w);
        });
    }
};

TEST_F(Quit, WithNothingToLoseEveryWayQuitsAtOnce) {
    struct Case {
        const char* what;
        void (Quit::*ask)();
    } ways[] = {{"Control-x", &Quit::askByKey},
                {"menu", &Quit::askByMenu},
                {"close box", &Quit::askByCloseBox}};
    // Unsaved here means no chart was loaded at all after SetUp, so in both passes nothing would
    // be lost.
    for (bool saved : {false, true}) {
        for (const Case& way : ways) {
            // A quit destroys the panel, so each way starts again from a fresh fixture.
            TearDown();
            SetUp();
            if (saved) makeSaved("/nonexistent/saved.qob");
            (this->*way.ask)();
            EXPECT_EQ(quits, 1) << way.what << (saved ? " saved" : " no chart");
            EXPECT_FALSE(panel.exists()) << way.what;
            EXPECT_EQ(driver.pending(), 0u);
        }
    }
}

TEST_F(Quit, TheQuitWarningShowsItsQuestionAndButtons) {
    loadUndrawn(kChart);
    inWarning("Save Before Quit Warning", [this](const tk::Window& w) {
        qobtest::pump();
        EXPECT_EQ(dialogtest::labelTexts(w), std::vector<std::string>{"Do you want to save first ?"});
        std::vector<std::string> buttons;
        for (const Handle& b : dialogtest::widgetsOf(w, "Button")) buttons.push_back(b.cget("-text"));
        EXPECT_EQ(buttons, (std::vector<std::string>{"Save", "Quit"}));
        EXPECT_EQ(tk::eval({"wm", "resizable", w.path()}), "0 0");
        EXPECT_EQ(w.width(), 350);
        EXPECT_EQ(w.height(), 112);
        EXPECT_EQ(dialogtest::widgetsCutOff(w), std::vector<std::string>{});
        EXPECT_EQ(tk::eval({"winfo", "parent", w.path()}), panel.path());
        // The close box cancels: no quit follows, and the panel stays.
        w.invokeCloseBox();
    });
    askByKey();
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(panel.exists());
}

TEST_F(Quit, AnswersOfTheQuitWarning) {
    struct Case {
        const char* what;
        bool named;                 // a file name is recorded
        std::string chooserAnswer;  // when the Save As dialog is asked
        std::function<void(const tk::Window&)> act;
        bool quits;
        bool written;
    };
    auto pressSave = [](const tk::Window& w) { dialogtest::buttonOf(w, "Save").invoke(); };
    // A close box cancels; Quit and Control-q quit without writing; Save writes to the recorded
    // file when there is one, otherwise it asks through Save As, and a cancelled Save As keeps the
    // editor running.
    const std::vector<Case> cases = {
        {"close box", true, "", [](const tk::Window& w) { w.invokeCloseBox(); }, false, false},
        {"Quit", true, "", [](const tk::Window& w) { dialogtest::buttonOf(w, "Quit").invoke(); },
         true, false},
        {"Control-q", false, "",
         [](const tk::Window& w) { dialogtest::pressKey(w, "<Control-q>"); }, true, false},
        {"Save to the recorded file", true, "", pressSave, true, true},
        {"Save, Save As answered", false, "chosen.qob", pressSave, true, true},
        {"Save, Save As cancelled", false, "", pressSave, false, false},
    };
    for (bool byMenu : {false, true}) {
        for (const Case& c : cases) {
            TearDown();
            SetUp();
            qobtest::TempDir dir;
            apptest::ScriptedChooser chooser;
            // For example, a named case writes to named.qob; "Save, Save As answered" writes to
            // chosen.qob; a cancelled or unasked Save As points at never.qob, which must not
            // appear.
            std::string target = dir.file(c.named                   ? "named.qob"
                                          : c.chooserAnswer.empty() ? "never.qob"
                                                                    : c.chooserAnswer);
            if (c.named) {
                // named.qob is recorded as Main with Idle; the chart loaded next has Busy instead,
                // so it differs from its saved record and the warning must come.
                makeSaved(target);
                loadUndrawn({"==Seq==", "Main", "Busy", "Visible", "==States==",
                             "Busy Atomic 10 10 110 50", "==Transitions==",
                             "==LocalVariables==", "==EOCSeq=="});
            } else {
                loadUndrawn(kChart);
                // An empty answer cancels Save As; for the cases whose acts never press Save, it
                // is never asked.
                chooser.answer(c.chooserAnswer.empty() ? "" : target);
            }
            inWarning("Save Before Quit Warning", c.act);
            if (byMenu) {
                askByMenu();
            } else {
                askByKey();
            }
            std::string what = std::string(c.what) + (byMenu ? " (menu)" : " (key)");
            EXPECT_EQ(driver.pending(), 0u) << what;
            EXPECT_EQ(quits, c.quits ? 1 : 0) << what;
            // The target exists only when the case's act writes it.
            EXPECT_EQ(std::filesystem::exists(target), c.written) << what;
            EXPECT_EQ(tk::grabCurrent(), "") << what;
            if (!c.quits) {
                EXPECT_TRUE(dialogtest::dialogOf(panel, "Save Before Quit Warning").isPlaceholder())
                    << what;
                // When the quit is called off, the chart stays loaded and is not reset to no
                // chart.
                EXPECT_FALSE(cell.get().chart.isNoDec()) << what;
            }
        }
    }
}

TEST_F(Quit, ASaveThatFailsIsShownAndDoesNotQuit) {
    struct Case {
        const char* what;
        bool named;  // a file name is recorded: Save writes there without asking
    } cases[] = {{"Save to the recorded file", true}, {"Save, Save As answered", false}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        qobtest::TempDir dir;
        apptest::ScriptedChooser chooser;
        // The directory "missing" is never made, so saving to this target fails in both cases.
        const std::string target = dir.file("missing/chart.qob");
        if (c.named) {
            makeSaved(target);
        } else {
            chooser.answer(target);
        }
        // Loaded after makeSaved, so the loaded chart differs from the record and the warning
        // comes up.
        loadUndrawn({"==Seq==", "Other", "Busy", "Visible", "==States==", "Busy Atomic 1 1 101 41",
                     "==Transitions==", "==LocalVariables==", "==EOCSeq=="});
        const ZevadOduda chart = cell.get().chart;
        const QobikInfo before = cell.get();
        // Save in the warning; the failure comes in the "Error" box, over the
        // control panel, while the warning waits.
        inWarning("Save Before Quit Warning", [this](const tk::Window& w) {
            // The error box's answer is queued before Save is pressed, so it is waiting when the
            // failed save shows the box.
            answerErrorBox();
            dialogtest::buttonOf(w, "Save").invoke();
        });
        shownErrors.clear();
        // The save's failure is also printed to stdout as a debug line; capturing it lets the test
        // check that line's prefix.
        testing::internal::CaptureStdout();
        askByKey();
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.rfind("\"Debug: CtrPanel: saveZevadOduda: user error\\nReason: FileIO: ", 0), 0u)
            << c.what << ": " << out;
        ASSERT_EQ(shownErrors.size(), 1u) << c.what;
        EXPECT_EQ(shownErrors[0].message.rfind("Could not save the chart to\n" + target +
                                                   "\n\nFileIO: no new file can be created in ",
                                               0),
                  0u)
            << c.what << ": " << shownErrors[0].message;
        EXPECT_EQ(shownErrors[0].parent, panel.path()) << c.what;
        EXPECT_EQ(shownErrors[0].cutOff, std::vector<std::string>{}) << c.what;

        // Not quit: the warning is gone, no grab is left, the chart is kept
        // and still unsaved, its record as it was.
        EXPECT_EQ(driver.pending(), 0u) << c.what;
        EXPECT_EQ(quits, 0) << c.what;
        EXPECT_TRUE(panel.exists()) << c.what;
        EXPECT_TRUE(dialogtest::dialogOf(panel, "Save Before Quit Warning").isPlaceholder())
            << c.what;
        EXPECT_EQ(tk::grabCurrent(), "") << c.what;
        EXPECT_TRUE(cell.get().chart == chart) << c.what;
        // The failed save leaves the chart unsaved, with its saved name and saved chart as they
        // were before.
        EXPECT_FALSE(dialogs::compareSavedChart(cell)) << c.what;
        EXPECT_EQ(cell.get().savedname, before.savedname) << c.what;
        EXPECT_TRUE(cell.get().savedchart == before.savedchart) << c.what;
        // The failed save must not create the missing directory.
        EXPECT_FALSE(std::filesystem::exists(dir.file("missing"))) << c.what;

        // The warning comes again on the next request.
        inWarning("Save Before Quit Warning",
                  [](const tk::Window& w) { dialogtest::buttonOf(w, "Quit").invoke(); });
        askByKey();
        EXPECT_EQ(quits, 1) << c.what;
        // Every chooser request was scripted: a named case is never asked, and an unnamed one is
        // asked exactly once.
        EXPECT_EQ(chooser.unexpected(), 0) << c.what;
    }
}

TEST_F(Quit, TheCloseBoxAsksWithTheCloseWarning) {
    for (const char* answer : {"Cancel", "Quit"}) {
        TearDown();
        SetUp();
        loadUndrawn(kChart);
        // The close box shows a warning of its own with an unsaved-changes text; Cancel keeps the
        // panel, Quit quits.
        inWarning("Save Before Close Warning", [answer](const tk::Window& w) {
            std::vector<std::string> texts = dialogtest::labelTexts(w);
            EXPECT_NE(std::find(texts.begin(), texts.end(), "Warning! - Unsaved changes will be lost"),
                      texts.end());
            dialogtest::buttonOf(w, answer).invoke();
        });
        askByCloseBox();
        EXPECT_EQ(driver.pending(), 0u);
        EXPECT_EQ(quits, std::string(answer) == "Quit" ? 1 : 0) << answer;
        EXPECT_EQ(tk::grabCurrent(), "");
    }
}

TEST_F(Quit, AfterADragOrARenameOfAnOpenedChartQuittingAsksFirst) {
    struct Case {
        const char* what;
        std::function<void(Quit&, const tk::Canvas&)> change;
    } cases[] = {
        {"drag", [](Quit&, const tk::Canvas& c) { apptest::drag(c, "Idle", 40, 30); }},
        {"rename",
         [](Quit& t, const tk::Canvas&) {
             // The state's menu entry "Rename", answered in its dialog.
             t.driver.later([] {
                 tk::Window q = apptest::newestWindowTitled("Query");
                 ASSERT_FALSE(q.isPlaceholder());
                 dialogtest::entryOf(q).setText("Waiting");
                 dialogtest::buttonOf(q, "OK").invoke();
             });
             // Idle is taken from the master of the focus chart's decomposition before the rename,
             // and updateS then looks up its current record.
             const State idle = charts::getFocusZevadOduda(t.cell).asDec()->master.asSeq()->states[0];
             EXPECT_TRUE(
                 apptest::chooseFromMenuOf(t.cell, charts::getFocusWindow(t.cell), "Rename", "Rename"));
             EXPECT_EQ(t.driver.pending(), 0u);
             EXPECT_EQ(charts::updateS(t.cell, idle).name, "Waiting");
         }},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        qobtest::TempDir dir;
        apptest::ScriptedChooser chooser;
        std::string path = dir.file("example.qob");
        std::string text;
        // The example chart is written one line each, opened through the chooser, and its window
        // mapped, so right after opening it matches its saved record.
        for (const std::string& line : chartstest::exampleFile()) text += line + "\n";
        qobtest::writeFile(path, text);
        chooser.answer(path);
        press("Open");
        tk::Canvas canvas = charts::getFocusCanvas(cell);
        qobtest::mapWindow(charts::getFocusWindow(cell).path());
        ASSERT_TRUE(dialogs::compareSavedChart(cell)) << c.what;

        c.change(*this, canvas);
        EXPECT_FALSE(dialogs::compareSavedChart(cell)) << c.what;
        bool asked = false;
        // The step notes that the warning came, then cancels it by its close box, so no quit
        // follows.
        inWarning("Save Before Quit Warning", [&asked](const tk::Window& w) {
            asked = true;
            w.invokeCloseBox();
        });
        askByKey();
        EXPECT_TRUE(asked) << c.what;
        EXPECT_EQ(quits, 0) << c.what;
    }
}

}  // namespace
