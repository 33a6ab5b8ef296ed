// Costs that grow with the chart: one pointer-motion step of a dragged state
// with four line transitions (BM_DragStep), and deleting a state with two
// transitions with the redraws that follow until the program is idle
// (BM_DeleteState), each in a chart of T transitions. Needs a display (run
// under xvfb-run when none is set).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "charts/ChartEdits.h"
#include "charts/ChartLookups.h"
#include "charts/ZevadOduda.h"
#include "model/ADT.h"
#include "outlines/ChartBounds.h"
#include "tk/Tk.h"
#include "transitions/TransitionRedraw.h"

namespace {

using namespace qob;

const std::string kChart = "C";

struct Scene {
    Handle top, canvas;
    EditorCell cell;
    std::vector<State> states;
    int nextState = 0;
};

std::vector<std::string> stateTags(const std::string& name, const std::string& own) {
    return {"chart", "inchart" + kChart, name, "movewith" + name, own + name, "state"};
}

State drawState(Scene& scene, double x, double y) {
    const std::string name = "s" + std::to_string(scene.nextState++);
    State s = nullState(name);
    s.drawobj = A(tk::createItem(scene.canvas, tk::Kind::Oval, {x, y, x + 100, y + 40},
                                 {{"-width", 2}}, stateTags(name, "oval")));
    s.ctex = tk::createItem(scene.canvas, tk::Kind::Text, {x + 50, y + 20}, {{"-text", name}},
                            stateTags(name, "text"));
    return s;
}

TransInfo drawLine(Scene& scene, const State& from, const State& to, int uid) {
    TransInfo t = transInfo();
    t.fromstate = from;
    t.tostate = to;
    t.com = "go / stop";
    t.uid = uid;
    t.ttextpos = Orientation::LeftofLn;
    t.ttext = tk::createItem(scene.canvas, tk::Kind::Text, {0, 0},
                             {{"-text", t.com}, {"-font", "Helvetica"}},
                             {"chart", "inchart" + kChart, "tlabel" + from.name});
    t.tline = tk::createItem(scene.canvas, tk::Kind::Line, {1, 1, 10, 10, 20, 20},
                             {{"-smooth", "on"}, {"-arrow", "last"}},
                             {"chart", "inchart" + kChart, "transition", "from" + from.name,
                              "to" + to.name});
    return t;
}

// A chart of t transitions between t / 5 states in rows of 20, each state
// joined to its neighbours; the last state drawn is joined to exactly four
// others, spread over the chart.
Scene makeScene(int t) {
    Scene scene;
    scene.top = tk::createWidget(tk::Kind::Toplevel, ".");
    scene.canvas = tk::createWidget(tk::Kind::Canvas, scene.top.path(),
                                    {{"-width", 500}, {"-height", 400}});
    tk::pack(scene.canvas, {});
    const int n = std::max(10, t / 5);
    for (int i = 0; i < n; ++i) {
        scene.states.push_back(drawState(scene, 20 + (i % 20) * 160, 20 + (i / 20) * 100));
    }
    std::vector<TransInfo> trans;
    const State& last = scene.states[n - 1];
    for (int k = 1; k <= 4; ++k) {
        trans.push_back(drawLine(scene, last, scene.states[k * (n - 1) / 5], 1));
    }
    // The others: pairs (i, i + d) among the other states, two lines per pair.
    for (int d = 1; static_cast<int>(trans.size()) < t; ++d) {
        for (int i = 0; i + d < n - 1 && static_cast<int>(trans.size()) < t; ++i) {
            trans.push_back(drawLine(scene, scene.states[i], scene.states[i + d], 1));
            if (static_cast<int>(trans.size()) < t) {
                trans.push_back(drawLine(scene, scene.states[i + d], scene.states[i], 2));
            }
        }
    }
    ChartWnd wnd = chartWnd();
    wnd.canv = scene.canvas;
    wnd.cwnd = scene.top;
    wnd.infocus = true;
    wnd.boundbox = outlines::createChartBound(scene.cell, scene.canvas, SeqC(kChart), "");
    QobikInfo info;
    info.chart = Seq(SeqC(kChart), wnd, scene.states, scene.states[0], scene.states[0], trans, {});
    scene.cell.set(info);
    tk::exec({"wm", "deiconify", scene.top.path()});
    tk::update();
    transitions::installTransitionPass(scene.cell, scene.top);
    transitions::redrawWindowTransitions(scene.cell, scene.top);
    tk::update();
    return scene;
}

void BM_DragStep(benchmark::State& state) {
    Scene scene = makeScene(static_cast<int>(state.range(0)));
    const State dragged = scene.states.back();
    const EditorCell cell = scene.cell;
    int step = 0;
    for (auto _ : state) {
        // What the drag procedure does on a motion, then the line redraw.
        const int d = (step++ % 2 == 0) ? 3 : -3;
        tk::exec({scene.canvas.path(), "move", "movewith" + dragged.name, d, d});
        transitions::redrawTransMove(cell, [&] { return charts::updateS(cell, dragged); });
    }
    tk::exec({"destroy", scene.top.path()});
}
BENCHMARK(BM_DragStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_DeleteState(benchmark::State& state) {
    Scene scene = makeScene(static_cast<int>(state.range(0)));
    const EditorCell cell = scene.cell;
    for (auto _ : state) {
        // A new state with two transitions, deleted again.
        state.PauseTiming();
        const State victim = drawState(scene, 40, 2000);
        charts::addStatetoChart(cell, SeqC(kChart), victim);
        const TransInfo out = drawLine(scene, victim, scene.states[1], 1);
        const TransInfo in = drawLine(scene, scene.states[2], victim, 1);
        charts::addTransition(cell, SeqC(kChart), out);
        charts::addTransition(cell, SeqC(kChart), in);
        transitions::redrawWindowTransitions(cell, scene.top);
        tk::update();
        state.ResumeTiming();

        charts::deleteState(cell, victim);
        for (const TransInfo* t : {&out, &in}) {
            t->ttext.destroy();
            t->tline.destroy();
        }
        stateDelObjs(victim);
        transitions::requestTransitionPass(scene.top);
        tk::update();
    }
    tk::exec({"destroy", scene.top.path()});
}
BENCHMARK(BM_DeleteState)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
