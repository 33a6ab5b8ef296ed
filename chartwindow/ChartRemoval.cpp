#include "chartwindow/ChartRemoval.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/Failure.h"
#include "charts/ChartEdits.h"
#include "charts/ChartFocus.h"
#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "charts/ZevadOduda.h"
#include "dialogs/ErrorBox.h"
#include "outlines/Bindings.h"
#include "outlines/ChartBounds.h"
#include "outlines/SharedMenus.h"
#include "tk/Widgets.h"
#include "tk/Window.h"
#include "transitions/TransitionRedraw.h"

namespace qob::chartwindow {

namespace {

// ---------------------------------------------------------------------------
// The chart-name menu: one for the editor, posted for a chart's name and the
// window its name text is drawn in.

const outlines::SharedMenu<ChartName>& nameMenu() {
    static const outlines::SharedMenu<ChartName> menu({
        {"Delete Chart",
         [](const EditorCell& c, const Handle& w, const ChartName& name) {
             deleteChartPart(c, name, w);
         }},
    });
    return menu;
}

// ---------------------------------------------------------------------------
// Removals gathered before anything changes, so that a failing lookup leaves
// the canvas, the windows and the tree as they were.

struct Removal {
    std::vector<Handle> windows;      // sub-chart windows to destroy
    std::vector<Handle> items;        // canvas items, in removal order
    std::vector<Handle> lineWindows;  // windows that lost transition items

