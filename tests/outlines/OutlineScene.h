// Chart trees drawn on real canvases for the outline tests: states as ovals
// with the tags of the shared vocabulary, every chart with the outline items
// createChartBound makes for it, window records pointing at the real canvas
// and toplevel.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "charts/ZevadOduda.h"
#include "model/ADT.h"
#include "outlines/ChartBounds.h"
#include "tests/charts/ChartFixtures.h"
#include "tests/support/GuiTest.h"
#include "tests/tk/CanvasWindow.h"
#include "tk/Tk.h"

namespace qob::outlines {
inline std::ostream& operator<<(std::ostream& out, const Area& a) {
    return out << "(" << a.x1 << ", " << a.y1 << ", " << a.x2 << ", " << a.y2 << ")";
}
}  // namespace qob::outlines

namespace outlinetest {

using namespace qob;
using qob::outlines::Area;
using charttest::cellWith;
using charttest::failureOf;
using charttest::full;

// One chart window: a mapped toplevel with a canvas.
using Scene = qobtest::CanvasWindow;
inline Scene makeScene() { return qobtest::makeCanvasWindow(); }

inline ChartWnd windowRecord(const Scene& scene, ChartBound bound, bool focus) {
    ChartWnd w = chartWnd();
    w.canv = scene.canvas;
    w.cwnd = scene.top;
    w.boundbox = std::move(bound);
    w.infocus = focus;
    return w;
}

// A state of the chart drawn as an oval in the box, tagged as the chart
// windows tag placed states.
inline State drawState(const Scene& scene, const std::string& chart, const std::string& name,
                       Area box) {
    State s = nullState(name);
    std::vector<std::string> tags{"chart", "inchart" + chart, name, "movewith" + name,
                                  "oval" + name, "state"};
    s.drawobj = A(tk::createItem(scene.canvas, tk::Kind::Oval,
                                 {double(box.x1), double(box.y1), double(box.x2), double(box.y2)},
                                 {{"-outline", "Black"}}, tags));
    tags[4] = "text" + name;
    s.ctex = tk::createItem(scene.canvas, tk::Kind::Text,
                            {(box.x1 + box.x2) / 2.0, (box.y1 + box.y2) / 2.0},
                            {{"-text", name}}, tags);
    return s;
}

// A sequential chart with one state per box, drawn in the scene.
inline ZevadOduda drawSeq(const Scene& scene, const std::string& name, const std::vector<Area>& boxes,
                          bool focus = false) {
    EditorCell unused;
    std::vector<State> states;
    for (size_t i = 0; i < boxes.size(); ++i) {
        states.push_back(drawState(scene, name, name + "s" + std::to_string(i), boxes[i]));
    }
    ChartBound bound = outlines::createChartBound(unused, scene.canvas, SeqC(name), "");
    State def = states.empty() ? nullState("") : states.front();
    return Seq(SeqC(name), windowRecord(scene, bound, focus), states, def, def, {}, {});
}

// An And chart of the two parts, drawn in the scene; the parts' outlines are
// hidden as when a chart is composed.
inline ZevadOduda drawAnd(const Scene& scene, const ZevadOduda& first, const ZevadOduda& second,
                          bool focus = false) {
    EditorCell unused;
    ChartName name = AndC(charts::getChartName(first), charts::getChartName(second));
    ChartBound bound = outlines::createChartBound(unused, scene.canvas, name, "");
    outlines::andZevadOdudaBound(first);
    outlines::andZevadOdudaBound(second);
    return And(windowRecord(scene, bound, focus), first, second);
}

inline ZevadOduda drawFeedback(const Scene& scene, const ZevadOduda& inner, const std::string& sigs,
                               bool focus = false) {
    EditorCell unused;
    ChartName name = FeedbackC(charts::getChartName(inner));
    ChartBound bound = outlines::createChartBound(unused, scene.canvas, name, sigs);
    return Feedback(windowRecord(scene, bound, focus), inner, sigs);
}

// Tk's box of items.
inline Area box(const std::vector<Handle>& items) {
    tk::Box b = tk::bboxOf(items);
    return Area{b.x1, b.y1, b.x2, b.y2};
}
inline Area box(const Handle& item) { return box(std::vector<Handle>{item}); }

// The coordinates of an item as Tk holds them.
inline std::vector<std::string> coordsOf(const Handle& item) {
    return tk::splitList(item.itemCommand("coords"));
}

// Every item of the canvas with its coordinates, in stacking order.
inline std::vector<std::pair<std::string, std::string>> snapshot(const tk::Handle& canvas) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const std::string& id : tk::splitList(tk::eval({canvas.path(), "find", "all"}))) {
        out.emplace_back(id, tk::eval({canvas.path(), "coords", id}));
    }
    return out;
}

// The tags of an item without the identifying tag the layer gives it.
inline std::vector<std::string> tagsOf(const Handle& item) {
    std::vector<std::string> tags = tk::splitList(item.itemCommand("gettags"));
    std::vector<std::string> out;
    for (const std::string& t : tags) {
        if (!tk::isItemTagForm(t)) out.push_back(t);
    }
    return out;
}

inline bool inside(const Area& a, const Area& b) { return outlines::areaInside(a, b); }

}  // namespace outlinetest
