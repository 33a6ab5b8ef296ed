// The control panel's actions on charts: New, the transition, composition
// and local-variable buttons, PostScript export and the save actions, with
// the refusals, "Debug: " lines and "Error" boxes each reports its failures with.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/CtrPanel.h"
#include "app/FileIO.h"
#include "charts/ChartFocus.h"
#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "charts/ZevadOduda.h"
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
using dialogtest::buttonOf;
using dialogtest::entryOf;
using dialogtest::labelTexts;

// Builds the file lines of one Seq chart with a single Atomic state and no transitions or local
// variables. The state's box spans x 20 to 122 and y to y+42, so y = 30 gives "A Atomic 20 30 122
// 72".
Lines seqBlock(const std::string& name, const std::string& state, int y) {
    return {"==Seq==", name, state, "Visible", "==States==",
            state + " Atomic 20 " + std::to_string(y) + " 122 " + std::to_string(y + 42),
            "==Transitions==", "==LocalVariables==", "==EOCSeq=="};
}

// Joins the blocks in order. This is how Seq blocks are nested between the "==And==" or
// "==Feedback==" markers of a composition.
Lines concat(std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Each test gets its own temporary directory and scripted file chooser. Tests that loop over cases
// call TearDown and SetUp so that every case starts with a fresh panel.
class Actions : public PanelTest {
public:
    qobtest::TempDir dir;
    apptest::ScriptedChooser chooser;

    // Writes the lines to opened.qob, one line each and each ending in a newline, then answers the
    // chooser with that path and presses Open. The assertion stops the test when the file did not
    // load.
    void open(const Lines& lines) {
        std::string text;
        for (const std::string& l : lines) text += l + "\n";
        qobtest::writeFile(dir.file("opened.qob"), text);
        chooser.answer(dir.file("opened.qob"));
        press("Open");
        ASSERT_FALSE(cell.get().chart.isNoDec());
        // Maps the focus chart's window so that later menu and pointer actions reach a shown
        // window.
        for (const std::string& w : {charts::getFocusWindow(cell).path()}) qobtest::mapWindow(w);
    }
    // Queues the answer to the next "Query" dialog (the empty text cancels).
    void answerQuery(const std::string& text) {
        // The answer runs from the driver once the dialog waits. Two calls in a row answer two
        // dialogs in the order they open, as the New tests rely on.
        driver.later([text] {
            tk::Window q = apptest::newestWindowTitled("Query");
            // A missing Query dialog fails here instead of the text going to some other window.
            ASSERT_FALSE(q.isPlaceholder());
            if (text.empty()) {
                buttonOf(q, "Cancel").invoke();
                return;
            }
            entryOf(q).setText(text);
            buttonOf(q, "OK").invoke();
        });
    }
    // Runs the action and gives what it wrote on standard output.
    std::string output(const std::function<void()>& action) {
        testing::internal::CaptureStdout();
        action();
        // Events the action left queued run before the capture ends, so their output is counted
        // too.
        qobtest::pump();
        return testing::internal::GetCapturedStdout();
    }
    std::vector<std::string> chartWindows() const {
        std::vector<std::string> out;
        // Chart windows are the panel's children of class Toplevel.
        for (const std::string& c : tk::splitList(tk::eval({"winfo", "children", panel.path()}))) {
            if (tk::eval({"winfo", "class", c}) == "Toplevel") out.push_back(c);
        }
        return out;
    }
};

// ---------------------------------------------------------------------------
// New

TEST_F(Actions, NewMakesOneChartWindowTitledWithTheChartName) {
    answerQuery("Main");
    answerQuery("Idle");
    // Control-n on the panel does what New does, and a successful New writes nothing.
    EXPECT_EQ(output([&] { panelKey("<Control-n>"); }), "");
    // Nothing left pending means both queued answers were used, so exactly two dialogs were
    // opened.
    ASSERT_EQ(driver.pending(), 0u);
    ASSERT_EQ(chartWindows().size(), 1u);
    const SeqChart* seq = cell.get().chart.asSeq();
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(show(seq->name), "Main");
    EXPECT_EQ(tk::Window(seq->wnd.cwnd).title(), "Main");
    EXPECT_EQ(seq->wnd.boundbox.field(0).cget("-text"), "Main");
    // A new chart has neither a saved copy nor a file name, so the comparison reports it as
    // unsaved.
    EXPECT_TRUE(cell.get().savedchart.isNoDec());
    EXPECT_EQ(cell.get().savedname, "");
    EXPECT_FALSE(dialogs::compareSavedChart(cell));
}

TEST_F(Actions, CancellingEitherNameLeavesNoChartNoWindowAndNoOutput) {
    // The chart-name dialog is cancelled in the first case and the default-state dialog in the
    // second.
    for (const char* cancelled : {"chart name", "default state"}) {
        TearDown();
        SetUp();
        // An earlier file name is forgotten: the next chart is a new one.
        QobikInfo info = cell.get();
        info.savedname = dir.file("earlier.qob");
        cell.set(info);
        if (std::string(cancelled) == "chart name") {
            // Cancelling the first dialog leaves the second question unasked.
            answerQuery("");
        } else {
            answerQuery("Main");
            answerQuery("");
        }
        EXPECT_EQ(output([&] { press("New"); }), "") << cancelled;
        EXPECT_EQ(driver.pending(), 0u);
        EXPECT_TRUE(cell.get().chart.isNoDec()) << cancelled;
        EXPECT_TRUE(chartWindows().empty()) << cancelled;
        EXPECT_EQ(cell.get().savedname, "") << cancelled;
    }
}

// With a chart already open, New and Control-n leave the chart, the windows, the file name and the
// saved state exactly as they were.
TEST_F(Actions, NewWithAChartOpenDoesNothingAtAll) {
    open(chartstest::exampleFile());
    const QobikInfo before = cell.get();
    const size_t windows = chartWindows().size();
    EXPECT_EQ(output([&] { press("New"); }), "");
    EXPECT_EQ(output([&] { panelKey("<Control-n>"); }), "");
    EXPECT_EQ(chartWindows().size(), windows);
    EXPECT_TRUE(cell.get().chart == before.chart);
    EXPECT_EQ(cell.get().savedname, before.savedname);
    EXPECT_TRUE(dialogs::compareSavedChart(cell));
}

TEST_F(Actions, ASecondNewWhileTheFirstAsksMakesOneChartOnly) {
    // While the chart-name dialog waits, New is pressed again (Return on the
    // panel's button, as with a focus that follows the pointer) and that one
    // makes its chart first.
    driver.later([this] {
        // The outer dialog is taken before the inner New opens its own dialog, so the OK below
        // reaches the outer one.
        tk::Window outer = apptest::newestWindowTitled("Query");
        press("New");
        entryOf(outer).setText("Outer");
        buttonOf(outer, "OK").invoke();
    });
    // These two answers go to the inner New's dialogs while the outer dialog still waits.
    answerQuery("Inner");
    answerQuery("A");
    EXPECT_EQ(output([&] { press("New"); }), "");
    EXPECT_EQ(driver.pending(), 0u);
    ASSERT_NE(cell.get().chart.asSeq(), nullptr);
    // The inner chart is made first. The outer dialog's OK afterwards makes no second chart and
    // leaves no Query dialog open.
    EXPECT_EQ(show(cell.get().chart.asSeq()->name), "Inner");
    EXPECT_EQ(chartWindows().size(), 1u);
    EXPECT_TRUE(apptest::newestWindowTitled("Query").isPlaceholder());
}

// ---------------------------------------------------------------------------
// AT with a composition in focus, and without a focus

TEST_F(Actions, AddTransitionRefusesACompositionInFocus) {
    // Two files: an And of two Seq charts, and a Feedback around one Seq chart. After opening
    // either, the composition holds the focus.
    for (const Lines& file :
         {concat({{"==And=="}, seqBlock("Upper", "A", 30), {"======="}, seqBlock("Lower", "B", 160),
                  {"==EOCAnd=="}}),
          concat({{"==Feedback=="}, seqBlock("Inner", "A", 30),
                  {"==signals==", "{x}", "==EOCFeedback=="}})}) {
        TearDown();
        SetUp();
        open(file);
        std::string message;
        std::vector<std::string> buttons;
        // Records the error box's first label and all of its button labels, then closes the box
        // with Edit.
        driver.later([&] {
            tk::Window box = apptest::newestWindowTitled("Error");
            ASSERT_FALSE(box.isPlaceholder());
            message = labelTexts(box).empty() ? "" : labelTexts(box).front();
            for (const Handle& b : dialogtest::widgetsOf(box, "Button")) buttons.push_back(b.cget("-text"));
            buttonOf(box, "Edit").invoke();
        });
        // The refusal is shown only in the box; nothing reaches standard output.
        EXPECT_EQ(output([&] { press("AT"); }), "");
        EXPECT_EQ(driver.pending(), 0u);
        EXPECT_EQ(message, "You most focus a single chart \nbefore you can add a transition!");
        EXPECT_EQ(buttons, std::vector<std::string>{"Edit"});
        // No transition dialog follows the refusal.
        EXPECT_TRUE(apptest::newestWindowTitled("Add New Transition").isPlaceholder());
    }
}

TEST_F(Actions, WithNoChartInFocusTheButtonsReportOrStaySilent) {
    open(chartstest::exampleFile());
    // With the focus removed, each button below must find that it has no chart to act on.
    charts::unfocusTopZevadOduda(cell);
    struct Case {
        const char* button;
        // The cases expect the output to start with the given text. For PPS the prefix is the
        // whole line.
        std::string prefix;  // empty: nothing is written
    } cases[] = {
        {"AS", "\"Debug: User Error: CtrPanel: newCState: user error\\nReason: ZevadOduda: getFocus"},
        {"AT", "\"Debug: User Error: CtrPanel: transitionAction: user error\\nReason: ZevadOduda: getFocus"},
        {"FB", "\"Debug: User Error: CtrPanel: addFeedback: user error\\nReason: ZevadOduda: getFocus"},
        {"PPS", "\"Debug: User Error: CtrPanel: printPS: user error\\nReason: ZevadOduda: "
                "getFocusChartName: No Focus Chart\"\n"},
        {"Comp", ""},
        {"DeComp", "\"Debug: user error\\nReason: CtrPanel: decomposeChart: user error\\nReason: "
                   "ZevadOduda: getFocus"},
    };
    for (const Case& c : cases) {
        std::string out = output([&] { press(c.button); });
        if (c.prefix.empty()) {
            EXPECT_EQ(out, "") << c.button;
        } else {
            EXPECT_EQ(out.rfind(c.prefix, 0), 0u) << c.button << ": " << out;
            // The reason is a quoted string whose line breaks are written as "\n", so each report
            // is exactly one output line.
            EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << c.button << ": " << out;
        }
    }
    // The only chooser request is the one from open, so PPS without a focus never asks for a file
    // name.
    EXPECT_TRUE(chooser.requests().size() == 1u);
}

// ---------------------------------------------------------------------------
// Feedback, decomposition and composition buttons

TEST_F(Actions, FeedbackWrapsTheChartInFocusOnceWithItsSignalsInBraces) {
    // Braces are added around the typed signals unless they are already there: "a,b" and "{a,b}"
    // both give "{a,b}".
    struct Case {
        std::string typed, stored;
    } cases[] = {{"a,b", "{a,b}"}, {"{a,b}", "{a,b}"}, {"x", "{x}"}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        open(seqBlock("Main", "Idle", 30));
        answerQuery(c.typed);
        EXPECT_EQ(output([&] { press("FB"); }), "");
        ASSERT_EQ(cell.get().chart.kind(), ZevadOduda::Kind::Feedback) << c.typed;
        const FeedbackChart* fb = cell.get().chart.asFeedback();
        EXPECT_EQ(fb->sigs, c.stored);
        EXPECT_EQ(fb->wnd.boundbox.field(0).cget("-text"), c.stored);
        // After wrapping, the focus stays on the Seq chart inside.
        EXPECT_EQ(show(charts::getFocusChart(cell)), "Main");
        // Already wrapped: no dialog, no change.
        ZevadOduda wrapped = cell.get().chart;
        // The chart in focus already sits in a Feedback, so FB returns without asking anything.
        EXPECT_EQ(output([&] { press("FB"); }), "");
        EXPECT_TRUE(cell.get().chart == wrapped);
        EXPECT_EQ(driver.pending(), 0u);
    }
    // The Feedback chart itself in focus: no dialog either.
    charts::changeFocusZevadOduda(cell, FeedbackC(SeqC("Main")));
    ZevadOduda tree = cell.get().chart;
    EXPECT_EQ(output([&] { press("FB"); }), "");
    EXPECT_TRUE(cell.get().chart == tree);
    // A cancelled dialog changes nothing.
    TearDown();
    SetUp();
    open(seqBlock("Main", "Idle", 30));
    tree = cell.get().chart;
    // Queues a cancel for the signals dialog.
    answerQuery("");
    EXPECT_EQ(output([&] { press("FB"); }), "");
    EXPECT_TRUE(cell.get().chart == tree);
}

TEST_F(Actions, DecomposeLeavesACurrentStateOutsideTheChartInFocusAlone) {
    // Busy, in the sub-chart Run, is the current state; a click on Main's
    // name then gave Main the chart focus. DeComp must not draw Busy's
    // sub-chart on Main's canvas nor hang its window below Main's.
    open(chartstest::exampleFile());
    // Busy is the first state of the sub-chart Run.
    const State busy = charts::getZevadOduda(cell, SeqC("Run")).asSeq()->states[0];
    charts::focusState(cell, [&] { return charts::updateS(cell, busy); });
    charts::changeFocusZevadOduda(cell, SeqC("Main"));
    const ZevadOduda tree = cell.get().chart;
    const size_t windows = chartWindows().size();
    bool asked = false;
    // Answers only if a Query dialog appears, and marks that one did. The flag staying false shows
    // that DeComp asked nothing.
    driver.later([&asked] {
        tk::Window q = apptest::newestWindowTitled("Query");
        if (q.isPlaceholder()) return;
        asked = true;
        entryOf(q).setText("Deep");
        buttonOf(q, "OK").invoke();
    });
    EXPECT_EQ(output([&] { press("DeComp"); }), "");
    // A second pump gives a late dialog its chance to appear before the flag is checked.
    qobtest::pump();
    EXPECT_FALSE(asked);
    EXPECT_TRUE(cell.get().chart == tree);
    EXPECT_EQ(chartWindows().size(), windows);
}

TEST_F(Actions, DecomposeAndComposeWithNothingToDoChangeNothing) {
    open(chartstest::exampleFile());
    // No state current: the placeholder, as in an editor where no state was
    // chosen yet (an open makes the top chart's first state current).
    {
        QobikInfo info = cell.get();
        // Clearing the current state gives DeComp no state to decompose.
        info.focusstate = nullState("");
        cell.set(std::move(info));
    }
    const ZevadOduda tree = cell.get().chart;
    EXPECT_EQ(output([&] { press("DeComp"); }), "");
    EXPECT_TRUE(cell.get().chart == tree);
    // The current state is already decomposed.
    const State run = tree.asDec()->master.asSeq()->states[1];
    charts::setCurrentState(cell, run);
    const ZevadOduda current = cell.get().chart;
    EXPECT_EQ(output([&] { press("DeComp"); }), "");
    EXPECT_TRUE(cell.get().chart == current);
    EXPECT_EQ(driver.pending(), 0u);
    // Comp with its name dialog cancelled.
    answerQuery("");
    EXPECT_EQ(output([&] { press("Comp"); }), "");
    EXPECT_TRUE(cell.get().chart == current);
    EXPECT_EQ(driver.pending(), 0u);
}

TEST_F(Actions, LocalVariablesOfAnAndChartInFocusAreReportedAndTheEditorGoesOn) {
    open(concat({{"==And=="}, seqBlock("Upper", "A", 30), {"======="}, seqBlock("Lower", "B", 160),
                 {"==EOCAnd=="}}));
    const ZevadOduda tree = cell.get().chart;
    // ALV with an And chart in focus writes a "Debug: user error" line instead of opening the
    // variable editor.
    std::string out = output([&] { press("ALV"); });
    EXPECT_EQ(out.rfind("\"Debug: user error\\nReason: ", 0), 0u) << out;
    EXPECT_TRUE(cell.get().chart == tree);
    // The panel surviving shows that the error did not end the editor.
    EXPECT_TRUE(panel.exists());
}

// ---------------------------------------------------------------------------
// Export and saving from the panel

TEST_F(Actions, ExportFromThePanelAndItsFailure) {
    open(chartstest::exampleFile());
    // The chooser's suggested name is the focus chart's name followed by ".eps".
    chooser.answer(dir.file("out.eps"));
    EXPECT_EQ(output([&] { press("PPS"); }), "");
    EXPECT_EQ(chooser.requests().back().initialFile, "Main.eps");
    EXPECT_FALSE(qobtest::readFile(dir.file("out.eps")).empty());

    // A path inside a directory that does not exist, so the export must fail.
    chooser.answer(dir.file("missing/out.eps"));
    answerErrorBox();
    std::string out = output([&] { press("PPS"); });
    EXPECT_EQ(out.rfind("\"Debug: User Error: CtrPanel: printPS: user error\\nReason: FileIO: ", 0), 0u)
        << out;
    // The failed export does not create the missing directory.
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
    ASSERT_EQ(shownErrors.size(), 1u);
    // The box text is the fixed line, the path, a blank line and then the FileIO reason.
    EXPECT_EQ(shownErrors[0].message.rfind(
                  "Could not export the chart to\n" + dir.file("missing/out.eps") + "\n\nFileIO: ", 0),
              0u)
        << shownErrors[0].message;
}

TEST_F(Actions, ExportOfASubChartInFocusPrintsItsOwnWindow) {
    open(chartstest::exampleFile());
    // The refined state's menu entry shows the sub-chart's window and gives
    // the sub-chart the focus.
    tk::Window mainWindow = charts::getFocusWindow(cell);
    // Picks the refined state's menu entry from Main's window.
    ASSERT_TRUE(apptest::chooseFromMenuOf(cell, mainWindow, "Open Decomposition", "Open Decomposition"));
    qobtest::pump();
    ASSERT_EQ(show(charts::getFocusChart(cell)), "Run");
    tk::Window runWindow = charts::getFocusWindow(cell);
    ASSERT_FALSE(runWindow == mainWindow);

    chooser.answer(dir.file("run.eps"));
    EXPECT_EQ(output([&] { press("PPS"); }), "");
    EXPECT_EQ(chooser.requests().back().initialFile, "Run.eps");
    const std::string eps = qobtest::readFile(dir.file("run.eps"));
    // PostScript writes text as strings in parentheses. Only Run's state appears; none of Main's
    // state or transition labels do.
    EXPECT_NE(eps.find("(Busy)"), std::string::npos);
    for (const char* text : {"(Idle)", "(go / stop)", "(tick)"}) {
        EXPECT_EQ(eps.find(text), std::string::npos) << text;
    }
}

TEST_F(Actions, FileNamesAreUsedAsTheyAreTyped) {
    // Saved, exported and opened again under names that a shell or Tcl would
    // read otherwise, in the working directory.
    open(chartstest::exampleFile());
    // Each save must reproduce this text followed by two more newlines.
    const std::string chart = qobtest::readFile(dir.file("opened.qob"));
    qobtest::TempDir work;
    const std::filesystem::path before = std::filesystem::current_path();
    // In the working directory, the relative names below become files in the scratch directory.
    std::filesystem::current_path(work.path());
    // Names with shell and Tcl special characters, a leading dash or tilde, and non-ASCII text. If
    // any of them were run as a command, a file named "pwned" would appear.
    const std::vector<std::string> names = {
        "a b", "\"q\" 'r'", "[exec touch pwned]", "|touch pwned", "-rf", "~", "~root",
        "$HOME", "{x", "x}", "a;b", "\u00e9t\u00e9 \u2192 \u6f22", "%20", "\\n"};
    for (const std::string& name : names) {
        chooser.answer(name + ".qob");
        // Control-s asks the chooser and saves under the answered name, as Save As does.
        std::string out = output([&] { panelKey("<Control-s>"); });
        EXPECT_EQ(out, "") << name;
        EXPECT_EQ(cell.get().savedname, name + ".qob");
        EXPECT_EQ(qobtest::readFile(name + ".qob"), chart + "\n\n") << name;

        chooser.answer(name + ".eps");
        EXPECT_EQ(output([&] { press("PPS"); }), "") << name;
        EXPECT_EQ(qobtest::readFile(name + ".eps").rfind("%!PS-Adobe", 0), 0u) << name;

        // Closed, and opened again from that name.
        tk::invokeCloseBox(charts::getChartWnd(cell.get().chart).cwnd);
        qobtest::pump();
        ASSERT_TRUE(cell.get().chart.isNoDec()) << name;
        chooser.answer(name + ".qob");
        EXPECT_EQ(output([&] { press("Open"); }), "") << name;
        ASSERT_FALSE(cell.get().chart.isNoDec()) << name;
        EXPECT_EQ(cell.get().savedname, name + ".qob");
        EXPECT_TRUE(dialogs::compareSavedChart(cell)) << name;
    }
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(work.path())) {
        files.push_back(e.path().filename().string());
    }
    // The working directory is restored before the checks that might fail.
    std::filesystem::current_path(before);
    // Each name must give exactly its .qob and .eps files and nothing else.
    EXPECT_EQ(files.size(), 2 * names.size()) << ::testing::PrintToString(files);
    EXPECT_EQ(std::count(files.begin(), files.end(), "pwned"), 0);
}

