// Values shared by the editor's windows (outline colours, the bitmap prefix,
// key sequences, the Control-Alt sequences through which chart windows
// coordinate, sizes) and the bindings put on many windows: the immediate-quit
// key on every toplevel and the keyboard bindings of the control panel's
// buttons.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "tk/SharedTag.h"
#include "tk/Tk.h"

namespace qob::outlines {

// ---------------------------------------------------------------------------
// Colours and prefixes

// Outline colour while a chart is printed to Encapsulated PostScript.
inline const std::string printboundcolor = "black";
// Canvas background; outlines that must disappear are drawn in it.
inline const std::string backgroundcolor = "white";
// Outline of a chart without the focus.
inline const std::string outoffocuscolor = "grey";
// Outline of the chart with the focus.
inline const std::string infocuscolor = "red";
// Put in front of a bitmap file name: Tk then reads it from the working
// directory.
inline const std::string bmpdir = "@./";
// A blank inside a name stored in tags and files.
inline const std::string spaceEscape = "%20";

// ---------------------------------------------------------------------------
// Key sequences and generated events

// Chart windows: keyboard focus to the control panel.
inline const std::string tabtoctrwndkey = "<Key-Tab>";
// Every toplevel: quit at once.
inline const std::string wndquitkey = "<Control-q>";
// The state lists of the transition dialogs.
inline const std::string acklistboxkey = "<Key-Return>";
// Dialogs: their default answer.
inline const std::string ackentrykey = "<Key-Return>";
// Dialogs: cancel.
inline const std::string escentrykey = "<Key-Escape>";
// Control-panel buttons: press the button that has the keyboard focus.
inline const std::string globalpressbuttonkey = "<Key-Return>";
// Redraw the line transitions of a state.
inline const std::string globaldroptransitionevent = "<Control-Alt-t>";
// Re-lay out the outline of the chart shown in a window.
inline const std::string globalupdateboundevent = "<Control-Alt-u>";
// Redraw a chart window's canvas.
inline const std::string globalredrawevent = "<Control-Alt-r>";

// ---------------------------------------------------------------------------
// Sizes in pixels

// A chart window's canvas.
constexpr int wndwidth = 500;
constexpr int wndheight = 400;
// A chart canvas's least scroll region (0, 0)-(maxChartAreaX, maxChartAreaY);
// it grows to hold whatever is drawn beyond it.
constexpr int maxChartAreaX = 12000;
constexpr int maxChartAreaY = 9600;
// Room a chart canvas's scroll region leaves around its items where they
// reach beyond that least region.
constexpr int scrollmargin = 20;
// Line width of outline rectangles, the feedback box and the And midline.
constexpr int cboarderwidth = 2;
// The shape of a state.
constexpr int statewidth = 100;
constexpr int stateheight = 40;

// ---------------------------------------------------------------------------
// Global bindings

// Ends the program at once through Tcl's exit (tk::start): every window
// goes and the process ends, also from inside a dialog's wait; nothing is
// asked and nothing is saved.
void quitAction();

// Binds the quit key (wndquitkey) on the window to quitAction, replacing any
// earlier handler of that window for that key.
void globalWindowBindings(const tk::Handle& window);
// The same for a chart window, through the chart windows' tag.
void globalWindowBindings(const tk::SharedTag::Member& window);

// The bind tags that carry the chart windows' bindings instead of their
// paths: what binds on a chart window's toplevel goes to chartWindowTag,
// what binds on its canvas widget to chartCanvasTag (tk/SharedTag.h). So a
// chart window that goes takes no bindings of its own along, which would
// make closing many windows cost the square of their number.
const tk::SharedTag& chartWindowTag();
const tk::SharedTag& chartCanvasTag();
// Puts the tags into the bind tags of a new chart window and its canvas
// where bindings on their paths would run: the window tag after the
// window's path, in the window's and in the canvas's bind tags, and the
// canvas tag after the canvas's path.
void joinChartTags(const tk::Handle& window, const tk::Handle& canvas);
// Binds, on the button, <Any-Enter> to giving it the keyboard focus and the
// press key (globalpressbuttonkey) to keyPressButton.
void globalButtonBindings(const tk::Handle& button);
// Sends a synthetic <Key-space> to the button, so Tk's own button binding
// presses it as for a real key press.
void keyPressButton(const tk::Handle& button);

// The second component of a pair.
template <class A, class B>
const B& second(const std::pair<A, B>& pair) {
    return pair.second;
}

// Reads a binding's script through the accessor (given "" it reads, given a
// script it writes), drops every line equal to the line and writes back "{}"
// when no line remains, else each remaining line followed by a line break,
// the first in braces.
void removeBinding(const std::function<std::string(const std::string&)>& access,
                   const std::string& line);

}  // namespace qob::outlines
