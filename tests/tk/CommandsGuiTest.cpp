// C++ commands on real widgets: buttons by click, invoke and the space key,
// menu entries, scrollbars, listboxes and entries; data that would be Tcl
// syntax reaches handlers and procedures unchanged and runs nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/GuiTest.h"
#include "tk/Canvas.h"
#include "tk/Widgets.h"
#include "tk/Window.h"

namespace {

using qobtest::GuiTest;

// Strings that Tcl would read as command substitution, variable reads, braces, quotes, escapes,
// %-fields or a second command, plus the empty string; the tests also check that ::pwned stays 0,
// which "[set ::pwned 1]" and ";set ::pwned 1" would change if they were evaluated.
const std::vector<std::string> kHostile{
    "[exit]", "[set ::pwned 1]", "{", "}", "{a", "\"", "$x", "$::pwned", "%20", "a%20b", "%x",
    "\\", "\\n", "a b", "line\nbreak", ";set ::pwned 1", "{[exit]}", "",
};

// A new toplevel placed at the top-left corner of the screen.
tk::Window shownWindow() {
    tk::Window w = tk::toplevel(tk::rootWindow());
    w.geometry("+0+0");
    return w;
}

// A click made of generated events: the pointer enters, presses and
// releases inside the widget.
void clickButton(const tk::Handle& button) {
    // Enter comes first because Tk's button runs its command on release only while it has seen the
    // pointer inside.
    tk::exec({"event", "generate", button.path(), "<Enter>", "-x", 5, "-y", 5});
    tk::exec({"event", "generate", button.path(), "<ButtonPress-1>", "-x", 5, "-y", 5});
    tk::exec({"event", "generate", button.path(), "<ButtonRelease-1>", "-x", 5, "-y", 5});
    // Processes the queued events, so the command has run before the caller checks.
    qobtest::pump();
}

TEST_F(GuiTest, ButtonCommandRunsOncePerClickInvokeAndSpaceKey) {
    tk::Window w = shownWindow();
    int runs = 0;
    tk::Button b = tk::button(w, {{"-text", "Press"}, {"-command", [&] { ++runs; }}});
    tk::pack(b, {});
    qobtest::mapWindow(w.path());

    clickButton(b);
    EXPECT_EQ(runs, 1) << "click";

    b.invoke();
    EXPECT_EQ(runs, 2) << "invoke";

    // Space presses only the button that holds the focus, so the focus is forced and checked
    // first.
    qobtest::forceFocus(b.path());
    ASSERT_EQ(tk::focusedPath(), b.path());
    tk::generateEventNow(b, "<Key-space>");
    // Tk's button presses itself for 100 ms before it runs the command.
    EXPECT_TRUE(qobtest::pumpUntil([&] { return runs == 3; })) << "space key with the focus";
    // The condition never holds, so this pumps until its limit is reached, long enough for a late
    // second run to show up.
    qobtest::pumpUntil([] { return false; }, 200);
    EXPECT_EQ(runs, 3) << "once only";
}

TEST_F(GuiTest, SpaceKeyWithoutFocusDoesNotPressTheButton) {
    tk::Window w = shownWindow();
    int runs = 0;
    tk::Button b = tk::button(w, {{"-text", "Press"}, {"-command", [&] { ++runs; }}});
    tk::Entry other = tk::entry(w);
    tk::pack(b, {});
    tk::pack(other, {});
    qobtest::mapWindow(w.path());
    // With the focus on the entry, the space key sent to the button must be ignored.
    qobtest::forceFocus(other.path());
    tk::generateEventNow(b, "<Key-space>");
    qobtest::pumpUntil([] { return false; }, 200);
    EXPECT_EQ(runs, 0);
}

TEST_F(GuiTest, MenuEntriesRunTheirOwnCommandOnInvoke) {
    tk::Window w = shownWindow();
    tk::Menu m = tk::menu(w);
    std::vector<std::string> ran;
    // Separators at 0, 3 and 4 and two entries sharing one label check that invoke goes by index,
    // not by label.
    m.addSeparator();
    m.addCommand("Open", [&] { ran.push_back("open"); });
    m.addCommand("Open", [&] { ran.push_back("second open"); });
    m.addSeparator();
    m.addSeparator();
    m.addCommand("Quit", [&] { ran.push_back("quit"); });

    // size counts separators too, six entries in all.
    ASSERT_EQ(m.size(), 6);
    std::vector<std::string> types, labels;
    for (int i = 0; i < m.size(); ++i) {
        types.push_back(m.entryType(i));
        labels.push_back(m.entryLabel(i));
    }
    EXPECT_EQ(types, (std::vector<std::string>{"separator", "command", "command", "separator",
                                                "separator", "command"}));
    EXPECT_EQ(labels, (std::vector<std::string>{"", "Open", "Open", "", "", "Quit"}));
    EXPECT_TRUE(ran.empty()) << "building runs nothing";

    // Index 2 is the second "Open", 1 is the first and 5 is "Quit".
    m.invoke(2);
    m.invoke(1);
    m.invoke(5);
    m.invoke(0);  // a separator does nothing
    EXPECT_EQ(ran, (std::vector<std::string>{"second open", "open", "quit"}));
    // A fresh menu on the same window starts empty, so entries do not carry over between menus.
    EXPECT_EQ(tk::menu(w).size(), 0);
}

TEST_F(GuiTest, ScrollbarCommandReceivesTheWordsTkAppends) {
    tk::Window w = shownWindow();
    tk::Listbox list = tk::listbox(w, {{"-height", 3}});
    std::vector<std::string> got;
    // The C++ callback receives the words Tk appends to the scrollbar's command.
    tk::Widget bar = tk::createScrollbar(
        list, {{"-command", [&](const std::vector<std::string>& words) { got = words; }}});
    list.insert({"a", "b", "c", "d", "e", "f"});
    tk::pack(list, {{"-side", "left"}});
    tk::pack(bar, {{"-side", "left"}, {"-fill", "y"}});
    qobtest::mapWindow(w.path());
    // Showing only the top half lets the lower arrow scroll; the press 3 pixels above the bar's
    // bottom edge lands on that arrow.
    tk::exec({bar.path(), "set", 0, 0.5});
    tk::exec({"event", "generate", bar.path(), "<ButtonPress-1>", "-x", 5, "-y",
              bar.height() - 3});
    tk::exec({"event", "generate", bar.path(), "<ButtonRelease-1>", "-x", 5, "-y",
              bar.height() - 3});
    qobtest::pump();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0], "scroll");
}

