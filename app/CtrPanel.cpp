/*
 * Builds the editor's control panel (the root window withdrawn, a fixed-size ".top" window with a
 * File menu, a grid of bitmap buttons and Ctrl-key bindings) and holds the actions those buttons,
 * menu items and keys call. Every callback captures its own copy of the EditorCell and reads and
 * writes the editor's tree through it. Most actions first return quietly when no chart is loaded
 * or made (noChart). Failures are turned into "Debug: " lines by reportingFailures, and file
 * actions wrap it in reportingFileFailures, which also shows an error box once the action has
 * unwound. New, Quit and the close box reset the cell's saved chart or compare against it; the
 * chart-editing actions work on the chart in focus.
 */
#include "app/CtrPanel.h"

#include <exception>
#include <optional>
#include <string>

#include "app/FileIO.h"
#include "app/Postscript.h"
#include "base/Failure.h"
#include "charts/ChartEdits.h"
#include "charts/ChartFile.h"
#include "charts/ChartFocus.h"
#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "charts/SyntaxCheck.h"
#include "charts/ZevadOduda.h"
#include "checks/TextUtils.h"
#include "chartwindow/QobikWnd.h"
#include "dialogs/Dialogs.h"
#include "outlines/Bindings.h"
#include "outlines/ChartBounds.h"
#include "transitions/Transition.h"
#include "tk/Dialog.h"
#include "tk/Widgets.h"
#include "tk/Window.h"

