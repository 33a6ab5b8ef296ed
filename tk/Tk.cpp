/*
 * Drives one Tcl/Tk interpreter from C++: commands are built as lists of words, turned into Tcl
 * objects and evaluated at global level, and C++ callbacks become numbered handlers that Tk
 * reaches through the dispatcher command "qobcall <id> <fields>". Each handler is indexed under
 * the widget or canvas item that owns it and is freed when that widget is destroyed (a
 * StructureNotify watch), when a binding or configure replaces the script naming it, when a canvas
 * delete removes its item, or by its Undo. Handles, widget and item creation, generated events,
 * waits and program end all evaluate through the same path. initInterp (or start) must run before
 * any evaluation, and resetInterp empties every table.
 */
#include "tk/Tk.h"
#include "tk/Internal.h"
#include "base/Text.h"

#include <tcl.h>
#include <tk.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace tk {

// Shared data behind a Handle. An empty tag marks a placeholder; for a widget the tag equals the
// path (see Handle::widget), for an item it is the qobitem tag createItem gives it, and id stays 0
// when the item's creation failed.
struct HandleData {
    HandleClass cls = HandleClass::Widget;
    Kind kind = Kind::Other;
    std::string path;  // widget path, or the canvas path of an item
    std::string tag;   // identifying tag; empty for a placeholder
    long id = 0;       // canvas item id
};

namespace {

// Null until initInterp succeeds and again after resetInterp; evaluation then reports "no Tcl
// interpreter" and fails.
Tcl_Interp* g_interp = nullptr;
// Only grows, so paths from freshPath stay distinct even across resetInterp.
long g_nextPath = 1;
long g_nextItemTag = 1;
// Patterns named by routeSequence: their widget bindings are also made under the twin virtual
// event, which queued generated events use.
std::unordered_set<std::string> g_routed;

// Scripts carry "qobcall <id>" followed by %-fields; freeHandlersIn finds handlers by this word
// followed by one space, so the text must match the command created in initInterp.
const char* const kDispatch = "qobcall";
const char* const kItemTagPrefix = "qobitem";

// ---------------------------------------------------------------------------
// The handler table and the owners of its handlers

struct Entry {
    // Held by shared_ptr so a running handler stays alive when it frees its own entry.
    std::shared_ptr<const Handler> fn;
    Owner owner;
};

long g_nextHandler = 1;
// Handler id to entry. g_nextHandler only grows, so an id freed once is never given again and a
// stale id in an old script finds nothing.
std::unordered_map<long, Entry> g_handlers;
// Handlers by owning widget, and by owning item of a canvas.
std::unordered_map<std::string, std::vector<long>> g_byWidget;
// Canvas path, then item id, then the handler ids owned by that item.
std::unordered_map<std::string, std::unordered_map<long, std::vector<long>>> g_byItem;
// Widgets whose destruction the layer watches: path -> watch id and back.
std::unordered_map<std::string, long> g_watchByPath;
std::unordered_map<long, std::string> g_pathByWatch;
long g_nextWatch = 1;

// Removes the first occurrence by moving the last id into its slot, so order is not kept; each
// vector holds an id at most once because registerHandler pushes each new id once.
void dropId(std::vector<long>& ids, long id) {
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == id) {
            ids[i] = ids.back();
            ids.pop_back();
            return;
        }
    }
}

// Empty vectors and maps are erased, so g_byItem.empty() in evalWords and the count in
// freeDeletedItems really mean that no item owns handlers. An Unowned owner has no index entry.
void unlinkOwner(long id, const Owner& owner) {
    if (owner.kind == Owner::Kind::Widget) {
        auto it = g_byWidget.find(owner.path);
        if (it == g_byWidget.end()) return;
        dropId(it->second, id);
        if (it->second.empty()) g_byWidget.erase(it);
    } else if (owner.kind == Owner::Kind::Item) {
        auto canvas = g_byItem.find(owner.path);
        if (canvas == g_byItem.end()) return;
        auto item = canvas->second.find(owner.item);
        if (item == canvas->second.end()) return;
        dropId(item->second, id);
        if (item->second.empty()) canvas->second.erase(item);
        if (canvas->second.empty()) g_byItem.erase(canvas);
    }
}

// Drops both directions, so a later DestroyNotify carrying this watch id finds nothing in
// onStructure; a new widget under the same path gets a fresh id from watch.
void forgetWatch(const std::string& path) {
    auto it = g_watchByPath.find(path);
    if (it == g_watchByPath.end()) return;
    g_pathByWatch.erase(it->second);
    g_watchByPath.erase(it);
}

// Frees every handler owned by a widget (for a canvas, its items' too).
void freeWidget(const std::string& path) {
    if (auto it = g_byWidget.find(path); it != g_byWidget.end()) {
        for (long id : it->second) g_handlers.erase(id);
        g_byWidget.erase(it);
    }
    if (auto it = g_byItem.find(path); it != g_byItem.end()) {
        for (const auto& [item, ids] : it->second) {
            for (long id : ids) g_handlers.erase(id);
        }
        g_byItem.erase(it);
    }
    forgetWatch(path);
}

// The watch id, not a pointer to the path, travels as ClientData, so an event for a watch that
// freeWidget already forgot is ignored.
void onStructure(ClientData data, XEvent* event) {
    if (event->type != DestroyNotify) return;
    long watch = static_cast<long>(reinterpret_cast<intptr_t>(data));
    auto it = g_pathByWatch.find(watch);
    if (it == g_pathByWatch.end()) return;
    // Copied because freeWidget erases the map entry this iterator points at.
    std::string path = it->second;
    freeWidget(path);
}

// Starts watching a widget's destruction; false when no such widget exists.
bool watch(const std::string& path) {
    if (g_watchByPath.count(path)) return true;
    Tk_Window win = tkWindowOf(path);
    if (!win) return false;
    long id = g_nextWatch++;
    Tk_CreateEventHandler(win, StructureNotifyMask, onStructure,
                          reinterpret_cast<ClientData>(static_cast<intptr_t>(id)));
    g_watchByPath.emplace(path, id);
    g_pathByWatch.emplace(id, path);
    return true;
}

// Goes to stdout in quotedForm, so the line holds only printable ASCII whatever the handler's
// message held.
void reportHandlerFailure(const std::string& message) {
    std::cout << base::quotedForm("Debug: " + message) << std::endl;
}

// Tcl_FindExecutable runs once; splitList and mergeList call this because they may run before any
// interpreter exists.
void ensureTclLibrary() {
    static bool done = false;
    if (!done) {
        Tcl_FindExecutable(nullptr);
        done = true;
    }
}

