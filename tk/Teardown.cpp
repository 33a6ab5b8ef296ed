// Windows about to be destroyed are first told to send no more X events from
// the wrappers Tk made for their toplevels (the windows that stand between a
// toplevel and the root, or the window manager's frame). The X server tells
// of each property it deletes with a destroyed wrapper (a toplevel has about
// seven: its title, class, hints, state...), and Tk, meeting such an event
// for a window it no longer knows, asks the server twice about it: a dozen
// round trips per toplevel after it is gone, for nothing.
#include "tk/Internal.h"

#include <tcl.h>
#include <tk.h>

#include "tkInt.h"

namespace tk {

namespace {

void quietBelow(TkWindow* window) {
    if (window->flags & TK_TOP_HIERARCHY) {
        TkWindow* wrapper = TkpGetWrapperWindow(window);
        if (wrapper && wrapper->window != None) XSelectInput(wrapper->display, wrapper->window, NoEventMask);
    }
    for (TkWindow* child = window->childList; child; child = child->nextPtr) quietBelow(child);
}

}  // namespace

void quietToplevels(const std::string& path) {
    if (Tk_Window found = tkWindowOf(path)) quietBelow(reinterpret_cast<TkWindow*>(found));
}

}  // namespace tk
