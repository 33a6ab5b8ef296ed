// The Tk binding layer: the only code of the editor that talks to Tcl and Tk.
//
// Every command is a list of words handed to Tcl one word per object, so no
// text of the user's (a name, a label, a file name) is ever read as Tcl
// syntax. A command that fails writes "Tk/Tcl: " and Tcl's message on
// standard error and gives an empty result; the caller goes on.
//
// This header holds the core: words and evaluation, handles, bindings and
// the handlers behind them, state cells, the wait loop and the interpreter.
// The typed views live beside it: tk/Widgets.h (widgets, focus, grab,
// events), tk/Window.h (toplevels and the window manager), tk/Canvas.h
// (canvases and their items), tk/Dialog.h (the modal frame and the file
// dialogs) and tk/SharedTag.h (bind tags that many widgets share instead of
// bindings of their own).
//
// Handlers (command options, bindings, close boxes) are C++ functions. Tcl sees
// only the dispatcher command and a handler id, plus %-fields for bindings. A
// failure that escapes a handler is written as a "Debug: " line on standard
// output, and the program goes on. A handler belongs to the widget, window or
// canvas item it was installed on and is freed with it: when the widget or
// window is destroyed (a toplevel takes everything inside it along, its
// canvases' items too), when the item is deleted through the layer, when a new
// binding replaces its script, or when its undo action runs.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "base/Failure.h"

namespace tk {

// ---------------------------------------------------------------------------
// Handlers

// Event handler: receives the substituted event fields (or the words Tk
// appends to a command, as a scrollbar does) as texts.
using Handler = std::function<void(const std::vector<std::string>&)>;
// A command without arguments (a button's or a menu entry's).
using Action = std::function<void()>;

// Number of handlers the dispatcher holds now (freed ones are not counted).
size_t liveHandlers();

// ---------------------------------------------------------------------------
// Words and commands

// A list of texts that reaches Tcl as one list-valued word (for -tags).
struct List {
    std::vector<std::string> items;
};

// A list of lists as one word (for -filetypes: {{name {ext ...}} ...}).
struct Lists {
    std::vector<std::vector<std::string>> items;
};

// One word of a command: a text, a number, a list, a list of lists, or a C++
// command. A command word stands for a script that calls the handler; it
// belongs to the first widget path the command names (the widget being
// created or configured, the menu an entry is added to, the window of a
// protocol) and is freed with it.
class Word {
public:
    Word(std::string text) : text_(std::move(text)) {}
    Word(const char* text) : text_(text) {}
    Word(int value) : text_(std::to_string(value)) {}
    Word(long value) : text_(std::to_string(value)) {}
    Word(long long value) : text_(std::to_string(value)) {}
    Word(double value);
    Word(List list) : list_(std::move(list.items)), form_(Form::List) {}
    Word(Lists lists) : lists_(std::move(lists.items)), form_(Form::Lists) {}
    Word(Handler handler);
    Word(Action action);
    // Any callable taking no arguments, or the appended words, is a command.
    template <class F,
              class = std::enable_if_t<!std::is_convertible_v<F, std::string> &&
                                       !std::is_same_v<std::decay_t<F>, Handler> &&
                                       !std::is_same_v<std::decay_t<F>, Action> &&
                                       (std::is_invocable_v<F&> ||
                                        std::is_invocable_v<F&, const std::vector<std::string>&>)>>
    Word(F f) : Word(toHandler(std::move(f))) {}

    bool isList() const { return form_ == Form::List; }
    bool isLists() const { return form_ == Form::Lists; }
    bool isCommand() const { return form_ == Form::Command; }
    const std::string& text() const { return text_; }
    const std::vector<std::string>& items() const { return list_; }
    const std::vector<std::vector<std::string>>& lists() const { return lists_; }
    const std::shared_ptr<const Handler>& handler() const { return handler_; }

private:
    enum class Form { Text, List, Lists, Command };

    template <class F>
    static Handler toHandler(F f) {
        if constexpr (std::is_invocable_v<F&, const std::vector<std::string>&>) {
            return Handler(std::move(f));
        } else {
            return [f = std::move(f)](const std::vector<std::string>&) mutable { f(); };
        }
    }

    std::string text_;
    std::vector<std::string> list_;
    std::vector<std::vector<std::string>> lists_;
    std::shared_ptr<const Handler> handler_;
    Form form_ = Form::Text;
};

using Command = std::vector<Word>;
using Options = std::vector<std::pair<std::string, Word>>;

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
// Defines a Tcl procedure from the editor's own constant text (a complete
// "proc" command). Data reaches the procedure only as separate words of a
// call: eval({"name", word, word, ...}).
void defineProc(const std::string& procText);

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
// Real value of a text (a canvas coordinate); 0 when it is none.
double toDouble(const std::string& text);

// ---------------------------------------------------------------------------
// Handles

enum class HandleClass { CanvasItem, Canvas, Toplevel, Widget };

enum class Kind {
    // canvas items
    Text, Oval, Rectangle, Line,
    // widgets
    Canvas, Toplevel, Frame, Label, Button, Entry, Listbox, Scrollbar, Menu, Other
};

// Bind options: whether the handler stops the later bind tags (Tcl's break),
// whether it is added to the existing handlers (Tk's plus-sign form), the
// event pattern and the %-field letters to substitute ("" for none).
struct BindOptions {
    bool breakAfter = false;
    bool additional = false;
    std::string pattern;
    std::string fields;
};

// Removes exactly the handler that a binding installed; running it again, or
// after the handler's owner is gone, does nothing.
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
    // A handle for an existing item of a canvas, with its identifying tag.
    static Handle item(const Handle& canvas, Kind kind, long id, const std::string& tag);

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
    // placeholder. A command option may be a C++ command.
    void configure(const Options& options) const;
    // One option's value; empty for a placeholder.
    std::string cget(const std::string& option) const;
    // Binds a handler; a placeholder binds nothing and gives an undo that
    // does nothing.
    Undo bind(const BindOptions& options, Handler handler) const;
    // Binds a handler without fields; replaces the event's script unless
    // additional.
    Undo bind(const std::string& pattern, Action handler, bool additional = false) const;
    // Binds a handler receiving two integer fields (for example "xy" or "XY").
    Undo bindXY(const std::string& pattern, const std::string& fields,
                std::function<void(int, int)> handler, bool additional = false) const;
    // Binds a call of a Tcl procedure of the editor's own, with %-fields and
    // then the given words (each reaches the procedure as one word).
    Undo bindProc(const std::string& pattern, const std::string& proc, const std::string& fields,
                  const std::vector<std::string>& words = {}, bool additional = false) const;
    // Destroys the widget or deletes the item; nothing for a placeholder.
    void destroy() const;

