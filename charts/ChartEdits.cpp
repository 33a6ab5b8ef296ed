/*
 * Edits the chart tree held in an EditorCell: adding and deleting states and transitions, swapping
 * states across the tree, decomposing states into sub-charts, replacing sub-charts, and collecting
 * what a chart deletion must remove. Most edits build a ChartAction, a function from one ChartPair
 * to another, and pass it to applyToTopChart or applyToTopChartWhere. The latter also takes a
 * NodeTest saying which nodes the action may change. Actions copy the node they change and return
 * a new pair, so the stored tree is rewritten rather than edited in place. StateChanges collects
 * many old-to-new state pairs so that one pass over the tree swaps them all.
 */
#include "charts/ChartEdits.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>

#include "charts/ChartFocus.h"
#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"

namespace qob::charts {

namespace {

// A chart action that edits a copy of every sequential chart of that name
// and gives every other node back unchanged.
ChartAction onNamedSeq(ChartName name, std::function<void(SeqChart&)> edit) {
    // Nodes that are not sequential charts, and sequential charts of other names, come back as the
    // same pair.
    return [name = std::move(name), edit = std::move(edit)](const ChartPair& pair) {
        const SeqChart* s = pair.second.asSeq();
        if (!s || s->name != name) return pair;
        // Only the copy is edited; the node in the incoming pair is never touched.
        SeqChart changed = *s;
        edit(changed);
        return ChartPair{pair.first, ZevadOduda(std::move(changed))};
    };
}

// Direction does not matter: A→B and B→A both join A and B.
bool joinSameStates(const TransInfo& u, const TransInfo& t) {
    return (u.fromstate == t.fromstate && u.tostate == t.tostate) ||
           (u.fromstate == t.tostate && u.tostate == t.fromstate);
}

// Drops every transition equal to t and closes the gap it leaves in the
// numbers of the transitions that join the same two states.
void removeTransition(TransList& trans, const TransInfo& t) {
    // Positions are collected first and edited afterwards, and that must happen before keepIf.
    // keepIf shifts the positions of everything after a dropped transition.
    std::vector<size_t> renumbered;
    for (auto it = trans.begin(); it != trans.end(); ++it) {
        // Example: three transitions between A and B with uids 1, 2 and 3. Removing uid 2 lowers 3
        // to 2, so the numbers run 1, 2 with no gap.
        if (!(*it == t) && it->uid > t.uid && joinSameStates(*it, t)) {
            renumbered.push_back(it.index());
        }
    }
    for (size_t i : renumbered) --trans.edit(i).uid;
    trans.keepIf([&](const TransInfo& u) { return !(u == t); });
}

// Whether the chart is the sequential chart of that name: the only chart an
// onNamedSeq action changes.
NodeTest namedSeq(const ChartName& name) {
    // Paired with onNamedSeq, so the walk is only asked to change nodes the action would actually
    // edit.
    return [name](const ZevadOduda& c) {
        const SeqChart* s = c.asSeq();
        return s && s->name == name;
    };
}

// Edits the sequential charts of that name in the stored tree.
void editNamedSeq(const EditorCell& cell, const ChartName& name,
                  std::function<void(SeqChart&)> edit) {
    applyToTopChartWhere(cell, onNamedSeq(name, std::move(edit)), namedSeq(name));
}

ChartAction removeTransitionsFromChart(ChartName name, std::vector<TransInfo> list) {
    // Removes the listed transitions one after another from a single copy of the chart, so the
    // renumbering of each removal is seen by the next.
    return onNamedSeq(std::move(name), [list = std::move(list)](SeqChart& s) {
        for (const TransInfo& t : list) removeTransition(s.trans, t);
    });
}

const char* const kSeqOnly = "ZevadOduda: decomposeChart: You can only decompose a Seq chart!";

[[noreturn]] void failStateNotIn(const State& s, const ChartName& name) {
    base::failWith("ZevadOduda: decomposeChart: State " + show(s) + " is not in chart " + show(name));
}

}  // namespace

// ---------------------------------------------------------------------------
// States, transitions, variables, fed-back signals

void addStatetoChart(const EditorCell& cell, const ChartName& name, const State& s) {
    // The new state is appended and becomes the chart's current state.
    base::withPrefix("ZevadOduda: addStatetoChart: ", [&] {
        ChartAction add = onNamedSeq(name, [&](SeqChart& chart) {
            chart.states.push_back(s);
            chart.curstate = s;
        });
        const NodeTest named = namedSeq(name);
        // For a name that is not SeqC, the test accepts every node, so the action runs and fails
        // with the bugreport message instead of silently changing nothing.
        applyToTopChartWhere(
            cell,
            [&](const ChartPair& pair) {
                if (name.kind() != ChartName::Kind::SeqC) {
                    base::failWith(bugreport() +
                                   "ZevadOduda->addState: Cannot add a transition to " + show(name));
                }
                return add(pair);
            },
            [&](const ZevadOduda& c) { return name.kind() != ChartName::Kind::SeqC || named(c); });
    });
}

namespace {

// The new state of each copy of an old one (same items, same name), found
// by the name first.
class StateChanges {
public:
    // byName_ maps each old state's name to its positions in changes_. It is a multimap because
    // several changes can share a name, with nameeq telling them apart.
    explicit StateChanges(std::vector<std::pair<State, State>> changes)
        : changes_(std::move(changes)) {
        byName_.reserve(changes_.size());
        for (size_t i = 0; i < changes_.size(); ++i) byName_.emplace(changes_[i].first.name, i);
    }

