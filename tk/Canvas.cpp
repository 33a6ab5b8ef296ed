/*
 * Wraps a Tk canvas widget: each method builds a Tcl command from the canvas path and a canvas
 * verb, sends it with exec or eval, and parses the answer into numbers, boxes or handles. When the
 * canvas or the item is a placeholder, methods send nothing and return an empty or default result.
 * Methods that take a tag call checkTag before that placeholder test. bboxes, setCoordsEach and
 * moveEach send a whole list of items in a single command to the procs named by kBoxesProc,
 * kSetCoordsProc and kMovesProc. defineBatchProcs defines three Tcl procs that loop over such
 * lists.
 */
#include "tk/Canvas.h"

#include "tk/Internal.h"

namespace tk {

namespace {

// Splits a Tcl list answer into words and converts each one, so an empty answer gives an empty
// vector.
std::vector<double> toDoubles(const std::string& listText) {
    std::vector<double> out;
    for (const std::string& word : splitList(listText)) out.push_back(toDouble(word));
    return out;
}

// The item's word, or nothing for a placeholder item (or canvas).
bool usable(const Canvas& c, const Handle& item) {
    return !c.isPlaceholder() && !item.isPlaceholder();
}

// The batch methods send bare numeric ids, so an item must also belong to this canvas's path and
// have a nonzero id. Items that fail this are skipped rather than sent.
bool onCanvas(const Canvas& c, const Handle& item) {
    return usable(c, item) && item.path() == c.path() && item.itemId() != 0;
}

// Formats a number through Word, the same text form the other commands give their numeric
// arguments.
std::string number(double value) { return Word(value).text(); }

}  // namespace

// qobBoxes appends an empty entry for each empty group, so its answer stays index-aligned with the
// groups; qobSetCoords reads a flat list of id and coordinate-list pairs, and qobMoves reads id,
// dx, dy triples.
void defineBatchProcs() {
    defineProc(
        "proc qobBoxes {c groups} {\n"
        "    set out {}\n"
        "    foreach g $groups {\n"
        "        if {[llength $g]} { lappend out [$c bbox {*}$g] } else { lappend out {} }\n"
        "    }\n"
        "    return $out\n"
        "}\n");
    defineProc(
        "proc qobSetCoords {c pairs} {\n"
        "    foreach {id xy} $pairs { $c coords $id {*}$xy }\n"
        "}\n");
    defineProc(
        "proc qobMoves {c moves} {\n"
        "    foreach {id dx dy} $moves { $c move $id $dx $dy }\n"
        "}\n");
}

// The result always has one entry per group. An entry stays nullopt when its group has no item on
// this canvas, when Tk gives no box, or when the whole evaluation fails. A four-number answer
// becomes a Box; any other non-empty length gives a default Box. Example: groups {{p, q}, {}} send
// "{id1 id2} {}"; an answer "{10 20 30 40} {}" yields {Box{10,20,30,40}, nullopt}.
std::vector<std::optional<Box>> Canvas::bboxes(
    const std::vector<std::vector<Handle>>& groups) const {
    std::vector<std::optional<Box>> out(groups.size());
    if (isPlaceholder() || groups.empty()) return out;
    std::vector<std::vector<std::string>> ids;
    ids.reserve(groups.size());
    for (const std::vector<Handle>& group : groups) {
        std::vector<std::string> words;
        for (const Handle& item : group) {
            if (onCanvas(*this, item)) words.push_back(std::to_string(item.itemId()));
        }
        ids.push_back(std::move(words));
    }
    const std::optional<std::vector<std::vector<long>>> answers =
        evalIntLists({kBoxesProc, path(), Lists{ids}});
    if (!answers) return out;
    for (size_t i = 0; i < groups.size() && i < answers->size(); ++i) {
        const std::vector<long>& b = (*answers)[i];
        if (b.empty()) continue;
        out[i] = b.size() == 4 ? Box{int(b[0]), int(b[1]), int(b[2]), int(b[3])} : Box{};
    }
    return out;
}

// Each item contributes its id followed by its coordinates merged into one list word; if no item
// is left after the filter, no command is sent.
void Canvas::setCoordsEach(const std::vector<std::pair<Handle, std::vector<double>>>& items) const {
    if (isPlaceholder()) return;
    std::vector<std::string> words;
    for (const auto& [item, coords] : items) {
        if (!onCanvas(*this, item)) continue;
        std::vector<std::string> xy;
        for (double c : coords) xy.push_back(number(c));
        words.push_back(std::to_string(item.itemId()));
        words.push_back(mergeList(xy));
    }
    if (!words.empty()) exec({kSetCoordsProc, path(), List{std::move(words)}});
}

// Moves of zero in both directions are dropped along with items not on this canvas, so a list of
// only null moves sends nothing.
void Canvas::moveEach(const std::vector<Offset>& moves) const {
    if (isPlaceholder()) return;
    std::vector<std::string> words;
    for (const Offset& m : moves) {
        if (!onCanvas(*this, m.item) || (m.dx == 0 && m.dy == 0)) continue;
        words.push_back(std::to_string(m.item.itemId()));
        words.push_back(number(m.dx));
        words.push_back(number(m.dy));
    }
    if (!words.empty()) exec({kMovesProc, path(), List{std::move(words)}});
}

// rectangle, oval, line and text all pass through this call to createItem; they differ only in the
// Kind they pass.
Handle Canvas::create(Kind kind, const std::vector<double>& coords, const Options& options,
                      const std::vector<std::string>& tags) const {
    return createItem(*this, kind, coords, options, tags);
}

Handle Canvas::rectangle(const std::vector<double>& coords, const Options& options,
                         const std::vector<std::string>& tags) const {
    return create(Kind::Rectangle, coords, options, tags);
}

Handle Canvas::oval(const std::vector<double>& coords, const Options& options,
                    const std::vector<std::string>& tags) const {
    return create(Kind::Oval, coords, options, tags);
}

Handle Canvas::line(const std::vector<double>& coords, const Options& options,
                    const std::vector<std::string>& tags) const {
    return create(Kind::Line, coords, options, tags);
}

Handle Canvas::text(double x, double y, const Options& options,
                    const std::vector<std::string>& tags) const {
    return create(Kind::Text, {x, y}, options, tags);
}

// Asks Tk for the items carrying the tag and converts each answered word to a number; a
// placeholder canvas gives an empty list after the tag check.
std::vector<long> Canvas::ids(const std::string& tag) const {
    checkTag(tag);
    std::vector<long> out;
    if (isPlaceholder()) return out;
    for (const std::string& word : splitList(eval({path(), "find", "withtag", tag}))) {
        out.push_back(toInt(word));
    }
    return out;
}

// Costs two more evaluations per item found. An item's own reference is its first tag when that
// tag has the item-tag form, otherwise its numeric id as text; its kind comes from Tk's type
// answer.
std::vector<Handle> Canvas::find(const std::string& tag) const {
    std::vector<Handle> out;
    for (long id : ids(tag)) {
        std::vector<std::string> tags = splitList(eval({path(), "gettags", id}));
        std::string own = !tags.empty() && isItemTagForm(tags.front()) ? tags.front()
                                                                       : std::to_string(id);
        out.push_back(Handle::item(*this, itemKindOf(eval({path(), "type", id})), id, own));
    }
    return out;
}

// Returns a placeholder canvas-item handle when nothing carries the tag, so later calls on it do
// nothing instead of failing.
Handle Canvas::first(const std::string& tag) const {
    std::vector<Handle> found = find(tag);
    if (found.empty()) return Handle::placeholder(HandleClass::CanvasItem, Kind::Other);
    return found.front();
}

std::vector<std::string> Canvas::gettags(const Handle& item) const {
    if (!usable(*this, item)) return {};
    return splitList(eval({path(), "gettags", item.ref()}));
}

// Gives Box{} both when nothing matches and for a placeholder canvas, so a caller cannot tell that
// apart from a real zero box; bboxIfAny keeps the difference.
Box Canvas::bbox(const std::vector<std::string>& tags) const {
    return bboxIfAny(tags).value_or(Box{});
}

// With several tags Tk answers the box enclosing all their items, and an empty answer when none
// match, which becomes nullopt here.
std::optional<Box> Canvas::bboxIfAny(const std::vector<std::string>& tags) const {
    for (const std::string& tag : tags) checkTag(tag);
    if (isPlaceholder() || tags.empty()) return std::nullopt;
    Command cmd{path(), "bbox"};
    for (const std::string& tag : tags) cmd.emplace_back(tag);
    std::string answer = eval(cmd);
    if (answer.empty()) return std::nullopt;
    return parseBox(answer);
}

Box Canvas::bbox(const Handle& item) const {
    if (!usable(*this, item)) return Box{};
    return parseBox(eval({path(), "bbox", item.ref()}));
}

void Canvas::move(const std::string& tag, double dx, double dy) const {
    checkTag(tag);
    if (!isPlaceholder()) exec({path(), "move", tag, dx, dy});
}

void Canvas::move(const Handle& item, double dx, double dy) const {
    if (usable(*this, item)) exec({path(), "move", item.ref(), dx, dy});
}

namespace {
// raise or lower a tag, just above (below) the items of another tag when
// one is given.
void restack(const Canvas& c, const char* verb, const std::string& tag, const std::string& other) {
    // The checks run before the placeholder test, so a tag is checked even when nothing will be
    // sent.
    checkTag(tag);
    if (!other.empty()) checkTag(other);
    if (c.isPlaceholder()) return;
    // When another tag is given, Tk restacks the items just above or below that tag's items rather
    // than at the very top or bottom.
    Command cmd{c.path(), verb, tag};
    if (!other.empty()) cmd.emplace_back(other);
    exec(cmd);
}
}  // namespace

void Canvas::raise(const std::string& tag) const { restack(*this, "raise", tag, ""); }

void Canvas::raise(const std::string& tag, const std::string& aboveTag) const {
    restack(*this, "raise", tag, aboveTag);
}

void Canvas::raise(const Handle& item) const {
    if (usable(*this, item)) exec({path(), "raise", item.ref()});
}

void Canvas::lower(const std::string& tag) const { restack(*this, "lower", tag, ""); }

void Canvas::lower(const std::string& tag, const std::string& belowTag) const {
    restack(*this, "lower", tag, belowTag);
}

void Canvas::lower(const Handle& item) const {
    if (usable(*this, item)) exec({path(), "lower", item.ref()});
}

std::vector<double> Canvas::coords(const Handle& item) const {
    if (!usable(*this, item)) return {};
    return toDoubles(eval({path(), "coords", item.ref()}));
}

// Tk answers the coordinates of the first item carrying the tag, not every matching item.
std::vector<double> Canvas::coords(const std::string& tag) const {
    checkTag(tag);
    if (isPlaceholder()) return {};
    return toDoubles(eval({path(), "coords", tag}));
}

namespace {
Command coordsCommand(const std::string& canvas, const std::string& tagOrId,
                      const std::vector<double>& coords) {
    Command cmd{canvas, "coords", tagOrId};
    for (double c : coords) cmd.emplace_back(c);
    return cmd;
}
}  // namespace

void Canvas::setCoords(const Handle& item, const std::vector<double>& coords) const {
    if (usable(*this, item)) exec(coordsCommand(path(), item.ref(), coords));
}

void Canvas::setCoords(const std::string& tag, const std::vector<double>& coords) const {
    checkTag(tag);
    if (isPlaceholder()) return;
    // Tk's coords sets only the first item of a tag; each one is set here.
    for (long id : ids(tag)) exec(coordsCommand(path(), std::to_string(id), coords));
}

// Tk applies the options to every item that carries the tag.
void Canvas::itemconfigure(const std::string& tag, const Options& options) const {
    checkTag(tag);
    if (isPlaceholder()) return;
    Command cmd{path(), "itemconfigure", tag};
    appendOptions(cmd, options);
    exec(cmd);
}

std::string Canvas::itemcget(const std::string& tag, const std::string& option) const {
    checkTag(tag);
    if (isPlaceholder()) return "";
    return eval({path(), "itemcget", tag, option});
}

void Canvas::addtag(const std::string& newTag, const std::string& withTag) const {
    checkTag(withTag);
    if (!isPlaceholder()) exec({path(), "addtag", newTag, "withtag", withTag});
}

// Removes tagToDelete from the items matched by tag; only the first argument is checked.
void Canvas::dtag(const std::string& tag, const std::string& tagToDelete) const {
    checkTag(tag);
    if (!isPlaceholder()) exec({path(), "dtag", tag, tagToDelete});
}

void Canvas::remove(const Handle& item) const {
    if (usable(*this, item)) exec({path(), "delete", item.ref()});
}

void Canvas::remove(const std::string& tag) const {
    checkTag(tag);
    if (!isPlaceholder()) exec({path(), "delete", tag});
}

// A placeholder canvas maps window x to canvas x unchanged; otherwise Tk adds the current scroll
// offset.
double Canvas::canvasx(int x) const {
    if (isPlaceholder()) return x;
    return toDouble(eval({path(), "canvasx", x}));
}

double Canvas::canvasy(int y) const {
    if (isPlaceholder()) return y;
    return toDouble(eval({path(), "canvasy", y}));
}

void Canvas::scanMark(int x, int y) const {
    if (!isPlaceholder()) exec({path(), "scan", "mark", x, y});
}

void Canvas::scanDragto(int x, int y, int gain) const {
    if (!isPlaceholder()) exec({path(), "scan", "dragto", x, y, gain});
}

// A placeholder canvas gives a default Undo and installs no binding; otherwise the returned Undo
// is the result installBinding gives for this binding.
Undo Canvas::bind(const std::string& tag, const BindOptions& options, Handler handler) const {
    checkTag(tag);
    if (isPlaceholder()) return Undo();
    return installBinding({path(), "bind", tag}, widgetOwner(path()), options, std::move(handler),
                          false);
}

// bind overloads and bindXY wrap their handler and end in the first bind, so the tag check and the
// placeholder rule apply to them too.
Undo Canvas::bind(const std::string& tag, const std::string& pattern, Action handler,
                  bool additional) const {
    return bind(tag, BindOptions{false, additional, pattern, ""},
                actionHandler(std::move(handler)));
}

Undo Canvas::bindXY(const std::string& tag, const std::string& pattern, const std::string& fields,
                    std::function<void(int, int)> handler, bool additional) const {
    return bind(tag, BindOptions{false, additional, pattern, fields},
                xyHandler(std::move(handler)));
}

// Binds the event to a named Tcl proc, passing the event fields and the extra words, instead of to
// a C++ handler.
Undo Canvas::bindProc(const std::string& tag, const std::string& pattern, const std::string& proc,
                      const std::string& fields, const std::vector<std::string>& words,
                      bool additional) const {
    checkTag(tag);
    if (isPlaceholder()) return Undo();
    return installProcBinding({path(), "bind", tag}, pattern, proc, fields, words, additional);
}

// Creates the widget with createWidget under the given parent, with Kind::Canvas and the options
// passed.
Canvas canvas(const Parent& parent, const Options& options) {
    return createWidget(Kind::Canvas, parent, options);
}

}  // namespace tk