TEST_F(GuiTest, ListboxScrollCommandReceivesItsFractions) {
    tk::Window w = shownWindow();
    tk::Listbox list = tk::listbox(w, {{"-height", 5}});
    std::vector<std::string> got;
    list.configure({{"-yscrollcommand", [&](const std::vector<std::string>& words) { got = words; }}});
    std::vector<std::string> items;
    for (int i = 0; i < 20; ++i) items.push_back(std::to_string(i));
    list.insert(items);
    tk::pack(list, {});
    qobtest::mapWindow(w.path());
    // Twenty items with five shown: moving to 0.5 shows items 10 to 14, which gives the fractions
    // 0.5 and 15/20 = 0.75.
    tk::exec({list.path(), "yview", "moveto", 0.5});
    qobtest::pump();
    EXPECT_EQ(got, (std::vector<std::string>{"0.5", "0.75"}));
}

TEST_F(GuiTest, LinkedScrollbarScrollsItsListbox) {
    tk::Window w = shownWindow();
    tk::Widget frame = tk::frame(w);
    tk::Listbox list = tk::listbox(frame, {{"-height", 3}});
    // The bar is created beside the list, in the list's parent, as the check on the next line
    // shows.
    tk::Widget bar = tk::verticalScrollbar(list);
    EXPECT_EQ(tk::eval({"winfo", "parent", bar.path()}), frame.path());
    std::vector<std::string> items;
    for (int i = 0; i < 20; ++i) items.push_back("state " + std::to_string(i));
    list.insert(items);
    tk::pack(frame, {});
    tk::pack(list, {{"-side", "left"}});
    tk::pack(bar, {{"-side", "left"}, {"-fill", "y"}});
    qobtest::mapWindow(w.path());
    // A click on the lower arrow scrolls the list down by one line ...
    tk::exec({"event", "generate", bar.path(), "<ButtonPress-1>", "-x", 5, "-y",
              bar.height() - 3});
    tk::exec({"event", "generate", bar.path(), "<ButtonRelease-1>", "-x", 5, "-y",
              bar.height() - 3});
    qobtest::pump();
    // One line out of twenty is 1/20 = 0.05.
    EXPECT_EQ(tk::splitList(tk::eval({list.path(), "yview"})).front(), "0.05");
    // ... and scrolling the list moves the bar.
    tk::exec({list.path(), "yview", "moveto", 0.5});
    qobtest::pump();
    EXPECT_EQ(tk::splitList(tk::eval({bar.path(), "get"})).front(), "0.5");
}

TEST_F(GuiTest, ListboxContentsSelectionAndActiveItem) {
    tk::Window w = shownWindow();
    // With exportselection off, selecting here does not claim the display's selection.
    tk::Listbox list = tk::listbox(w, {{"-exportselection", 0}});
    list.insert(kHostile);
    EXPECT_EQ(list.items(), kHostile);
    EXPECT_EQ(list.size(), static_cast<int>(kHostile.size()));
    EXPECT_EQ(list.get(1), kHostile[1]);
    EXPECT_TRUE(list.curselection().empty());
    // Selection ranges are inclusive: 0..0 and 3..4 give 0, 3 and 4.
    list.selectionSet(0, 0);
    list.selectionSet(3, 4);
    EXPECT_EQ(list.curselection(), (std::vector<int>{0, 3, 4}));
    list.activate(2);
    // see scrolls to the last item but leaves the active item at 2.
    list.see(static_cast<int>(kHostile.size()) - 1);
    EXPECT_EQ(list.active(), 2);
    list.selectionClear();
    EXPECT_TRUE(list.curselection().empty());
    list.clear();
    EXPECT_EQ(list.size(), 0);
    // get on an index past the end gives an empty string.
    EXPECT_EQ(list.get(0), "");
}

