// Cost of the chart file for a hierarchy of N states: charts of 50 states,
// each with two transitions per state (a line to the next state and a loop)
// and two local variables; chart k refines a state of chart (k - 1) / 8, so
// there is one decomposition for every 50 states. Reading turns the file's
// lines into a tree; writing turns a tree whose states are drawn on a real
// canvas into lines (one canvas query per state). Both must grow linearly
// with N. Needs a display (run under xvfb-run when none is set).
#include <benchmark/benchmark.h>


#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "charts/ChartFile.h"
#include "tk/Tk.h"

namespace {

using namespace qob;

constexpr int kStatesPerChart = 50;
constexpr int kFanOut = 8;

// Makes the shape item of a state; gives a placeholder for a pure tree.
using ShapeMaker = std::function<Handle(int chart, int index, const std::string& name)>;

ZevadOduda buildChart(int k, int charts, const ShapeMaker& shape) {
    const std::string chartName = "C" + std::to_string(k);
    std::vector<State> states;
    states.reserve(kStatesPerChart);
    for (int i = 0; i < kStatesPerChart; ++i) {
        std::string name = chartName + "S" + std::to_string(i);
        State s = setStateObj(A(shape(k, i, name)), nullState(name));
        states.push_back(s);
    }
    std::vector<TransInfo> trans;
    trans.reserve(2 * kStatesPerChart);
    for (int i = 0; i < kStatesPerChart; ++i) {
        TransInfo line = transInfo();
        line.fromstate = states[i];
        line.tostate = states[(i + 1) % kStatesPerChart];
        line.com = "go" + std::to_string(i) + " / out, n:=1";
        line.uid = 1;
        line.ttextpos = Orientation::RightofLn;
        trans.push_back(line);
        TransInfo loop = line;
        loop.tostate = states[i];
        loop.com = "tick";
        loop.uid = 10000;
        loop.ttextpos = Orientation::Top;
        trans.push_back(loop);
    }
    std::vector<Decomposition> pairs;
    for (int child = k * kFanOut + 1; child <= k * kFanOut + kFanOut && child < charts; ++child) {
        State refined = states[child - k * kFanOut - 1];
        states[child - k * kFanOut - 1] = setStateType(StateType::Decomposed, refined);
        pairs.emplace_back(refined, buildChart(child, charts, shape));
    }
    ZevadOduda seq = Seq(SeqC(chartName), chartWnd(), states, states.front(), states.front(),
                         std::move(trans), {LocalVar{"n", "=", "0"}, LocalVar{"m", "=", "a"}});
    if (pairs.empty()) return seq;
    return Dec(seq, std::move(pairs));
}

ZevadOduda hierarchy(int states, const ShapeMaker& shape) {
    return buildChart(0, states / kStatesPerChart, shape);
}

charts::Lines unindented(const charts::Lines& lines) {
    charts::Lines out;
    out.reserve(lines.size());
    for (const std::string& line : lines) {
        size_t i = line.find_first_not_of(' ');
        out.push_back(i == std::string::npos ? std::string() : line.substr(i));
    }
    return out;
}

void BM_ChartFileRead(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    EditorCell cell{QobikInfo{}};
    ZevadOduda tree = hierarchy(n, [](int, int, const std::string&) { return nullCOval(); });
    const charts::Lines lines = unindented(charts::showZevadOduda(cell, tree));
    for (auto _ : state) {
        charts::ChartRead read = charts::readZevadOduda(cell, lines);
        benchmark::DoNotOptimize(read);
        // Freeing the tree is not part of reading it.
        state.PauseTiming();
        read = charts::ChartRead{};
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(lines.size());
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ChartFileRead)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ChartFileWrite(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    EditorCell cell{QobikInfo{}};
    tk::Handle top = tk::createWidget(tk::Kind::Toplevel, ".");
    tk::Handle canvas = tk::createWidget(tk::Kind::Canvas, top.path(),
                                         {{"-width", 500}, {"-height", 400}});
    ZevadOduda tree = hierarchy(n, [&](int chart, int i, const std::string& name) {
        double x = (i % 10) * 120.0, y = (chart * 5 + i / 10) * 60.0;
        return tk::createItem(canvas, tk::Kind::Oval, {x, y, x + 100, y + 40}, {},
                              {"chart", "state", name, "movewith" + name, "oval" + name});
    });
    size_t lines = 0;
    for (auto _ : state) {
        charts::Lines written = charts::showZevadOduda(cell, tree);
        lines = written.size();
        benchmark::DoNotOptimize(written);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.SetItemsProcessed(state.iterations() * n);
    tk::exec({"destroy", top.path()});
}
BENCHMARK(BM_ChartFileWrite)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

