// Chart windows: one toplevel with a canvas for the top chart and for each
// decomposition sub-chart. This header gathers the module's parts, each in
// its own file pair by concern.
#pragma once

#include "chartwindow/ChartRemoval.h"
#include "chartwindow/DragProcs.h"
#include "chartwindow/LocalVars.h"
#include "chartwindow/StateActions.h"
#include "chartwindow/WindowBindings.h"
