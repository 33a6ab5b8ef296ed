#include "chartwindow/RedrawState.h"

#include "charts/ChartEdits.h"
#include "charts/ChartFile.h"
#include "chartwindow/AtomicMenu.h"
#include "chartwindow/DecomposedMenu.h"
#include "chartwindow/StateItems.h"
#include "tk/Canvas.h"

namespace qob::chartwindow {

namespace {

// Draws the shape (a pair for the default state) in black on white and binds
// the state holding it as its type says.
StateObj redrawShape(const EditorCell& cell, const Handle& canvas, const ChartName& chart,
                     const State& s, const Box& box, bool isDefault) {
    const bool atomic = stateType(s) == StateType::Atomic;
    ShapeSpec spec;
    spec.kind = atomic ? ShapeKind::Oval : ShapeKind::Rectangle;
    spec.pair = isDefault;
    spec.chart = show(chart);
    spec.name = s.name;
    spec.phase = kPlacedStateTag;
    spec.order = PhaseOrder::Last;
    spec.options = {{"-fill", "white"}, {"-outline", "black"}};
    spec.outerOptions = spec.options;
    const StateObj shape = drawStateShape(canvas, spec, box);
    const State drawn = setStateObj(shape, s);
    if (atomic) {
        atomicStateBindings(cell, isDefault, drawn);
    } else {
        decomposedStateBindings(cell, canvas, drawn);
    }
    return shape;
}

}  // namespace

StateObj redrawStateObj(const EditorCell& cell, const Handle& canvas, const ChartName& chart,
                        const State& s, const Box& box) {
    return redrawShape(cell, canvas, chart, s, box, false);
}

StateObj redrawDefStateObj(const EditorCell& cell, const Handle& canvas, const ChartName& chart,
                           const State& s, const Box& box) {
    return redrawShape(cell, canvas, chart, s, box, true);
}

namespace {

// Draws the state as read with its bindings; the tree is not changed.
State drawLoadedState(const EditorCell& cell, const State& defState, const Handle& canvas,
                      const ChartName& chart, const State& s) {
    const tk::Canvas c = canvas;
    const Box box = stateBBox(s);
    const Point centre = boxCentre(box);
    const std::string n = s.name;
    const Handle label = c.text(centre.x, centre.y,
                                {{"-text", charts::replaceSpaces(n)},
                                 {"-anchor", "c"},
                                 {"-fill", "black"},
                                 {"-font", "Helvetica"}},
                                stateItemTags(show(chart), n, {"text" + n, kPlacedStateTag}));
    const State labelled = setStateText(label, s);
    const StateObj shape = nameeq(s, defState)
                               ? redrawDefStateObj(cell, canvas, chart, labelled, box)
                               : redrawStateObj(cell, canvas, chart, labelled, box);
    c.raise(label);
    return setStateObj(shape, labelled);
}

}  // namespace

State redrawState(const EditorCell& cell, const State& defState, const Handle& canvas,
                  const ChartName& chart, const State& s) {
    const State drawn = drawLoadedState(cell, defState, canvas, chart, s);
    charts::replaceState(cell, s, drawn);
    return drawn;
}

std::vector<State> redrawStates(const EditorCell& cell, const State& defState,
                                const Handle& canvas, const ChartName& chart,
                                const std::vector<State>& states) {
    std::vector<std::pair<State, State>> changes;
    changes.reserve(states.size());
    for (const State& s : states) {
        changes.emplace_back(s, drawLoadedState(cell, defState, canvas, chart, s));
    }
    std::vector<State> drawn;
    drawn.reserve(changes.size());
    for (const auto& change : changes) drawn.push_back(change.second);
    charts::replaceStates(cell, std::move(changes));
    return drawn;
}

}  // namespace qob::chartwindow
