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
#include "outlines/Menu.h"

namespace qob::chartwindow {

namespace {

void storeLocalVars(const EditorCell& cell, const ZevadOduda& chart, const std::string& text,
                    const Handle& canvas, const Handle& menuWindow);

// The first chart of the kind whose own outline of the kind holds the item
// as its field; fails with the message when there is none.
ZevadOduda chartShowingText(const EditorCell& cell, const Handle& item, ZevadOduda::Kind kind,
                            ChartBound::Kind boundKind, size_t field, const std::string& message) {
    std::optional<ZevadOduda> found;
    charts::forEachChart(charts::getTopZevadOduda(cell), [&](const ZevadOduda& chart) {
        if (found || chart.kind() != kind) return;
        const ChartBound bound = charts::getChartWnd(chart).boundbox;
        if (bound.kind() == boundKind && bound.field(field) == item) found = chart;
    });
    if (!found) base::failWith(message);
    return *found;
}

// Binds mouse button 3 on the item to post the menu at the pointer.
void bindPopup(const EditorCell& cell, const Handle& canvas, const Handle& item,
               const tk::Menu& menu) {
    const MenuLife life = keepMenu(menu);
    item.bindXY("<3>", "XY", [cell, canvas, life](int x, int y) {
        reportFailures([&] { popupState(cell, canvas, *life, {x, y}); });
    });
}

void bindLocalVarsMenu(const EditorCell& cell, const Handle& canvas, const Handle& item,
                       const Handle& window) {
    const tk::Menu menu = outlines::mkMenu<EditorCell>(
        cell, window,
        {{"Edit", reporting([item](const EditorCell& c, const Handle&) {
              editLocalVarsOf(c, chartWithLocalVarsText(c, item));
          })},
         {"Delete", reporting([item](const EditorCell& c, const Handle& w) {
              deleteLV(c, w, charts::getChartName(chartWithLocalVarsText(c, item)));
          })}});
    bindPopup(cell, canvas, item, menu);
}

void editFeedbackText(const EditorCell& cell, const Handle& window, const Handle& canvas,
                      const Handle& item) {
    const std::string shown = item.cget("-text");
    const std::string answer = dialogs::feedbackDialog(cell, window, shown);
    if (answer.empty()) return;
    const ZevadOduda feedback = feedbackChartWithText(cell, item);
    const std::string braced = checks::addBraces(answer);
    charts::editFeedback(cell, feedback, braced);
    item.configure({{"-text", braced}});
    outlines::updateCurrentBound(cell, canvas);
}

void deleteFeedbackText(const EditorCell& cell, const Handle& canvas, const Handle& item) {
    const ZevadOduda feedback = feedbackChartWithText(cell, item);
    charts::getFocusZevadOduda(cell);
    charts::replaceSubChart(cell, charts::getChartName(feedback), feedback.asFeedback()->inner);
    outlines::deleteChartBound(outlines::getBound(feedback));
    outlines::updateCurrentBound(cell, canvas);
    // The wrapped chart's outline was white inside the Feedback chart: every
    // outline takes its colour by focus again.
    outlines::redrawCanvas(cell, charts::getTopCanvas(cell));
}

// Stores the dialog's answer (in brackets) as the variables of the
// sequential chart, shows it in the chart's local-variables text, gives the
// text its menu in the window and re-lays out the canvas.
void storeLocalVars(const EditorCell& cell, const ZevadOduda& chart, const std::string& text,
                    const Handle& canvas, const Handle& menuWindow) {
    const std::string declarations = text.size() >= 2 ? text.substr(1, text.size() - 2) : "";
    EditRollback rollback(cell);
    withRollback(rollback, [&] {
        charts::addLVar(cell, charts::getChartName(chart), makeVar(declarations));
        outlines::updateLocalVarsText(cell, chart, text);
    });
    bindLocalVarsMenu(cell, canvas, outlines::getBound(chart).field(1), menuWindow);
    outlines::updateCurrentBound(cell, canvas);
}

}  // namespace

std::string localVarsText(const std::string& declarations) {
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
    const ZevadOduda target = focus.asDec() ? focus.asDec()->master : focus;
    storeLocalVars(cell, target, text, charts::getFocusCanvas(cell), charts::getFocusWindow(cell));
}

void editLocalVarsOf(const EditorCell& cell, const ZevadOduda& chart) {
    const std::string text = getLVarValue(cell, charts::getChartName(chart));
    if (text.empty()) return;
    const ChartWnd wnd = charts::getChartWnd(chart);
    storeLocalVars(cell, chart, text, wnd.canv, wnd.cwnd);
}

void editLV(const EditorCell& cell, const Handle&) { addLocalVars(cell); }

void redrawLVars(const EditorCell& cell, const ZevadOduda& chart) {
    const Handle canvas = charts::getFocusCanvas(cell);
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
        const Handle window = charts::getFocusWindow(cell);
        const tk::Menu menu = outlines::mkMenu<EditorCell>(
            cell, window,
            {{"Edit", reporting([canvas, item](const EditorCell& c, const Handle& w) {
                  editFeedbackText(c, w, canvas, item);
              })},
             {"Delete", reporting([canvas, item](const EditorCell& c, const Handle&) {
                  deleteFeedbackText(c, canvas, item);
              })}});
        bindPopup(cell, canvas, item, menu);
    });
}

}  // namespace qob::chartwindow
