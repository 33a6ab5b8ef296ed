// A failed open, save or export tells the user: besides its "Debug: " line
// the editor shows the "Error" box over the control panel, naming the file
// and the reason, and after "OK" everything is as before the action (the
// chart, its saved record, the windows), no grab is left and the editor goes
// on. A cancelled file dialog shows nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/CtrPanel.h"
#include "app/FileIO.h"
#include "charts/ChartFile.h"
#include "charts/ChartLookups.h"
#include "dialogs/SaveCheck.h"
#include "tests/app/EditorView.h"
#include "tests/app/FileChooser.h"
#include "tests/app/FileSizeLimit.h"
#include "tests/app/PanelFixture.h"
#include "tests/app/PointerInput.h"
#include "tests/app/Watchdog.h"
#include "tests/charts/ChartTrees.h"
#include "tests/support/TempDir.h"

namespace {

using namespace qob;
using apptest::PanelTest;
using charts::Lines;
using qobtest::readFile;
using qobtest::writeFile;
namespace fs = std::filesystem;

const char* const kBrokenLine = "A0 Atomic 10 this-is-not-a-number 20 30";

std::string fileText(const Lines& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// The example chart file with a state line that cannot be read among
// Main's good ones.
std::string brokenExample() {
    Lines lines = chartstest::exampleFile();
    lines.insert(lines.begin() + 7, std::string("    ") + kBrokenLine);
    return fileText(lines);
}

bool startsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

// The names in a directory, sorted.
std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// What the editor holds and shows, to compare before and after an action.
struct EditorState {
    std::string view;        // every chart window and its items
    std::string chartLines;  // the tree as chart-file lines ("" without one)
    std::string savedname;
    std::string savedLines;  // the lines recorded at the last save or open
    bool saved = false;      // compareSavedChart
    std::string panelChildren;

    bool operator==(const EditorState& o) const {
        return view == o.view && chartLines == o.chartLines && savedname == o.savedname &&
               savedLines == o.savedLines && saved == o.saved && panelChildren == o.panelChildren;
    }
};

std::ostream& operator<<(std::ostream& out, const EditorState& s) {
    return out << "saved " << s.saved << " as \"" << s.savedname << "\", panel children "
               << s.panelChildren << "\nchart:\n"
               << s.chartLines << "recorded:\n"
               << s.savedLines << "view:\n"
               << s.view;
}

class FailureShown : public PanelTest {
public:
    qobtest::TempDir dir;
    apptest::ScriptedChooser chooser;

    EditorState state(bool colours = true) const {
        EditorState s;
        // Export colours every outline for printing, whether it then fails
        // or not; the other actions change no colour.
        s.view = apptest::editorView(panel.path(), colours);
        const QobikInfo& info = cell.get();
        if (!info.chart.isNoDec()) s.chartLines = fileText(charts::showZevadOduda(cell, info.chart));
        s.savedname = info.savedname;
        if (info.savedlines) s.savedLines = fileText(*info.savedlines);
        s.saved = dialogs::compareSavedChart(cell);
        s.panelChildren = tk::eval({"winfo", "children", panel.path()});
        return s;
    }

    // Opens the example chart with the Open button and shows its window.
    std::string openExample() {
        const std::string path = dir.file("example.qob");
        writeFile(path, fileText(chartstest::exampleFile()));
        chooser.answer(path);
        press("Open");
        EXPECT_FALSE(cell.get().chart.isNoDec());
        for (const std::string& w : {charts::getFocusWindow(cell).path()}) qobtest::mapWindow(w);
        qobtest::pump();
        return path;
    }
    // A change that leaves the chart unsaved: Idle dragged.
    void change() {
        apptest::drag(charts::getFocusCanvas(cell), "Idle", 30, 20);
        ASSERT_FALSE(dialogs::compareSavedChart(cell));
    }

    // A named pipe in the test's directory that no program writes into. An
    // open that waits on it for a second is freed by a writer that comes and
    // goes at once (the open then reads an empty file).
    std::string namedPipe(const std::string& name) {
        const std::string path = dir.file(name);
        if (!fs::exists(path)) {
            EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
        }
        pipeRescue = std::make_unique<apptest::Watchdog>(std::chrono::seconds(1), [path] {
            for (int attempt = 0; attempt < 200; ++attempt) {
                const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    ::close(fd);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        return path;
    }
    std::unique_ptr<apptest::Watchdog> pipeRescue;

    // A socket's file in the test's directory, as a program serving on it
    // leaves it.
    std::string socketFile(const std::string& name) {
        const std::string path = dir.file(name);
        if (fs::exists(fs::symlink_status(path))) return path;
        const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        EXPECT_LT(path.size(), sizeof address.sun_path);
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
        ::close(sock);
        return path;
    }

    // Runs the action with one "Error" box answered; gives what it wrote on
    // standard output.
    std::string withErrorBoxAnswered(const std::function<void()>& action) {
        shownErrors.clear();
        answerErrorBox();
        testing::internal::CaptureStdout();
        action();
        qobtest::pump();
        return testing::internal::GetCapturedStdout();
    }

    // Checks the one box shown: over the control panel, holding the grab,
    // every widget whole, the message as given; and that no grab is left.
    void expectOneBox(const std::string& message, const std::string& what) {
        ASSERT_EQ(shownErrors.size(), 1u) << what;
        const ShownError& box = shownErrors[0];
        EXPECT_EQ(box.message, message) << what;
        EXPECT_EQ(box.parent, panel.path()) << what;
        EXPECT_TRUE(startsWith(box.grab, panel.path() + ".")) << what << ": " << box.grab;
        EXPECT_EQ(box.cutOff, std::vector<std::string>{}) << what;
        EXPECT_EQ(tk::grabCurrent(), "") << what;
        EXPECT_EQ(driver.pending(), 0u) << what;
    }
};

// ---------------------------------------------------------------------------
// Open

TEST_F(FailureShown, AFailedOpenShowsTheFileAndTheReasonAndChangesNothing) {
    // How much of the reason shown is checked.
    enum class Match { Whole, Start, CutShort };
    struct Case {
        const char* what;
        std::function<std::string(FailureShown&)> file;  // makes the file, gives its path
        std::string reason;
        Match match = Match::Whole;
    };
    const std::string notAChart = "ZevadOduda: readZevadOduda: Corrupted File Format ";
    auto cannotOpen = [this](const std::string& name, const std::string& why) {
        return "FileIO: readChart: cannot open " + dir.file(name) + ": " + why;
    };
    const std::vector<Case> cases = {
        {"a broken state line",
         [](FailureShown& t) {
             writeFile(t.dir.file("broken.qob"), brokenExample());
             return t.dir.file("broken.qob");
         },
         "ZevadOduda: parseState: Corrupted File FormatA0Atomic10this-is-not-a-number2030"},
        {"a text that is no chart file",
         [](FailureShown& t) {
             writeFile(t.dir.file("letter.qob"), "Dear reader,\nthis is a letter.\n");
             return t.dir.file("letter.qob");
         },
         notAChart + "Dear reader,this is a letter."},
        {"a binary file",
         [](FailureShown& t) {
             writeFile(t.dir.file("picture.qob"),
                       std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe binary\n", 19));
             return t.dir.file("picture.qob");
         },
         notAChart + "\u0089PNG", Match::Start},
        {"a large file that is no chart file",
         [](FailureShown& t) {
             std::string text;
             for (int i = 0; text.size() < 200000; ++i) text += "line " + std::to_string(i) + "\n";
             writeFile(t.dir.file("large.txt"), text);
             return t.dir.file("large.txt");
         },
         notAChart + "line 0line 1line 2", Match::CutShort},
        {"a file that is not there",
         [](FailureShown& t) { return t.dir.file("missing.qob"); },
         cannotOpen("missing.qob", "No such file or directory")},
        // Not regular files: each is refused as it is opened, nothing read.
        {"a named pipe no program writes into",
         [](FailureShown& t) { return t.namedPipe("pipe.qob"); },
         cannotOpen("pipe.qob", "a named pipe, not a regular file")},
        {"a link to a named pipe",
         [](FailureShown& t) {
             const std::string pipe = t.namedPipe("pipe.qob");
             const std::string link = t.dir.file("pipe-link.qob");
             if (!fs::is_symlink(link)) fs::create_symlink(pipe, link);
             return link;
         },
         cannotOpen("pipe-link.qob", "a named pipe, not a regular file")},
        {"a directory",
         [](FailureShown& t) {
             fs::create_directories(t.dir.file("folder.qob"));
             return t.dir.file("folder.qob");
         },
         cannotOpen("folder.qob", "a directory, not a regular file")},
        {"a socket",
         [](FailureShown& t) { return t.socketFile("socket.qob"); },
         cannotOpen("socket.qob", "a socket, not a regular file")},
        // A regular file whose first read fails.
        {"a file that cannot be read",
         [](FailureShown&) { return std::string("/proc/self/mem"); },
         "FileIO: readChart: cannot read /proc/self/mem: Input/output error"},
        {"an open that fails part-way",
         [](FailureShown& t) {
             writeFile(t.dir.file("far.qob"), fileText(chartstest::failingPartWayFile()));
             return t.dir.file("far.qob");
         },
         chartstest::kFailingPartWay},
    };
    struct Way {
        const char* how;
        std::function<void(FailureShown&)> open;
        const char* prefix;
    };
    const std::vector<Way> ways = {
        {"button", [](FailureShown& t) { t.press("Open"); }, "CtrPanel: openZevadOduda: "},
        {"menu", [](FailureShown& t) { t.chooseFromFileMenu("Open  (Ctrl-o)"); },
         "CtrPanel: openZevadOduda2: "},
        {"key", [](FailureShown& t) { t.panelKey("<Control-o>"); }, "CtrPanel: openZevadOduda2: "},
    };
    // An earlier save is on record; a failed open keeps it.
    {
        QobikInfo info = cell.get();
        info.savedname = dir.file("earlier.qob");
        cell.set(info);
    }
    for (const Case& c : cases) {
        for (const Way& way : ways) {
            const std::string what = std::string(c.what) + " by " + way.how;
            const std::string path = c.file(*this);
            const EditorState before = state();
            chooser.answer(path);
            const std::string out = withErrorBoxAnswered([&] { way.open(*this); });
            if (pipeRescue) {
                EXPECT_FALSE(pipeRescue->fired()) << what << ": the open waited on the pipe";
                pipeRescue.reset();
            }

            const std::string shownStart = "Could not open the chart file\n" + path + "\n\n";
            ASSERT_EQ(shownErrors.size(), 1u) << what;
            const std::string& message = shownErrors[0].message;
            if (c.match == Match::Whole) {
                EXPECT_EQ(message, shownStart + c.reason) << what;
            } else {
                EXPECT_TRUE(startsWith(message, shownStart + c.reason)) << what << ": " << message;
            }
            if (c.match == Match::CutShort) {
                // The reader's message holds the whole file: its start is shown.
                EXPECT_EQ(message.substr(message.size() - 3), "...") << what;
                EXPECT_EQ(message.size(), shownStart.size() + app::kShownReasonLength + 3) << what;
            }
            expectOneBox(message, what);
            // The debug line as before: the prefix and the failure's full text.
            EXPECT_TRUE(startsWith(out, std::string("\"Debug: ") + way.prefix +
                                            "user error\\nReason: "))
                << what << ": " << out.substr(0, 300);
            EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << what;
            EXPECT_EQ(state(), before) << what;
            EXPECT_TRUE(cell.get().chart.isNoDec()) << what;
        }
    }
    // The editor goes on: a good file opens.
    openExample();
    EXPECT_TRUE(dialogs::compareSavedChart(cell));
    EXPECT_EQ(chooser.unexpected(), 0);
}

// ---------------------------------------------------------------------------
// Save

TEST_F(FailureShown, AFailedSaveShowsTheFileAndTheReasonAndKeepsTheChartUnsaved) {
    struct Case {
        const char* what;
        std::string target;  // "@" stands for the test's directory
        const char* how;     // "Save" (to the recorded name), "Save As", "Control-s"
        bool changed;        // the chart is changed since it was opened
        std::string reason;  // the start of the reason, "@" as above
    };
    const std::vector<Case> cases = {
        {"Save to a recorded name in a missing directory", "@/missing/chart.qob", "Save", true,
         "FileIO: no new file can be created in @/missing: No such file or directory"},
        {"Save As under /proc", "/proc/chart.qob", "Save As", true,
         "FileIO: no new file can be created in /proc: "},
        {"Save As under /sys", "/sys/chart.qob", "Control-s", true,
         "FileIO: no new file can be created in /sys: "},
        {"Save As below a regular file", "@/plain/chart.qob", "Save As", true,
         "FileIO: no new file can be created in @/plain: Not a directory"},
        {"Save As over a directory", "@/folder", "Control-s", true,
         "FileIO: cannot replace @/folder: Is a directory"},
        {"Save As of a saved chart into a missing directory", "@/missing/chart.qob", "Save As",
         false, "FileIO: no new file can be created in @/missing: No such file or directory"},
    };
    auto at = [this](std::string text) {
        for (size_t i = text.find('@'); i != std::string::npos; i = text.find('@', i)) {
            text.replace(i, 1, dir.path());
            i += dir.path().size();
        }
        return text;
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        const std::string opened = openExample();
        const std::string openedText = readFile(opened);
        writeFile(dir.file("plain"), "a file, not a directory");
        fs::create_directories(dir.file("folder"));
        if (c.changed) change();
        const std::string target = at(c.target);
        const std::string how = c.how;
        if (how == "Save") {
            QobikInfo info = cell.get();
            info.savedname = target;
            cell.set(info);
        } else {
            chooser.answer(target);
        }
        const std::vector<std::string> filesBefore = namesIn(dir.path());
        const EditorState before = state();
        ASSERT_EQ(before.saved, !c.changed) << c.what;

        const std::string out = withErrorBoxAnswered([&] {
            if (how == "Save") press("Save");
            if (how == "Save As") chooseFromFileMenu("Save As");
            if (how == "Control-s") panelKey("<Control-s>");
        });

        ASSERT_EQ(shownErrors.size(), 1u) << c.what << "\n" << out;
        const std::string shownStart = "Could not save the chart to\n" + target + "\n\n";
        EXPECT_TRUE(startsWith(shownErrors[0].message, shownStart + at(c.reason)))
            << c.what << ": " << shownErrors[0].message;
        expectOneBox(shownErrors[0].message, c.what);
        const std::string prefix = how == "Save" ? "CtrPanel: saveZevadOduda: "
                                                 : "CtrPanel: saveAsAction: ";
        EXPECT_TRUE(startsWith(out, "\"Debug: " + prefix + "user error\\nReason: " + at(c.reason)))
            << c.what << ": " << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << c.what;

        // Unsaved stays unsaved, a saved chart keeps its record; no file is
        // made or changed.
        EXPECT_EQ(state(), before) << c.what;
        EXPECT_EQ(namesIn(dir.path()), filesBefore) << c.what;
        EXPECT_EQ(readFile(opened), openedText) << c.what;
        EXPECT_TRUE(fs::is_directory(dir.file("folder"))) << c.what;
        EXPECT_TRUE(fs::is_empty(dir.file("folder"))) << c.what;

        // The editor goes on: the chart saves to a good place.
        chooser.answer(dir.file("good.qob"));
        chooseFromFileMenu("Save As");
        EXPECT_TRUE(dialogs::compareSavedChart(cell)) << c.what;
        EXPECT_EQ(chooser.unexpected(), 0) << c.what;
    }
}

// ---------------------------------------------------------------------------
// Export

TEST_F(FailureShown, AFailedExportShowsTheFileAndTheReasonAndLeavesNoFile) {
    struct Case {
        const char* what;
        std::string target;  // in the test's directory
        bool limitSize;      // every write of the process cut short
        std::string reason;  // the start of the reason, "@" for the directory
    };
    const std::vector<Case> cases = {
        {"a missing directory", "missing/main.eps", false,
         "FileIO: no new file can be created in @/missing: No such file or directory"},
        {"below a regular file", "plain/main.eps", false,
         "FileIO: no new file can be created in @/plain: Not a directory"},
        {"over a directory", "folder", false, "FileIO: cannot replace @/folder: Is a directory"},
        {"a write cut short", "main.eps", true,
         "Postscript: chartToPS: the canvas could not write @/main.eps: "},
    };
    openExample();
    change();
    for (const Case& c : cases) {
        qobtest::TempDir caseDir;
        const auto at = [&](std::string text) {
            const size_t i = text.find('@');
            return i == std::string::npos ? text : text.replace(i, 1, caseDir.path());
        };
        writeFile(caseDir.file("plain"), "not a directory");
        writeFile(caseDir.file("main.eps"), "old export\n");
        fs::create_directories(caseDir.file("folder"));
        const std::string target = caseDir.file(c.target);
        chooser.answer(target);
        const EditorState before = state(false);

        std::string out;
        {
            std::optional<apptest::FileSizeLimit> limit;
            // Room for the debug line on the captured standard output, not
            // for the export.
            if (c.limitSize) limit.emplace(2000);
            out = withErrorBoxAnswered([&] { press("PPS"); });
        }

        ASSERT_EQ(shownErrors.size(), 1u) << c.what << "\n" << out;
        const std::string shownStart = "Could not export the chart to\n" + target + "\n\n";
        EXPECT_TRUE(startsWith(shownErrors[0].message, shownStart + at(c.reason)))
            << c.what << ": " << shownErrors[0].message;
        expectOneBox(shownErrors[0].message, c.what);
        EXPECT_TRUE(startsWith(out, "\"Debug: User Error: CtrPanel: printPS: user error\\nReason: " +
                                        at(c.reason)))
            << c.what << ": " << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << c.what;

        EXPECT_EQ(state(false), before) << c.what;
        EXPECT_EQ(namesIn(caseDir.path()), (std::vector<std::string>{"folder", "main.eps", "plain"}))
            << c.what;
        EXPECT_EQ(readFile(caseDir.file("main.eps")), "old export\n") << c.what;
        EXPECT_TRUE(fs::is_empty(caseDir.file("folder"))) << c.what;
    }
    // The editor goes on: the chart exports to a good place.
    chooser.answer(dir.file("good.eps"));
    press("PPS");
    EXPECT_TRUE(startsWith(readFile(dir.file("good.eps")), "%!PS-Adobe"));
    EXPECT_EQ(chooser.unexpected(), 0);
}

TEST_F(FailureShown, AnExportTheCanvasCannotOpenIsNotTakenForOneThatWorked) {
    // Tk's canvas reports a file it cannot open as the result of its
    // postscript command, which returns normally. The editor hands it a new
    // file it has just made, which it can always open here; so the canvas's
    // command is wrapped to answer as it does for a file it cannot open.
    openExample();
    const std::string canvas = charts::getFocusCanvas(cell).path();
    tk::exec({"rename", canvas, "qobTestRealCanvas"});
    tk::exec({"proc", canvas, "args",
              "if {[lindex $args 0] eq {postscript}} {return {couldn't open \"x.eps\": "
              "no such file or directory}}\nuplevel 1 [linsert $args 0 qobTestRealCanvas]"});
    const std::string target = dir.file("main.eps");
    chooser.answer(target);
    const EditorState before = state(false);
    const std::string out = withErrorBoxAnswered([&] { press("PPS"); });
    tk::exec({"rename", canvas, ""});
    tk::exec({"rename", "qobTestRealCanvas", canvas});

    ASSERT_EQ(shownErrors.size(), 1u) << out;
    expectOneBox("Could not export the chart to\n" + target +
                     "\n\nPostscript: chartToPS: couldn't open \"x.eps\": no such file or directory",
                 "couldn't open");
    EXPECT_TRUE(startsWith(out, "\"Debug: User Error: CtrPanel: printPS: user error\\nReason: "
                                "Postscript: chartToPS: couldn't open "))
        << out;
    EXPECT_EQ(state(false), before);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"example.qob"});
}

// ---------------------------------------------------------------------------
// Cancelled dialogs

TEST_F(FailureShown, ACancelledFileDialogShowsNothing) {
    struct Case {
        const char* what;
        std::function<void(FailureShown&)> act;
        bool withChart;
    };
    const std::vector<Case> cases = {
        {"Open", [](FailureShown& t) { t.press("Open"); }, false},
        {"Save", [](FailureShown& t) { t.press("Save"); }, true},
        {"Save As", [](FailureShown& t) { t.chooseFromFileMenu("Save As"); }, true},
        {"PPS", [](FailureShown& t) { t.press("PPS"); }, true},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        if (c.withChart) {
            openExample();
            change();
            // Save asks for a name only while none is recorded.
            QobikInfo info = cell.get();
            info.savedname = "";
            cell.set(info);
        }
        const EditorState before = state();
        chooser.answer("");
        const std::string out = withErrorBoxAnswered([&] { c.act(*this); });
        EXPECT_EQ(out, "") << c.what;
        EXPECT_TRUE(shownErrors.empty()) << c.what;
        EXPECT_EQ(state(), before) << c.what;
        EXPECT_EQ(chooser.pending(), 0u) << c.what;
        EXPECT_EQ(driver.pending(), 0u) << c.what;
    }
}

}  // namespace
