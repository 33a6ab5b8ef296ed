#include "dialogs/DialogFrame.h"

#include "outlines/Bindings.h"

namespace qob::dialogs {

namespace {

bool isThere(const Handle& window) { return !window.isPlaceholder() && tk::exists(window.path()); }

}  // namespace

void escAction(const TextAnswer& answer, const Handle& window) {
    if (isThere(window)) tk::grabRelease(window);
    answer("");
}

void frameTitle(const tk::Window& dialog, const std::string& title) {
    dialog.title(title);
    dialog.resizable(false, false);
}

void sizeAtFirstMap(const tk::Window& dialog, const std::string& size) {
    tk::Window window = dialog;
    tk::Undo first = window.bind("<Map>", [window, size] { window.geometry(size); });
    window.bind("<Map>", [first] { first(); }, true);
}

tk::Widget bitmapLabel(const tk::Parent& parent, const std::string& file) {
    return tk::label(parent, {{"-bitmap", outlines::bmpdir + file}});
}

Handle dialogParent(const EditorCell& cell, const Handle& wanted) {
    if (isThere(wanted)) return wanted;
    Handle panel = cell.get().ctrwnd;
    if (isThere(panel)) return panel;
    return tk::rootWindow();
}

void focusIfThere(const Handle& widget) {
    if (isThere(widget)) tk::focus(widget);
}

}  // namespace qob::dialogs
