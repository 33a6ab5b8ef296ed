// One large flat chart, as a user makes it: a sequential chart of N states
// on a grid, a chain of N - 1 transitions from each state to the next and a
// few loops, opened from a chart file through the control panel's open.
// Every operation must cost time linear in N, so the figures at 10,000
// states stay within about ten times those at 1,000:
//   BM_OpenFlatChart      the whole open (read, rebuild, layouts, the saved
//                         copy) until the events it queued are served; its
//                         counters give the resident memory the open added
//                         to an empty editor (first open of the size in the
//                         process; run one size per process to compare)
//   BM_SaveFlatChart      Save to the file
//   BM_AddStateFlat       a new state added (its name answered) and dropped
//   BM_AddTransitionFlat  a line between two existing states (its label
//                         answered)
//   BM_DeleteStateFlat    a state with two transitions deleted
//   BM_RenameStateFlat    a state renamed (its name answered)
//   BM_DragStepFlat       one pointer motion while a state with two
//                         transitions is dragged
//   BM_CheckSyntaxFlat    the table of signals and variables of the syntax
//                         check, without its window
// Needs a display (run under xvfb-run when none is set).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/FileIO.h"
#include "bench/support/EditorBench.h"
#include "charts/ChartLookups.h"
#include "charts/SyntaxCheck.h"
#include "charts/ZevadOduda.h"
#include "chartwindow/QobikWnd.h"
#include "tk/Canvas.h"
#include "tk/Dialog.h"
#include "tk/Tk.h"
#include "tk/Window.h"
#include "transitions/Transition.h"

namespace {

using namespace qob;

constexpr int kColumns = 100;
constexpr int kLoops = 5;

// Numbers in names and labels have five digits at every size, so that each
// state and transition costs the same whatever the chart's size.
std::string numbered(int i) {
    std::string digits = std::to_string(i);
    return std::string(digits.size() < 5 ? 5 - digits.size() : 0, '0') + digits;
}

std::string stateName(int i) { return "S" + numbered(i); }

std::vector<std::string> flatChartLines(int n) {
    std::vector<std::string> out{"==Seq==", "Flat", stateName(0), "Visible", "==States=="};
    for (int i = 0; i < n; ++i) {
        const int x = 20 + (i % kColumns) * 150;
        const int y = 30 + (i / kColumns) * 110;
        out.push_back(stateName(i) + " Atomic " + std::to_string(x) + " " + std::to_string(y) +
                      " " + std::to_string(x + 102) + " " + std::to_string(y + 42));
    }
    out.push_back("==Transitions==");
    for (int i = 0; i + 1 < n; ++i) {
        out.push_back(stateName(i) + " " + stateName(i + 1) + " go" + numbered(i) +
                      "%20/%20out" + numbered(i) + " 1 RightofLn");
    }
    for (int k = 0; k < kLoops; ++k) {
        const std::string s = stateName(k * (n / kLoops) + 2);
        out.push_back(s + " " + s + " tick 10222 Top");
    }
    out.push_back("==LocalVariables==");
    out.push_back("n = 0");
    out.push_back("==EOCSeq==");
    return out;
}

std::string writeFlatChart(int n) {
    const std::string path = "/tmp/qob-flat-" + std::to_string(::getpid()) + "-" +
                             std::to_string(n) + ".qob";
    app::writeLines(path, flatChartLines(n));
    return path;
}

using benchsupport::closeEditor;
using benchsupport::freshEditor;
using benchsupport::openInto;

// An editor with the flat chart of n states open, its window shown.
struct Opened {
    explicit Opened(int n) : path(writeFlatChart(n)), cell(freshEditor()) {
        openInto(cell, path);
        ok = !charts::getTopZevadOduda(cell).isNoDec();
        if (!ok) return;
        canvas = charts::getFocusCanvas(cell);
        window = charts::getFocusWindow(cell);
        tk::Window(window).deiconify();
        tk::update();
    }
    ~Opened() {
        closeEditor(cell);
        std::remove(path.c_str());
    }
    State state(int i) const {
        const SeqChart& seq = *charts::getZevadOduda(cell, SeqC("Flat")).asSeq();
        return seq.states[i];
    }
    std::string path;
    EditorCell cell;
    bool ok = false;
    tk::Canvas canvas;
    Handle window;
};

void BM_OpenFlatChart(benchmark::State& state) {
    const std::string path = writeFlatChart(static_cast<int>(state.range(0)));
    benchsupport::timeOpens(state, path, [](const EditorCell& cell) {
        return std::string(charts::getTopZevadOduda(cell).isNoDec() ? "the file did not open" : "");
    });
    std::remove(path.c_str());
}

void BM_SaveFlatChart(benchmark::State& state) {
    Opened editor(static_cast<int>(state.range(0)));
    if (!editor.ok) state.SkipWithError("the file did not open");
    for (auto _ : state) app::saveChart(editor.cell);
}

void BM_AddStateFlat(benchmark::State& state) {
    Opened editor(static_cast<int>(state.range(0)));
    if (!editor.ok) state.SkipWithError("the file did not open");
    int made = 0;
    for (auto _ : state) {
        const State s =
            chartwindow::addState(editor.cell, editor.canvas, "New" + std::to_string(made++));
        chartwindow::dropState(editor.cell, false, editor.canvas, s);
        tk::update();
        state.PauseTiming();
        const State placed = charts::updateS(editor.cell, s);
        chartwindow::deleteStateWithTrans(
            editor.cell, placed, charts::getSeqZevadOdudawithState(editor.cell, placed));
        tk::update();
        state.ResumeTiming();
    }
}

void BM_AddTransitionFlat(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Opened editor(n);
    if (!editor.ok) state.SkipWithError("the file did not open");
    const State from = editor.state(n / 2);
    const State to = editor.state(n / 2 + 3);
    for (auto _ : state) {
        const Handle label = transitions::createLabel(
            editor.canvas, "a / b", transitions::labelTags(SeqC("Flat"), from, false));
        transitions::drawNewTransition(editor.cell, from, to, label,
                                       transitions::kNewTransitionCode, Orientation::None);
        tk::update();
        state.PauseTiming();
        const TransInfo added =
            charts::getZevadOduda(editor.cell, SeqC("Flat")).asSeq()->trans.back();
        transitions::deleteTransitionItems(
            editor.canvas, [added] { return added; }, editor.cell);
        tk::update();
        state.ResumeTiming();
    }
}

void BM_DeleteStateFlat(benchmark::State& state) {
    Opened editor(static_cast<int>(state.range(0)));
    if (!editor.ok) state.SkipWithError("the file did not open");
    // States 10, 13, 16, ...: each keeps both its neighbours, so each has a
    // line in and a line out when it goes.
    int next = 10;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string name = stateName(next);
        next += 3;
        State target;
        for (const State& t : charts::getZevadOduda(editor.cell, SeqC("Flat")).asSeq()->states) {
            if (t.name == name) target = t;
        }
        state.ResumeTiming();
        const State current = charts::updateS(editor.cell, target);
        chartwindow::deleteStateWithTrans(
            editor.cell, current, charts::getSeqZevadOdudawithState(editor.cell, current));
        tk::update();
    }
}

