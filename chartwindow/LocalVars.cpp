#include "chartwindow/LocalVars.h"

#include "base/Failure.h"
#include "charts/ChartEdits.h"
#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "charts/SyntaxCheck.h"
#include "charts/ZevadOduda.h"
#include "checks/Declarations.h"
#include "dialogs/QueryDialogs.h"
#include "outlines/ChartBounds.h"

namespace qob::chartwindow {

namespace {

// The sequential chart that holds the local variables of the chart of that
// name: itself, or the master of a decomposition.
ZevadOduda seqChartNamed(const EditorCell& cell, const ChartName& name) {
    const ZevadOduda chart = charts::getZevadOduda(cell, charts::getSeqChartName(name));
    if (!chart.asSeq()) base::failWith("Can only add local variables to a sequential chart");
    return chart;
}

void clearLocalVars(const EditorCell& cell, const ZevadOduda& chart, const Handle& canvas) {
    // The tree first: when it refuses, the text still shows what is stored.
    charts::addLVar(cell, charts::getChartName(chart), {});
    outlines::updateLocalVarsText(cell, chart, "");
    outlines::updateCurrentBound(cell, canvas);
}

// The local-variables dialog over the window, preset with the chart's
// declarations; "" when it gives "[]" (Escape, Cancel, the close box).
std::string askLocalVars(const EditorCell& cell, const Handle& window, const ZevadOduda& chart) {
    const std::string answer = dialogs::getLVsDialog(cell, window, charts::getLocalVariable(chart));
    return answer == "[]" ? std::string() : answer;
}

}  // namespace

void checkSyntax(const EditorCell& cell, const Handle&) {
    if (charts::getTopZevadOduda(cell).isNoDec()) return;
    charts::buildSymbolTable(cell);
}

std::vector<LocalVar> makeVar(const std::string& text) {
    checks::DeclarationSplit split = checks::splitDeclarations(text);
    // Only texts the dialog accepted come here; any other is refused with the
    // dialog's own message rather than stored half understood.
    if (!split.message.empty()) base::failWith(split.message);
    return split.vars;
}

std::string getLVarValue(const EditorCell& cell) {
    const Handle window = charts::getFocusWindow(cell);
    return askLocalVars(cell, window, charts::getSeqFocusZevadOduda(cell));
}

std::string getLVarValue(const EditorCell& cell, const ChartName& name) {
    const ZevadOduda chart = seqChartNamed(cell, name);
    return askLocalVars(cell, charts::getWindowforZevadOduda(cell, chart), chart);
}

void deleteLV(const EditorCell& cell, const Handle&) {
    const ZevadOduda chart = charts::getSeqFocusZevadOduda(cell);
    clearLocalVars(cell, chart, charts::getFocusCanvas(cell));
}

void deleteLV(const EditorCell& cell, const Handle&, const ChartName& name) {
    const ZevadOduda chart = seqChartNamed(cell, name);
    clearLocalVars(cell, chart, charts::getCanv(chart));
}

}  // namespace qob::chartwindow
