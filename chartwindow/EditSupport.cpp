/*
 * Implements the edit rollback and the reporting of failures. A rollback takes a snapshot of the
 * chart tree, the current state and the keyboard focus when it is built. It collects the items and
 * windows the edit creates; undo destroys them and then restores the snapshot.
 */
#include "chartwindow/EditSupport.h"

#include "base/Failure.h"
#include "charts/ZevadOduda.h"

namespace qob::chartwindow {

EditRollback::EditRollback(const EditorCell& cell) : EditRollback(cell, tk::focusedPath()) {}

EditRollback::EditRollback(const EditorCell& cell, std::string keyboardFocus)
    : cell_(cell),
      tree_(cell.get().chart),
      focusState_(cell.get().focusstate),
      keyboardFocus_(std::move(keyboardFocus)) {}

void EditRollback::created(const Handle& itemOrWindow) {
    // Placeholder handles are never recorded, so undo never destroys them.
    if (!itemOrWindow.isPlaceholder()) created_.push_back(itemOrWindow);
}

void EditRollback::undo() const {
    // Newest first: in createDecomposition, the shape's items go before the sub-chart window
    // recorded ahead of them.
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
        const Handle& h = *it;
        if (h.handleClass() == tk::HandleClass::CanvasItem) {
            // The canvas may have gone with a window destroyed before.
            if (tk::exists(h.path())) h.destroy();
        } else if (tk::exists(h.path())) {
            h.destroy();
        }
    }
    charts::setTopZevadOduda(cell_, tree_);
    cell_.ref().focusstate = focusState_;
    // Focus is reset only when that widget still exists and does not already have it.
    if (!keyboardFocus_.empty() && tk::exists(keyboardFocus_) &&
        tk::focusedPath() != keyboardFocus_) {
        tk::focus(Handle::widget(keyboardFocus_, tk::Kind::Other));
    }
}

std::string failureText(const std::exception& failure) {
    // A UserError gives its full text; any other exception gives what().
    if (const auto* user = dynamic_cast<const base::UserError*>(&failure)) return user->fullText();
    return failure.what();
}

void reportFailures(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        printDebug(failureText(e));
    }
}

}  // namespace qob::chartwindow
