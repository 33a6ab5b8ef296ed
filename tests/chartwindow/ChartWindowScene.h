// Chart windows on a real Tk for the chart-window tests: a control panel and
// mapped chart windows whose canvases scroll over the maximal chart area,
// placed states tagged as the chart windows tag them after a drop, line
// transitions and loops with the transition drawer's tags, outlines, and the
// editor cell holding the tree. A scene's windows have every binding of a
// chart window (chartWndBindings); states follow the pointer through the Tcl
// drag procedures and redraw their lines as placed states do.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chartwindow/QobikWnd.h"
#include "charts/ChartEdits.h"
#include "charts/ChartFocus.h"
#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "charts/ZevadOduda.h"
#include "model/ADT.h"
#include "outlines/Bindings.h"
#include "outlines/ChartBounds.h"
#include "tests/support/ExitStandIn.h"
#include "tests/support/GuiTest.h"
#include "tk/Canvas.h"
#include "tk/Tk.h"
#include "tk/Widgets.h"
#include "tk/Window.h"
#include "transitions/TransitionCanvas.h"
#include "transitions/TransitionRedraw.h"

namespace cwtest {

using namespace qob;

// One chart window: a toplevel with a 500 x 400 canvas whose window
// coordinates are its canvas coordinates until it is scrolled.
struct ChartWindow {
    tk::Window top;
    tk::Canvas canvas;
};

inline ChartWindow makeWindow(const std::string& geometry = "+300+200") {
    ChartWindow w;
    w.top = tk::toplevel(tk::rootWindow());
    w.top.geometry(geometry);
    w.canvas = tk::canvas(w.top, {{"-width", outlines::wndwidth},
                                  {"-height", outlines::wndheight},
                                  {"-highlightthickness", 0},
                                  {"-borderwidth", 0},
                                  {"-background", "white"},
                                  {"-scrollregion", tk::List{{"0", "0", "12000", "9600"}}}});
    tk::pack(w.canvas, {});
    qobtest::mapWindow(w.top.path());
    return w;
}

inline ChartWnd record(const ChartWindow& w, ChartBound bound, bool focus = false) {
    ChartWnd r = chartWnd();
    r.canv = w.canvas;
    r.cwnd = w.top;
    r.boundbox = std::move(bound);
    r.infocus = focus;
    return r;
}

// The tags of a placed state's label or shape ("text", "oval", "outeroval").
inline std::vector<std::string> placedTags(const std::string& chart, const std::string& name,
                                           const std::vector<std::string>& own) {
    std::vector<std::string> tags{"chart", "inchart" + chart};
    tags.insert(tags.end(), own.begin(), own.end());
    tags.insert(tags.end(), {"movewith" + name, name, "state"});
    return tags;
}

// A placed state centred on (x, y): its label, then its oval (the default
// state: an outer and an inner oval; a decomposed state: rectangles), the
// label raised above them.
inline State drawState(const ChartWindow& w, const std::string& chart, const std::string& name,
                       int x, int y, bool isDefault = false,
                       StateType type = StateType::Atomic) {
    State s = nullState(name);
    s.ctex = w.canvas.text(x, y, {{"-text", name}, {"-anchor", "c"}, {"-font", "Helvetica"}},
                           placedTags(chart, name, {"text" + name}));
    const tk::Box label = w.canvas.bbox(s.ctex);
    const Box b = chartwindow::stateBoxFromText(y, label.x1, label.x2);
    const std::vector<double> box{double(b.x1), double(b.y1), double(b.x2), double(b.y2)};
    const tk::Options look{{"-fill", "white"}, {"-outline", "Black"}};
    const bool atomic = type == StateType::Atomic;
    const tk::Kind kind = atomic ? tk::Kind::Oval : tk::Kind::Rectangle;
    const std::string shape = atomic ? "oval" : "rectangle";
    s.stype = type;
    if (isDefault) {
        Handle outer = w.canvas.create(
            kind, box, look, placedTags(chart, name, {"outer" + shape + name, shape + name}));
        Handle inner = w.canvas.create(kind, {box[0] + 2, box[1] + 2, box[2] - 2, box[3] - 2},
                                       look, placedTags(chart, name, {shape + name}));
        s.drawobj = atomic ? DefA(outer, inner) : DefD(outer, inner);
    } else {
        Handle one = w.canvas.create(kind, box, look, placedTags(chart, name, {shape + name}));
        s.drawobj = atomic ? A(one) : D(one);
    }
    w.canvas.raise(s.ctex);
    return s;
}

// A line from `from` to `to` or, when they are the same state, a loop on
// the side; its items as the transition drawer creates them (label, then
// line); placed by place() once the tree holds it.
inline TransInfo drawTransition(const ChartWindow& w, const std::string& chart, const State& from,
                                const State& to, const std::string& label, int uid = 1,
                                Orientation side = Orientation::Top) {
    TransInfo t = transInfo();
    t.fromstate = from;
    t.tostate = to;
    t.com = label;
    const bool loop = from == to;
    t.uid = loop ? 10000 : uid;
    t.ttextpos = loop ? side : Orientation::LeftofLn;
    std::vector<std::string> labelTags{"chart", "inchart" + chart, "tlabel" + from.name};
    if (loop) labelTags.push_back("movewith" + from.name);
    t.ttext = w.canvas.text(0, 0, {{"-text", label}, {"-font", "Helvetica"}}, labelTags);
    std::vector<std::string> lineTags{"chart", "inchart" + chart};
    if (loop) {
        lineTags.insert(lineTags.end(),
                        {"looptransition", "movewith" + from.name, "ifnewmovewith" + from.name});
    } else {
        lineTags.insert(lineTags.end(), {"transition", "from" + from.name, "to" + to.name});
    }
    t.tline = w.canvas.line({0, 0, 1, 1, 2, 2}, {{"-smooth", "on"}, {"-arrow", "last"}}, lineTags);
    return t;
}

// A sequential chart drawn in the window with its outline; its first state
// is its default and current state.
inline ZevadOduda seqChart(const ChartWindow& w, const std::string& name, std::vector<State> states,
                           std::vector<TransInfo> trans = {}, bool focus = false,
                           std::vector<LocalVar> lvars = {}) {
    const ChartBound bound = outlines::createChartBound(EditorCell(), w.canvas, SeqC(name), "");
    const State def = states.empty() ? nullState("") : states.front();
    return Seq(SeqC(name), record(w, bound, focus), std::move(states), def, def, std::move(trans),
               std::move(lvars));
}

// Two charts composed in the window: the parts' outlines hidden as a
// composition hides them.
inline ZevadOduda andChart(const ChartWindow& w, const ZevadOduda& first,
                           const ZevadOduda& second, bool focus = false) {
    const ChartName name = AndC(charts::getChartName(first), charts::getChartName(second));
    const ChartBound bound = outlines::createChartBound(EditorCell(), w.canvas, name, "");
    return And(record(w, bound, focus), outlines::andZevadOdudaBound(first),
               outlines::andZevadOdudaBound(second));
}

inline ZevadOduda feedbackChart(const ChartWindow& w, const ZevadOduda& inner,
                                const std::string& sigs, bool focus = false) {
    const ChartBound bound = outlines::createChartBound(
        EditorCell(), w.canvas, FeedbackC(charts::getChartName(inner)), sigs);
    return Feedback(record(w, bound, focus), inner, sigs);
}

// A decomposition of the master's states by their sub-charts.
inline ZevadOduda decChart(const ZevadOduda& master, std::vector<Decomposition> decs) {
    return Dec(master, std::move(decs));
}

// A test with a control panel, the drag procedures defined, the quit action
// counted instead of ending the process, and no grab left behind.
class SceneTest : public qobtest::GuiTest {
protected:
    void SetUp() override {
        chartwindow::defTclProcs();
        panel = tk::toplevel(tk::rootWindow());
        panel.geometry("+20+20");
        qobtest::mapWindow(panel.path());
        qobtest::forceFocus(panel.path());
        exit_.emplace([this] { ++quits; });
    }
    void TearDown() override {
        exit_.reset();
        EXPECT_EQ(tk::grabCurrent(), "");
        qobtest::GuiTest::TearDown();
    }

