#include "outlines/SharedMenus.h"

#include <string>
#include <unordered_map>

namespace qob::outlines {

namespace {

std::unordered_map<std::string, tk::Handle>& aims() {
    static std::unordered_map<std::string, tk::Handle> byMenu;
    return byMenu;
}

}  // namespace

tk::Handle aimedWindow(const tk::Handle& menu) {
    auto found = aims().find(menu.path());
    return found == aims().end() ? tk::Handle() : found->second;
}

void recordAim(const tk::Handle& menu, const tk::Handle& window) {
    if (menu.isPlaceholder()) return;
    if (window.isPlaceholder()) {
        aims().erase(menu.path());
    } else {
        aims()[menu.path()] = window;
    }
}

tk::Handle editorMenuOwner(const EditorCell& cell) {
    const tk::Handle panel = cell.get().ctrwnd;
    if (!panel.isPlaceholder() && tk::exists(panel.path())) return panel;
    return tk::rootWindow();
}

}  // namespace qob::outlines
