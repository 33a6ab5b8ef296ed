#include "dialogs/AcceptActions.h"

#include "charts/ChartLookups.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/ErrorBox.h"

namespace qob::dialogs {

namespace {

// Runs the check-and-store step; a refused text is shown in the error box
// and the dialog goes back to its entry. A dialog that already holds an
// answer (a second Return reaching it) is left alone.
void accept(const EditorCell& cell, const EntryDialog& dialog,
            const std::function<void()>& checkAndStore) {
    if (dialog.answer.given()) return;
    std::string refusal;
    try {
        checkAndStore();
        return;
    } catch (const base::UserError& e) {
        refusal = e.fullText();
    }
    getErrDialog(cell, dialog.errorParent, refusal, false);
    refocusEntry(dialog);
}

}  // namespace

void acceptAndFocusChart(const EditorCell& cell, const EntryDialog& dialog,
                         const std::string& text) {
    dialog.answer(text);
    Handle target = dialog.errorParent;
    try {
        target = charts::getFocusWindow(cell);
    } catch (const base::UserError&) {
        // no chart has the focus: the dialog's own parent takes it
    }
    focusIfThere(target);
}

void acceptAndFocusCtrPanel(const EditorCell& cell, const EntryDialog& dialog,
                            const std::string& text) {
    dialog.answer(text);
    focusIfThere(cell.get().ctrwnd);
}

void refocusEntry(const EntryDialog& dialog) {
    if (!dialog.dialog.exists()) return;
    tk::grabSet(dialog.dialog);
    focusIfThere(dialog.entry);
}

void transCommandOk(const EditorCell& cell, const EntryDialog& dialog) {
    accept(cell, dialog, [&] {
        std::string text = stripTabsNewlines(dialog.entry.text());
        validateByLabel(kTransitionCommand, text);
        acceptAndFocusChart(cell, dialog, text);
    });
}

void nameQueryOk(const EditorCell& cell, const EntryDialog& dialog, const std::string& label,
                 const std::vector<std::string>& extraNames,
                 const std::function<CanvasNames()>& canvas) {
    accept(cell, dialog, [&] {
        std::string typed = dialog.entry.text();
        std::string text = label == kLocalVariables ? typed : blanksToUnderscores(typed);
        checkEntry(cell.get().chart, label, text, extraNames, std::nullopt,
                   canvas ? canvas() : CanvasNames{});
        acceptAndFocusCtrPanel(cell, dialog, text);
    });
}

void stateNameEditOk(const std::string& oldName, const EditorCell& cell,
                     const EntryDialog& dialog) {
    accept(cell, dialog, [&] {
        std::string text = stripTabsNewlines(dialog.entry.text());
        checkEntry(cell.get().chart, kStateName, text, {}, oldName,
                   stateCanvasNames(cell, oldName));
        acceptAndFocusChart(cell, dialog, text);
    });
}

}  // namespace qob::dialogs