    // Single-item canvas commands, sent by item id. On a placeholder they go
    // to Tcl with empty words and fail with the usual report.
    std::string itemCommand(const std::string& verb, const Command& rest = {}) const;

    // The tags compared; handles whose tags differ are told apart by a key
    // kept beside the pointer, without reading the shared record.
    bool operator==(const Handle& other) const {
        return key_ == other.key_ && (data_ == other.data_ || tag() == other.tag());
    }
    bool operator!=(const Handle& other) const { return !(*this == other); }
    // A hash of the identifying tag: equal handles hash alike.
    std::size_t hash() const { return key_; }

private:
    std::shared_ptr<const HandleData> data_;
    std::size_t key_ = 0;  // hash of the tag
    explicit Handle(std::shared_ptr<const HandleData> data);
    friend struct HandleAccess;
};

// The parent of a new widget: a handle or a path.
struct Parent {
    Parent(const Handle& h) : path(h.path()) {}
    Parent(std::string p) : path(std::move(p)) {}
    Parent(const char* p) : path(p) {}
    std::string path;
};

// The root window ".".
Handle rootWindow();

// A fresh path for a new child of parent, unique in this process.
std::string freshPath(const Parent& parent);

// Creates a widget of the given kind (its Tk class command follows from the
// kind; menus get -tearoff 0) as a new child of parent.
Handle createWidget(Kind kind, const Parent& parent, const Options& options = {});
// Creates a widget at a fixed path.
Handle createWidgetAt(Kind kind, const std::string& path, const Options& options = {});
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
void setCloseBox(const Handle& window, Action handler);
// Runs the close-box handler of a toplevel, as the window manager would.
void invokeCloseBox(const Handle& window);

// Runs the action once the widget is destroyed (when its widget command goes;
// at once when there is no such widget). Nothing for a placeholder. Lets a
// registry of widgets forget one as it goes, instead of asking Tk about all
// of them.
void whenGone(const Handle& widget, std::function<void()> action);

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
// Generates an event on a widget and handles it at once, inside this call
// (a key event goes to the widget with the keyboard focus).
void generateEventNow(const Handle& widget, const std::string& pattern,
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

// X input methods (compose and dead keys, input method servers) serve only
// while text is being typed: from the start of the interpreter they are off,
// and each scope of this kind turns them on for as long as it lives (a modal
// dialog, a file dialog). Xlib keeps an input context for every window that
// meets an event while they are on and passes every event through all of
// them, and Tk waits on the windows it maps with those events queued, so with
// them on for the whole program opening a chart of many windows, each with
// its own, would cost the square of their number.
class TextInputScope {
public:
    TextInputScope();
    ~TextInputScope();
    TextInputScope(const TextInputScope&) = delete;
    TextInputScope& operator=(const TextInputScope&) = delete;
};

// Handles events until done() holds (tested after each event), the window is
// destroyed or no Tk main window remains; then destroys the window if it
// still exists.
void waitWhile(const std::function<bool()>& done, const Handle& window);

// ---------------------------------------------------------------------------
// Interpreter and event loop

// Creates the interpreter and initialises Tcl and Tk once per process. On
// failure writes Tcl's message and "initialization error" on standard error
// and gives false.
bool initInterp();
// Processes pending events without blocking ("update").
void update();
// Waits until the X server has carried out every request sent to it so far
// (for measuring the server's share of a change).
void syncDisplay();
// Number of Tk main windows.
int numMainWindows();
// Runs the event loop until no Tk main window remains.
void runEventLoop();
// Initialises, runs init once, then the event loop. Gives the exit status.
// While it runs, Tcl's exit ends the process, also from inside a nested wait
// (a modal dialog's, one of Tk's own file dialogs'): it takes every window
// down as destroyWindow does (the mapped ones lowest first) and ends the
// process with its status. When the main window is destroyed, the layer's
// own waits (waitWhile, and the modal dialogs built on it) end at once with
// their default answers, the action that waited runs on to its end with no
// window left, and start returns 0 once that action is back in the event
// loop; inside a wait of Tk's own (the vwait of its file dialogs, which
// nothing else ends once their window is gone), the next event that wait
// serves ends the process with status 0.
int start(const std::function<void()>& init);
// Runs Tcl's exit command (see start).
void exitProgram();

// Test support: make Tcl's exit abort the process so a test cannot pass by
// exiting; delete the interpreter so that a later initInterp starts afresh.
void failOnExit();
void resetInterp();

}  // namespace tk
