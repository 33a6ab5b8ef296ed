// The popup menus that the chart windows of one editor share: one menu of
// each kind (a state's, a transition label's, a chart name's, ...) for the
// whole editor instead of menus per window or per item. A menu is a child of
// the editor's control panel, made when first asked for, and lives as long
// as the panel (made again if it goes). Posting it aims it at the window and
// the item it is posted for; each of its entries then acts on them.
//
// A Tk menu is a toplevel window, and Tk walks its list of every toplevel
// for each toplevel that dies: menus of their own would make closing many
// chart windows cost the square of their number.
//
// An entry acts on what the menu was last aimed at, as it stood then: aiming
// it elsewhere while an entry runs (a dialog's wait loop serving a posting
// in another window) does not change what that entry works on. A window that
// goes takes down a menu posted for it, and its menu's entries then do
// nothing until the menu is posted again.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/ADT.h"
#include "outlines/Menu.h"
#include "tk/Widgets.h"

namespace qob::outlines {

// The parent of the editor's shared menus: its control panel, or the root
// window while the editor has none.
tk::Handle editorMenuOwner(const EditorCell& cell);

template <class Item>
class SharedMenu {
public:
    // An entry's action: the editor, the window the menu was posted for and
    // the item.
    using Action = std::function<void(const EditorCell&, const tk::Handle&, const Item&)>;
    struct Entry {
        std::string label;  // menuSeparatorLabel for a separator
        Action action;
    };

    explicit SharedMenu(std::vector<Entry> entries)
        : kind_(std::make_shared<Kind>()) {
        kind_->entries = std::move(entries);
    }

    // The editor's menu, aimed at the item of the window; not posted.
    tk::Menu aim(const EditorCell& cell, const tk::Handle& window, const Item& item) const {
        EditorMenu& made = editorMenu(cell);
        made.target.set(Target{cell, window, item});
        watch(window);
        return made.menu;
    }

    // Aims the menu and posts it at the screen position (x, y).
    void post(const EditorCell& cell, const tk::Handle& window, const Item& item, int x,
              int y) const {
        aim(cell, window, item).popup(x, y);
    }

private:
    struct Target {
        EditorCell cell;
        tk::Handle window;
        Item item;
    };
    // The Tk menu made for one editor, and what it is aimed at.
    struct EditorMenu {
        tk::Menu menu;
        tk::Cell<std::optional<Target>> target;
    };
    // The menu kind that copies of this value share: its entries, the Tk
    // menu made for each editor, and the windows whose going is watched.
    struct Kind {
        std::vector<Entry> entries;
        std::map<std::string, EditorMenu> menus;     // by the owner's path
        std::unordered_set<std::string> watched;     // windows whose going is watched
    };

    // The editor's Tk menu, made when first asked for (again when it went).
    EditorMenu& editorMenu(const EditorCell& cell) const {
        const tk::Handle owner = editorMenuOwner(cell);
        auto found = kind_->menus.find(owner.path());
        if (found != kind_->menus.end() && found->second.menu.exists()) return found->second;
        const tk::Cell<std::optional<Target>> target;
        std::vector<MenuItem<EditorCell>> items;
        items.reserve(kind_->entries.size());
        for (const Entry& entry : kind_->entries) {
            items.push_back({entry.label, [target, action = entry.action](const EditorCell&,
                                                                            const tk::Handle&) {
                                 // Taken whole before the action runs: a
                                 // posting meanwhile aims at something else.
                                 const std::optional<Target> t = target.get();
                                 if (!t || !tk::exists(t->window.path())) return;
                                 action(t->cell, t->window, t->item);
                             }});
        }
        EditorMenu made{mkMenu<EditorCell>(cell, owner, items), target};
        EditorMenu& kept = kind_->menus[owner.path()] = made;
        std::weak_ptr<Kind> weak = kind_;
        const std::string key = owner.path();
        const tk::Menu menu = made.menu;
        tk::whenGone(menu, [weak, key, menu] {
            if (std::shared_ptr<Kind> kind = weak.lock()) {
                auto it = kind->menus.find(key);
                if (it != kind->menus.end() && it->second.menu == menu) kind->menus.erase(it);
            }
        });
        return kept;
    }

    // Once the window goes, no menu stays aimed at it, or posted for it.
    void watch(const tk::Handle& window) const {
        if (window.isPlaceholder() || !kind_->watched.insert(window.path()).second) return;
        std::weak_ptr<Kind> weak = kind_;
        const std::string path = window.path();
        tk::whenGone(window, [weak, path] {
            std::shared_ptr<Kind> kind = weak.lock();
            if (!kind) return;
            kind->watched.erase(path);
            for (auto& [owner, made] : kind->menus) {
                const std::optional<Target>& t = made.target.get();
                if (!t || t->window.path() != path) continue;
                made.target.set(std::nullopt);
                made.menu.unpost();
            }
        });
    }

    std::shared_ptr<Kind> kind_;
};

}  // namespace qob::outlines
