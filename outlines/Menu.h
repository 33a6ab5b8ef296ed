// Menus built from lists of (label, action) items: the chart windows' and
// transitions' popup menus and the control panel's "File" menu. Every action
// of one menu receives the same two values, the context value and the
// parent window given to mkMenu. Showing the menu is the caller's business.
#pragma once

#include <functional>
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

}  // namespace qob::outlines
