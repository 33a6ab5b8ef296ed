// Toplevel windows and the window manager: title, geometry, withdraw,
// deiconify, resizable, sizefrom, raise, the close box and the frame a
// window manager puts around a window.
//   tk::Window w = tk::toplevel(parent);
//   w.title("Error"); w.resizable(false, false); w.geometry("+20+20");
#pragma once

#include <string>
#include <vector>

#include "tk/Tk.h"
#include "tk/Widgets.h"

namespace tk {

// What a window manager's frame (border, title bar) adds on each side of a
// toplevel, in pixels. "wm geometry" +X+Y places the frame's outer corner;
// "winfo rootx/rooty" give the corner of the window inside it.
struct FrameExtents {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const FrameExtents& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const FrameExtents& o) const { return !(*this == o); }
};

class Window : public Widget {
public:
    Window() = default;
    Window(const Handle& h) : Widget(h) {}

    // wm title: set, and read.
    void title(const std::string& text) const;
    std::string title() const;
    // wm geometry: set ("350x112", "+20+20", "-5+7"...), and read.
    void geometry(const std::string& spec) const;
    std::string geometry() const;
    // wm geometry with a position only: "+x+y", a negative value keeping its
    // minus sign after the plus sign ("+-20+35").
    void moveTo(int x, int y) const;
    // wm withdraw / deiconify.
    void withdraw() const;
    void deiconify() const;
    // wm withdraw without a report when Tk refuses (the window may be going
    // already, as in its own <Destroy> binding); true when it withdrew.
    bool tryWithdraw() const;
    // wm state ("normal", "withdrawn", ...).
    std::string state() const;
    // wm resizable: whether the user may change the width and the height.
    void resizable(bool width, bool height) const;
    // wm sizefrom: who asked for the window's size, "user" or "program".
    void sizefrom(const std::string& who) const;
    // raise: puts the window above its siblings.
    void raise() const;
    // The close box (wm protocol WM_DELETE_WINDOW) runs the action.
    void closeBox(Action action) const;
    // Runs the close box as the window manager would (there is none under a
    // virtual display).
    void invokeCloseBox() const;
    // The frame around the window as the X server has it now: all zeros
    // while the window is not mapped, or when no window manager framed it
    // (none runs, or one that draws no frame).
    FrameExtents frameExtents() const;
};

// Destroys the windows with every window inside them, as "destroy" does, but
// first the mapped toplevels among them one at a time from the lowest in the
// stacking order up. The X server, for each mapped window destroyed, works
// through the windows below it that it covered; in Tk's own order (a
// window's oldest child first) that is most of the others when they overlap,
// and destroying many windows would cost the square of their number.
// Placeholders and windows that are gone are passed over.
void destroyWindows(const std::vector<Handle>& windows);
void destroyWindow(const Handle& window);

// A new toplevel as a child of parent, or at a fixed path.
Window toplevel(const Parent& parent, const Options& options = {});
Window toplevelAt(const std::string& path, const Options& options = {});

}  // namespace tk
