// One user's session, driven through the control panel's buttons, keys and
// File menu and the chart windows' pointer events: a new chart, states
// dropped and dragged into place, a line, a loop and two parallel lines with
// labels, local variables, a decomposition with its sub-chart window, a
// Feedback wrapper, an And-composition, the syntax check window and Save As.
// Then a fresh editor in the same process opens that file and shows the
// same tree, windows, states, transitions, outlines and texts, and saving it
// again writes the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/CtrPanel.h"
#include "charts/ChartFile.h"
#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "charts/ZevadOduda.h"
#include "dialogs/SaveCheck.h"
#include "tests/app/EditorView.h"
#include "tests/app/FileChooser.h"
#include "tests/app/PanelFixture.h"
#include "tests/app/PointerInput.h"
#include "tests/charts/ChartTrees.h"
#include "tests/support/TempDir.h"
#include "tk/Canvas.h"

namespace {

using namespace qob;
using apptest::PanelTest;
using dialogtest::buttonOf;
using dialogtest::entryOf;
using dialogtest::labelTexts;
using apptest::centreOf;
using apptest::dropAt;
using apptest::newestWindowTitled;

// The steps below answer dialogs without mapping them: mapping would handle
// pending events, and with them the steps queued for the dialogs to come.
class Session : public PanelTest {
protected:
    // Queues the answer to the next "Query" dialog, checking its label.
    void answerQuery(const std::string& label, const std::string& text) {
        apptest::answerQuery(driver, label, text);
    }
    void answerTransition(const std::string& from, const std::string& to,
                          const std::string& label) {
        apptest::answerTransition(driver, from, to, label);
    }

    tk::Canvas canvasOf(const std::string& chart) const {
        return charts::getChartWnd(charts::getZevadOduda(cell, SeqC(chart))).canv;
    }
    tk::Window windowOf(const std::string& chart) const {
        return charts::getChartWnd(charts::getZevadOduda(cell, SeqC(chart))).cwnd;
    }
    // A click on a state makes it the current state.
    static void clickState(const tk::Canvas& c, const std::string& state) {
        apptest::drag(c, state, 0, 0);
    }

    void newChartWindowShown(const std::string& chart) {
        qobtest::mapWindow(windowOf(chart).path());
        qobtest::pump();
    }

