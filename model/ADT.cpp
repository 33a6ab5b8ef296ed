/*
 * Gives the chart model's value types their constructors, equality and text forms. ChartName and
 * ZevadOduda hold their nested parts through shared pointers to const nodes, so copies share
 * structure, and compound values are built only through the factory functions here. ChartBound
 * keeps three handle slots, and its kind decides how many of them count. The show functions build
 * one-line texts recursively. The remaining functions return default records filled with null
 * widget handles, and helpers that write debug text to standard output.
 */
#include "model/ADT.h"

#include <iostream>
#include <variant>

#include "base/Text.h"

namespace qob {

// ---------------------------------------------------------------------------
// Small enumerations

std::string show(WindowStatus status) {
    // Any status other than Visible prints as Invisible.
    return status == WindowStatus::Visible ? "Visible" : "Invisible";
}

std::string show(Orientation orientation) {
    switch (orientation) {
        case Orientation::Top: return "Top";
        case Orientation::Bottom: return "Bottom";
        case Orientation::LeftofLp: return "LeftofLp";
        case Orientation::RightofLp: return "RightofLp";
        case Orientation::LeftofLn: return "LeftofLn";
        case Orientation::RightofLn: return "RightofLn";
        case Orientation::None: return "None";
    }
    // Reached only for a value outside the listed enumerators, which then prints as None.
    return "None";
}

// ---------------------------------------------------------------------------
// ChartName

struct ChartName::Parts {
    // AndC uses both parts; FeedbackC and DecC use only first and leave second
    // default-constructed.
    ChartName first;
    ChartName second;
};

namespace {
const ChartName& emptyName() {
    // One shared default-constructed name, returned by reference whenever a kind has no part to
    // give. Because of it, first() and second() always return a valid reference.
    static const ChartName name;
    return name;
}
}  // namespace

ChartName::ChartName() = default;

// A SeqC has no parts, so its first() is the empty name.
const ChartName& ChartName::first() const { return parts_ ? parts_->first : emptyName(); }

const ChartName& ChartName::second() const {
    // Only AndC fills the second part, so every other kind gets the empty name here, even when
    // parts_ exists.
    return kind_ == Kind::AndC && parts_ ? parts_->second : emptyName();
}

// Compares only what each kind uses: SeqC its text, FeedbackC and DecC their one inner name, and
// AndC both parts. Names of different kinds are never equal.
bool ChartName::operator==(const ChartName& o) const {
    if (kind_ != o.kind_) return false;
    switch (kind_) {
        case Kind::SeqC: return text_ == o.text_;
        case Kind::AndC: return first() == o.first() && second() == o.second();
        case Kind::FeedbackC:
        case Kind::DecC: return first() == o.first();
    }
    return false;
}

ChartName SeqC(std::string name) {
    ChartName n;
    n.kind_ = ChartName::Kind::SeqC;
    n.text_ = std::move(name);
    return n;
}

ChartName AndC(ChartName first, ChartName second) {
    ChartName n;
    n.kind_ = ChartName::Kind::AndC;
    // The parts are immutable once built, so every copy of the result shares this one Parts
    // object.
    n.parts_ = std::make_shared<const ChartName::Parts>(
        ChartName::Parts{std::move(first), std::move(second)});
    return n;
}

ChartName FeedbackC(ChartName inner) {
    ChartName n;
    n.kind_ = ChartName::Kind::FeedbackC;
    n.parts_ = std::make_shared<const ChartName::Parts>(ChartName::Parts{std::move(inner), {}});
    return n;
}

ChartName DecC(ChartName master) {
    ChartName n;
    n.kind_ = ChartName::Kind::DecC;
    n.parts_ = std::make_shared<const ChartName::Parts>(ChartName::Parts{std::move(master), {}});
    return n;
}

// Any text becomes a plain SeqC; no compound form is parsed.
ChartName readC(const std::string& text) { return SeqC(text); }

std::string show(const ChartName& name) {
    switch (name.kind()) {
        case ChartName::Kind::SeqC: return name.text();
        // Parts are joined with no separator, so AndC(SeqC "a", SeqC "b") shows as AndCab.
        case ChartName::Kind::AndC: return "AndC" + show(name.first()) + show(name.second());
        case ChartName::Kind::FeedbackC: return "FeedbackC" + show(name.first());
        case ChartName::Kind::DecC: return "DecC" + show(name.first());
    }
    return "";
}

std::ostream& operator<<(std::ostream& out, const ChartName& name) { return out << show(name); }

// ---------------------------------------------------------------------------
// ChartBound

ChartBound::ChartBound() = default;

ChartBound::ChartBound(Kind kind, Handle a, Handle b, Handle c)
    : kind_(kind), items_{std::move(a), std::move(b), std::move(c)} {}

// The number of slots that hold meaningful handles: two for AndBound, three for SeqBound and
// FeedbackB, none for Undef.
size_t ChartBound::count() const {
    switch (kind_) {
        case Kind::Undef: return 0;
        case Kind::AndBound: return 2;
        case Kind::SeqBound:
        case Kind::FeedbackB: return 3;
    }
    return 0;
}

std::vector<Handle> ChartBound::items() const {
    // Returns copies of the counted slots only, so an Undef bound gives an empty vector.
    return std::vector<Handle>(items_.begin(), items_.begin() + count());
}

const Handle& ChartBound::field(size_t i) const {
    static const Handle none;
    // A request beyond count(), including any request on Undef, gets a shared default Handle
    // instead of a slot that the kind does not use.
    return i < count() ? items_[i] : none;
}

bool ChartBound::operator==(const ChartBound& o) const {
    if (kind_ != o.kind_) return false;
    // An outline is known by its chart-name text; its other items are
    // replaced whenever it is laid out again.
    if (kind_ == Kind::SeqBound) return items_[0] == o.items_[0];
    // Other kinds compare only their counted slots, so AndBound's unused third slot never affects
    // equality.
    for (size_t i = 0; i < count(); ++i) {
        if (items_[i] != o.items_[i]) return false;
    }
    return true;
}

ChartBound Undef() { return ChartBound(); }

ChartBound SeqBound(Handle nameText, Handle lvarText, Handle outline) {
    return ChartBound(ChartBound::Kind::SeqBound, std::move(nameText), std::move(lvarText),
                      std::move(outline));
}

ChartBound AndBound(Handle midline, Handle outline) {
    // The third slot gets a default Handle, which count() excludes.
    return ChartBound(ChartBound::Kind::AndBound, std::move(midline), std::move(outline),
                      Handle());
}

ChartBound FeedbackB(Handle feedbackText, Handle feedbackBox, Handle outline) {
    return ChartBound(ChartBound::Kind::FeedbackB, std::move(feedbackText),
                      std::move(feedbackBox), std::move(outline));
}

// ---------------------------------------------------------------------------
// ChartWnd and TransInfo text forms

std::string showChartWnd(const ChartWnd& wnd) {
    // Shows only the focus flag; for example, an unfocused window gives ChartWnd {focus: False}.
    return std::string("ChartWnd {focus: ") + (wnd.infocus ? "True" : "False") + "}";
}

std::string show(const ChartWnd& wnd) { return showChartWnd(wnd); }

std::string show(const TransInfo& t) {
    // For example, a transition from s1 to s2 with uid 7, label a/b and orientation Top gives
    // Transition s1 to s2 7 a/b With Orientation Top.
    return "Transition " + t.fromstate.name + " to " + t.tostate.name + " " +
           std::to_string(t.uid) + " " + t.com + " With Orientation " + show(t.ttextpos);
}

std::ostream& operator<<(std::ostream& out, const TransInfo& t) { return out << show(t); }

// ---------------------------------------------------------------------------
// ZevadOduda

struct ZevadOduda::Node {
    // The order of the alternatives fixes kind(): index 0 is Seq, 1 And, 2 Dec and 3 Feedback.
    std::variant<SeqChart, AndChart, DecChart, FeedbackChart> fields;
};

// A default-constructed value has no node and stands for NoDec.
ZevadOduda::ZevadOduda() = default;
ZevadOduda::ZevadOduda(SeqChart seq)
    : node_(std::make_shared<const Node>(Node{std::move(seq)})) {}
ZevadOduda::ZevadOduda(AndChart chart)
    : node_(std::make_shared<const Node>(Node{std::move(chart)})) {}
ZevadOduda::ZevadOduda(DecChart dec)
    : node_(std::make_shared<const Node>(Node{std::move(dec)})) {}
ZevadOduda::ZevadOduda(FeedbackChart feedback)
    : node_(std::make_shared<const Node>(Node{std::move(feedback)})) {}

ZevadOduda::Kind ZevadOduda::kind() const {
    // A missing node is the only way to get NoDec; every constructed alternative maps to one of
    // the other four kinds.
    if (!node_) return Kind::NoDec;
    switch (node_->fields.index()) {
        case 0: return Kind::Seq;
        case 1: return Kind::And;
        case 2: return Kind::Dec;
        default: return Kind::Feedback;
    }
}

const SeqChart* ZevadOduda::asSeq() const {
    return node_ ? std::get_if<SeqChart>(&node_->fields) : nullptr;
}
const AndChart* ZevadOduda::asAnd() const {
    return node_ ? std::get_if<AndChart>(&node_->fields) : nullptr;
}
const DecChart* ZevadOduda::asDec() const {
    return node_ ? std::get_if<DecChart>(&node_->fields) : nullptr;
}
const FeedbackChart* ZevadOduda::asFeedback() const {
    return node_ ? std::get_if<FeedbackChart>(&node_->fields) : nullptr;
}

bool ZevadOduda::operator==(const ZevadOduda& o) const {
    // Every field equality is reflexive, so a shared node equals itself.
    if (node_ == o.node_) return true;
    // Two NoDec values have equal null pointers and have already returned true. From here on, both
    // sides hold a node of the same alternative, so the pointer taken from o is never null.
    if (kind() != o.kind()) return false;
    if (const SeqChart* a = asSeq()) {
        const SeqChart* b = o.asSeq();
        return a->name == b->name && a->wnd == b->wnd && a->states == b->states &&
               a->defstate == b->defstate && a->curstate == b->curstate && a->trans == b->trans &&
               a->lvars == b->lvars;
    }
    if (const AndChart* a = asAnd()) {
        const AndChart* b = o.asAnd();
        return a->wnd == b->wnd && a->first == b->first && a->second == b->second;
    }
    if (const DecChart* a = asDec()) {
        const DecChart* b = o.asDec();
        if (a->master != b->master || a->decs.size() != b->decs.size()) return false;
        for (size_t i = 0; i < a->decs.size(); ++i) {
            // Decompositions are compared pairwise by position, so the same entries in a different
            // order are unequal.
            if (!(a->decs[i].first == b->decs[i].first) || a->decs[i].second != b->decs[i].second) {
                return false;
            }
        }
        return true;
    }
    // Only Feedback can reach this point, since the other three kinds and NoDec have already
    // returned.
    const FeedbackChart* a = asFeedback();
    const FeedbackChart* b = o.asFeedback();
    return a->wnd == b->wnd && a->inner == b->inner && a->sigs == b->sigs;
}

ZevadOduda Seq(ChartName name, ChartWnd wnd, StateList states, State defstate,
               State curstate, TransList trans, std::vector<LocalVar> lvars) {
    return ZevadOduda(SeqChart{std::move(name), std::move(wnd), std::move(states),
                               std::move(defstate), std::move(curstate), std::move(trans),
                               std::move(lvars)});
}

ZevadOduda And(ChartWnd wnd, ZevadOduda first, ZevadOduda second) {
    return ZevadOduda(AndChart{std::move(wnd), std::move(first), std::move(second)});
}

ZevadOduda Dec(ZevadOduda master, DecList decs) {
    return ZevadOduda(DecChart{std::move(master), std::move(decs)});
}

ZevadOduda Feedback(ChartWnd wnd, ZevadOduda inner, std::string sigs) {
    return ZevadOduda(FeedbackChart{std::move(wnd), std::move(inner), std::move(sigs)});
}

ZevadOduda NoDec() { return ZevadOduda(); }

namespace {

std::string showOperand(const ZevadOduda& tree) {
    // A nested chart is wrapped in brackets so its fields stay grouped in the parent's text; an
    // empty one prints as the bare word NoDec.
    if (tree.isNoDec()) return "NoDec";
    return "(" + show(tree) + ")";
}

std::string showLocalVar(const LocalVar& v) {
    return "(" + quotedForm(v.name) + "," + quotedForm(v.eq) + "," + quotedForm(v.value) + ")";
}

std::string showDecomposition(const Decomposition& d) {
    // Only the name of the pair's first member is shown, followed by the full text of its chart.
    return "(" + d.first.name + "," + show(d.second) + ")";
}

}  // namespace

std::string show(const ZevadOduda& tree) {
    // A sequential chart lists its states and its default and current states by name only, while
    // transitions and local variables use their own text forms.
    if (const SeqChart* s = tree.asSeq()) {
        return "Seq " + show(s->name) + " " + showChartWnd(s->wnd) + " " +
               showList(s->states, [](const State& state) { return state.name; }) + " " +
               s->defstate.name + " " + s->curstate.name + " " +
               showList(s->trans, [](const TransInfo& t) { return show(t); }) + " " +
               showList(s->lvars, showLocalVar);
    }
    if (const AndChart* a = tree.asAnd()) {
        return "And " + showChartWnd(a->wnd) + " " + showOperand(a->first) + " " +
               showOperand(a->second);
    }
    if (const DecChart* d = tree.asDec()) {
        return "Dec " + showOperand(d->master) + " " + showList(d->decs, showDecomposition);
    }
    if (const FeedbackChart* f = tree.asFeedback()) {
        return "Feedback " + showChartWnd(f->wnd) + " " + showOperand(f->inner) + " " +
               quotedForm(f->sigs);
    }
    // Only a value with no node reaches here.
    return "NoDec";
}

std::ostream& operator<<(std::ostream& out, const ZevadOduda& tree) { return out << show(tree); }

// ---------------------------------------------------------------------------
// Placeholders and default records

Handle nullCLine() { return nullWidget(tk::HandleClass::CanvasItem, tk::Kind::Line); }
Handle nullCanvas() { return nullWidget(tk::HandleClass::Canvas, tk::Kind::Canvas); }
Handle nullWindow() { return nullWidget(tk::HandleClass::Toplevel, tk::Kind::Toplevel); }

TransInfo transInfo() {
    // The result has placeholder states named Null, an empty label, default geometry, null line
    // and text handles, orientation Top and uid 0, for callers to overwrite.
    TransInfo t;
    t.fromstate = nullState("Null");
    t.tostate = nullState("Null");
    t.com = "";
    t.frombb = FBox{};
    t.tobb = FBox{};
    t.midpoint = Point{};
    t.c = FPoint{};
    t.tline = nullCLine();
    t.ttext = nullCText();
    t.ttextpos = Orientation::Top;
    t.uid = 0;
    return t;
}

ChartWnd chartWnd() {
    // The default window is visible but not focused, has null canvas and window handles, and has
    // an Undef bound until it is laid out.
    ChartWnd w;
    w.canv = nullCanvas();
    w.cwnd = nullWindow();
    w.status = WindowStatus::Visible;
    w.boundbox = Undef();
    w.infocus = false;
    return w;
}

// Default selection: the default point paired with a null rectangle handle.
Selection selection() { return Selection{Point{}, nullCRect()}; }

// ---------------------------------------------------------------------------
// Debug output

std::string bugreport() {
    return "Bug: Please email this output to qob-maintainers@example.org. Thankyou! ";
}

std::string quotedForm(const std::string& text) { return base::quotedForm(text); }

// Joins with single spaces and adds no trailing space; an empty list gives the empty string.
std::string debugStr(const std::vector<std::string>& texts) {
    std::string out;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) out += ' ';
        out += texts[i];
    }
    return out;
}

void printDebug(const std::string& message) {
    // The prefix is quoted together with the message, and std::endl flushes so the line appears at
    // once.
    std::cout << quotedForm("Debug: " + message) << std::endl;
}

// Joins the texts with single spaces, then prints them as one debug line.
void printLDebug(const std::vector<std::string>& texts) { printDebug(debugStr(texts)); }

}  // namespace qob
