// What the editor shows, as text a test can compare: every chart window
// below the control panel (title, shown or withdrawn, scroll region) with
// every item of its canvas (kind, rounded coordinates, text, colours and
// tags, sorted, without the item's own unique tag), windows and items sorted, so two
// editors that show the same charts give the same text whatever paths and
// item ids they were given.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tk/Tk.h"

namespace apptest {

inline std::string itemText(const std::string& canvas, const std::string& id, bool colours) {
    std::string kind = tk::eval({canvas, "type", id});
    std::string out = kind + " [";
    for (const std::string& c : tk::splitList(tk::eval({canvas, "coords", id}))) {
        out += " " + std::to_string(static_cast<long>(std::lround(tk::toDouble(c))));
    }
    out += " ]";
    for (const char* option : {"-text", "-fill", "-outline", "-stipple", "-arrow"}) {
        std::string value;
        if (!colours && (std::string(option) == "-fill" || std::string(option) == "-outline")) continue;
        if (tk::tryEval({canvas, "itemcget", id, option}, &value)) out += " " + std::string(option) + "=" + value;
    }
    std::vector<std::string> tags = tk::splitList(tk::eval({canvas, "gettags", id}));
    tags.erase(std::remove_if(tags.begin(), tags.end(),
                              [](const std::string& t) { return t == "current" || tk::isItemTagForm(t); }),
               tags.end());
    std::sort(tags.begin(), tags.end());
    out += " tags:";
    for (const std::string& t : tags) out += " " + t;
    return out;
}

// The chart windows below a window (its toplevel descendants that hold a
// canvas), depth first.
inline void chartWindowsBelow(const std::string& path, std::vector<std::string>& out) {
    for (const std::string& child : tk::splitList(tk::eval({"winfo", "children", path}))) {
        if (tk::eval({"winfo", "class", child}) != "Toplevel") continue;
        for (const std::string& inner : tk::splitList(tk::eval({"winfo", "children", child}))) {
            if (tk::eval({"winfo", "class", inner}) == "Canvas") {
                out.push_back(child);
                break;
            }
        }
        chartWindowsBelow(child, out);
    }
}

inline std::string windowText(const std::string& window, bool colours) {
    std::string out = "window \"" + tk::eval({"wm", "title", window}) + "\" " +
                      tk::eval({"wm", "state", window});
    std::string parentTitle = tk::eval({"wm", "title", tk::eval({"winfo", "parent", window})});
    out += " parent \"" + parentTitle + "\"\n";
    for (const std::string& child : tk::splitList(tk::eval({"winfo", "children", window}))) {
        if (tk::eval({"winfo", "class", child}) != "Canvas") continue;
        out += "  scrollregion " + tk::eval({child, "cget", "-scrollregion"}) + "\n";
        std::vector<std::string> items;
        for (const std::string& id : tk::splitList(tk::eval({child, "find", "all"}))) {
            items.push_back("  " + itemText(child, id, colours) + "\n");
        }
        std::sort(items.begin(), items.end());
        for (const std::string& item : items) out += item;
    }
    return out;
}

// With colours false, the fill and outline colours (which follow the focus)
// are left out.
inline std::string editorView(const std::string& panel = ".top", bool colours = true) {
    std::vector<std::string> windows;
    chartWindowsBelow(panel, windows);
    std::vector<std::string> texts;
    for (const std::string& w : windows) texts.push_back(windowText(w, colours));
    std::sort(texts.begin(), texts.end());
    std::string out;
    for (const std::string& t : texts) out += t;
    return out;
}

}  // namespace apptest