// The length is passed explicitly, so embedded NUL bytes survive.
Tcl_Obj* textObj(const std::string& text) {
    return Tcl_NewStringObj(text.data(), static_cast<int>(text.size()));
}

Tcl_Obj* listObj(const std::vector<std::string>& items) {
    Tcl_Obj* list = Tcl_NewListObj(0, nullptr);
    for (const std::string& item : items) Tcl_ListObjAppendElement(nullptr, list, textObj(item));
    return list;
}

// A list word becomes a Tcl list object and a list of lists a nested list, so elements with spaces
// or braces need no quoting; anything else is its text.
Tcl_Obj* wordObj(const Word& w) {
    if (w.isList()) return listObj(w.items());
    if (w.isLists()) {
        Tcl_Obj* list = Tcl_NewListObj(0, nullptr);
        for (const auto& inner : w.lists()) Tcl_ListObjAppendElement(nullptr, list, listObj(inner));
        return list;
    }
    return textObj(w.text());
}

// The texts of the words, for inspection (command words give their own
// script only after registration).
const std::string& wordText(const Command& words, size_t i) {
    static const std::string empty;
    return i < words.size() ? words[i].text() : empty;
}

// The owner of the command words of a command: the first widget path named.
Owner commandOwner(const Command& words) {
    Owner owner;
    for (const Word& w : words) {
        if (!w.isCommand() && !w.isList() && !w.isLists() && !w.text().empty() &&
            w.text()[0] == '.') {
            owner.kind = Owner::Kind::Widget;
            owner.path = w.text();
            return owner;
        }
    }
    return owner;
}

// The command that reads the value a command word at index i replaces, for
// the command shapes that replace one: configure, a menu's entryconfigure
// and a window's protocol. Empty when there is none.
Command replacedValueQuery(const Command& words, size_t i) {
    if (i < 1) return {};
    const std::string& verb = wordText(words, 1);
    if (verb == "configure" && i >= 3) return {words[0], "cget", words[i - 1]};
    if (verb == "entryconfigure" && i >= 4) return {words[0], "entrycget", words[2], words[i - 1]};
    if (wordText(words, 0) == "wm" && verb == "protocol" && i == 4) {
        return {"wm", "protocol", words[2], words[3]};
    }
    return {};
}

bool evalPlain(const Command& words, std::string* result, bool reportFailure);

// Evaluates a command holding command words: each becomes the dispatcher
// call of a handler owned by the command's widget; the handlers of values it
// replaces are freed; a failed command frees the new ones.
bool evalWithCommands(const Command& words, std::string* result, bool reportFailure) {
    Owner owner = commandOwner(words);
    if (owner.kind == Owner::Kind::Unowned) {
        if (reportFailure) reportTclFailure("a C++ command needs a widget to belong to");
        return false;
    }
    Command plain;
    plain.reserve(words.size());
    std::vector<long> added;
    for (size_t i = 0; i < words.size(); ++i) {
        if (!words[i].isCommand()) {
            plain.push_back(words[i]);
            continue;
        }
        Command query = replacedValueQuery(words, i);
        std::string old;
        // Errors of the query stay silent: an option the widget does not know simply leaves no old
        // handlers to free.
        if (!query.empty() && evalPlain(query, &old, false)) freeHandlersIn(old);
        long id = registerHandler(*words[i].handler(), owner);
        added.push_back(id);
        plain.emplace_back(std::string(kDispatch) + " " + std::to_string(id));
    }
    bool ok = evalPlain(plain, result, reportFailure);
    // The watch comes after the command because the command may be the one that creates the owner,
    // as in {"button", ".w4", "-command", F}; without the widget nothing would free the new
    // handlers, so they go at once.
    if (!ok || !watch(owner.path)) {
        for (long id : added) freeHandler(id);
    }
    return ok;
}

bool evalObjv(const Command& words, bool reportFailure,
              const std::function<void(Tcl_Obj*)>& takeResult);

// The result is cleared first, so a failed command leaves it empty.
bool evalPlain(const Command& words, std::string* result, bool reportFailure) {
    if (result) result->clear();
    return evalObjv(words, reportFailure, [result](Tcl_Obj* answer) {
        if (result) *result = Tcl_GetString(answer);
    });
}

// Evaluates the words, each one Tcl word; hands the answer of a command
// that succeeded, as Tcl's object, to takeResult.
bool evalObjv(const Command& words, bool reportFailure,
              const std::function<void(Tcl_Obj*)>& takeResult) {
    if (!g_interp) {
        if (reportFailure) reportTclFailure("no Tcl interpreter");
        return false;
    }
    if (words.empty()) return true;
    Tcl_Obj* stack[16];
    std::vector<Tcl_Obj*> heap;
    Tcl_Obj** objv = stack;
    if (words.size() > 16) {
        heap.resize(words.size());
        objv = heap.data();
    }
    for (size_t i = 0; i < words.size(); ++i) {
        objv[i] = wordObj(words[i]);
        Tcl_IncrRefCount(objv[i]);
    }
    Tcl_Preserve(g_interp);
    int code = Tcl_EvalObjv(g_interp, static_cast<int>(words.size()), objv, TCL_EVAL_GLOBAL);
    for (size_t i = 0; i < words.size(); ++i) Tcl_DecrRefCount(objv[i]);
    bool ok = code == TCL_OK;
    if (ok) {
        takeResult(Tcl_GetObjResult(g_interp));
    } else if (reportFailure) {
        reportTclFailure(Tcl_GetStringResult(g_interp));
    }
    // The result is reset so the next evaluation starts clean and no stale answer is read as its
    // result.
    Tcl_ResetResult(g_interp);
    Tcl_Release(g_interp);
    return ok;
}

// A canvas "delete" frees the handlers of the items it deletes. Each word is
// looked up by the canvas itself, which reads ids and tags its own way
// ("017" is an octal id, "+3" a tag).
void freeDeletedItems(const Command& words) {
    const std::string& canvas = words[0].text();
    if (!g_byItem.count(canvas)) return;
    for (size_t i = 2; i < words.size(); ++i) {
        std::string found;
        if (!evalPlain({words[0], "find", "withtag", words[i]}, &found, false)) continue;
        for (const std::string& f : splitList(found)) freeItem(canvas, toInt(f));
    }
}

