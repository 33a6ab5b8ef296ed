#include "tk/Tk.h"
#include "base/Text.h"

#include <tcl.h>
#include <tk.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <unordered_map>
#include <unordered_set>

namespace tk {

struct HandleData {
    HandleClass cls = HandleClass::Widget;
    Kind kind = Kind::Other;
    std::string path;  // widget path, or the canvas path of an item
    std::string tag;   // identifying tag; empty for a placeholder
    long id = 0;       // canvas item id
};

namespace {

Tcl_Interp* g_interp = nullptr;
long g_nextHandler = 1;
long g_nextPath = 1;
long g_nextItemTag = 1;
std::unordered_map<long, Handler> g_handlers;
std::unordered_set<std::string> g_routed;
std::function<void(const std::string&)> g_reporter;

const char* const kDispatch = "qobcall";
const char* const kItemTagPrefix = "qobitem";

void ensureTclLibrary() {
    static bool done = false;
    if (!done) {
        Tcl_FindExecutable(nullptr);
        done = true;
    }
}

void reportTclFailure(const std::string& message) {
    std::cerr << "Tk/Tcl: " << message << std::endl;
}

void reportHandlerFailure(const std::string& message) {
    if (g_reporter) {
        g_reporter(message);
    } else {
        std::cout << base::quotedForm("Debug: " + message) << std::endl;
    }
}

Tcl_Obj* wordObj(const Word& w) {
    if (!w.isList()) return Tcl_NewStringObj(w.text().data(), static_cast<int>(w.text().size()));
    Tcl_Obj* list = Tcl_NewListObj(0, nullptr);
    for (const std::string& item : w.items()) {
        Tcl_ListObjAppendElement(nullptr, list,
                                 Tcl_NewStringObj(item.data(), static_cast<int>(item.size())));
    }
    return list;
}

// Evaluates words; true on success. The result text goes to *result.
bool evalWords(const Command& words, std::string* result, bool reportFailure) {
    if (result) result->clear();
    if (!g_interp) {
        if (reportFailure) reportTclFailure("no Tcl interpreter");
        return false;
    }
    if (words.empty()) return true;
    std::vector<Tcl_Obj*> objv;
    objv.reserve(words.size());
    for (const Word& w : words) {
        Tcl_Obj* obj = wordObj(w);
        Tcl_IncrRefCount(obj);
        objv.push_back(obj);
    }
    Tcl_Preserve(g_interp);
    int code = Tcl_EvalObjv(g_interp, static_cast<int>(objv.size()), objv.data(), TCL_EVAL_GLOBAL);
    for (Tcl_Obj* obj : objv) Tcl_DecrRefCount(obj);
    bool ok = code == TCL_OK;
    if (ok) {
        if (result) *result = Tcl_GetStringResult(g_interp);
    } else if (reportFailure) {
        reportTclFailure(Tcl_GetStringResult(g_interp));
    }
    Tcl_ResetResult(g_interp);
    Tcl_Release(g_interp);
    return ok;
}

int dispatchCommand(ClientData, Tcl_Interp*, int objc, Tcl_Obj* const objv[]) {
    if (objc < 2) return TCL_OK;
    long id = 0;
    if (Tcl_GetLongFromObj(nullptr, objv[1], &id) != TCL_OK) return TCL_OK;
    auto it = g_handlers.find(id);
    if (it == g_handlers.end()) return TCL_OK;
    Handler handler = it->second;  // a handler may undo its own binding
    std::vector<std::string> fields;
    fields.reserve(objc - 2);
    for (int i = 2; i < objc; ++i) fields.emplace_back(Tcl_GetString(objv[i]));
    try {
        handler(fields);
    } catch (const base::UserError& e) {
        reportHandlerFailure(e.fullText());
    } catch (const std::exception& e) {
        reportHandlerFailure(e.what());
    } catch (...) {
        reportHandlerFailure("unknown failure in an event handler");
    }
    return TCL_OK;
}

int backgroundErrorCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    std::string message = objc >= 2 ? Tcl_GetString(objv[1]) : "background error";
    reportTclFailure(message);
    Tcl_ResetResult(interp);
    return TCL_OK;
}

void abortOnExit(ClientData) {
    std::cerr << "Tcl exit was called: the program tried to end the process" << std::endl;
    std::abort();
}

long registerHandler(Handler handler) {
    long id = g_nextHandler++;
    g_handlers.emplace(id, std::move(handler));
    return id;
}

std::string handlerScript(long id, const BindOptions& options) {
    std::string script = std::string(kDispatch) + " " + std::to_string(id);
    for (char field : options.fields) {
        script += " %";
        script += field;
    }
    if (options.breakAfter) script += "; break";
    return script;
}

std::string twinPattern(const std::string& pattern) {
    std::string inner = pattern;
    if (inner.size() >= 2 && inner.front() == '<' && inner.back() == '>') {
        inner = inner.substr(1, inner.size() - 2);
    }
    return "<<qob" + inner + ">>";
}

// The command prefix that reads or sets a binding: {"bind", path} for a
// widget or tag, {canvas, "bind", id} for a canvas item.
Command bindPrefix(const Handle& h) {
    if (h.handleClass() == HandleClass::CanvasItem) return {h.path(), "bind", h.ref()};
    return {"bind", h.path()};
}

void removeScriptLine(Command prefix, const std::string& pattern, const std::string& script) {
    std::string current;
    Command read = prefix;
    read.emplace_back(pattern);
    if (!tryEval(read, &current)) return;
    std::string kept;
    bool removed = false;
    size_t start = 0;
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

Undo installBinding(Command prefix, const BindOptions& options, Handler handler, bool twin) {
    long id = registerHandler(std::move(handler));
    std::string script = handlerScript(id, options);
    std::vector<std::string> patterns{options.pattern};
    if (twin && g_routed.count(options.pattern)) patterns.push_back(twinPattern(options.pattern));
    for (const std::string& pattern : patterns) {
        Command cmd = prefix;
        cmd.emplace_back(pattern);
        cmd.emplace_back(options.additional ? "+" + script : script);
        exec(cmd);
    }
    return Undo([prefix, patterns, script, id] {
        g_handlers.erase(id);
        for (const std::string& pattern : patterns) removeScriptLine(prefix, pattern, script);
    });
}

std::string parentOf(const std::string& path) {
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot == 0) return ".";
    return path.substr(0, dot);
}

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

const char* itemKindWord(Kind kind) {
    switch (kind) {
        case Kind::Text: return "text";
        case Kind::Oval: return "oval";
        case Kind::Rectangle: return "rectangle";
        case Kind::Line: return "line";
        default: return "";
    }
}

}  // namespace

