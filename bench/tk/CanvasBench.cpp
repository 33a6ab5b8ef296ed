// Cost of one single-item canvas command on a canvas holding N items. Items
// are addressed by id, so the cost must not grow with N.
//
// For comparison with the editor's own figures, BM_CanvasTagWalk gives what
// Tk itself takes for one request by tag (a move of one state's items, as the
// drag procedure sends at each pointer motion) on a plain canvas holding the
// items of N states as a flat chart draws them (label, oval, line and line
// label, with their tags). Tk finds a tag's items by walking every item of
// the canvas, so this cost grows with N; it is the floor of every editor
// operation that sends such a request. BM_CanvasDragMotion gives the same
// for one pointer motion of a drag. Needs a display (run under xvfb-run when
// none is set).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "tk/Canvas.h"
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

// The items of n states as a flat chart draws them; gives state 1's label
// and oval.
std::vector<tk::Handle> drawFlatItems(const tk::Handle& canvas, int n) {
    // Five-digit numbers: every state's items cost the same at every size.
    auto numbered = [](int i) {
        std::string digits = std::to_string(i);
        return std::string(digits.size() < 5 ? 5 - digits.size() : 0, '0') + digits;
    };
    std::vector<tk::Handle> first;
    for (int i = 0; i < n; ++i) {
        const std::string s = "S" + numbered(i);
        const double x = 20 + (i % 100) * 150, y = 30 + (i / 100) * 110;
        const tk::Handle text =
            tk::createItem(canvas, tk::Kind::Text, {x + 51, y + 21}, {{"-text", s}},
                           {"chart", "inchartFlat", "text" + s, "state", "movewith" + s, s});
        const tk::Handle oval =
            tk::createItem(canvas, tk::Kind::Oval, {x, y, x + 102, y + 42}, {{"-fill", "white"}},
                           {"chart", "inchartFlat", "oval" + s, "state", "movewith" + s, s});
        tk::createItem(canvas, tk::Kind::Line, {x + 102, y + 21, x + 120, y + 30, x + 150, y + 21},
                       {{"-smooth", "on"}, {"-arrow", "last"}},
                       {"chart", "inchartFlat", "transition", "from" + s,
                        "toS" + numbered(i + 1)});
        tk::createItem(canvas, tk::Kind::Text, {x, y}, {{"-text", "go / out"}},
                       {"chart", "inchartFlat", "tlabel" + s});
        if (i == 1) first = {text, oval};
    }
    return first;
}

void BM_CanvasTagWalk(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    tk::Handle top = tk::createWidget(tk::Kind::Toplevel, ".");
    tk::Handle canvas = tk::createWidget(tk::Kind::Canvas, top.path());
    drawFlatItems(canvas, n);
    tk::update();
    const std::string path = canvas.path();
    int step = 0;
    for (auto _ : state) {
        tk::exec({path, "move", "movewithS00001", step++ % 2 ? -3 : 3, 0});
    }
    tk::exec({"destroy", top.path()});
}
BENCHMARK(BM_CanvasTagWalk)->Arg(1000)->Arg(10000);

// One pointer motion with button 1 held over a shown canvas of the same
// items, where the motion moves state 1's two items by id and the canvas is
// redrawn: Tk itself looks for the item under the pointer among all items,
// and walks all items again to redraw. This is the floor of the editor's
// drag step on a flat chart.
void BM_CanvasDragMotion(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    tk::Handle top = tk::createWidget(tk::Kind::Toplevel, ".");
    tk::Handle canvas = tk::createWidget(tk::Kind::Canvas, top.path());
    const std::string path = canvas.path();
    tk::exec({"pack", path});
    const std::vector<tk::Handle> items = drawFlatItems(canvas, n);
    tk::update();
    const tk::Box box = tk::Canvas(canvas).bbox(items[0]);
    const int x = (box.x1 + box.x2) / 2;
    const int y = (box.y1 + box.y2) / 2;
    for (const char* pattern : {"<Enter>", "<Motion>", "<ButtonPress-1>"}) {
        tk::exec({"event", "generate", path, pattern, "-x", x, "-y", y, "-state", 0});
        tk::update();
    }
    int step = 0;
    for (auto _ : state) {
        const int dx = step++ % 2 ? -3 : 3;
        tk::exec({"event", "generate", path, "<Motion>", "-x", x + dx, "-y", y, "-state", 256});
        for (const tk::Handle& item : items) item.itemCommand("move", {double(dx), 0.0});
        tk::update();
    }
    tk::exec({"event", "generate", path, "<ButtonRelease-1>", "-x", x, "-y", y, "-state", 256});
    tk::exec({"destroy", top.path()});
}
BENCHMARK(BM_CanvasDragMotion)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
