#include "tk/Window.h"
#include "tk/Internal.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tk {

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
