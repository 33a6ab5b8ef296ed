// Menus built from item lists, driven with "invoke" (a posted popup would grab
// the pointer).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outlines/Menu.h"
#include "tests/support/GuiTest.h"
#include "tk/Window.h"

namespace {

using namespace qob::outlines;
using qobtest::GuiTest;

// The context the actions receive, and a log of what they did.
struct Context {
    std::string name;
    // Not owned: this points at a vector in the test's own scope, and that vector must outlive
    // every invoke of the menu.
    std::vector<std::string>* log;
};

// Each item's action appends "tag:name@parent"; for example, tag "o", context name "ctx" and
// parent "." give "o:ctx@.". The tag is captured by value, so the item keeps working after the
// caller's string is gone.
MenuItem<Context> logging(const std::string& label, const std::string& tag) {
    return {label, [tag](const Context& c, const tk::Handle& parent) {
                c.log->push_back(tag + ":" + c.name + "@" + parent.path());
            }};
}

// The entries of a menu as "-" (separator) or their label.
std::vector<std::string> entries(const tk::Menu& menu) {
    std::vector<std::string> out;
    // Separators are reported as "-" so that a whole menu can be compared with one expected list.
    for (int i = 0; i < menu.size(); ++i) {
        out.push_back(menu.entryType(i) == "separator" ? "-" : menu.entryLabel(i));
    }
    return out;
}

TEST_F(GuiTest, MenusFromItemLists) {
    const MenuItem<Context> sep = menusep<Context>();
    struct Case {
        std::string what;
        std::vector<MenuItem<Context>> items;
        std::vector<std::string> entries;
    };
    // The cases cover an empty item list, separators at both ends and next to each other, labels
    // that contain the separator's text but must stay ordinary entries, and labels with Tcl syntax
    // that must appear literally.
    const std::vector<Case> cases{
        {"empty", {}, {}},
        {"separators first, last and twice in a row",
         {sep, logging("Open", "o"), sep, sep, logging("Close", "c"), sep},
         {"-", "Open", "-", "-", "Close", "-"}},
        {"a label holding the separator's text with more",
         {logging("__msep ", "x"), logging(" __msep", "y"), logging("__MSEP", "z")},
         {"__msep ", " __msep", "__MSEP"}},
        {"hostile labels", {logging("[exit]", "h"), logging("{a} $x \"q\" %20", "i")},
         {"[exit]", "{a} $x \"q\" %20"}},
    };
    tk::Handle parent = tk::toplevel(".");
    for (const Case& c : cases) {
        std::vector<std::string> log;
        // Each case gets a fresh log, so the empty-log check sees only what building this menu
        // did.
        tk::Menu menu = mkMenu(Context{"ctx", &log}, parent, c.items);
        EXPECT_EQ(entries(menu), c.entries) << c.what;
        EXPECT_TRUE(log.empty()) << c.what;  // building runs no action
        // The menu has no tear-off entry, so index 0 is the first item of the list.
        EXPECT_EQ(menu.cget("-tearoff"), "0");
        EXPECT_EQ(tk::eval({"winfo", "parent", menu.path()}), parent.path());
    }
}

// Both entries have the label "Same", so the log only comes out right if each index runs the
// action of its own item rather than one found by label.
TEST_F(GuiTest, EachEntryRunsItsOwnActionWithTheContextAndParent) {
    tk::Handle parent = tk::toplevel(".");
    std::vector<std::string> log;
    tk::Menu menu = mkMenu(Context{"c1", &log}, parent,
                           {logging("Same", "first"), menusep<Context>(), logging("Same", "second")});
    menu.invoke(2);
    menu.invoke(0);
    menu.invoke(1);  // the separator does nothing
    menu.invoke(0);
    const std::string at = "c1@" + parent.path();
    // Four invokes leave three lines because index 1 is the separator, and the order shows that
    // the calls ran in the order they were made.
    EXPECT_EQ(log, (std::vector<std::string>{"second:" + at, "first:" + at, "first:" + at}));
}

TEST_F(GuiTest, AnItemAppendedToAnExistingMenu) {
    tk::Handle parent = tk::toplevel(".");
    std::vector<std::string> log;
    Context context{"more", &log};
    tk::Menu menu = mkMenu(context, parent, {logging("A", "a")});
    // menuItem appends after the entries mkMenu made, so "B" lands at index 1 and the separator at
    // index 2.
    menuItem(context, parent, menu, logging("B", "b"));
    menuItem(context, parent, menu, menusep<Context>());
    EXPECT_EQ(entries(menu), (std::vector<std::string>{"A", "B", "-"}));
    menu.invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b:more@" + parent.path()}));
}

}  // namespace
