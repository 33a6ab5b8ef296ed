#include "tk/Window.h"

#include <tcl.h>
#include <tk.h>

#include <cstdlib>
#include <string>

#include "tk/Internal.h"

namespace tk {

namespace {

// A rectangle on the root window.
struct RootRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The window's inside (without its own border) when inner, else its outer
// edge, on the root window; false when the server does not know it.
bool rectOnRoot(Display* display, ::Window window, bool inner, RootRect& rect) {
    ::Window root = 0, child = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth)) {
        return false;
    }
    if (!XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child)) return false;
    const int b = inner ? 0 : static_cast<int>(border);
    rect = {x - b, y - b, static_cast<int>(width) + 2 * b, static_cast<int>(height) + 2 * b};
    return true;
}

// The window that holds the toplevel's own window, which the window manager
// frames (Tk's wrapper, which also holds a menu bar); false when the server
// does not know it.
bool holderOf(Display* display, ::Window window, ::Window& holder) {
    ::Window root = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &holder, &children, &count)) return false;
    if (children) XFree(children);
    return true;
}

// A window that went away between two requests makes the server answer
// with an error: the answer then reads as no frame.
int ignoreXError(ClientData, XErrorEvent*) { return 0; }

}  // namespace

void Window::title(const std::string& text) const {
    if (!isPlaceholder()) exec({"wm", "title", path(), text});
}

std::string Window::title() const {
    if (isPlaceholder()) return "";
    return eval({"wm", "title", path()});
}

void Window::geometry(const std::string& spec) const {
    if (!isPlaceholder()) exec({"wm", "geometry", path(), spec});
}

std::string Window::geometry() const {
    if (isPlaceholder()) return "";
    return eval({"wm", "geometry", path()});
}

void Window::moveTo(int x, int y) const {
    geometry("+" + std::to_string(x) + "+" + std::to_string(y));
}

void Window::withdraw() const {
    if (!isPlaceholder()) exec({"wm", "withdraw", path()});
}

bool Window::tryWithdraw() const {
    return !isPlaceholder() && tryEval({"wm", "withdraw", path()});
}

void Window::deiconify() const {
    if (!isPlaceholder()) exec({"wm", "deiconify", path()});
}

std::string Window::state() const {
    if (isPlaceholder()) return "";
    return eval({"wm", "state", path()});
}

void Window::resizable(bool width, bool height) const {
    if (!isPlaceholder()) exec({"wm", "resizable", path(), width ? 1 : 0, height ? 1 : 0});
}

void Window::sizefrom(const std::string& who) const {
    if (!isPlaceholder()) exec({"wm", "sizefrom", path(), who});
}

void Window::raise() const {
    if (!isPlaceholder()) exec({"raise", path()});
}

void Window::closeBox(Action action) const { setCloseBox(*this, std::move(action)); }

void Window::invokeCloseBox() const { tk::invokeCloseBox(*this); }

FrameExtents Window::frameExtents() const {
    if (isPlaceholder()) return {};
    Tk_Window win = tkWindowOf(path());
    if (!win || !Tk_IsTopLevel(win) || !Tk_IsMapped(win) || Tk_WindowId(win) == None) return {};
    // Tk names the outermost window a window manager reparented the
    // toplevel into, or the toplevel's own window when none did.
    std::string frameId;
    if (!tryEval({"wm", "frame", path()}, &frameId)) return {};
    const ::Window frame = std::strtoul(frameId.c_str(), nullptr, 0);
    if (frame == 0 || frame == Tk_WindowId(win)) return {};
    Display* display = Tk_Display(win);
    Tk_ErrorHandler errors = Tk_CreateErrorHandler(display, -1, -1, -1, ignoreXError, nullptr);
    FrameExtents extents;
    ::Window holder = 0;
    RootRect inside, outside;
    if (holderOf(display, Tk_WindowId(win), holder) &&
        rectOnRoot(display, holder, true, inside) && rectOnRoot(display, frame, false, outside)) {
        extents.left = inside.x - outside.x;
        extents.top = inside.y - outside.y;
        extents.right = (outside.x + outside.width) - (inside.x + inside.width);
        extents.bottom = (outside.y + outside.height) - (inside.y + inside.height);
    }
    Tk_DeleteErrorHandler(errors);
    return extents;
}

Window toplevel(const Parent& parent, const Options& options) {
    return createWidget(Kind::Toplevel, parent, options);
}

Window toplevelAt(const std::string& path, const Options& options) {
    return createWidgetAt(Kind::Toplevel, path, options);
}

}  // namespace tk
