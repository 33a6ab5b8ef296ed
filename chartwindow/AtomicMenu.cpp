/*
 * Binds the popup menu and mouse actions of placed atomic states and carries out their deletion.
 * Each binding holds an action that looks the state up in the tree when an event fires, so it
 * works on the tree's current copy rather than the one it was bound with.
 */
#include "chartwindow/AtomicMenu.h"

#include "base/Failure.h"
#include "charts/ChartLookups.h"
#include "charts/ChartFocus.h"
#include "charts/ChartQueries.h"
#include "chartwindow/Decompose.h"
#include "chartwindow/ChartRemoval.h"
#include "chartwindow/DragProcs.h"
#include "chartwindow/StateActions.h"
#include "chartwindow/StateMenus.h"
#include "dialogs/ErrorBox.h"
#include "dialogs/SaveCheck.h"
#include "outlines/ChartBounds.h"
#include "transitions/TransitionRedraw.h"

namespace qob::chartwindow {

std::function<State()> currentState(const EditorCell& cell, const State& s) {
    // cell and s are captured by value and updateS runs on each call, so each call gives the
    // tree's copy as it stands at that moment.
    return [cell, s] { return charts::updateS(cell, s); };
}

void bindStateMouse(const EditorCell& cell, const Handle& canvas, const StateMenuPoster& menu,
                    const State& s) {
    const std::function<State()> current = currentState(cell, s);
    // menu() is called at each click, so the poster is asked for its menu then, not at binding
    // time.
    stateObjBindXY(s, "<3>", [cell, canvas, menu, s](int x, int y) {
        reportFailures([&] { focusAndPopupState(cell, canvas, menu(), s, {x, y}); });
    });
    stateObjBindArgs(s, tk::BindOptions{false, false, "<ButtonRelease-1>", ""},
                     [cell, canvas, current](const std::vector<std::string>&) {
                         reportFailures([&] {
                             // focusState gets the action itself, not a state, and the outline and
                             // lines are redrawn after the focus moves.
                             charts::focusState(cell, current);
                             outlines::updateCurrentBound(cell, canvas);
                             transitions::redrawTransDrop(cell, current);
                         });
                     });
    stateObjBindArgs(s, tk::BindOptions{false, false, "<B1-Motion>", ""},
                     [cell, current](const std::vector<std::string>&) {
                         reportFailures([&] { transitions::redrawTransMove(cell, current); });
                     });
}

void atomicStateBindings(const EditorCell& cell, bool isDefault, const State& s) {
    base::withPrefix("QobikWnd: atomicStateBindings: ", [&] {
        const Handle window = charts::getFocusWindow(cell);
        const ZevadOduda chart = charts::getFocusZevadOduda(cell);
        // The canvas comes from the focused chart's window record, which for a decomposition is
        // its master's.
        const Handle canvas = charts::getChartWnd(chart).canv;
        const StateMenuTarget target{s, currentState(cell, s), isDefault, decompositionHost(chart),
                                     canvas};
        bindStateMouse(cell, canvas,
                       bindStateMenu(cell, window, StateMenuKind::Atomic, target), s);
    });
}

void deleteAtomicState(const EditorCell& cell, const Handle& window, const State& s) {
    // The current copy and its chart, not the s bound earlier, are what is checked and deleted.
    const State current = charts::updateS(cell, s);
    const ZevadOduda chart = charts::getSeqZevadOdudawithState(cell, current);
    // There are two refusals: the default state of the chart holding s, then any state drawn as a
    // default state.
    if (charts::isDefaultState(current, chart)) {
        dialogs::getErrDialog(cell, window, "You can't delete default state", true);
        return;
    }
    if (isDefault(current)) {
        dialogs::getErrDialog(cell, window,
                              base::UserError("You cannot delete the default state").fullText(), true);
        return;
    }
    // The question is asked only when s has transitions; a No answer ends here with nothing
    // deleted.
    if (charts::hasAnyTrans(chart, current) &&
        !dialogs::getErrDialog(cell, window, base::UserError(kDeleteStateWarning).fullText(), true)) {
        return;
    }
    try {
        deleteStateWithTrans(cell, current, chart);
    } catch (const std::exception& e) {
        dialogs::getErrDialog(cell, window, failureText(e), true);
    }
}

}  // namespace qob::chartwindow
