#include "tk/Window.h"

#include <tcl.h>
#include <tk.h>

#include <cstdlib>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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

namespace {

// The path of the window that holds the window of the path ("" for ".").
std::string parentPath(const std::string& path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || path == ".") return "";
    return dot == 0 ? "." : path.substr(0, dot);
}

// Whether the path is one of the paths or lies inside one of them.
bool inside(const std::string& path, const std::unordered_set<std::string>& roots) {
    for (std::string at = path; !at.empty(); at = parentPath(at)) {
        if (roots.count(at)) return true;
    }
    return false;
}

}  // namespace

void destroyWindows(const std::vector<Handle>& windows) {
    std::unordered_set<std::string> roots;
    for (const Handle& w : windows) {
        if (!w.isPlaceholder() && exists(w.path())) roots.insert(w.path());
    }
    if (roots.empty()) return;
    for (const std::string& root : roots) quietToplevels(root);
    // The mapped toplevels going, lowest first. Each is destroyed once none
    // of those inside it stands any more (destroying it earlier would take
    // them along in Tk's order): a window beneath its own windows waits for
    // the last of them.
    std::vector<std::string> mapped;
    std::string order;
    if (tryEval({"wm", "stackorder", "."}, &order)) {
        for (const std::string& path : splitList(order)) {
            if (inside(path, roots)) mapped.push_back(path);
        }
    }
    const std::unordered_set<std::string> going(mapped.begin(), mapped.end());
    // The nearest going window that holds a going window, if any.
    auto holder = [&going](const std::string& path) {
        std::string at = parentPath(path);
        while (!at.empty() && !going.count(at)) at = parentPath(at);
        return at;
    };
    // How many going windows each holds nearest.
    std::unordered_map<std::string, int> standingInside;
    for (const std::string& path : mapped) {
        const std::string at = holder(path);
        if (!at.empty()) ++standingInside[at];
    }
    std::unordered_set<std::string> waiting;
    for (const std::string& path : mapped) {
        if (standingInside[path] > 0) {
            waiting.insert(path);
            continue;
        }
        // The window, then each window holding it that waited for it last.
        std::string next = path;
        while (!next.empty()) {
            tryEval({"destroy", next});
            const std::string at = holder(next);
            next = !at.empty() && --standingInside[at] == 0 && waiting.erase(at) ? at : "";
        }
    }
    for (const Handle& w : windows) {
        if (!w.isPlaceholder() && exists(w.path())) exec({"destroy", w.path()});
    }
}

void destroyWindow(const Handle& window) { destroyWindows({window}); }

Window toplevel(const Parent& parent, const Options& options) {
    return createWidget(Kind::Toplevel, parent, options);
}

Window toplevelAt(const std::string& path, const Options& options) {
    return createWidgetAt(Kind::Toplevel, path, options);
}

}  // namespace tk