// One command word sends the whole command through evalWithCommands. The delete check matches any
// widget's "delete" verb; freeDeletedItems then returns at once unless words[0] is a canvas with
// item handlers.
bool evalWords(const Command& words, std::string* result, bool reportFailure) {
    for (const Word& w : words) {
        if (w.isCommand()) return evalWithCommands(words, result, reportFailure);
    }
    if (words.size() >= 3 && !g_byItem.empty() && words[1].text() == "delete" &&
        !words[1].isList()) {
        freeDeletedItems(words);
    }
    return evalPlain(words, result, reportFailure);
}

// Every exception stops here, so none crosses Tcl's C callback; the event loop goes on after a
// failing handler.
void runHandler(const std::shared_ptr<const Handler>& handler,
                const std::vector<std::string>& fields) {
    try {
        (*handler)(fields);
    } catch (const base::UserError& e) {
        reportHandlerFailure(e.fullText());
    } catch (const std::exception& e) {
        reportHandlerFailure(e.what());
    } catch (...) {
        reportHandlerFailure("unknown failure in an event handler");
    }
}

// A missing or non-numeric id, or one already freed (an undo or destroy between queuing and
// serving the event), does nothing and succeeds, so Tk raises no background error. The words after
// the id are the %-fields in order.
int dispatchCommand(ClientData, Tcl_Interp*, int objc, Tcl_Obj* const objv[]) {
    if (objc < 2) return TCL_OK;
    long id = 0;
    if (Tcl_GetLongFromObj(nullptr, objv[1], &id) != TCL_OK) return TCL_OK;
    auto it = g_handlers.find(id);
    if (it == g_handlers.end()) return TCL_OK;
    // The handler may free itself (undo, or destroying its own window).
    std::shared_ptr<const Handler> handler = it->second.fn;
    std::vector<std::string> fields;
    fields.reserve(objc - 2);
    for (int i = 2; i < objc; ++i) fields.emplace_back(Tcl_GetString(objv[i]));
    runHandler(handler, fields);
    return TCL_OK;
}

// Installed as the interpreter's background error handler in initInterp; it reports the message on
// stderr and succeeds, so Tcl takes the error as handled.
int backgroundErrorCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    std::string message = objc >= 2 ? Tcl_GetString(objv[1]) : "background error";
    reportTclFailure(message);
    Tcl_ResetResult(interp);
    return TCL_OK;
}

// Installed by failOnExit: a Tcl exit then aborts instead of ending the process normally.
void abortOnExit(ClientData) {
    std::cerr << "Tcl exit was called: the program tried to end the process" << std::endl;
    std::abort();
}

// Doubles every % so a word survives the substitution of a bind script.
std::string escapePercent(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '%') out += '%';
    }
    return out;
}

// Each character is one field: "xy" gives " %x %y", which Tk replaces with the event's
// coordinates.
std::string fieldWords(const std::string& fields) {
    std::string out;
    for (char field : fields) {
        out += " %";
        out += field;
    }
    return out;
}

// Id 12, fields "xy" and a break give "qobcall 12 %x %y; break". removeScriptLine later looks for
// this exact text, so both must build it alike.
std::string handlerScript(long id, const BindOptions& options) {
    std::string script = std::string(kDispatch) + " " + std::to_string(id) + fieldWords(options.fields);
    if (options.breakAfter) script += "; break";
    return script;
}

// "<Control-c>" gives "<<qobControl-c>>"; a pattern without angle brackets such as "x" gives
// "<<qobx>>".
std::string twinPattern(const std::string& pattern) {
    std::string inner = pattern;
    if (inner.size() >= 2 && inner.front() == '<' && inner.back() == '>') {
        inner = inner.substr(1, inner.size() - 2);
    }
    return "<<qob" + inner + ">>";
}

// Tk joins scripts added with "+" by newlines, so each handler's script is one line; the first
// line equal to the script goes, empty lines are dropped, the rest is written back. When nothing
// matched there is no write; when nothing remains, binding the empty script removes the binding.
void removeScriptLine(Command prefix, const std::string& pattern, const std::string& script) {
    std::string current;
    Command read = prefix;
    read.emplace_back(pattern);
    if (!tryEval(read, &current)) return;
    std::string kept;
    bool removed = false;
    size_t start = 0;
    // Using <= also reads a last line with no newline; a trailing newline yields an empty last
    // line, which is skipped.
    while (start <= current.size()) {
        size_t end = current.find('\n', start);
        if (end == std::string::npos) end = current.size();
        std::string line = current.substr(start, end - start);
        if (!removed && line == script) {
            removed = true;
        } else if (!line.empty()) {
            if (!kept.empty()) kept += '\n';
            kept += line;
        }
        start = end + 1;
    }
    if (!removed) return;
    Command write = prefix;
    write.emplace_back(pattern);
    write.emplace_back(kept);
    tryEval(write);
}

// Binds a script under the pattern (and its routed twin). A replacing
// binding frees the handlers of the script it replaces.
std::vector<std::string> bindScript(const Command& prefix, const std::string& pattern,
                                    const std::string& script, bool additional, bool twin,
                                    bool* ok) {
    std::vector<std::string> patterns{pattern};
    if (twin && g_routed.count(pattern)) patterns.push_back(twinPattern(pattern));
    *ok = true;
    for (const std::string& p : patterns) {
        if (!additional) {
            Command read = prefix;
            read.emplace_back(p);
            std::string old;
            if (evalPlain(read, &old, false)) freeHandlersIn(old);
        }
        Command cmd = prefix;
        cmd.emplace_back(p);
        cmd.emplace_back(additional ? "+" + script : script);
        if (!evalPlain(cmd, nullptr, true)) *ok = false;
    }
    return patterns;
}

}  // namespace

// ---------------------------------------------------------------------------
// Handler registry (shared with the views)

void reportTclFailure(const std::string& message) {
    std::cerr << "Tk/Tcl: " << message << std::endl;
}

// An Unowned handler is in g_handlers only: nothing frees it but freeHandler or freeHandlersIn on
// a script naming it.
long registerHandler(Handler handler, const Owner& owner) {
    long id = g_nextHandler++;
    g_handlers.emplace(id, Entry{std::make_shared<const Handler>(std::move(handler)), owner});
    if (owner.kind == Owner::Kind::Widget) {
        g_byWidget[owner.path].push_back(id);
    } else if (owner.kind == Owner::Kind::Item) {
        g_byItem[owner.path][owner.item].push_back(id);
    }
    return id;
}

// The owner is moved out first because erasing the entry destroys it, and unlinkOwner still needs
// its path and item.
void freeHandler(long id) {
    auto it = g_handlers.find(id);
    if (it == g_handlers.end()) return;
    Owner owner = std::move(it->second.owner);
    g_handlers.erase(it);
    unlinkOwner(id, owner);
}