TEST_F(Actions, FailedSavesAreReportedWithTheirPrefixes) {
    open(chartstest::exampleFile());
    // Dragging a state changes the chart, so it differs from its saved copy.
    apptest::drag(charts::getFocusCanvas(cell), "Idle", 30, 30);
    {
        QobikInfo info = cell.get();
        // A name on record in a missing directory makes Save write there without asking.
        info.savedname = dir.file("missing/chart.qob");
        cell.set(info);
    }
    answerErrorBox();
    std::string out = output([&] { press("Save"); });
    EXPECT_EQ(out.rfind("\"Debug: CtrPanel: saveZevadOduda: user error\\nReason: FileIO: no new file "
                        "can be created in ",
                        0),
              0u)
        << out;
    // Control-s asks for a new name, here also in the missing directory.
    chooser.answer(dir.file("missing/other.qob"));
    answerErrorBox();
    out = output([&] { panelKey("<Control-s>"); });
    ASSERT_EQ(shownErrors.size(), 2u);
    EXPECT_EQ(shownErrors[0].message.rfind("Could not save the chart to\n" + dir.file("missing/chart.qob"), 0),
              0u)
        << shownErrors[0].message;
    EXPECT_EQ(shownErrors[1].message.rfind("Could not save the chart to\n" + dir.file("missing/other.qob"), 0),
              0u)
        << shownErrors[1].message;
    EXPECT_EQ(out.rfind("\"Debug: CtrPanel: saveAsAction: user error\\nReason: FileIO: ", 0), 0u) << out;
    // The failed Save As keeps the earlier name on record, and the chart is still unsaved.
    EXPECT_EQ(cell.get().savedname, dir.file("missing/chart.qob"));
    EXPECT_FALSE(dialogs::compareSavedChart(cell));

    // Save As asks every time, also with a name on record; Save then writes
    // to the name chosen last without asking.
    chooser.answer(dir.file("good.qob"));
    EXPECT_EQ(output([&] { chooseFromFileMenu("Save As"); }), "");
    size_t asked = chooser.requests().size();
    EXPECT_EQ(output([&] { press("Save"); }), "");
    // Save after Save As asks the chooser nothing.
    EXPECT_EQ(chooser.requests().size(), asked);
    EXPECT_TRUE(dialogs::compareSavedChart(cell));
    EXPECT_EQ(cell.get().savedname, dir.file("good.qob"));
}

}  // namespace
