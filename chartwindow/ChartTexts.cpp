/*
 * Finds the chart a clicked text belongs to by walking every chart from the top and matching the
 * item against one field of that chart's own outline, and gives such texts one of two shared popup
 * menus. Local-variable edits all end in storeLocalVars, which strips the outer bracket pair from
 * the dialog's answer and stores the declarations and updates the text under one EditRollback,
 * then binds the text's menu and re-lays out the outline. Feedback edits store and show the answer
 * with braces added. Deleting a feedback text puts the Feedback chart's inner chart in its place
 * and drops the Feedback outline before redrawing.
 */
#include "chartwindow/ChartTexts.h"

#include <optional>

#include "base/Failure.h"
#include "charts/ChartEdits.h"
#include "charts/ChartFocus.h"
#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "checks/TextUtils.h"
#include "chartwindow/AtomicMenu.h"
#include "chartwindow/EditSupport.h"
#include "chartwindow/DragProcs.h"
#include "chartwindow/LocalVars.h"
#include "dialogs/QueryDialogs.h"
#include "outlines/ChartBounds.h"
#include "outlines/SharedMenus.h"

namespace qob::chartwindow {

namespace {

void storeLocalVars(const EditorCell& cell, const ZevadOduda& chart, const std::string& text,
                    const Handle& canvas, const Handle& menuWindow);

// The first chart of the kind whose own outline of the kind holds the item
// as its field; fails with the message when there is none.
ZevadOduda chartShowingText(const EditorCell& cell, const Handle& item, ZevadOduda::Kind kind,
                            ChartBound::Kind boundKind, size_t field, const std::string& message) {
    // Only the first match counts: once found is set every later chart returns at once, and charts
    // of another kind are skipped before their outline is read.
    std::optional<ZevadOduda> found;
    charts::forEachChart(charts::getTopZevadOduda(cell), [&](const ZevadOduda& chart) {
        if (found || chart.kind() != kind) return;
        const ChartBound bound = charts::getChartWnd(chart).boundbox;
        // The outline kind is checked before the field is read, so the field index always refers
        // to the expected outline: field 1 of a SeqBound for local variables, field 0 of a
        // FeedbackB for feedback signals.
        if (bound.kind() == boundKind && bound.field(field) == item) found = chart;
    });
    if (!found) base::failWith(message);
    return *found;
}

// The local-variables menu: it acts on the chart whose text it was posted
// for.
const outlines::SharedMenu<Handle>& localVarsMenu() {
    // Built once, on the first call; each entry gets the cell, the window the menu was aimed at
    // and the clicked item.
    static const outlines::SharedMenu<Handle> menu({
        {"Edit",
         [](const EditorCell& c, const Handle&, const Handle& item) {
             // Edit looks the chart up from the item when the entry runs and works in that chart's
             // own canvas and window, not the one the menu was aimed at.
             reportFailures([&] { editLocalVarsOf(c, chartWithLocalVarsText(c, item)); });
         }},
        {"Delete",
         [](const EditorCell& c, const Handle& w, const Handle& item) {
             reportFailures([&] {
                 // Delete passes on the window the menu was aimed at, with the name of the chart
                 // found from the item.
                 deleteLV(c, w, charts::getChartName(chartWithLocalVarsText(c, item)));
             });
         }},
    });
    return menu;
}

void bindLocalVarsMenu(const EditorCell& cell, const Handle& canvas, const Handle& item,
                       const Handle& window) {
    // The lambda keeps copies of the cell, canvas, item and window given at binding time; the
    // pointer's screen position goes to popupState.
    item.bindXY("<3>", "XY", [cell, canvas, item, window](int x, int y) {
        reportFailures([&] {
            // aim ties the shared menu to this window and item before it is posted at the pointer.
            popupState(cell, canvas, localVarsMenu().aim(cell, window, item), {x, y});
        });
    });
}

void editFeedbackText(const EditorCell& cell, const Handle& window, const Handle& canvas,
                      const Handle& item) {
    // The current text is offered in the dialog; an empty answer leaves chart and text unchanged.
    const std::string shown = item.cget("-text");
    const std::string answer = dialogs::feedbackDialog(cell, window, shown);
    if (answer.empty()) return;
    const ZevadOduda feedback = feedbackChartWithText(cell, item);
    // The braced answer is both stored and shown, and the chart is changed before the item text so
    // a failing edit leaves the old text.
    const std::string braced = checks::addBraces(answer);
    charts::editFeedback(cell, feedback, braced);
    item.configure({{"-text", braced}});
    outlines::updateCurrentBound(cell, canvas);
}

void deleteFeedbackText(const EditorCell& cell, const Handle& canvas, const Handle& item) {
    const ZevadOduda feedback = feedbackChartWithText(cell, item);
    // The result is unused; when this lookup fails, nothing after it runs and the tree is not
    // changed.
    charts::getFocusZevadOduda(cell);
    charts::replaceSubChart(cell, charts::getChartName(feedback), feedback.asFeedback()->inner);
    // The feedback value was read before the replacement, so its outline can still be found and
    // deleted.
    outlines::deleteChartBound(outlines::getBound(feedback));
    outlines::updateCurrentBound(cell, canvas);
    // The wrapped chart's outline was white inside the Feedback chart: every
    // outline takes its colour by focus again.
    outlines::redrawCanvas(cell, charts::getTopCanvas(cell));
}

// A feedback text and the canvas it is drawn on.
struct FeedbackText {
    Handle canvas;
    Handle item;
};

// The feedback menu: it acts on the Feedback chart whose text it was posted
// for.
const outlines::SharedMenu<FeedbackText>& feedbackMenu() {
    static const outlines::SharedMenu<FeedbackText> menu({
        {"Edit",
         [](const EditorCell& c, const Handle& w, const FeedbackText& t) {
             reportFailures([&] { editFeedbackText(c, w, t.canvas, t.item); });
         }},
        {"Delete",
         [](const EditorCell& c, const Handle&, const FeedbackText& t) {
             reportFailures([&] { deleteFeedbackText(c, t.canvas, t.item); });
         }},
    });
    return menu;
}

// Stores the dialog's answer (in brackets) as the variables of the
// sequential chart, shows it in the chart's local-variables text, gives the
// text its menu in the window and re-lays out the canvas.
void storeLocalVars(const EditorCell& cell, const ZevadOduda& chart, const std::string& text,
                    const Handle& canvas, const Handle& menuWindow) {
    // Drops the first and last character: "[a:int]" gives "a:int"; a text of one character gives
    // "".
    const std::string declarations = text.size() >= 2 ? text.substr(1, text.size() - 2) : "";
    EditRollback rollback(cell);
    withRollback(rollback, [&] {
        charts::addLVar(cell, charts::getChartName(chart), makeVar(declarations));
        outlines::updateLocalVarsText(cell, chart, text);
    });
    // Field 1 of the chart's outline is its local-variables text, the item chartWithLocalVarsText
    // matches against.
    bindLocalVarsMenu(cell, canvas, outlines::getBound(chart).field(1), menuWindow);
    outlines::updateCurrentBound(cell, canvas);
}

}  // namespace

std::string localVarsText(const std::string& declarations) {
    // "a:int" gives "[a:int]", so storeLocalVars strips exactly what is added here.
    return declarations.empty() ? std::string() : "[" + declarations + "]";
}

ZevadOduda chartWithLocalVarsText(const EditorCell& cell, const Handle& item) {
    return chartShowingText(cell, item, ZevadOduda::Kind::Seq, ChartBound::Kind::SeqBound, 1,
                            "No chart shows these local variables");
}

ZevadOduda feedbackChartWithText(const EditorCell& cell, const Handle& item) {
    return chartShowingText(cell, item, ZevadOduda::Kind::Feedback, ChartBound::Kind::FeedbackB, 0,
                            "No Feedback chart shows these signals");
}

void addLocalVars(const EditorCell& cell) {
    const std::string text = getLVarValue(cell);
    if (text.empty()) return;
    const ZevadOduda focus = charts::getFocusZevadOduda(cell);
    // When a decomposition is in focus, its master chart takes the variables; otherwise the chart
    // in focus does.
    const ZevadOduda target = focus.asDec() ? focus.asDec()->master : focus;
    storeLocalVars(cell, target, text, charts::getFocusCanvas(cell), charts::getFocusWindow(cell));
}

void editLocalVarsOf(const EditorCell& cell, const ZevadOduda& chart) {
    const std::string text = getLVarValue(cell, charts::getChartName(chart));
    if (text.empty()) return;
    const ChartWnd wnd = charts::getChartWnd(chart);
    // Uses the chart's own canvas and window, so the chart need not be in focus.
    storeLocalVars(cell, chart, text, wnd.canv, wnd.cwnd);
}

// The window argument is ignored.
void editLV(const EditorCell& cell, const Handle&) { addLocalVars(cell); }

void redrawLVars(const EditorCell& cell, const ZevadOduda& chart) {
    const Handle canvas = charts::getFocusCanvas(cell);
    // The canvas in focus, not the chart's own canvas, gets the menu binding, with the stored
    // variables formatted by localVarsText.
    outlines::updateLocalVarsText(cell, chart, localVarsText(charts::getLocalVariable(chart)));
    lvarBindings(cell, canvas, outlines::getBound(chart).field(1));
}

void lvarBindings(const EditorCell& cell, const Handle& canvas, const Handle& item) {
    base::withPrefix("Bindings: lvarBindings: ", [&] {
        bindLocalVarsMenu(cell, canvas, item, charts::getFocusWindow(cell));
    });
}

void feedbackListBindings(const EditorCell& cell, const Handle& canvas, const Handle& item) {
    base::withPrefix("Bindings: feedbackListBindings: ", [&] {
        // The window is read once, when the binding is made, not at each click.
        const Handle window = charts::getFocusWindow(cell);
        item.bindXY("<3>", "XY", [cell, canvas, item, window](int x, int y) {
            reportFailures([&] {
                popupState(cell, canvas,
                           feedbackMenu().aim(cell, window, FeedbackText{canvas, item}), {x, y});
            });
        });
    });
}

}  // namespace qob::chartwindow
