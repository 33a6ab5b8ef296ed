// Placeholder bodies of the chart-window operations while they are built.
#include "chartwindow/QobikWnd.h"

#include "base/Failure.h"

namespace qob::chartwindow {

namespace {
// Fails with "QobikWnd: " + the operation's name + ": not available yet"; being noreturn, it lets
// the value-returning bodies below end without a return.
[[noreturn]] void notYet(const std::string& operation) {
    base::failWith("QobikWnd: " + operation + ": not available yet");
}
}  // namespace

// Each of these does nothing else and fails at once through notYet, whatever its arguments.
void chartWndBindings(const EditorCell&, const Handle&, const Handle&) { notYet("chartWndBindings"); }
void defTclProcs() { notYet("defTclProcs"); }
Box stateBoxFromText(int, int, int) { notYet("stateBoxFromText"); }
void popupState(const EditorCell&, const Handle&, const Handle&, const Point&) { notYet("popupState"); }
void focusAndPopupState(const EditorCell&, const Handle&, const Handle&, const State&, const Point&) {
    notYet("focusAndPopupState");
}
// Empty text means no error and returns; any other text becomes the failure's whole message.
void failOnErrorText(const std::string& text) {
    if (!text.empty()) base::failWith(text);
}
// The deletion operations fail before touching the canvas or the tree.
void deleteTransObjs(const EditorCell&, const State&, const std::vector<TransInfo>&) { notYet("deleteTransObjs"); }
void deleteStateWithTrans(const EditorCell&, const State&, const ZevadOduda&) { notYet("deleteStateWithTrans"); }
void deleteChartObjs(const EditorCell&, const ZevadOduda&) { notYet("deleteChartObjs"); }
void removeAndBoundObjs(const ZevadOduda&) { notYet("removeAndBoundObjs"); }
void chartNameBindings(const EditorCell&, const Handle&, const Handle&, const ChartName&, const Handle&) {
    notYet("chartNameBindings");
}
void renameState(const StateLookup&, const EditorCell&, const Handle&) { notYet("renameState"); }
void focusStateWnd(const EditorCell&, const StateLookup&) { notYet("focusStateWnd"); }
void checkSyntax(const EditorCell&, const Handle&) { notYet("checkSyntax"); }
// Both getLVarValue overloads and both deleteLV overloads fail alike, with or without a chart
// name.
std::vector<LocalVar> makeVar(const std::string&) { notYet("makeVar"); }
std::string getLVarValue(const EditorCell&) { notYet("getLVarValue"); }
std::string getLVarValue(const EditorCell&, const ChartName&) { notYet("getLVarValue"); }
void deleteLV(const EditorCell&, const Handle&) { notYet("deleteLV"); }
void deleteLV(const EditorCell&, const Handle&, const ChartName&) { notYet("deleteLV"); }

}  // namespace qob::chartwindow
