// The Tk binding layer: the only code of the editor that talks to Tcl and Tk.
//
// Every command is a list of words handed to Tcl one word per object, so no
// text of the user's (a name, a label, a file name) is ever read as Tcl
// syntax. A command that fails writes "Tk/Tcl: " and Tcl's message on
// standard error and gives an empty result; the caller goes on.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Failure.h"

namespace tk {

// ---------------------------------------------------------------------------
// Words and commands

// A list of texts that reaches Tcl as one list-valued word (for -tags).
struct List {
    std::vector<std::string> items;
};

// One word of a command: a text, a number or a list.
class Word {
public:
    Word(std::string text) : text_(std::move(text)) {}
    Word(const char* text) : text_(text) {}
    Word(int value) : text_(std::to_string(value)) {}
    Word(long value) : text_(std::to_string(value)) {}
    Word(long long value) : text_(std::to_string(value)) {}
    Word(double value);
    Word(List list) : list_(std::move(list.items)), isList_(true) {}

    bool isList() const { return isList_; }
    const std::string& text() const { return text_; }
    const std::vector<std::string>& items() const { return list_; }

private:
    std::string text_;
    std::vector<std::string> list_;
    bool isList_ = false;
};

using Command = std::vector<Word>;

// Evaluates a command; gives its result, or the empty text when it fails.
std::string eval(const Command& words);
// Evaluates a command and ignores its result.
void exec(const Command& words);
// Evaluates a command; true when it succeeded. The result goes to *result
// when given. A failure is reported like any other.
bool evalOk(const Command& words, std::string* result = nullptr);
// Evaluates a command without reporting a failure; true when it succeeded.
bool tryEval(const Command& words, std::string* result = nullptr);

// Evaluates a script text of the editor's own (procedure definitions and the
// like). Never pass data of the user's here; use eval with words instead.
std::string evalScript(const std::string& script);

// The text as a Tcl string literal: double quotes around it, a backslash
// before each of \ $ " [ ] { }, a tab as \t and a line feed as \n.
std::string quote(const std::string& text);

// Splits a Tcl list text into its elements (empty on a malformed list).
std::vector<std::string> splitList(const std::string& listText);
// Joins texts into a Tcl list text.
std::string mergeList(const std::vector<std::string>& items);

// Sets and reads a global Tcl variable.
void setVar(const std::string& name, const std::string& value);
std::string getVar(const std::string& name);

// Integer value of a text (a substituted event field); 0 when it is none.
int toInt(const std::string& text);

// ---------------------------------------------------------------------------
// Handles

enum class HandleClass { CanvasItem, Canvas, Toplevel, Widget };

enum class Kind {
    // canvas items
    Text, Oval, Rectangle, Line,
    // widgets
    Canvas, Toplevel, Frame, Label, Button, Entry, Listbox, Scrollbar, Menu, Other
};

// Event handler: receives the substituted event fields as texts.
using Handler = std::function<void(const std::vector<std::string>&)>;

// Bind options: whether the handler stops the later bind tags (Tcl's break),
// whether it is added to the existing handlers (Tk's plus-sign form), the
// event pattern and the %-field letters to substitute ("" for none).
struct BindOptions {
    bool breakAfter = false;
    bool additional = false;
    std::string pattern;
    std::string fields;
};

// Removes exactly the handler that a binding installed; running it again does
// nothing.
class Undo {
public:
    Undo() = default;
    explicit Undo(std::function<void()> action);
    void operator()() const;

private:
    std::shared_ptr<std::function<void()>> action_;
};

struct HandleData;

// A canvas item, canvas, toplevel or other widget. Two handles are equal when
// their identifying tags are equal texts: a widget's tag is its path, an
// item's the unique tag the layer gave it. A placeholder stands for something
// not created yet: its path and tag are empty and its operations do nothing.
class Handle {
public:
    Handle();  // a placeholder of no particular kind

    static Handle placeholder(HandleClass cls, Kind kind);
    // A handle for an existing widget path.
    static Handle widget(const std::string& path, Kind kind,
                         HandleClass cls = HandleClass::Widget);

    bool isPlaceholder() const;
    HandleClass handleClass() const;
    Kind kind() const;
    // The widget's path; for a canvas item, the path of its canvas.
    const std::string& path() const;
    // The identifying tag (empty for a placeholder).
    const std::string& tag() const;
    // The canvas item's id as Tk gave it (0 for widgets and placeholders).
    long itemId() const;
    // The word that names this handle in a single-object command: the item id
    // for a canvas item, else the path; empty for a placeholder.
    std::string ref() const;

    // Sets options (widget "configure", item "itemconfigure"); nothing for a
    // placeholder.
    void configure(const std::vector<std::pair<std::string, Word>>& options) const;
    // One option's value; empty for a placeholder.
    std::string cget(const std::string& option) const;
    // Binds a handler; a placeholder binds nothing and gives an undo that
    // does nothing.
    Undo bind(const BindOptions& options, Handler handler) const;
    // Binds a handler receiving two integer fields (for example "xy" or "XY").
    Undo bindXY(const std::string& pattern, const std::string& fields,
                std::function<void(int, int)> handler, bool additional = false) const;
    // Destroys the widget or deletes the item; nothing for a placeholder.
    void destroy() const;

