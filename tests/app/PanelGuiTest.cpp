// The control panel as the program starts it: the window, its File menu,
// its ten bitmap buttons and its keys; a missing bitmap costs only its
// button.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/CtrPanel.h"
#include "tests/app/FileChooser.h"
#include "tests/app/PanelFixture.h"
#include "tests/app/PointerInput.h"
#include "tests/support/TempDir.h"

namespace {

using namespace qob;
using apptest::PanelTest;

// Lists the root's children whose window class is Toplevel, in the order winfo children returns
// them. Plain widgets placed in the root are skipped.
std::vector<std::string> toplevels() {
    std::vector<std::string> out;
    for (const std::string& child : tk::splitList(tk::eval({"winfo", "children", "."}))) {
        if (tk::eval({"winfo", "class", child}) == "Toplevel") out.push_back(child);
    }
    return out;
}

// grid info answers a flat list of option and value pairs. The loop steps by two and stops one
// short of the end, so info[i + 1] always exists. For "-column 1 -row 2" and option "-row" it
// returns "2". An option that is not listed, or a widget that is not gridded, gives an empty
// string.
std::string gridInfo(const Handle& widget, const std::string& option) {
    std::vector<std::string> info = tk::splitList(tk::eval({"grid", "info", widget.path()}));
    for (size_t i = 0; i + 1 < info.size(); i += 2) {
        if (info[i] == option) return info[i + 1];
    }
    return "";
}

// The root stays withdrawn, so .top is the only toplevel a user can see.
TEST_F(PanelTest, StartsWithOnlyTheWithdrawnRootAndThePanel) {
    EXPECT_EQ(panel.path(), ".top");
    EXPECT_EQ(tk::eval({"wm", "state", "."}), "withdrawn");
    EXPECT_EQ(toplevels(), std::vector<std::string>{".top"});
    EXPECT_EQ(panel.title(), "Qob Editor");
    EXPECT_EQ(tk::eval({"wm", "resizable", ".top"}), "0 0");
    std::string geometry = panel.geometry();
    // Only the position after the first '+' is compared, since the size part depends on the
    // bitmaps. For example, "96x300+20+20" yields "+20+20".
    EXPECT_EQ(geometry.substr(geometry.find('+')), "+20+20");

    // A freshly built panel holds no chart, no saved chart, no focused state and no saved name.
    const QobikInfo& info = cell.get();
    EXPECT_TRUE(info.ctrwnd == panel);
    EXPECT_TRUE(info.chart.isNoDec());
    EXPECT_TRUE(info.savedchart.isNoDec());
    EXPECT_EQ(info.focusstate.name, "");
    EXPECT_TRUE(info.focusstate.ctex.isPlaceholder());
    EXPECT_EQ(info.savedname, "");
}

TEST_F(PanelTest, FileMenuHoldsItsEntriesInOrderWithoutTearOff) {
    std::string bar = panel.cget("-menu");
    ASSERT_FALSE(bar.empty());
    EXPECT_EQ(tk::eval({bar, "cget", "-tearoff"}), "0");
    EXPECT_EQ(tk::eval({bar, "cget", "-takefocus"}), "0");
    // An end index of "0" means the menubar holds exactly one entry, the File cascade checked
    // next.
    EXPECT_EQ(tk::eval({bar, "index", "end"}), "0");
    EXPECT_EQ(tk::eval({bar, "type", 0}), "cascade");
    EXPECT_EQ(tk::eval({bar, "entrycget", 0, "-label"}), "File");

    tk::Menu menu = fileMenu();
    EXPECT_EQ(menu.cget("-tearoff"), "0");
    // An empty string marks a separator. Each other string is the label of a command entry at that
    // position.
    const std::vector<std::string> expected = {
        "Open  (Ctrl-o)", "", "Check Syntax  (Ctrl-m)", "", "Save As", "", "Quit  (Ctrl-x)"};
    ASSERT_EQ(menu.size(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(menu.entryType(i), expected[i].empty() ? "separator" : "command") << i;
        EXPECT_EQ(menu.entryLabel(i), expected[i]) << i;
    }
}

TEST_F(PanelTest, TenBitmapButtonsStandInTheirGridCells) {
    struct Expected {
        const char* text;
        int column, row;
        const char* bitmap;
    } expected[] = {
        {"New", 1, 1, "new-chart.xbm"},  {"Open", 2, 1, "open.xbm"},
        {"Comp", 1, 2, "compose.xbm"},   {"DeComp", 2, 2, "decompose.xbm"},
        {"FB", 1, 3, "feedback.xbm"},    {"AS", 2, 3, "new-state.xbm"},
        {"AT", 1, 4, "new-trans.xbm"},   {"Save", 2, 4, "save.xbm"},
        {"PPS", 1, 5, "printps.xbm"},    {"ALV", 2, 5, "addlocalvar.xbm"},
    };
    // The table lists the buttons row by row and is compared by index. The test passes only when
    // widgetsOf returns the buttons in that order.
    std::vector<Handle> buttons = dialogtest::widgetsOf(panel, "Button");
    ASSERT_EQ(buttons.size(), 10u);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const Expected& e = expected[i];
        EXPECT_EQ(buttons[i].cget("-text"), e.text);
        // Each bitmap is named by a path relative to the working directory, "@./name". This is why
        // MissingBitmap changes directory before it builds a panel.
        EXPECT_EQ(buttons[i].cget("-bitmap"), std::string("@./") + e.bitmap) << e.text;
        EXPECT_EQ(gridInfo(buttons[i], "-column"), std::to_string(e.column)) << e.text;
        EXPECT_EQ(gridInfo(buttons[i], "-row"), std::to_string(e.row)) << e.text;
        EXPECT_EQ(gridInfo(buttons[i], "-sticky"), "ns") << e.text;
    }
    // The bitmaps give the buttons their size: two columns of equal cells.
    EXPECT_GT(tk::Widget(buttons[0]).width(), 20);
    // A grid size of "3 6" counts columns 0 to 2 and rows 0 to 5. The buttons fill columns 1 and 2
    // of rows 1 to 5, and the empty column 0 and row 0 still count.
    EXPECT_EQ(tk::eval({"grid", "size", ".top"}), "3 6");
}

// Entering the button moves the keyboard focus onto it. Return then runs its command, which shows
// up as one Open request to the scripted chooser. The chooser answers that request with an empty
// path, so no file is opened.
TEST_F(PanelTest, PointerOnAButtonFocusesItAndReturnPressesIt) {
    apptest::ScriptedChooser chooser;
    chooser.answer("");
    tk::Button open = button("Open");
    tk::exec({"event", "generate", open.path(), "<Enter>"});
    qobtest::pump();
    EXPECT_EQ(tk::focusedPath(), open.path());
    tk::exec({"event", "generate", open.path(), "<Key-Return>"});
    EXPECT_TRUE(qobtest::pumpUntil([&] { return !chooser.requests().empty(); }));
    ASSERT_EQ(chooser.requests().size(), 1u);
    EXPECT_EQ(chooser.requests()[0].title, "Open ...");
    EXPECT_EQ(chooser.requests()[0].mode, tk::FileRequest::Mode::Open);
}

TEST_F(PanelTest, KeysOfThePanelWithNoChart) {
    apptest::ScriptedChooser chooser;
    // Control-o opens the file dialog; Control-s, Control-m and the buttons
    // that need a chart do nothing at all.
    chooser.answer("");
    // Capturing stdout checks that none of these keys or buttons prints anything while no chart is
    // loaded.
    testing::internal::CaptureStdout();
    panelKey("<Control-o>");
    panelKey("<Control-s>");
    panelKey("<Control-m>");
    for (const char* b : {"Save", "PPS", "AS", "AT", "ALV", "FB", "DeComp", "Comp"}) press(b);
    qobtest::pump();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(chooser.requests().size(), 1u);
    EXPECT_EQ(chooser.requests()[0].title, "Open ...");
    EXPECT_EQ(chooser.unexpected(), 0);
    EXPECT_EQ(toplevels(), std::vector<std::string>{".top"});
    EXPECT_EQ(quits, 0);

    // Control-q ends the program at once.
    panelKey("<Control-q>");
    EXPECT_EQ(quits, 1);
}

TEST_F(PanelTest, NewAsksForAChartNameAndACancelLeavesNoChart) {
    // The same check runs twice, once with the New button and once with Control-n. The driver step
    // is queued before the action because the Query dialog is modal: the step runs while the
    // action waits on that dialog.
    for (const char* how : {"button", "key"}) {
        driver.later([&] {
            tk::Window query = dialogtest::dialogOf(panel, "Query");
            ASSERT_FALSE(query.isPlaceholder()) << how;
            dialogtest::show(query);
            EXPECT_EQ(dialogtest::labelTexts(query), std::vector<std::string>{"Chart Name:"});
            dialogtest::buttonOf(query, "Cancel").invoke();
        });
        testing::internal::CaptureStdout();
        if (std::string(how) == "button") {
            press("New");
        } else {
            panelKey("<Control-n>");
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << how;
        // Zero pending steps shows the queued step ran, so the Query dialog did open before it was
        // cancelled.
        EXPECT_EQ(driver.pending(), 0u) << how;
        EXPECT_TRUE(cell.get().chart.isNoDec()) << how;
        EXPECT_EQ(toplevels(), std::vector<std::string>{".top"}) << how;
    }
}

TEST_F(PanelTest, TheChartNameDialogShowsItsTextsWhole) {
    // The query dialogs keep their fixed size of 168 by 112 pixels: every
    // label, entry and button of the one New opens lies inside it, whole.
    std::vector<std::string> cut;
    driver.later([&] {
        tk::Window q = apptest::newestWindowTitled("Query");
        ASSERT_FALSE(q.isPlaceholder());
        dialogtest::show(q);
        EXPECT_EQ(q.width(), 168);
        for (const char* kind : {"Label", "Entry", "Button"}) {
            for (const Handle& h : dialogtest::widgetsOf(q, kind)) {
                tk::Widget w = h;
                // right is the widget's right edge measured from the dialog's left edge. A widget
                // narrower than it asked to be, or one reaching past the dialog's width, is
                // recorded by kind and text.
                int right = w.rootX() - q.rootX() + w.width();
                if (w.width() < w.reqWidth() || right > q.width()) {
                    cut.push_back(std::string(kind) + " " + w.cget("-text"));
                }
            }
        }
        dialogtest::buttonOf(q, "Cancel").invoke();
    });
    press("New");
    EXPECT_EQ(driver.pending(), 0u);
    EXPECT_TRUE(cut.empty()) << ::testing::PrintToString(cut);
    EXPECT_TRUE(cell.get().chart.isNoDec());
}

// Builds a panel in a working directory that lacks one bitmap.
class MissingBitmap : public qobtest::GuiTest {};

// Every .xbm file of the run directory except save.xbm is copied into a temporary directory, and
// the panel is built there. The failed bitmap load is then reported on stderr.
TEST_F(MissingBitmap, ThePanelStartsWithoutThatButton) {
    qobtest::TempDir dir;
    std::filesystem::path run = std::filesystem::current_path();
    for (const auto& entry : std::filesystem::directory_iterator(run)) {
        if (entry.path().extension() == ".xbm" && entry.path().filename() != "save.xbm") {
            std::filesystem::copy_file(entry.path(), dir.file(entry.path().filename()));
        }
    }
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    testing::internal::CaptureStderr();
    EditorCell cell = app::buildControlPanel();
    std::string errors = testing::internal::GetCapturedStderr();
    // The directory is restored right after the build, before any expectation runs, so later tests
    // find their bitmaps in the run directory again.
    ASSERT_EQ(::chdir(run.c_str()), 0);

    EXPECT_NE(errors.find("Tk/Tcl: "), std::string::npos);
    EXPECT_NE(errors.find("save.xbm"), std::string::npos) << errors;
    tk::Window panel = cell.get().ctrwnd;
    EXPECT_TRUE(panel.exists());
    EXPECT_EQ(panel.title(), "Qob Editor");
    std::vector<std::string> texts;
    for (const Handle& b : dialogtest::widgetsOf(panel, "Button")) texts.push_back(b.cget("-text"));
    // Only the Save button is gone. The other nine keep the row-by-row order of the full panel.
    EXPECT_EQ(texts, (std::vector<std::string>{"New", "Open", "Comp", "DeComp", "FB", "AS", "AT",
                                               "PPS", "ALV"}));
    EXPECT_FALSE(panel.cget("-menu").empty());
}

}  // namespace
