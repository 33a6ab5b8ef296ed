#include "transitions/TransitionMenu.h"

#include <string>

#include "base/Failure.h"
#include "charts/ChartEdits.h"
#include "charts/ChartFocus.h"
#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "dialogs/Dialogs.h"
#include "outlines/Bindings.h"
#include "outlines/SharedMenus.h"
#include "tk/Widgets.h"
#include "transitions/Transition.h"
#include "transitions/TransitionCanvas.h"
#include "transitions/TransitionEdits.h"

namespace qob::transitions {

namespace {

// The transition the menu acts on: the record its label was bound with, and
// the canvas it is drawn on.
struct MenuTarget {
    TransInfo record;
    Handle canvas;
};

using TransitionMenu = outlines::SharedMenu<MenuTarget>;

// The transition the menu was opened for, as its chart now holds it.
TransitionQuery currentOf(const EditorCell& cell, const MenuTarget& target) {
    const TransInfo record = target.record;
    return TransitionQuery([cell, record] { return charts::updateT(cell, record); });
}

const TransitionMenu& transitionMenu() {
    static const TransitionMenu menu({
        {"Edit Signal",
         [](const EditorCell& c, const Handle& w, const MenuTarget& t) {
             editTransitionSignal(c, w, currentOf(c, t));
         }},
        {"Move",
         [](const EditorCell& c, const Handle& w, const MenuTarget& t) {
             moveTransitionDialog(c, w, t.canvas, currentOf(c, t));
         }},
        {"Delete",
         [](const EditorCell& c, const Handle&, const MenuTarget& t) {
             deleteTransitionItems(t.canvas, currentOf(c, t), c);
         }},
        {"Close",
         [](const EditorCell& c, const Handle& w, const MenuTarget&) {
             dialogs::doSaveCheck("c", c, w);
         }},
    });
    return menu;
}

// The window of the chart that holds t (the chart window in focus while no
// chart holds it yet).
Handle windowOf(const EditorCell& cell, const TransInfo& t) {
    try {
        return charts::getSeqZevadOdudawithTransition(cell, t).asSeq()->wnd.cwnd;
    } catch (const base::UserError&) {
        return charts::getFocusWindow(cell);
    }
}

}  // namespace

void transBindings(const EditorCell& cell, const Handle& canvas, const TransInfo& t,
                   const Handle& label) {
    const Handle window =
        base::withPrefix("Transition: transBindings: ", [&] { return windowOf(cell, t); });
    transBindings(cell, canvas, window, t, label);
}

void transBindings(const EditorCell& cell, const Handle& canvas, const Handle& window,
                   const TransInfo& t, const Handle& label) {
    base::withPrefix("Transition: transBindings: ", [&] {
        label.bindXY("<3>", "XY", [cell, canvas, t](int x, int y) {
            transitionMenu().post(cell, windowOf(cell, t), MenuTarget{t, canvas}, x, y);
        });
        label.bind("<ButtonRelease-1>", [cell, canvas, window, t] {
            charts::focusTransState(cell, [cell, t] { return charts::updateT(cell, t); });
            relayoutOutline(cell, canvas);
            tk::routeSequence(outlines::globalupdateboundevent);
            tk::generateEvent(window, outlines::globalupdateboundevent);
        });
        if (t.fromstate != t.tostate) {
            const tk::Cell<TransInfo> handlerCell(t);
            label.bind("<1>", [cell, handlerCell] { flipLabelSide(cell, handlerCell); });
        }
    });
}

void editTransitionSignal(const EditorCell& cell, const Handle&, const TransitionQuery& query) {
    const std::optional<HeldTransition> before = heldTransition(cell, query);
    if (!before) return;  // deleted meanwhile
    const std::string text = dialogs::transCommandEditDialog(before->t.com, cell, true);
    if (text.empty()) return;
    std::optional<HeldTransition> held = heldTransition(cell, query);
    if (!held) return;  // deleted while the dialog was open
    TransInfo& t = held->t;
    charts::changeTransition(cell, charts::getChartName(held->chart), t, text);
    t.ttext.configure({{"-text", text}});
    t.com = text;
    redrawAfterDrop(cell, held->chart.asSeq()->wnd.canv, t);
}

namespace {

// Draws the transition anew between the two states: deletes it (its chart
// renumbers the others and its window respaces them), then draws a new label
// and the new line or loop in the chart in focus.
void moveTransition(const EditorCell& cell, const Handle& canvas, const TransitionQuery& query,
                    const State& from, const State& to) {
    const std::optional<HeldTransition> held = heldTransition(cell, query);
    if (!held) return;  // deleted while the dialog was open
    const TransInfo t = held->t;
    deleteTransitionItems(canvas, [t] { return t; }, cell);
    const ChartName name = charts::getSeqChartName(charts::getFocusChart(cell));
    const Handle focusCanvas = charts::getFocusCanvas(cell);
    if (t.com.empty()) return;
    const Handle label = createLabel(focusCanvas, t.com, labelTags(name, from, from == to));
    drawNewTransition(cell, from, to, label, kNewTransitionCode, Orientation::None);
}

}  // namespace

void moveTransitionDialog(const EditorCell& cell, const Handle& window, const Handle& canvas,
                          const TransitionQuery& query) {
    dialogs::stateListsDialog(cell, window, "Move Transition", 175,
                              [cell, canvas, query](const State& from, const State& to) {
                                  moveTransition(cell, canvas, query, from, to);
                              });
}

}  // namespace qob::transitions