TEST_F(GuiTest, EntryTextRoundTripsEveryText) {
    tk::Window w = shownWindow();
    tk::Entry e = tk::entry(w);
    // ::pwned is set to 0 first, so any text that ran as Tcl would show up in the final check.
    tk::setVar("pwned", "0");
    for (const std::string& text : kHostile) {
        e.setText(text);
        EXPECT_EQ(e.text(), text);
    }
    e.setText("select me");
    e.selectAll();
    EXPECT_EQ(tk::eval({e.path(), "selection", "present"}), "1");
    e.setCursor(3);
    EXPECT_EQ(tk::eval({e.path(), "index", "insert"}), "3");
    EXPECT_EQ(tk::getVar("pwned"), "0");
}

TEST_F(GuiTest, CommandDataArrivesUnchangedAndRunsNothing) {
    tk::Window w = shownWindow();
    tk::setVar("pwned", "0");
    // A stray [exit] would abort this test program (see GuiMain).
    std::vector<std::string> got;
    tk::Menu m = tk::menu(w);
    for (const std::string& data : kHostile) {
        // data is captured by value so each callback records its own string; the button and the
        // menu entry each push it once, in that order.
        tk::Button b = tk::button(w, {{"-text", data}, {"-command", [&got, data] { got.push_back(data); }}});
        b.invoke();
        m.addCommand(data, [&got, data] { got.push_back(data); });
        // The entry just added is always the last one.
        m.invoke(m.size() - 1);
        EXPECT_EQ(m.entryLabel(m.size() - 1), data);
        EXPECT_EQ(b.cget("-text"), data);
    }
    std::vector<std::string> twice;
    for (const std::string& data : kHostile) {
        twice.push_back(data);
        twice.push_back(data);
    }
    EXPECT_EQ(got, twice);
    EXPECT_EQ(tk::getVar("pwned"), "0");
}

TEST_F(GuiTest, ProceduresReceiveDataAsSeparateWords) {
    tk::Window w = shownWindow();
    tk::Canvas c = tk::canvas(w, {{"-width", 100}, {"-height", 100}});
    tk::pack(c, {});
    qobtest::mapWindow(w.path());
    // The procedure stores its arguments as a list in ::echoed; args gathers every word after x
    // and y.
    tk::defineProc("proc qobtestEcho {x y args} {\n    set ::echoed [list $x $y $args]\n}\n");
    tk::setVar("pwned", "0");
    for (const std::string& data : kHostile) {
        // data is passed as a single word, so args is a one-element list, built here with
        // mergeList for the comparison.
        tk::exec({"qobtestEcho", 1, 2, data});
        EXPECT_EQ(tk::splitList(tk::getVar("echoed")),
                  (std::vector<std::string>{"1", "2", tk::mergeList({data})}));
        // Bound with %-fields: the word still arrives as it stands.
        c.bindProc("<<Echo>>", "qobtestEcho", "xy", {data, c.path()});
        // The event's -x and -y fill the x and y fields, and data and the canvas path follow as
        // separate words.
        tk::generateEventNow(c, "<<Echo>>", {{"-x", 7}, {"-y", 9}});
        EXPECT_EQ(tk::splitList(tk::getVar("echoed")),
                  (std::vector<std::string>{"7", "9", tk::mergeList({data, c.path()})}))
            << data;
    }
    EXPECT_EQ(tk::getVar("pwned"), "0");
}

TEST_F(GuiTest, CommandForNoWidgetIsRefusedAndHoldsNothing) {
    size_t before = tk::liveHandlers();
    testing::internal::CaptureStderr();
    // An "after idle" callback belongs to no widget and is refused with a "Tk/Tcl: " message on
    // stderr, and it never runs.
    tk::exec({"after", "idle", [] { FAIL() << "must not run"; }});
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("Tk/Tcl: ", 0), 0u) << err;
    testing::internal::CaptureStderr();
    // A parent that does not exist makes creation fail; the button's command must not stay
    // registered either.
    tk::Button missing = tk::button(".no.such.parent", {{"-command", [] {}}});
    testing::internal::GetCapturedStderr();
    qobtest::pump();
    // The handler count is back where it started, so neither refused command kept a callback.
    EXPECT_EQ(tk::liveHandlers(), before);
}

}  // namespace
