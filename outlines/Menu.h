// Menus built from lists of (label, action) items: the chart windows' and
// transitions' popup menus and the control panel's "File" menu. Every action
// of one menu receives the same two values, the context value and the
// parent window given to mkMenu. Showing the menu is the caller's business.
#pragma once

#include <functional>
#include <iterator>
#include <map>
#include <memory>

#include <string>
#include <utility>
#include <vector>

#include "tk/Widgets.h"

namespace qob::outlines {

// The label of a separator item.
inline const std::string menuSeparatorLabel = "__msep";

template <class Context>
using MenuAction = std::function<void(const Context&, const tk::Handle&)>;

// A menu item: its label and the action its entry runs when chosen.
template <class Context>
struct MenuItem {
    std::string label;
    MenuAction<Context> action;
};

// The separator item: label "__msep", an action that does nothing.
template <class Context>
MenuItem<Context> menusep() {
    return {menuSeparatorLabel, [](const Context&, const tk::Handle&) {}};
}

// Appends the item to the menu: a separator entry for the label "__msep"
// exactly, else a command entry with the item's label running its action
// with the context and the parent window each time it is chosen.
template <class Context>
void menuItem(const Context& context, const tk::Handle& parent, const tk::Menu& menu,
              const MenuItem<Context>& item) {
    if (item.label == menuSeparatorLabel) {
        menu.addSeparator();
        return;
    }
    menu.addCommand(item.label, [context, parent, action = item.action] { action(context, parent); });
}

// A new menu, child of the parent window, with the items in list order.
// Building it runs no action.
template <class Context>
tk::Menu mkMenu(const Context& context, const tk::Handle& parent,
                const std::vector<MenuItem<Context>>& items) {
    tk::Menu menu = tk::menu(parent);
    for (const MenuItem<Context>& item : items) menuItem(context, parent, menu, item);
    return menu;
}

// The menus windows keep, each for many items of its window (states,
// transition labels): a menu is made when first asked for, and made again
// once its window is gone and the key comes back. Each menu's target cell
// says which item its entries act on.
template <class Key, class Target>
class WindowMenus {
public:
    struct Entry {
        tk::Menu menu;
        tk::Cell<Target> target;
    };

    // The menu of the key; make builds a new one around its target cell.
    Entry& of(const Key& key, const std::function<tk::Menu(const tk::Cell<Target>&)>& make) {
        auto found = menus_->find(key);
        if (found != menus_->end() && found->second.menu.exists()) return found->second;
        tk::Cell<Target> target;
        Entry made{make(target), target};
        Entry& kept = (*menus_)[key] = made;
        // A menu that goes with its window is forgotten at once, together
        // with what its target holds.
        std::weak_ptr<std::map<Key, Entry>> menus = menus_;
        const tk::Menu menu = made.menu;
        tk::whenGone(menu, [menus, key, menu] {
            if (auto alive = menus.lock()) {
                auto it = alive->find(key);
                if (it != alive->end() && it->second.menu == menu) alive->erase(it);
            }
        });
        return kept;
    }

private:
    std::shared_ptr<std::map<Key, Entry>> menus_ = std::make_shared<std::map<Key, Entry>>();
};

}  // namespace qob::outlines
