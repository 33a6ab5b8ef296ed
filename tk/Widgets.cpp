/*
 * Gives each typed widget view its calls by building Tcl commands from the widget's path and
 * running them through exec, eval or tryEval, then turning the answers into C++ values with toInt
 * and splitList. Most calls check isPlaceholder first, and for a placeholder they send nothing and
 * return 0, "", false or an empty list. The creation functions pass the widget kind to
 * createWidget. Scrollbar creation also links the bar and the widget it scrolls in both directions
 * once the bar exists.
 */
#include "tk/Widgets.h"

#include "tk/Internal.h"

namespace tk {

namespace {

// A placeholder answers 0 without asking Tk. Otherwise the answer to "winfo <what> <path>" goes
// through toInt.
int winfoInt(const Handle& w, const char* what) {
    if (w.isPlaceholder()) return 0;
    return toInt(eval({"winfo", what, w.path()}));
}

// Splits a Tcl list answer into words and converts each one, so "0 3" becomes {0, 3} and an answer
// with no words becomes an empty vector.
std::vector<int> toInts(const std::string& listText) {
    std::vector<int> out;
    for (const std::string& word : splitList(listText)) out.push_back(toInt(word));
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// Widget

int Widget::x() const { return winfoInt(*this, "x"); }
int Widget::y() const { return winfoInt(*this, "y"); }
int Widget::width() const { return winfoInt(*this, "width"); }
int Widget::height() const { return winfoInt(*this, "height"); }
int Widget::reqWidth() const { return winfoInt(*this, "reqwidth"); }
int Widget::reqHeight() const { return winfoInt(*this, "reqheight"); }
int Widget::rootX() const { return winfoInt(*this, "rootx"); }
int Widget::rootY() const { return winfoInt(*this, "rooty"); }
int Widget::screenWidth() const { return winfoInt(*this, "screenwidth"); }
int Widget::screenHeight() const { return winfoInt(*this, "screenheight"); }
// Only an answer of exactly 1 counts as mapped, so a placeholder's 0 reads as unmapped.
bool Widget::isMapped() const { return winfoInt(*this, "ismapped") == 1; }
bool Widget::exists() const { return tk::exists(path()); }

std::string Widget::widgetClass() const {
    if (isPlaceholder()) return "";
    return eval({"winfo", "class", path()});
}

std::vector<std::string> Widget::children() const {
    if (isPlaceholder()) return {};
    return splitList(eval({"winfo", "children", path()}));
}

// ---------------------------------------------------------------------------
// Button, Entry

void Button::invoke() const {
    if (!isPlaceholder()) exec({path(), "invoke"});
}

std::string Entry::text() const {
    if (isPlaceholder()) return "";
    return eval({path(), "get"});
}

void Entry::setText(const std::string& text) const {
    if (isPlaceholder()) return;
    // The whole old text is deleted before the insert at index 0, so the new text replaces it
    // instead of being put in front of it.
    exec({path(), "delete", 0, "end"});
    exec({path(), "insert", 0, text});
}

void Entry::selectAll() const {
    if (!isPlaceholder()) exec({path(), "selection", "range", 0, "end"});
}

void Entry::setCursor(const Word& index) const {
    if (!isPlaceholder()) exec({path(), "icursor", index});
}

// ---------------------------------------------------------------------------
// Listbox

void Listbox::insert(const std::vector<std::string>& items) const {
    // With no items to add, no command is sent at all.
    if (isPlaceholder() || items.empty()) return;
    // All items go into one insert command after "end", so they are appended in the vector's
    // order.
    Command cmd{path(), "insert", "end"};
    for (const std::string& item : items) cmd.emplace_back(item);
    exec(cmd);
}

void Listbox::clear() const {
    if (!isPlaceholder()) exec({path(), "delete", 0, "end"});
}

int Listbox::size() const {
    if (isPlaceholder()) return 0;
    return toInt(eval({path(), "size"}));
}

std::string Listbox::get(int index) const {
    if (isPlaceholder()) return "";
    return eval({path(), "get", index});
}

std::vector<std::string> Listbox::items() const {
    if (isPlaceholder()) return {};
    return splitList(eval({path(), "get", 0, "end"}));
}

std::vector<int> Listbox::curselection() const {
    if (isPlaceholder()) return {};
    return toInts(eval({path(), "curselection"}));
}

void Listbox::selectionSet(int first, int last) const {
    if (!isPlaceholder()) exec({path(), "selection", "set", first, last});
}

void Listbox::selectionClear() const {
    if (!isPlaceholder()) exec({path(), "selection", "clear", 0, "end"});
}

void Listbox::activate(int index) const {
    if (!isPlaceholder()) exec({path(), "activate", index});
}

void Listbox::see(int index) const {
    if (!isPlaceholder()) exec({path(), "see", index});
}

int Listbox::active() const {
    if (isPlaceholder()) return 0;
    return toInt(eval({path(), "index", "active"}));
}

bool Listbox::hasItemWiderThanList() const {
    if (isPlaceholder()) return false;
    // -width is in characters. A width of 0 or less lets the list grow to its widest item, so
    // nothing can be cut off.
    const int width = toInt(cget("-width"));
    if (width <= 0) return false;
    // Tk measures items and the list's character unit in the same way.
    const std::string font = cget("-font");
    const auto measure = [&](const std::string& text) {
        return toInt(eval({"font", "measure", font, "-displayof", path(), text}));
    };
    // The visible width in pixels is the width times the font's "0". For example, -width 20 with a
    // 7-pixel "0" shows 140 pixels, so an item measuring 150 returns true.
    const int shown = width * measure("0");
    for (const std::string& item : items()) {
        if (measure(item) > shown) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Menu

void Menu::addCommand(const std::string& label, Action action, const Options& options) const {
    if (isPlaceholder()) return;
    Command cmd{path(), "add", "command", "-label", label, "-command", std::move(action)};
    appendOptions(cmd, options);
    exec(cmd);
}

void Menu::addSeparator() const {
    if (!isPlaceholder()) exec({path(), "add", "separator"});
}

int Menu::size() const {
    if (isPlaceholder()) return 0;
    // "index end" answers "none" for a menu with no entries. Otherwise it gives the last index, so
    // "4" means 5 entries.
    std::string last = eval({path(), "index", "end"});
    if (last == "none" || last.empty()) return 0;
    return toInt(last) + 1;
}

std::string Menu::entryType(int index) const {
    if (isPlaceholder()) return "";
    return eval({path(), "type", index});
}

std::string Menu::entryLabel(int index) const {
    // A separator has no -label option, so its type is checked before entrycget is asked for one.
    if (isPlaceholder() || entryType(index) == "separator") return "";
    return eval({path(), "entrycget", index, "-label"});
}

void Menu::invoke(int index) const {
    if (!isPlaceholder()) exec({path(), "invoke", index});
}

void Menu::popup(int x, int y) const {
    if (!isPlaceholder()) exec({"tk_popup", path(), x, y});
}

void Menu::unpost() const {
    std::string mapped;
    // The menu is unposted only when it is mapped. A failed ismapped query, for example on a
    // window already gone, also ends the call without a report.
    if (isPlaceholder() || !tryEval({"winfo", "ismapped", path()}, &mapped) || mapped != "1") return;
    // Tk's own unposting also gives back the grab its posting took.
    if (!tryEval({"tk::MenuUnpost", path()})) tryEval({path(), "unpost"});
}

// ---------------------------------------------------------------------------
// Creation

Widget frame(const Parent& parent, const Options& options) {
    return createWidget(Kind::Frame, parent, options);
}
Widget label(const Parent& parent, const Options& options) {
    return createWidget(Kind::Label, parent, options);
}
Button button(const Parent& parent, const Options& options) {
    return createWidget(Kind::Button, parent, options);
}
Entry entry(const Parent& parent, const Options& options) {
    return createWidget(Kind::Entry, parent, options);
}
Listbox listbox(const Parent& parent, const Options& options) {
    return createWidget(Kind::Listbox, parent, options);
}
Menu menu(const Parent& parent, const Options& options) {
    return createWidget(Kind::Menu, parent, options);
}

namespace {
Widget linkedScrollbar(const Handle& scrolled, const Options& options, bool vertical) {
    // The orientation comes first and the caller's options follow it in the same option list.
    Options all{{"-orient", vertical ? "vertical" : "horizontal"}};
    all.insert(all.end(), options.begin(), options.end());
    Widget bar = createScrollbar(scrolled, all);
    // Linking needs two real paths, so a placeholder bar, or a bar for a placeholder widget, is
    // returned unlinked.
    if (bar.isPlaceholder() || scrolled.isPlaceholder()) return bar;
    // Both sides are prefixes to which Tk appends its words; they name only
    // the layer's own paths.
    exec({bar.path(), "configure", "-command",
          mergeList({scrolled.path(), vertical ? "yview" : "xview"})});
    // The widget calls "<bar> set" with its visible fraction whenever it scrolls, keeping the bar
    // in step. The bar's command set above works the other way.
    exec({scrolled.path(), "configure", vertical ? "-yscrollcommand" : "-xscrollcommand",
          mergeList({bar.path(), "set"})});
    return bar;
}
}  // namespace

Widget verticalScrollbar(const Handle& scrolled, const Options& options) {
    return linkedScrollbar(scrolled, options, true);
}

Widget horizontalScrollbar(const Handle& scrolled, const Options& options) {
    return linkedScrollbar(scrolled, options, false);
}

// ---------------------------------------------------------------------------
// Focus and grab

void focus(const Handle& widget) {
    if (!widget.isPlaceholder()) exec({"focus", widget.path()});
}

// "focus" with no argument answers the focused window's path, or an empty string when the
// application has no focus.
std::string focusedPath() { return eval({"focus"}); }

// The grab calls do not check isPlaceholder and pass the path straight to Tk.
void grabSet(const Handle& window) { exec({"grab", "set", window.path()}); }

void grabRelease(const Handle& window) { exec({"grab", "release", window.path()}); }

// "grab current" answers the grabbing window's path, or an empty string when no grab is set.
std::string grabCurrent() { return eval({"grab", "current"}); }

}  // namespace tk
