#include "tk/SharedTag.h"

#include <tcl.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "tk/Internal.h"

namespace tk {

namespace {

const char* const kSharedDispatch = "qobtag";

// One handler of a member: its id in the layer's registry, where its fields
// stand among the fields the tag's binding passes, and whether it stops the
// later bind tags.
struct Slot {
    long id = 0;
    std::vector<size_t> fieldIndex;
    bool breakAfter = false;
};

// A pattern bound on the tag: the fields its Tcl binding passes (the letters
// any member asked for, in the order first asked; a letter is only ever
// added, so the places of the others stay), and whether its binding and its
// routed twin's are made.
struct Pattern {
    std::string pattern;
    std::string fields;
    bool bound = false;
    bool twinBound = false;
};

struct TagData {
    std::string name;
    std::vector<Pattern> patterns;  // by key
    std::unordered_map<std::string, int> keyOf;
    // Widget path -> the member whose handlers its events reach.
    std::unordered_map<std::string, std::string> memberOf;
    // Member path -> pattern key -> its handlers in order.
    std::unordered_map<std::string, std::unordered_map<int, std::vector<Slot>>> slots;
    // Paths whose destruction the tag watches (widgets and members).
    std::unordered_set<std::string> watched;
};

Tcl_Interp* g_interp = nullptr;
std::vector<std::unique_ptr<TagData>> g_tags;
std::map<std::string, std::unique_ptr<SharedTag>> g_byName;

void forgetPath(int index, const std::string& path) {
    if (index < 0 || static_cast<size_t>(index) >= g_tags.size()) return;
    TagData& tag = *g_tags[index];
    tag.memberOf.erase(path);
    tag.watched.erase(path);
    auto it = tag.slots.find(path);
    if (it == tag.slots.end()) return;
    std::unordered_map<int, std::vector<Slot>> gone = std::move(it->second);
    tag.slots.erase(it);
    for (const auto& [key, slots] : gone) {
        for (const Slot& slot : slots) freeHandler(slot.id);
    }
}

// Forgets the path with everything the tag holds for it once it is
// destroyed; false when it does not exist.
bool watchPath(int index, const std::string& path) {
    TagData& tag = *g_tags[index];
    if (tag.watched.count(path)) return true;
    if (!exists(path)) return false;
    tag.watched.insert(path);
    whenGone(Handle::widget(path, Kind::Other), [index, path] { forgetPath(index, path); });
    return true;
}

std::string bindingScript(int index, int key, const std::string& fields) {
    std::string script = std::string(kSharedDispatch) + " " + std::to_string(index) + " " +
                         std::to_string(key) + " %W";
    for (char field : fields) {
        script += " %";
        script += field;
    }
    return script;
}

// Makes (again) the Tcl bindings of the pattern on the tag: its own and,
// when the sequence is routed, its twin's.
bool bindPattern(int index, int key, bool rebind) {
    TagData& tag = *g_tags[index];
    Pattern& p = tag.patterns[key];
    const std::string script = bindingScript(index, key, p.fields);
    bool ok = true;
    if (!p.bound || rebind) {
        p.bound = evalOk({"bind", tag.name, p.pattern, script});
        ok = p.bound;
    }
    if (isRouted(p.pattern) && (!p.twinBound || rebind)) {
        p.twinBound = evalOk({"bind", tag.name, twinPatternOf(p.pattern), script});
        ok = ok && p.twinBound;
    }
    return ok;
}

// The key of the pattern on the tag, its binding passing every field asked
// for; -1 when Tk refuses the pattern.
int patternKey(int index, const std::string& pattern, const std::string& fields) {
    TagData& tag = *g_tags[index];
    auto found = tag.keyOf.find(pattern);
    int key = 0;
    bool rebind = false;
    if (found == tag.keyOf.end()) {
        key = static_cast<int>(tag.patterns.size());
        tag.patterns.push_back(Pattern{pattern, "", false, false});
        tag.keyOf.emplace(pattern, key);
    } else {
        key = found->second;
    }
    Pattern& p = tag.patterns[key];
    for (char field : fields) {
        if (p.fields.find(field) == std::string::npos) {
            p.fields += field;
            rebind = true;
        }
    }
    if (!bindPattern(index, key, rebind)) {
        if (!p.bound) {
            tag.keyOf.erase(pattern);
            if (static_cast<size_t>(key) + 1 == tag.patterns.size()) tag.patterns.pop_back();
        }
        return p.bound ? key : -1;
    }
    return key;
}

int dispatchShared(ClientData, Tcl_Interp*, int objc, Tcl_Obj* const objv[]) {
    if (objc < 4) return TCL_OK;
    int index = 0;
    int key = 0;
    if (Tcl_GetIntFromObj(nullptr, objv[1], &index) != TCL_OK ||
        Tcl_GetIntFromObj(nullptr, objv[2], &key) != TCL_OK) {
        return TCL_OK;
    }
    if (index < 0 || static_cast<size_t>(index) >= g_tags.size()) return TCL_OK;
    const TagData& tag = *g_tags[index];
    auto member = tag.memberOf.find(Tcl_GetString(objv[3]));
    if (member == tag.memberOf.end()) return TCL_OK;
    auto handlers = tag.slots.find(member->second);
    if (handlers == tag.slots.end()) return TCL_OK;
    auto byKey = handlers->second.find(key);
    if (byKey == handlers->second.end()) return TCL_OK;
    // A handler may replace, undo or destroy the others (and its member).
    const std::vector<Slot> slots = byKey->second;
    std::vector<std::string> passed;
    passed.reserve(objc - 4);
    for (int i = 4; i < objc; ++i) passed.emplace_back(Tcl_GetString(objv[i]));
    for (const Slot& slot : slots) {
        if (!isLive(slot.id)) continue;
        std::vector<std::string> fields;
        fields.reserve(slot.fieldIndex.size());
        for (size_t i : slot.fieldIndex) fields.push_back(i < passed.size() ? passed[i] : "");
        callHandler(slot.id, fields);
        if (slot.breakAfter) return TCL_BREAK;
    }
    return TCL_OK;
}

void removeSlot(int index, const std::string& member, int key, long id) {
    if (index < 0 || static_cast<size_t>(index) >= g_tags.size()) return;
    TagData& tag = *g_tags[index];
    auto handlers = tag.slots.find(member);
    if (handlers == tag.slots.end()) return;
    auto byKey = handlers->second.find(key);
    if (byKey == handlers->second.end()) return;
    std::vector<Slot>& slots = byKey->second;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].id == id) {
            slots.erase(slots.begin() + static_cast<long>(i));
            break;
        }
    }
    if (slots.empty()) handlers->second.erase(byKey);
    if (handlers->second.empty()) tag.slots.erase(handlers);
}

}  // namespace

