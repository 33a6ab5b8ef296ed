// Opening and saving a chart file of N states through the control panel's
// file operations: charts of 50 states, each with two transitions per state
// (a line to the next state and a loop), every chart but the top one the
// sub-chart of a decomposed state in a window of its own (chart k refines a
// state of chart (k - 1) / 8). Opening is measured until every window is
// rebuilt and the events it queued are served; saving writes the whole
// hierarchy to a file. Both must grow about linearly with N. Needs a display
// (run under xvfb-run when none is set).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/FileIO.h"
#include "bench/support/EditorBench.h"
#include "charts/ZevadOduda.h"
#include "tk/Dialog.h"
#include "tk/Tk.h"
#include "tk/Window.h"

namespace {

using namespace qob;

constexpr int kStatesPerChart = 50;
constexpr int kFanOut = 8;

std::string stateName(int chart, int i) { return "C" + std::to_string(chart) + "S" + std::to_string(i); }

// The lines of chart k's block and of the blocks of its sub-charts.
void chartBlock(int k, int charts, std::vector<std::string>& out) {
    std::vector<int> children;
    for (int c = k * kFanOut + 1; c <= k * kFanOut + kFanOut && c < charts; ++c) children.push_back(c);
    const bool dec = !children.empty();
    if (dec) out.push_back("==Dec==");
    const std::string name = k == 0 ? "Top" : stateName((k - 1) / kFanOut, (k - 1) % kFanOut);
    out.push_back("==Seq==");
    out.push_back(name);
    out.push_back(stateName(k, 0));
    out.push_back("Visible");
    out.push_back("==States==");
    for (int i = 0; i < kStatesPerChart; ++i) {
        int x = 20 + (i % 10) * 150;
        int y = 30 + (i / 10) * 110;
        bool refined = i < static_cast<int>(children.size());
        out.push_back(stateName(k, i) + (refined ? " Decomposed " : " Atomic ") + std::to_string(x) +
                      " " + std::to_string(y) + " " + std::to_string(x + 102) + " " +
                      std::to_string(y + 42));
    }
    out.push_back("==Transitions==");
    for (int i = 0; i < kStatesPerChart; ++i) {
        out.push_back(stateName(k, i) + " " + stateName(k, (i + 1) % kStatesPerChart) + " go" +
                      std::to_string(i) + "%20/%20out 1 RightofLn");
        out.push_back(stateName(k, i) + " " + stateName(k, i) + " tick 10222 Top");
    }
    out.push_back("==LocalVariables==");
    out.push_back("n = 0");
    out.push_back("==EOCSeq==");
    if (!dec) return;
    out.push_back("==by==");
    for (int c : children) {
        out.push_back(stateName(k, (c - 1) % kFanOut));
        chartBlock(c, charts, out);
    }
    out.push_back("==EOCDec==");
}

std::string writeChartFile(int states) {
    std::vector<std::string> lines;
    chartBlock(0, states / kStatesPerChart, lines);
    std::string path = "/tmp/qob-bench-" + std::to_string(::getpid()) + "-" +
                       std::to_string(states) + ".qob";
    app::writeLines(path, lines);
    return path;
}

using benchsupport::closeEditor;
using benchsupport::freshEditor;
using benchsupport::openInto;

void BM_OpenChartFile(benchmark::State& state) {
    const std::string path = writeChartFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        EditorCell cell = freshEditor();
        state.ResumeTiming();
        openInto(cell, path);
        state.PauseTiming();
        if (charts::getTopZevadOduda(cell).isNoDec()) state.SkipWithError("the file did not open");
        closeEditor(cell);
        state.ResumeTiming();
    }
    std::remove(path.c_str());
}

void BM_SaveChartFile(benchmark::State& state) {
    const std::string path = writeChartFile(static_cast<int>(state.range(0)));
    EditorCell cell = freshEditor();
    openInto(cell, path);
    if (charts::getTopZevadOduda(cell).isNoDec()) state.SkipWithError("the file did not open");
    for (auto _ : state) app::saveChart(cell);
    closeEditor(cell);
    std::remove(path.c_str());
}

BENCHMARK(BM_OpenChartFile)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveChartFile)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
