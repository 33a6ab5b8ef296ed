/*
 * Binds the menu and mouse of a decomposed state, and turns a decomposed state back into an atomic
 * one. requestDeleteDecomposition takes the tree's copy of the state and gathers its holder,
 * sub-chart, default flag and Dec chart name. It asks for confirmation when checkDecChart warns,
 * then calls deleteDecomposition. Inside a rollback, deleteDecomposition moves focus to the
 * holder, draws the oval shape and updates the tree. Afterwards it deletes the rectangles,
 * destroys the sub-chart window, focuses the atomic state and redraws.
 */
#include "chartwindow/DecomposedMenu.h"

#include "base/Failure.h"
#include "charts/ChartEdits.h"
#include "charts/ChartFocus.h"
#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "chartwindow/AtomicMenu.h"
#include "chartwindow/EditSupport.h"
#include "chartwindow/StateActions.h"
#include "chartwindow/StateItems.h"
#include "chartwindow/StateMenus.h"
#include "dialogs/ErrorBox.h"
#include "dialogs/SaveCheck.h"
#include "outlines/ChartBounds.h"
#include "tk/Canvas.h"
#include "tk/Window.h"
#include "transitions/TransitionRedraw.h"

namespace qob::chartwindow {

// The focus window is read at call time, so the menu is posted for whichever window has focus now.
void decomposedStateBindings(const EditorCell& cell, const Handle& canvas, const State& s) {
    bindDecomposedState(cell, canvas, s, charts::getFocusWindow(cell));
}

void bindDecomposedState(const EditorCell& cell, const Handle& canvas, const State& s,
                         const Handle& menuWindow) {
    const StateMenuTarget target{s, currentState(cell, s), false, DecompositionHost{}, canvas};
    // The menu is built first and handed to bindStateMouse, so the mouse bindings post this menu.
    bindStateMouse(cell, canvas,
                   bindStateMenu(cell, menuWindow, StateMenuKind::Decomposed, target), s);
}

void requestDeleteDecomposition(const EditorCell& cell, const Handle& canvas, const Handle& window,
                                const State& state) {
    try {
        // Every lookup below works with the state as charts::updateS gives it from the tree, not
        // with the state the caller passed.
        const State s = charts::updateS(cell, state);
        const ZevadOduda holder = charts::getSeqZevadOdudawithState(cell, s);
        const ZevadOduda outermost = charts::getCurrentZevadOduda(cell, canvas);
        const ZevadOduda sub = charts::getZevadOdudaDecomposingState(cell, s);
        const bool isDefault = charts::isDefaultState(s, holder);
        const ChartName decName = charts::getDecChartName(s, outermost);
        const Handle holderCanvas = charts::getChartWnd(holder).canv;
        const std::string warning = charts::checkDecChart(cell, s);
        // An empty warning deletes at once; a non-empty one deletes only when the error dialog
        // returns true.
        if (!warning.empty() &&
            !dialogs::getErrDialog(cell, window, base::UserError(warning).fullText(), true)) {
            return;
        }
        deleteDecomposition(cell, holderCanvas, decName, s, sub, isDefault);
    } catch (const std::exception& e) {
        // A failure in the lookups or in the deletion goes to the same dialog, and nothing is
        // tried again.
        dialogs::getErrDialog(cell, window, failureText(e), true);
    }
}

void deleteDecomposition(const EditorCell& cell, const Handle& canvas, const ChartName& decName,
                         const State& s, const ZevadOduda& sub, bool isDefault) {
    const tk::Canvas c = canvas;
    EditRollback rollback(cell);
    State atomic;
    Handle subWindow;
    withRollback(rollback, [&] {
        const ZevadOduda holder = charts::getSeqZevadOdudawithState(cell, s);
        // The focus moves inside the rollback, so a failure restores it along with the tree.
        charts::changeFocusZevadOduda(cell, charts::getChartName(holder));
        subWindow = charts::getWindowforZevadOduda(cell, sub);
        const Box box = stateBBox(s);
        ShapeSpec spec;
        spec.kind = ShapeKind::Oval;
        spec.pair = isDefault;
        spec.chart = show(charts::getSeqChartName(decName));
        spec.name = s.name;
        spec.phase = kPlacedStateTag;
        spec.order = PhaseOrder::First;
        spec.options = {{"-fill", "white"}};
        spec.outerOptions = spec.options;
        // The rectangle lies on the oval's box, one pixel larger on every
        // side than the oval: drawn 2 pixels inside it, the oval (the
        // default state's outer one too) gives the state its box back.
        const StateObj shape = drawStateShape(c, spec, insetBox(box, kShapeInset));
        for (const Handle& item : shape.items()) rollback.created(item);
        atomic = setStateType(StateType::Atomic, setStateObj(shape, s));
        // The tree changes only after the oval exists, so removeDecChart is given the new shape.
        charts::removeDecChart(cell, decName, s, shape);
        atomicStateBindings(cell, isDefault, atomic);
    });
    // Everything that can fail is done: the rectangles and the window go.
    stateDelOutlines(s);
    c.raise("text" + s.name, "all");
    // The window is destroyed after the rollback scope, since undo cannot bring a destroyed window
    // back.
    tk::destroyWindow(subWindow);
    // The lambda copies atomic, so the focus callback keeps no reference to this local.
    charts::focusState(cell, [atomic] { return atomic; });
    // The new shape differs in size from the rectangles: the state's lines
    // and loops follow it before the outlines are laid out.
    transitions::redrawTransReshaped(cell, atomic);
    outlines::redrawCanvas(cell, canvas);
}

}  // namespace qob::chartwindow
