// The editor program under a file-size limit, as a user may run it: a chart
// file larger than the limit is opened and changed; saving it, or exporting
// the chart, must fail like any other failed write (one "Debug: " line and
// the "Error" box naming the file, the old file as it was, no new file left
// beside it) and the editor must go on with the chart still unsaved.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/EditorProcess.h"
#include "tests/support/GuiTest.h"
#include "tests/support/TempDir.h"

namespace {

using qobtest::readFile;
using qobtest::TempDir;

constexpr rlim_t kLimit = 1000;

// A chart of 24 states in a grid, a line between each pair of neighbours in
// a row, and a few variables: a file of more than kLimit bytes.
std::string largeChartFile() {
    std::ostringstream f;
    f << "==Seq==\nMain\ns0\nVisible\n==States==\n";
    for (int i = 0; i < 24; ++i) {
        const int x = 20 + 130 * (i % 6);
        const int y = 60 + 70 * (i / 6);
        f << "s" << i << " Atomic " << x << " " << y << " " << x + 100 << " " << y + 40 << "\n";
    }
    f << "==Transitions==\n";
    for (int i = 0; i < 24; ++i) {
        if (i % 6 != 5) f << "s" << i << " s" << i + 1 << " go" << i << " 1 RightofLn\n";
    }
    f << "==LocalVariables==\n";
    for (int i = 0; i < 10; ++i) f << "v" << i << " = " << i << "\n";
    f << "==EOCSeq==\n\n\n";
    return f.str();
}

std::set<std::string> filesIn(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The program's lines on standard output that are debug lines.
std::vector<std::string> debugLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("\"Debug: ", 0) == 0) lines.push_back(line);
    }
    return lines;
}

class EditorProcessTest : public qobtest::GuiTest {
protected:
    TempDir dir;
    std::string chartPath = dir.file("chart.qob");
    std::string original = largeChartFile();
    apptest::EditorProcess editor{QOB_EDITOR, QOB_RUN_DIR, kLimit};

    void SetUp() override {
        qobtest::GuiTest::SetUp();
        qobtest::writeFile(chartPath, original);
        ASSERT_GT(original.size(), kLimit);
        ASSERT_TRUE(editor.started()) << editor.howItEnded() << "\n" << editor.err();
    }

    std::string panelButton(const std::string& text) {
        return editor.findWidget(".top", "Button", "-text", text);
    }

    // Opens the chart file with the Open button; gives the canvas of its
    // window once it is shown.
    std::string openChart() {
        EXPECT_TRUE(editor.answerFileDialogs(chartPath));
        EXPECT_TRUE(editor.send({panelButton("Open"), "invoke"})) << editor.err();
        std::string canvas;
        EXPECT_TRUE(editor.waitFor([&] {
            std::string window = editor.windowTitled("Main");
            canvas = window.empty() ? "" : editor.findWidget(window, "Canvas");
            return !canvas.empty() && editor.ask({"winfo", "ismapped", canvas}) == "1";
        })) << editor.howItEnded() << "\n" << editor.out() << editor.err();
        return canvas;
    }

    // After a write that failed: the chart file as it was, no other file
    // beside it, and one debug line that begins as given.
    void expectNothingWritten(const std::string& debugStart) {
        EXPECT_EQ(readFile(chartPath), original);
        EXPECT_EQ(filesIn(dir.path()), std::set<std::string>{"chart.qob"});
        std::vector<std::string> debug = debugLines(editor.out());
        ASSERT_EQ(debug.size(), 1u) << editor.out();
        EXPECT_EQ(debug[0].rfind(debugStart, 0), 0u) << debug[0];
    }