void installSharedTags(Tcl_Interp* interp) {
    g_interp = interp;
    Tcl_CreateObjCommand(interp, kSharedDispatch, dispatchShared, nullptr, nullptr);
}

void resetSharedTags() {
    g_interp = nullptr;
    for (const std::unique_ptr<TagData>& tag : g_tags) {
        const std::string name = tag->name;
        *tag = TagData();
        tag->name = name;
    }
}

const SharedTag& SharedTag::named(const std::string& name) {
    auto found = g_byName.find(name);
    if (found != g_byName.end()) return *found->second;
    const int index = static_cast<int>(g_tags.size());
    g_tags.push_back(std::make_unique<TagData>());
    g_tags.back()->name = name;
    auto made = std::unique_ptr<SharedTag>(new SharedTag(name, index));
    return *g_byName.emplace(name, std::move(made)).first->second;
}

bool SharedTag::join(const Handle& widget, const Handle& member) const {
    if (widget.isPlaceholder() || member.isPlaceholder()) return false;
    TagData& tag = *g_tags[index_];
    std::string answer;
    if (!tryEval({"bindtags", widget.path()}, &answer)) return false;
    std::vector<std::string> tags = splitList(answer);
    bool carries = false;
    bool found = false;
    size_t at = 0;
    for (size_t i = 0; i < tags.size(); ++i) {
        if (tags[i] == name_) carries = true;
        if (tags[i] == member.path() && !found) {
            found = true;
            at = i + 1;
        }
    }
    if (!carries) {
        if (!found) return false;
        tags.insert(tags.begin() + static_cast<long>(at), name_);
        if (!evalOk({"bindtags", widget.path(), List{tags}})) return false;
    }
    if (!watchPath(index_, widget.path())) return false;
    tag.memberOf[widget.path()] = member.path();
    return true;
}