bool isLive(long id) { return g_handlers.count(id) != 0; }

void callHandler(long id, const std::vector<std::string>& fields) {
    auto it = g_handlers.find(id);
    if (it == g_handlers.end()) return;
    // Held here: the handler may free itself.
    std::shared_ptr<const Handler> handler = it->second.fn;
    runHandler(handler, fields);
}

bool isRouted(const std::string& pattern) { return g_routed.count(pattern) != 0; }

std::string twinPatternOf(const std::string& pattern) { return twinPattern(pattern); }

// The %-fields are ignored.
Handler actionHandler(Action action) {
    return [action = std::move(action)](const std::vector<std::string>&) { action(); };
}

// A missing or non-integer field reads as 0 through toInt: fields {"15"} give (15, 0).
Handler xyHandler(std::function<void(int, int)> handler) {
    return [handler = std::move(handler)](const std::vector<std::string>& f) {
        handler(f.size() > 0 ? toInt(f[0]) : 0, f.size() > 1 ? toInt(f[1]) : 0);
    };
}

// Frees every handler the text names: "qobcall 12 %x %y; break\nqobcall 15" frees 12 and 15; an
// occurrence not followed by digits frees nothing.
void freeHandlersIn(const std::string& script) {
    const std::string word = std::string(kDispatch) + " ";
    size_t pos = 0;
    while ((pos = script.find(word, pos)) != std::string::npos) {
        pos += word.size();
        size_t end = pos;
        while (end < script.size() && std::isdigit(static_cast<unsigned char>(script[end]))) ++end;
        if (end > pos) freeHandler(std::strtol(script.substr(pos, end - pos).c_str(), nullptr, 10));
        pos = end;
    }
}

// Entries are erased directly and the item's index entry removed; the canvas's own watch stays
// since the canvas lives on.
void freeItem(const std::string& canvas, long item) {
    auto c = g_byItem.find(canvas);
    if (c == g_byItem.end()) return;
    auto it = c->second.find(item);
    if (it == c->second.end()) return;
    for (long id : it->second) g_handlers.erase(id);
    c->second.erase(it);
    if (c->second.empty()) g_byItem.erase(c);
}

// The handler is registered before binding because the script must name its id. The undo does
// nothing once the id is gone (its owner destroyed, or a replacing bind freed it), so it never
// strips a line that another binding now owns.
Undo installBinding(const Command& prefix, const Owner& owner, const BindOptions& options,
                    Handler handler, bool twin) {
    long id = registerHandler(std::move(handler), owner);
    std::string script = handlerScript(id, options);
    bool ok = false;
    std::vector<std::string> patterns =
        bindScript(prefix, options.pattern, script, options.additional, twin, &ok);
    if (!ok || (owner.kind != Owner::Kind::Unowned && !watch(owner.path))) {
        freeHandler(id);
        return Undo();
    }
    return Undo([prefix, patterns, script, id] {
        if (!isLive(id)) return;  // gone with its owner or replaced
        freeHandler(id);
        for (const std::string& pattern : patterns) removeScriptLine(prefix, pattern, script);
    });
}

// No handler is registered and no watch made: the script calls the procedure directly. Words are
// merged into one Tcl list and their % doubled, so bind substitutes only the requested fields.
Undo installProcBinding(const Command& prefix, const std::string& pattern, const std::string& proc,
                        const std::string& fields, const std::vector<std::string>& words,
                        bool additional) {
    std::string script = proc + fieldWords(fields);
    if (!words.empty()) script += " " + escapePercent(mergeList(words));
    bool ok = false;
    std::vector<std::string> patterns = bindScript(prefix, pattern, script, additional, false, &ok);
    if (!ok) return Undo();
    return Undo([prefix, patterns, script] {
        for (const std::string& p : patterns) removeScriptLine(prefix, p, script);
    });
}

Owner widgetOwner(const std::string& path) {
    Owner o;
    o.kind = Owner::Kind::Widget;
    o.path = path;
    return o;
}

// The operators Tk's canvas reads in a tag as a tag expression are refused through base::failWith,
// so a tag never matches items other than those carrying it.
void checkTag(const std::string& tag) {
    static const char* const operators[] = {"&&", "||", "^", "!", "(", ")"};
    for (const char* op : operators) {
        if (tag.find(op) != std::string::npos) {
            base::failWith("Tk: the tag " + quote(tag) + " holds \"" + op +
                           "\", which Tk reads as a tag expression");
        }
    }
}

// Lets makeItemHandle reach Handle's constructor from data.
struct HandleAccess {
    static Handle make(std::shared_ptr<const HandleData> data) { return Handle(std::move(data)); }
};

namespace {
Handle makeItemHandle(const std::string& canvasPath, Kind kind, const std::string& tag, long id) {
    auto data = std::make_shared<HandleData>();
    data->cls = HandleClass::CanvasItem;
    data->kind = kind;
    data->path = canvasPath;
    data->tag = tag;
    data->id = id;
    return HandleAccess::make(std::move(data));
}

// ".a.b" gives ".a"; ".a" and "." both give ".", unlike parentPath in tk/Teardown.cpp, which gives
// "" for ".".
std::string parentOf(const std::string& path) {
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot == 0) return ".";
    return path.substr(0, dot);
}

// A widget managed -in a master other than its parent is raised above that master, since a sibling
// lower in the stacking order would be drawn beneath it: .w1.w5 gridded -in .w1.w3 is raised over
// .w1.w3.
void placeWith(const char* manager, const Handle& widget, const Options& options) {
    if (widget.isPlaceholder()) return;
    Command cmd{manager, widget.path()};
    std::string master;
    for (const auto& [name, value] : options) {
        cmd.emplace_back(name);
        cmd.push_back(value);
        if (name == "-in") master = value.text();
    }
    exec(cmd);
    if (!master.empty() && master != parentOf(widget.path())) {
        exec({"raise", widget.path(), master});
    }
}

// Any kind that is no canvas item gives "", so canvas create fails for it.
const char* itemKindWord(Kind kind) {
    switch (kind) {
        case Kind::Text: return "text";
        case Kind::Oval: return "oval";
        case Kind::Rectangle: return "rectangle";
        case Kind::Line: return "line";
        default: return "";
    }
}

// Any kind with no widget command of its own is created as a frame.
const char* widgetCommand(Kind kind) {
    switch (kind) {
        case Kind::Canvas: return "canvas";
        case Kind::Toplevel: return "toplevel";
        case Kind::Frame: return "frame";
        case Kind::Label: return "label";
        case Kind::Button: return "button";
        case Kind::Entry: return "entry";
        case Kind::Listbox: return "listbox";
        case Kind::Scrollbar: return "scrollbar";
        case Kind::Menu: return "menu";
        default: return "frame";
    }
}