    // The new state when s is a copy of an old one (the first such change);
    // nullptr otherwise.
    const State* newFor(const State& s) const {
        // Among the entries with s's name, keeps the lowest position whose old state is nameeq to
        // s. Example: matches at positions 3 and 1 give position 1, whatever order the hash map
        // returns them in.
        auto [first, last] = byName_.equal_range(s.name);
        const State* found = nullptr;
        size_t at = changes_.size();
        for (auto it = first; it != last; ++it) {
            if (it->second < at && nameeq(s, changes_[it->second].first)) {
                at = it->second;
                found = &changes_[at].second;
            }
        }
        return found;
    }

    State replaced(const State& s) const {
        const State* changed = newFor(s);
        return changed ? *changed : s;
    }

    // Whether the chart holds a copy of an old state.
    bool touches(const SeqChart& chart) const {
        // A chart counts as touched when its default or current state, any listed state, or either
        // end of any transition is a copy of an old state.
        if (newFor(chart.defstate) || newFor(chart.curstate)) return true;
        for (const State& t : chart.states) {
            if (newFor(t)) return true;
        }
        for (const TransInfo& t : chart.trans) {
            if (newFor(t.fromstate) || newFor(t.tostate)) return true;
        }
        return false;
    }

    ChartPair apply(const ChartPair& pair) const {
        if (const SeqChart* s = pair.second.asSeq()) {
            // A chart without a copy is carried over as it is.
            if (!touches(*s)) return pair;
            return base::withPrefix("ZevadOduda: renameDecState: ", [&] {
                SeqChart changed = *s;
                // Only what holds a copy changes: the other chunks of the
                // lists stay shared with the chart as it was.
                std::vector<std::pair<size_t, const State*>> states;
                // The indices are gathered from the unedited chart s, then set on the copy, so
                // only the chunks that hold a copy are written.
                for (auto it = s->states.begin(); it != s->states.end(); ++it) {
                    if (const State* n = newFor(*it)) states.emplace_back(it.index(), n);
                }
                for (const auto& [i, n] : states) changed.states.set(i, *n);
                // The default and current states are swapped separately, since they are not found
                // through the states list.
                changed.defstate = replaced(changed.defstate);
                changed.curstate = replaced(changed.curstate);
                std::vector<size_t> ends;
                // A transition is edited when either end is a copy; the end that is not a copy is
                // returned unchanged by replaced.
                for (auto it = s->trans.begin(); it != s->trans.end(); ++it) {
                    if (newFor(it->fromstate) || newFor(it->tostate)) ends.push_back(it.index());
                }
                for (size_t i : ends) {
                    TransInfo& t = changed.trans.edit(i);
                    t.fromstate = replaced(t.fromstate);
                    t.tostate = replaced(t.tostate);
                }
                return ChartPair{pair.first, ZevadOduda(std::move(changed))};
            });
        }
        if (const DecChart* d = pair.second.asDec()) {
            return base::withPrefix("ZevadOduda: renameDecState: ", [&] {
                DecChart changed = *d;
                // Only the chunks of the list with a replaced state are copied.
                for (size_t i = 0; i < changed.decs.size(); ++i) {
                    State now = replaced(changed.decs[i].first);
                    // The identical check skips entries that replaced left alone, so their chunks
                    // of the list are not copied.
                    if (!identical(now, changed.decs[i].first)) {
                        changed.decs.edit(i).first = std::move(now);
                    }
                }
                return ChartPair{pair.first, ZevadOduda(std::move(changed))};
            });
        }
        // And, NoDec and other kinds are returned as they are by this action.
        return pair;
    }

private:
    std::vector<std::pair<State, State>> changes_;
    std::unordered_multimap<std::string, size_t> byName_;
};

}  // namespace

ChartPair renameDecState(const State& oldState, const State& newState, const ChartPair& pair) {
    // Builds the name index for a single pair and applies it to one node.
    return StateChanges({{oldState, newState}}).apply(pair);
}

ChartAction renameDecState(State oldState, State newState) {
    // The index is built once and shared by every copy of the returned action.
    auto changes = std::make_shared<const StateChanges>(
        std::vector<std::pair<State, State>>{{std::move(oldState), std::move(newState)}});
    return [changes](const ChartPair& pair) { return changes->apply(pair); };
}

void replaceStates(const EditorCell& cell, std::vector<std::pair<State, State>> changes) {
    // With no changes, the tree is not walked at all.
    if (changes.empty()) return;
    const StateChanges all(std::move(changes));
    applyToTopChart(cell, [&all](const ChartPair& pair) { return all.apply(pair); });
}

void replaceRefinedStates(const EditorCell& cell, const ChartName& master,
                          std::vector<std::pair<State, State>> changes) {
    if (changes.empty()) return;
    const StateChanges all(std::move(changes));
    applyToTopChart(cell, [&](const ChartPair& pair) {
        const DecChart* dec = pair.second.asDec();
        // Only decompositions whose master chart carries the given name are changed; every other
        // node passes through unchanged.
        if (!dec || !chartHasName(dec->master, master)) return pair;
        return all.apply(pair);
    });
}

void replaceState(const EditorCell& cell, const State& oldState, const State& newState) {
    replaceStates(cell, {{oldState, newState}});
}

void addTransition(const EditorCell& cell, const ChartName& name, const TransInfo& t) {
    base::withPrefix("ZevadOduda: addTransition: ", [&] {
        // The transition is appended without any check for a duplicate or for its ends being in
        // the chart.
        editNamedSeq(cell, name, [&](SeqChart& s) { s.trans.push_back(t); });
    });
}

void addTransitions(const EditorCell& cell, const ChartName& name,
                    const std::vector<TransInfo>& trans) {
    // An empty list leaves the tree unwalked.
    if (trans.empty()) return;
    base::withPrefix("ZevadOduda: addTransition: ", [&] {
        editNamedSeq(cell, name,
                     [&](SeqChart& s) { s.trans.append(trans.begin(), trans.end()); });
    });
}

ChartPair removeTransitionFromChart(const ChartName& name, const TransInfo& t,
                                    const ChartPair& pair) {
    // Runs the action once on the given pair, with no walk of the tree.
    return removeTransitionFromChart(name, t)(pair);
}

ChartAction removeTransitionFromChart(ChartName name, TransInfo t) {
    return removeTransitionsFromChart(std::move(name), {std::move(t)});
}

void deleteTransition(const EditorCell& cell, const ChartName& name, const TransInfo& t) {
    base::withPrefix("ZevadOduda: deleteTransition: ", [&] {
        // Only the named sequential chart is offered to the action; uids of the remaining
        // transitions between the same two states are closed up.
        applyToTopChartWhere(cell, removeTransitionFromChart(name, t), namedSeq(name));
    });
}

void deleteTransitions(const EditorCell& cell, const ChartName& name,
                       const std::vector<TransInfo>& trans) {
    if (trans.empty()) return;
    // Removes all listed transitions from the named chart in one rewrite.
    applyToTopChartWhere(cell, removeTransitionsFromChart(name, trans), namedSeq(name));
}

void changeTransition(const EditorCell& cell, const ChartName& name, const TransInfo& t,
                      const std::string& text) {
    base::withPrefix("ZevadOduda: amendTransition: ", [&] {
        editNamedSeq(cell, name, [&](SeqChart& s) {
            std::vector<size_t> labelled;
            for (auto it = s.trans.begin(); it != s.trans.end(); ++it) {
                // Transitions are matched by their label item ttext, not by equality with t. Every
                // transition sharing that label item gets the new text.
                if (it->ttext == t.ttext) labelled.push_back(it.index());
            }
            for (size_t i : labelled) s.trans.edit(i).com = text;
        });
    });
}

void addLVar(const EditorCell& cell, const ChartName& name, const std::vector<LocalVar>& vars) {
    base::withPrefix("ZevadOduda: addLVar: ", [&] {
        // The chart's local variables are replaced as a whole, not merged.
        editNamedSeq(cell, name, [&](SeqChart& s) { s.lvars = vars; });
    });
}

void editFeedback(const EditorCell& cell, const ZevadOduda& chart, const std::string& signals) {
    const FeedbackChart* f = chart.asFeedback();
    if (!f) base::failWith("ZevadOduda: editFeedback: Not a feedback chart");
    // The chart is rebuilt with its window and inner chart unchanged and only the signal text
    // replaced.
    applyToTopChart(cell, applyToNamedChart(getChartName(chart), Feedback(f->wnd, f->inner, signals)));
}

ChartName getTopChart(const EditorCell& cell) {
    return base::withPrefix("ZevadOduda: getTopChart: ",
                          [&] { return getChartName(getTopZevadOduda(cell)); });
}

void printZevadOduda(const EditorCell& cell, const Handle&) { printDebug(show(getTopZevadOduda(cell))); }

// ---------------------------------------------------------------------------
// Decomposition and replacement

void decomposeChart(const EditorCell& cell, const ZevadOduda& c, const State& s,
                    const ZevadOduda& sub) {
    // A sequential chart becomes the master of a new decomposition holding just this one
    // state-to-sub-chart pair.
    if (const SeqChart* q = c.asSeq()) {
        if (!sub.asSeq()) base::failWith(kSeqOnly);
        if (!hasState(s, c)) failStateNotIn(s, q->name);
        applyToTopChart(cell, applyToNamedChart(q->name, Dec(c, {{s, sub}})));
        return;
    }
    if (const DecChart* d = c.asDec()) {
        // For a decomposition, the state must belong to its master. The new pair is appended after
        // the existing ones.
        if (!d->master.asSeq() || !sub.asSeq()) base::failWith(kSeqOnly);
        const ChartName name = getChartName(c);
        if (!hasState(s, d->master)) failStateNotIn(s, name);
        DecList decs = d->decs;
        decs.push_back({s, sub});
        applyToTopChart(cell, applyToNamedChart(name, Dec(d->master, std::move(decs))));
        return;
    }
    if (const FeedbackChart* f = c.asFeedback()) {
        // A feedback wrapper is looked through: the inner chart is decomposed instead.
        decomposeChart(cell, f->inner, s, sub);
        return;
    }
    // And and NoDec charts cannot be decomposed.
    base::failWith(kSeqOnly);
}

void replaceSubChart(const EditorCell& cell, const ChartName& name, const ZevadOduda& chart) {
    // Empty (NoDec) nodes are also offered to the action, alongside the node of that name.
    applyToTopChartWhere(cell, applyToNamedChart(name, chart), [&](const ZevadOduda& c) {
        return c.isNoDec() || chartHasName(c, name);
    });
}

void addChart(const EditorCell& cell, const State& s, const ZevadOduda& chart) {
    base::withPrefix("ZevadOduda: addChart: ", [&] {
        // An empty tree takes the chart as its top; otherwise the chart decomposes the state s in
        // the chart that holds it.
        if (getTopZevadOduda(cell) == NoDec()) {
            setTopZevadOduda(cell, chart);
            return;
        }
        decomposeChart(cell, getZevadOdudawithState(cell, s), s, chart);
    });
}

void addDefaultStatetoChart(const EditorCell& cell, const ChartName& name, const State& s) {
    base::withPrefix("ZevadOduda: addDefaultStatetoChart: ", [&] {
        editNamedSeq(cell, name, [&](SeqChart& chart) {
            chart.states.push_back(s);
            chart.defstate = s;
        });
    });
}

void deleteState(const EditorCell& cell, const State& s) {
    base::withPrefix("ZevadOduda: deleteTransition: ", [&] {
        // The sequential chart holding s is looked up; its asSeq is taken as non-null.
        const ZevadOduda holder = getSeqZevadOdudawithState(cell, s);
        const SeqChart& found = *holder.asSeq();
        // The state goes with the transitions at it, all in one rewrite.
        SeqChart changed = found;
        changed.states.keepIf([&](const State& t) { return t != s; });
        // If the deleted state was current, the default state takes its place.
        if (found.curstate == s) changed.curstate = found.defstate;
        // Transitions with s at either end are dropped without renumbering the others.
        changed.trans.keepIf([&](const TransInfo& t) { return !touchesState(t, s); });
        applyToTopChart(cell, applyToNamedChart(found.name, ZevadOduda(std::move(changed))));
    });
}

// ---------------------------------------------------------------------------
// Chart removal

namespace {

// Whether the walk goes below the node: not into the sub-charts of a
// decomposition, which are drawn in windows of their own.
bool inSameWindow(const ZevadOduda&, const NodeContext& context) {
    // Used both as the walk's descent test and inside the callbacks. In the callbacks it leaves
    // out a sub-chart node itself, not only what lies under it.
    return context.role != NodeRole::SubChart;
}

}  // namespace

std::vector<State> getStatesforDeleting(const EditorCell&, const ZevadOduda& chart) {
    std::vector<State> out;
    walkChartTree(chart, inSameWindow, [&](const ZevadOduda& c, const NodeContext& context) {
        const SeqChart* s = c.asSeq();
        // Gathers the states of every sequential chart drawn in the same window as chart, in walk
        // order.
        if (s && inSameWindow(c, context)) out.insert(out.end(), s->states.begin(), s->states.end());
    });
    return out;
}

std::vector<ChartBound> getChartBoundsforZevadOduda(const EditorCell&, const ZevadOduda& chart) {
    std::vector<ChartBound> out;
    walkChartTree(chart, inSameWindow, [&](const ZevadOduda& c, const NodeContext& context) {
        // Decompositions have no bound of their own here; every other node drawn in this window
        // gives its boundbox.
        if (!c.asDec() && inSameWindow(c, context)) out.push_back(getChartWnd(c).boundbox);
    });
    return out;
}

namespace {

// The fields of each record, by its kind, picked in the given order.
std::vector<Handle> pickItems(const std::vector<ChartBound>& bounds, std::vector<size_t> seqFields,
                              std::vector<size_t> andFields, std::vector<size_t> feedbackFields) {
    // Undef bounds give nothing. The other kinds give their fields in the listed order, bound by
    // bound.
    std::vector<Handle> out;
    for (const ChartBound& b : bounds) {
        const std::vector<size_t>* fields = nullptr;
        switch (b.kind()) {
            case ChartBound::Kind::SeqBound: fields = &seqFields; break;
            case ChartBound::Kind::AndBound: fields = &andFields; break;
            case ChartBound::Kind::FeedbackB: fields = &feedbackFields; break;
            case ChartBound::Kind::Undef: break;
        }
        if (!fields) continue;
        for (size_t i : *fields) out.push_back(b.field(i));
    }
    return out;
}

}  // namespace

std::vector<Handle> getAllCRectangles(const std::vector<ChartBound>& bounds) {
    // Rectangles are field 2 of a sequential bound, field 1 of an And bound, and fields 1 and 2 of
    // a feedback bound.
    return pickItems(bounds, {2}, {1}, {1, 2});
}

std::vector<Handle> getAllCLines(const std::vector<ChartBound>& bounds) {
    // Only And bounds give lines, from their field 0.
    return pickItems(bounds, {}, {0}, {});
}

std::vector<Handle> getAllCtexts(const std::vector<ChartBound>& bounds) {
    // Texts are fields 0 and 1 of a sequential bound and field 0 of a feedback bound; And bounds
    // give none.
    return pickItems(bounds, {0, 1}, {}, {0});
}

std::string testChartType(const ZevadOduda& chart) {
    switch (chart.kind()) {
        case ZevadOduda::Kind::Seq:
            // An empty string means no warning is needed before deleting.
            return "";
        case ZevadOduda::Kind::And:
            return "Warning: Deleting this chart will\nalso delete all composed charts included in "
                   "this chart";
        case ZevadOduda::Kind::Dec:
            return "Warning: Deleting this chart will\nalso delete all decomposed charts included in "
                   "this chart";
        case ZevadOduda::Kind::Feedback:
            // A feedback chart warns as its inner chart would.
            return testChartType(chart.asFeedback()->inner);
        case ZevadOduda::Kind::NoDec:
            break;
    }
    // NoDec has no chart to test, so it fails.
    failNoChart("testChartType");
}

std::string checkAndChart(const EditorCell& cell, const ChartName& name) {
    return testChartType(getZevadOduda(cell, name));
}

std::string checkDecChart(const EditorCell& cell, const State& s) {
    return testChartType(getZevadOdudaDecomposingState(cell, s));
}

void removeChart(const EditorCell& cell, const ChartName& andName, const ChartName& partName) {
    base::withPrefix("ZevadOduda: removeChart: ", [&] {
        const ZevadOduda c = getZevadOduda(cell, andName);
        const AndChart* a = c.asAnd();
        if (!a) base::failWith("Not an And chart");
        const ChartName firstName = getChartName(a->first);
        const ChartName secondName = getChartName(a->second);
        ChartName keepName;
        // If both parts carry partName, the first is taken as the part, so the second is kept.
        if (firstName == partName) {
            keepName = secondName;
        } else if (secondName == partName) {
            keepName = firstName;
        } else {
            base::failWith("Not a part of the And chart: " + show(partName));
        }
        // The And chart is replaced in the tree by the part that stays, and focus moves to it.
        replaceChartWithNamed(cell, andName, keepName);
        changeFocusZevadOduda(cell, keepName);
    });
}

void replaceChartWithNamed(const EditorCell& cell, const ChartName& target, const ChartName& source) {
    // The source chart is read before the rewrite, so it is what stood in the tree before target
    // was replaced.
    replaceSubChart(cell, target, getZevadOduda(cell, source));
}

State reshapeState(const State& x, const StateObj& shape, const State& s) {
    // Every state other than x is returned unchanged, which makes this usable as a mapping over a
    // state list.
    if (!(s == x)) return s;
    State out = x;
    out.drawobj = shape;
    const bool oval = shape.kind() == StateObj::Kind::A || shape.kind() == StateObj::Kind::DefA;
    // Shapes of kind A or DefA make the state Atomic; any other shape makes it Decomposed.
    out.stype = oval ? StateType::Atomic : StateType::Decomposed;
    return out;
}

}  // namespace qob::charts