struct HandleAccess {
    static Handle make(std::shared_ptr<const HandleData> data) { return Handle(std::move(data)); }
};

namespace {
Handle makeItemHandle(const Handle& canvas, Kind kind, const std::string& tag, long id) {
    auto data = std::make_shared<HandleData>();
    data->cls = HandleClass::CanvasItem;
    data->kind = kind;
    data->path = canvas.path();
    data->tag = tag;
    data->id = id;
    return HandleAccess::make(std::move(data));
}
}  // namespace

// ---------------------------------------------------------------------------
// Words and evaluation

Word::Word(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    text_ = buf;
}

std::string eval(const Command& words) {
    std::string result;
    evalWords(words, &result, true);
    return result;
}

void exec(const Command& words) { evalWords(words, nullptr, true); }

bool evalOk(const Command& words, std::string* result) { return evalWords(words, result, true); }

bool tryEval(const Command& words, std::string* result) { return evalWords(words, result, false); }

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

void setVar(const std::string& name, const std::string& value) {
    exec({"set", "::" + name, value});
}

std::string getVar(const std::string& name) { return eval({"set", "::" + name}); }

int toInt(const std::string& text) {
    if (text.empty()) return 0;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0') return 0;
    if (v > 2147483647L || v < -2147483647L - 1) return 0;
    return static_cast<int>(v);
}

