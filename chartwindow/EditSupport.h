// What the chart-window operations share to leave nothing half done: a
// rollback of an edit that fails after it created windows or items, and the
// "Debug: " report of a handler's failure.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/ADT.h"
#include "tk/Widgets.h"

namespace qob::chartwindow {

// Undoes an edit that failed part-way: deletes the items and destroys the
// windows it recorded as created (the last first), puts back the chart tree
// and the editor-wide current state as they were when the rollback was made,
// and gives the keyboard focus back to the widget that had it when the edit
// began (before its dialogs moved it), by default when the rollback was made.
class EditRollback {
public:
    explicit EditRollback(const EditorCell& cell);
    EditRollback(const EditorCell& cell, std::string keyboardFocus);

    // Records a canvas item or a window the edit made.
    void created(const Handle& itemOrWindow);
    // Undoes the edit. Never fails.
    void undo() const;

private:
    EditorCell cell_;
    ZevadOduda tree_;
    State focusState_;
    std::string keyboardFocus_;
    std::vector<Handle> created_;
};

// Runs the edit; when it fails, undoes what it did and raises the failure
// again.
template <class Edit>
auto withRollback(EditRollback& rollback, Edit&& edit) -> decltype(edit()) {
    try {
        return edit();
    } catch (...) {
        rollback.undo();
        throw;
    }
}

// Runs a handler's work; a failure it raises is written as one "Debug: "
// line (its full text) and goes no further.
void reportFailures(const std::function<void()>& work);

// The text a failure shows: a user error's full text, else its description.
std::string failureText(const std::exception& failure);

}  // namespace qob::chartwindow
