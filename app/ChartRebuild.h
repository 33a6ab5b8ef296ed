// Rebuilding the chart windows of a tree read from a chart file: a window
// with a canvas for the top chart and for every decomposition sub-chart, the
// outline of every chart, its states, transitions and local-variables text,
// with each node written back into the tree as it is rebuilt and the focus
// handed on node by node, so that the chart just rebuilt is the chart in
// focus. At the end the top chart (a decomposition's master) has the focus.
#pragma once

#include <functional>
#include <vector>

#include "model/ADT.h"

namespace qob::app {

// The windows and canvases a rebuild made, in order of creation. Each is
// listed as soon as it exists, so a caller can remove them after a failure.
struct RebuiltWindows {
    std::vector<Handle> windows;
    std::vector<Handle> canvases;
    // The windows to show once the rebuild is over (those loaded Visible),
    // in the order they were made; they stay withdrawn until then.
    std::vector<Handle> shown;
    // The canvas that has the keyboard focus when the rebuild ends.
    Handle focusCanvas;
};

// Draws a sequential chart: in a window of its own (rebuildChartWnd) or in
// the window of the chart in focus (rebuildChartinWnd).
using SeqRebuilder =
    std::function<void(const EditorCell&, const Handle& parent, const ZevadOduda& chart)>;

// Rebuilds every window of the tree (the tree stored in the cell, as the
// chart file reader made it) with the parent as the top window's parent.
// The keyboard focus ends on the canvas of the chart in focus. The first
// failure ends the rebuild and reaches the caller; what was built stays and
// is listed in `built`.
void rebuildTopChart(const EditorCell& cell, const Handle& parent, const ZevadOduda& chart,
                     RebuiltWindows& built);

// Runs the transition passes the rebuilt windows' loops asked for, then lays
// out the outlines of every rebuilt canvas and colours them by focus, as the
// first exposure of each window will, again until a layout moves no state:
// the events queued behind the rebuild then change nothing.
void layOutRebuiltCanvases(const EditorCell& cell, const RebuiltWindows& built);

// Shows the rebuilt windows that are to be seen, one after the other, each
// with the events its showing brings served before the next is shown. Tk
// waits for each window it maps with every event still queued in front of
// it, so mapping hundreds of windows in one go costs the square of their
// number; served one by one, each costs the same. The window of the chart in
// focus is shown last, in front of the others. The FocusIn events of the
// showing move no chart focus, also those a window manager sends after
// the windows are mapped; once every window is shown, the keyboard focus
// goes to the canvas the rebuild left it on when that window is shown, else
// back to the control panel (the widget in it that had the focus last), with
// or without a window manager.
void showRebuiltWindows(const RebuiltWindows& built, const Handle& panel);

// The one focus change of an open, made before its windows are shown: when
// the window of the chart in focus is to be shown, the first state of the
// sequential chart shown there becomes the current state, as that window
// taking the focus from another makes it; the chart focus stays on the top
// chart. Fails as the lookups fail.
void focusRebuiltChart(const EditorCell& cell, const RebuiltWindows& built);

// The fed-back signals' text item of a Feedback outline.
Handle getFBtextfromCBound(const ChartBound& bound);

}  // namespace qob::app
