// Cost of one single-item canvas command on a canvas holding N items. Items
// are addressed by id, so the cost must not grow with N. Needs a display
// (run under xvfb-run when none is set).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "tk/Tk.h"

namespace {

void BM_CanvasItemCommand(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    tk::Handle top = tk::createWidget(tk::Kind::Toplevel, ".");
    tk::Handle canvas = tk::createWidget(tk::Kind::Canvas, top.path());
    std::vector<tk::Handle> items;
    items.reserve(n);
    for (int i = 0; i < n; ++i) {
        double x = (i % 200) * 10, y = (i / 200) * 10;
        items.push_back(tk::createItem(canvas, tk::Kind::Rectangle, {x, y, x + 8, y + 8}, {},
                                       {"state", "s" + std::to_string(i)}));
    }
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> pick(0, n - 1);
    for (auto _ : state) {
        const tk::Handle& item = items[pick(rng)];
        item.itemCommand("coords", {1.0, 2.0, 30.0, 40.0});
        item.configure({{"-outline", "Blue2"}});
    }
    state.SetItemsProcessed(state.iterations());
    tk::exec({"destroy", top.path()});
}
BENCHMARK(BM_CanvasItemCommand)->Arg(1000)->Arg(20000);

}  // namespace

