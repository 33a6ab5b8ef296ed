/*
 * Places transition lines, their labels and loops on a Tk canvas. It measures boxes on the canvas,
 * passes them to the pure arithmetic of TransitionGeometry, and sends the results back as coords
 * and move commands. Single-transition paths (placeLine, placeLineLabel, placeLoop) ask the canvas
 * item by item. redrawLines does the same work for many lines in four batched rounds: state boxes,
 * line coords, line and label boxes, then label moves. CanvasItems can answer many existence
 * checks from one walk of the display list.
 */
#include "transitions/TransitionCanvas.h"

#include "charts/ChartLookups.h"
#include "tk/Canvas.h"
#include "transitions/LoopGeometry.h"
#include "transitions/TransitionGeometry.h"
#include "transitions/TransitionRecords.h"

namespace qob::transitions {

bool itemExists(const Handle& item) {
    // A placeholder names no item, so the canvas is not asked; otherwise a failed or empty "type"
    // answer means the id no longer exists.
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
    // Only a rectangle counts as Decomposed; any other type, and the empty answer for a missing
    // item, fall to Atomic.
    return tk::eval({canvas.path(), "type", s.name}) == "rectangle" ? StateType::Decomposed
                                                                    : StateType::Atomic;
}
}  // namespace

StateType stateKindOnCanvas(const EditorCell&, const State& s, const Handle& canvas) {
    return kindOnCanvas(s, canvas);
}

void CanvasItems::walk() {
    // The walk runs at most once per object; items created after it are not in ids_.
    if (walked_) return;
    walked_ = true;
    if (canvas_.isPlaceholder()) return;
    const std::vector<std::string> ids = tk::splitList(tk::eval({canvas_.path(), "find", "all"}));
    ids_.reserve(ids.size());
    for (const std::string& id : ids) ids_.insert(tk::toInt(id));
}

bool CanvasItems::exists(const Handle& item) {
    // Without oneWalk each query is its own Tk round trip.
    if (!oneWalk_) return itemExists(item);
    walk();
    // An item on another canvas is reported absent even if its id matches, since ids_ holds only
    // this canvas's ids.
    return item.path() == canvas_.path() && ids_.count(item.itemId()) > 0;
}

