// Large hierarchies opened from chart files through the control panel's open,
// edited and saved (the files are those of bench/support/HierarchyFiles.h):
//   BM_OpenWideDecomposition  a top chart of N decomposed states, each refined
//                             by a two-state sub-chart: N + 1 windows
//   BM_OpenDeepDecomposition  N nested charts, each in a window of its own
//   BM_OpenWideAnd            N three-state charts composed in parallel in
//                             one window
//   BM_EditWideDecomposition  in the last sub-chart window of the wide
//                             decomposition, taken into focus as a click does:
//                             a state added (its name answered) and dropped, a
//                             line from it to a state of that chart, the state
//                             renamed and then deleted with its line
//   BM_SaveWideDecomposition  Save of the wide decomposition
//   BM_QuitWideDecomposition  File > Quit with nothing unsaved after the wide
//                             decomposition was opened, its N + 1 windows
//                             shown: the control panel goes with every
//                             window inside it (the process's exit, which
//                             would follow, is left out)
//   BM_DeleteHalfWideDecomposition
//                             deleting one of the two decompositions of the
//                             halved decomposition of N sub-charts (as its
//                             menu entry does once the warning is confirmed):
//                             the sub-chart goes with the N / 2 windows
//                             inside it, while the other half stays. The
//                             half whose windows lie lowest on the screen is
//                             deleted: for each mapped window destroyed, the
//                             X server works through the windows beneath it
//                             that it overlaps, and in the wide cascade the
//                             other half's N / 2 windows all overlap, so
//                             deleting the upper half adds the server's own
//                             (N / 2)^2 to the editor's work.
//                             --upper_half=1 deletes the upper half instead.
//
// An open is measured until the events it queued are served, on a fresh editor
// each time; a quit and a deletion until the X server has carried out what they
// asked of it, too. After an open the editor must hold the charts, windows,
// states and transitions of the file, or the benchmark fails. The counters give
// the resident memory of the process (rss_MB) and what the open added to an
// empty editor (rss_growth_MB), taken at the first open of each size (for the
// edit and the save, at the end and at their one open). Freed memory stays in
// the process, so a benchmark run after another reuses its heap and shows less
// growth: to compare memory, run one benchmark and size per process
// (--benchmark_filter=BM_EditWideDecomposition/2000).
//
// --keep_files=DIR writes the files of every benchmark and size to DIR
// (wide-500.qob, wide-2000.qob, halved-500.qob, halved-2000.qob, deep-50.qob,
// deep-200.qob, and-20.qob, and-80.qob) and leaves them there; with a filter
// that matches no benchmark (--benchmark_filter=none) it does only that. Needs
// a display (run under xvfb-run when none is set).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "app/CtrPanel.h"
#include "app/FileIO.h"
#include "bench/support/EditorBench.h"
#include "bench/support/HierarchyFiles.h"
#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "charts/ZevadOduda.h"
#include "chartwindow/ChartRemoval.h"
#include "chartwindow/DecomposedMenu.h"
#include "chartwindow/NewState.h"
#include "chartwindow/StateActions.h"
#include "tests/support/ExitStandIn.h"
#include "tk/Tk.h"
#include "transitions/Transition.h"

