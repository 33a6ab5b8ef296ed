// Chart windows: one toplevel with a canvas for the top chart and for each
// decomposition sub-chart. This header gathers the module's parts, each in
// its own file pair by concern.
#pragma once

#include "chartwindow/ChartRemoval.h"
#include "chartwindow/DragProcs.h"
#include "chartwindow/LocalVars.h"
#include "chartwindow/StateActions.h"
#include "chartwindow/WindowBindings.h"

// Windows, states, decompositions and compositions.
#include "chartwindow/AndCompose.h"
#include "chartwindow/AtomicMenu.h"
#include "chartwindow/ChartTexts.h"
#include "chartwindow/ChartWindow.h"
#include "chartwindow/Decompose.h"
#include "chartwindow/DecomposedMenu.h"
#include "chartwindow/NewState.h"
#include "chartwindow/RedrawState.h"