StateType shapeKind(const State& s) {
    // D and DefD map to Decomposed; A and DefA break out to the Atomic return below.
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

int countJoiningTransitions(const EditorCell& cell, const State& a, const State& b) {
    // Only transitions of the sequential chart that holds a are counted.
    const ZevadOduda chart = charts::getSeqZevadOdudawithState(cell, a);
    return countJoining(chart.asSeq()->trans, a, b);
}

TransInfo placeLine(const TransInfo& t, StateType fromKind, StateType toKind, int count) {
    // uid is the line's rank among the count lines joining the two states; for example, count 3
    // with uid 1 gives a straight line.
    const LineLayout l = layoutLine(fromKind, t.frombb, toKind, t.tobb, count, t.uid);
    // A placeholder line still gets its geometry; only the canvas write is skipped.
    if (!t.tline.isPlaceholder()) {
        t.tline.itemCommand("coords", {l.from.x, l.from.y, l.middle.x, l.middle.y, l.to.x, l.to.y});
    }
    // The result is a copy whose boxes are kept as given, not re-measured; only midpoint and c
    // change.
    TransInfo r = t;
    r.midpoint = l.midpoint;
    r.c = l.c;
    return r;
}

TransInfo drawTransLine(const EditorCell& cell, const TransInfo& t, const Handle&) {
    const int count = countJoiningTransitions(cell, t.fromstate, t.tostate);
    // The kinds come from the state records, so no canvas search is made, and the canvas argument
    // is unused.
    return placeLine(t, shapeKind(t.fromstate), shapeKind(t.tostate), count);
}

namespace {

FBox toFBox(const Box& b) {
    return FBox{static_cast<float>(b.x1), static_cast<float>(b.y1), static_cast<float>(b.x2),
                static_cast<float>(b.y2)};
}

// The side a line's offset and box choose for its label.
Orientation sideFor(const FPoint& c, const Box& line) {
    // Same-sign offsets decide the side alone; mixed signs fall back to the line box's class, with
    // widths formed in long long.
    if (std::optional<Orientation> side = labelSideFromOffset(c)) return *side;
    return labelSideForMixedOffset(
        c, calcSlope(static_cast<long long>(line.x2) - line.x1,
                     static_cast<long long>(line.y2) - line.y1));
}

}  // namespace

std::vector<FBox> stateBoxes(const Handle& canvas, const std::vector<State>& states) {
    // out is sized up front so measured boxes can be written back by index, keeping the order of
    // states.
    std::vector<FBox> out(states.size());
    std::vector<std::vector<Handle>> groups;
    std::vector<size_t> measured;
    for (size_t i = 0; i < states.size(); ++i) {
        const State& s = states[i];
        if (s.drawobj == A(nullCOval())) {
            out[i] = stateFBBox(s);  // not drawn: its stored box
            continue;
        }
        // measured[k] records which state the k-th group belongs to, because groups skips the
        // states that are not measured.
        groups.push_back(s.drawobj.items());
        measured.push_back(i);
    }
    // One request measures every group; a group with no box comes back empty and becomes a zero
    // Box.
    const std::vector<std::optional<Box>> boxes = tk::Canvas(canvas).bboxes(groups);
    for (size_t k = 0; k < measured.size(); ++k) {
        out[measured[k]] = toFBox(boxes[k].value_or(Box{}));
    }
    return out;
}

std::vector<TransInfo> redrawLines(const Handle& canvas, const std::vector<LineRedraw>& lines,
                                   const std::function<void(const base::UserError&)>& failed) {
    const tk::Canvas c(canvas);
    // The states' boxes, each state measured once.
    std::vector<State> states;
    // Keyed by the tags of a state's label and both shape items, so a state shared by several
    // lines is measured once: lines S to T and T to U put three states in the list, not four.
    std::unordered_map<std::string, size_t> stateAt;
    auto indexOf = [&](const State& s) {
        auto [it, added] = stateAt.emplace(
            s.ctex.tag() + '\n' + s.drawobj.first().tag() + '\n' + s.drawobj.inner().tag(),
            states.size());
        if (added) states.push_back(s);
        return it->second;
    };
    std::vector<std::pair<size_t, size_t>> ends;
    ends.reserve(lines.size());
    // ends[i] holds the indices of lines[i]'s two states, read back once stateBoxes has run.
    for (const LineRedraw& l : lines) ends.emplace_back(indexOf(l.t.fromstate), indexOf(l.t.tostate));
    const std::vector<FBox> boxes = stateBoxes(canvas, states);

    // The points of every line.
    std::vector<TransInfo> placed;
    placed.reserve(lines.size());
    std::vector<std::pair<Handle, std::vector<double>>> points;
    points.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        TransInfo t = lines[i].t;
        t.frombb = boxes[ends[i].first];
        t.tobb = boxes[ends[i].second];
        const LineLayout l = layoutLine(shapeKind(t.fromstate), t.frombb, shapeKind(t.tostate),
                                        t.tobb, lines[i].count, t.uid);
        points.emplace_back(t.tline, std::vector<double>{double(l.from.x), double(l.from.y),
                                                         double(l.middle.x), double(l.middle.y),
                                                         double(l.to.x), double(l.to.y)});
        t.midpoint = l.midpoint;
        t.c = l.c;
        placed.push_back(std::move(t));
    }
    // All coords are set in one request before any line is measured, so the next bbox round sees
    // the new shapes.
    c.setCoordsEach(points);

    // The sides, from the lines' new boxes, and the labels' moves.
    std::vector<std::vector<Handle>> measure;
    // Line and label boxes interleave: entry 2i is line i and entry 2i + 1 is its label.
    measure.reserve(2 * placed.size());
    for (const TransInfo& t : placed) {
        measure.push_back({t.tline});
        measure.push_back({t.ttext});
    }
    const std::vector<std::optional<Box>> measured = c.bboxes(measure);
    std::vector<TransInfo> out;
    out.reserve(placed.size());
    std::vector<tk::Canvas::Offset> moves;
    for (size_t i = 0; i < placed.size(); ++i) {
        TransInfo& t = placed[i];
        const Box line = measured[2 * i].value_or(Box{});
        const Box label = measured[2 * i + 1].value_or(Box{});
        t.ttextpos = sideFor(t.c, line);
        try {
            // This throws for a flat line box: a missing line measures as a zero Box, W = H = 0,
            // class Horiz, and the record is dropped.
            const Point d = lineLabelMove(t.ttextpos, line, label, t.midpoint);
            moves.push_back({t.ttext, double(d.x), double(d.y)});
            out.push_back(t);
        } catch (const base::UserError& e) {
            failed(e);
        }
    }
    // Moves go out in one request only after every label has been computed.
    c.moveEach(moves);
    return out;
}

