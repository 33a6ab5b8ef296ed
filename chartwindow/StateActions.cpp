#include "chartwindow/StateActions.h"

#include <string>
#include <vector>

#include "base/Failure.h"
#include "charts/ChartEdits.h"
#include "charts/ChartFocus.h"
#include "charts/ChartLookups.h"
#include "charts/ZevadOduda.h"
#include "chartwindow/ChartWindow.h"
#include "dialogs/QueryDialogs.h"
#include "outlines/ChartBounds.h"
#include "tk/Widgets.h"
#include "tk/Window.h"
#include "transitions/TransitionCanvas.h"

namespace qob::chartwindow {

namespace {

// Shows the name on the state's items and moves its loops' tags along.
State renameOnCanvas(const State& from, const std::string& name, const TransList& trans) {
    const State renamed = setStateName(name, from);
    for (const TransInfo& t : trans) transitions::updateTransTags(from, renamed, t);
    return renamed;
}

}  // namespace

void renameState(const StateLookup& lookup, const EditorCell& cell, const Handle&) {
    const State s = lookup();
    const std::string answer = dialogs::transCommandEditDialog(show(s), cell, false);
    if (answer.empty()) return;
    renameState(cell, lookup, answer);
}

void renameState(const EditorCell& cell, const StateLookup& lookup, const std::string& answer) {
    // Looked up before anything changes: a failure here leaves all as it was.
    const State current = lookup();
    const ZevadOduda chart = charts::getSeqZevadOdudawithState(cell, current);
    const TransList trans = chart.asSeq()->trans;

    const State renamed = renameOnCanvas(current, answer, trans);
    try {
        // The transition records keep their end states by items; replacing
        // the state's copies renames their ends as well.
        charts::replaceState(cell, current, renamed);
    } catch (const base::UserError&) {
        renameOnCanvas(renamed, current.name, trans);
        throw;
    }
}

void focusStateWnd(const EditorCell& cell, const StateLookup& lookup) {
    const State s = lookup();
    const ZevadOduda sub = charts::getZevadOdudaDecomposingState(cell, s);
    charts::changeFocusZevadOduda(cell, charts::getChartName(sub));
    outlines::redrawCanvas(cell, charts::getFocusCanvas(cell));
    const tk::Window window(charts::getWindowforZevadOduda(cell, sub));
    charts::openChartWindow(cell, window);
    // The window the user asked for takes the chart focus here, as the
    // keyboard focus coming into it from another window gives it: the chart
    // it shows, with its first state current. The window's own FocusIn
    // cannot be relied on for that: it finds the sub-chart in focus
    // already, a window manager sends it some time after it maps the
    // window, and without one the X focus may stay with the pointer.
    takeChartFocus(cell, window);
    window.deiconify();
    tk::focus(window);
    window.raise();
}

}  // namespace qob::chartwindow
