// Resident memory after many rounds of creating a canvas item, binding a
// handler to it and deleting it, against the same rounds without binding.
// Handlers are freed with their items, so the bound rounds must not grow the
// process more than the plain ones. Each round set runs once; run the two
// cases in separate processes (--benchmark_filter) for clean figures.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <unistd.h>

#include "tk/Canvas.h"
#include "tk/Window.h"

namespace {

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void rounds(benchmark::State& state, bool bind) {
    const int n = static_cast<int>(state.range(0));
    tk::Window top = tk::toplevel(tk::rootWindow());
    tk::Canvas canvas = tk::canvas(top);
    const std::string payload = "a handle and a short text";
    long before = residentKb();
    size_t handlers = tk::liveHandlers();
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            tk::Handle item = canvas.rectangle({10, 10, 50, 50}, {}, {"state", "round"});
            if (bind) item.bindXY("<ButtonPress-1>", "xy", [item, payload](int, int) {});
            canvas.remove(item);
        }
    }
    state.counters["rss_growth_kb"] = static_cast<double>(residentKb() - before);
    state.counters["handlers_left"] = static_cast<double>(tk::liveHandlers() - handlers);
    state.SetItemsProcessed(state.iterations() * n);
    top.destroy();
}

void BM_ItemRoundsPlain(benchmark::State& state) { rounds(state, false); }
void BM_ItemRoundsBound(benchmark::State& state) { rounds(state, true); }

BENCHMARK(BM_ItemRoundsPlain)->Arg(80000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemRoundsBound)->Arg(80000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
