#include "transitions/Transition.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>

#include "base/Failure.h"
#include "charts/ChartEdits.h"
#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "dialogs/QueryDialogs.h"
#include "tk/Widgets.h"
#include "outlines/Bindings.h"
#include "transitions/LoopGeometry.h"
#include "transitions/TransitionCanvas.h"
#include "transitions/TransitionRecords.h"

namespace qob::transitions {

namespace {

// Binds a press of button 1 on the item to turning the loop held in the
// chart.
void bindLoopTurn(const EditorCell& cell, const Handle& item, const TransInfo& loop) {
    item.bind("<ButtonPress-1>", [cell, loop] {
        moveLoopOrient(cell, [cell, loop] { return charts::updateT(cell, loop); });
    });
}

// Runs the body; when it fails, deletes the items it has made so far (the
// label the caller made among them) and passes the failure on.
template <class Body>
void deletingOnFailure(const std::vector<Handle>& items, Body&& body) {
    try {
        body();
    } catch (...) {
        for (const Handle& item : items) item.destroy();
        throw;
    }
}

// The item of a line from `from` to `to` of the chart of that name, at the
// placeholder points that its placement replaces.
Handle createLineItem(const Handle& canvas, const ChartName& chart, const State& from,
                      const State& to) {
    return tk::createItem(canvas, tk::Kind::Line, {1, 1, 10, 10, 20, 20},
                          {{"-smooth", "on"}, {"-arrow", "last"}},
                          {"chart", "inchart" + show(chart), "transition", "from" + from.name,
                           "to" + to.name});
}

// The item of a loop on the state, likewise.
Handle createLoopItem(const Handle& canvas, const ChartName& chart, const State& s) {
    return tk::createItem(canvas, tk::Kind::Line, {0, 0, 0, 1},
                          {{"-smooth", "on"}, {"-splinesteps", 100}, {"-arrow", "last"}},
                          {"chart", "inchart" + show(chart), "looptransition", "movewith" + s.name,
                           "ifnewmovewith" + s.name});
}

void drawNewLine(const EditorCell& cell, const State& from, const State& to, const Handle& label,
                 int number, Orientation side) {
    std::vector<Handle> made{label};
    Handle canvas, window;
    TransInfo r;
    deletingOnFailure(made, [&] {
        const ChartName name = charts::getSeqChartName(charts::getFocusChart(cell));
        canvas = charts::getFocusCanvas(cell);
        window = charts::getFocusWindow(cell);
        TransInfo t = transInfo();
        t.frombb = stateFBBox(from);
        t.tobb = stateFBBox(to);
        t.tline = createLineItem(canvas, name, from, to);
        made.push_back(t.tline);
        t.uid = number >= 1 ? number : countJoiningTransitions(cell, from, to) + 1;
        t.fromstate = from;
        t.tostate = to;
        t.com = label.cget("-text");
        t.ttext = label;
        r = chooseLabelSide(cell, drawTransLine(cell, t, canvas));
        moveTransCommand(cell, r);
        installTransitionPass(cell, window);
        tk::focus(canvas);
        charts::addTransition(cell, name, r);
    });

    drawTransLine(cell, r, canvas);
    relayoutOutline(cell, canvas);
    transBindings(cell, canvas, r, label);
    if (!layoutsDeferred()) {
        tk::routeSequence(outlines::globalupdateboundevent);
        tk::generateEvent(window, outlines::globalupdateboundevent);
    }
    const ZevadOduda focus = charts::getFocusZevadOduda(cell);
    for (const TransInfo& t : joiningTransitions(charts::getAllSeqTrans(focus), from, to)) {
        redrawAfterDrop(cell, canvas, t);
    }
    if (side != Orientation::None && side != r.ttextpos) {
        flipLabelSide(cell, tk::Cell<TransInfo>(r));
    }
}

void drawNewLoop(const EditorCell& cell, const State& s, const Handle& label, int code) {
    std::vector<Handle> made{label};
    Handle canvas, window;
    TransInfo r = transInfo();
    Orientation free = Orientation::LeftofLp;
    deletingOnFailure(made, [&] {
        canvas = charts::getFocusCanvas(cell);
        window = charts::getFocusWindow(cell);
        const ChartName focus = charts::getFocusChart(cell);
        // The loop is recorded in the sequential chart that holds its state,
        // also when the chart in focus is the decomposition around it; an And
        // composition in focus is refused, as for a line.
        const ChartName name =
            charts::getChartName(charts::getSeqZevadOdudawithState(cell, s));
        charts::getSeqChartName(focus);
        r.tline = createLoopItem(canvas, name, s);
        made.push_back(r.tline);
        r.fromstate = s;
        r.tostate = s;
        r.com = label.cget("-text");
        r.ttext = label;
        if (code == kNewTransitionCode) {
            r.ttextpos = Orientation::Bottom;
            r.uid = kUserLoopUid;
            moveLoopOrient(cell, [r] { return r; });
            r.ttextpos = Orientation::LeftofLp;
        } else {
            r.ttextpos = loopOrientationFromCode(code);
            r.uid = code;
        }
        installTransitionPass(cell, window);
        requestTransitionPass(window);
        free = freeLoopOrientation(cell, r);
        charts::addTransition(cell, name, r);
    });

    if (code == kNewTransitionCode) {
        relayoutOutline(cell, canvas);
        bindLoopTurn(cell, r.tline, r);
        bindLoopTurn(cell, label, r);
        drawLoopAtOrientation(cell, r, free);
    } else {
        bindLoopTurn(cell, r.tline, r);
        bindLoopTurn(cell, label, r);
        drawLoopAtOrientation(cell, r, free);
        moveLoopOrient(cell, [r] { return r; });
        relayoutOutline(cell, canvas);
    }
    transBindings(cell, canvas, r, label);
}

}  // namespace

std::vector<std::string> labelTags(const ChartName& chart, const State& from, bool loop) {
    std::vector<std::string> tags{"chart", "inchart" + show(chart), "tlabel" + from.name};
    if (loop) tags.push_back("movewith" + from.name);
    return tags;
}

Handle createLabel(const Handle& canvas, const std::string& text,
                   const std::vector<std::string>& tags) {
    return tk::createItem(canvas, tk::Kind::Text, {0, 0},
                          {{"-text", text}, {"-font", "Helvetica"}}, tags);
}

void newTransition(const EditorCell& cell, const State& from, const State& to) {
    const bool loop = from == to;
    const ChartName name = charts::getSeqChartName(charts::getFocusChart(cell));
    const std::string text = dialogs::transCommandDialog(cell);
    if (text.empty()) return;
    const Handle label = createLabel(charts::getFocusCanvas(cell), text, labelTags(name, from, loop));
    drawNewTransition(cell, from, to, label, kNewTransitionCode, Orientation::None);
}

void drawNewTransition(const EditorCell& cell, const State& from, const State& to,
                       const Handle& label, int code, Orientation side) {
    if (from == to) {
        drawNewLoop(cell, from, label, code);
    } else {
        drawNewLine(cell, from, to, label, code, side);
    }
}

// ---------------------------------------------------------------------------
// Chart files

namespace {

// The two end names of a line, in either direction.
std::pair<std::string, std::string> endsOf(const TransInfo& t) {
    return std::minmax(t.fromstate.name, t.tostate.name);
}

// Whether the stored numbers of the lines joining each two states are 1 to n
// in some order: then they are drawn with them, so a chart saved after a
// label flip (which moves a line to the end of the list) opens with every
// label on its own curve.
bool storedNumbersHold(const TransList& trans) {
    std::map<std::pair<std::string, std::string>, std::set<int>> numbers;
    std::map<std::pair<std::string, std::string>, int> counts;
    for (const TransInfo& t : trans) {
        if (t.fromstate.name == t.tostate.name) continue;
        numbers[endsOf(t)].insert(t.uid);
        ++counts[endsOf(t)];
    }
    for (const auto& [ends, used] : numbers) {
        const int n = counts[ends];
        if (static_cast<int>(used.size()) != n || *used.begin() != 1 || *used.rbegin() != n) {
            return false;
        }
    }
    return true;
}

}  // namespace

namespace {

// The stored transitions of one chart drawn in one go. Each is drawn as
// drawNewTransition draws it, with the same items, tags, bindings and
// records, but the chart's transition list is kept here while they are drawn
// and entered into the tree once at the end, and the lines between two
// states are counted through an index: drawing a chart of n transitions then
// costs time linear in n instead of a pass over the chart for each one.
//
// What the canvas finally shows is what drawing them one by one leaves:
// each new line brings every line joining the same two states to its final
// spacing with its label on a side chosen afresh, and a line drawn with a
// wished side then has its label put there. Only the last of these moves
// can be seen, so the lines of each two states are placed once, at the end.
class StoredDrawing {
public:
    StoredDrawing(const EditorCell& cell, const ChartName& name)
        : cell_(cell), name_(name) {
        const ZevadOduda chart = charts::getZevadOduda(cell, name);
        if (const SeqChart* seq = sequentialOf(chart)) {
            for (const State& s : seq->states) held_.emplace(s.ctex.tag(), s);
        }
        if (const SeqChart* seq = chart.asSeq()) {
            existing_ = seq->trans.size();
            list_ = seq->trans.toVector();
            for (size_t i = 0; i < list_.size(); ++i) index(i);
        }
    }

