// Cost of one single-item canvas command on a canvas holding N items. Items
// are addressed by id, so the cost must not grow with N.
//
// For comparison with the editor's own figures, BM_CanvasTagWalk gives what
// Tk itself takes for one request by tag (a move of one state's items, as the
// drag procedure sends at each pointer motion) on a plain canvas holding the
// items of N states as a flat chart draws them (label, oval, line and line
// label, with their tags). Tk finds a tag's items by walking every item of
// the canvas, so this cost grows with N; it is the floor of every editor
// operation that sends such a request. Needs a display (run under xvfb-run
// when none is set).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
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

void BM_CanvasTagWalk(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    tk::Handle top = tk::createWidget(tk::Kind::Toplevel, ".");
    tk::Handle canvas = tk::createWidget(tk::Kind::Canvas, top.path());
    // Five-digit numbers: every state's items cost the same at every size.
    auto numbered = [](int i) {
        std::string digits = std::to_string(i);
        return std::string(5 - digits.size(), '0') + digits;
    };
    for (int i = 0; i < n; ++i) {
        const std::string s = "S" + numbered(i);
        const double x = 20 + (i % 100) * 150, y = 30 + (i / 100) * 110;
        tk::createItem(canvas, tk::Kind::Text, {x + 51, y + 21}, {{"-text", s}},
                       {"chart", "inchartFlat", "text" + s, "state", "movewith" + s, s});
        tk::createItem(canvas, tk::Kind::Oval, {x, y, x + 102, y + 42}, {{"-fill", "white"}},
                       {"chart", "inchartFlat", "oval" + s, "state", "movewith" + s, s});
        tk::createItem(canvas, tk::Kind::Line, {x + 102, y + 21, x + 120, y + 30, x + 150, y + 21},
                       {{"-smooth", "on"}, {"-arrow", "last"}},
                       {"chart", "inchartFlat", "transition", "from" + s,
                        "toS" + numbered(i + 1)});
        tk::createItem(canvas, tk::Kind::Text, {x, y}, {{"-text", "go / out"}},
                       {"chart", "inchartFlat", "tlabel" + s});
    }
    tk::update();
    const std::string path = canvas.path();
    int step = 0;
    for (auto _ : state) {
        tk::exec({path, "move", "movewithS00001", step++ % 2 ? -3 : 3, 0});
    }
    tk::exec({"destroy", top.path()});
}
BENCHMARK(BM_CanvasTagWalk)->Arg(1000)->Arg(10000);

}  // namespace

