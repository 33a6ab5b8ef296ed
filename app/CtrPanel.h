// The control panel ".top": its File menu, its ten bitmap buttons and keys,
// and the actions behind them (new chart, open, save, export, states,
// transitions, compositions, local variables, quitting).
//
// Every action takes the one editor-state cell; the menu entries and most
// keys also pass the control-panel window. An action reports its own
// failures: as a "Debug: " line with its prefix, or not at all where the
// user only cancelled. The file actions (open, save, save as, export) also
// show a failure that concerns the chosen file in the "Error" box over the
// control panel, naming the file and the reason.
#pragma once

#include <vector>

#include "model/ADT.h"
#include "outlines/Menu.h"

namespace qob::app {

// ---------------------------------------------------------------------------
// Building the panel

// The buttons in order of creation: New, Open, Comp, DeComp, FB, AS, AT,
// Save, PPS, ALV, in a grid of two columns and five rows.
std::vector<ButtonInfo> buttonTable();
// The entries of the File menu: "Open  (Ctrl-o)", "Check Syntax  (Ctrl-m)",
// "Save As" and "Quit  (Ctrl-x)", with separators between them.
std::vector<outlines::MenuItem<EditorCell>> fileMenuItems();

// Withdraws ".", builds ".top" (at +20+20, titled "Qob Editor", not
// resizable) with its menu, buttons and keys, defines the chart canvases'
// Tcl procedures and gives the new editor-state cell. A button whose bitmap
// cannot be read is missing (with its "Tk/Tcl: " lines); the rest works.
EditorCell buildControlPanel();
// The start-up action handed to the Tk layer: buildControlPanel.
void ctrWnd();

// Binds the panel's keys on the window: Control-n New, Control-o Open,
// Control-s Save As, Control-m Check Syntax, Control-x Quit.
void ctrWndBindings(const EditorCell& cell, const Handle& window);

// ---------------------------------------------------------------------------
// Actions

// New: with no chart, asks for a chart name and creates the top chart's
// window; with a chart open does nothing at all. Cancels show nothing.
void newChartAction(const EditorCell& cell);

// Quitting: destroys the panel and the root window.
void quitCtrPanel(const EditorCell& cell, const Handle& window);
// Control-x and "Quit  (Ctrl-x)": quits at once when nothing is unsaved,
// else asks with the "Save Before Quit Warning" ("Save" quits only when the
// chart is then saved: a failed save, shown in the "Error" box, or a
// cancelled file dialog goes back with the chart kept; "Quit" quits; its
// close box goes back).
void quitQuery(const EditorCell& cell, const Handle& window);
// The panel's close box: quits at once when nothing is unsaved, else asks
// with the "Save Before Close Warning".
void ctrWndCloseQuery(const EditorCell& cell, const Handle& window);

// "AS" and "AT": a new state on the canvas in focus; the "Add New
// Transition" dialog for the chart in focus.
void newCState(const EditorCell& cell);
void transitionAction(const EditorCell& cell);

// File actions: "Open" (button) and "Open  (Ctrl-o)" (menu, key) differ only
// in the prefix of their debug line; "Save"; "Save As" (menu, Control-s);
// "PPS".
void openZevadOduda(const EditorCell& cell);
void openZevadOduda2(const EditorCell& cell, const Handle& window);
void saveZevadOduda(const EditorCell& cell);
void saveAsAction(const EditorCell& cell, const Handle& window);
void printPS(const EditorCell& cell);

// Composition actions: "ALV" local variables, "FB" Feedback, "DeComp"
// decomposition of the current state, "Comp" And-composition.
void addLocalVarsAction(const EditorCell& cell);
void addFeedback(const EditorCell& cell);
void decomposeAction(const EditorCell& cell);
void composeAction(const EditorCell& cell);

}  // namespace qob::app
