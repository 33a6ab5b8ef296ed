#include "chartwindow/RedrawState.h"

#include "charts/ChartEdits.h"
#include "charts/ChartFile.h"
#include "chartwindow/AtomicMenu.h"
#include "chartwindow/DecomposedMenu.h"
#include "chartwindow/StateItems.h"
#include "tk/Canvas.h"

namespace qob::chartwindow {

namespace {

// Draws the shape (a pair for the default state) in black on white.
StateObj drawShape(const Handle& canvas, const ChartName& chart, const State& s, const Box& box,
                   bool isDefault) {
    ShapeSpec spec;
    spec.kind = stateType(s) == StateType::Atomic ? ShapeKind::Oval : ShapeKind::Rectangle;
    spec.pair = isDefault;
    spec.chart = show(chart);
    spec.name = s.name;
    spec.phase = kPlacedStateTag;
    spec.order = PhaseOrder::Last;
    spec.options = {{"-fill", "white"}, {"-outline", "black"}};
    spec.outerOptions = spec.options;
    return drawStateShape(canvas, spec, box);
}

// Binds the drawn state as its type says.
void bindDrawn(const EditorCell& cell, const Handle& canvas, const State& drawn, bool isDefault) {
    if (stateType(drawn) == StateType::Atomic) {
        atomicStateBindings(cell, isDefault, drawn);
    } else {
        decomposedStateBindings(cell, canvas, drawn);
    }
}

}  // namespace

StateObj redrawStateObj(const Handle& canvas, const ChartName& chart, const State& s,
                        const Box& box) {
    return drawShape(canvas, chart, s, box, false);
}

StateObj redrawDefStateObj(const Handle& canvas, const ChartName& chart, const State& s,
                           const Box& box) {
    return drawShape(canvas, chart, s, box, true);
}

namespace {

// Draws the items of the state as read: its label, then its shape, the
// label raised above it. Gives the state holding them; nothing is bound and
// the tree is not changed.
State drawLoadedItems(const State& defState, const Handle& canvas, const ChartName& chart,
                      const State& s) {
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
    const StateObj shape = nameeq(s, defState) ? redrawDefStateObj(canvas, chart, labelled, box)
                                               : redrawStateObj(canvas, chart, labelled, box);
    c.raise(label);
    return setStateObj(shape, labelled);
}

}  // namespace

State redrawState(const EditorCell& cell, const State& defState, const Handle& canvas,
                  const ChartName& chart, const State& s) {
    const State drawn = drawLoadedItems(defState, canvas, chart, s);
    bindDrawn(cell, canvas, drawn, nameeq(s, defState));
    charts::replaceState(cell, s, drawn);
    return drawn;
}

std::vector<State> redrawStates(const EditorCell& cell, const State& defState,
                                const Handle& canvas, const ChartName& chart,
                                const StateList& states) {
    // Every state's items first, then every state's bindings: the canvas
    // items of a large chart then lie together in memory, and Tk's walks
    // over them (a tag search, a redisplay) stay fast.
    std::vector<std::pair<State, State>> changes;
    changes.reserve(states.size());
    for (const State& s : states) {
        changes.emplace_back(s, drawLoadedItems(defState, canvas, chart, s));
    }
    std::vector<State> drawn;
    drawn.reserve(changes.size());
    for (const auto& [loaded, placed] : changes) {
        bindDrawn(cell, canvas, placed, nameeq(loaded, defState));
        drawn.push_back(placed);
    }
    charts::replaceStates(cell, std::move(changes));
    return drawn;
}

}  // namespace qob::chartwindow