    tk::Window panel;
    int quits = 0;
    std::optional<qobtest::ExitStandIn> exit_;
};

// Counts the times a sequence sent to the window by name reaches it.
inline std::shared_ptr<int> countSequence(const Handle& window, const std::string& sequence) {
    auto count = std::make_shared<int>(0);
    tk::routeSequence(sequence);
    window.bind(sequence, [count] { ++*count; }, true);
    return count;
}

// A chart "Main" (states "Idle", its default, and "Work") whose state
// "Work" is refined by the chart "Work" (its default "W0") in a window of
// its own; "Main" has the focus.
struct Decomposed {
    ChartWindow top, sub;
    State refined;
    ZevadOduda tree;
};

inline Decomposed drawDecomposed(std::vector<LocalVar> lvars = {}) {
    Decomposed d;
    d.top = makeWindow();
    d.sub = makeWindow("+380+280");
    const State idle = drawState(d.top, "Main", "Idle", 100, 100, true);
    d.refined = drawState(d.top, "Main", "Work", 300, 100, false, StateType::Decomposed);
    const ZevadOduda sub = seqChart(d.sub, "Work", {drawState(d.sub, "Work", "W0", 100, 100, true)});
    d.tree = decChart(seqChart(d.top, "Main", {idle, d.refined}, {}, true, std::move(lvars)),
                      {{d.refined, sub}});
    return d;
}

// The editor cell of a scene: the tree and the control panel.
inline EditorCell editorCell(const ZevadOduda& tree, const Handle& panel) {
    QobikInfo info;
    info.ctrwnd = panel;
    info.chart = tree;
    return EditorCell(info);
}

// Puts the lines and loops of every sequential chart of the tree in place,
// lays out every window's outline, and gives each window the bindings of a
// chart window, each line's window its transition pass, and each placed
// state the bindings that redraw its lines while it is dragged.
inline void placeAll(const EditorCell& cell) {
    const ZevadOduda tree = charts::getTopZevadOduda(cell);
    std::vector<Handle> windows, canvases;
    charts::forEachChart(tree, [&](const ZevadOduda& chart) {
        const SeqChart* seq = chart.asSeq();
        if (!seq) return;
        if (std::find(windows.begin(), windows.end(), seq->wnd.cwnd) == windows.end()) {
            windows.push_back(seq->wnd.cwnd);
            canvases.push_back(seq->wnd.canv);
        }
        for (const TransInfo& t : seq->trans) {
            if (t.fromstate == t.tostate) {
                transitions::placeLoop(t.tline, t.ttextpos, t.fromstate, t.ttext);
            } else {
                transitions::redrawAfterDrop(cell, seq->wnd.canv, t);
                transitions::installTransitionPass(cell, seq->wnd.cwnd);
            }
        }
        for (const State& s : seq->states) {
            tk::BindOptions motion;
            motion.pattern = "<B1-Motion>";
            stateObjBindArgs(s, motion, [cell, s](const std::vector<std::string>&) {
                transitions::redrawTransMove(cell, [cell, s] { return charts::updateS(cell, s); });
            });
        }
    });
    for (size_t i = 0; i < windows.size(); ++i) {
        chartwindow::chartWndBindings(cell, windows[i], canvases[i]);
        outlines::redrawCanvas(cell, canvases[i]);
    }
    qobtest::pump();
}

// ---------------------------------------------------------------------------
// Steps run from inside a modal wait (a dialog, the report window): each is
// a virtual event on a withdrawn window of the driver, handled by the first
// event loop that takes events, in the order queued.

class Driver {
public:
    Driver() : steps_(std::make_shared<std::deque<std::function<void()>>>()) {
        window_ = tk::toplevel(tk::rootWindow());
        window_.withdraw();
        // Events reach a toplevel only once it has its X window.
        tk::exec({"winfo", "id", window_.path()});
        auto steps = steps_;
        window_.bind("<<DriverStep>>", [steps] {
            if (steps->empty()) return;
            std::function<void()> step = std::move(steps->front());
            steps->pop_front();
            step();
        });
    }
    void later(std::function<void()> step) {
        steps_->push_back(std::move(step));
        tk::exec({"event", "generate", window_.path(), "<<DriverStep>>", "-when", "tail"});
    }
    size_t pending() const { return steps_->size(); }

private:
    tk::Window window_;
    std::shared_ptr<std::deque<std::function<void()>>> steps_;
};

// The most recent toplevel child of the parent with that title (a
// placeholder when none).
inline tk::Window dialogOf(const Handle& parent, const std::string& title) {
    if (!tk::exists(parent.path())) return tk::Window();
    const std::vector<std::string> children = tk::Widget(parent).children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (tk::eval({"winfo", "class", *it}) != "Toplevel") continue;
        if (tk::eval({"wm", "title", *it}) == title) {
            return tk::Window(Handle::widget(*it, tk::Kind::Toplevel, tk::HandleClass::Toplevel));
        }
    }
    return tk::Window();
}

