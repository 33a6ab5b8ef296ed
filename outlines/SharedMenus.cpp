/*
 * Picks the parent for an editor's shared menus: its live control panel, else the root window.
 */
#include "outlines/SharedMenus.h"

namespace qob::outlines {

tk::Handle editorMenuOwner(const EditorCell& cell) {
    const tk::Handle panel = cell.get().ctrwnd;
    if (!panel.isPlaceholder() && tk::exists(panel.path())) return panel;
    return tk::rootWindow();
}

}  // namespace qob::outlines