// ---------------------------------------------------------------------------
// Undo

Undo::Undo(std::function<void()> action)
    : action_(std::make_shared<std::function<void()>>(std::move(action))) {}

void Undo::operator()() const {
    if (!action_ || !*action_) return;
    std::function<void()> run = std::move(*action_);
    *action_ = nullptr;
    run();
}

// ---------------------------------------------------------------------------
// Handles

namespace {
const std::shared_ptr<const HandleData>& emptyData() {
    static const std::shared_ptr<const HandleData> data = std::make_shared<HandleData>();
    return data;
}
}  // namespace

Handle::Handle() : data_(emptyData()) {}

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

bool Handle::isPlaceholder() const { return data_->tag.empty(); }
HandleClass Handle::handleClass() const { return data_->cls; }
Kind Handle::kind() const { return data_->kind; }
const std::string& Handle::path() const { return data_->path; }
const std::string& Handle::tag() const { return data_->tag; }
long Handle::itemId() const { return data_->id; }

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
    for (const auto& [name, value] : options) {
        cmd.emplace_back(name);
        cmd.push_back(value);
    }
    exec(cmd);
}

std::string Handle::cget(const std::string& option) const {
    if (isPlaceholder()) return "";
    if (data_->cls == HandleClass::CanvasItem) return eval({data_->path, "itemcget", ref(), option});
    return eval({data_->path, "cget", option});
}

Undo Handle::bind(const BindOptions& options, Handler handler) const {
    if (isPlaceholder()) return Undo();
    bool twin = data_->cls != HandleClass::CanvasItem;
    return installBinding(bindPrefix(*this), options, std::move(handler), twin);
}

Undo Handle::bindXY(const std::string& pattern, const std::string& fields,
                    std::function<void(int, int)> handler, bool additional) const {
    BindOptions options;
    options.pattern = pattern;
    options.fields = fields;
    options.additional = additional;
    return bind(options, [handler = std::move(handler)](const std::vector<std::string>& f) {
        handler(f.size() > 0 ? toInt(f[0]) : 0, f.size() > 1 ? toInt(f[1]) : 0);
    });
}

void Handle::destroy() const {
    if (isPlaceholder()) return;
    if (data_->cls == HandleClass::CanvasItem) {
        exec({data_->path, "delete", ref()});
    } else {
        exec({"destroy", data_->path});
    }
}

std::string Handle::itemCommand(const std::string& verb, const Command& rest) const {
    Command cmd{data_->path, verb, ref()};
    cmd.insert(cmd.end(), rest.begin(), rest.end());
    return eval(cmd);
}

Handle rootWindow() { return Handle::widget(".", Kind::Toplevel, HandleClass::Toplevel); }

std::string freshPath(const std::string& parent) {
    std::string base = (parent == "." || parent.empty()) ? "" : parent;
    return base + ".w" + std::to_string(g_nextPath++);
}

Handle createWidgetAt(Kind kind, const std::string& tkCommand, const std::string& path,
                      const Options& options) {
    Command cmd{tkCommand, path};
    for (const auto& [name, value] : options) {
        cmd.emplace_back(name);
        cmd.push_back(value);
    }
    exec(cmd);
    HandleClass cls = kind == Kind::Toplevel ? HandleClass::Toplevel
                      : kind == Kind::Canvas ? HandleClass::Canvas
                                             : HandleClass::Widget;
    return Handle::widget(path, kind, cls);
}

Handle createWidget(Kind kind, const std::string& tkCommand, const std::string& parent,
                    const Options& options) {
    return createWidgetAt(kind, tkCommand, freshPath(parent), options);
}

Handle createScrollbar(const Handle& scrolled, const Options& options) {
    return createWidget(Kind::Scrollbar, "scrollbar", parentOf(scrolled.path()), options);
}