    // Whether the chart (its sequential chart) holds the state.
    bool holds(const State& s) const {
        auto [first, last] = held_.equal_range(s.ctex.tag());
        for (auto it = first; it != last; ++it) {
            if (it->second == s) return true;
        }
        return false;
    }

    void line(const TransInfo& stored, const Handle& label, int code) {
        start();
        const State& from = stored.fromstate;
        const State& to = stored.tostate;
        TransInfo t = transInfo();
        t.frombb = box(from);
        t.tobb = box(to);
        t.tline = createLineItem(canvas_, name_, from, to);
        const int before = joining(from, to).size();
        t.uid = code >= 1 ? code : before + 1;
        t.fromstate = from;
        t.tostate = to;
        t.com = label.cget("-text");
        t.ttext = label;
        const TransInfo r = chooseLabelSide(
            cell_, placeLine(t, shapeKind(from), shapeKind(to), before));
        append(r);
        bindings_.push_back({r, label, false});
        Group& group = groups_[pairKey(from, to)];
        group.last = list_.size() - 1;
        group.wished = false;
        const Orientation side = stored.ttextpos;
        if (side != Orientation::None && side != r.ttextpos) {
            // The label goes to the other side, as a click on it would put
            // it: the record is placed again with its own line counted.
            TransInfo flipped = r;
            flipped.ttextpos =
                r.ttextpos == Orientation::LeftofLn ? Orientation::RightofLn : Orientation::LeftofLn;
            list_.back() = placeLine(flipped, shapeKind(from), shapeKind(to), before + 1);
            group.wished = true;
        }
    }

