#include "transitions/TransitionCanvas.h"

#include "charts/ChartLookups.h"
#include "transitions/LoopGeometry.h"
#include "transitions/TransitionGeometry.h"
#include "transitions/TransitionRecords.h"

namespace qob::transitions {

bool itemExists(const Handle& item) {
    if (item.isPlaceholder()) return false;
    std::string type;
    return tk::tryEval({item.path(), "type", item.ref()}, &type) && !type.empty();
}

bool transitionDrawn(const TransInfo& t) { return itemExists(t.tline) && itemExists(t.ttext); }

namespace {
// The type of the lowest item carrying the state's name (its tag word). Tk's
// "type" stops at the first item it finds, which a search for every item of
// the tag would not. State names hold letters and digits only, so the name
// is a plain tag.
StateType kindOnCanvas(const State& s, const Handle& canvas) {
    if (canvas.isPlaceholder()) return StateType::Atomic;
    return tk::eval({canvas.path(), "type", s.name}) == "rectangle" ? StateType::Decomposed
                                                                    : StateType::Atomic;
}
}  // namespace

StateType stateKindOnCanvas(const EditorCell&, const State& s, const Handle& canvas) {
    return kindOnCanvas(s, canvas);
}

void StateKinds::walk() {
    if (walked_) return;
    walked_ = true;
    if (canvas_.isPlaceholder()) return;
    const std::vector<std::string> ids = tk::splitList(tk::eval({canvas_.path(), "find", "all"}));
    position_.reserve(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) position_.emplace(tk::toInt(ids[i]), i);
}

bool StateKinds::exists(const Handle& item) {
    if (!oneWalk_) return itemExists(item);
    walk();
    return item.path() == canvas_.path() && position_.count(item.itemId()) > 0;
}

StateType shapeKind(const State& s) {
    switch (s.drawobj.kind()) {
        case StateObj::Kind::D:
        case StateObj::Kind::DefD:
            return StateType::Decomposed;
        case StateObj::Kind::A:
        case StateObj::Kind::DefA:
            break;
    }
    return StateType::Atomic;
}

StateType StateKinds::of(const State& s) { return shapeKind(s); }

int countJoiningTransitions(const EditorCell& cell, const State& a, const State& b) {
    const ZevadOduda chart = charts::getSeqZevadOdudawithState(cell, a);
    return countJoining(chart.asSeq()->trans, a, b);
}

TransInfo placeLine(const TransInfo& t, StateType fromKind, StateType toKind, int count) {
    const LineLayout l = layoutLine(fromKind, t.frombb, toKind, t.tobb, count, t.uid);
    if (!t.tline.isPlaceholder()) {
        t.tline.itemCommand("coords", {l.from.x, l.from.y, l.middle.x, l.middle.y, l.to.x, l.to.y});
    }
    TransInfo r = t;
    r.midpoint = l.midpoint;
    r.c = l.c;
    return r;
}

TransInfo drawTransLine(const EditorCell& cell, const TransInfo& t, const Handle&) {
    const int count = countJoiningTransitions(cell, t.fromstate, t.tostate);
    return placeLine(t, shapeKind(t.fromstate), shapeKind(t.tostate), count);
}

TransInfo chooseLabelSide(const EditorCell&, const TransInfo& t) {
    TransInfo r = t;
    if (std::optional<Orientation> side = labelSideFromOffset(t.c)) {
        r.ttextpos = *side;
    } else {
        const Box line = tk::bboxOf({t.tline});
        r.ttextpos = labelSideForMixedOffset(
            t.c, calcSlope(static_cast<long long>(line.x2) - line.x1,
                           static_cast<long long>(line.y2) - line.y1));
    }
    return r;
}

namespace {
void moveItem(const Handle& item, const Point& d) {
    if (d.x != 0 || d.y != 0) item.itemCommand("move", {d.x, d.y});
}
}  // namespace

void moveTransCommand(const EditorCell&, const TransInfo& t) {
    if (transitionDrawn(t)) placeLineLabel(t);
}

void placeLineLabel(const TransInfo& t) {
    const Box line = tk::bboxOf({t.tline});
    const Box label = tk::bboxOf({t.ttext});
    moveItem(t.ttext, lineLabelMove(t.ttextpos, line, label, t.midpoint));
}

void placeLoop(const Handle& line, Orientation side, const State& s, const Handle& label) {
    if (!itemExists(line)) return;
    const Point centre = calcOffset(side, stateFBBox(s));
    tk::Command coords;
    for (const Point& p : calcLoopPoints(side, centre)) {
        coords.emplace_back(p.x);
        coords.emplace_back(p.y);
    }
    line.itemCommand("coords", coords);
    if (!itemExists(label)) return;
    const Box loopBox = tk::bboxOf({line});
    const Box labelBox = tk::bboxOf({label});
    moveItem(label, loopLabelMove(side, loopBox, labelBox));
}

namespace {
void rewriteMovewithTags(const Handle& item, const std::string& newName) {
    if (!itemExists(item)) return;
    std::vector<std::string> tags = tk::splitList(item.cget("-tags"));
    for (std::string& word : tags) word = rewriteMovewithTag(newName, word);
    item.configure({{"-tags", tk::List{std::move(tags)}}});
}
}  // namespace

TransInfo updateTransTags(const State&, const State& newState, const TransInfo& t) {
    if (t.fromstate == newState && t.tostate == newState) {
        rewriteMovewithTags(t.ttext, newState.name);
        rewriteMovewithTags(t.tline, newState.name);
    }
    return t;
}

}  // namespace qob::transitions