    // Runs the panel button's command from the program's event loop, waits
    // for the "Error" box it shows, and gives the box's message once it is
    // answered with "OK" ("" when no box came).
    std::string pressShowingError(const std::string& button) {
        EXPECT_TRUE(editor.later({panelButton(button), "invoke"}));
        std::string box;
        EXPECT_TRUE(editor.waitFor([&] {
            box = editor.windowTitled("Error");
            return !box.empty() && editor.ask({"winfo", "ismapped", box}) == "1";
        })) << editor.howItEnded() << "\n" << editor.out();
        if (box.empty()) return "";
        // A child of the control panel, holding the grab.
        EXPECT_EQ(editor.ask({"winfo", "parent", box}), ".top");
        EXPECT_EQ(editor.ask({"grab", "current"}), box);
        std::string message;
        for (const std::string& label : editorLabels(box)) {
            const std::string text = editor.ask({label, "cget", "-text"});
            if (!text.empty()) message = text;
        }
        EXPECT_TRUE(editor.send({editor.findWidget(box, "Button", "-text", "OK"), "invoke"}));
        EXPECT_TRUE(editor.waitFor([&] { return editor.windowTitled("Error").empty(); }));
        EXPECT_EQ(editor.ask({"grab", "current"}), "");
        return message;
    }
    std::vector<std::string> editorLabels(const std::string& window) {
        std::vector<std::string> labels, todo{window};
        while (!todo.empty()) {
            const std::string path = todo.back();
            todo.pop_back();
            for (const std::string& child : tk::splitList(editor.ask({"winfo", "children", path}))) {
                todo.push_back(child);
                if (editor.ask({"winfo", "class", child}) == "Label") labels.push_back(child);
            }
        }
        return labels;
    }

    // Drags a state by its label with generated pointer events, as a user's
    // mouse would.
    void dragState(const std::string& canvas, const std::string& state, int dx, int dy) {
        std::vector<std::string> box = tk::splitList(editor.ask({canvas, "bbox", "text" + state}));
        ASSERT_EQ(box.size(), 4u);
        const int x = (std::stoi(box[0]) + std::stoi(box[2])) / 2;
        const int y = (std::stoi(box[1]) + std::stoi(box[3])) / 2;
        auto event = [&](const std::string& pattern, int px, int py, int mask) {
            EXPECT_TRUE(editor.send({"event", "generate", canvas, pattern, "-x", std::to_string(px),
                                     "-y", std::to_string(py), "-state", std::to_string(mask)}));
            editor.send({"update"});
        };
        event("<Enter>", x, y, 0);
        event("<Motion>", x, y, 0);
        event("<ButtonPress-1>", x, y, 0);
        for (int k = 1; k <= 4; ++k) event("<Motion>", x + dx * k / 4, y + dy * k / 4, 256);
        event("<ButtonRelease-1>", x + dx, y + dy, 256);
    }
};

TEST_F(EditorProcessTest, ASaveBeyondTheFileSizeLimitFailsAndTheEditorGoesOn) {
    const std::string canvas = openChart();
    ASSERT_FALSE(canvas.empty());
    const std::string before = editor.ask({canvas, "bbox", "ovals0"});
    dragState(canvas, "s0", 40, 30);
    ASSERT_NE(editor.ask({canvas, "bbox", "ovals0"}), before) << "the drag moved nothing";

    const std::string message = pressShowingError("Save");
    EXPECT_EQ(message.rfind("Could not save the chart to\n" + chartPath + "\n\nFileIO: cannot write ", 0),
              0u)
        << message;
    EXPECT_NE(message.find(": File too large"), std::string::npos) << message;

    ASSERT_TRUE(editor.alive()) << "the editor " << editor.howItEnded();
    expectNothingWritten("\"Debug: CtrPanel: saveZevadOduda: ");

    // Still unsaved: quitting asks first.
    const std::string menubar = editor.ask({".top", "cget", "-menu"});
    const std::string fileMenu = editor.ask({menubar, "entrycget", "0", "-menu"});
    const std::string quit = editor.ask({fileMenu, "index", "Quit  (Ctrl-x)"});
    ASSERT_FALSE(quit.empty());
    EXPECT_TRUE(editor.later({fileMenu, "invoke", quit}));
    EXPECT_TRUE(editor.waitFor(
        [&] { return !editor.windowTitled("Save Before Quit Warning").empty(); }))
        << editor.howItEnded();
}

TEST_F(EditorProcessTest, AnExportBeyondTheFileSizeLimitLeavesNoFileAndTheEditorGoesOn) {
    ASSERT_FALSE(openChart().empty());
    ASSERT_TRUE(editor.answerFileDialogs(dir.file("chart.eps")));

    const std::string message = pressShowingError("PPS");
    EXPECT_EQ(message.rfind("Could not export the chart to\n" + dir.file("chart.eps") +
                                "\n\nPostscript: chartToPS: ",
                            0),
              0u)
        << message;

    ASSERT_TRUE(editor.alive()) << "the editor " << editor.howItEnded();
    expectNothingWritten("\"Debug: User Error: CtrPanel: printPS: ");
}

}  // namespace