TransInfo chooseLabelSide(const EditorCell&, const TransInfo& t) {
    TransInfo r = t;
    // The line's box is asked for only when the offset leaves the side open.
    const std::optional<Orientation> side = labelSideFromOffset(t.c);
    r.ttextpos = side ? *side : sideFor(t.c, tk::bboxOf({t.tline}));
    return r;
}

namespace {
void moveItem(const Handle& item, const Point& d) {
    // A zero move sends nothing to Tk.
    if (d.x != 0 || d.y != 0) item.itemCommand("move", {d.x, d.y});
}
}  // namespace

void moveTransCommand(const EditorCell&, const TransInfo& t) {
    // Deleted items are skipped instead of being measured as empty boxes, which would make
    // lineLabelMove fail.
    if (transitionDrawn(t)) placeLineLabel(t);
}

void placeLineLabel(const TransInfo& t) {
    const Box line = tk::bboxOf({t.tline});
    const Box label = tk::bboxOf({t.ttext});
    // lineLabelMove gives a delta from the label's current box, so the label must be measured
    // where it stands now.
    moveItem(t.ttext, lineLabelMove(t.ttextpos, line, label, t.midpoint));
}

void placeLoop(const Handle& line, Orientation side, const State& s, const Handle& label) {
    if (!itemExists(line)) return;
    // The loop's centre is offset from the state's stored box, not from a fresh canvas
    // measurement.
    const Point centre = calcOffset(side, stateFBBox(s));
    tk::Command coords;
    // Points are flattened into x, y pairs for the coords command.
    for (const Point& p : calcLoopPoints(side, centre)) {
        coords.emplace_back(p.x);
        coords.emplace_back(p.y);
    }
    line.itemCommand("coords", coords);
    // The label is placed only after the loop's coords are set, because its move depends on the
    // loop's new box.
    if (!itemExists(label)) return;
    const Box loopBox = tk::bboxOf({line});
    const Box labelBox = tk::bboxOf({label});
    moveItem(label, loopLabelMove(side, loopBox, labelBox));
}

namespace {
void rewriteMovewithTags(const Handle& item, const std::string& newName) {
    if (!itemExists(item)) return;
    std::vector<std::string> tags = tk::splitList(item.cget("-tags"));
    // Every word goes through rewriteMovewithTag and the whole list is written back in one
    // configure.
    for (std::string& word : tags) word = rewriteMovewithTag(newName, word);
    item.configure({{"-tags", tk::List{std::move(tags)}}});
}
}  // namespace

TransInfo updateTransTags(const State&, const State& newState, const TransInfo& t) {
    // Only a loop whose two ends both equal newState is touched; the old state is not consulted.
    if (t.fromstate == newState && t.tostate == newState) {
        rewriteMovewithTags(t.ttext, newState.name);
        rewriteMovewithTags(t.tline, newState.name);
    }
    return t;
}

}  // namespace qob::transitions
