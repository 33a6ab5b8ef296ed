/*
 * Decides whether a chart has unsaved changes and handles a close or quit request from a chart
 * window accordingly. recordSavedChart stores a tree and its chart-file lines in the cell at save
 * or open; compareSavedChart later compares the current tree and lines against them. doSaveCheck
 * uses that result to close or quit at once, or opens saveCheckDialog, whose buttons perform the
 * close or quit themselves before answering.
 */
#include "dialogs/SaveCheck.h"

#include "charts/ChartFile.h"
#include "charts/ChartFocus.h"
#include "dialogs/DialogFrame.h"
#include "dialogs/Placement.h"
#include "outlines/Bindings.h"
#include "tk/Window.h"

namespace qob::dialogs {

namespace {

// The chart-file lines of the tree; none when the writer refuses it.
std::optional<std::vector<std::string>> chartLines(const EditorCell& cell,
                                                   const ZevadOduda& tree) {
    // NoDec has no lines, so recording NoDec leaves the saved lines empty, and compareSavedChart
    // then reports unsaved.
    if (tree.isNoDec()) return std::nullopt;
    try {
        return charts::showZevadOduda(cell, tree);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

bool chartCompare(const ZevadOduda& current, const ZevadOduda& saved) {
    if (current.isNoDec()) return false;
    if (saved.isNoDec()) return false;
    return current == saved;
}

bool compareSavedChart(const EditorCell& cell) {
    const QobikInfo& info = cell.get();
    if (!chartCompare(info.chart, info.savedchart)) return false;
    // No recorded lines, as after a refused write at record time, means unsaved even when the two
    // trees are equal.
    if (!info.savedlines) return false;
    std::optional<std::vector<std::string>> lines = chartLines(cell, info.chart);
    return lines && *lines == *info.savedlines;
}

void recordSavedChart(const EditorCell& cell, const ZevadOduda& tree) {
    std::optional<std::vector<std::string>> lines = chartLines(cell, tree);
    // The whole info is copied, changed and set back, so the cell's other fields keep their
    // values.
    QobikInfo info = cell.get();
    info.savedchart = tree;
    info.savedlines = std::move(lines);
    cell.set(std::move(info));
}

void doSaveCheck(const std::string& mode, const EditorCell& cell, const Handle& window) {
    if (cell.get().chart.isNoDec()) {
        // Nothing to lose: with no chart every quit path stops at once.
        if (mode != "c") {
            outlines::quitAction();
        } else {
            tk::destroyWindow(window);
        }
        return;
    }
    if (mode == "c") {
        // Only the top chart's window asks first; any other window closes at once, even with
        // changes.
        if (!charts::isTopWindow(cell, window) || compareSavedChart(cell)) {
            charts::closeChartWnd(cell, window);
        } else {
            saveCheckDialog(mode, cell, window);
        }
        return;
    }
    if (compareSavedChart(cell)) {
        outlines::quitAction();
    } else {
        saveCheckDialog(mode, cell, window);
    }
}

void saveCheckDialog(const std::string& mode, const EditorCell& cell, const Handle& window) {
    const Handle parent = dialogParent(cell, window);
    const Handle reference = referenceWindow(cell, parent);
    tk::Modal<std::string> modal(parent, "");
    const tk::Window& dialog = modal.window();
    const TextAnswer answer = modal.answer();
    modal.grab();
    frameTitle(dialog, "Save Before Close Warning");

    tk::Widget frame = tk::frame(dialog);
    tk::Widget bitmap = bitmapLabel(frame, "warning.xbm");
    tk::Widget text = tk::label(frame, {{"-text", "Warning! - Unsaved changes will be lost"}});
    const tk::Action cancel = [answer, dialog] { escAction(answer, dialog); };
    tk::Button cancelButton = tk::button(frame, {{"-command", cancel}});
    // Return anywhere in the dialog answers as Cancel, so a stray key press never discards
    // changes.
    dialog.bind(outlines::ackentrykey, cancel);
    cancelButton.configure({{"-text", "Cancel"}});
    tk::Action second;
    if (mode == "c") {
        second = [cell, window, answer] {
            try {
                // A failure to close is only logged; answer("") still runs, so the dialog ends
                // either way.
                charts::closeChartWnd(cell, window);
            } catch (const base::UserError& e) {
                printDebug("User Error: Dialogs: saveCheckDialog: " + e.fullText());
            }
            answer("");
        };
    } else {
        second = [answer] {
            outlines::quitAction();
            answer("");
        };
    }
    tk::Button secondButton =
        tk::button(frame, {{"-text", mode == "c" ? "Close" : "Quit"}, {"-command", second}});

    tk::grid(bitmap, {{"-column", 0}, {"-row", 0}, {"-columnspan", 2},
                      {"-sticky", "we"}});
    tk::grid(text, {{"-column", 0}, {"-row", 1}, {"-columnspan", 2}});
    tk::grid(cancelButton, {{"-column", 0}, {"-row", 3}});
    tk::grid(secondButton, {{"-column", 1}, {"-row", 3}});
    tk::pack(frame, {{"-padx", 10}, {"-pady", 5}, {"-expand", 0}, {"-fill", "y"}});
    outlines::globalWindowBindings(dialog);
    showFitted(cell, reference, dialog, 175, 100, {350, 112}, text);
    tk::focus(cancelButton);
    // The answer is dropped: each button has already acted before it answers.
    modal.wait();
}

}  // namespace qob::dialogs
