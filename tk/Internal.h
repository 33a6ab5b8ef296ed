// What the views of the Tk layer share with its core: the handler registry
// with the owners of handlers, and small helpers. Not for use outside tk/.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tk/Tk.h"

struct Tcl_Interp;
struct Tk_Window_;

namespace tk {

// Keeps Tk from holding on to a destroyed window as its focus window (see
// FocusRepair.cpp); called once the interpreter has Tk.
void installFocusRepair(Tcl_Interp* interp);

// Defines the command through which shared bind tags reach their members'
// handlers (see SharedTag.cpp); called once the interpreter has Tk. The
// reset forgets what the tags knew of the interpreter that goes.
void installSharedTags(Tcl_Interp* interp);
void resetSharedTags();

// What a handler belongs to: nothing (freed only by the code that registered
// it: its undo, or the shared tag that holds it for a member), a widget
// (freed when the widget is destroyed) or an item of a canvas (freed when
// the item is deleted through the layer or the canvas is destroyed).
struct Owner {
    enum class Kind { Unowned, Widget, Item };
    Kind kind = Kind::Unowned;
    std::string path;
    long item = 0;
};

Owner widgetOwner(const std::string& path);

// Adds a handler to the dispatcher; gives its id.
long registerHandler(Handler handler, const Owner& owner);
// Frees one handler; nothing when it is already gone.
void freeHandler(long id);
// Whether a handler id is still held.
bool isLive(long id);
// Runs a held handler with the fields as the dispatcher does (a failure it
// raises is written as a "Debug: " line); nothing for an id no longer held.
void callHandler(long id, const std::vector<std::string>& fields);

// Whether the sequence is routed (routeSequence), and the virtual event that
// stands for it in generated events.
bool isRouted(const std::string& pattern);
std::string twinPatternOf(const std::string& pattern);

// The handlers of the short forms of binding (of handles, canvas tags and
// shared-tag members alike): one that runs an action and takes no fields,
// and one that receives its two fields as integers (0 for a field that is
// missing or no integer).
Handler actionHandler(Action action);
Handler xyHandler(std::function<void(int, int)> handler);

// Frees every handler a script text calls (a script being replaced).
void freeHandlersIn(const std::string& script);
// Frees the handlers of one canvas item.
void freeItem(const std::string& canvas, long item);

// Binds a handler under prefix + pattern (prefix {"bind", tag} or
// {canvas, "bind", tagOrId}); twin: also under the routed twin pattern.
Undo installBinding(const Command& prefix, const Owner& owner, const BindOptions& options,
                    Handler handler, bool twin);
// Binds a call of a Tcl procedure with %-fields and constant words.
Undo installProcBinding(const Command& prefix, const std::string& pattern, const std::string& proc,
                        const std::string& fields, const std::vector<std::string>& words,
                        bool additional);

// Refuses a tag that Tk would read as a tag expression.
void checkTag(const std::string& tag);

// The item kind of a canvas "type" answer.
Kind itemKindOf(const std::string& typeWord);

// Appends option names and values to a command.
void appendOptions(Command& cmd, const Options& options);

// The Tcl procedures behind the requests on many canvas items at once, each
// taking the canvas and one list word: the boxes of groups of item ids, the
// coordinates of items ({id {x y ...} ...}), the moves of items
// ({id dx dy ...}). Defined once with the interpreter.
inline const char* const kBoxesProc = "qobBoxes";
inline const char* const kSetCoordsProc = "qobSetCoords";
inline const char* const kMovesProc = "qobMoves";
void defineBatchProcs();

// Evaluates a command whose answer is a list of lists of whole numbers
// (as qobBoxes gives), reading the numbers from Tcl's objects without their
// text. Nothing when the command failed (reported) or the answer is not
// such a list.
std::optional<std::vector<std::vector<long>>> evalIntLists(const Command& words);

// Tk's window of a path; nullptr when there is no such window (or no Tk).
Tk_Window_* tkWindowOf(const std::string& path);

// destroyWindow of tk/Window.h, for the core's end of the program (the core
// does not include that view: its names would clash with the core's own).
void destroyWindow(const Handle& window);

// Writes "Tk/Tcl: " and the message on standard error.
void reportTclFailure(const std::string& message);

}  // namespace tk
