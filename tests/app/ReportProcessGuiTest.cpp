// The editor program checking a chart of thousands of variables or signals,
// as a user does with Ctrl-m: the "Signals and Variables Information"
// report must not end the program (X refuses windows and pixmaps of more
// than 32767 pixels a side, and Xlib's answer to that error ends the
// process, unsaved work with it), must stay on the screen from its place at
// +75+75, and must scroll to its last row.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "symbols/SymbolReport.h"
#include "tests/app/EditorProcess.h"
#include "tests/support/GuiTest.h"
#include "tests/support/TempDir.h"

namespace {

using qobtest::TempDir;

// A signal name's letters for a number: a, b, ..., z, ba, bb, ... (a digit
// in a label would end the name).
std::string letters(int k) {
    std::string name;
    do {
        name.insert(name.begin(), static_cast<char>('a' + k % 26));
        k /= 26;
    } while (k > 0);
    return name;
}

// A sequential chart of two states with the given local variables (v0 = 0,
// v1 = 1, ...) and transitions from the first state to the second, labelled
// ia/oa, ib/ob, ..., every fourth one a label that does not parse.
std::string chartFile(int variables, int transitions) {
    std::ostringstream f;
    f << "==Seq==\nMain\ns0\nVisible\n==States==\n"
      << "s0 Atomic 20 20 120 60\ns1 Atomic 300 20 400 60\n==Transitions==\n";
    for (int k = 0; k < transitions; ++k) {
        const std::string name = letters(k);
        f << "s0 s1 i" << name << (k % 4 == 3 ? "%20.%20/" : "/o" + name) << " 1 RightofLn\n";
    }
    f << "==LocalVariables==\n";
    for (int i = 0; i < variables; ++i) f << "v" << i << " = " << i << "\n";
    f << "==EOCSeq==\n\n\n";
    return f.str();
}

class ReportProcessTest : public qobtest::GuiTest {};

TEST_F(ReportProcessTest, AHugeReportLeavesTheEditorRunningAndScrollsToItsLastRow) {
    struct Case {
        const char* what;
        int variables, transitions;
    };
    const std::vector<Case> cases{{"4,000 variables", 4000, 1},
                                  {"3,000 signals and 500 failing labels", 0, 2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string chart = dir.file("chart.qob");
        qobtest::writeFile(chart, chartFile(c.variables, c.transitions));
        apptest::EditorProcess editor{QOB_EDITOR, QOB_RUN_DIR, 0};
        ASSERT_TRUE(editor.started()) << editor.howItEnded() << "\n" << editor.err();

        ASSERT_TRUE(editor.answerFileDialogs(chart));
        ASSERT_TRUE(editor.send({editor.findWidget(".top", "Button", "-text", "Open"), "invoke"}))
            << editor.err();
        ASSERT_TRUE(editor.waitFor([&] { return !editor.windowTitled("Main").empty(); }, 60000))
            << editor.howItEnded() << "\n"
            << editor.err();

        // Ctrl-m's entry of the File menu; the check waits in the report.
        const std::string menubar = editor.ask({".top", "cget", "-menu"});
        const std::string fileMenu = editor.ask({menubar, "entrycget", "0", "-menu"});
        const std::string check = editor.ask({fileMenu, "index", "Check Syntax  (Ctrl-m)"});
        ASSERT_TRUE(editor.later({fileMenu, "invoke", check}));
        auto number = [&](const std::vector<std::string>& words) {
            return static_cast<int>(tk::toDouble(editor.ask(words)));
        };
        // Shown as laid out: mapped at the size it asks for, its canvas
        // shown. (Under a window manager the size arrives after the window
        // is mapped, and the canvas is laid out after that.)
        std::string report;
        ASSERT_TRUE(editor.waitFor(
            [&] {
                report = editor.windowTitled(qob::symbols::kReportTitle);
                if (report.empty() || editor.ask({"winfo", "ismapped", report}) != "1") {
                    return false;
                }
                auto sized = [&](const char* side, const char* asked) {
                    return number({"winfo", side, report}) == number({"winfo", asked, report});
                };
                const std::string canvas = editor.findWidget(report, "Canvas");
                return sized("width", "reqwidth") && sized("height", "reqheight") &&
                       !canvas.empty() && editor.ask({"winfo", "viewable", canvas}) == "1";
            },
            60000))
            << editor.howItEnded() << "\n"
            << editor.err();

        // At +75+75 (under a window manager the corner of its frame, the
        // window inside it) and on the screen.
        const std::string geometry = editor.ask({"wm", "geometry", report});
        EXPECT_EQ(geometry.substr(geometry.find('+')), "+75+75");
        EXPECT_GE(number({"winfo", "rootx", report}), 75);
        EXPECT_GE(number({"winfo", "rooty", report}), 75);
        EXPECT_LE(number({"winfo", "rootx", report}) + number({"winfo", "width", report}),
                  number({"winfo", "screenwidth", report}));
        EXPECT_LE(number({"winfo", "rooty", report}) + number({"winfo", "height", report}),
                  number({"winfo", "screenheight", report}));

        // The end of the scroll region shows the last line of the error
        // text (before the empty line after its last line break); the last
        // variable or signal, the last row of the Name column, comes into
        // view where the bar puts it.
        const std::string canvas = editor.findWidget(report, "Canvas");
        auto lastLine = [&](const char* tag) {
            const std::vector<std::string> items =
                tk::splitList(editor.ask({canvas, "find", "withtag", tag}));
            return items.empty() ? std::string() : items[items.size() > 1 ? items.size() - 2 : 0];
        };
        const std::string lastError = lastLine(qob::symbols::kReportErrorTag);
        const std::string lastName = lastLine(qob::symbols::kReportColumnTags[0]);
        ASSERT_NE(editor.ask({canvas, "itemcget", lastName, "-text"}), "");
        auto inView = [&](const std::string& item) {
            const tk::Box box = tk::parseBox(editor.ask({canvas, "bbox", item}));
            const int top = number({canvas, "canvasy", "0"});
            const int bottom = number({canvas, "canvasy", editor.ask({"winfo", "height", canvas})});
            return box.y1 >= top && box.y2 <= bottom;
        };
        EXPECT_FALSE(inView(lastName));
        EXPECT_FALSE(inView(lastError));
        EXPECT_TRUE(editor.send({canvas, "yview", "moveto", "1"}));
        EXPECT_TRUE(inView(lastError));
        const std::vector<std::string> region =
            tk::splitList(editor.ask({canvas, "cget", "-scrollregion"}));
        ASSERT_EQ(region.size(), 4u);
        const double y = tk::parseBox(editor.ask({canvas, "bbox", lastName})).y1;
        const double fraction =
            (y - tk::toDouble(region[1])) / (tk::toDouble(region[3]) - tk::toDouble(region[1]));
        EXPECT_TRUE(editor.send({canvas, "yview", "moveto", std::to_string(fraction)}));
        EXPECT_TRUE(inView(lastName));

        // Closed by its close box; the editor goes on.
        const std::string close = editor.ask({"wm", "protocol", report, "WM_DELETE_WINDOW"});
        ASSERT_FALSE(close.empty());
        EXPECT_TRUE(editor.send(tk::splitList(close)));
        EXPECT_TRUE(editor.waitFor(
            [&] { return editor.windowTitled(qob::symbols::kReportTitle).empty(); }));
        EXPECT_TRUE(editor.alive()) << editor.howItEnded() << "\n" << editor.err();
        EXPECT_EQ(editor.err().find("X Error"), std::string::npos) << editor.err();
        EXPECT_EQ(editor.ask({"grab", "current"}), "");
    }
}

}  // namespace
