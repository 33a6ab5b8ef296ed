// Building and resolving the signal and variable table for a generated chart
// hierarchy, against parsing the same labels alone; and the texts of the
// syntax-check report on such a table.
#include <benchmark/benchmark.h>

#include <string>
#include <tuple>
#include <vector>

#include "labels/ComParse.h"
#include "symbols/Symbol.h"
#include "symbols/SymbolReport.h"

namespace {

using namespace qob::symbols;

struct Hierarchy {
    std::vector<std::tuple<std::string, std::string, std::string>> variables;  // name, chart, initial
    std::string feedback;
    std::vector<LabelPair> labels;
};

// Charts of ten labels each, every chart with a counter assigned several
// numbers and a mode variable assigned several free values, guards on both,
// signals of its own, a signal shared by all charts and one that reaches the
// next chart.
Hierarchy makeHierarchy(int labelCount) {
    Hierarchy h;
    int charts = labelCount / 10;
    for (int c = 0; c < charts; ++c) {
        std::string i = std::to_string(c);
        std::string next = std::to_string((c + 1) % charts);
        std::string chart = "Chart" + i;
        std::string count = "count" + i;
        std::string mode = "mode" + i;
        h.variables.emplace_back(count, chart, "0");
        h.variables.emplace_back(mode, chart, "idle");
        for (int k = 0; k < 10; ++k) {
            std::string n = std::to_string(k);
            std::string run = "run" + std::to_string(k % 5);
            std::string label;
            switch (k % 5) {
                case 0:
                    label = "go" + i + " . " + count + " > " + n + " / {done" + i + ", tick} " +
                            count + " := (" + count + " + " + n + ")";
                    break;
                case 1:
                    label = "tick . " + mode + " = idle / " + mode + " := " + run;
                    break;
                case 2:
                    label = "-(" + count + " < " + n + ") / " + count + " := " + n;
                    break;
                case 3:
                    label = "done" + i + " / {go" + next + "}";
                    break;
                default:
                    label = mode + " = " + run + " / " + mode + " := idle, " + count + " := (" +
                            count + " * " + n + ")";
                    break;
            }
            h.labels.emplace_back(chart, label);
        }
    }
    h.feedback = "Chart0,tick,go0";
    return h;
}

Table buildAndResolve(const Hierarchy& h) {
    Table table;
    for (const auto& [name, chart, initial] : h.variables) {
        table.push_back(makeTableEntry(name, chart, initial));
    }
    table = addFeedbackSigs(table, h.feedback);
    table = addSigsToTable(table, h.labels);
    table = addComVarsToTable(table, h.labels);
    return doResolveTable(table);
}

void BM_SyntaxTable(benchmark::State& state) {
    Hierarchy h = makeHierarchy(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(buildAndResolve(h));
}
BENCHMARK(BM_SyntaxTable)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ParseOnly(benchmark::State& state) {
    Hierarchy h = makeHierarchy(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const auto& pair : h.labels) benchmark::DoNotOptimize(qob::labels::runParse(pair.second));
    }
}
BENCHMARK(BM_ParseOnly)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One variable assigned N different numbers in N labels.
void BM_ManyValues(benchmark::State& state) {
    Hierarchy h;
    h.variables.emplace_back("x", "C", "0");
    for (int k = 0; k < state.range(0); ++k) h.labels.emplace_back("C", "/ x := " + std::to_string(k));
    for (auto _ : state) benchmark::DoNotOptimize(buildAndResolve(h));
}
BENCHMARK(BM_ManyValues)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// The ambiguity messages and the six column texts of the report, for a
// resolved table of the hierarchy (about 4,000 rows for 20,000 labels).
void BM_ReportTexts(benchmark::State& state) {
    const Table table = buildAndResolve(makeHierarchy(static_cast<int>(state.range(0))));
    state.counters["rows"] = static_cast<double>(table.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(getDupeErrors(table));
        benchmark::DoNotOptimize(doDisplayName(table) + doDisplayType(table) +
                                 doDisplayVType(table) + doDisplayCn(table) +
                                 doDisplayFvals(table) + doDisplayMatches(table, table));
    }
}
BENCHMARK(BM_ReportTexts)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
