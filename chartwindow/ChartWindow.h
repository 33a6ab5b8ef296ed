// Chart windows: the window of the top chart and of each sub-chart that
// refines a state, its place on the screen, and what happens when it gets
// the keyboard focus.
#pragma once

#include <optional>
#include <string>

#include "model/ADT.h"

namespace qob::chartwindow {

// Where a new chart window goes, by the first rule that applies, from its
// parent's root position as Tk gives it (texts rootX, rootY) and the screen
// size:
//   1. a 500 x 400 window 50 pixels beyond the parent's corner leaves the
//      screen: (50, 50);
//   2. rootX or rootY is the text "0": (200, 100);
//   3. the first window of a chart (no chart yet, or a window rebuilt from a
//      file): (rootX + 100, rootY - 50);
//   4. otherwise: (rootX + 50, rootY + 40).
Point newWindowPosition(const std::string& rootX, const std::string& rootY, int screenWidth,
                        int screenHeight, bool firstWindow);

// Where a sub-chart window rebuilt from a chart file goes, from the position
// its parent window was asked for: (50, 50) when a 500 x 400 window 50
// pixels beyond it leaves the screen, else 50 pixels right of it and 40
// below, as a new sub-chart window opens.
Point rebuiltSubWindowPosition(const Point& parent, int screenWidth, int screenHeight);

// The position part of a window's geometry as "wm geometry" gives it
// ("WxH+X+Y", X or Y negative as "+-20"); nothing for any other form.
std::optional<Point> requestedPosition(const std::string& geometry);

// Builds the window of a new sequential chart named `name` as a child of
// parent: asks for the default state's name first, then makes the toplevel
// (titled with the name's text form) with its white 500 x 400 canvas
// scrolling over 12000 x 9600, arms the drawing of the default state at the
// window's first exposure, binds its focus handling, keys and mouse, and
// places it. Gives the new Seq record (in focus, no outline, no states); the
// tree is not changed. Fails with "User cancelled creation of chart." when
// the dialog is cancelled or any step fails; then no window is left.
ZevadOduda chartWindow(const EditorCell& cell, const Handle& parent, const ChartName& name);

// Places a new chart window by its parent (newWindowPosition); rebuilding is
// true for windows rebuilt from a chart file. A rebuilt sub-chart window
// (its parent a chart window, not yet mapped) is placed by
// rebuiltSubWindowPosition from its parent's requested position.
void positionNewWindow(const EditorCell& cell, const Handle& window, const Handle& parent,
                       bool rebuilding);

// The "<FocusIn>" handler of a chart window: when another window holds the
// chart focus and the chart shown here has states, its first state becomes
// the current state, the chart takes the focus and its canvas is redrawn.
void bringWindowBackIntoFocus(const EditorCell& cell, const Handle& window);
// What that handler does once it has found another window holding the chart
// focus: the first state of the chart shown in the window becomes the
// current state, that chart takes the chart focus and the canvas in focus is
// redrawn; nothing when the chart has no states.
void takeChartFocus(const EditorCell& cell, const Handle& window);

// The focus change that ends an open: the first state of the sequential
// chart shown in the window of the chart in focus gets the state focus and
// becomes the current state, and that canvas is redrawn; the chart focus
// stays where it is. Nothing when that chart has no states. Fails as the
// lookups fail when no chart is in focus.
void focusFirstStateOfFocusWindow(const EditorCell& cell);

// Binds bringWindowBackIntoFocus to "<FocusIn>" on the window; a failure of
// the handler is written as a "Debug: " line. Every FocusIn the window gets
// runs it, also one that arrives after the keyboard focus has moved on (a
// popup menu gives the focus back to its window as it closes, and the entry
// chosen may give it to another window), except while a FocusInPause lives.
void bindWindowFocus(const EditorCell& cell, const Handle& window);

// While a pause lives, the "<FocusIn>" handlers of chart windows do nothing.
// An open holds one while it builds and shows its windows: showing them
// gives each the keyboard focus in turn (a window manager focuses every
// window it maps), and the open gives the focus once, at its end, instead of
// once per window. Pauses nest.
class FocusInPause {
public:
    FocusInPause();
    ~FocusInPause();
    FocusInPause(const FocusInPause&) = delete;
    FocusInPause& operator=(const FocusInPause&) = delete;
    // Whether a pause lives.
    static bool active();
};

}  // namespace qob::chartwindow
