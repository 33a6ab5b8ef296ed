// Small chart trees for the chart-tree tests. Items are stand-in handles
// whose identifying tag is a given text: equality of states, transitions and
// windows looks at nothing else, so no canvas is needed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "charts/ZevadOduda.h"
#include "model/ADT.h"
#include "model/StateADT.h"

namespace charttest {

using namespace qob;

inline Handle item(const std::string& tag) {
    return Handle::widget(tag, tk::Kind::Other, tk::HandleClass::CanvasItem);
}
inline Handle canvasOf(const std::string& tag) {
    return Handle::widget(".c" + tag, tk::Kind::Canvas, tk::HandleClass::Canvas);
}
inline Handle windowOf(const std::string& tag) {
    return Handle::widget(".w" + tag, tk::Kind::Toplevel, tk::HandleClass::Toplevel);
}

// A state drawn as an oval, its items named after it.
inline State st(const std::string& name) {
    State s = nullState(name);
    s.ctex = item("label:" + name);
    s.drawobj = A(item("oval:" + name));
    return s;
}

// The window record of a chart drawn in window `tag`.
inline ChartWnd wnd(const std::string& tag, bool focus = false) {
    ChartWnd w = chartWnd();
    w.canv = canvasOf(tag);
    w.cwnd = windowOf(tag);
    w.infocus = focus;
    return w;
}

inline TransInfo tr(const State& from, const State& to, int uid, const std::string& id,
                    const std::string& label = "") {
    TransInfo t = transInfo();
    t.fromstate = from;
    t.tostate = to;
    t.uid = uid;
    t.com = label.empty() ? id : label;
    t.tline = item("line:" + id);
    t.ttext = item("text:" + id);
    return t;
}

// A sequential chart whose first state is its default and current state; it
// has its own window, named like the chart, unless another is given.
inline ZevadOduda seq(const std::string& name, std::vector<State> states,
                      std::vector<TransInfo> trans = {}, std::vector<LocalVar> lvars = {},
                      std::optional<ChartWnd> window = std::nullopt) {
    State def = states.empty() ? nullState("") : states.front();
    return Seq(SeqC(name), window ? *window : wnd(name), std::move(states), def, def,
               std::move(trans), std::move(lvars));
}

// A sequential chart of one state named after the chart with a "0".
inline ZevadOduda seq1(const std::string& name) { return seq(name, {st(name + "0")}); }

inline EditorCell cellWith(const ZevadOduda& tree) {
    QobikInfo info;
    info.chart = tree;
    return EditorCell(info);
}

// The text form of a chart's name.
inline std::string nameOf(const ZevadOduda& chart) { return show(qob::charts::getChartName(chart)); }

// The names of states, the label texts of transitions, the names of charts.
template <class States>
std::vector<std::string> names(const States& states) {
    std::vector<std::string> out;
    for (const State& s : states) out.push_back(s.name);
    return out;
}
template <class Transitions>
std::vector<std::string> labels(const Transitions& trans) {
    std::vector<std::string> out;
    for (const TransInfo& t : trans) out.push_back(t.com);
    return out;
}
inline std::vector<std::string> chartNames(const std::vector<ZevadOduda>& charts) {
    std::vector<std::string> out;
    for (const ZevadOduda& c : charts) out.push_back(nameOf(c));
    return out;
}

// Runs body and gives the full text of the failure it raises ("" if none).
template <class Body>
std::string failureOf(Body&& body) {
    try {
        body();
    } catch (const base::UserError& e) {
        return e.fullText();
    }
    return "";
}

// "user error\nReason: " + message.
inline std::string full(const std::string& message) { return "user error\nReason: " + message; }

// The nested text of a top-down search that found nothing.
inline const std::string kEmptySearch =
    full("ZevadOduda: applyToTopChartUntil: " +
         full("ZevadOduda: applyToChartUntil: No such chart. Empty list"));
// The nested text of a top-down search over an empty editor.
inline const std::string kNoChartSearch =
    full("ZevadOduda: applyToTopChartUntil: " +
         full("ZevadOduda: applyToChartUntil: No chart defined"));

}  // namespace charttest
