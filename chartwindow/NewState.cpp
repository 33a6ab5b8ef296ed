#include "chartwindow/NewState.h"

#include <memory>

#include "base/Failure.h"
#include "charts/ChartEdits.h"
#include "charts/ChartFile.h"
#include "charts/ChartFocus.h"
#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "charts/SyntaxCheck.h"
#include "chartwindow/AtomicMenu.h"
#include "chartwindow/EditSupport.h"
#include "chartwindow/StateItems.h"
#include "dialogs/QueryDialogs.h"
#include "outlines/Bindings.h"
#include "outlines/ChartBounds.h"
#include "tk/Canvas.h"
#include "transitions/TransitionRedraw.h"

namespace qob::chartwindow {

namespace {

// Colour of a new state's label and outline until it is dropped.
const std::string kNewStateColour = "lightgrey";

// Draws a new state named stateName of the chart whose name text is chart at
// the canvas origin: the label, then its oval (or the default state's outer
// and inner oval), recording the items in the rollback. Gives the state
// record holding them.
State drawNewState(const tk::Canvas& canvas, const std::string& chart,
                   const std::string& stateName, bool isDefault, EditRollback& rollback) {
    const std::string n = charts::removeSpaces(stateName);
    Handle label = canvas.text(0, 0,
                               {{"-text", stateName},
                                {"-anchor", "c"},
                                {"-fill", kNewStateColour},
                                {"-font", "Helvetica"}},
                               stateItemTags(chart, n, {"text" + n, kNewStateTag}));
    rollback.created(label);
    ShapeSpec spec;
    spec.kind = ShapeKind::Oval;
    spec.pair = isDefault;
    spec.chart = chart;
    spec.name = n;
    spec.phase = kNewStateTag;
    spec.order = isDefault ? PhaseOrder::First : PhaseOrder::Last;
    spec.options = {{"-fill", "white"}, {"-outline", kNewStateColour}};
    spec.outerOptions = spec.options;
    const StateObj shape = drawStateShape(canvas, spec, newStateShapeBox(canvas.bbox(label)));
    for (const Handle& item : shape.items()) rollback.created(item);
    State s = nullState(n);
    if (isDefault) s = setStateType(StateType::Atomic, s);
    s = setStateObj(shape, s);
    return setStateText(label, s);
}

}  // namespace

namespace {

// Adds the new state; on a failure nothing is drawn or changed and the
// keyboard focus goes back to the widget that had it before.
State addStateNamed(const EditorCell& cell, const Handle& canvas, const std::string& stateName,
                    const std::string& focusBefore) {
    const ChartName chart = charts::getSeqChartName(charts::getFocusChart(cell));
    EditRollback rollback(cell, focusBefore);
    return withRollback(rollback, [&] {
        const State s = drawNewState(canvas, show(chart), stateName, false, rollback);
        charts::addStatetoChart(cell, chart, s);
        tk::Canvas(canvas).raise(s.ctex);
        newStateBindings(cell, false, canvas, s);
        return s;
    });
}

}  // namespace

void addState(const EditorCell& cell, const Handle& canvas) {
    const std::string focusBefore = tk::focusedPath();
    try {
        const Handle window = charts::getFocusWindow(cell);
        const std::string stateName =
            charts::failOnEmptyString(dialogs::getSNameDialog(cell, window));
        addStateNamed(cell, canvas, stateName, focusBefore);
    } catch (const std::exception&) {
        // A cancelled dialog or a chart that takes no state: nothing to show.
    }
}

State addState(const EditorCell& cell, const Handle& canvas, const std::string& stateName) {
    return addStateNamed(cell, canvas, stateName, tk::focusedPath());
}

void addDefaultState(const EditorCell& cell, const Handle& canvas, const ChartName& chart,
                     const std::string& stateName) {
    base::withPrefix("QobikWnd: addDefaultState: ", [&] {
        outlines::chartCanvasTag().bind(canvas, "<Expose>", [] {});
        const ChartName seq = charts::getSeqChartName(chart);
        // A window whose chart never entered the tree draws nothing.
        charts::getZevadOduda(cell, seq);
        EditRollback rollback(cell);
        withRollback(rollback, [&] {
            const State s = drawNewState(canvas, show(seq), stateName, true, rollback);
            charts::addDefaultStatetoChart(cell, seq, s);
            tk::Canvas(canvas).raise(s.ctex);
            newStateBindings(cell, true, canvas, s);
        });
    });
}

void newStateBindings(const EditorCell& cell, bool isDefault, const Handle& canvas, const State& s) {
    outlines::chartCanvasTag().bindProc(canvas, "<Motion>", "dragNewState", "xy", {canvas.path()});
    auto dropped = std::make_shared<bool>(false);
    stateObjBindArgs(s, tk::BindOptions{true, true, "<ButtonRelease-1>", ""},
                     [cell, isDefault, canvas, s, dropped](const std::vector<std::string>&) {
                         if (*dropped) return;
                         reportFailures([&] {
                             dropState(cell, isDefault, canvas, s);
                             *dropped = true;
                         });
                     });
}

void dropState(const EditorCell& cell, bool isDefault, const Handle& canvas, const State& s) {
    // The state's menu and bindings belong to the chart in focus, so its own
    // chart takes the focus first: the pointer may have given it to a chart
    // of another window while the state followed it.
    charts::changeFocusZevadOduda(
        cell, charts::getChartName(charts::getSeqZevadOdudawithState(cell, s)));
    // The bindings come first: when they cannot be made, the state still
    // follows the pointer and a later release drops it.
    atomicStateBindings(cell, isDefault, s);
    tk::exec({"dropNewState", canvas.path(), show(s)});
    charts::focusState(cell, [s] { return s; });
    // Lines and loops made while it followed the pointer stayed where it
    // was then: they go to its place, and the outline is laid out after.
    transitions::redrawTransReshaped(cell, charts::updateS(cell, s));
    outlines::redrawCanvas(cell, canvas);
}

}  // namespace qob::chartwindow