// The first button of a window (or of its descendants) showing the text.
inline tk::Button buttonOf(const Handle& window, const std::string& text) {
    std::vector<std::string> todo{window.path()};
    while (!todo.empty()) {
        const std::string path = todo.front();
        todo.erase(todo.begin());
        if (tk::eval({"winfo", "class", path}) == "Button" &&
            tk::eval({path, "cget", "-text"}) == text) {
            return tk::Button(Handle::widget(path, tk::Kind::Button));
        }
        for (const std::string& child : tk::splitList(tk::eval({"winfo", "children", path}))) {
            todo.push_back(child);
        }
    }
    return tk::Button();
}

// The first entry of a window (or of its descendants).
inline tk::Entry entryOf(const Handle& window) {
    std::vector<std::string> todo{window.path()};
    while (!todo.empty()) {
        const std::string path = todo.front();
        todo.erase(todo.begin());
        if (tk::eval({"winfo", "class", path}) == "Entry") {
            return tk::Entry(Handle::widget(path, tk::Kind::Entry));
        }
        for (const std::string& child : tk::splitList(tk::eval({"winfo", "children", path}))) {
            todo.push_back(child);
        }
    }
    return tk::Entry();
}

// The texts of the labels of a window and its descendants.
inline std::vector<std::string> labelTexts(const Handle& window) {
    std::vector<std::string> out, todo{window.path()};
    while (!todo.empty()) {
        const std::string path = todo.front();
        todo.erase(todo.begin());
        if (tk::eval({"winfo", "class", path}) == "Label") {
            out.push_back(tk::eval({path, "cget", "-text"}));
        }
        for (const std::string& child : tk::splitList(tk::eval({"winfo", "children", path}))) {
            todo.push_back(child);
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// Generated pointer input on a canvas (window coordinates)

// Moves the pointer over the canvas. With no button held the real pointer
// is warped there too (Tk then knows which item is under it). With a button
// held it is not: the server would report the warp as a motion without the
// button, and the canvas would pick a new current item as if it had been
// released.
inline void pointerTo(const tk::Canvas& c, int x, int y, int buttonMask = 0) {
    tk::Command cmd{"event", "generate", c.path(), "<Motion>", "-x", x, "-y", y, "-state",
                    buttonMask};
    if (buttonMask == 0) cmd.insert(cmd.end(), {"-warp", "1"});
    tk::exec(cmd);
    qobtest::pump();
}

inline void press(const tk::Canvas& c, int button, int x, int y) {
    tk::exec({"event", "generate", c.path(), "<ButtonPress-" + std::to_string(button) + ">", "-x",
              x, "-y", y});
    qobtest::pump();
}

inline void release(const tk::Canvas& c, int button, int x, int y) {
    const int mask = button == 1 ? 256 : button == 2 ? 512 : 1024;
    tk::exec({"event", "generate", c.path(), "<ButtonRelease-" + std::to_string(button) + ">",
              "-x", x, "-y", y, "-state", mask});
    qobtest::pump();
}

// Presses a button at the first point, moves through the points with it held
// (in `steps` steps to each), and releases it at the last.
inline void drag(const tk::Canvas& c, int button, std::vector<std::pair<int, int>> points,
                 int steps = 4, const std::function<void()>& whileHeld = nullptr) {
    const int mask = button == 1 ? 256 : button == 2 ? 512 : 1024;
    pointerTo(c, points.front().first, points.front().second);
    press(c, button, points.front().first, points.front().second);
    std::pair<int, int> at = points.front();
    for (size_t i = 1; i < points.size(); ++i) {
        for (int k = 1; k <= steps; ++k) {
            const int x = at.first + (points[i].first - at.first) * k / steps;
            const int y = at.second + (points[i].second - at.second) * k / steps;
            pointerTo(c, x, y, mask);
        }
        at = points[i];
    }
    if (whileHeld) whileHeld();
    release(c, button, at.first, at.second);
}

// ---------------------------------------------------------------------------
// What the canvas shows

inline std::vector<double> coordsOf(const Handle& item) {
    std::vector<double> out;
    for (const std::string& w : tk::splitList(item.itemCommand("coords"))) {
        out.push_back(tk::toDouble(w));
    }
    return out;
}

inline bool exists(const Handle& item) { return !item.itemCommand("type").empty(); }

// The tags of an item without the layer's own identifying tag and Tk's
// "current".
inline std::vector<std::string> tagsOf(const Handle& item) {
    std::vector<std::string> out;
    for (const std::string& t : tk::splitList(item.itemCommand("gettags"))) {
        if (!tk::isItemTagForm(t) && t != "current") out.push_back(t);
    }
    return out;
}

// Ids of every item of the canvas, lowest first.
inline std::vector<std::string> allItems(const tk::Canvas& c) {
    return tk::splitList(tk::eval({c.path(), "find", "all"}));
}

// Every item of a state (label and shapes).
inline std::vector<Handle> itemsOf(const State& s) {
    std::vector<Handle> items{s.ctex};
    for (const Handle& h : s.drawobj.items()) items.push_back(h);
    return items;
}

// The sequential chart of that name in the cell's tree.
inline ZevadOduda chartNamed(const EditorCell& cell, const std::string& name) {
    return charts::getZevadOduda(cell, SeqC(name));
}

}  // namespace cwtest