    void addItem(const Handle& item) {
        if (!item.isPlaceholder()) items.push_back(item);
    }
    void addWindow(const Handle& window) {
        if (window.isPlaceholder() || !windowPaths.insert(window.path()).second) return;
        windows.push_back(window);
    }
    void addLineWindow(const Handle& lineItem) {
        if (lineItem.isPlaceholder()) return;
        if (!lineCanvases.insert(lineItem.path()).second) return;
        std::string path;
        if (!tk::tryEval({"winfo", "toplevel", lineItem.path()}, &path) || path.empty()) return;
        const Handle window = Handle::widget(path, tk::Kind::Toplevel, tk::HandleClass::Toplevel);
        if (std::find(lineWindows.begin(), lineWindows.end(), window) == lineWindows.end()) {
            lineWindows.push_back(window);
        }
    }

private:
    std::unordered_set<std::string> windowPaths;   // the windows, each once
    std::unordered_set<std::string> lineCanvases;  // canvases already asked for their window
};

// The states of a list, found by their label item (State equality is the
// label and the shapes).
class StateSet {
public:
    explicit StateSet(const std::vector<State>& states) {
        for (const State& s : states) byLabel_.emplace(s.ctex.tag(), s);
    }
    bool has(const State& s) const {
        auto range = byLabel_.equal_range(s.ctex.tag());
        for (auto it = range.first; it != range.second; ++it) {
            if (it->second == s) return true;
        }
        return false;
    }

private:
    std::unordered_multimap<std::string, State> byLabel_;
};

// The label and line of every transition of the list that starts or ends at
// one of the states, each transition once.
void addTransitionItems(Removal& removal, const StateSet& states, const TransList& ts) {
    for (const TransInfo& t : ts) {
        if (!states.has(t.fromstate) && !states.has(t.tostate)) continue;
        removal.addItem(t.ttext);
        removal.addItem(t.tline);
        removal.addLineWindow(t.tline);
    }
}

// The sub-charts of the tree's decompositions by the state each refines,
// found in one walk of the tree: a removal of many decomposed states must not
// search the tree once for each.
class Refinements {
public:
    explicit Refinements(const EditorCell& cell) {
        charts::forEachChart(charts::getTopZevadOduda(cell), [&](const ZevadOduda& c) {
            if (const DecChart* dec = c.asDec()) {
                for (const Decomposition& pair : dec->decs) {
                    byLabel_.emplace(pair.first.ctex.tag(), pair);
                }
            }
        });
    }
    // The sub-chart refining s; the tree's own lookup, with its failure,
    // when none does.
    ZevadOduda of(const EditorCell& cell, const State& s) const {
        auto range = byLabel_.equal_range(s.ctex.tag());
        for (auto it = range.first; it != range.second; ++it) {
            if (it->second.first == s) return it->second.second;
        }
        return charts::getZevadOdudaDecomposingState(cell, s);
    }

private:
    std::unordered_multimap<std::string, Decomposition> byLabel_;
};

// The windows of the sub-chart refining a decomposed state and of every
// sub-chart below it.
void addSubChartWindows(Removal& removal, const EditorCell& cell, const Refinements& refinements,
                        const State& s) {
    const ZevadOduda sub = refinements.of(cell, s);
    removal.addWindow(charts::getWindowforZevadOduda(cell, sub));
    charts::forEachChart(sub, [&](const ZevadOduda& chart) {
        if (chart.asSeq()) removal.addWindow(chart.asSeq()->wnd.cwnd);
    });
}

Removal chartRemoval(const EditorCell& cell, const ZevadOduda& chart) {
    Removal removal;
    const std::vector<State> states = charts::getStatesforDeleting(cell, chart);
    std::optional<Refinements> refinements;
    for (const State& s : states) {
        if (isDecomp(s)) {
            if (!refinements) refinements.emplace(cell);
            addSubChartWindows(removal, cell, *refinements, s);
        }
        removal.addItem(s.ctex);
        for (const Handle& shape : s.drawobj.items()) removal.addItem(shape);
    }
    addTransitionItems(removal, StateSet(states), charts::getAllSeqTrans(chart));
    const std::vector<ChartBound> bounds = charts::getChartBoundsforZevadOduda(cell, chart);
    for (const Handle& item : charts::getAllCRectangles(bounds)) removal.addItem(item);
    for (const Handle& item : charts::getAllCLines(bounds)) removal.addItem(item);
    for (const Handle& item : charts::getAllCtexts(bounds)) removal.addItem(item);
    return removal;
}

void addAndBound(Removal& removal, const ZevadOduda& chart) {
    const AndChart* andChart = chart.asAnd();
    if (!andChart) return;
    const ChartBound& bound = andChart->wnd.boundbox;
    removal.addItem(outlines::getMidline(bound));
    removal.addItem(outlines::getBoundBox(bound));
}

// Destroys the windows, deletes the items (one delete per canvas), then
// asks each window that lost lines for one transition pass.
void carryOut(const Removal& removal) {
    tk::destroyWindows(removal.windows);
    std::vector<std::pair<std::string, tk::Command>> byCanvas;
    for (const Handle& item : removal.items) {
        auto found = std::find_if(byCanvas.begin(), byCanvas.end(),
                                  [&](const auto& entry) { return entry.first == item.path(); });
        if (found == byCanvas.end()) {
            byCanvas.push_back({item.path(), tk::Command{item.path(), "delete"}});
            found = byCanvas.end() - 1;
        }
        found->second.emplace_back(item.ref());
    }
    for (const auto& entry : byCanvas) {
        if (tk::exists(entry.first)) tk::exec(entry.second);
    }
    for (const Handle& window : removal.lineWindows) {
        if (tk::exists(window.path())) transitions::requestTransitionPass(window);
    }
}

// Whether the operand is the chart or holds it as a decomposition's master
// or a Feedback chart's inner chart, at any depth (a Feedback chart around a
// decomposition holds its master two levels down).
bool operandHolds(ZevadOduda operand, const ZevadOduda& chart) {
    while (true) {
        if (operand == chart) return true;
        if (const DecChart* dec = operand.asDec()) {
            operand = dec->master;
        } else if (const FeedbackChart* feedback = operand.asFeedback()) {
            operand = feedback->inner;
        } else {
            return false;
        }
    }
}

// The And chart one of whose operands holds the chart.
ZevadOduda andHolding(const EditorCell& cell, const ZevadOduda& chart) {
    std::optional<ZevadOduda> found;
    charts::forEachChart(charts::getTopZevadOduda(cell), [&](const ZevadOduda& c) {
        const AndChart* a = c.asAnd();
        if (!found && a && (operandHolds(a->first, chart) || operandHolds(a->second, chart))) {
            found = c;
        }
    });
    // None: the tree's own lookup gives its message.
    return found ? *found : charts::getParentAndChart(cell, chart);
}

// Takes the operand out of the And chart: the tree first (nothing is removed
// when it refuses), then the items and windows, then the layout.
void removeOperand(const EditorCell& cell, const ZevadOduda& parent, const ZevadOduda& part,
                   const Handle& canvas) {
    Removal removal = chartRemoval(cell, part);
    addAndBound(removal, parent);
    charts::removeChart(cell, charts::getChartName(parent), charts::getChartName(part));
    carryOut(removal);
    outlines::redrawCanvas(cell, canvas);
}

}  // namespace

void failOnErrorText(const std::string& text) {
    if (!text.empty()) base::failWith(text);
}

void deleteTransObjs(const EditorCell&, const State& s, const std::vector<TransInfo>& ts) {
    Removal removal;
    addTransitionItems(removal, StateSet({s}), ts);
    carryOut(removal);
}

void deleteStateWithTrans(const EditorCell& cell, const State& s, const ZevadOduda& chart) {
    const Handle canvas = charts::getCanv(chart);
    Removal removal;
    removal.addItem(s.ctex);
    for (const Handle& shape : s.drawobj.items()) removal.addItem(shape);
    addTransitionItems(removal, StateSet({s}), charts::getAllSeqTrans(chart));
    charts::deleteState(cell, s);
    carryOut(removal);
    outlines::updateCurrentBound(cell, canvas);
}

void deleteChartObjs(const EditorCell& cell, const ZevadOduda& chart) {
    carryOut(chartRemoval(cell, chart));
}

void removeAndBoundObjs(const ZevadOduda& chart) {
    Removal removal;
    addAndBound(removal, chart);
    carryOut(removal);
}

void deleteChartPart(const EditorCell& cell, const ChartName& name, const Handle& window) {
    Handle boxParent = window;
    try {
        charts::changeFocusZevadOduda(cell, name);
        const Handle canvas = charts::getFocusCanvas(cell);
        boxParent = charts::getFocusWindow(cell);
        const ZevadOduda chart = charts::getZevadOduda(cell, name);
        ZevadOduda shown = charts::getCurrentZevadOduda(cell, canvas);
        if (const FeedbackChart* feedback = shown.asFeedback()) shown = feedback->inner;
        if (!charts::isAndChart(shown)) {
            dialogs::getErrDialog(cell, boxParent, "You cannot delete this chart", true);
            return;
        }
        const ZevadOduda holder = charts::getZevadOdudawithState(cell, charts::getDefState(chart));
        const ZevadOduda parent = andHolding(cell, chart);
        const AndChart& operands = *parent.asAnd();
        const bool second =
            holder == operands.second || charts::checkFMChart(operands.second, holder);
        const ChartName partName = charts::getChartName(second ? operands.second : operands.first);
        const ChartName parentName = charts::getChartName(parent);

        const std::string refusal = charts::isCurrentChart(cell, partName, canvas);
        if (!refusal.empty()) {
            dialogs::getErrDialog(cell, boxParent, base::UserError(refusal).fullText(), true);
            return;
        }
        const std::string warning = charts::checkAndChart(cell, partName);
        if (!warning.empty() &&
            !dialogs::getErrDialog(cell, boxParent, base::UserError(warning).fullText(), true)) {
            return;
        }
        // The box waited in its own event loop: take the charts from the tree
        // as it stands now.
        removeOperand(cell, charts::getZevadOduda(cell, parentName),
                      charts::getZevadOduda(cell, partName), canvas);
    } catch (const base::UserError& e) {
        dialogs::getErrDialog(cell, boxParent, e.fullText(), true);
    } catch (const std::exception& e) {
        dialogs::getErrDialog(cell, boxParent, e.what(), true);
    }
}

void chartNameBindings(const EditorCell& cell, const Handle& canvas, const Handle& window,
                       const ChartName& name, const Handle& text) {
    base::withPrefix("CtrPanel: chartNameBindings: ", [&] {
        text.bindXY("<3>", "XY", [cell, window, name](int x, int y) {
            nameMenu().post(cell, window, name, x, y);
        });
        tk::routeSequence(outlines::globalupdateboundevent);
        text.bind("<ButtonRelease-1>", [cell, canvas, window] {
            outlines::updateCurrentBound(cell, canvas);
            tk::generateEvent(window, outlines::globalupdateboundevent);
        });
    });
}

}  // namespace qob::chartwindow
