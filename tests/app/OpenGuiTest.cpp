// Opening chart files from the control panel: the windows rebuilt from the
// file, what is recorded as saved, files the reader refuses, a rebuild that
// fails part-way, hostile texts, and opening while a chart is open.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "app/CtrPanel.h"
#include "app/FileIO.h"
#include "charts/ChartLookups.h"
#include "charts/ZevadOduda.h"
#include "dialogs/SaveCheck.h"
#include "tests/app/EditorView.h"
#include "tests/app/FileChooser.h"
#include "tests/app/PanelFixture.h"
#include "tests/app/PointerInput.h"
#include "tests/charts/ChartFileGenerator.h"
#include "tests/charts/ChartTrees.h"
#include "tests/support/TempDir.h"
#include "tk/Canvas.h"

// The bytes the program's C++ code has taken with operator new, and those it
// holds now (Tcl and Tk take theirs with their own allocator).
namespace {
std::atomic<unsigned long long> g_bytesTaken{0};
std::atomic<long long> g_bytesHeld{0};

void* take(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p) throw std::bad_alloc();
    const std::size_t got = malloc_usable_size(p);
    g_bytesTaken += got;
    g_bytesHeld += static_cast<long long>(got);
    return p;
}

void giveBack(void* p) noexcept {
    if (!p) return;
    g_bytesHeld -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
}  // namespace

void* operator new(std::size_t size) { return take(size); }
void* operator new[](std::size_t size) { return take(size); }
void operator delete(void* p) noexcept { giveBack(p); }
void operator delete[](void* p) noexcept { giveBack(p); }
void operator delete(void* p, std::size_t) noexcept { giveBack(p); }
void operator delete[](void* p, std::size_t) noexcept { giveBack(p); }

