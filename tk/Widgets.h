// Typed views of widgets: what every widget answers (winfo), buttons,
// entries, listboxes, menus and scrollbars; keyboard focus and input grab.
//
// A view is a Handle with the calls of its kind; it is made from any handle
// of that kind (tk::Entry e = handle;) and stored wherever a Handle goes.
// Command options may be C++ commands:
//   tk::Button ok = tk::button(dialog, {{"-text", "OK"}, {"-command", [=] { answer(""); }}});
#pragma once

#include <string>
#include <vector>

#include "tk/Tk.h"

namespace tk {

// Any widget.
class Widget : public Handle {
public:
    Widget() = default;
    Widget(const Handle& h) : Handle(h) {}

    // winfo requests; 0 when Tk gives no number (a placeholder, a failure).
    int x() const;
    int y() const;
    int width() const;
    int height() const;
    int reqWidth() const;
    int reqHeight() const;
    int rootX() const;
    int rootY() const;
    int screenWidth() const;
    int screenHeight() const;
    bool isMapped() const;
    // Whether the widget exists.
    bool exists() const;
    // Tk's class name of the widget ("Button", "Toplevel", ...).
    std::string widgetClass() const;
    // Paths of the widget's children.
    std::vector<std::string> children() const;
};

class Button : public Widget {
public:
    Button() = default;
    Button(const Handle& h) : Widget(h) {}
    // Runs the button's command as a click would.
    void invoke() const;
};

class Entry : public Widget {
public:
    Entry() = default;
    Entry(const Handle& h) : Widget(h) {}
    // The text in the entry.
    std::string text() const;
    // Replaces the text in the entry.
    void setText(const std::string& text) const;
    // Selects the whole text.
    void selectAll() const;
    // Puts the insertion cursor at a character index (or "end").
    void setCursor(const Word& index) const;
};

class Listbox : public Widget {
public:
    Listbox() = default;
    Listbox(const Handle& h) : Widget(h) {}
    // Appends items at the end.
    void insert(const std::vector<std::string>& items) const;
    // Removes every item.
    void clear() const;
    int size() const;
    // The item at an index; empty when there is none.
    std::string get(int index) const;
    std::vector<std::string> items() const;
    // Indices of the selected items, in order.
    std::vector<int> curselection() const;
    // Selects the items first..last (added to the selection).
    void selectionSet(int first, int last) const;
    void selectionClear() const;
    // Makes an item the active one (keyboard navigation starts there).
    void activate(int index) const;
    // Scrolls so the item is visible.
    void see(int index) const;
    // Index of the active item.
    int active() const;
    // Whether an item is wider than the list shows at once. The list's
    // -width counts widths of its font's "0", as Tk sizes a list; a list of
    // -width 0 or less grows to its widest item and shows every item whole.
    bool hasItemWiderThanList() const;
};

class Menu : public Widget {
public:
    Menu() = default;
    Menu(const Handle& h) : Widget(h) {}
    // Appends a command entry running the action when chosen.
    void addCommand(const std::string& label, Action action, const Options& options = {}) const;
    // Appends a separator entry.
    void addSeparator() const;
    // Number of entries.
    int size() const;
    // "command", "separator", ... of an entry.
    std::string entryType(int index) const;
    // The label of an entry (empty for a separator).
    std::string entryLabel(int index) const;
    // Runs an entry's command as choosing it would.
    void invoke(int index) const;
    // Posts the menu at screen position (x, y) (tk_popup; it grabs the pointer).
    void popup(int x, int y) const;
    // Takes a posted menu down as choosing nothing would, releasing the
    // grab of its posting; nothing when it is not posted.
    void unpost() const;
};

// New widgets, children of parent.
Widget frame(const Parent& parent, const Options& options = {});
Widget label(const Parent& parent, const Options& options = {});
Button button(const Parent& parent, const Options& options = {});
Entry entry(const Parent& parent, const Options& options = {});
Listbox listbox(const Parent& parent, const Options& options = {});
// A menu with tear-off switched off.
Menu menu(const Parent& parent, const Options& options = {});
// A scrollbar beside (a sibling of) the widget it scrolls, linked both ways:
// the bar's command scrolls the widget (yview or xview), the widget's
// -yscrollcommand (-xscrollcommand) moves the bar.
Widget verticalScrollbar(const Handle& scrolled, const Options& options = {});
Widget horizontalScrollbar(const Handle& scrolled, const Options& options = {});

// Keyboard focus: "focus" (moves the X focus only while the application
// has it), and the widget that has it (empty when none). The editor never
// forces the focus: that would end the X server's focus-follows-the-pointer
// on a display without a window manager.
void focus(const Handle& widget);
std::string focusedPath();

// Input grab (Tk's local grab) on a window; release; the grabbing path, or
// empty when there is no grab.
void grabSet(const Handle& window);
void grabRelease(const Handle& window);
std::string grabCurrent();

}  // namespace tk
