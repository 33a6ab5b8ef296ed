/*
 * Builds the modal entry dialogs. runQuery builds the grid window shared by getSDialog, its
 * wrappers, getDSNameDialog and getLVsDialog; the two transition-label dialogs build a single
 * column with labelWindow and packLabelWindow. Each dialog bundles window, entry, answer setter
 * and parent into an EntryDialog and hands it to an OK action (nameQueryOk, transCommandOk or
 * stateNameEditOk) that checks the text and sets the answer, while cancel paths go through
 * escAction. Every dialog then blocks in the Modal's wait, which returns the answer set, or the
 * empty default when none was.
 */
#include "dialogs/QueryDialogs.h"

#include <functional>

#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "dialogs/AcceptActions.h"
#include "dialogs/Placement.h"
#include "outlines/Bindings.h"

namespace qob::dialogs {

namespace {

// The query window shared by the query dialog and the local-variables
// dialog: picture, label, entry, "OK" and "Cancel" in a grid, at least
// 168 x 112.
std::string runQuery(const EditorCell& cell, const Handle& wantedParent, const std::string& title,
                     const std::string& label, const std::string& preset,
                     const std::vector<std::string>& extraNames,
                     const std::function<CanvasNames()>& canvas) {
    const Handle parent = dialogParent(cell, wantedParent);
    // The empty default is what wait returns when the window goes without an answer, which is how
    // Cancel and the close box yield the empty text.
    tk::Modal<std::string> query(parent, "");
    const tk::Window& window = query.window();
    query.grab();
    frameTitle(window, title);

    tk::Widget frame = tk::frame(window);
    tk::Widget bitmap = bitmapLabel(frame, "info.xbm");
    tk::Widget text = tk::label(frame, {{"-text", label}});
    tk::Entry entry = tk::entry(frame, {{"-width", 20}, {"-takefocus", 1}});
    entry.setText(preset);

    // The actions below capture by value, so each holds its own copy of this bundle, the label,
    // the extra names and the canvas function.
    const EntryDialog dialog{window, entry, query.answer(), parent};
    // The canvas is passed on as a function, not as names, so nothing about the canvas is read
    // while the window is built.
    const tk::Action ok = [cell, dialog, label, extraNames, canvas] {
        nameQueryOk(cell, dialog, label, extraNames, canvas);
    };
    const tk::Action cancel = [dialog] { escAction(dialog.answer, dialog.dialog); };
    tk::Button okButton = tk::button(frame, {{"-text", "OK"}, {"-command", ok}});
    tk::Button cancelButton = tk::button(frame, {{"-text", "Cancel"}, {"-command", cancel}});

    tk::grid(bitmap, {{"-column", 0}, {"-row", 0}, {"-columnspan", 2},
                      {"-sticky", "we"}});
    tk::grid(text, {{"-column", 0}, {"-row", 1}, {"-columnspan", 2}});
    tk::grid(entry, {{"-column", 0}, {"-row", 2}, {"-columnspan", 2},
                     {"-sticky", "ns"}});
    tk::grid(okButton, {{"-column", 0}, {"-row", 3}});
    tk::grid(cancelButton, {{"-column", 1}, {"-row", 3}});
    tk::pack(frame, {{"-padx", 10}, {"-pady", 5}, {"-expand", 0}, {"-fill", "y"}});

    // Return is bound on the entry alone here, so it accepts only while the entry has the focus;
    // Escape is bound on the whole window.
    entry.bind(outlines::ackentrykey, ok);
    window.bind(outlines::escentrykey, cancel);
    outlines::globalWindowBindings(window);
    tk::focus(entry);
    // Placed by the parent itself rather than by referenceWindow, so the query stands over or
    // beside the window it was asked from.
    showFitted(cell, parent, window, 84, 84, {168, 112}, text);
    return query.wait();
}

// The entry, its window and picture as the two transition-label dialogs
// build them: one column of picture, prompt and entry.
struct LabelWindow {
    tk::Widget bitmap, prompt;
    tk::Entry entry;
};
LabelWindow labelWindow(const tk::Window& window, const std::string& prompt) {
    LabelWindow w;
    w.bitmap = bitmapLabel(window, "info.xbm");
    w.prompt = tk::label(window, {{"-text", prompt}});
    w.entry = tk::entry(window, {{"-width", 20}, {"-takefocus", 1}});
    return w;
}
void packLabelWindow(const LabelWindow& w) {
    tk::pack(w.bitmap, {{"-anchor", "c"}, {"-fill", "x"}, {"-side", "top"}});
    tk::pack(w.prompt, {{"-side", "top"}});
    tk::pack(w.entry, {{"-anchor", "c"}, {"-fill", "x"}, {"-side", "top"}, {"-expand", 1}});
}

}  // namespace

std::string getSDialog(const EditorCell& cell, const Handle& parent, const std::string& title,
                       const std::string& label, const std::string& preset,
                       const std::vector<std::string>& extraNames) {
    // The tag-rule canvas is that of the charts drawn in the parent window, looked up only when
    // the function is called.
    return runQuery(cell, parent, title, label, preset, extraNames,
                    [cell, parent] { return windowCanvasNames(cell, parent); });
}

std::string feedbackDialog(const EditorCell& cell, const Handle& parent,
                           const std::string& preset) {
    return getSDialog(cell, parent, "Query", kFeedBack, preset, {});
}

std::string getSNameDialog(const EditorCell& cell, const Handle& parent) {
    return getSDialog(cell, parent, "Query", kStateName, "", {});
}

std::string getCNameDialog(const EditorCell& cell, const Handle& parent) {
    return getSDialog(cell, parent, "Query", kChartName, "", {});
}

std::string getDSNameDialog(const EditorCell& cell, const Handle& parent, const ChartName& chart,
                            NewChartCanvas where) {
    // The new chart's own names may never name its default state: the
    // state's sub-chart would one day bear the same name as the chart.
    const std::vector<std::string> own = charts::getCname(chart);
    auto canvas = [cell, parent, chart, where] {
        CanvasNames names;
        // For OwnWindow the canvas starts empty, as the new chart gets a window of its own; in
        // both cases the chart's text form is added, since it is drawn in the same canvas as its
        // default state.
        if (where == NewChartCanvas::ParentWindow) names = windowCanvasNames(cell, parent);
        names.charts.push_back(show(chart));
        return names;
    };
    return runQuery(cell, parent, "Query", kDefaultStateName, "", own, canvas);
}

std::string getLVsDialog(const EditorCell& cell, const Handle& parent, const std::string& current) {
    return "[" + runQuery(cell, parent, "Query", kLocalVariables, current, {}, {}) + "]";
}

std::string transCommandDialog(const EditorCell& cell) {
    // Looked up first: it throws when no chart has the focus, and at that point nothing has been
    // built or grabbed that would need undoing.
    const Handle focusWindow = charts::getFocusWindow(cell);
    tk::Modal<std::string> query(focusWindow, "");
    const tk::Window& window = query.window();
    // Unlike the other entry dialogs, this one is fixed in size and takes a plain title rather
    // than frameTitle.
    window.resizable(false, false);
    query.grab();
    window.title("Query");

    const LabelWindow w = labelWindow(window, kTransitionCommand);
    const EntryDialog dialog{window, w.entry, query.answer(), focusWindow};
    const tk::Action ok = [cell, dialog] { transCommandOk(cell, dialog); };
    tk::Button okButton = tk::button(window, {{"-text", "OK"}, {"-command", ok}});
    packLabelWindow(w);
    tk::pack(okButton, {{"-anchor", "c"}, {"-side", "top"}});

    // Return is bound on the whole window, so it accepts wherever the focus is.
    window.bind(outlines::ackentrykey, ok);
    window.bind(outlines::escentrykey, [dialog] { escAction(dialog.answer, dialog.dialog); });
    outlines::globalWindowBindings(window);
    tk::focus(w.entry);
    // Placed by the focus window with fixed halves 84 and 84; nothing is fitted to the content.
    positionQuery(cell, focusWindow, window, 84, 84);
    return query.wait();
}

std::string transCommandEditDialog(const std::string& oldText, const EditorCell& cell,
                                   bool isLabel) {
    const Handle focusWindow = charts::getFocusWindow(cell);
    tk::Modal<std::string> query(focusWindow, "");
    const tk::Window& window = query.window();
    query.grab();
    frameTitle(window, "Query");

    const LabelWindow w = labelWindow(window, "Edit & Click OK");
    w.entry.setText(oldText);
    const EntryDialog dialog{window, w.entry, query.answer(), focusWindow};
    // isLabel is read on each press: a transition label goes through transCommandOk, anything else
    // through the state-name check with oldText as the name being renamed.
    const tk::Action ok = [cell, dialog, oldText, isLabel] {
        if (isLabel) {
            transCommandOk(cell, dialog);
        } else {
            stateNameEditOk(oldText, cell, dialog);
        }
    };
    const tk::Action cancel = [dialog] { escAction(dialog.answer, dialog.dialog); };
    tk::Button okButton = tk::button(window, {{"-text", "OK"}, {"-command", ok}});
    tk::Button cancelButton = tk::button(window, {{"-text", "Cancel"}, {"-command", cancel}});
    packLabelWindow(w);
    tk::pack(okButton, {{"-padx", 13}, {"-side", "left"}});
    tk::pack(cancelButton, {{"-side", "left"}});

    // Tab in the entry moves the focus straight to "OK".
    w.entry.bind("<Key-Tab>", [okButton] { tk::focus(okButton); }, true);
    // Return on "OK" stops there, so one key press runs the OK action once.
    tk::BindOptions onButton;
    onButton.pattern = outlines::ackentrykey;
    onButton.breakAfter = true;
    okButton.bind(onButton, [ok](const std::vector<std::string>&) { ok(); });
    window.bind(outlines::ackentrykey, ok);
    window.bind(outlines::escentrykey, cancel);
    outlines::globalWindowBindings(window);
    tk::focus(w.entry);
    positionQuery(cell, focusWindow, window, 84, 84);
    return query.wait();
}

}  // namespace qob::dialogs
