#include "app/ChartRebuild.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/Failure.h"
#include "charts/ChartEdits.h"
#include "charts/ChartFile.h"
#include "charts/ChartFocus.h"
#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "charts/ZevadOduda.h"
#include "chartwindow/QobikWnd.h"
#include "outlines/Bindings.h"
#include "outlines/ChartBounds.h"
#include "tk/Canvas.h"
#include "tk/Window.h"
#include "transitions/Transition.h"
#include "transitions/TransitionRedraw.h"

namespace qob::app {

namespace {

// At most so many layouts of the rebuilt canvases (the first and those that
// still move something).
constexpr int kLayoutPasses = 4;

// The sequential chart a rebuilder was given; its rebuild begins here.
const SeqChart& seqOf(const ZevadOduda& chart) {
    const SeqChart* seq = chart.asSeq();
    if (!seq) base::failWith("not a sequential chart");
    return *seq;
}

// In the Dec whose master is the drawn chart, the refined states as read
// become the drawn ones (the states are matched as the tree's state
// replacement matches them: same items, same name).
void replaceRefinedStates(const EditorCell& cell, const SeqChart& loaded,
                          const std::vector<State>& drawn) {
    std::vector<std::pair<State, State>> changes;
    changes.reserve(drawn.size());
    for (size_t i = 0; i < loaded.states.size() && i < drawn.size(); ++i) {
        changes.emplace_back(loaded.states[i], drawn[i]);
    }
    charts::replaceRefinedStates(cell, loaded.name, std::move(changes));
}

// Steps shared by both sequential rebuilders once the chart's outline exists
// and the chart is entered as the only chart in focus: its states (all
// drawn, then entered into the chart at once), its transitions (drawn again
// into an emptied list) and its local-variables text. The outlines are laid
// out once every chart of a canvas is drawn (layOutRebuiltCanvases): a
// layout of the canvas after each chart would lay out the charts drawn
// before it again, which for many And parts in one window costs the square
// of their number.
//
// They run with the editor's tree cut down to the chart alone, so that each
// lookup they make searches one chart instead of the whole tree; every copy
// of a state they replace lives in this chart, apart from the refined
// states of the decomposition around it, which are replaced after the chart
// is put back into the tree.
void drawSeqContents(const EditorCell& cell, const Handle& canvas, const SeqChart& loaded) {
    const ZevadOduda whole = charts::getTopZevadOduda(cell);
    ZevadOduda drawn;
    std::vector<State> drawnStates;
    try {
        transitions::DeferredLayouts deferred;
        charts::setTopZevadOduda(cell, charts::getZevadOduda(cell, loaded.name));
        drawnStates =
            chartwindow::redrawStates(cell, loaded.defstate, canvas, loaded.name, loaded.states);
        ZevadOduda fetched = charts::getZevadOduda(cell, loaded.name);
        SeqChart emptied = *fetched.asSeq();
        TransList trans = std::move(emptied.trans);
        emptied.trans.clear();
        charts::replaceSubChart(cell, loaded.name, ZevadOduda(std::move(emptied)));
        transitions::redrawTrans(cell, canvas, loaded.name, trans);
        chartwindow::redrawLVars(cell, fetched);
        drawn = charts::getTopZevadOduda(cell);
    } catch (...) {
        charts::setTopZevadOduda(cell, whole);
        throw;
    }
    charts::setTopZevadOduda(cell, whole);
    charts::replaceSubChart(cell, loaded.name, drawn);
    replaceRefinedStates(cell, loaded, drawnStates);
}

// Draws the sequential chart as read on the canvas of the window: its
// outline and name bindings, then the chart entered with that window record
// as the only chart in focus, then its contents.
void drawSeqChart(const EditorCell& cell, const Handle& canvas, const Handle& window,
                  const ZevadOduda& chart) {
    const SeqChart& loaded = *chart.asSeq();
    ChartBound bound =
        outlines::createChartBound(cell, canvas, loaded.name, charts::getLocalVariable(chart));
    chartwindow::chartNameBindings(cell, canvas, window, loaded.name, bound.field(0));
    charts::unfocusTopZevadOduda(cell);
    SeqChart placed = loaded;
    placed.wnd = ChartWnd{canvas, window, loaded.wnd.status, bound, true};
    charts::replaceSubChart(cell, loaded.name, ZevadOduda(placed));
    drawSeqContents(cell, canvas, loaded);
}

void rebuildChartWnd(const EditorCell& cell, const Handle& parent, const ZevadOduda& chart,
                     RebuiltWindows& built) {
    base::withPrefix("FileIO: rebuildChartWnd: ", [&] {
        const SeqChart& loaded = seqOf(chart);
        tk::Window window = tk::toplevel(parent);
        // Shown once the whole tree is rebuilt (showRebuiltWindows).
        window.withdraw();
        built.windows.push_back(window);
        if (loaded.wnd.status != WindowStatus::Invisible) built.shown.push_back(window);
        window.title(show(loaded.name));
        chartwindow::positionNewWindow(cell, window, parent, true);
        tk::Canvas canvas =
            tk::canvas(window, {{"-scrollregion", tk::List{{"0", "0",
                                                            std::to_string(outlines::maxChartAreaX),
                                                            std::to_string(outlines::maxChartAreaY)}}},
                                {"-background", outlines::backgroundcolor},
                                {"-width", outlines::wndwidth},
                                {"-height", outlines::wndheight}});
        built.canvases.push_back(canvas);
        tk::focus(canvas);
        tk::pack(canvas, {{"-fill", "both"}, {"-expand", 1}});
        chartwindow::chartWndBindings(cell, window, canvas);
        drawSeqChart(cell, canvas, window, chart);

        chartwindow::bindWindowFocus(cell, window);
        // The first exposure redraws the canvas once; later ones do nothing.
        const tk::SharedTag::Member onCanvas = outlines::chartCanvasTag()(canvas);
        onCanvas.bind(
            "<Expose>",
            [cell, canvas, window, onCanvas] {
                outlines::redrawCanvas(cell, canvas);
                tk::generateEvent(window, outlines::globalredrawevent);
                onCanvas.bind("<Expose>", [] {});
            },
            true);
        if (loaded.wnd.status == WindowStatus::Invisible) window.withdraw();
    });
}

void rebuildChartinWnd(const EditorCell& cell, const Handle&, const ZevadOduda& chart) {
    base::withPrefix("FileIO: rebuildChartinWnd: ", [&] {
        seqOf(chart);
        drawSeqChart(cell, charts::getFocusCanvas(cell), charts::getFocusWindow(cell), chart);
    });
}

void andRebuild(const EditorCell& cell, const ZevadOduda& chart) {
    base::withPrefix("FileIO: andRebuild: ", [&] {
        const AndChart& node = *chart.asAnd();
        Handle canvas = charts::getFocusCanvas(cell);
        ChartName name = charts::getChartName(chart);
        ChartBound bound = outlines::createChartBound(cell, canvas, name, "");
        ZevadOduda first = charts::unfocusZevadOduda(outlines::andZevadOdudaBound(node.first));
        ZevadOduda second = charts::unfocusZevadOduda(outlines::andZevadOdudaBound(node.second));
        Handle window = charts::getFocusWindow(cell);
        charts::unfocusTopZevadOduda(cell);
        ChartWnd wnd{canvas, window, WindowStatus::Visible, bound, true};
        charts::replaceSubChart(cell, name, And(wnd, first, second));
    });
}

void feedbackRebuild(const EditorCell& cell, const ZevadOduda& chart) {
    base::withPrefix("FileIO: feedbackRebuild: ", [&] {
        const FeedbackChart& node = *chart.asFeedback();
        Handle canvas = charts::getFocusCanvas(cell);
        Handle window = charts::getFocusWindow(cell);
        ChartName name = charts::getChartName(chart);
        ChartBound bound = outlines::createChartBound(cell, canvas, name, node.sigs);
        ZevadOduda inner = charts::unfocusZevadOduda(node.inner);
        chartwindow::feedbackListBindings(cell, canvas, getFBtextfromCBound(bound));
        ChartWnd wnd{canvas, window, WindowStatus::Visible, bound, true};
        charts::replaceSubChart(cell, name, Feedback(wnd, inner, node.sigs));
    });
}

// Runs the rebuild of a sub-chart with the editor's tree cut down to that
// sub-chart, as drawSeqContents does for one chart, and gives the sub-chart
// as rebuilt; the tree is put back whatever happens. Each lookup and rewrite
// of the rebuild then covers the sub-chart instead of the whole tree, so a
// decomposition of many sub-charts is rebuilt in time that grows with its
// size, not with its square. Nothing the rebuild of a sub-chart draws or
// looks up lies outside it: its windows are its own and its parent window
// is passed in.
ZevadOduda rebuildAlone(const EditorCell& cell, const ZevadOduda& sub,
                        const std::function<void()>& rebuild) {
    const ZevadOduda whole = charts::getTopZevadOduda(cell);
    charts::setTopZevadOduda(cell, sub);
    try {
        rebuild();
    } catch (...) {
        charts::setTopZevadOduda(cell, whole);
        throw;
    }
    ZevadOduda rebuilt = charts::getTopZevadOduda(cell);
    charts::setTopZevadOduda(cell, whole);
    return rebuilt;
}

void rebuildChart(const EditorCell& cell, const Handle& parent, const SeqRebuilder& rebuilder,
                  const SeqRebuilder& ownWindow, const ZevadOduda& chart) {
    const SeqRebuilder inFocusWindow = rebuildChartinWnd;
    switch (chart.kind()) {
        case ZevadOduda::Kind::Seq:
            rebuilder(cell, parent, chart);
            charts::changeFocusZevadOduda(cell, chart.asSeq()->name);
            return;
        case ZevadOduda::Kind::And: {
            const AndChart& node = *chart.asAnd();
            rebuildChart(cell, parent, rebuilder, ownWindow, node.first);
            rebuildChart(cell, parent, inFocusWindow, ownWindow, node.second);
            ChartName name = charts::getChartName(chart);
            andRebuild(cell, charts::getZevadOduda(cell, name));
            charts::changeFocusZevadOduda(cell, name);
            return;
        }
        case ZevadOduda::Kind::Dec: {
            const DecChart& node = *chart.asDec();
            if (!node.master.asSeq()) {
                base::failWith("FileIO: rebuildChart: the master of a decomposition must be a "
                               "sequential chart");
            }
            rebuilder(cell, parent, node.master);
            Handle masterWindow = charts::getFocusWindow(cell);
            std::vector<ZevadOduda> subs;
            subs.reserve(node.decs.size());
            for (const Decomposition& pair : node.decs) {
                subs.push_back(rebuildAlone(cell, pair.second, [&] {
                    rebuildChart(cell, masterWindow, ownWindow, ownWindow, pair.second);
                }));
            }
            // The rebuilt sub-charts go into the decomposition together.
            const ChartName name = charts::getChartName(chart);
            const ZevadOduda drawn = charts::getZevadOduda(cell, name);
            DecChart changed = *drawn.asDec();
            for (size_t i = 0; i < changed.decs.size() && i < subs.size(); ++i) {
                changed.decs.edit(i).second = std::move(subs[i]);
            }
            charts::replaceSubChart(cell, name, ZevadOduda(std::move(changed)));
            charts::changeFocusZevadOduda(cell, node.master.asSeq()->name);
            return;
        }
        case ZevadOduda::Kind::Feedback: {
            const FeedbackChart& node = *chart.asFeedback();
            rebuildChart(cell, parent, rebuilder, ownWindow, node.inner);
            ChartName name = charts::getChartName(chart);
            feedbackRebuild(cell, charts::getZevadOduda(cell, name));
            charts::changeFocusZevadOduda(cell, name);
            return;
        }
        case ZevadOduda::Kind::NoDec:
            base::failWith("FileIO: rebuildChart: no chart to rebuild");
    }
}

}  // namespace

void rebuildTopChart(const EditorCell& cell, const Handle& parent, const ZevadOduda& chart,
                     RebuiltWindows& built) {
    const SeqRebuilder ownWindow = [&built](const EditorCell& c, const Handle& p,
                                            const ZevadOduda& seq) {
        rebuildChartWnd(c, p, seq, built);
    };
    rebuildChart(cell, parent, ownWindow, ownWindow, chart);
    // Each new canvas took the keyboard focus in turn; it ends where the
    // chart focus is, so the first FocusIn does not move the chart focus.
    built.focusCanvas = charts::getFocusCanvas(cell);
    tk::focus(built.focusCanvas);
}

void layOutRebuiltCanvases(const EditorCell& cell, const RebuiltWindows& built) {
    // Each loop drawn asked its window for a transition pass; they run now,
    // so that the requests queued behind the open find nothing left to do.
    for (const Handle& window : built.windows) {
        if (tk::exists(window.path())) transitions::runRequestedTransitionPass(cell, window);
    }
    // A layout that moves an And's second part from above the origin to
    // below it can leave it a pixel off where the next layout puts it (Tk
    // rounds the box of a smoothed line otherwise on either side of the
    // origin), and the redraw at each window's first exposure would move it
    // after the tree is recorded as saved. So the layouts run again until
    // the chart file's lines no longer change.
    charts::Lines before = charts::showZevadOduda(cell, charts::getTopZevadOduda(cell));
    for (int pass = 0; pass < kLayoutPasses; ++pass) {
        for (const Handle& canvas : built.canvases) outlines::redrawCanvas(cell, canvas);
        charts::Lines after = charts::showZevadOduda(cell, charts::getTopZevadOduda(cell));
        if (after == before) return;
        before = std::move(after);
    }
}

namespace {

// The window whose canvas the rebuild left the keyboard focus on (a
// placeholder when there is none).
Handle focusWindowOf(const RebuiltWindows& built) {
    for (size_t i = 0; i < built.canvases.size() && i < built.windows.size(); ++i) {
        if (built.canvases[i] == built.focusCanvas) return built.windows[i];
    }
    return Handle();
}

}  // namespace

void focusRebuiltChart(const EditorCell& cell, const RebuiltWindows& built) {
    const Handle window = focusWindowOf(built);
    if (std::find(built.shown.begin(), built.shown.end(), window) == built.shown.end()) return;
    chartwindow::focusFirstStateOfFocusWindow(cell);
}

void showRebuiltWindows(const RebuiltWindows& built, const Handle& panel) {
    // Each window shown takes the keyboard focus (a window manager focuses
    // the windows it maps, and Tk hands the focus it was given during the
    // rebuild to its window when that is mapped). Those FocusIn events are
    // not the user's: the chart focus stays where the rebuild left it, and
    // the keyboard focus is given once, below.
    const chartwindow::FocusInPause pause;
    // The window of the chart in focus is shown last: it then lies in front
    // of every other, and a window manager that focuses the windows it maps
    // gives the focus to it last.
    const Handle inFocus = focusWindowOf(built);
    std::vector<Handle> order;
    order.reserve(built.shown.size());
    bool focusShown = false;
    for (const Handle& window : built.shown) {
        if (window == inFocus) {
            focusShown = true;
        } else {
            order.push_back(window);
        }
    }
    if (focusShown) order.push_back(inFocus);
    for (const Handle& window : order) {
        if (tk::numMainWindows() == 0) return;
        if (!tk::exists(window.path())) continue;
        tk::Window(window).deiconify();
        tk::update();
    }
    if (tk::numMainWindows() == 0) return;
    // The keyboard focus goes, under the pause, to the canvas of the chart
    // in focus when its window is shown, else back to the control panel,
    // where the open was asked for. A window manager has the X focus in one
    // of the editor's windows by now (it focuses the windows it maps), so
    // the change reaches the X server, and Tk drops the FocusIn events the
    // window manager caused before it. The focus is not forced: forcing it
    // would end the X server's own focus-follows-the-pointer on a display
    // without a window manager for the rest of the session, and would take
    // the keyboard from another program the user went to during the open.
    const bool toCanvas = focusShown && tk::exists(inFocus.path()) &&
                          tk::exists(built.focusCanvas.path());
    if (!toCanvas && !tk::exists(panel.path())) return;
    tk::focus(toCanvas ? built.focusCanvas
                       : Handle::widget(tk::eval({"focus", "-lastfor", panel.path()}),
                                        tk::Kind::Other));
    if (toCanvas) tk::Window(inFocus).raise();
    tk::update();
}

Handle getFBtextfromCBound(const ChartBound& bound) { return bound.field(0); }

}  // namespace qob::app
