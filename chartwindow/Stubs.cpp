// Placeholder bodies of the chart-window operations that wait for the
// dialogs.
#include "chartwindow/QobikWnd.h"

#include "base/Failure.h"

namespace qob::chartwindow {

namespace {
[[noreturn]] void notYet(const std::string& operation) {
    base::failWith("QobikWnd: " + operation + ": not available yet");
}
}  // namespace

void failOnErrorText(const std::string& text) {
    if (!text.empty()) base::failWith(text);
}
void deleteTransObjs(const EditorCell&, const State&, const std::vector<TransInfo>&) { notYet("deleteTransObjs"); }
void deleteStateWithTrans(const EditorCell&, const State&, const ZevadOduda&) { notYet("deleteStateWithTrans"); }
void deleteChartObjs(const EditorCell&, const ZevadOduda&) { notYet("deleteChartObjs"); }
void removeAndBoundObjs(const ZevadOduda&) { notYet("removeAndBoundObjs"); }
void deleteChartPart(const EditorCell&, const ChartName&, const Handle&) { notYet("deleteChartPart"); }
Handle chartNameMenu(const Handle&) { return Handle(); }
void chartNameBindings(const EditorCell&, const Handle&, const Handle&, const ChartName&, const Handle&) {
    notYet("chartNameBindings");
}
void renameState(const StateLookup&, const EditorCell&, const Handle&) { notYet("renameState"); }
void focusStateWnd(const EditorCell&, const StateLookup&) { notYet("focusStateWnd"); }
std::string getLVarValue(const EditorCell&) { notYet("getLVarValue"); }
std::string getLVarValue(const EditorCell&, const ChartName&) { notYet("getLVarValue"); }

}  // namespace qob::chartwindow
