// The editor program quit while one of Tk's file dialogs waits (Save As,
// the export's, Open), each used once before as a user would have: after
// its first use Tk's dialog no longer ends its wait when its window goes.
// Whichever way the quit comes (the close box and "Quit" in the warning,
// Control-x and "Quit", Control-q at once, the main window destroyed), the
// process ends within seconds and the chart file is as it was; a save asked
// for on the way is done whole before the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/app/EditorProcess.h"
#include "tests/support/GuiTest.h"
#include "tests/support/TempDir.h"

namespace {

using qobtest::readFile;

const std::string kChart =
    "==Seq==\nMain\nIdle\nVisible\n==States==\nIdle Atomic 10 10 110 50\n"
    "Busy Atomic 200 10 300 50\n==Transitions==\n==LocalVariables==\n==EOCSeq==\n\n\n";
// The same chart with Busy dragged by (40, 30).
const std::string kChartMoved =
    "==Seq==\nMain\nIdle\nVisible\n==States==\nIdle Atomic 10 10 110 50\n"
    "Busy Atomic 240 40 340 80\n==Transitions==\n==LocalVariables==\n==EOCSeq==\n\n\n";

// Tk's file dialog, its entry and buttons, and the question it asks before
// it replaces a file.
const std::string kFileDialog = ".__tk_filedialog";
const std::string kFileEntry = kFileDialog + ".contents.f2.ent";
const std::string kFileOk = kFileDialog + ".contents.f2.ok";
const std::string kFileCancel = kFileDialog + ".contents.f2.cancel";
const std::string kReplaceQuestion = kFileDialog + ".__tk__messagebox";

// How long a step's outcome is waited for, and the end after a quit.
constexpr int kStepMs = 5000;
constexpr int kEndMs = 5000;

std::set<std::string> filesIn(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class QuitWhileAFileDialogWaits : public qobtest::GuiTest {
public:
    qobtest::TempDir dir;
    const std::string chartPath = dir.file("chart.qob");
    std::unique_ptr<apptest::EditorProcess> editor;

    // The chart file written, then the editor process started.
    void startEditor() {
        qobtest::writeFile(chartPath, kChart);
        editor = std::make_unique<apptest::EditorProcess>(QOB_EDITOR, QOB_RUN_DIR, 0);
        ASSERT_TRUE(editor->started()) << editor->howItEnded() << "\n" << editor->err();
    }

    std::string panelButton(const std::string& text) {
        return editor->findWidget(".top", "Button", "-text", text);
    }
    bool shownWithGrab(const std::string& window) {
        return editor->ask({"winfo", "ismapped", window}) == "1" &&
               editor->ask({"grab", "current"}) == window;
    }
    // Waits for the window to be shown holding the grab.
    void waitShown(const std::string& window, const std::string& what) {
        ASSERT_TRUE(editor->waitFor([&] { return shownWithGrab(window); }, kStepMs))
            << what << " not shown: " << editor->howItEnded() << " grab "
            << editor->ask({"grab", "current"}) << ", keyboard focus \""
            << editor->ask({"focus"}) << "\", pointer at " << editor->ask({"winfo", "pointerxy", "."})
            << " over \""
            << editor->ask({"eval", "winfo containing [winfo pointerx .] [winfo pointery .]"})
            << "\"\n" << editor->err();
    }
    // Waits for the toplevel with that title to be shown holding the grab;
    // gives its path.
    std::string waitTitled(const std::string& title) {
        std::string window;
        EXPECT_TRUE(editor->waitFor(
            [&] {
                window = editor->windowTitled(title);
                return !window.empty() && shownWithGrab(window);
            },
            kStepMs))
            << title << " not shown: " << editor->howItEnded() << "\n" << editor->err();
        return window;
    }
    // Presses a key on the control panel, as a user does once it has the
    // keyboard focus. The focus and the key go in one script: sent apart,
    // the editor would serve its events between them, and without a window
    // manager Tk's keyboard focus moves with the pointer crossing windows.
    void panelKey(const std::string& key) {
        EXPECT_TRUE(editor->later({"eval", tk::mergeList({"focus", "-force", ".top"}) + "\n" +
                                               tk::mergeList({"event", "generate", ".top", key})}));
    }

    // Types the path into Tk's file dialog and presses OK.
    void answerFileDialog(const std::string& path) {
        waitShown(kFileDialog, "the file dialog");
        EXPECT_TRUE(editor->send({kFileEntry, "delete", "0", "end"}));
        EXPECT_TRUE(editor->send({kFileEntry, "insert", "0", path}));
        EXPECT_TRUE(editor->later({kFileOk, "invoke"}));
    }
    // Opens the chart file through the Open button and Tk's dialog; gives
    // the canvas of its window once it is shown.
    std::string openChartFile() {
        EXPECT_TRUE(editor->later({panelButton("Open"), "invoke"}));
        answerFileDialog(chartPath);
        std::string canvas;
        EXPECT_TRUE(editor->waitFor(
            [&] {
                const std::string window = editor->windowTitled("Main");
                canvas = window.empty() ? "" : editor->findWidget(window, "Canvas");
                return !canvas.empty() && editor->ask({"winfo", "ismapped", canvas}) == "1" &&
                       editor->ask({"grab", "current"}).empty();
            },
            kStepMs))
            << "the chart window not shown: " << editor->howItEnded() << "\n" << editor->err();
        return canvas;
    }
    // Presses button 1 on the state's name, moves the pointer by (dx, dy) and
    // lets go: a click makes the state the current one, a drag moves it.
    // Either is a change to save.
    void dragState(const std::string& canvas, const std::string& state, int dx, int dy) {
        std::vector<std::string> box = tk::splitList(editor->ask({canvas, "bbox", "text" + state}));
        ASSERT_EQ(box.size(), 4u) << state;
        const int x = (std::stoi(box[0]) + std::stoi(box[2])) / 2;
        const int y = (std::stoi(box[1]) + std::stoi(box[3])) / 2;
        auto event = [&](const std::string& pattern, int px, int py, int mask) {
            EXPECT_TRUE(editor->send({"event", "generate", canvas, pattern, "-x", std::to_string(px),
                                      "-y", std::to_string(py), "-state", std::to_string(mask)}));
        };
        event("<Enter>", x, y, 0);
        event("<Motion>", x, y, 0);
        event("<ButtonPress-1>", x, y, 0);
        if (dx != 0 || dy != 0) event("<B1-Motion>", x + dx, y + dy, 256);
        event("<ButtonRelease-1>", x + dx, y + dy, 256);
        editor->send({"update"});
    }

    // Waits for the process to end; it must end with success.
    void expectEnded(const std::string& what) {
        const bool ended =
            editor->waitFor([&] { return !editor->howItEnded().empty(); }, kEndMs);
        ASSERT_TRUE(ended) << what << ": still running " << kEndMs << " ms after the quit\n"
                           << "standard output:\n" << editor->out() << "standard error:\n"
                           << editor->err();
        EXPECT_EQ(editor->howItEnded(), "exited with status 0") << what << "\n" << editor->err();
    }
    // The chart file holds the text, and nothing else was left beside it.
    void expectFile(const std::string& text, const std::string& what) {
        EXPECT_EQ(readFile(chartPath), text) << what;
        EXPECT_EQ(filesIn(dir.path()), std::set<std::string>{"chart.qob"}) << what;
    }
};

// The dialogs: each reached with the chart file opened and changed (or, for
// Open, with none), the dialog used once before.
struct Dialog {
    const char* name;
    bool unsaved;  // the chart has a change: the close box and Control-x ask first
    std::function<void(QuitWhileAFileDialogWaits&)> reach;
};

void openAndChange(QuitWhileAFileDialogWaits& t) {
    const std::string canvas = t.openChartFile();
    ASSERT_FALSE(canvas.empty());
    t.dragState(canvas, "Busy", 0, 0);
}

const std::vector<Dialog>& dialogs() {
    static const std::vector<Dialog> all = {
        {"SaveAs", true,
         [](QuitWhileAFileDialogWaits& t) {
             openAndChange(t);
             if (testing::Test::HasFatalFailure()) return;
             t.panelKey("<Control-s>");
             t.waitShown(kFileDialog, "Save As");
         }},
        {"SaveAsAskingToReplace", true,
         [](QuitWhileAFileDialogWaits& t) {
             openAndChange(t);
             if (testing::Test::HasFatalFailure()) return;
             t.panelKey("<Control-s>");
             t.answerFileDialog(t.chartPath);
             t.waitShown(kReplaceQuestion, "the question whether to replace the file");
         }},
        {"Export", true,
         [](QuitWhileAFileDialogWaits& t) {
             openAndChange(t);
             if (testing::Test::HasFatalFailure()) return;
             EXPECT_TRUE(t.editor->later({t.panelButton("PPS"), "invoke"}));
             t.waitShown(kFileDialog, "the export's dialog");
         }},
        {"Open", false,
         [](QuitWhileAFileDialogWaits& t) {
             EXPECT_TRUE(t.editor->later({t.panelButton("Open"), "invoke"}));
             t.waitShown(kFileDialog, "Open");
             EXPECT_TRUE(t.editor->later({kFileCancel, "invoke"}));
             ASSERT_TRUE(t.editor->waitFor(
                 [&] { return t.editor->ask({"winfo", "ismapped", kFileDialog}) == "0"; },
                 kStepMs));
             EXPECT_TRUE(t.editor->later({t.panelButton("Open"), "invoke"}));
             t.waitShown(kFileDialog, "Open a second time");
         }},
    };
    return all;
}

// The quits a user has while a file dialog waits.
struct QuitWay {
    const char* name;
    std::function<void(QuitWhileAFileDialogWaits&, bool unsaved)> quit;
};

// Presses the button in the warning with that title once it is shown.
void answerWarning(QuitWhileAFileDialogWaits& t, const std::string& title,
                   const std::string& button) {
    const std::string warning = t.waitTitled(title);
    ASSERT_FALSE(warning.empty());
    EXPECT_TRUE(
        t.editor->later({t.editor->findWidget(warning, "Button", "-text", button), "invoke"}));
}

const std::vector<QuitWay>& quitWays() {
    static const std::vector<QuitWay> all = {
        {"CloseBoxThenQuit",
         [](QuitWhileAFileDialogWaits& t, bool unsaved) {
             const std::string closeBox =
                 t.editor->ask({"wm", "protocol", ".top", "WM_DELETE_WINDOW"});
             ASSERT_FALSE(closeBox.empty());
             EXPECT_TRUE(t.editor->later(tk::splitList(closeBox)));
             if (unsaved) answerWarning(t, "Save Before Close Warning", "Quit");
         }},
        {"ControlXThenQuit",
         [](QuitWhileAFileDialogWaits& t, bool unsaved) {
             t.panelKey("<Control-x>");
             if (unsaved) answerWarning(t, "Save Before Quit Warning", "Quit");
         }},
        {"ControlQ", [](QuitWhileAFileDialogWaits& t, bool) { t.panelKey("<Control-q>"); }},
        {"MainWindowDestroyed",
         [](QuitWhileAFileDialogWaits& t, bool) {
             EXPECT_TRUE(t.editor->later({"destroy", "."}));
         }},
    };
    return all;
}

class QuitCase : public QuitWhileAFileDialogWaits,
                 public testing::WithParamInterface<std::tuple<size_t, size_t>> {};

TEST_P(QuitCase, TheProcessEndsAndTheChartFileIsKept) {
    const Dialog& dialog = dialogs()[std::get<0>(GetParam())];
    const QuitWay& way = quitWays()[std::get<1>(GetParam())];
    startEditor();
    if (HasFatalFailure()) return;
    dialog.reach(*this);
    if (HasFatalFailure()) return;
    way.quit(*this, dialog.unsaved);
    if (HasFatalFailure()) return;
    expectEnded(std::string(dialog.name) + ", " + way.name);
    expectFile(kChart, std::string(dialog.name) + ", " + way.name);
}

INSTANTIATE_TEST_SUITE_P(
    EveryDialogEveryWay, QuitCase,
    testing::Combine(testing::Range<size_t>(0, dialogs().size()),
                     testing::Range<size_t>(0, quitWays().size())),
    [](const testing::TestParamInfo<QuitCase::ParamType>& info) {
        return std::string(dialogs()[std::get<0>(info.param)].name) + "_" +
               quitWays()[std::get<1>(info.param)].name;
    });

// Save in the quit warning while the export's dialog waits: the chart goes
// to its file whole, then the process ends.
TEST_F(QuitWhileAFileDialogWaits, ASaveAskedForOnTheWayIsDoneBeforeTheEnd) {
    startEditor();
    const std::string canvas = openChartFile();
    ASSERT_FALSE(canvas.empty());
    dragState(canvas, "Busy", 40, 30);
    EXPECT_TRUE(editor->later({panelButton("PPS"), "invoke"}));
    waitShown(kFileDialog, "the export's dialog");
    panelKey("<Control-x>");
    const std::string warning = waitTitled("Save Before Quit Warning");
    ASSERT_FALSE(warning.empty());
    EXPECT_TRUE(editor->later({editor->findWidget(warning, "Button", "-text", "Save"), "invoke"}));
    expectEnded("Save in the warning");
    expectFile(kChartMoved, "Save in the warning");
}

}  // namespace
