// A minimal chart window for the transition tests: a mapped toplevel with a
// canvas, states drawn with the tags the chart windows give them, and a
// sequential chart in focus holding them.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "charts/ChartLookups.h"
#include "charts/ZevadOduda.h"
#include "model/ADT.h"
#include "model/StateADT.h"
#include "outlines/Bindings.h"
#include "outlines/ChartBounds.h"
#include "tests/support/GuiTest.h"
#include "tk/Tk.h"
#include "transitions/TransitionCanvas.h"
#include "transitions/TransitionGeometry.h"

namespace transtest {

using namespace qob;

struct Window {
    Handle top, canvas;
};

inline Window makeWindow(int width = 500, int height = 400) {
    Window w;
    w.top = tk::createWidget(tk::Kind::Toplevel, ".");
    w.canvas = tk::createWidget(tk::Kind::Canvas, w.top.path(),
                                {{"-width", width}, {"-height", height},
                                 {"-background", "white"}});
    tk::pack(w.canvas, {});
    // Its bindings go where a chart window's go.
    outlines::joinChartTags(w.top, w.canvas);
    qobtest::mapWindow(w.top.path());
    return w;
}

// The tags every item of a state carries, then the shape's or label's own.
inline std::vector<std::string> stateTags(const std::string& chart, const std::string& name,
                                          const std::string& own) {
    return {"chart", "inchart" + chart, name, "movewith" + name, own + name, "state"};
}

// A state whose shape's box (outline included) is (x1, y1, x2, y2): an oval
// for Atomic, a rectangle for Decomposed, drawn 2 pixels wide inside the
// box, with its label above it.
inline State drawState(const Window& w, const std::string& chart, const std::string& name,
                       int x1, int y1, int x2, int y2, StateType type = StateType::Atomic) {
    const bool atomic = type == StateType::Atomic;
    Handle shape = tk::createItem(w.canvas, atomic ? tk::Kind::Oval : tk::Kind::Rectangle,
                                  {x1 + 1.0, y1 + 1.0, x2 - 1.0, y2 - 1.0},
                                  {{"-width", 2}, {"-outline", "Black"}},
                                  stateTags(chart, name, atomic ? "oval" : "rectangle"));
    Handle text = tk::createItem(w.canvas, tk::Kind::Text, {(x1 + x2) / 2.0, (y1 + y2) / 2.0},
                                 {{"-text", name}}, stateTags(chart, name, "text"));
    State s = nullState(name);
    s.ctex = text;
    s.stype = type;
    s.drawobj = atomic ? A(shape) : D(shape);
    return s;
}

// The window record of a chart of that name drawn in the window, with its
// outline items.
inline ChartWnd record(const Window& w, const std::string& name, bool focus) {
    ChartWnd r = chartWnd();
    r.canv = w.canvas;
    r.cwnd = w.top;
    r.infocus = focus;
    r.boundbox = outlines::createChartBound(EditorCell(), w.canvas, SeqC(name), "");
    return r;
}

// A sequential chart drawn in the window; its first state is the default.
inline ZevadOduda seqChart(const std::string& name, const Window& w, std::vector<State> states,
                           std::vector<TransInfo> trans = {}, bool focus = true) {
    const State def = states.empty() ? nullState("") : states.front();
    return Seq(SeqC(name), record(w, name, focus), std::move(states), def, def, std::move(trans),
               {});
}

// The same chart with another transition list.
inline ZevadOduda withTransitions(const ZevadOduda& chart, std::vector<TransInfo> trans) {
    const SeqChart* s = chart.asSeq();
    return Seq(s->name, s->wnd, s->states, s->defstate, s->curstate, std::move(trans), s->lvars);
}

// The items of a line from `from` to `to` in the chart, numbered uid, as the
// transition drawer creates them (label first, then the line at its
// placeholder points), and its record; nothing is placed yet.
inline TransInfo lineItems(const Window& w, const std::string& chart, const State& from,
                           const State& to, int uid, const std::string& label) {
    TransInfo t = transInfo();
    t.fromstate = from;
    t.tostate = to;
    t.com = label;
    t.uid = uid;
    t.ttextpos = Orientation::LeftofLn;
    t.ttext = tk::createItem(w.canvas, tk::Kind::Text, {0, 0},
                             {{"-text", label}, {"-font", "Helvetica"}},
                             {"chart", "inchart" + chart, "tlabel" + from.name});
    t.tline = tk::createItem(w.canvas, tk::Kind::Line, {1, 1, 10, 10, 20, 20},
                             {{"-smooth", "on"}, {"-arrow", "last"}},
                             {"chart", "inchart" + chart, "transition", "from" + from.name,
                              "to" + to.name});
    return t;
}

inline EditorCell cellWith(const ZevadOduda& tree) {
    QobikInfo info;
    info.chart = tree;
    return EditorCell(info);
}

// The items of a loop on s as the transition drawer creates them (label
// first, then the loop at its placeholder points), and its record on the
// side; nothing is placed yet.
inline TransInfo loopItems(const Window& w, const std::string& chart, const State& s,
                           Orientation side, const std::string& label) {
    TransInfo t = transInfo();
    t.fromstate = s;
    t.tostate = s;
    t.com = label;
    t.uid = 10000;
    t.ttextpos = side;
    t.ttext = tk::createItem(w.canvas, tk::Kind::Text, {0, 0},
                             {{"-text", label}, {"-font", "Helvetica"}},
                             {"chart", "inchart" + chart, "tlabel" + s.name, "movewith" + s.name});
    t.tline = tk::createItem(w.canvas, tk::Kind::Line, {0, 0, 0, 1},
                             {{"-smooth", "on"}, {"-splinesteps", 100}, {"-arrow", "last"}},
                             {"chart", "inchart" + chart, "looptransition", "movewith" + s.name,
                              "ifnewmovewith" + s.name});
    return t;
}

// The transitions of the sequential chart of that name as the tree holds
// them; the tree's copy of one transition; "label:uid" of each, in order.
inline std::vector<TransInfo> storedIn(const EditorCell& cell, const std::string& chart) {
    return charts::getZevadOduda(cell, SeqC(chart)).asSeq()->trans.toVector();
}
inline TransInfo storedCopy(const EditorCell& cell, const TransInfo& t) {
    return charts::updateT(cell, t);
}
inline std::vector<std::string> numbering(const EditorCell& cell, const std::string& chart) {
    std::vector<std::string> out;
    for (const TransInfo& t : storedIn(cell, chart)) out.push_back(t.com + ":" + std::to_string(t.uid));
    return out;
}

// The coordinates of an item as integers.
inline std::vector<int> coordsOf(const Handle& item) {
    std::vector<int> out;
    for (const std::string& word : tk::splitList(item.itemCommand("coords"))) {
        out.push_back(static_cast<int>(std::lround(std::stod(word))));
    }
    return out;
}

inline Box boxOf(const Handle& item) { return tk::bboxOf({item}); }

// The tags of an item, as a list.
inline std::vector<std::string> tagsOf(const Handle& item) {
    return tk::splitList(item.cget("-tags"));
}

// The points a line should have: the kinds on the canvas, the states'
// current boxes, n lines joining them, the line's own number.
inline std::vector<int> expectedPoints(const TransInfo& t, int n, const Handle& canvas) {
    const EditorCell none;
    const qob::transitions::LineLayout l = qob::transitions::layoutLine(qob::transitions::stateKindOnCanvas(none, t.fromstate, canvas),
                                    stateFBBox(t.fromstate),
                                    qob::transitions::stateKindOnCanvas(none, t.tostate, canvas),
                                    stateFBBox(t.tostate), n, t.uid);
    return {l.from.x, l.from.y, l.middle.x, l.middle.y, l.to.x, l.to.y};
}

// Whether the label sits where the line's current geometry puts it: on the
// given side, or on the side the geometry chooses.
inline bool labelInPlace(const TransInfo& t, int n, const Handle& canvas,
                         std::optional<Orientation> side = std::nullopt) {
    const EditorCell none;
    const qob::transitions::LineLayout l = qob::transitions::layoutLine(
        qob::transitions::stateKindOnCanvas(none, t.fromstate, canvas), stateFBBox(t.fromstate),
        qob::transitions::stateKindOnCanvas(none, t.tostate, canvas), stateFBBox(t.tostate), n,
        t.uid);
    TransInfo r = t;
    r.c = l.c;
    r.midpoint = l.midpoint;
    r.ttextpos = side ? *side : qob::transitions::chooseLabelSide(none, r).ttextpos;
    return qob::transitions::lineLabelMove(r.ttextpos, boxOf(t.tline), boxOf(t.ttext),
                                           r.midpoint) == (Point{0, 0});
}

// Two states a and b of chart C in a window of their own, the chart in
// focus.
class TwoStatesTest : public qobtest::GuiTest {
protected:
    void SetUp() override {
        w = makeWindow();
        a = drawState(w, "C", "a", 60, 60, 160, 100);
        b = drawState(w, "C", "b", 300, 220, 400, 260);
        cell = cellWith(seqChart("C", w, {a, b}));
    }

    std::vector<TransInfo> stored(const std::string& chart = "C") const {
        return storedIn(cell, chart);
    }
    TransInfo storedCopy(const TransInfo& t) const { return transtest::storedCopy(cell, t); }
    std::vector<std::string> order() const { return numbering(cell, "C"); }

    Window w;
    State a, b;
    EditorCell cell;
};

}  // namespace transtest