HandleClass classOf(Kind kind) {
    switch (kind) {
        case Kind::Toplevel: return HandleClass::Toplevel;
        case Kind::Canvas: return HandleClass::Canvas;
        case Kind::Text: case Kind::Oval: case Kind::Rectangle: case Kind::Line:
            return HandleClass::CanvasItem;
        default: return HandleClass::Widget;
    }
}
}  // namespace

Kind itemKindOf(const std::string& typeWord) {
    if (typeWord == "text") return Kind::Text;
    if (typeWord == "oval") return Kind::Oval;
    if (typeWord == "rectangle") return Kind::Rectangle;
    if (typeWord == "line") return Kind::Line;
    return Kind::Other;
}

void appendOptions(Command& cmd, const Options& options) {
    for (const auto& [name, value] : options) {
        cmd.emplace_back(name);
        cmd.push_back(value);
    }
}

// ---------------------------------------------------------------------------
// Words and evaluation

Word::Word(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    text_ = buf;
}

// The handler is only wrapped here; it gets an id and an owner when the command holding this word
// is evaluated.
Word::Word(Handler handler)
    : handler_(std::make_shared<const Handler>(std::move(handler))), form_(Form::Command) {}

Word::Word(Action action) : Word(actionHandler(std::move(action))) {}

size_t liveHandlers() { return g_handlers.size(); }

// A failure is reported on stderr and gives the empty result.
std::string eval(const Command& words) {
    std::string result;
    evalWords(words, &result, true);
    return result;
}

void exec(const Command& words) { evalWords(words, nullptr, true); }

bool evalOk(const Command& words, std::string* result) { return evalWords(words, result, true); }

// Same as evalOk, but a failure stays silent.
bool tryEval(const Command& words, std::string* result) { return evalWords(words, result, false); }

// A value comes back only when every element is a list of integers: "{1 2} {3}" gives {{1,2},{3}},
// "{1 a}" or a failed command gives none. This calls evalObjv directly, so command words and a
// canvas delete get no handler bookkeeping.
std::optional<std::vector<std::vector<long>>> evalIntLists(const Command& words) {
    std::optional<std::vector<std::vector<long>>> out;
    evalObjv(words, true, [&out](Tcl_Obj* answer) {
        int count = 0;
        Tcl_Obj** elements = nullptr;
        if (Tcl_ListObjGetElements(nullptr, answer, &count, &elements) != TCL_OK) return;
        std::vector<std::vector<long>> lists(count);
        for (int i = 0; i < count; ++i) {
            int n = 0;
            Tcl_Obj** numbers = nullptr;
            if (Tcl_ListObjGetElements(nullptr, elements[i], &n, &numbers) != TCL_OK) return;
            lists[i].resize(n);
            for (int k = 0; k < n; ++k) {
                if (Tcl_GetLongFromObj(nullptr, numbers[k], &lists[i][k]) != TCL_OK) return;
            }
        }
        out = std::move(lists);
    });
    return out;
}

// Takes a whole script, such as a stored protocol handler or a proc definition; a failure is
// reported and gives "".
std::string evalScript(const std::string& script) {
    if (!g_interp) {
        reportTclFailure("no Tcl interpreter");
        return "";
    }
    std::string result;
    if (Tcl_EvalEx(g_interp, script.c_str(), static_cast<int>(script.size()), TCL_EVAL_GLOBAL) ==
        TCL_OK) {
        result = Tcl_GetStringResult(g_interp);
    } else {
        reportTclFailure(Tcl_GetStringResult(g_interp));
    }
    Tcl_ResetResult(g_interp);
    return result;
}

void defineProc(const std::string& procText) { evalScript(procText); }

// Backslashes Tcl's special characters and escapes tab and newline, so the text reads back as one
// double-quoted Tcl word: a$b[c] gives "a\$b\[c\]".
std::string quote(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char c : text) {
        switch (c) {
            case '\\': case '$': case '"': case '[': case ']': case '{': case '}':
                out += '\\';
                out += c;
                break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            default: out += c;
        }
    }
    out += '"';
    return out;
}

// A malformed list gives an empty vector; no interpreter is needed, so no error message is left
// behind.
std::vector<std::string> splitList(const std::string& listText) {
    ensureTclLibrary();
    int count = 0;
    const char** elements = nullptr;
    std::vector<std::string> out;
    if (Tcl_SplitList(nullptr, listText.c_str(), &count, &elements) != TCL_OK) return out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) out.emplace_back(elements[i]);
    Tcl_Free(reinterpret_cast<char*>(elements));
    return out;
}

std::string mergeList(const std::vector<std::string>& items) {
    ensureTclLibrary();
    std::vector<const char*> argv;
    argv.reserve(items.size());
    for (const std::string& s : items) argv.push_back(s.c_str());
    char* merged = Tcl_Merge(static_cast<int>(argv.size()), argv.data());
    std::string out = merged;
    Tcl_Free(merged);
    return out;
}

// "::" puts the variable in the global namespace, where Tcl scripts bound to widgets read it.
void setVar(const std::string& name, const std::string& value) {
    exec({"set", "::" + name, value});
}

std::string getVar(const std::string& name) { return eval({"set", "::" + name}); }

// The whole text must be one decimal integer within int's range, or the answer is 0: "12" gives
// 12, "12a" gives 0, "3000000000" gives 0; strtol skips leading space, so " 12" gives 12.
int toInt(const std::string& text) {
    if (text.empty()) return 0;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0') return 0;
    if (v > 2147483647L || v < -2147483647L - 1) return 0;
    return static_cast<int>(v);
}

// Same rule as toInt: "2.5" gives 2.5, "2.5x" gives 0.
double toDouble(const std::string& text) {
    if (text.empty()) return 0;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || end == text.c_str() || *end != '\0') return 0;
    return v;
}

// ---------------------------------------------------------------------------
// Undo

Undo::Undo(std::function<void()> action)
    : action_(std::make_shared<std::function<void()>>(std::move(action))) {}

// Copies of an Undo share one action; it is moved out and cleared before it runs, so it runs at
// most once even when a copy, or the action itself, calls it again.
void Undo::operator()() const {
    if (!action_ || !*action_) return;
    std::function<void()> run = std::move(*action_);
    *action_ = nullptr;
    run();
}

// ---------------------------------------------------------------------------
// Handles