    // Single-item canvas commands, sent by item id. On a placeholder they go
    // to Tcl with empty words and fail with the usual report.
    std::string itemCommand(const std::string& verb, const Command& rest = {}) const;

    bool operator==(const Handle& other) const { return tag() == other.tag(); }
    bool operator!=(const Handle& other) const { return !(*this == other); }

private:
    std::shared_ptr<const HandleData> data_;
    explicit Handle(std::shared_ptr<const HandleData> data) : data_(std::move(data)) {}
    friend struct HandleAccess;
};

using Options = std::vector<std::pair<std::string, Word>>;

// The root window ".".
Handle rootWindow();

// A fresh path for a new child of parent, unique in this process.
std::string freshPath(const std::string& parent);

// Creates a widget with the given Tk class command ("frame", "button", ...)
// as a new child of parent.
Handle createWidget(Kind kind, const std::string& tkCommand, const std::string& parent,
                    const Options& options = {});
// Creates a widget at a fixed path.
Handle createWidgetAt(Kind kind, const std::string& tkCommand, const std::string& path,
                      const Options& options = {});
// Creates a scrollbar as a sibling of the widget it scrolls.
Handle createScrollbar(const Handle& scrolled, const Options& options = {});
// Creates a canvas item. The layer puts the item's unique tag in front of the
// given tags.
Handle createItem(const Handle& canvas, Kind kind, const std::vector<double>& coords,
                  const Options& options, const std::vector<std::string>& tags);

// Whether a text has the form of the identifying tags the layer gives items.
bool isItemTagForm(const std::string& text);

// Places a widget with grid or pack; when the -in master is not its parent,
// the widget is also raised to just above that master.
void grid(const Handle& widget, const Options& options);
void pack(const Handle& widget, const Options& options);

// A canvas's bounding box of several items (by their ids); (0,0,0,0) when
// Tk's answer is not four integers.
struct Box {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const Box& o) const {
        return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2;
    }
};
Box bboxOf(const std::vector<Handle>& items);
// Box of a canvas command's answer text.
Box parseBox(const std::string& answer);

// Binds a handler to a bind tag or window path (Tk's "bind"); used for class
// and window bindings on paths that have no handle of their own.
Undo bindTag(const std::string& bindTag, const BindOptions& options, Handler handler);

// The close box of a toplevel (protocol WM_DELETE_WINDOW).
void setCloseBox(const Handle& window, std::function<void()> handler);
// Runs the close-box handler of a toplevel, as the window manager would.
void invokeCloseBox(const Handle& window);

// Whether a widget path exists.
bool exists(const std::string& path);

// ---------------------------------------------------------------------------
// Generated events

// Key sequences that are sent to windows with generateEvent must reach the
// window named, whatever has the keyboard focus. A routed sequence bound on a
// widget is also bound under a virtual event that generateEvent sends.
void routeSequence(const std::string& pattern);
// Generates an event on a widget; it is handled after the running handler
// returns (Tcl's event queue tail).
void generateEvent(const Handle& widget, const std::string& pattern,
                   const Options& options = {});

// ---------------------------------------------------------------------------
// State cells and modal waiting

template <class T>
class Cell {
public:
    explicit Cell(T value = T()) : value_(std::make_shared<T>(std::move(value))) {}
    const T& get() const { return *value_; }
    void set(T value) const { *value_ = std::move(value); }
    T& ref() const { return *value_; }

private:
    std::shared_ptr<T> value_;
};

// Handles events until done() holds (tested after each event), the window is
// destroyed or no Tk main window remains; then destroys the window if it
// still exists.
void waitWhile(const std::function<bool()>& done, const Handle& window);

// The modal wait of a dialog: the answer in the cell, else the default.
template <class T>
T modalWait(const Cell<std::optional<T>>& cell, const Handle& window, T defaultResult) {
    waitWhile([&] { return cell.get().has_value(); }, window);
    if (cell.get().has_value()) return *cell.get();
    return defaultResult;
}

// ---------------------------------------------------------------------------
// Interpreter and event loop

// Creates the interpreter and initialises Tcl and Tk once per process. On
// failure writes Tcl's message and "initialization error" on standard error
// and gives false.
bool initInterp();
bool hasInterp();
// Processes pending events without blocking ("update").
void update();
// Number of Tk main windows.
int numMainWindows();
// Runs the event loop until no Tk main window remains.
void runEventLoop();
// Initialises, runs init once, then the event loop. Gives the exit status.
int start(const std::function<void()>& init);

// Where the message of a failure that escapes a handler goes. The default
// writes a "Debug: " line on standard output.
void setFailureReporter(std::function<void(const std::string&)> reporter);

// Test support: make Tcl's exit abort the process so a test cannot pass by
// exiting; delete the interpreter so that a later initInterp starts afresh.
void failOnExit();
void resetInterp();

}  // namespace tk
