#include "chartwindow/StateMenus.h"

#include <string>
#include <utility>
#include <vector>

#include "chartwindow/AtomicMenu.h"
#include "chartwindow/DecomposedMenu.h"
#include "chartwindow/StateActions.h"
#include "dialogs/SaveCheck.h"
#include "outlines/Menu.h"

namespace qob::chartwindow {

namespace {

using Target = tk::Cell<std::optional<StateMenuTarget>>;

using StateMenus =
    outlines::WindowMenus<std::pair<std::string, StateMenuKind>, std::optional<StateMenuTarget>>;

// Runs the entry's action on the menu's target (nothing before it has one).
MenuAction onTarget(const Target& target,
                    std::function<void(const StateMenuTarget&, const EditorCell&, const Handle&)>
                        action) {
    return reporting([target, action](const EditorCell& c, const Handle& w) {
        if (const std::optional<StateMenuTarget>& t = target.get()) action(*t, c, w);
    });
}

std::vector<outlines::MenuItem<EditorCell>> entries(StateMenuKind kind, const Target& target) {
    const MenuAction rename = onTarget(target, [](const StateMenuTarget& t, const EditorCell& c,
                                                  const Handle& w) { renameState(t.current, c, w); });
    const MenuAction close =
        reporting([](const EditorCell& c, const Handle& w) { dialogs::doSaveCheck("c", c, w); });
    const MenuAction quit =
        reporting([](const EditorCell& c, const Handle& w) { dialogs::doSaveCheck("q", c, w); });
    if (kind == StateMenuKind::Atomic) {
        return {{"Rename", rename},
                {"Delete", onTarget(target,
                                    [](const StateMenuTarget& t, const EditorCell& c,
                                       const Handle& w) { deleteAtomicState(c, w, t.state); })},
                {"Decompose", onTarget(target,
                                       [](const StateMenuTarget& t, const EditorCell& c,
                                          const Handle& w) {
                                           menuDecomposition(t.isDefault, t.host, t.current, c, w);
                                       })},
                {"Close", close},
                {"Quit", quit}};
    }
    return {{"Open Decomposition",
             onTarget(target, [](const StateMenuTarget& t, const EditorCell& c,
                                 const Handle&) { focusStateWnd(c, t.current); })},
            {"Delete Decomposition",
             onTarget(target,
                      [](const StateMenuTarget& t, const EditorCell& c, const Handle& w) {
                          requestDeleteDecomposition(c, t.canvas, w, t.state);
                      })},
            {"Rename", rename},
            {"Close", close},
            {"Quit", quit}};
}

StateMenus::Entry& menuOf(const EditorCell& cell, const Handle& window, StateMenuKind kind) {
    static StateMenus menus;
    return menus.of({window.path(), kind}, [&](const Target& target) {
        return outlines::mkMenu<EditorCell>(cell, window, entries(kind, target));
    });
}

}  // namespace

StateMenuPoster bindStateMenu(const EditorCell& cell, const Handle& window, StateMenuKind kind,
                              const StateMenuTarget& target) {
    const StateMenus::Entry& shared = menuOf(cell, window, kind);
    shared.target.set(target);
    return [menu = shared.menu, chosen = shared.target, target] {
        chosen.set(target);
        return menu;
    };
}

}  // namespace qob::chartwindow