namespace qob::app {

namespace {

// Runs the action; a failure it raises becomes one "Debug: " line with the
// prefix in front of the failure's full text.
template <class Action>
void reportingFailures(const std::string& prefix, Action&& action) {
    // A UserError is printed with its full text and any other std::exception with what(); anything
    // not derived from std::exception still reaches the caller.
    try {
        action();
    } catch (const base::UserError& e) {
        printDebug(prefix + e.fullText());
    } catch (const std::exception& e) {
        printDebug(prefix + e.what());
    }
}

// Runs a file action: a failure it raises becomes one "Debug: " line as
// above; one that concerns the file the user chose (a file that cannot be
// read or written, a chart file the reader refuses) is also shown in the
// "Error" box over the control panel, once the action has left everything
// as it was, so that a failed open, save or export is not taken for one
// that worked.
template <class Action>
void reportingFileFailures(const EditorCell& cell, const std::string& prefix, Action&& action) {
    // Set only by the inner handler, so the dialog at the end opens after reportingFailures has
    // returned and the action's own unwinding is over. A FileFailure is caught inside and never
    // reaches the outer handlers, so it is printed once, by its cause text.
    std::optional<std::string> shown;
    reportingFailures(prefix, [&] {
        try {
            action();
        } catch (const FileFailure& e) {
            printDebug(prefix + e.causeText());
            shown = fileFailureText(e);
        }
    });
    if (shown) dialogs::getErrDialog(cell, cell.get().ctrwnd, *shown, true);
}

// The tree's top is NoDec until New makes a chart or Open reads one.
bool noChart(const EditorCell& cell) { return charts::getTopZevadOduda(cell).isNoDec(); }

}  // namespace

// ---------------------------------------------------------------------------
// Building the panel

std::vector<ButtonInfo> buttonTable() {
    // Each entry gives the button text, its grid column and row (two columns, five rows), the
    // action called with the cell, and the bitmap file under bmpdir.
    return {
        {"New", {1, 1}, newChartAction, "new-chart.xbm"},
        {"Open", {2, 1}, openZevadOduda, "open.xbm"},
        {"Comp", {1, 2}, composeAction, "compose.xbm"},
        {"DeComp", {2, 2}, decomposeAction, "decompose.xbm"},
        {"FB", {1, 3}, addFeedback, "feedback.xbm"},
        {"AS", {2, 3}, newCState, "new-state.xbm"},
        {"AT", {1, 4}, transitionAction, "new-trans.xbm"},
        {"Save", {2, 4}, saveZevadOduda, "save.xbm"},
        {"PPS", {1, 5}, printPS, "printps.xbm"},
        {"ALV", {2, 5}, addLocalVarsAction, "addlocalvar.xbm"},
    };
}

std::vector<outlines::MenuItem<EditorCell>> fileMenuItems() {
    using Item = outlines::MenuItem<EditorCell>;
    return {
        Item{"Open  (Ctrl-o)", openZevadOduda2},
        outlines::menusep<EditorCell>(),
        Item{"Check Syntax  (Ctrl-m)", chartwindow::checkSyntax},
        outlines::menusep<EditorCell>(),
        Item{"Save As", saveAsAction},
        outlines::menusep<EditorCell>(),
        Item{"Quit  (Ctrl-x)", quitQuery},
    };
}

EditorCell buildControlPanel() {
    dialogs::useEditorFonts();
    // Only the control panel and the windows made later are seen; the root stays hidden.
    tk::Window(tk::rootWindow()).withdraw();
    tk::Window top = tk::toplevelAt(".top");
    top.geometry("+20+20");
    top.resizable(false, false);

    QobikInfo info;
    info.ctrwnd = top;
    info.chart = NoDec();
    info.savedchart = NoDec();
    info.focusstate = nullState("");
    info.savedname = "";
    EditorCell cell(std::move(info));

    top.closeBox([cell, top] { ctrWndCloseQuery(cell, top); });
    top.title("Qob Editor");

    tk::Menu menubar = tk::menu(top);
    // Keeps keyboard traversal from stopping on the menubar.
    tk::exec({menubar.path(), "configure", "-takefocus", 0});
    tk::Menu fileMenu = outlines::mkMenu(cell, top, fileMenuItems());
    tk::exec({menubar.path(), "add", "cascade", "-label", "File", "-menu", fileMenu.path()});
    top.configure({{"-menu", menubar.path()}});

    for (const ButtonInfo& b : buttonTable()) {
        auto callback = b.callback;
        tk::Button button =
            tk::button(top, {{"-text", b.bname},
                             {"-bitmap", outlines::bmpdir + b.bmp},
                             {"-command", [cell, callback] { callback(cell); }}});
        tk::grid(button, {{"-column", b.coord.x},
                          {"-row", b.coord.y},
                          {"-sticky", "we"},
                          {"-sticky", "ns"}});
        outlines::globalButtonBindings(button);
    }

    outlines::globalWindowBindings(top);
    ctrWndBindings(cell, top);
    chartwindow::defTclProcs();
    return cell;
}

// The returned cell is dropped here; the callbacks bound in buildControlPanel keep their own
// copies, so the panel keeps working.
void ctrWnd() { buildControlPanel(); }

void ctrWndBindings(const EditorCell& cell, const Handle& window) {
    window.bind("<Control-n>", [cell] { newChartAction(cell); });
    window.bind("<Control-o>", [cell, window] { openZevadOduda2(cell, window); });
    window.bind("<Control-s>", [cell, window] { saveAsAction(cell, window); });
    window.bind("<Control-m>", [cell, window] { chartwindow::checkSyntax(cell, window); });
    window.bind("<Control-x>", [cell, window] { quitQuery(cell, window); });
}

// ---------------------------------------------------------------------------
// New chart

void newChartAction(const EditorCell& cell) {
    // New works only with no chart; the saved chart, saved lines, focus state and saved name are
    // cleared before the dialog opens.
    if (!noChart(cell)) return;
    QobikInfo cleared = cell.get();
    cleared.savedchart = NoDec();
    cleared.savedlines.reset();
    cleared.focusstate = nullState("");
    cleared.savedname = "";
    cell.set(std::move(cleared));

    Handle panel = cell.get().ctrwnd;
    Handle window;
    try {
        // An empty name raises through failOnEmptyString, and a cancelled dialog raises as well;
        // both end in the handler below with nothing made.
        ChartName name = readC(
            charts::removeSpaces(charts::failOnEmptyString(dialogs::getCNameDialog(cell, panel))));
        // A second New may have run while this one's dialog waited.
        if (!noChart(cell)) return;
        ZevadOduda made = chartwindow::chartWindow(cell, panel, name);
        SeqChart chart = *made.asSeq();
        // Recorded as soon as the window exists, so any later failure lets the handler destroy it.
        window = chart.wnd.cwnd;
        // Raising here, rather than returning, sends control to the handler, which destroys the
        // window just made.
        if (!noChart(cell)) base::failWith("a chart was made meanwhile");
        ChartBound bound = outlines::createChartBound(cell, chart.wnd.canv, name, "");
        chartwindow::chartNameBindings(cell, chart.wnd.canv, chart.wnd.cwnd, name, bound.field(0));
        chart.wnd.boundbox = bound;
        charts::addChart(cell, nullState(""), ZevadOduda(chart));
    } catch (const base::UserError&) {
        // Cancelled: nothing is shown. A window made before the failure goes
        // with it, so no window stands without its chart.
        if (!window.isPlaceholder()) window.destroy();
    }
}

// ---------------------------------------------------------------------------
// Quitting

void quitCtrPanel(const EditorCell&, const Handle& window) {
    tk::destroyWindow(window);
    outlines::quitAction();
}

// Quits at once when there is no chart or it matches the saved one; otherwise a modal dialog asks
// whether to save first.
void quitQuery(const EditorCell& cell, const Handle& window) {
    if (noChart(cell) || dialogs::compareSavedChart(cell)) {
        quitCtrPanel(cell, window);
        return;
    }
    Handle reference = dialogs::referenceWindow(cell, window);
    tk::Modal<bool> dialog(window, false);
    dialog.grab();
    const tk::Window& w = dialog.window();
    w.title("Save Before Quit Warning");
    w.resizable(false, false);
    tk::Answer<bool> answer = dialog.answer();

    tk::Widget frame = tk::frame(w);
    tk::Widget bitmap = tk::label(frame, {{"-bitmap", outlines::bmpdir + "warning.xbm"}});
    tk::Widget text = tk::label(frame, {{"-text", "Do you want to save first ?"}});
    tk::Button save = tk::button(
        frame, {{"-text", "Save"},
                {"-command", [cell, window, answer] {
                     // Save may itself be cancelled or fail, which is why the saved state is
                     // compared again afterwards.
                     saveZevadOduda(cell);
                     // Quit only when the chart is now saved; else go back.
                     if (dialogs::compareSavedChart(cell)) {
                         quitCtrPanel(cell, window);
                     } else {
                         // Ends the modal wait with false, leaving the editor open.
                         answer(false);
                     }
                 }}});
    tk::Button quit = tk::button(
        frame, {{"-text", "Quit"}, {"-command", [cell, window] { quitCtrPanel(cell, window); }}});
    tk::grid(bitmap, {{"-column", 0}, {"-row", 0}, {"-columnspan", 2}, {"-sticky", "we"}});
    tk::grid(text, {{"-column", 0}, {"-row", 1}, {"-columnspan", 2}});
    tk::grid(save, {{"-column", 0}, {"-row", 3}});
    tk::grid(quit, {{"-column", 1}, {"-row", 3}});
    tk::pack(frame, {{"-padx", 10}, {"-pady", 5}, {"-expand", 0}, {"-fill", "x"}, {"-fill", "y"}});

    outlines::globalWindowBindings(w);
    dialogs::showFitted(cell, reference, w, 175, 84, {350, 112}, text);
    // Blocks until the dialog is answered or its window goes.
    dialog.wait();
}

void ctrWndCloseQuery(const EditorCell& cell, const Handle& window) {
    if (noChart(cell) || dialogs::compareSavedChart(cell)) {
        quitCtrPanel(cell, window);
        return;
    }
    // Same test as quitQuery, but an unsaved chart goes to saveCheckDialog with "q" instead of
    // this file's own dialog.
    dialogs::saveCheckDialog("q", cell, window);
}

// ---------------------------------------------------------------------------
// States and transitions

void newCState(const EditorCell& cell) {
    // A failure, for instance no canvas in focus, becomes a Debug line.
    reportingFailures("User Error: CtrPanel: newCState: ", [&] {
        if (noChart(cell)) return;
        chartwindow::addState(cell, charts::getFocusCanvas(cell));
    });
}

void transitionAction(const EditorCell& cell) {
    reportingFailures("User Error: CtrPanel: transitionAction: ", [&] {
        if (noChart(cell)) return;
        Handle window = charts::getFocusWindow(cell);
        std::string type = charts::showChartType(charts::getFocusZevadOduda(cell));
        // Only charts whose type shows as "s" or "d" take a transition; any other focus gets an
        // error box and nothing more.
        if (type != "s" && type != "d") {
            dialogs::getErrDialog(cell, window,
                                  "You most focus a single chart \nbefore you can add a transition!",
                                  false);
            return;
        }
        // The callback runs with the two states picked in the dialog; the transition is drawn by
        // newTransition.
        dialogs::transitionDialog(cell, window, [cell](const State& from, const State& to) {
            transitions::newTransition(cell, from, to);
        });
    });
}

// ---------------------------------------------------------------------------
// Files

namespace {

// Shared by the button and the menu/Ctrl-o entry, which differ only in the debug prefix. Opening
// is refused with an error box while a chart is loaded.
void openWithPrefix(const EditorCell& cell, const std::string& prefix) {
    reportingFileFailures(cell, prefix, [&] {
        if (noChart(cell)) {
            openChart(cell);
            return;
        }
        dialogs::getErrDialog(cell, charts::getCtrWindow(cell),
                              "You must close the current chart\nbefore you can open another.",
                              true);
    });
}

}  // namespace

void openZevadOduda(const EditorCell& cell) { openWithPrefix(cell, "CtrPanel: openZevadOduda: "); }

void openZevadOduda2(const EditorCell& cell, const Handle&) {
    openWithPrefix(cell, "CtrPanel: openZevadOduda2: ");
}

void saveZevadOduda(const EditorCell& cell) {
    reportingFileFailures(cell, "CtrPanel: saveZevadOduda: ", [&] {
        if (noChart(cell)) return;
        // An empty saved name means the chart has never been saved, so Save asks for a file name
        // as Save As does.
        if (cell.get().savedname.empty()) {
            saveChartAs(cell);
        } else {
            saveChart(cell);
        }
    });
}

void saveAsAction(const EditorCell& cell, const Handle&) {
    reportingFileFailures(cell, "CtrPanel: saveAsAction: ", [&] {
        if (noChart(cell)) return;
        saveChartAs(cell);
    });
}

void printPS(const EditorCell& cell) {
    reportingFileFailures(cell, "User Error: CtrPanel: printPS: ", [&] {
        if (noChart(cell)) return;
        chartToPS(cell);
    });
}

// ---------------------------------------------------------------------------
// Compositions and local variables

void addLocalVarsAction(const EditorCell& cell) {
    // Unlike the other chart actions, failures here are not caught and reach the caller.
    if (noChart(cell)) return;
    chartwindow::addLocalVars(cell);
}

void addFeedback(const EditorCell& cell) {
    reportingFailures("User Error: CtrPanel: addFeedback: ", [&] {
        if (noChart(cell)) return;
        Handle window = charts::getFocusWindow(cell);
        ZevadOduda focus = charts::getFocusZevadOduda(cell);
        std::vector<ChartName> wrapped =
            charts::getAllChartsWithFeedback(charts::getTopZevadOduda(cell));
        // Nothing is added when the chart in focus is already wrapped in feedback, or is itself a
        // Feedback chart.
        if (charts::doTheseZevadOdudasHaveFeedback(wrapped, focus)) return;
        if (charts::showChartType(focus) == "f") return;

        std::string answer = dialogs::feedbackDialog(cell, window, "");
        // An empty answer from the dialog is taken as cancel.
        if (answer.empty()) return;
        std::string signals = checks::addBraces(answer);

        // The focus chart is read again after the dialog has returned, and that copy is the one
        // wrapped.
        ZevadOduda inner = charts::getFocusZevadOduda(cell);
        Handle canvas = charts::getFocusCanvas(cell);
        ChartName name = charts::getChartName(inner);
        // The outline is named as a Feedback chart, while replaceSubChart swaps the node named by
        // the inner chart for the Feedback node that contains it.
        ChartBound bound = outlines::createChartBound(cell, canvas, FeedbackC(name), signals);
        ChartWnd wnd{canvas, window, WindowStatus::Visible, bound, false};
        charts::replaceSubChart(cell, name, Feedback(wnd, inner, signals));
        tk::focus(window);
        // Outlines are redrawn on the focus canvas and then on the top canvas.
        outlines::updateCurrentBound(cell, canvas);
        chartwindow::feedbackListBindings(cell, canvas, bound.field(0));
        outlines::updateCurrentBound(cell, charts::getTopCanvas(cell));
    });
}

namespace {

// Whether the tree's copy of the current state belongs to the chart's
// sequential chart (a decomposition's master).
bool currentStateIn(const EditorCell& cell, const State& current, const ZevadOduda& chart) {
    try {
        // updateS raises a UserError when the tree holds no copy of the state; that counts as not
        // in the chart.
        return charts::hasState(charts::updateS(cell, current), chart);
    } catch (const base::UserError&) {
        return false;
    }
}

}  // namespace

void decomposeAction(const EditorCell& cell) {
    try {
        if (noChart(cell)) return;
        Handle window = charts::getFocusWindow(cell);
        State current = charts::getCurrentState(cell);
        // A state already decomposed is left alone.
        if (isDecomp(current)) return;
        ZevadOduda focus = charts::getFocusZevadOduda(cell);
        // The current state may lie in another chart than the one in focus
        // (a click on a chart's name moves only the chart focus): its
        // sub-chart would be drawn on the wrong canvas and its window made a
        // child of the wrong window. Nothing is done then.
        if (!currentStateIn(cell, current, focus)) return;
        // The menu gets a getter, not the state, so it reads the tree's copy of the state at the
        // time it uses it.
        chartwindow::menuDecomposition(
            isDefault(current), focus, [cell, current] { return charts::updateS(cell, current); },
            cell, window);
    } catch (const base::UserError& e) {
        // Failures are raised again with this prefix rather than printed.
        base::passOn("CtrPanel: decomposeChart: ", e);
    }
}

void composeAction(const EditorCell& cell) {
    try {
        if (noChart(cell)) return;
        Handle window = charts::getFocusWindow(cell);
        std::string typed = charts::failOnEmptyString(dialogs::getCNameDialog(cell, window));
        // The new sequential chart has no canvas, window or bound yet; andChart composes it with
        // the chart in focus and places it.
        ChartWnd wnd{nullCanvas(), nullWindow(), WindowStatus::Visible, Undef(), false};
        ZevadOduda chart = Seq(SeqC(charts::removeSpaces(typed)), wnd, {}, nullState(""),
                               nullState(""), {}, {});
        chartwindow::andChart(cell, chart, typed);
    } catch (const std::exception&) {
        // A cancelled dialog or any other failure ends the composition quietly.
    }
}

}  // namespace qob::app
