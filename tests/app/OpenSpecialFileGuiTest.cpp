// The editor program, as a user runs it, asked by File > Open for a path
// that is no regular file: a named pipe no program writes into, /dev/zero, a
// directory. Each is refused within a second with the "Error" box of a
// failed open, and the editor goes on: it answers, made no window, and then
// opens a chart file. An editor that waits on the file (or reads it for
// ever) is killed after a few seconds, and the test fails by its assertions.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/EditorProcess.h"
#include "tests/app/Watchdog.h"
#include "tests/support/GuiTest.h"
#include "tests/support/TempDir.h"

namespace {

using qobtest::TempDir;

const std::string kChart =
    "==Seq==\nMain\ns\nVisible\n==States==\ns Atomic 20 20 120 60\n==Transitions==\n"
    "==LocalVariables==\n==EOCSeq==\n\n\n";

class OpenSpecialFile : public qobtest::GuiTest {
protected:
    TempDir dir;
    apptest::EditorProcess editor{QOB_EDITOR, QOB_RUN_DIR, 0};

    void SetUp() override {
        qobtest::GuiTest::SetUp();
        ASSERT_TRUE(editor.started()) << editor.howItEnded() << "\n" << editor.err();
    }

    // Chooses File > Open from the program's event loop.
    bool chooseOpen() {
        const std::string menubar = editor.ask({".top", "cget", "-menu"});
        const std::string fileMenu = editor.ask({menubar, "entrycget", "0", "-menu"});
        const std::string open = editor.ask({fileMenu, "index", "Open  (Ctrl-o)"});
        if (open.empty()) return false;
        return editor.later({fileMenu, "invoke", open});
    }
    // The program's toplevels.
    std::string toplevels() {
        std::string out;
        for (const std::string& child : tk::splitList(editor.ask({"winfo", "children", "."}))) {
            if (editor.ask({"winfo", "class", child}) == "Toplevel") out += child + " ";
        }
        return out;
    }
    // The text of the "Error" box's message label.
    std::string messageOf(const std::string& box) {
        std::string message;
        std::vector<std::string> todo{box};
        while (!todo.empty()) {
            const std::string path = todo.back();
            todo.pop_back();
            for (const std::string& child : tk::splitList(editor.ask({"winfo", "children", path}))) {
                todo.push_back(child);
                if (editor.ask({"winfo", "class", child}) != "Label") continue;
                const std::string text = editor.ask({child, "cget", "-text"});
                if (!text.empty()) message = text;
            }
        }
        return message;
    }
};

TEST_F(OpenSpecialFile, IsRefusedAtOnceAndTheEditorGoesOn) {
    const std::string pipe = dir.file("pipe.qob");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directory(dir.file("folder.qob"));
    struct Case {
        std::string path;
        std::string reason;
    } cases[] = {
        {pipe, "a named pipe, not a regular file"},
        {"/dev/zero", "a character device, not a regular file"},
        {dir.file("folder.qob"), "a directory, not a regular file"},
    };
    const std::string pid = editor.ask({"pid"});
    ASSERT_FALSE(pid.empty());
    const std::string before = toplevels();
    for (const Case& c : cases) {
        ASSERT_TRUE(editor.answerFileDialogs(c.path));
        // An editor that waits on the file does not answer the test's
        // questions either: it is killed after a few seconds.
        apptest::Watchdog watchdog(std::chrono::seconds(4),
                                   [&] { ::kill(std::stoi(pid), SIGKILL); });
        ASSERT_TRUE(chooseOpen()) << c.path;
        std::string box;
        const bool refused = editor.waitFor([&] {
            box = editor.windowTitled("Error");
            return !box.empty();
        }, 1000);
        watchdog.disarm();
        ASSERT_TRUE(refused) << c.path << ": no Error box within a second; the editor "
                             << (watchdog.fired() ? "stopped answering and was killed"
                                                  : editor.howItEnded());
        ASSERT_TRUE(editor.waitFor([&] { return editor.ask({"winfo", "ismapped", box}) == "1"; }))
            << c.path;
        EXPECT_EQ(messageOf(box), "Could not open the chart file\n" + c.path +
                                      "\n\nFileIO: readChart: cannot open " + c.path + ": " +
                                      c.reason);
        EXPECT_EQ(editor.ask({"grab", "current"}), box) << c.path;
        EXPECT_TRUE(editor.send({editor.findWidget(box, "Button", "-text", "OK"), "invoke"}));
        EXPECT_TRUE(editor.waitFor([&] { return editor.windowTitled("Error").empty(); }))
            << c.path;
        EXPECT_EQ(editor.ask({"grab", "current"}), "") << c.path;
        EXPECT_EQ(toplevels(), before) << c.path;
    }

    // The editor answers and, still without a chart, opens one.
    ASSERT_TRUE(editor.alive()) << "the editor " << editor.howItEnded();
    const std::string chart = dir.file("chart.qob");
    qobtest::writeFile(chart, kChart);
    ASSERT_TRUE(editor.answerFileDialogs(chart));
    ASSERT_TRUE(chooseOpen());
    EXPECT_TRUE(editor.waitFor([&] {
        const std::string window = editor.windowTitled("Main");
        return !window.empty() && editor.ask({"winfo", "ismapped", window}) == "1";
    })) << editor.howItEnded() << "\n" << editor.out();
    EXPECT_TRUE(editor.windowTitled("Error").empty()) << editor.out();
}

}  // namespace