    void loop(const TransInfo& stored, const Handle& label, int code) {
        start();
        const State& s = stored.fromstate;
        TransInfo r = transInfo();
        r.tline = createLoopItem(canvas_, name_, s);
        r.fromstate = s;
        r.tostate = s;
        r.com = label.cget("-text");
        r.ttext = label;
        Orientation side;
        if (code == kNewTransitionCode) {
            // Drawn as a loop made now: on the first side no other loop of
            // the state takes.
            r.ttextpos = Orientation::LeftofLp;
            r.uid = kUserLoopUid;
            side = freeSide(s);
        } else {
            // Drawn on the decoded side, then turned one step on: the side
            // that was saved.
            r.ttextpos = loopOrientationFromCode(code);
            r.uid = code;
            side = nextLoopSide(r.ttextpos);
        }
        loopsRequested_ = true;
        placeLoop(r.tline, side, s, label);
        TransInfo turned = r;
        turned.ttextpos = side;
        append(turned);
        bindings_.push_back({r, label, true});
    }

    // Places the lines of each two states the new ones joined, binds the new
    // items, enters the new records into the chart, and asks the window for
    // its pass. The bindings come after every item is drawn, so that the
    // items of a large chart lie together in memory and Tk's walks over them
    // stay fast.
    void finish() {
        if (!started_) return;
        for (const auto& [key, group] : groups_) {
            const TransInfo& last = list_[group.last];
            const std::vector<size_t> lines = joining(last.fromstate, last.tostate);
            for (size_t i : lines) {
                const TransInfo& t = list_[i];
                if (i >= existing_ || transitionDrawn(t)) {
                    TransInfo fresh = t;
                    fresh.frombb = box(t.fromstate);
                    fresh.tobb = box(t.tostate);
                    placeLineLabel(chooseLabelSide(
                        cell_, placeLine(fresh, shapeKind(t.fromstate), shapeKind(t.tostate),
                                         lines.size())));
                }
            }
            if (group.wished) placeLineLabel(last);
        }
        for (const Binding& b : bindings_) {
            if (b.loop) {
                bindLoopTurn(cell_, b.record.tline, b.record);
                bindLoopTurn(cell_, b.label, b.record);
            }
            transBindings(cell_, canvas_, window_, b.record, b.label);
        }
        installTransitionPass(cell_, window_);
        if (loopsRequested_) requestTransitionPass(window_);
        if (!groups_.empty()) tk::focus(canvas_);
        charts::addTransitions(
            cell_, name_, std::vector<TransInfo>(list_.begin() + existing_, list_.end()));
    }

private:
    // The bindings of a new label (and loop), made with the record as it
    // was drawn.
    struct Binding {
        TransInfo record;
        Handle label;
        bool loop = false;
    };