    // Everything compared between the two editors: the chart file's lines of
    // the tree, and what every chart window shows (colours of focus aside).
    std::string treeLines() const {
        std::string out;
        for (const std::string& l : charts::showZevadOduda(cell, cell.get().chart)) out += l + "\n";
        return out;
    }
};

TEST_F(Session, DrawSaveAndOpenAgainInAFreshEditor) {
    qobtest::TempDir dir;
    apptest::ScriptedChooser chooser;
    const std::string file = dir.file("session.qob");

    // A new chart with its default state.
    answerQuery("Chart Name:", "Main");
    answerQuery("Default State Name:", "Idle");
    press("New");
    ASSERT_EQ(driver.pending(), 0u);
    ASSERT_TRUE(cell.get().chart.asSeq());
    newChartWindowShown("Main");
    tk::Canvas main = canvasOf("Main");
    dropAt(main, 90, 90);

    // Two more states with AS, one dragged into place afterwards.
    answerQuery("State Name:", "Run");
    press("AS");
    dropAt(main, 320, 90);
    answerQuery("State Name:", "Done");
    press("AS");
    dropAt(main, 160, 230);
    apptest::drag(main, "Done", 60, 40);
    EXPECT_EQ(centreOf(main, "Done").first, 220);

    // Run becomes the current state and is decomposed; its sub-chart gets
    // a window of its own.
    clickState(main, "Run");
    EXPECT_EQ(cell.get().focusstate.name, "Run");
    answerQuery("Default State Name:", "Busy");
    press("DeComp");
    ASSERT_EQ(driver.pending(), 0u);
    ASSERT_EQ(cell.get().chart.kind(), ZevadOduda::Kind::Dec);
    newChartWindowShown("Run");
    tk::Canvas sub = canvasOf("Run");
    dropAt(sub, 120, 100);
    EXPECT_EQ(tk::eval({"winfo", "parent", windowOf("Run").path()}), windowOf("Main").path());

    // The sub-chart, in focus now, is wrapped with fed-back signals.
    answerQuery("FeedBack:", "ack,done");
    press("FB");
    ASSERT_EQ(driver.pending(), 0u);

    // Back in Main's window: its keyboard focus gives Main the chart focus.
    qobtest::forceFocus(main.path());
    EXPECT_EQ(show(charts::getFocusChart(cell)), "DecCMain");

    // A line, a loop and two parallel lines, each through AT.
    answerTransition("Idle", "Run", "go / out");
    press("AT");
    answerTransition("Run", "Run", "tick");
    press("AT");
    answerTransition("Run", "Done", "a");
    press("AT");
    answerTransition("Run", "Done", "b / c := 1");
    press("AT");
    ASSERT_EQ(driver.pending(), 0u);
    ASSERT_EQ(charts::getAllSeqTrans(cell.get().chart).size(), 4u);

    // Local variables.
    answerQuery("Local Variables:", "n=0, c=2");
    press("ALV");
    EXPECT_EQ(charts::getLocalVariable(cell.get().chart), "n=0, c=2");

    // An And-composition with a new chart in Main's window; its default
    // state is dropped where it appears.
    answerQuery("Chart Name:", "Second");
    answerQuery("Default State Name:", "Start");
    press("Comp");
    ASSERT_EQ(driver.pending(), 0u);
    qobtest::pump();
    auto [sx, sy] = centreOf(main, "Start");
    dropAt(main, sx, sy);
    ASSERT_EQ(cell.get().chart.kind(), ZevadOduda::Kind::And);
    EXPECT_TRUE(main.find("newstate").empty());

    // The syntax check window, from the panel's key.
    driver.later([] {
        tk::Window report = newestWindowTitled("Signals and Variables Information");
        ASSERT_FALSE(report.isPlaceholder());
        report.invokeCloseBox();
    });
    panelKey("<Control-m>");
    ASSERT_EQ(driver.pending(), 0u);

    // Save As from the File menu.
    chooser.answer(file);
    chooseFromFileMenu("Save As");
    ASSERT_EQ(chooser.requests().size(), 1u);
    EXPECT_EQ(chooser.requests()[0].initialFile, "Main.qob");
    EXPECT_TRUE(dialogs::compareSavedChart(cell));
    const std::string saved = qobtest::readFile(file);
    ASSERT_FALSE(saved.empty());
    EXPECT_NE(saved.find("Idle Run go%20/%20out 1 "), std::string::npos) << saved;
    EXPECT_NE(saved.find("Run Done a 1 "), std::string::npos) << saved;
    EXPECT_NE(saved.find("Run Done b%20/%20c%20:=%201 2 "), std::string::npos) << saved;
    EXPECT_NE(saved.find("==Feedback=="), std::string::npos);
    EXPECT_NE(saved.find("{ack,done}"), std::string::npos);
    EXPECT_NE(saved.find("==And=="), std::string::npos);

    const std::string lines = treeLines();
    const std::string view = apptest::editorView(panel.path(), false);
    EXPECT_EQ(lines + "\n\n", saved);

    // A fresh editor in the same process opens the file.
    TearDown();
    SetUp();
    ASSERT_TRUE(cell.get().chart.isNoDec());
    chooser.answer(file);
    press("Open");
    ASSERT_FALSE(cell.get().chart.isNoDec());
    std::vector<std::string> windows;
    apptest::chartWindowsBelow(panel.path(), windows);
    for (const std::string& w : windows) qobtest::mapWindow(w);
    qobtest::pump();

    EXPECT_EQ(treeLines(), lines);
    EXPECT_EQ(apptest::editorView(panel.path(), false), view);
    EXPECT_TRUE(dialogs::compareSavedChart(cell));

    // Saved again, the file does not change by a byte.
    press("Save");
    EXPECT_EQ(chooser.requests().size(), 2u);
    EXPECT_EQ(qobtest::readFile(file), saved);
}

}  // namespace
