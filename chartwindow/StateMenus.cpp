/*
 * Builds the editor's two state popup menus, each once, from entries whose actions run under
 * reportFailures. Each state gets a poster that aims the menu of its kind at that state's target
 * when run. Entries read what they need from the target: the tree's current copy for renaming and
 * opening, the state as bound for deleting.
 */
#include "chartwindow/StateMenus.h"

#include <string>
#include <utility>
#include <vector>

#include "chartwindow/AtomicMenu.h"
#include "chartwindow/DecomposedMenu.h"
#include "chartwindow/StateActions.h"
#include "dialogs/SaveCheck.h"
#include "outlines/SharedMenus.h"

namespace qob::chartwindow {

namespace {

using StateMenu = outlines::SharedMenu<StateMenuTarget>;

// An entry whose failures are written as "Debug: " lines.
StateMenu::Entry reportingEntry(const std::string& label, const StateMenu::Action& action) {
    // The action is copied into the closure, so the entry outlives the argument it was built from.
    return {label, [action](const EditorCell& c, const Handle& w, const StateMenuTarget& t) {
                reportFailures([&] { action(c, w, t); });
            }};
}

// Atomic order: Rename, Delete, Decompose, Close, Quit. Decomposed order: Open Decomposition,
// Delete Decomposition, Rename, Close, Quit. Close and Quit run the save check with "c" and "q",
// as the window's Control-c and Control-x do.
std::vector<StateMenu::Entry> entries(StateMenuKind kind) {
    const StateMenu::Entry rename = reportingEntry(
        "Rename",
        [](const EditorCell& c, const Handle& w, const StateMenuTarget& t) {
            renameState(t.current, c, w);
        });
    const StateMenu::Entry close = reportingEntry(
        "Close", [](const EditorCell& c, const Handle& w, const StateMenuTarget&) {
            dialogs::doSaveCheck("c", c, w);
        });
    const StateMenu::Entry quit = reportingEntry(
        "Quit", [](const EditorCell& c, const Handle& w, const StateMenuTarget&) {
            dialogs::doSaveCheck("q", c, w);
        });
    if (kind == StateMenuKind::Atomic) {
        return {rename,
                reportingEntry("Delete",
                               [](const EditorCell& c, const Handle& w, const StateMenuTarget& t) {
                                   deleteAtomicState(c, w, t.state);
                               }),
                reportingEntry("Decompose",
                               [](const EditorCell& c, const Handle& w, const StateMenuTarget& t) {
                                   menuDecomposition(t.isDefault, t.host, t.current, c, w);
                               }),
                close,
                quit};
    }
    return {reportingEntry("Open Decomposition",
                           [](const EditorCell& c, const Handle&, const StateMenuTarget& t) {
                               focusStateWnd(c, t.current);
                           }),
            reportingEntry("Delete Decomposition",
                           [](const EditorCell& c, const Handle& w, const StateMenuTarget& t) {
                               requestDeleteDecomposition(c, t.canvas, w, t.state);
                           }),
            rename,
            close,
            quit};
}

const StateMenu& menuOf(StateMenuKind kind) {
    // Both statics pass their declarations on the first call, so that call builds both menus
    // whatever kind it asks for; later calls reuse them.
    static const StateMenu atomic(entries(StateMenuKind::Atomic));
    static const StateMenu decomposed(entries(StateMenuKind::Decomposed));
    return kind == StateMenuKind::Atomic ? atomic : decomposed;
}

}  // namespace

StateMenuPoster bindStateMenu(const EditorCell& cell, const Handle& window, StateMenuKind kind,
                              const StateMenuTarget& target) {
    // The captured copies keep the target alive with the poster, and the menu is looked up only
    // when the poster runs.
    return [cell, window, kind, target] { return menuOf(kind).aim(cell, window, target); };
}

}  // namespace qob::chartwindow
