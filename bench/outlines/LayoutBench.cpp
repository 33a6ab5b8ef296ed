// Cost of redrawing one chart window's outlines (layout and focus colours)
// for an And of two sequential charts with N states in total. Needs a display
// (run under xvfb-run when none is set).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "charts/ZevadOduda.h"
#include "model/ADT.h"
#include "outlines/ChartBounds.h"
#include "tk/Tk.h"

namespace {

using namespace qob;

// Fills a default chart window record with the shared toplevel, canvas, bound box and focus flag.
ChartWnd windowRecord(const Handle& top, const Handle& canvas, ChartBound bound, bool focus) {
    ChartWnd w = chartWnd();
    w.canv = canvas;
    w.cwnd = top;
    w.boundbox = std::move(bound);
    w.infocus = focus;
    return w;
}

// A sequential chart of n states in rows of 20, drawn from (x0, y0).
ZevadOduda drawChart(const EditorCell& cell, const Handle& top, const Handle& canvas,
                     const std::string& name, int n, int x0, int y0, bool focus) {
    std::vector<State> states;
    for (int i = 0; i < n; ++i) {
        const std::string sname = name + "s" + std::to_string(i);
        // Each state takes a 120 by 60 cell; for example, i = 25 gives x = x0 + 600 and y = y0 +
        // 60.
        const double x = x0 + (i % 20) * 120, y = y0 + (i / 20) * 60;
        const std::vector<std::string> tags{"chart", "inchart" + name, sname, "movewith" + sname,
                                            "oval" + sname, "state"};
        State s = nullState(sname);
        s.drawobj = A(tk::createItem(canvas, tk::Kind::Oval, {x, y, x + 100, y + 40}, {}, tags));
        s.ctex = tk::createItem(canvas, tk::Kind::Text, {x + 50, y + 20}, {{"-text", sname}}, tags);
        states.push_back(s);
    }
    ChartBound bound = outlines::createChartBound(cell, canvas, SeqC(name), "");
    // states.front() is both the default and the current state, so n must be at least 1 (n of at
    // least 2 in the benchmark).
    return Seq(SeqC(name), windowRecord(top, canvas, bound, focus), states, states.front(),
               states.front(), {}, {});
}

// The And tree is built once outside the loop, and only redrawCanvas is timed, repeatedly on the
// same cell and canvas.
void BM_LayoutCanvas(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Handle top = tk::createWidget(tk::Kind::Toplevel, ".");
    Handle canvas = tk::createWidget(tk::Kind::Canvas, top.path());
    EditorCell cell;
    // Both halves start at (20, 20), so their states overlap on the canvas. For odd n, "second"
    // gets the extra state.
    ZevadOduda first = drawChart(cell, top, canvas, "first", n / 2, 20, 20, false);
    ZevadOduda second = drawChart(cell, top, canvas, "second", n - n / 2, 20, 20, true);
    ChartBound bound = outlines::createChartBound(cell, canvas, AndC(SeqC("first"), SeqC("second")), "");
    ZevadOduda chart = And(windowRecord(top, canvas, bound, false), first, second);
    QobikInfo info;
    info.chart = chart;
    cell.set(info);
    for (auto _ : state) {
        outlines::redrawCanvas(cell, canvas);
    }
    state.SetItemsProcessed(state.iterations() * n);
    // Destroying the toplevel takes its canvas and every item drawn on it with it.
    tk::exec({"destroy", top.path()});
}
BENCHMARK(BM_LayoutCanvas)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
