// Destroying windows that go together (see destroyWindows in tk/Window.h):
// the mapped toplevels lowest first, and every window about to be destroyed
// first told to send no more X events from the wrappers Tk made for its
// toplevels (the windows that stand between a toplevel and the root, or the
// window manager's frame). The X server tells of each property it deletes
// with a destroyed wrapper (a toplevel has about seven: its title, class,
// hints, state...), and Tk, meeting such an event for a window it no longer
// knows, asks the server twice about it: a dozen round trips per toplevel
// after it is gone, for nothing.
#include "tk/Window.h"

#include <tcl.h>
#include <tk.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tk/Internal.h"
#include "tkInt.h"

namespace tk {

namespace {

// Stops the X events of the window-manager wrappers Tk made for the window,
// when it is a toplevel, and for every toplevel inside it.
void quietBelow(TkWindow* window) {
    if (window->flags & TK_TOP_HIERARCHY) {
        TkWindow* wrapper = TkpGetWrapperWindow(window);
        if (wrapper && wrapper->window != None) XSelectInput(wrapper->display, wrapper->window, NoEventMask);
    }
    for (TkWindow* child = window->childList; child; child = child->nextPtr) quietBelow(child);
}

void quietToplevels(const std::string& path) {
    if (Tk_Window found = tkWindowOf(path)) quietBelow(reinterpret_cast<TkWindow*>(found));
}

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

}  // namespace tk