Handle createItem(const Handle& canvas, Kind kind, const std::vector<double>& coords,
                  const Options& options, const std::vector<std::string>& tags) {
    Handle provisional =
        makeItemHandle(canvas, kind, kItemTagPrefix + std::to_string(g_nextItemTag++), 0);
    Command cmd{canvas.path(), "create", itemKindWord(kind)};
    for (double c : coords) cmd.emplace_back(c);
    for (const auto& [name, value] : options) {
        cmd.emplace_back(name);
        cmd.push_back(value);
    }
    std::vector<std::string> allTags;
    allTags.reserve(tags.size() + 1);
    allTags.push_back(provisional.tag());
    allTags.insert(allTags.end(), tags.begin(), tags.end());
    cmd.emplace_back("-tags");
    cmd.emplace_back(List{std::move(allTags)});
    std::string idText;
    if (!evalOk(cmd, &idText)) return provisional;
    return makeItemHandle(canvas, kind, provisional.tag(), toInt(idText));
}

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

Box bboxOf(const std::vector<Handle>& items) {
    if (items.empty()) return Box{};
    Command cmd{items.front().path(), "bbox"};
    for (const Handle& h : items) cmd.emplace_back(h.ref());
    return parseBox(eval(cmd));
}

Undo bindTag(const std::string& tag, const BindOptions& options, Handler handler) {
    return installBinding({"bind", tag}, options, std::move(handler), true);
}

void setCloseBox(const Handle& window, std::function<void()> handler) {
    if (window.isPlaceholder()) return;
    long id = registerHandler([handler = std::move(handler)](const std::vector<std::string>&) {
        handler();
    });
    exec({"wm", "protocol", window.path(), "WM_DELETE_WINDOW",
          std::string(kDispatch) + " " + std::to_string(id)});
}

void invokeCloseBox(const Handle& window) {
    if (window.isPlaceholder()) return;
    std::string script = eval({"wm", "protocol", window.path(), "WM_DELETE_WINDOW"});
    if (script.empty()) {
        exec({"destroy", window.path()});
    } else {
        evalScript(script);
    }
}

bool exists(const std::string& path) {
    if (path.empty()) return false;
    std::string answer;
    return tryEval({"winfo", "exists", path}, &answer) && answer == "1";
}

// ---------------------------------------------------------------------------
// Generated events

void routeSequence(const std::string& pattern) { g_routed.insert(pattern); }

void generateEvent(const Handle& widget, const std::string& pattern, const Options& options) {
    std::string sent = g_routed.count(pattern) ? twinPattern(pattern) : pattern;
    // Tk drops events for a window that has no X window yet (one made in this
    // handler and not yet mapped); asking for its id makes it exist.
    if (!widget.isPlaceholder()) tryEval({"winfo", "id", widget.path()});
    Command cmd{"event", "generate", widget.path(), sent};
    for (const auto& [name, value] : options) {
        cmd.emplace_back(name);
        cmd.push_back(value);
    }
    cmd.emplace_back("-when");
    cmd.emplace_back("tail");
    exec(cmd);
}

// ---------------------------------------------------------------------------
// Waiting and the event loop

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

bool hasInterp() { return g_interp != nullptr; }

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
    exec({"interp", "bgerror", "", "qobbgerror"});
    return true;
}

void update() {
    if (!g_interp) return;
    while (Tcl_DoOneEvent(TCL_ALL_EVENTS | TCL_DONT_WAIT)) {
    }
}

int numMainWindows() { return g_interp ? Tk_GetNumMainWindows() : 0; }

void runEventLoop() {
    while (numMainWindows() > 0) Tcl_DoOneEvent(TCL_ALL_EVENTS);
}

int start(const std::function<void()>& init) {
    if (!initInterp()) return 1;
    try {
        init();
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    runEventLoop();
    return 0;
}

void setFailureReporter(std::function<void(const std::string&)> reporter) {
    g_reporter = std::move(reporter);
}

void failOnExit() { Tcl_SetExitProc(abortOnExit); }

void resetInterp() {
    if (!g_interp) return;
    if (Tk_GetNumMainWindows() > 0) tryEval({"destroy", "."});
    update();
    Tcl_DeleteInterp(g_interp);
    g_interp = nullptr;
    g_handlers.clear();
}

}  // namespace tk
