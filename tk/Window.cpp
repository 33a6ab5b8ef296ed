#include "tk/Window.h"
#include "tk/Internal.h"

#include <string>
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

// Whether the path is one of the paths or lies inside one of them.
bool inside(const std::string& path, const std::unordered_set<std::string>& roots) {
    std::string at = path;
    while (!at.empty()) {
        if (roots.count(at)) return true;
        const size_t dot = at.rfind('.');
        if (dot == std::string::npos || dot == 0) break;
        at.erase(dot);
    }
    return roots.count(".") != 0;
}

}  // namespace

void destroyWindows(const std::vector<Handle>& windows) {
    std::unordered_set<std::string> roots;
    for (const Handle& w : windows) {
        if (!w.isPlaceholder() && exists(w.path())) roots.insert(w.path());
    }
    if (roots.empty()) return;
    for (const std::string& root : roots) quietToplevels(root);
    // Every mapped toplevel of the application, lowest first.
    std::string order;
    if (tryEval({"wm", "stackorder", "."}, &order)) {
        for (const std::string& path : splitList(order)) {
            if (roots.count(path) || !inside(path, roots)) continue;
            tryEval({"destroy", path});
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
