// Deleting one operand of an And chart as its name's menu entry ("Delete
// Chart") does, with the redraws it causes until the program is idle
// (BM_DeleteChartPart): the operand holds N states and 2N transitions, the
// other operand a few. Needs a display (run under xvfb-run when none is
// set).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "chartwindow/QobikWnd.h"
#include "charts/ChartLookups.h"
#include "charts/ZevadOduda.h"
#include "model/ADT.h"
#include "outlines/ChartBounds.h"
#include "tk/Canvas.h"
#include "tk/Tk.h"
#include "tk/Widgets.h"
#include "tk/Window.h"
#include "transitions/TransitionRedraw.h"

namespace {

using namespace qob;

// Holds what one iteration builds and then tears down: the toplevel, its canvas, and the editor
// state cell whose chart becomes the And of "Keep" and "Part".
struct Scene {
    tk::Window top;
    tk::Canvas canvas;
    EditorCell cell;
    ChartName partName;  // the name of the operand to delete
};

// The state's oval is 100 by 40 with its top-left corner at (x, y), and its text sits at the
// oval's centre; both items carry the same tags except that one is "text" plus the name and the
// other "oval" plus the name.
State drawState(const tk::Canvas& canvas, const std::string& chart, const std::string& name,
                double x, double y) {
    // The "inchart" tag joined to the chart name is what the benchmark later searches to see that
    // all of the deleted operand's items are gone.
    auto tags = [&](const std::string& own) {
        return std::vector<std::string>{"chart", "inchart" + chart, own + name,
                                        "movewith" + name, name, "state"};
    };
    State s = nullState(name);
    s.ctex = canvas.text(x + 50, y + 20, {{"-text", name}}, tags("text"));
    s.drawobj = A(canvas.oval({x, y, x + 100, y + 40}, {{"-fill", "white"}}, tags("oval")));
    return s;
}

// Creates the label and a smoothed, arrowed line at fixed coordinates; makeScene runs the window's
// transition redraw only after every chart exists.
TransInfo drawTransition(const tk::Canvas& canvas, const std::string& chart, const State& from,
                         const State& to, int uid) {
    TransInfo t = transInfo();
    t.fromstate = from;
    t.tostate = to;
    t.com = "go / stop";
    t.uid = uid;
    // A loop is a transition whose two states compare equal: its label goes on top and both items
    // get movewith tags for its state, while a line gets from and to tags naming its two ends.
    const bool loop = from == to;
    t.ttextpos = loop ? Orientation::Top : Orientation::LeftofLn;
    std::vector<std::string> labelTags{"chart", "inchart" + chart, "tlabel" + from.name};
    if (loop) labelTags.push_back("movewith" + from.name);
    t.ttext = canvas.text(0, 0, {{"-text", t.com}}, labelTags);
    std::vector<std::string> lineTags{"chart", "inchart" + chart};
    if (loop) {
        lineTags.insert(lineTags.end(),
                        {"looptransition", "movewith" + from.name, "ifnewmovewith" + from.name});
    } else {
        lineTags.insert(lineTags.end(), {"transition", "from" + from.name, "to" + to.name});
    }
    t.tline = canvas.line({0, 0, 1, 1, 2, 2}, {{"-smooth", "on"}, {"-arrow", "last"}}, lineTags);
    return t;
}

// A sequential chart of n states in rows of 20 starting at y0, with 2n
// transitions: both ways between neighbours in a row, and a loop on each
// state that ends a row or the list.
ZevadOduda drawChart(const Scene& scene, const std::string& name, int n, double y0,
                     bool focus) {
    std::vector<State> states;
    for (int i = 0; i < n; ++i) {
        states.push_back(drawState(scene.canvas, name, name + std::to_string(i),
                                   20 + (i % 20) * 160, y0 + (i / 20) * 100));
    }
    std::vector<TransInfo> trans;
    for (int i = 0; i < n; ++i) {
        // For n = 45 the rows end at i = 19, 39 and 44, and those states get two loops each. Every
        // other state gets a pair with the next state, one each way, so each state adds two
        // transitions and i + 1 stays in range.
        const bool rowEnd = i % 20 == 19 || i == n - 1;
        if (!rowEnd) {
            trans.push_back(drawTransition(scene.canvas, name, states[i], states[i + 1], 1));
            trans.push_back(drawTransition(scene.canvas, name, states[i + 1], states[i], 2));
        } else {
            trans.push_back(drawTransition(scene.canvas, name, states[i], states[i], 10000));
            trans.push_back(drawTransition(scene.canvas, name, states[i], states[i], 10000));
        }
    }
    ChartWnd wnd = chartWnd();
    wnd.canv = scene.canvas;
    wnd.cwnd = scene.top;
    wnd.infocus = focus;
    // makeScene later takes field 0 of this bound box as the handle of the chart's name text.
    wnd.boundbox = outlines::createChartBound(scene.cell, scene.canvas, SeqC(name), "");
    // states[0] is both the default and the current state, so n must be at least 1.
    return Seq(SeqC(name), wnd, states, states[0], states[0], trans, {});
}

// Builds the whole view before timing: "Keep" with 5 states at y 20 and in focus, and "Part" with
// n states from y 400. Both become operands of one And held in the editor cell. It then binds the
// window and each name text, installs the transition pass and redraws.
Scene makeScene(int n) {
    Scene scene;
    scene.top = tk::toplevel(tk::rootWindow());
    scene.canvas = tk::canvas(scene.top, {{"-width", 500}, {"-height", 400}});
    tk::pack(scene.canvas, {});
    const ZevadOduda keep = drawChart(scene, "Keep", 5, 20, true);
    const ZevadOduda part = drawChart(scene, "Part", n, 400, false);
    ChartWnd wnd = chartWnd();
    wnd.canv = scene.canvas;
    wnd.cwnd = scene.top;
    wnd.boundbox = outlines::createChartBound(
        scene.cell, scene.canvas, AndC(SeqC("Keep"), SeqC("Part")), "");
    QobikInfo info;
    info.ctrwnd = scene.top;
    info.chart = And(wnd, outlines::andZevadOdudaBound(keep), outlines::andZevadOdudaBound(part));
    scene.cell.set(info);
    scene.top.deiconify();
    tk::update();
    chartwindow::chartWndBindings(scene.cell, scene.top, scene.canvas);
    for (const ZevadOduda& c : {keep, part}) {
        const Handle nameText = c.asSeq()->wnd.boundbox.field(0);
        chartwindow::chartNameBindings(scene.cell, scene.canvas, scene.top, c.asSeq()->name,
                                       nameText);
    }
    scene.partName = part.asSeq()->name;
    transitions::installTransitionPass(scene.cell, scene.top);
    transitions::redrawWindowTransitions(scene.cell, scene.top);
    outlines::redrawCanvas(scene.cell, scene.canvas);
    // Serves the redraws queued above so that none of them fall inside the timed deletion.
    tk::update();
    return scene;
}

// Deletion consumes the scene, so each iteration builds a new one with timing paused. Only the
// deletion and the update that serves what it queued are timed.
void BM_DeleteChartPart(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Scene scene = makeScene(n);
        state.ResumeTiming();

        // What the entry runs for the operand's name text in its window.
        chartwindow::deleteChartPart(scene.cell, scene.partName, scene.top);
        tk::update();

        state.PauseTiming();
        // Deletion counts as done when the top chart is a sequential chart rather than the And,
        // and no canvas item still carries Part's tag.
        if (charts::getTopZevadOduda(scene.cell).kind() != ZevadOduda::Kind::Seq ||
            !scene.canvas.find("inchartPart").empty()) {
            state.SkipWithError("the operand was not deleted");
        }
        // Destroying the window untimed keeps windows from piling up across iterations.
        scene.top.destroy();
        tk::update();
        state.ResumeTiming();
    }
}
// The iterations are fixed at five because each one needs a full untimed scene setup.
BENCHMARK(BM_DeleteChartPart)->Arg(100)->Arg(1000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
