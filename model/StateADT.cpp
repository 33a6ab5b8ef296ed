/*
 * Implements the state record: placeholder handles, the StateObj shape variant, comparisons and
 * printing, setters that return changed copies, and the operations on one state's canvas items.
 * Canvas operations visit items in a fixed order, either through allItems (label, then shapes) or
 * through StateObj::items (shapes only, outer before inner). Every setter returns a copy. Only
 * setStateName also talks to Tk, rewriting the label text and every item's tag list before it
 * returns the renamed copy. stateBBox reads the stored loc while the shape is still a placeholder
 * oval, and otherwise asks Tk.
 */
#include "model/StateADT.h"

namespace qob {

// ---------------------------------------------------------------------------
// Placeholders

Handle nullWidget(tk::HandleClass cls, tk::Kind kind) { return Handle::placeholder(cls, kind); }
// Each call makes a new placeholder. Because all placeholders compare equal, nullState's
// A(nullCOval()) matches any other A of a placeholder oval, and stateBBox relies on that match.
Handle nullCText() { return nullWidget(tk::HandleClass::CanvasItem, tk::Kind::Text); }
Handle nullCOval() { return nullWidget(tk::HandleClass::CanvasItem, tk::Kind::Oval); }
Handle nullCRect() { return nullWidget(tk::HandleClass::CanvasItem, tk::Kind::Rectangle); }

// ---------------------------------------------------------------------------
// StateType

std::string show(StateType type) {
    // The enum has two values, so anything other than Atomic shows as "Decomposed".
    return type == StateType::Atomic ? "Atomic" : "Decomposed";
}

std::string show(const std::vector<StateType>& types) {
    return showList(types, [](StateType t) { return show(t); });
}

// ---------------------------------------------------------------------------
// StateObj

StateObj::StateObj() : StateObj(Kind::A, Handle(), Handle()) {}

// The constructor is private, so only the default constructor and the four friend factories build
// a StateObj, and the kind always says how many of the two handles carry meaning.
StateObj::StateObj(Kind kind, Handle first, Handle inner)
    : kind_(kind), first_(std::move(first)), inner_(std::move(inner)) {}

std::vector<Handle> StateObj::items() const {
    // A and D leave out their unused inner placeholder, so callers never bind, delete or outline
    // it.
    if (kind_ == Kind::DefA || kind_ == Kind::DefD) return {first_, inner_};
    return {first_};
}

bool StateObj::operator==(const StateObj& o) const {
    if (kind_ != o.kind_) return false;
    if (first_ != o.first_) return false;
    // The inner handle is compared only for DefA and DefD. Two A values with the same oval are
    // equal whatever inner_ holds.
    return (kind_ != Kind::DefA && kind_ != Kind::DefD) || inner_ == o.inner_;
}

StateObj A(Handle oval) { return StateObj(StateObj::Kind::A, std::move(oval), Handle()); }
StateObj D(Handle rectangle) {
    return StateObj(StateObj::Kind::D, std::move(rectangle), Handle());
}
StateObj DefA(Handle outer, Handle inner) {
    return StateObj(StateObj::Kind::DefA, std::move(outer), std::move(inner));
}
StateObj DefD(Handle outer, Handle inner) {
    return StateObj(StateObj::Kind::DefD, std::move(outer), std::move(inner));
}

// ---------------------------------------------------------------------------
// State

bool identical(const State& a, const State& b) {
    // operator== covers only ctex and drawobj; this test adds the name, the type and the box.
    return a.name == b.name && a == b && a.stype == b.stype && a.loc == b.loc;
}

int compare(const State& a, const State& b) {
    // Equality here means the same items, but the ordering below goes by name. Two states with
    // equal items and different names give 0. Two with different items and the same name give -1,
    // because a <= b holds.
    if (a == b) return 0;
    return a <= b ? -1 : 1;
}

// When the names are equal, min gives a and max gives b, so the two never return the same object
// for such a pair.
const State& min(const State& a, const State& b) { return a <= b ? a : b; }
const State& max(const State& a, const State& b) { return a <= b ? b : a; }

State nullState(const std::string& name) {
    State s;
    s.name = name;
    s.ctex = nullCText();
    s.stype = StateType::Atomic;
    s.drawobj = A(nullCOval());
    // An all-zero loc makes stateBBox give (1, 1, -1, -1), because the box shrinks by one on each
    // side.
    s.loc = Box{};
    return s;
}

bool isDefault(const State& s) {
    return s.drawobj.kind() == StateObj::Kind::DefA || s.drawobj.kind() == StateObj::Kind::DefD;
}
bool isDecomp(const State& s) { return s.stype == StateType::Decomposed; }
bool isAtomic(const State& s) { return !isDecomp(s); }

std::string show(const State& s) { return s.name; }

std::string show(const std::vector<State>& states) {
    return showList(states, [](const State& s) { return s.name; });
}

std::ostream& operator<<(std::ostream& out, const State& s) { return out << s.name; }

// ---------------------------------------------------------------------------
// Pure accessors, setters and tests

std::string stateLabel(const State& s) { return s.name; }
StateObj stateDrawobj(const State& s) { return s.drawobj; }
StateType stateType(const State& s) { return s.stype; }

namespace {

// A copy of the state with one field replaced by member = value.
template <class Field>
State withField(const State& s, Field State::*member, const Field& value) {
    // The state is copied first and the field is then set through the member pointer, so the
    // caller's state stays unchanged.
    State out = s;
    out.*member = value;
    return out;
}

}  // namespace

State setStateLoc(const Box& loc, const State& s) { return withField(s, &State::loc, loc); }
State setStateObj(const StateObj& obj, const State& s) { return withField(s, &State::drawobj, obj); }
State setStateType(StateType type, const State& s) { return withField(s, &State::stype, type); }
State setStateText(const Handle& ctex, const State& s) { return withField(s, &State::ctex, ctex); }

bool hasLabel(const std::string& text, const State& s) { return text == s.name; }

bool nameeq(const State& a, const State& b) { return a == b && a.name == b.name; }

std::string renameTagWord(const std::string& oldName, const std::string& newName,
                          const std::string& word) {
    // The order matters only for the equality test, which comes last: no
    // prefix here is a prefix of another.
    static const char* const kPrefixes[] = {"movewith", "text",      "rectangle",
                                            "oval",     "outeroval", "outerrectangle"};
    for (const char* prefix : kPrefixes) {
        // rfind(prefix, 0) == 0 tests for the prefix at the start of the word. With old name "S1"
        // and new name "Go", "ovalS1" becomes "ovalGo" and "textfoo" becomes "textGo". The
        // prefixes are tested before the name, so for old name "ovalX" the word "ovalX" also
        // becomes "ovalGo".
        if (word.rfind(prefix, 0) == 0) return prefix + newName;
    }
    // This is reached only by words with none of the prefixes. "S1" becomes "Go", while "S1x"
    // stays as it is.
    if (word == oldName) return newName;
    return word;
}

// ---------------------------------------------------------------------------
// Canvas operations

namespace {

// Label first, then the shapes.
std::vector<Handle> allItems(const State& s) {
    // The label goes first, so every binding or rename loop touches it before the shapes.
    std::vector<Handle> items{s.ctex};
    for (const Handle& h : s.drawobj.items()) items.push_back(h);
    return items;
}

}  // namespace

Box stateBBox(const State& s) {
    // Holds exactly when the shape is A of a placeholder oval: the state has
    // not been drawn, so its stored box stands for it.
    if (s.drawobj == A(nullCOval())) {
        // A loc of (10, 20, 110, 60) gives (11, 21, 109, 59).
        return Box{s.loc.x1 + 1, s.loc.y1 + 1, s.loc.x2 - 1, s.loc.y2 - 1};
    }
    // Only the shape items are measured; the label text is not part of the box.
    return tk::bboxOf(s.drawobj.items());
}

FBox stateFBBox(const State& s) {
    Box b = stateBBox(s);
    return FBox{static_cast<float>(b.x1), static_cast<float>(b.y1), static_cast<float>(b.x2),
                static_cast<float>(b.y2)};
}

tk::Undo stateObjBindXY(const State& s, const std::string& pattern,
                        std::function<void(int, int)> handler) {
    tk::Undo last;
    // Each item is bound in turn, and the loop keeps only the undo action returned by the last
    // call.
    for (const Handle& item : allItems(s)) last = item.bindXY(pattern, "XY", handler, false);
    return last;
}

tk::Undo stateObjBindArgs(const State& s, const tk::BindOptions& options, tk::Handler handler) {
    tk::Undo last;
    for (const Handle& item : allItems(s)) last = item.bind(options, handler);
    return last;
}

tk::Undo stateTextBindArgs(const State& s, const tk::BindOptions& options, tk::Handler handler) {
    return s.ctex.bind(options, std::move(handler));
}

// Deleting and raising name the items by id even for a placeholder, so a
// placeholder's command reaches Tcl, fails and leaves only the layer's report.
void stateDelOutlines(const State& s) {
    // StateObj::items gives the outer shape before the inner one, so that is the order of
    // deletion.
    for (const Handle& item : s.drawobj.items()) item.itemCommand("delete");
}

void stateDelObjs(const State& s) {
    s.ctex.itemCommand("delete");
    stateDelOutlines(s);
}

void stateRaiseText(const State& s) { s.ctex.itemCommand("raise"); }

void setObjOutline(const StateObj& obj, const std::string& colour) {
    for (const Handle& item : obj.items()) item.configure({{"-outline", colour}});
}

void setStateFocus(const State& s, bool focused) {
    const Handle first = s.drawobj.first();
    // The outline is set when the first shape is a placeholder, whose configure does nothing, or
    // when Tk still has a window at its path. A state whose canvas has been destroyed is left
    // alone.
    if (!first.isPlaceholder() && !tk::exists(first.path())) return;
    setObjOutline(s.drawobj, focused ? kFocusOutline : kPlainOutline);
}

State setStateName(const std::string& newName, const State& s) {
    // The label is updated first. s.name still holds the old name below, which renameTagWord needs
    // in order to find the name tag.
    s.ctex.configure({{"-text", newName}});
    for (const Handle& item : allItems(s)) {
        // The tags are parsed as a Tcl list, so a name holding blanks stays one element.
        std::vector<std::string> tags = tk::splitList(item.cget("-tags"));
        bool ownTagSeen = false;
        for (std::string& tag : tags) {
            // The identifying tag (the first word of that text) names the
            // item for the binding layer; a state named like it must not take
            // it away. A later equal word is the state's name tag.
            if (!ownTagSeen && tag == item.tag()) {
                ownTagSeen = true;
                continue;
            }
            // Every tag after the identifying one is rewritten, including a later word equal to
            // the item's tag.
            tag = renameTagWord(s.name, newName, tag);
        }
        item.configure({{"-tags", tk::List{std::move(tags)}}});
    }
    // The returned copy keeps the same items, so it stays == to s but is not identical to it.
    return withField(s, &State::name, newName);
}

}  // namespace qob