    struct Group {
        size_t last = 0;      // the line drawn last between the two states
        bool wished = false;  // whether its label was put on its wished side
    };

    // The sequential chart a test of the chart's states looks at.
    static const SeqChart* sequentialOf(const ZevadOduda& chart) {
        if (const SeqChart* seq = chart.asSeq()) return seq;
        if (const DecChart* dec = chart.asDec()) return sequentialOf(dec->master);
        if (const FeedbackChart* f = chart.asFeedback()) return sequentialOf(f->inner);
        return nullptr;
    }

    // The chart in focus is the one drawn on; it fails as drawing one
    // transition fails when it is an And composition or missing.
    void start() {
        if (started_) return;
        charts::getSeqChartName(charts::getFocusChart(cell_));
        canvas_ = charts::getFocusCanvas(cell_);
        window_ = charts::getFocusWindow(cell_);
        started_ = true;
    }

    static std::string pairKey(const State& a, const State& b) {
        const auto [low, high] = std::minmax(a.ctex.tag(), b.ctex.tag());
        return low + '\n' + high;
    }

    void index(size_t i) {
        const TransInfo& t = list_[i];
        if (isLoop(t)) {
            loopsAt_[t.fromstate.ctex.tag()].push_back(i);
        } else {
            linesBetween_[pairKey(t.fromstate, t.tostate)].push_back(i);
        }
    }

    void append(const TransInfo& t) {
        list_.push_back(t);
        index(list_.size() - 1);
    }

    // The positions of the transitions joining a and b in either direction.
    std::vector<size_t> joining(const State& a, const State& b) const {
        std::vector<size_t> out;
        auto found = linesBetween_.find(pairKey(a, b));
        if (found == linesBetween_.end()) return out;
        for (size_t i : found->second) {
            const TransInfo& t = list_[i];
            if ((t.fromstate == a && t.tostate == b) || (t.fromstate == b && t.tostate == a)) {
                out.push_back(i);
            }
        }
        return out;
    }

    Orientation freeSide(const State& s) const {
        std::vector<TransInfo> loops;
        auto found = loopsAt_.find(s.ctex.tag());
        if (found != loopsAt_.end()) {
            for (size_t i : found->second) loops.push_back(list_[i]);
        }
        return freeLoopSide(loops, s);
    }

    // The state's box; states do not move while transitions are drawn.
    FBox box(const State& s) {
        auto found = boxes_.find(s.ctex.tag());
        if (found != boxes_.end()) return found->second;
        return boxes_.emplace(s.ctex.tag(), stateFBBox(s)).first->second;
    }

    EditorCell cell_;
    ChartName name_;
    Handle canvas_;
    Handle window_;
    bool started_ = false;
    bool loopsRequested_ = false;
    std::unordered_multimap<std::string, State> held_;
    std::vector<TransInfo> list_;  // the chart's list: those it held, then the new ones
    size_t existing_ = 0;
    std::unordered_map<std::string, std::vector<size_t>> linesBetween_;
    std::unordered_map<std::string, std::vector<size_t>> loopsAt_;
    std::map<std::string, Group> groups_;
    std::vector<Binding> bindings_;
    std::unordered_map<std::string, FBox> boxes_;
};

}  // namespace

void redrawTrans(const EditorCell& cell, const Handle& canvas, const ChartName& chartName,
                 const TransList& trans) {
    if (trans.empty()) return;
    const bool keepNumbers = storedNumbersHold(trans);
    StoredDrawing drawing(cell, chartName);
    for (const TransInfo& t : trans) {
        if (!drawing.holds(t.fromstate) || !drawing.holds(t.tostate)) {
            printDebug("Transition: redrawTrans: not drawn, a state is not in chart " +
                       show(chartName) + ": transition from " + t.fromstate.name + " to " +
                       t.tostate.name + " labelled " + t.com);
            continue;
        }
        const bool loop = t.fromstate == t.tostate;
        const Handle label = createLabel(canvas, t.com, labelTags(chartName, t.fromstate, loop));
        if (loop) {
            drawing.loop(t, label, t.uid);
        } else {
            drawing.line(t, label, keepNumbers ? t.uid : kNewTransitionCode);
        }
    }
    drawing.finish();
}

}  // namespace qob::transitions