bool SharedTag::joined(const Handle& widget) const {
    return !widget.isPlaceholder() && g_tags[index_]->memberOf.count(widget.path()) != 0;
}

Undo SharedTag::bind(const Handle& member, const BindOptions& options, Handler handler) const {
    if (member.isPlaceholder() || !g_interp) return Undo();
    TagData& tag = *g_tags[index_];
    if (!tag.memberOf.count(member.path()) && !join(member, member)) {
        reportTclFailure("cannot put the bind tag " + name_ + " on " + member.path());
        return Undo();
    }
    if (!watchPath(index_, member.path())) return Undo();
    const int key = patternKey(index_, options.pattern, options.fields);
    if (key < 0) return Undo();
    const Pattern& p = tag.patterns[key];
    Slot slot;
    // The tag is the handler's one owner: it frees the handler when the
    // member goes (forgetPath), when a binding replaces it or by its undo.
    slot.id = registerHandler(std::move(handler), Owner{});
    slot.breakAfter = options.breakAfter;
    for (char field : options.fields) slot.fieldIndex.push_back(p.fields.find(field));
    std::vector<Slot>& slots = tag.slots[member.path()][key];
    if (!options.additional) {
        const std::vector<Slot> replaced = std::move(slots);
        slots.clear();
        for (const Slot& old : replaced) freeHandler(old.id);
    }
    slots.push_back(slot);
    const int index = index_;
    const std::string path = member.path();
    const long id = slot.id;
    return Undo([index, path, key, id] {
        if (!isLive(id)) return;  // gone with its member or replaced
        freeHandler(id);
        removeSlot(index, path, key, id);
    });
}

Undo SharedTag::bind(const Handle& member, const std::string& pattern, Action handler,
                     bool additional) const {
    return bind(member, BindOptions{false, additional, pattern, ""},
                actionHandler(std::move(handler)));
}

Undo SharedTag::bindXY(const Handle& member, const std::string& pattern, const std::string& fields,
                       std::function<void(int, int)> handler, bool additional) const {
    return bind(member, BindOptions{false, additional, pattern, fields},
                xyHandler(std::move(handler)));
}

Undo SharedTag::bindProc(const Handle& member, const std::string& pattern, const std::string& proc,
                         const std::string& fields, const std::vector<std::string>& words,
                         bool additional) const {
    // The call a procedure binding on the member's path would make: the
    // fields, then the words, each one word.
    return bind(member, BindOptions{false, additional, pattern, fields},
                [proc, words](const std::vector<std::string>& f) {
                    Command call{proc};
                    call.reserve(1 + f.size() + words.size());
                    for (const std::string& field : f) call.emplace_back(field);
                    for (const std::string& word : words) call.emplace_back(word);
                    exec(call);
                });
}

size_t SharedTag::members() const {
    const TagData& tag = *g_tags[index_];
    std::unordered_set<std::string> paths;
    for (const auto& [widget, member] : tag.memberOf) paths.insert(member);
    for (const auto& [member, slots] : tag.slots) paths.insert(member);
    return paths.size();
}

}  // namespace tk
