// Tk 8.6 keeps, per display, a pointer to the window that last had the
// keyboard focus. Without a window manager the X focus follows the pointer:
// when the pointer enters a toplevel (or a posted menu) Tk takes the focus
// implicitly, and when it leaves again Tk drops its own focus record but
// keeps that pointer. Tk clears the pointer when the window dies only if it
// still has the focus, so after such a window is destroyed the pointer
// refers to freed memory; "focus -force" and the input-method handling of
// key presses read it. This hook clears the pointer while Tk destroys that
// window, as Tk does itself in the other cases.
#include "tk/Internal.h"

#include <tcl.h>
#include <tk.h>

#include <cstring>

#include "tkInt.h"

namespace tk {

namespace {

int clearFocusOfDyingWindow(ClientData, XEvent* event) {
    if (event->type != DestroyNotify) return 0;
    Tk_Window found = Tk_IdToWindow(event->xany.display, event->xdestroywindow.window);
    if (!found) return 0;
    TkWindow* window = reinterpret_cast<TkWindow*>(found);
    // Only while Tk destroys it: a late server event may name a window id
    // that is in use again.
    if (!(window->flags & TK_ALREADY_DEAD)) return 0;
    if (window->dispPtr && window->dispPtr->focusPtr == window) window->dispPtr->focusPtr = nullptr;
    return 0;
}

}  // namespace

void installFocusRepair(Tcl_Interp* interp) {
    // The structures are Tk's own: touch them only in the release the
    // headers describe.
    const char* running = Tcl_GetVar(interp, "tk_patchLevel", TCL_GLOBAL_ONLY);
    if (!running || std::strcmp(running, TK_PATCH_LEVEL) != 0) return;
    Tk_CreateGenericHandler(clearFocusOfDyingWindow, nullptr);
}

}  // namespace tk