void BM_RenameStateFlat(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Opened editor(n);
    if (!editor.ok) state.SkipWithError("the file did not open");
    const State s = editor.state(n / 2);
    const chartwindow::StateLookup lookup = [cell = editor.cell, s] {
        return charts::updateS(cell, s);
    };
    int round = 0;
    for (auto _ : state) {
        chartwindow::renameState(editor.cell, lookup, round++ % 2 ? "Middle" : "Centre");
        tk::update();
    }
}

void BM_DragStepFlat(benchmark::State& state) {
    Opened editor(static_cast<int>(state.range(0)));
    if (!editor.ok) state.SkipWithError("the file did not open");
    // State 1 is in the window's view and has a line in and a line out.
    const tk::Box box = editor.canvas.bbox(editor.state(1).ctex);
    const int x = (box.x1 + box.x2) / 2;
    const int y = (box.y1 + box.y2) / 2;
    const std::string c = editor.canvas.path();
    // As a user's pointer: it enters the canvas, stops over the label and
    // presses there.
    for (const char* pattern : {"<Enter>", "<Motion>", "<ButtonPress-1>"}) {
        tk::exec({"event", "generate", c, pattern, "-x", x, "-y", y, "-state", 0});
        tk::update();
    }
    // A press that missed the state would stretch a selection band instead.
    tk::exec({"event", "generate", c, "<Motion>", "-x", x + 3, "-y", y, "-state", 256});
    tk::update();
    if (editor.canvas.bbox(editor.state(1).ctex).x1 != box.x1 + 3) {
        state.SkipWithError("the press did not start a drag of the state");
    }
    tk::exec({"event", "generate", c, "<Motion>", "-x", x, "-y", y, "-state", 256});
    tk::update();
    int step = 0;
    for (auto _ : state) {
        const int dx = step++ % 2 ? -3 : 3;
        tk::exec({"event", "generate", c, "<Motion>", "-x", x + dx, "-y", y, "-state", 256});
        tk::update();
    }
    tk::exec({"event", "generate", c, "<ButtonRelease-1>", "-x", x, "-y", y, "-state", 256});
    tk::update();
}

void BM_CheckSyntaxFlat(benchmark::State& state) {
    Opened editor(static_cast<int>(state.range(0)));
    if (!editor.ok) state.SkipWithError("the file did not open");
    for (auto _ : state) {
        charts::buildSymbolTable(editor.cell,
                                 [](const symbols::Table& table, const std::vector<std::string>&,
                                    const std::vector<std::string>&, const Handle&) {
                                     benchmark::DoNotOptimize(&table);
                                 });
    }
}

BENCHMARK(BM_OpenFlatChart)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFlatChart)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddStateFlat)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddTransitionFlat)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteStateFlat)->Arg(1000)->Arg(10000)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenameStateFlat)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragStepFlat)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckSyntaxFlat)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