namespace {

using namespace qob;
using benchsupport::closeEditor;
using benchsupport::freshEditor;
using benchsupport::numbered;
using benchsupport::openInto;
using benchsupport::residentMB;

constexpr int kWideSizes[] = {500, 2000};
constexpr int kDeepSizes[] = {50, 200};
constexpr int kAndSizes[] = {20, 80};

// The value of --name=VALUE on the command line, empty when not given. Read
// from the process's own command line, since the benchmark library owns argv.
std::string commandLineFlag(const std::string& name) {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string arg;
    const std::string prefix = "--" + name + "=";
    while (std::getline(in, arg, '\0')) {
        if (arg.rfind(prefix, 0) == 0) return arg.substr(prefix.size());
    }
    return "";
}

// The files of every benchmark, written once at start into a directory of
// their own, removed at the end unless --keep_files named the directory.
class Files {
public:
    Files() {
        dir_ = commandLineFlag("keep_files");
        keep_ = !dir_.empty();
        try {
            if (keep_) {
                std::filesystem::create_directories(dir_);
            } else {
                char pattern[] = "/tmp/qob-hierarchy-XXXXXX";
                if (!::mkdtemp(pattern)) throw std::runtime_error("cannot make a directory in /tmp");
                dir_ = pattern;
            }
            for (int n : kWideSizes) app::writeLines(wide(n), benchsupport::wideDecompositionFile(n));
            for (int n : kWideSizes) {
                app::writeLines(halved(n), benchsupport::halvedDecompositionFile(n));
            }
            for (int n : kDeepSizes) app::writeLines(deep(n), benchsupport::deepDecompositionFile(n));
            for (int n : kAndSizes) app::writeLines(wideAnd(n), benchsupport::wideAndFile(n));
        } catch (const std::exception& e) {
            std::cerr << "cannot write the chart files to " << dir_ << ": " << e.what() << std::endl;
            std::exit(1);
        }
        if (keep_) std::cerr << "chart files written to " << dir_ << std::endl;
    }
    ~Files() {
        std::error_code ignored;
        if (!keep_) std::filesystem::remove_all(dir_, ignored);
    }
    std::string wide(int n) const { return path("wide", n); }
    std::string halved(int n) const { return path("halved", n); }
    std::string deep(int n) const { return path("deep", n); }
    std::string wideAnd(int n) const { return path("and", n); }
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
    bool keep_ = false;
    std::string path(const std::string& kind, int n) const {
        return dir_ + "/" + kind + "-" + std::to_string(n) + ".qob";
    }
};

const Files files;

// What a file holds, and therefore what the editor must hold after opening it.
struct Shape {
    size_t windows = 0;
    size_t charts = 0;  // sequential charts
    size_t states = 0;
    size_t transitions = 0;
};

Shape wideShape(int n) {
    return {static_cast<size_t>(n) + 1, static_cast<size_t>(n) + 1, 3 * static_cast<size_t>(n),
            2 * static_cast<size_t>(n) - 1};
}
Shape halvedShape(int n) {
    const size_t k = static_cast<size_t>(n);
    // The top chart's two states and transition, each half's n / 2 states
    // and n / 2 - 1 transitions, and each sub-chart's two and one.
    return {k + 3, k + 3, 2 + k + 2 * k, 1 + (k - 2) + k};
}
Shape deepShape(int depth) {
    const size_t d = static_cast<size_t>(depth);
    return {d, d, 3 * d, 2 * d};
}
Shape andShape(int parts) {
    const size_t k = static_cast<size_t>(parts);
    return {1, k, 3 * k, 2 * k};
}

std::string shown(const Shape& s) {
    return std::to_string(s.windows) + " windows, " + std::to_string(s.charts) + " charts, " +
           std::to_string(s.states) + " states, " + std::to_string(s.transitions) +
           " transitions";
}

// Empty when the editor holds a tree of the expected shape, every state drawn
// and every window shown; otherwise what it holds.
std::string openedMismatch(const EditorCell& cell, const Shape& expected) {
    const ZevadOduda tree = charts::getTopZevadOduda(cell);
    if (tree.isNoDec()) return "the file did not open";
    Shape found;
    std::set<std::string> windows;
    size_t undrawn = 0;
    charts::forEachChart(tree, [&](const ZevadOduda& chart) {
        const SeqChart* seq = chart.asSeq();
        if (!seq) return;
        ++found.charts;
        found.states += seq->states.size();
        found.transitions += seq->trans.size();
        windows.insert(seq->wnd.cwnd.path());
        for (const State& s : seq->states) {
            if (s.drawobj.first().isPlaceholder()) ++undrawn;
        }
    });
    found.windows = windows.size();
    size_t hidden = 0;
    for (const std::string& w : windows) {
        if (tk::eval({"winfo", "ismapped", w}) != "1") ++hidden;
    }
    if (shown(found) != shown(expected) || undrawn || hidden) {
        return "opened " + shown(found) + " (" + std::to_string(undrawn) + " states not drawn, " +
               std::to_string(hidden) + " windows not shown), expected " + shown(expected);
    }
    return "";
}

void BM_Open(benchmark::State& state, const std::string& path, const Shape& expected) {
    benchsupport::timeOpens(state, path, [&expected](const EditorCell& cell) {
        return openedMismatch(cell, expected);
    });
}

void BM_OpenWideDecomposition(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BM_Open(state, files.wide(n), wideShape(n));
}

void BM_OpenDeepDecomposition(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BM_Open(state, files.deep(n), deepShape(n));
}

void BM_OpenWideAnd(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BM_Open(state, files.wideAnd(n), andShape(n));
}

// An editor with the wide decomposition of n states open, checked, on a copy
// of the file (a save must not change the shared one); the resident memory
// before and after the open.
struct OpenedWide {
    explicit OpenedWide(int n)
        : path(files.dir() + "/opened-" + std::to_string(n) + "-" + std::to_string(::getpid()) +
               ".qob"),
          cell(freshEditor()) {
        std::filesystem::copy_file(files.wide(n), path,
                                   std::filesystem::copy_options::overwrite_existing);
        tk::update();
        emptyMB = residentMB();
        openInto(cell, path);
        openedMB = residentMB();
        mismatch = openedMismatch(cell, wideShape(n));
    }
    ~OpenedWide() {
        closeEditor(cell);
        std::remove(path.c_str());
    }
    void report(benchmark::State& state) const {
        state.counters["rss_MB"] = residentMB();
        state.counters["rss_growth_MB"] = openedMB - emptyMB;
    }
    std::string path;
    EditorCell cell;
    double emptyMB = 0;
    double openedMB = 0;
    std::string mismatch;
};

const SeqChart* seqNamed(const EditorCell& cell, const std::string& name) {
    return charts::getZevadOduda(cell, SeqC(name)).asSeq();
}

bool hasStateNamed(const SeqChart& seq, const std::string& name) {
    for (const State& s : seq.states) {
        if (s.name == name) return true;
    }
    return false;
}

void BM_EditWideDecomposition(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    OpenedWide editor(n);
    if (!editor.mismatch.empty()) {
        state.SkipWithError(editor.mismatch.c_str());
        return;
    }
    const EditorCell& cell = editor.cell;
    const std::string last = benchsupport::wideTopState(n - 1);
    const SeqChart* sub = seqNamed(cell, last);
    const Handle window = sub->wnd.cwnd;
    const Handle canvas = sub->wnd.canv;
    const State target = sub->states.back();
    // As a click into the window gives it the keyboard focus.
    tk::exec({"focus", "-force", canvas.path()});
    tk::update();
    if (charts::getFocusWindow(cell) != window) {
        state.SkipWithError("the last sub-chart's window did not take the focus");
        return;
    }
    int made = 0;
    bool checked = false;
    for (auto _ : state) {
        const std::string added = "N" + numbered(made);
        const std::string renamed = "R" + numbered(made);
        ++made;
        const State s = chartwindow::addState(cell, canvas, added);
        chartwindow::dropState(cell, false, canvas, s);
        tk::update();

        const State placed = charts::updateS(cell, s);
        const Handle label = transitions::createLabel(
            canvas, "a / b", transitions::labelTags(SeqC(last), placed, false));
        transitions::drawNewTransition(cell, placed, charts::updateS(cell, target), label,
                                       transitions::kNewTransitionCode, Orientation::None);
        tk::update();

        const chartwindow::StateLookup lookup = [&cell, s] { return charts::updateS(cell, s); };
        chartwindow::renameState(cell, lookup, renamed);
        tk::update();

        if (!checked) {
            state.PauseTiming();
            const SeqChart* now = seqNamed(cell, last);
            if (now->states.size() != 3 || now->trans.size() != 2 ||
                !hasStateNamed(*now, renamed) || now->wnd.canv != canvas) {
                state.SkipWithError("the edit did not happen in the last sub-chart");
            }
            state.ResumeTiming();
        }

        const State current = lookup();
        chartwindow::deleteStateWithTrans(cell, current,
                                          charts::getSeqZevadOdudawithState(cell, current));
        tk::update();

        if (!checked) {
            state.PauseTiming();
            const SeqChart* now = seqNamed(cell, last);
            if (now->states.size() != 2 || now->trans.size() != 1) {
                state.SkipWithError("the state was not deleted from the last sub-chart");
            }
            checked = true;
            state.ResumeTiming();
        }
    }
    editor.report(state);
}

void BM_SaveWideDecomposition(benchmark::State& state) {
    OpenedWide editor(static_cast<int>(state.range(0)));
    if (!editor.mismatch.empty()) {
        state.SkipWithError(editor.mismatch.c_str());
        return;
    }
    for (auto _ : state) app::saveChart(editor.cell);
    editor.report(state);
}

// The sequential charts of the editor's tree whose windows exist, and those
// whose windows are gone.
struct WindowCount {
    size_t existing = 0;
    size_t gone = 0;
};

WindowCount chartWindows(const EditorCell& cell) {
    WindowCount count;
    const ZevadOduda tree = charts::getTopZevadOduda(cell);
    if (tree.isNoDec()) return count;
    charts::forEachChart(tree, [&](const ZevadOduda& chart) {
        const SeqChart* seq = chart.asSeq();
        if (!seq) return;
        if (tk::exists(seq->wnd.cwnd.path())) {
            ++count.existing;
        } else {
            ++count.gone;
        }
    });
    return count;
}

// Each iteration opens the wide decomposition into a fresh editor (not
// timed) and quits it through the control panel's File > Quit; quitting
// ends with Tcl's exit, which here only records that it was asked for, so
// that the process keeps its Tk.
void BM_QuitWideDecomposition(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    bool quitAsked = false;
    const qobtest::ExitStandIn exit([&quitAsked] { quitAsked = true; });
    double openedMB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EditorCell cell = freshEditor();
        openInto(cell, files.wide(n));
        const std::string mismatch = openedMismatch(cell, wideShape(n));
        if (!mismatch.empty()) {
            state.SkipWithError(mismatch.c_str());
            closeEditor(cell);
            break;
        }
        const Handle panel = cell.get().ctrwnd;
        openedMB = residentMB();
        quitAsked = false;
        state.ResumeTiming();

        app::quitQuery(cell, panel);
        tk::update();
        tk::syncDisplay();

        state.PauseTiming();
        const WindowCount left = chartWindows(cell);
        if (!quitAsked || tk::exists(panel.path()) || left.existing != 0) {
            state.SkipWithError("the quit left the control panel or chart windows behind");
            closeEditor(cell);
            break;
        }
        state.ResumeTiming();
    }
    state.counters["rss_opened_MB"] = openedMB;
    state.counters["rss_MB"] = residentMB();
}