namespace {
// One shared empty data for default-constructed handles, which are therefore placeholders.
const std::shared_ptr<const HandleData>& emptyData() {
    static const std::shared_ptr<const HandleData> data = std::make_shared<HandleData>();
    return data;
}
}  // namespace

Handle::Handle() : Handle(emptyData()) {}

// key_ hashes the tag, so every placeholder gets the same key.
Handle::Handle(std::shared_ptr<const HandleData> data)
    : data_(std::move(data)), key_(std::hash<std::string>{}(data_->tag)) {}

// Without a tag, every operation that checks isPlaceholder does nothing.
Handle Handle::placeholder(HandleClass cls, Kind kind) {
    auto data = std::make_shared<HandleData>();
    data->cls = cls;
    data->kind = kind;
    return Handle(std::move(data));
}

Handle Handle::widget(const std::string& path, Kind kind, HandleClass cls) {
    auto data = std::make_shared<HandleData>();
    data->cls = cls;
    data->kind = kind;
    data->path = path;
    data->tag = path;
    return Handle(std::move(data));
}

Handle Handle::item(const Handle& canvas, Kind kind, long id, const std::string& tag) {
    return makeItemHandle(canvas.path(), kind, tag, id);
}

bool Handle::isPlaceholder() const { return data_->tag.empty(); }
HandleClass Handle::handleClass() const { return data_->cls; }
Kind Handle::kind() const { return data_->kind; }
const std::string& Handle::path() const { return data_->path; }
const std::string& Handle::tag() const { return data_->tag; }
long Handle::itemId() const { return data_->id; }

// A canvas item is addressed by id when known, else by its tag; a placeholder gives "".
std::string Handle::ref() const {
    if (isPlaceholder()) return "";
    if (data_->cls == HandleClass::CanvasItem) {
        return data_->id > 0 ? std::to_string(data_->id) : data_->tag;
    }
    return data_->path;
}

void Handle::configure(const Options& options) const {
    if (isPlaceholder()) return;
    Command cmd;
    if (data_->cls == HandleClass::CanvasItem) {
        cmd = {data_->path, "itemconfigure", ref()};
    } else {
        cmd = {data_->path, "configure"};
    }
    appendOptions(cmd, options);
    exec(cmd);
}

std::string Handle::cget(const std::string& option) const {
    if (isPlaceholder()) return "";
    if (data_->cls == HandleClass::CanvasItem) return eval({data_->path, "itemcget", ref(), option});
    return eval({data_->path, "cget", option});
}

// An item without an id is owned by its canvas as a whole, so its handler goes only with the
// canvas. Item bindings get no routed twin; widget bindings do.
Undo Handle::bind(const BindOptions& options, Handler handler) const {
    if (isPlaceholder()) return Undo();
    if (data_->cls == HandleClass::CanvasItem) {
        Owner owner;
        owner.kind = Owner::Kind::Item;
        owner.path = data_->path;
        owner.item = data_->id;
        if (data_->id <= 0) owner = widgetOwner(data_->path);
        return installBinding({data_->path, "bind", ref()}, owner, options, std::move(handler),
                              false);
    }
    return installBinding({"bind", data_->path}, widgetOwner(data_->path), options,
                          std::move(handler), true);
}

// A plain action: no break and no %-fields.
Undo Handle::bind(const std::string& pattern, Action handler, bool additional) const {
    return bind(BindOptions{false, additional, pattern, ""}, actionHandler(std::move(handler)));
}

Undo Handle::bindXY(const std::string& pattern, const std::string& fields,
                    std::function<void(int, int)> handler, bool additional) const {
    return bind(BindOptions{false, additional, pattern, fields}, xyHandler(std::move(handler)));
}

// No handler is registered and no watch made; the binding lasts until its undo or a replacing
// bind.
Undo Handle::bindProc(const std::string& pattern, const std::string& proc,
                      const std::string& fields, const std::vector<std::string>& words,
                      bool additional) const {
    if (isPlaceholder()) return Undo();
    Command prefix = data_->cls == HandleClass::CanvasItem ? Command{data_->path, "bind", ref()}
                                                           : Command{"bind", data_->path};
    return installProcBinding(prefix, pattern, proc, fields, words, additional);
}

void Handle::destroy() const {
    if (isPlaceholder()) return;
    if (data_->cls == HandleClass::CanvasItem) {
        exec({data_->path, "delete", ref()});
    } else {
        exec({"destroy", data_->path});
    }
}

// Evaluates "<path> <verb> <ref>" followed by the rest, e.g. coords or move for an item, and gives
// the answer.
std::string Handle::itemCommand(const std::string& verb, const Command& rest) const {
    Command cmd{data_->path, verb, ref()};
    cmd.insert(cmd.end(), rest.begin(), rest.end());
    return eval(cmd);
}

Handle rootWindow() { return Handle::widget(".", Kind::Toplevel, HandleClass::Toplevel); }

// Under the root this gives ".w1"; under .w1 it gives ".w1.w2". One counter serves all parents.
std::string freshPath(const Parent& parent) {
    std::string base = (parent.path == "." || parent.path.empty()) ? "" : parent.path;
    return base + ".w" + std::to_string(g_nextPath++);
}

// Menus get -tearoff 0 before the caller's options, so a -tearoff among them comes later and wins.
// A handle is returned even when creation failed.
Handle createWidgetAt(Kind kind, const std::string& path, const Options& options) {
    Command cmd{widgetCommand(kind), path};
    if (kind == Kind::Menu) {
        cmd.emplace_back("-tearoff");
        cmd.emplace_back(0);
    }
    appendOptions(cmd, options);
    exec(cmd);
    return Handle::widget(path, kind, classOf(kind));
}

Handle createWidget(Kind kind, const Parent& parent, const Options& options) {
    return createWidgetAt(kind, freshPath(parent), options);
}

// The scrollbar is made a sibling of the scrolled widget.
Handle createScrollbar(const Handle& scrolled, const Options& options) {
    return createWidget(Kind::Scrollbar, parentOf(scrolled.path()), options);
}

// The fresh qobitemN tag is first among the item's tags, so the item can be addressed by it even
// when no id came back; a failed create gives a handle with id 0.
Handle createItem(const Handle& canvas, Kind kind, const std::vector<double>& coords,
                  const Options& options, const std::vector<std::string>& tags) {
    std::string tag = kItemTagPrefix + std::to_string(g_nextItemTag++);
    Command cmd{canvas.path(), "create", itemKindWord(kind)};
    cmd.reserve(3 + coords.size() + 2 * options.size() + 2);
    for (double c : coords) cmd.emplace_back(c);
    appendOptions(cmd, options);
    std::vector<std::string> allTags;
    allTags.reserve(tags.size() + 1);
    allTags.push_back(tag);
    allTags.insert(allTags.end(), tags.begin(), tags.end());
    cmd.emplace_back("-tags");
    cmd.emplace_back(List{std::move(allTags)});
    std::string idText;
    if (!evalOk(cmd, &idText)) return makeItemHandle(canvas.path(), kind, tag, 0);
    return makeItemHandle(canvas.path(), kind, tag, toInt(idText));
}

