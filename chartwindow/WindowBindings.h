// The event handling of one chart window: its keys and close box, scrolling
// with mouse button 2, dragging of states and outlines with mouse button 1
// (through the Tcl drag procedures of DragProcs.h) and the rubber band that
// selects a chart.
#pragma once

#include "model/ADT.h"

namespace qob::chartwindow {

// Installs every binding of a chart window's toplevel and canvas (on the
// chart windows' shared bind tags, which it puts into their bind tags; see
// outlines/Bindings.h); run once per window, right after the toplevel and
// its canvas exist.
void chartWndBindings(const EditorCell& cell, const Handle& window, const Handle& canvas);

}  // namespace qob::chartwindow
