// The chart in focus, the current state and the chart windows' status.
//
// The focus of a chart is the infocus flag of its window record; a
// decomposition's is its master's. The current state is kept twice: editor-
// wide in the editor state (focusstate) and per sequential chart. A chart
// window's status (Visible, Invisible) is kept in the window records of the
// sequential charts drawn in it.
#pragma once

#include <functional>

#include "charts/ZevadOduda.h"

namespace qob::charts {

// ---------------------------------------------------------------------------
// Focus

// The chart with its own focus flag set to the flag: a Seq's, And's or
// Feedback's own record, a Dec's master's (which must be a Seq). A Dec with
// another master, and NoDec, fail with the bug-report text and
// "ZevadOduda->changeFocusofChart: Cannot change focus of " and the chart's
// name ("NoDec" for NoDec).
ChartPair changeFocusofChart(bool flag, const ChartPair& pair);
ChartAction changeFocusofChart(bool flag);
// The tree with every focus flag cleared. Prefix
// "ZevadOduda: unfocusTopZevadOduda: ".
ZevadOduda unfocusZevadOduda(const ZevadOduda& chart);
// Clears every focus flag of the stored tree. Prefix
// "ZevadOduda: unfocusTopZevadOduda: ".
void unfocusTopZevadOduda(const EditorCell& cell);
// Gives the focus to the chart of that name: afterwards its flag (its
// master's for a decomposition) is the only one set. The flags are cleared
// and stored before the chart is looked up. Prefix
// "ZevadOduda: changeFocusZevadOduda: ".
void changeFocusZevadOduda(const EditorCell& cell, const ChartName& name);

// ---------------------------------------------------------------------------
// Current state

// The editor-wide current state.
State getCurrentState(const EditorCell& cell);
// Records the editor-wide current state. Prefix "ZevadOduda: setFocusState:".
void setFocusState(const EditorCell& cell, const State& s);
// Makes the state current in the editor and in every sequential chart named
// like the one that holds it. Prefix "ZevadOduda: setCurrentState:".
void setCurrentState(const EditorCell& cell, const State& s);
// Highlights the state the action gives, makes it current and unhighlights
// the previous current state when it differs. Prefix
// "ZevadOduda: focusState: ".
void focusState(const EditorCell& cell, const std::function<State()>& act);
// focusState on the tree's copy of the source state of the transition the
// action gives. Prefix "ZevadOduda: focusTransState: ".
void focusTransState(const EditorCell& cell, const std::function<TransInfo()>& act);
// Removes the sub-chart of the state from the decomposition of that name (the
// decomposition gives way to its master when it has one pair or none), turns
// the state into one drawn by the shape and makes it current. Prefix
// "ZevadOduda: removeDecChart: ".
void removeDecChart(const EditorCell& cell, const ChartName& name, const State& s,
                    const StateObj& shape);

// ---------------------------------------------------------------------------
// Chart windows

// The chart with its status set when it is a Seq drawn in the window.
ChartPair setChartWindowStatus(const Handle& window, WindowStatus status, const ChartPair& pair);
ChartAction setChartWindowStatus(Handle window, WindowStatus status);
// Marks the sequential charts drawn in the window Visible. Prefix
// "ZevadOduda: openChartWindow: ".
void openChartWindow(const EditorCell& cell, const Handle& window);
// Marks them Invisible; fails when no sequential chart is drawn in the
// window. Prefix "ZevadOduda: closeChartWindow: ".
void closeChartWindow(const EditorCell& cell, const Handle& window);
// Whether a sequential chart reached without entering sub-charts is drawn in
// the window. NoDec fails with "ZevadOduda: zevadOdudaHasWindow: No chart
// defined".
bool zevadOdudaHasWindow(const ZevadOduda& chart, const Handle& window);
// Whether the window shows the top chart. Prefix "ZevadOduda: isTopWindow: ".
bool isTopWindow(const EditorCell& cell, const Handle& window);
// Closes a chart window: the top chart's window destroys every chart window
// of the tree and empties the editor; any other window is withdrawn and its
// charts marked Invisible. Prefix "QobikWnd: closeChartWnd: ".
void closeChartWnd(const EditorCell& cell, const Handle& window);

}  // namespace qob::charts