// Which of the halved decomposition's two top states (0 or 1) refines the
// half whose windows lie lowest (or highest) in the stacking order.
int halfLying(const EditorCell& cell, bool upper) {
    std::vector<std::string> prefixes;
    for (int half = 0; half < 2; ++half) {
        const State s = seqNamed(cell, "Halves")->states[half];
        const ZevadOduda sub = charts::getZevadOdudaDecomposingState(cell, s);
        prefixes.push_back(charts::getWindowforZevadOduda(cell, sub).path() + ".");
    }
    std::vector<std::string> order = tk::splitList(tk::eval({"wm", "stackorder", "."}));
    if (upper) std::reverse(order.begin(), order.end());
    for (const std::string& path : order) {
        for (int half = 0; half < 2; ++half) {
            if (path.rfind(prefixes[half], 0) == 0) return half;
        }
    }
    return 0;
}

// Each iteration opens the halved decomposition into a fresh editor (not
// timed) and deletes the decomposition of the half lying lowest (or, with
// --upper_half=1, highest); the editor is closed untimed.
void BM_DeleteHalfWideDecomposition(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool upper = commandLineFlag("upper_half") == "1";
    double openedMB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EditorCell cell = freshEditor();
        openInto(cell, files.halved(n));
        const std::string mismatch = openedMismatch(cell, halvedShape(n));
        if (!mismatch.empty()) {
            state.SkipWithError(mismatch.c_str());
            closeEditor(cell);
            break;
        }
        const int half = halfLying(cell, upper);
        const SeqChart* top = seqNamed(cell, "Halves");
        const State refined = top->states[half];
        const Handle canvas = top->wnd.canv;
        const ZevadOduda sub = charts::getZevadOdudaDecomposingState(cell, refined);
        const ChartName decName =
            charts::getDecChartName(refined, charts::getCurrentZevadOduda(cell, canvas));
        // The other half's windows, which must stay.
        const size_t kept = static_cast<size_t>(half == 0 ? n - n / 2 : n / 2) + 2;
        openedMB = residentMB();
        state.ResumeTiming();

        // H0 is the top chart's default state.
        chartwindow::deleteDecomposition(cell, canvas, decName, refined, sub, half == 0);
        tk::update();
        tk::syncDisplay();

        state.PauseTiming();
        const WindowCount left = chartWindows(cell);
        if (left.existing != kept || left.gone != 0 ||
            seqNamed(cell, "Halves")->states[half].stype != StateType::Atomic) {
            state.SkipWithError("the deletion did not take exactly one half");
        }
        closeEditor(cell);
        state.ResumeTiming();
    }
    state.counters["rss_opened_MB"] = openedMB;
    state.counters["rss_MB"] = residentMB();
}

BENCHMARK(BM_OpenWideDecomposition)
    ->Arg(kWideSizes[0])->Arg(kWideSizes[1])->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDeepDecomposition)
    ->Arg(kDeepSizes[0])->Arg(kDeepSizes[1])->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWideAnd)
    ->Arg(kAndSizes[0])->Arg(kAndSizes[1])->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditWideDecomposition)
    ->Arg(kWideSizes[0])->Arg(kWideSizes[1])->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWideDecomposition)
    ->Arg(kWideSizes[0])->Arg(kWideSizes[1])->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuitWideDecomposition)
    ->Arg(kWideSizes[0])->Arg(kWideSizes[1])->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteHalfWideDecomposition)
    ->Arg(kWideSizes[0])->Arg(kWideSizes[1])->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