// "qobitem12" matches; "qobitem" and "qobitem1a" do not.
bool isItemTagForm(const std::string& text) {
    size_t n = std::strlen(kItemTagPrefix);
    if (text.size() <= n || text.compare(0, n, kItemTagPrefix) != 0) return false;
    for (size_t i = n; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

void grid(const Handle& widget, const Options& options) { placeWith("grid", widget, options); }
void pack(const Handle& widget, const Options& options) { placeWith("pack", widget, options); }

// Exactly four integers make a box: "10 20 110 45" gives Box{10,20,110,45}; the empty answer Tk
// gives for no visible items, or any other count, gives Box{}.
Box parseBox(const std::string& answer) {
    std::vector<int> values;
    size_t i = 0;
    while (i < answer.size()) {
        while (i < answer.size() && std::isspace(static_cast<unsigned char>(answer[i]))) ++i;
        if (i >= answer.size()) break;
        size_t j = i;
        while (j < answer.size() && !std::isspace(static_cast<unsigned char>(answer[j]))) ++j;
        std::string word = answer.substr(i, j - i);
        char* end = nullptr;
        errno = 0;
        long v = std::strtol(word.c_str(), &end, 10);
        if (errno != 0 || *end != '\0' || end == word.c_str()) return Box{};
        values.push_back(static_cast<int>(v));
        i = j;
    }
    if (values.size() != 4) return Box{};
    return Box{values[0], values[1], values[2], values[3]};
}

// All items are asked of the first item's canvas.
Box bboxOf(const std::vector<Handle>& items) {
    if (items.empty()) return Box{};
    Command cmd{items.front().path(), "bbox"};
    for (const Handle& h : items) cmd.emplace_back(h.ref());
    return parseBox(eval(cmd));
}

// A tag beginning with '.' is taken for a widget path, owned and watched; any other tag stays
// Unowned and its handler lasts until its undo or a replacing bind.
Undo bindTag(const std::string& tag, const BindOptions& options, Handler handler) {
    Owner owner;
    if (!tag.empty() && tag[0] == '.') owner = widgetOwner(tag);
    return installBinding({"bind", tag}, owner, options, std::move(handler), true);
}

// The handler word makes evalWithCommands own it by the window's path and free the previous
// WM_DELETE_WINDOW handler through the protocol query at index 4.
void setCloseBox(const Handle& window, Action handler) {
    if (window.isPlaceholder()) return;
    exec({"wm", "protocol", window.path(), "WM_DELETE_WINDOW", std::move(handler)});
}

// Does what a click on the close box does: the installed script runs, or, with none, the window is
// destroyed as Tk does by default.
void invokeCloseBox(const Handle& window) {
    if (window.isPlaceholder()) return;
    std::string script = eval({"wm", "protocol", window.path(), "WM_DELETE_WINDOW"});
    if (script.empty()) {
        exec({"destroy", window.path()});
    } else {
        evalScript(script);
    }
}

namespace {

// The unique_ptr takes ownership of the heap action; on a rename it is released, since the trace
// stays with the renamed command. On deletion the action runs once and is freed, and any exception
// it throws is swallowed.
void runWhenGone(ClientData data, Tcl_Interp*, const char*, const char*, int flags) {
    std::unique_ptr<std::function<void()>> action(static_cast<std::function<void()>*>(data));
    if (!(flags & TCL_TRACE_DELETE)) {
        action.release();  // a rename: the trace stays with the command
        return;
    }
    try {
        (*action)();
    } catch (...) {
        // A registry that cannot forget keeps its entry; nothing to report.
    }
}

}  // namespace

// A widget's command is deleted when the widget is destroyed, which fires the trace. With no
// interpreter, or when the trace cannot be set (no such command), the action runs at once, so it
// is never lost.
void whenGone(const Handle& widget, std::function<void()> action) {
    if (widget.isPlaceholder() || !action) return;
    if (!g_interp) {
        action();
        return;
    }
    auto* owned = new std::function<void()>(std::move(action));
    if (Tcl_TraceCommand(g_interp, widget.path().c_str(), TCL_TRACE_DELETE, runWhenGone, owned) !=
        TCL_OK) {
        Tcl_ResetResult(g_interp);
        std::unique_ptr<std::function<void()>> gone(owned);
        (*gone)();
    }
}

// An empty path, no interpreter or a failed query all count as not existing.
bool exists(const std::string& path) {
    if (path.empty()) return false;
    std::string answer;
    return tryEval({"winfo", "exists", path}, &answer) && answer == "1";
}

// ---------------------------------------------------------------------------
// Generated events

void routeSequence(const std::string& pattern) { g_routed.insert(pattern); }

namespace {
// A queued event of a routed pattern is sent as its twin, which only bindings made through
// bindScript with the twin receive; it goes to the tail of the queue. An immediate event keeps its
// own pattern.
void generate(const Handle& widget, const std::string& pattern, const Options& options,
              bool queued) {
    std::string sent = queued && g_routed.count(pattern) ? twinPattern(pattern) : pattern;
    // Tk drops events for a window that has no X window yet (one made in this
    // handler and not yet mapped); asking for its id makes it exist.
    if (!widget.isPlaceholder()) tryEval({"winfo", "id", widget.path()});
    Command cmd{"event", "generate", widget.path(), sent};
    appendOptions(cmd, options);
    if (queued) {
        cmd.emplace_back("-when");
        cmd.emplace_back("tail");
    }
    exec(cmd);
}
}  // namespace

void generateEvent(const Handle& widget, const std::string& pattern, const Options& options) {
    generate(widget, pattern, options, true);
}

void generateEventNow(const Handle& widget, const std::string& pattern, const Options& options) {
    generate(widget, pattern, options, false);
}

// ---------------------------------------------------------------------------
// Waiting and the event loop

namespace {
// Nesting count: input methods are on while at least one TextInputScope lives.
int g_textInputScopes = 0;

// Only with a main window, since tk useinputmethods needs a display.
void useInputMethods(bool on) {
    if (g_interp && numMainWindows() > 0) tryEval({"tk", "useinputmethods", on ? 1 : 0});
}
}  // namespace

TextInputScope::TextInputScope() {
    if (g_textInputScopes++ == 0) useInputMethods(true);
}

TextInputScope::~TextInputScope() {
    if (--g_textInputScopes == 0) useInputMethods(false);
}

// Serves events until done holds, stopping early when no main window is left or the given window
// is gone; a window still standing afterwards is destroyed.
void waitWhile(const std::function<bool()>& done, const Handle& window) {
    if (!g_interp) return;
    while (!done()) {
        if (numMainWindows() == 0) break;
        if (!window.isPlaceholder() && !exists(window.path())) break;
        Tcl_DoOneEvent(TCL_ALL_EVENTS);
    }
    if (!window.isPlaceholder() && numMainWindows() > 0 && exists(window.path())) {
        exec({"destroy", window.path()});
    }
}

// A failed lookup leaves an error message in the interpreter's result, which is reset here.
Tk_Window tkWindowOf(const std::string& path) {
    if (!g_interp || Tk_GetNumMainWindows() == 0) return nullptr;
    Tk_Window main = Tk_MainWindow(g_interp);
    Tk_Window win = main ? Tk_NameToWindow(g_interp, path.c_str(), main) : nullptr;
    if (!win) Tcl_ResetResult(g_interp);
    return win;
}

// The dispatcher and the background error command exist before g_interp is set, so the first
// evaluations can already reach them; input methods start off. On failure the interpreter is
// deleted and g_interp stays null, so a later call tries again.
bool initInterp() {
    if (g_interp) return true;
    ensureTclLibrary();
    Tcl_Interp* interp = Tcl_CreateInterp();
    Tcl_SetVar(interp, "tcl_interactive", "0", TCL_GLOBAL_ONLY);
    if (Tcl_Init(interp) != TCL_OK || Tk_Init(interp) != TCL_OK) {
        std::cerr << Tcl_GetStringResult(interp) << std::endl;
        std::cerr << "initialization error" << std::endl;
        Tcl_DeleteInterp(interp);
        return false;
    }
    Tcl_CreateObjCommand(interp, kDispatch, dispatchCommand, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "qobbgerror", backgroundErrorCommand, nullptr, nullptr);
    g_interp = interp;
    installFocusRepair(interp);
    installSharedTags(interp);
    exec({"interp", "bgerror", "", "qobbgerror"});
    useInputMethods(false);
    defineBatchProcs();
    return true;
}

// Drains every pending event without waiting; returns once the queue is empty.
void update() {
    if (!g_interp) return;
    while (Tcl_DoOneEvent(TCL_ALL_EVENTS | TCL_DONT_WAIT)) {
    }
}

// XSync returns only after the X server has handled every request sent so far.
void syncDisplay() {
    if (!g_interp || Tk_GetNumMainWindows() == 0) return;
    Tk_Window main = Tk_MainWindow(g_interp);
    if (main) XSync(Tk_Display(main), False);
}

int numMainWindows() { return g_interp ? Tk_GetNumMainWindows() : 0; }

void runEventLoop() {
    while (numMainWindows() > 0) Tcl_DoOneEvent(TCL_ALL_EVENTS);
}

namespace {

// The end of the program while start runs. Tcl's exit ends the process from
// wherever it comes, also from inside a nested wait. The main window's
// destruction ends the layer's own waits and its event loop, which serve no
// further event once no main window is left, so start returns; a vwait of
// one of Tk's own dialogs, which nothing ends once its window is gone, is
// ended by the idle call below, which ends the process.
bool g_ending = false;

// Tcl's exit: every window goes as a quit takes them down, then the process
// ends with the status. No write is cut off: the editor serves no events
// while it writes a file.
[[noreturn]] void endProgram(ClientData status) {
    // The root goes through destroyWindow for its ordered, quieted teardown. g_ending makes an
    // exit called from a binding run during that teardown go straight to std::exit.
    if (!g_ending && numMainWindows() > 0) {
        g_ending = true;  // (an exit from a <Destroy> binding ends it at once)
        destroyWindow(rootWindow());
    }
    // The status travels as the ClientData Tcl hands the exit procedure.
    std::exit(static_cast<int>(reinterpret_cast<intptr_t>(status)));
}

// Tcl_Exit reaches endProgram, which finds no main window left and ends the process.
void exitWhenIdle(ClientData) { Tcl_Exit(0); }

// Once Tk has finished destroying the main window, the next event a wait of
// Tk's own serves ends the program (the layer's waits serve none by then).
void onMainWindowGone(ClientData, XEvent* event) {
    if (event->type == DestroyNotify) Tcl_DoWhenIdle(exitWhenIdle, nullptr);
}

}  // namespace

// Order matters: interpreter, then the exit procedure, then the main-window watch, then init, then
// the loop. Returns 1 when initInterp fails or init throws; the loop then does not run.
int start(const std::function<void()>& init) {
    if (!initInterp()) return 1;
    Tcl_ExitProc* const previousExit = Tcl_SetExitProc(endProgram);
    Tk_Window main = Tk_MainWindow(g_interp);
    Tk_CreateEventHandler(main, StructureNotifyMask, onMainWindowGone, nullptr);
    int status = 0;
    try {
        init();
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        status = 1;
    }
    if (status == 0) runEventLoop();
    // Back in the outermost loop: the program ends by returning.
    if (numMainWindows() > 0) {
        // Only when init failed does the main window still stand; after a normal loop it is gone
        // with its handler.
        Tk_DeleteEventHandler(main, StructureNotifyMask, onMainWindowGone, nullptr);
    }
    // Cancelled so an exit queued by onMainWindowGone cannot end the process after start has
    // returned.
    Tcl_CancelIdleCall(exitWhenIdle, nullptr);
    Tcl_SetExitProc(previousExit);
    return status;
}

// Tcl's exit, which under start reaches endProgram with status 0.
void exitProgram() { exec({"exit"}); }

void failOnExit() { Tcl_SetExitProc(abortOnExit); }

// The root is destroyed and events drained first, so destroy handlers run against a live
// interpreter. g_nextHandler and g_routed are kept, so handler ids stay unique and routed patterns
// stay routed.
void resetInterp() {
    if (!g_interp) return;
    if (Tk_GetNumMainWindows() > 0) tryEval({"destroy", "."});
    update();
    Tcl_DeleteInterp(g_interp);
    g_interp = nullptr;
    g_handlers.clear();
    g_byWidget.clear();
    g_byItem.clear();
    g_watchByPath.clear();
    g_pathByWatch.clear();
    resetSharedTags();
}

}  // namespace tk