namespace {

using namespace qob;
using apptest::PanelTest;
using charts::Lines;
using qobtest::readFile;
using qobtest::TempDir;

std::string fileText(const Lines& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

class Open : public PanelTest {
protected:
    TempDir dir;
    apptest::ScriptedChooser chooser;

    // Writes the file and opens it with the Open button.
    std::string openFile(const std::string& text, const std::string& name = "chart.qob") {
        std::string path = dir.file(name);
        qobtest::writeFile(path, text);
        chooser.answer(path);
        press("Open");
        return path;
    }
    // Lets the rebuilt windows be mapped and their queued redraws run.
    void settle() {
        for (const std::string& w : windowsShown()) qobtest::mapWindow(w);
        qobtest::pump();
    }
    std::vector<std::string> windowsShown() const {
        std::vector<std::string> windows;
        apptest::chartWindowsBelow(panel.path(), windows);
        std::vector<std::string> shown;
        for (const std::string& w : windows) {
            if (tk::eval({"wm", "state", w}) == "normal") shown.push_back(w);
        }
        return shown;
    }
    std::vector<std::string> chartWindows() const {
        std::vector<std::string> windows;
        apptest::chartWindowsBelow(panel.path(), windows);
        return windows;
    }
    // The chart-file lines of the tree the editor holds.
    std::string treeText() const { return fileText(charts::showZevadOduda(cell, cell.get().chart)); }
    void answerQuery(const std::string& text) { apptest::answerNextQuery(driver, text); }
    tk::Canvas canvasOf(const std::string& chart) const {
        return charts::getChartWnd(charts::getZevadOduda(cell, SeqC(chart))).canv;
    }
    // The state becomes current with a click, then DeComp makes its
    // sub-chart, whose default state Inner is dropped in its new window.
    void decomposeWithButton(const std::string& chart, const std::string& state) {
        apptest::drag(canvasOf(chart), state, 0, 0);
        answerQuery("Inner");
        press("DeComp");
        ASSERT_EQ(driver.pending(), 0u);
        qobtest::mapWindow(charts::getChartWnd(charts::getZevadOduda(cell, SeqC(state))).cwnd.path());
        qobtest::pump();
        apptest::dropAt(canvasOf(state), 120, 100);
    }
};

TEST_F(Open, TheExampleFileRebuildsItsWindowsAndCountsAsSaved) {
    std::string path = openFile(fileText(chartstest::exampleFile()));
    EXPECT_EQ(chooser.requests().at(0).title, "Open ...");
    ASSERT_EQ(chooser.requests().at(0).types.size(), 1u);
    EXPECT_EQ(chooser.requests().at(0).types[0].name, "Qob Document");

    ZevadOduda tree = cell.get().chart;
    ASSERT_EQ(tree.kind(), ZevadOduda::Kind::Dec);
    const SeqChart& main = *tree.asDec()->master.asSeq();
    const SeqChart& run = *tree.asDec()->decs.at(0).second.asSeq();
    EXPECT_EQ(chartstest::describe(tree), chartstest::exampleTree());

    // Two windows: Main's, a child of the panel, and Run's, a child of
    // Main's, withdrawn as the file says. The master has the focus.
    tk::Window mainWindow = main.wnd.cwnd;
    tk::Window runWindow = run.wnd.cwnd;
    EXPECT_EQ(mainWindow.title(), "Main");
    EXPECT_EQ(runWindow.title(), "Run");
    EXPECT_EQ(tk::eval({"winfo", "parent", mainWindow.path()}), panel.path());
    EXPECT_EQ(tk::eval({"winfo", "parent", runWindow.path()}), mainWindow.path());
    EXPECT_EQ(runWindow.state(), "withdrawn");
    // Main's is shown by the time the open is over.
    EXPECT_EQ(mainWindow.state(), "normal");
    EXPECT_EQ(tk::eval({"winfo", "ismapped", mainWindow.path()}), "1");
    EXPECT_EQ(tk::eval({"winfo", "ismapped", runWindow.path()}), "0");
    EXPECT_TRUE(main.wnd.infocus);
    EXPECT_EQ(show(charts::getFocusChart(cell)), "DecCMain");
    // Each canvas scrolls over 12000 x 9600, widened to hold every item with
    // 20 pixels to spare (the loop above Run puts Main's name above 0).
    for (const SeqChart* s : {&main, &run}) {
        const tk::Box all = tk::Canvas(s->wnd.canv).bbox({"all"});
        EXPECT_EQ(tk::eval({s->wnd.canv.path(), "cget", "-scrollregion"}),
                  std::to_string(std::min(0, all.x1 - 20)) + " " +
                      std::to_string(std::min(0, all.y1 - 20)) + " 12000 9600");
    }
    EXPECT_LT(tk::Canvas(main.wnd.canv).bbox(main.wnd.boundbox.field(0)).y1, 0);

    // States at their stored boxes, the line and the loop, the variables.
    EXPECT_EQ(stateBBox(main.states[0]), (Box{29, 19, 131, 61}));
    ASSERT_EQ(main.trans.size(), 2u);
    EXPECT_EQ(main.trans[0].ttext.cget("-text"), "go / stop");
    EXPECT_EQ(main.trans[1].ttext.cget("-text"), "tick");
    EXPECT_FALSE(main.trans[0].tline.isPlaceholder());

    settle();
    const QobikInfo& info = cell.get();
    EXPECT_EQ(info.savedname, path);
    EXPECT_TRUE(dialogs::compareSavedChart(cell));
    ASSERT_TRUE(info.savedlines.has_value());

    // Saving it again writes the file it was opened from, byte for byte.
    press("Save");
    EXPECT_EQ(readFile(path), fileText(chartstest::exampleFile()) + "\n\n");
    EXPECT_EQ(chooser.requests().size(), 1u);

    // Quitting right away asks nothing.
    panelKey("<Control-x>");
    EXPECT_EQ(quits, 1);
}

TEST_F(Open, AnOpenedChartStillCountsAsSavedOnceItsWindowsAreShown) {
    // What runs behind the open (the redraw at each window's first exposure,
    // the transition pass a drawn loop asks for) must find nothing to move.
    auto andOf = [](const Lines& upper, const Lines& lower) {
        Lines file = {"==And==", "==Seq==", "Upper", "A", "Visible", "==States=="};
        file.insert(file.end(), upper.begin(), upper.end());
        file.insert(file.end(), {"==LocalVariables==", "==EOCSeq==", "=======", "==Seq==",
                                 "Lower", "C", "Visible", "==States=="});
        file.insert(file.end(), lower.begin(), lower.end());
        file.insert(file.end(), {"==LocalVariables==", "==EOCSeq==", "==EOCAnd=="});
        return file;
    };
    struct Case {
        const char* what;
        Lines file;
    };
    const std::vector<Case> cases = {
        // The second part overlaps the first above the origin, so the layout
        // moves it down; Tk measures the smoothed lines between its
        // overlapping states a pixel otherwise below the origin, so a second
        // layout moves the part again.
        {"a part moved across the origin",
         andOf({"A Atomic 9 -5 400 80", "==Transitions=="},
               {"C Atomic 53 -20 400 80", "D Atomic 24 -19 400 80", "==Transitions==",
                "D C go 1 RightofLn", "D C back 1 LeftofLn"})},
        // Lines read with a loop side's number are drawn with it; the pass
        // the loop asks for draws them again as the pair they are, which
        // moves their labels, and the layout then moves the second part.
        {"lines redrawn by the pass a loop asks for",
         andOf({"A Decomposed 116 -12 400 80", "B Atomic 229 -38 400 80", "==Transitions==",
                "A B a%20b 10222 Top", "A B -a.b+c/{o}z:=1 10222 Top"},
               {"C Atomic 185 -43 400 80", "==Transitions==", "C C %2 1"})},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        std::string path = openFile(fileText(c.file));
        ASSERT_FALSE(cell.get().chart.isNoDec()) << c.what;
        settle();
        EXPECT_TRUE(dialogs::compareSavedChart(cell)) << c.what;
        ASSERT_TRUE(cell.get().savedlines.has_value());
        const std::string saved = fileText(*cell.get().savedlines);

        // Saving writes what was recorded; quitting asks nothing.
        press("Save");
        EXPECT_EQ(readFile(path), saved + "\n\n") << c.what;
        if (!dialogs::compareSavedChart(cell)) continue;
        panelKey("<Control-x>");
        EXPECT_EQ(quits, 1) << c.what;
    }
}

TEST_F(Open, ATransitionWithAForeignEndIsReportedAndLeftOut) {
    Lines lines = chartstest::exampleFile();
    // Busy belongs to the sub-chart Run, not to Main.
    lines.insert(lines.begin() + 11, "    Idle Busy away 1 LeftofLn");
    testing::internal::CaptureStdout();
    openFile(fileText(lines));
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("\"Debug: Transition: redrawTrans: not drawn"), std::string::npos) << out;
    EXPECT_NE(out.find("Busy"), std::string::npos);
    const SeqChart& main = *cell.get().chart.asDec()->master.asSeq();
    EXPECT_EQ(main.trans.size(), 2u);
}

TEST_F(Open, AFileTheReaderRefusesChangesNothing) {
    struct Case {
        const char* how;
        std::function<void(Open&)> open;
        const char* prefix;
    } ways[] = {
        {"button", [](Open& t) { t.press("Open"); }, "CtrPanel: openZevadOduda: "},
        {"menu", [](Open& t) { t.chooseFromFileMenu("Open  (Ctrl-o)"); },
         "CtrPanel: openZevadOduda2: "},
        {"key", [](Open& t) { t.panelKey("<Control-o>"); }, "CtrPanel: openZevadOduda2: "},
    };
    const std::vector<std::string> files = {"", "==Seq==\nMain\n", "not a chart\n"};
    for (const Case& way : ways) {
        for (const std::string& text : files) {
            std::string path = dir.file("bad.qob");
            qobtest::writeFile(path, text);
            chooser.answer(path);
            shownErrors.clear();
            answerErrorBox();
            testing::internal::CaptureStdout();
            way.open(*this);
            std::string out = testing::internal::GetCapturedStdout();
            EXPECT_EQ(out.rfind(std::string("\"Debug: ") + way.prefix + "user error\\nReason: ", 0), 0u)
                << way.how << ": " << out;
            // The user is told too, in the "Error" box over the panel.
            ASSERT_EQ(shownErrors.size(), 1u) << way.how;
            EXPECT_EQ(shownErrors[0].message.rfind("Could not open the chart file\n" + path +
                                                       "\n\nZevadOduda: ",
                                                   0),
                      0u)
                << shownErrors[0].message;
            EXPECT_EQ(shownErrors[0].parent, panel.path());
            EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
            EXPECT_TRUE(cell.get().chart.isNoDec());
            EXPECT_EQ(cell.get().savedname, "");
            EXPECT_TRUE(chartWindows().empty());
        }
    }
    // A file that is not there.
    chooser.answer(dir.file("missing.qob"));
    shownErrors.clear();
    answerErrorBox();
    testing::internal::CaptureStdout();
    press("Open");
    EXPECT_NE(testing::internal::GetCapturedStdout().find("FileIO: readChart: cannot open "),
              std::string::npos);
    EXPECT_TRUE(cell.get().chart.isNoDec());
    ASSERT_EQ(shownErrors.size(), 1u);
    EXPECT_NE(shownErrors[0].message.find("FileIO: readChart: cannot open "), std::string::npos);
}

TEST_F(Open, StateBoxesAtTheEdgeOfTheDrawableRangeSurviveOpenAndSaveTwice) {
    const std::string text = fileText(chartstest::edgeOfRangeFile()) + "\n\n";
    const std::string path = openFile(text);
    ASSERT_FALSE(cell.get().chart.isNoDec());
    settle();
    press("Save");
    EXPECT_EQ(readFile(path), text);

    // Closed, opened again and saved again: the same bytes.
    tk::invokeCloseBox(charts::getChartWnd(cell.get().chart).cwnd);
    qobtest::pump();
    ASSERT_TRUE(cell.get().chart.isNoDec());
    chooser.answer(path);
    press("Open");
    ASSERT_FALSE(cell.get().chart.isNoDec());
    settle();
    press("Save");
    EXPECT_EQ(readFile(path), text);
    EXPECT_EQ(chooser.unexpected(), 0);
}

// Every box at the edge of the range either opens, is saved as it is drawn
// (as read, for a box three pixels wide and high or more) and then, opened
// again, byte for byte; or the reader refuses it naming the line and the
// editor stays empty.
TEST_F(Open, StateBoxesAtTheEdgeOfTheRangeOpenAndSaveAsDrawnOrAreRefused) {
    const std::vector<chartstest::EdgeBox>& cases = chartstest::edgeBoxes();
    for (size_t i = 0; i < cases.size(); ++i) {
        const chartstest::EdgeBox& c = cases[i];
        // Ovals and rectangles alike.
        const std::string type = i % 2 == 0 ? "Atomic" : "Decomposed";
        const std::string line = "s " + type + " " + c.box;
        const std::string name = "edge" + std::to_string(i) + ".qob";
        auto fileOf = [](const std::string& state) {
            return fileText(chartstest::seqBlock("Main", {state}, {}, {}, "s")) + "\n\n";
        };
        if (!c.reads) {
            shownErrors.clear();
            answerErrorBox();
            testing::internal::CaptureStdout();
            const std::string path = openFile(fileOf(line), name);
            testing::internal::GetCapturedStdout();
            ASSERT_EQ(shownErrors.size(), 1u) << line;
            const std::string reason = "ZevadOduda: readStates: Corrupted File Format: state line \"" +
                                       line + "\": ";
            EXPECT_EQ(shownErrors[0].message.rfind(
                          "Could not open the chart file\n" + path + "\n\n" + reason, 0),
                      0u)
                << line << ": " << shownErrors[0].message;
            EXPECT_TRUE(cell.get().chart.isNoDec()) << line;
            EXPECT_TRUE(chartWindows().empty()) << line;
            continue;
        }
        // (A box shown by mistake is answered, and the test fails.)
        shownErrors.clear();
        answerErrorBox();
        const std::string path = openFile(fileOf(line), name);
        ASSERT_TRUE(shownErrors.empty()) << line << ": " << shownErrors[0].message;
        ASSERT_FALSE(cell.get().chart.isNoDec()) << line;
        settle();
        const std::string saved = fileOf("s " + type + " " + c.drawn);
        for (int round = 0; round < 2; ++round) {
            settle();
            press("Save");
            EXPECT_EQ(readFile(path), saved) << line << ", round " << round;
            tk::invokeCloseBox(charts::getChartWnd(cell.get().chart).cwnd);
            qobtest::pump();
            ASSERT_TRUE(cell.get().chart.isNoDec()) << line;
            if (round == 0) {
                chooser.answer(path);
                press("Open");
                ASSERT_FALSE(cell.get().chart.isNoDec()) << line;
            }
        }
    }
    EXPECT_EQ(chooser.unexpected(), 0);
}

TEST_F(Open, StateBoxesBeyondTheDrawableRangeAreRefusedNamingTheLine) {
    const std::string lines[] = {
        "s Atomic -10000001 0 100 40", "s Atomic 0 -10000001 100 40",
        "s Atomic 0 0 10000001 40",    "s Atomic 0 0 100 10000001",
        "s Atomic 2147483647 0 1 1",
    };
    for (const std::string& line : lines) {
        shownErrors.clear();
        answerErrorBox();
        testing::internal::CaptureStdout();
        const std::string path = openFile(fileText(chartstest::seqBlock("Main", {line}, {}, {}, "s")));
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_EQ(shownErrors.size(), 1u) << line;
        EXPECT_EQ(shownErrors[0].message,
                  "Could not open the chart file\n" + path +
                      "\n\nZevadOduda: readStates: Corrupted File Format: state line \"" + line +
                      "\": coordinates must lie between -10000000 and 10000000");
        EXPECT_EQ(out,
                  "\"Debug: CtrPanel: openZevadOduda: user error\\nReason: ZevadOduda: readStates: "
                  "Corrupted File Format: state line \\\"" +
                      line + "\\\": coordinates must lie between -10000000 and 10000000\"\n");
        EXPECT_TRUE(cell.get().chart.isNoDec()) << line;
        EXPECT_TRUE(chartWindows().empty()) << line;
    }
}

TEST_F(Open, ARebuildThatFailsPartWayLeavesAnEmptyUsableEditor) {
    // An earlier save is on record; the failed open must keep it.
    std::string earlier = dir.file("earlier.qob");
    {
        QobikInfo info = cell.get();
        info.savedname = earlier;
        cell.set(info);
    }
    const std::string panelChildren = tk::eval({"winfo", "children", panel.path()});
    shownErrors.clear();
    answerErrorBox();
    testing::internal::CaptureStdout();
    std::string path = openFile(fileText(chartstest::failingPartWayFile()));
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(shownErrors.size(), 1u);
    EXPECT_EQ(shownErrors[0].message,
              "Could not open the chart file\n" + path + "\n\n" + chartstest::kFailingPartWay);
    // The debug line quotes the reason as a Tcl word.
    std::string quoted;
    for (char ch : chartstest::kFailingPartWay) {
        quoted += ch == '"' ? std::string("\\\"") : std::string(1, ch);
    }
    EXPECT_EQ(out, "\"Debug: CtrPanel: openZevadOduda: user error\\nReason: " + quoted + "\"\n");

    EXPECT_TRUE(cell.get().chart.isNoDec());
    EXPECT_EQ(cell.get().savedname, earlier);
    EXPECT_TRUE(chartWindows().empty());
    EXPECT_EQ(tk::eval({"winfo", "children", panel.path()}), panelChildren);

    // The editor goes on: a good file now opens.
    path = openFile(fileText(chartstest::exampleFile()), "again.qob");
    EXPECT_FALSE(cell.get().chart.isNoDec());
    EXPECT_EQ(cell.get().savedname, path);
    EXPECT_EQ(chartWindows().size(), 2u);
}

TEST_F(Open, HostileTextsAreShownLiterallyAndRunNothing) {
    TempDir work;
    std::filesystem::path run = std::filesystem::current_path();
    ASSERT_EQ(::chdir(work.path().c_str()), 0);
    const std::vector<std::string> labels = {"[exec touch pwned]", "{a} \"b\" \\c", "$x / [exit]"};
    Lines lines = {"==Seq==", "Main", "Idle", "Visible", "==States==", "Idle Atomic 29 19 131 61",
                   "Run Atomic 199 19 301 61", "==Transitions=="};
    lines.push_back("Idle Run " + charts::removeSpaces(labels[0]) + " 1 RightofLn");
    lines.push_back("Run Idle " + charts::removeSpaces(labels[1]) + " 2 RightofLn");
    lines.push_back("Run Run " + charts::removeSpaces(labels[2]) + " 10222 Top");
    for (const char* l : {"==LocalVariables==", "v = [exit]", "w = $x", "==EOCSeq=="}) {
        lines.push_back(l);
    }
    std::string path = openFile(fileText(lines));
    settle();
    ASSERT_EQ(::chdir(run.c_str()), 0);

    EXPECT_FALSE(std::filesystem::exists(work.file("pwned")));
    const SeqChart& main = *cell.get().chart.asSeq();
    ASSERT_EQ(main.trans.size(), 3u);
    for (size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(main.trans[i].com, labels[i]);
        EXPECT_EQ(main.trans[i].ttext.cget("-text"), labels[i]);
    }
    EXPECT_EQ(main.wnd.boundbox.field(1).cget("-text").find("[exit]") != std::string::npos, true);
    EXPECT_TRUE(dialogs::compareSavedChart(cell));
    press("Save");
    EXPECT_EQ(readFile(path), fileText(lines) + "\n\n");
}

TEST_F(Open, WithAChartOpenOnlyTheErrorBoxShows) {
    openFile(fileText(chartstest::exampleFile()));
    settle();
    const ZevadOduda before = cell.get().chart;
    const size_t windows = chartWindows().size();
    for (const char* how : {"button", "key"}) {
        driver.later([this] {
            tk::Window box = dialogtest::dialogOf(panel, "Error");
            ASSERT_FALSE(box.isPlaceholder());
            dialogtest::show(box);
            EXPECT_EQ(dialogtest::labelTexts(box),
                      std::vector<std::string>{"You must close the current chart\nbefore you can open another."});
            EXPECT_FALSE(dialogtest::buttonOf(box, "OK").isPlaceholder());
            dialogtest::buttonOf(box, "OK").invoke();
        });
        if (std::string(how) == "button") {
            press("Open");
        } else {
            panelKey("<Control-o>");
        }
        EXPECT_EQ(driver.pending(), 0u) << how;
    }
    EXPECT_EQ(chooser.requests().size(), 1u);
    EXPECT_TRUE(cell.get().chart == before);
    EXPECT_EQ(chartWindows().size(), windows);
}

TEST_F(Open, ShapesOfTreesGetTheirWindowsAndOutlines) {
    struct Case {
        const char* what;
        Lines file;
        std::vector<std::string> titles;  // windows, sorted
        std::string focus;
    };
    auto seqBlock = [](const std::string& name, const std::string& state, const std::string& status,
                       int y) {
        return Lines{"==Seq==", name, state, status, "==States==",
                     state + " Atomic 20 " + std::to_string(y) + " 122 " + std::to_string(y + 42),
                     "==Transitions==", state + " " + state + " t 10222 Top", "==LocalVariables==",
                     "==EOCSeq=="};
    };
    auto concat = [](std::initializer_list<Lines> parts) {
        Lines out;
        for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    const std::vector<Case> cases = {
        {"And", concat({{"==And=="}, seqBlock("Upper", "A", "Visible", 30), {"======="},
                        seqBlock("Lower", "B", "Visible", 160), {"==EOCAnd=="}}),
         {"Upper"}, "AndCUpperLower"},
        {"Feedback around an And",
         concat({{"==Feedback==", "==And=="}, seqBlock("Upper", "A", "Visible", 30), {"======="},
                 seqBlock("Lower", "B", "Visible", 160), {"==EOCAnd==", "==signals==", "{x, y}",
                                                         "==EOCFeedback=="}}),
         {"Upper"}, "FeedbackCAndCUpperLower"},
        {"decomposition as the second part of an And",
         concat({{"==And=="}, seqBlock("Upper", "A", "Visible", 30), {"=======", "==Dec=="},
                 seqBlock("Lower", "B", "Visible", 160), {"==by==", "B"},
                 seqBlock("B", "C", "Visible", 30), {"==EOCDec==", "==EOCAnd=="}}),
         {"B", "Upper"}, "AndCUpperDecCLower"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        openFile(fileText(c.file));
        ASSERT_FALSE(cell.get().chart.isNoDec()) << c.what;
        settle();
        std::vector<std::string> titles;
        for (const std::string& w : chartWindows()) titles.push_back(tk::eval({"wm", "title", w}));
        std::sort(titles.begin(), titles.end());
        EXPECT_EQ(titles, c.titles) << c.what;
        EXPECT_EQ(show(charts::getFocusChart(cell)), c.focus) << c.what;
        EXPECT_TRUE(dialogs::compareSavedChart(cell)) << c.what;
        // Saved again, the file holds what was opened (indented).
        press("Save");
        Lines expected = c.file;
        expected.insert(expected.end(), {"", ""});
        EXPECT_EQ(app::readChart(cell.get().savedname), expected) << c.what;
    }
}

// The windows of a wide hierarchy are shown once the open is over, one after
// another, and the open ends with every window shown, the keyboard focus on
// the top chart's canvas and the chart focus (red outline) on the top chart,
// as when they were shown together; nothing counts as changed.
TEST_F(Open, AHierarchyOfManyWindowsEndsWithTheFocusOnItsTopChart) {
    using chartstest::join;
    using chartstest::seqBlock;
    std::vector<std::string> states;
    Lines subs;
    for (int i = 0; i < 30; ++i) {
        const std::string name = "S" + std::to_string(i);
        states.push_back(name + " Decomposed " + std::to_string(20 + 110 * (i % 10)) + " " +
                         std::to_string(20 + 60 * (i / 10)) + " " +
                         std::to_string(122 + 110 * (i % 10)) + " " +
                         std::to_string(62 + 60 * (i / 10)));
        subs.push_back(name);
        const Lines block = seqBlock(name, {"In" + name + " Atomic 40 40 142 82"}, {}, {},
                                     "In" + name);
        subs.insert(subs.end(), block.begin(), block.end());
    }
    const Lines file = join({{"==Dec=="}, seqBlock("Top", states, {}, {}, "S0"), {"==by=="}, subs,
                             {"==EOCDec=="}});
    // The pointer in the middle of the screen, where windows will be shown.
    tk::exec({"event", "generate", ".", "<Motion>", "-warp", "1", "-x", "640", "-y", "512"});
    openFile(fileText(file));
    const ZevadOduda tree = cell.get().chart;
    ASSERT_EQ(tree.kind(), ZevadOduda::Kind::Dec);
    const SeqChart& top = *tree.asDec()->master.asSeq();
    for (const Decomposition& sub : tree.asDec()->decs) {
        EXPECT_EQ(tk::eval({"winfo", "ismapped", sub.second.asSeq()->wnd.cwnd.path()}), "1");
        EXPECT_FALSE(sub.second.asSeq()->wnd.infocus);
    }
    EXPECT_TRUE(top.wnd.infocus);
    EXPECT_EQ(tk::eval({"focus"}), top.wnd.canv.path());
    EXPECT_EQ(tk::Handle(top.wnd.boundbox.field(2)).cget("-outline"), "red");
    settle();
    EXPECT_TRUE(cell.get().chart.asDec()->master.asSeq()->wnd.infocus);
    EXPECT_TRUE(dialogs::compareSavedChart(cell));
}

// The rebuild places each sub-chart window from the position its parent was
// given (no window is mapped before the rebuild is over): 50 pixels right of
// and 40 below it, as a new sub-chart window opens, so no two windows of the
// file cover each other.
TEST_F(Open, RebuiltSubChartWindowsStandOffFromTheirParents) {
    using chartstest::join;
    using chartstest::seqBlock;
    const Lines file = join(
        {{"==Dec=="},
         seqBlock("Main", {"Idle Atomic 29 19 131 61", "Run Decomposed 199 19 301 61"}, {}, {},
                  "Idle"),
         {"==by==", "Run", "==Dec=="},
         seqBlock("Run", {"Busy Decomposed 49 29 151 71"}, {}, {}, "Busy"),
         {"==by==", "Busy"},
         seqBlock("Busy", {"Core Atomic 49 29 151 71"}, {}, {}, "Core", "Invisible"),
         {"==EOCDec==", "==EOCDec=="}});
    openFile(fileText(file));
    ASSERT_EQ(cell.get().chart.kind(), ZevadOduda::Kind::Dec);
    // The position part of the window's requested geometry (WxH+X+Y).
    auto requested = [this](const std::string& chart) {
        const Handle window = charts::getChartWnd(charts::getZevadOduda(cell, SeqC(chart))).cwnd;
        const std::string geometry = tk::eval({"wm", "geometry", window.path()});
        int w = 0, h = 0, x = 0, y = 0;
        EXPECT_EQ(std::sscanf(geometry.c_str(), "%dx%d+%d+%d", &w, &h, &x, &y), 4) << geometry;
        return std::make_pair(x, y);
    };
    const auto main = requested("Main");
    EXPECT_EQ(requested("Run"), std::make_pair(main.first + 50, main.second + 40));
    EXPECT_EQ(requested("Busy"), std::make_pair(main.first + 100, main.second + 80));
    // Where they were asked to be is where they are shown.
    settle();
    EXPECT_EQ(requested("Run"), std::make_pair(main.first + 50, main.second + 40));
}

TEST_F(Open, AChartSavedAfterADecompositionOpensAsItWasSaved) {
    // A decomposed state is drawn one pixel larger on every side than the
    // oval it replaces (and its oval, when its decomposition is deleted, one
    // pixel smaller again). Its lines, its loops
    // and the outlines around it must follow at once: an open draws them
    // from the stored box and lays the outlines out, and the second part of
    // the And below would otherwise come back a pixel lower than it was saved.
    // Files as the editor writes them: the states where a layout leaves them.
    auto andOf = [](const Lines& lower) {
        Lines file = {"==And==",          "    ==Seq==",          "    Upper",
                      "    A",            "    Visible",          "    ==States==",
                      "    A Atomic 20 30 122 72",                "    ==Transitions==",
                      "    ==LocalVariables==",                   "    ==EOCSeq==",
                      "=======",          "    ==Seq==",          "    Lower",
                      "    C",            "    Visible",          "    ==States=="};
        for (const std::string& l : lower) file.push_back("    " + l);
        file.insert(file.end(), {"    ==LocalVariables==", "    ==EOCSeq==", "==EOCAnd=="});
        return file;
    };
    struct Case {
        const char* what;
        Lines file;
        std::function<void()> edit;
    };
    const std::vector<Case> cases = {
        {"the topmost state of the second part decomposed",
         andOf({"C Atomic 40 140 142 182", "D Atomic 200 112 302 154", "==Transitions=="}),
         [this] { decomposeWithButton("Lower", "D"); }},
        {"a state with a loop above it and a line decomposed",
         andOf({"C Atomic 40 188 142 230", "D Atomic 200 160 302 202", "==Transitions==",
                "D D tick 10222 Top", "D C go 1 LeftofLn"}),
         [this] { decomposeWithButton("Lower", "D"); }},
        {"the default state with a loop decomposed, then its decomposition deleted",
         andOf({"C Atomic 40 160 142 202", "==Transitions==", "C C tick 10222 Top"}),
         [this] {
             decomposeWithButton("Lower", "C");
             tk::Window top = charts::getChartWnd(charts::getZevadOduda(cell, SeqC("Lower"))).cwnd;
             ASSERT_TRUE(apptest::chooseFromMenuOf(cell, top, "Open Decomposition", "Delete Decomposition"));
             qobtest::pump();
             ASSERT_TRUE(cell.get().chart.asAnd());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // The file as the editor lays it out: it opens and saves unchanged.
        const std::string path = openFile(fileText(c.file));
        ASSERT_FALSE(cell.get().chart.isNoDec());
        settle();
        EXPECT_EQ(treeText(), fileText(c.file));
        press("Save");
        EXPECT_EQ(readFile(path), fileText(c.file) + "\n\n");

        c.edit();
        settle();
        // Button 3 on a state of the top window gives the state and its chart
        // the focus, a change: the menu is posted before the save.
        tk::Window top = charts::getChartWnd(charts::getZevadOduda(cell, SeqC("Upper"))).cwnd;
        const std::string menu = apptest::postStateMenu(cell, top, "Rename");
        ASSERT_FALSE(menu.empty());
        press("Save");
        ASSERT_TRUE(dialogs::compareSavedChart(cell));
        const std::string saved = readFile(path);
        ASSERT_EQ(saved, treeText() + "\n\n");

        // Closed with the state's "Close" and opened again: the same lines,
        // counted as saved, and saved again to the same bytes.
        ASSERT_TRUE(apptest::chooseEntry(menu, "Close"));
        qobtest::pump();
        ASSERT_TRUE(cell.get().chart.isNoDec());
        qobtest::forceFocus(panel.path());
        chooser.answer(path);
        press("Open");
        ASSERT_FALSE(cell.get().chart.isNoDec());
        settle();
        EXPECT_EQ(treeText() + "\n\n", saved);
        EXPECT_TRUE(dialogs::compareSavedChart(cell));
        press("Save");
        EXPECT_EQ(readFile(path), saved);
    }
}

// A large flat chart opens with the C++ memory a small one takes for each of
// its states: an open that copied the chart for each state it draws, or
// left such a copy held by what it drew (menus, bindings, caches), would take
// the square of the number of states. Counted in bytes, not allocations: a
// copy of a chart shares its states and transitions in chunks, and makes a
// few allocations whose size grows with the chart.
TEST_F(Open, AFlatChartOpensWithMemoryThatGrowsWithItsSize) {
    auto flat = [](int n) {
        Lines lines{"==Seq==", "Flat", "S0", "Visible", "==States=="};
        for (int i = 0; i < n; ++i) {
            const int x = 20 + (i % 50) * 150;
            const int y = 30 + (i / 50) * 110;
            lines.push_back("S" + std::to_string(i) + " Atomic " + std::to_string(x) + " " +
                            std::to_string(y) + " " + std::to_string(x + 102) + " " +
                            std::to_string(y + 42));
        }
        lines.push_back("==Transitions==");
        for (int i = 0; i + 1 < n; ++i) {
            lines.push_back("S" + std::to_string(i) + " S" + std::to_string(i + 1) + " go" +
                            std::to_string(i) + " 1 RightofLn");
        }
        lines.insert(lines.end(), {"S3 S3 tick 10222 Top", "==LocalVariables==", "n = 0",
                                   "==EOCSeq=="});
        return lines;
    };
    struct Bytes {
        double taken;  // per state, during the open
        double held;   // per state, once it is over
    };
    auto open = [&](int n) {
        TearDown();
        SetUp();
        const std::string text = fileText(flat(n));
        const unsigned long long taken = g_bytesTaken;
        const long long held = g_bytesHeld;
        openFile(text, "flat" + std::to_string(n) + ".qob");
        settle();
        const SeqChart* seq = cell.get().chart.asSeq();
        EXPECT_NE(seq, nullptr);
        if (seq) {
            EXPECT_EQ(seq->states.size(), static_cast<size_t>(n));
        }
        return Bytes{static_cast<double>(g_bytesTaken - taken) / n,
                     static_cast<double>(g_bytesHeld - held) / n};
    };
    const Bytes small = open(100);
    const Bytes large = open(5000);
    // Each state of the small chart also bears a share of what any open
    // takes, so the large one's take a little less; a copy of the chart
    // for each state would give them several percent more.
    EXPECT_LT(large.taken, small.taken * 1.03) << small.taken << " bytes for each of 100 states";
    EXPECT_LT(large.held, small.held * 1.03) << small.held << " bytes for each of 100 states";
}

}  // namespace
