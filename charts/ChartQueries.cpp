/*
 * Answers questions about a chart tree passed in by value, without touching the editor's stored
 * tree: kinds and names, the states and transitions of its sequential charts, decompositions,
 * feedback loops and local-variable text. Whole-tree queries go through forEachChart or
 * walkChartTree and keep their order. The others descend only along an And's parts, a Dec's master
 * and a Feedback's inner chart. Queries that need a sequential chart fail through failNotSeq or
 * failNoChart, and NoDec gets the no-chart text.
 */
#include "charts/ChartQueries.h"

#include <unordered_map>

#include "checks/ChartTexts.h"
#include "checks/Parse.h"

namespace qob::charts {

namespace {

// Calls fn on every sequential chart of the tree, in tree order.
template <class Fn>
void forEachSeq(const ZevadOduda& chart, Fn&& fn) {
    forEachChart(chart, [&](const ZevadOduda& c) {
        if (const SeqChart* s = c.asSeq()) fn(*s);
    });
}

// Every node of that kind, in tree order.
std::vector<ZevadOduda> chartsOfKind(const ZevadOduda& chart, ZevadOduda::Kind kind) {
    std::vector<ZevadOduda> out;
    forEachChart(chart, [&](const ZevadOduda& c) {
        if (c.kind() == kind) out.push_back(c);
    });
    return out;
}

// The failure of a query that needs a sequential chart.
[[noreturn]] void failNotSeq(const std::string& operation, const ZevadOduda& chart) {
    // NoDec takes the shared no-chart text; every other kind names the operation as not
    // sequential.
    if (chart.isNoDec()) failNoChart(operation);
    base::failWith("ZevadOduda: " + operation + ": Not a sequential chart");
}

void appendCname(const ChartName& name, std::vector<std::string>& out) {
    switch (name.kind()) {
        case ChartName::Kind::SeqC:
            out.push_back(name.text());
            return;
        case ChartName::Kind::AndC:
            appendCname(name.first(), out);
            appendCname(name.second(), out);
            return;
        // A Dec name contributes only its master's texts here; sub-charts come in only through
        // getDecCharts, which looks the Dec up in the stored tree.
        case ChartName::Kind::FeedbackC:
        case ChartName::Kind::DecC:
            appendCname(name.first(), out);
            return;
    }
}

bool holdsState(const SeqChart& chart, const State& s) {
    for (const State& t : chart.states) {
        if (t == s) return true;
    }
    return false;
}

// A self-loop touches its state once, so each list built with this test holds such a transition
// once.
bool touches(const TransInfo& t, const State& s) { return t.fromstate == s || t.tostate == s; }

}  // namespace

// ---------------------------------------------------------------------------
// Kinds and names

std::string showChartType(const ZevadOduda& chart) {
    switch (chart.kind()) {
        case ZevadOduda::Kind::Seq: return "s";
        case ZevadOduda::Kind::And: return "a";
        case ZevadOduda::Kind::Dec: return "d";
        case ZevadOduda::Kind::Feedback: return "f";
        case ZevadOduda::Kind::NoDec: break;
    }
    // NoDec falls through the switch to "n".
    return "n";
}

bool isAndChart(const ZevadOduda& chart) { return chart.asAnd() != nullptr; }

ChartName getFirstSeqChartName(const ZevadOduda& chart) {
    const ZevadOduda* node = &chart;
    // Walks down without recursion, taking an And's first part, a Dec's master or a Feedback's
    // inner chart until it reaches a Seq. For example, And(Dec(Seq A), Seq B) gives A, and a NoDec
    // on that path gives an empty SeqC.
    for (;;) {
        if (const SeqChart* s = node->asSeq()) return s->name;
        if (const AndChart* a = node->asAnd()) {
            node = &a->first;
        } else if (const DecChart* d = node->asDec()) {
            node = &d->master;
        } else if (const FeedbackChart* f = node->asFeedback()) {
            node = &f->inner;
        } else {
            return SeqC("");
        }
    }
}

ChartName getSeqChartName(const ChartName& name) {
    switch (name.kind()) {
        case ChartName::Kind::SeqC:
            return name;
        case ChartName::Kind::FeedbackC:
            return getSeqChartName(name.first());
        case ChartName::Kind::DecC:
            // A Dec is answered only when its master is a Seq; a Dec over any other chart falls
            // through to the same failure as an And name.
            if (name.first().kind() == ChartName::Kind::SeqC) return name.first();
            break;
        case ChartName::Kind::AndC:
            break;
    }
    base::failWith("Can't apply this operation to the selected chart!");
}

std::vector<std::string> getCname(const ChartName& name) {
    std::vector<std::string> out;
    appendCname(name, out);
    return out;
}

std::string getNameString(const ChartName& name) {
    if (name.kind() != ChartName::Kind::SeqC) {
        base::failWith("ZevadOduda: getNameString: Not a sequential chart name");
    }
    return name.text();
}

// ---------------------------------------------------------------------------
// States

bool hasState(const State& s, const ZevadOduda& chart) {
    // Both parts of an And are searched here, unlike in containsState, while the sub-charts of a
    // Dec never are.
    if (const SeqChart* q = chart.asSeq()) return holdsState(*q, s);
    if (const AndChart* a = chart.asAnd()) return hasState(s, a->first) || hasState(s, a->second);
    if (const DecChart* d = chart.asDec()) return hasState(s, d->master);
    if (const FeedbackChart* f = chart.asFeedback()) return hasState(s, f->inner);
    return false;
}

ChartName getDecChartName(const State& s, const ZevadOduda& chart) {
    if (const SeqChart* q = chart.asSeq()) return q->name;
    if (const AndChart* a = chart.asAnd()) {
        // The first part is taken when it holds the state, otherwise the second, even when neither
        // holds it. A Dec wraps its master's answer, so a state of Seq A under a Dec gives DecC of
        // A's name.
        return hasState(s, a->first) ? getDecChartName(s, a->first) : getDecChartName(s, a->second);
    }
    if (const DecChart* d = chart.asDec()) return DecC(getDecChartName(s, d->master));
    if (const FeedbackChart* f = chart.asFeedback()) return getDecChartName(s, f->inner);
    failNoChart("getDecChartName");
}

std::vector<State> getStatesforZevadOduda(const EditorCell&, const ZevadOduda& chart) {
    std::vector<State> out;
    // The editor cell is unused; states are gathered from every sequential chart forEachChart
    // reaches, in that order.
    forEachSeq(chart, [&](const SeqChart& s) { out.insert(out.end(), s.states.begin(), s.states.end()); });
    return out;
}

State getDefState(const ZevadOduda& chart) {
    if (const SeqChart* s = chart.asSeq()) return s->defstate;
    if (const DecChart* d = chart.asDec()) return getDefState(d->master);
    // And, Feedback and NoDec have no default state of their own and fail here.
    failNotSeq("getDefState", chart);
}

bool isDefaultState(const State& s, const ZevadOduda& chart) { return s == getDefState(chart); }

bool hasAnyTrans(const ZevadOduda& chart, const State& s) {
    const SeqChart* q = chart.asSeq();
    // Only a Seq is asked; unlike in getDefState, a Dec's master is not looked through.
    if (!q) failNotSeq("hasAnyTrans", chart);
    for (const TransInfo& t : q->trans) {
        if (touches(t, s)) return true;
    }
    return false;
}

State replaceSameState(const State& oldState, const State& newState, const State& s) {
    // The test is nameeq rather than the == used elsewhere; a state that fails it comes back
    // unchanged.
    return nameeq(s, oldState) ? newState : s;
}

// ---------------------------------------------------------------------------
// Composition


std::vector<ZevadOduda> getAllZevadOdudasWithFeedback(const ZevadOduda& chart) {
    return chartsOfKind(chart, ZevadOduda::Kind::Feedback);
}

ZevadOduda findFeedbackChartOf(const ZevadOduda& c, const std::vector<ZevadOduda>& feedbacks) {
    for (const ZevadOduda& f : feedbacks) {
        if (checkFMChart(f, c)) return f;
    }
    // With no Feedback wrapping it, the chart answers for itself, so callers always get a chart
    // back.
    return c;
}

bool checkFMChart(const ZevadOduda& a, const ZevadOduda& b) {
    const FeedbackChart* f = a.asFeedback();
    // The whole inner chart is compared, not just its name.
    return f && f->inner == b;
}

bool matchesChart(const ZevadOduda& x, const ZevadOduda& c) {
    // Only a Seq part is compared as itself. A Dec or Feedback part is compared through the chart
    // inside it, and an And part never matches.
    if (c.asSeq()) return c == x;
    if (const DecChart* d = c.asDec()) return d->master == x;
    if (const FeedbackChart* f = c.asFeedback()) return f->inner == x;
    return false;
}

std::vector<ZevadOduda> getSubCharts(const DecList& pairs) {
    std::vector<ZevadOduda> out;
    out.reserve(pairs.size());
    for (const Decomposition& p : pairs) out.push_back(p.second);
    return out;
}

std::vector<ZevadOduda> getAllDecCharts(const ZevadOduda& chart) {
    return chartsOfKind(chart, ZevadOduda::Kind::Dec);
}

std::vector<ZevadOduda> getAllAndCharts(const ZevadOduda& chart) {
    return chartsOfKind(chart, ZevadOduda::Kind::And);
}

bool isDecZevadoduda(const ZevadOduda& chart) {
    const DecChart* d = chart.asDec();
    // A Dec with two or more pairs answers false.
    return d && d->decs.size() == 1;
}

// ---------------------------------------------------------------------------
// Transitions

TransList getAllSeqTrans(const ZevadOduda& chart) {
    if (chart.isNoDec()) failNoChart("getAllSeqTrans");
    TransList out;
    // NoDec is rejected first; otherwise each Seq's transition list is appended in forEachChart's
    // order.
    forEachSeq(chart, [&](const SeqChart& s) { out.append(s.trans); });
    return out;
}

std::vector<std::pair<ChartName, TransList>> getAllSeqTransWithCName(const ZevadOduda& chart) {
    std::vector<std::pair<ChartName, TransList>> out;
    forEachSeq(chart, [&](const SeqChart& s) { out.emplace_back(s.name, s.trans); });
    return out;
}

bool touchesState(const TransInfo& t, const State& s) { return touches(t, s); }

// getStateTrans and removeStateTrans split one list by the same test, so every transition goes to
// exactly one of them.
std::vector<TransInfo> getStateTrans(const State& s, const TransList& trans) {
    std::vector<TransInfo> out;
    for (const TransInfo& t : trans) {
        if (touches(t, s)) out.push_back(t);
    }
    return out;
}

std::vector<TransInfo> removeStateTrans(const TransList& trans, const State& s) {
    std::vector<TransInfo> out;
    for (const TransInfo& t : trans) {
        if (!touches(t, s)) out.push_back(t);
    }
    return out;
}

// Only the source end counts; a transition that merely ends in the state does not.
bool isInFromTransList(const TransList& trans, const State& s) {
    for (const TransInfo& t : trans) {
        if (t.fromstate == s) return true;
    }
    return false;
}

std::vector<std::string> getAllSignals(const ZevadOduda& chart) {
    // Checked here as well, so the failure names getAllSignals rather than getAllSeqTrans.
    if (chart.isNoDec()) failNoChart("getAllSignals");
    std::vector<std::string> out;
    for (const TransInfo& t : getAllSeqTrans(chart)) out.push_back(t.com);
    return out;
}

std::vector<std::string> getAllInputSignals(const TransList& trans) {
    std::vector<std::string> out;
    out.reserve(trans.size());
    // One entry per transition, in list order, with duplicates kept; the same holds for the output
    // signals below.
    for (const TransInfo& t : trans) out.push_back(checks::getFirst(t.com));
    return out;
}

std::vector<std::string> getAllOutputSignals(const TransList& trans) {
    std::vector<std::string> out;
    out.reserve(trans.size());
    for (const TransInfo& t : trans) out.push_back(checks::getLast(t.com));
    return out;
}

std::string lookupRenamed(const std::vector<std::pair<std::string, std::string>>& renaming,
                          const std::string& text) {
    // The first pair with that old text wins, and a text that is not listed is returned as it is.
    for (const auto& [oldText, newText] : renaming) {
        if (oldText == text) return newText;
    }
    return text;
}

std::vector<std::string> getRenamedStateNames(
    const std::vector<std::pair<std::string, std::string>>& renaming, const EditorCell&,
    const ZevadOduda& chart) {
    std::vector<std::string> out;
    forEachSeq(chart, [&](const SeqChart& s) {
        const std::string chartText = lookupRenamed(renaming, s.name.text());
        // Chart text and state name are joined with no separator. With renaming {("A","B")}, state
        // s1 of chart A gives "Bs1".
        for (const State& state : s.states) out.push_back(chartText + state.name);
    });
    return out;
}

std::vector<std::string> getZevadOdudaStateNames(const EditorCell& cell, const ZevadOduda& chart) {
    // An empty renaming keeps each chart's own text.
    return getRenamedStateNames({}, cell, chart);
}

namespace {

void collectChartInfo(const ZevadOduda& chart, const std::vector<std::string>& tag,
                      std::vector<ChartInfo>& out) {
    // The tag stays only with the chart reached from the root through Dec masters and Feedback
    // inner charts; And parts and Dec sub-charts get an empty tag. For example, tag {"x"} on a Dec
    // with master Seq A and sub-chart Seq B gives A with {"x"} and B with {}.
    if (const SeqChart* s = chart.asSeq()) {
        out.push_back(ChartInfo{tag, s->name.text(), s->defstate, s->states, s->trans,
                                getVarValuePairs(s->lvars)});
    } else if (const AndChart* a = chart.asAnd()) {
        collectChartInfo(a->first, {}, out);
        collectChartInfo(a->second, {}, out);
    } else if (const DecChart* d = chart.asDec()) {
        collectChartInfo(d->master, tag, out);
        for (const Decomposition& sub : d->decs) collectChartInfo(sub.second, {}, out);
    } else if (const FeedbackChart* f = chart.asFeedback()) {
        collectChartInfo(f->inner, tag, out);
    }
}

}  // namespace

std::vector<ChartInfo> getChartInfo(const ZevadOduda& chart, const std::vector<std::string>& tag) {
    if (chart.isNoDec()) failNoChart("getChartInfo");
    std::vector<ChartInfo> out;
    collectChartInfo(chart, tag, out);
    return out;
}

std::vector<CanvasNames> getCanvasNames(const ZevadOduda& chart) {
    std::vector<CanvasNames> out;
    // Keyed by the address of the node that opens a window. namesOf finds an entry through
    // context.window, so that entry must exist before any node drawn in that window is looked up.
    std::unordered_map<const ZevadOduda*, size_t> windows;  // the window's entry in out
    auto namesOf = [&](const NodeContext& context) -> CanvasNames& {
        return out[windows.at(context.window)];
    };
    walkChartTree(
        chart,
        [&](const ZevadOduda& c, const NodeContext& context) {
            // The entry is made in the first visitor, before this node's own states are added
            // below.
            if (context.opensWindow()) {
                windows[&c] = out.size();
                out.push_back(CanvasNames{getChartName(c), {}, {}});
            }
            if (const SeqChart* s = c.asSeq()) {
                std::vector<std::string>& states = namesOf(context).states;
                for (const State& state : s->states) states.push_back(state.name);
            }
        },
        [&](const ZevadOduda& c, const NodeContext& context) {
            // Dec nodes add no name of their own to the window's chart list.
            if (!c.asDec()) namesOf(context).charts.push_back(show(getChartName(c)));
        });
    return out;
}

// ---------------------------------------------------------------------------
// Local variables and fed-back signals

std::string getLocalVariable(const ZevadOduda& chart) {
    if (const SeqChart* s = chart.asSeq()) {
        std::string out;
        for (size_t i = 0; i < s->lvars.size(); ++i) {
            if (i > 0) out += ", ";
            // Each variable is written as name, eq and value with nothing between, and variables
            // are joined by ", ": x "=" 1 and y ":=" 2 give "x=1, y:=2".
            out += s->lvars[i].name + s->lvars[i].eq + s->lvars[i].value;
        }
        return out;
    }
    if (const DecChart* d = chart.asDec()) return getLocalVariable(d->master);
    if (const FeedbackChart* f = chart.asFeedback()) return getLocalVariable(f->inner);
    // An And or NoDec has no single variable list and gives "".
    return "";
}

std::vector<State> getStatesforFocusZevadOduda(const EditorCell& cell, const ZevadOduda& chart) {
    if (const SeqChart* s = chart.asSeq()) return s->states.toVector();
    if (const DecChart* d = chart.asDec()) return getStatesforFocusZevadOduda(cell, d->master);
    if (const FeedbackChart* f = chart.asFeedback()) return getStatesforFocusZevadOduda(cell, f->inner);
    // And and NoDec fail with the add-transition text; NoDec is written as "NoDec" because it has
    // no chart name to show.
    const std::string name = chart.isNoDec() ? "NoDec" : show(getChartName(chart));
    base::failWith(bugreport() + "ZevadOduda->addTransition: Cannot add a transition to " + name);
}

std::vector<std::string> getAllCnames(const ZevadOduda& chart) {
    if (chart.isNoDec()) return {};
    return getCname(getChartName(chart));
}

std::vector<std::pair<std::string, std::string>> getVarValuePairs(const std::vector<LocalVar>& vars) {
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(vars.size());
    // Each variable's eq text is dropped.
    for (const LocalVar& v : vars) out.emplace_back(v.name, v.value);
    return out;
}

std::vector<std::pair<std::string, std::string>> getAllVarsAndVals(const ZevadOduda& chart) {
    const SeqChart* s = chart.asSeq();
    if (!s) failNotSeq("getAllVarsAndVals", chart);
    return getVarValuePairs(s->lvars);
}

std::string getFeedback(const ZevadOduda& chart) {
    const FeedbackChart* f = chart.asFeedback();
    // Any chart that is not a Feedback gives "".
    return f ? f->sigs : std::string();
}

std::vector<std::pair<ChartName, std::string>> getFeedbackForZoom(const ZevadOduda& chart) {
    std::vector<std::pair<ChartName, std::string>> out;
    walkChartTree(chart, [&](const ZevadOduda& c, const NodeContext&) {
        // Each Feedback node is reported under its inner chart's name, not its own.
        if (const FeedbackChart* f = c.asFeedback()) out.emplace_back(getChartName(f->inner), f->sigs);
    });
    return out;
}

std::vector<std::tuple<std::string, std::string, std::string>> decChartInfo(const ZevadOduda& chart) {
    std::vector<std::tuple<std::string, std::string, std::string>> out;
    walkChartTree(chart, [&](const ZevadOduda& c, const NodeContext& context) {
        // Only nodes in the sub-chart role produce a tuple: the master's name string, the refined
        // state's name and the sub-chart's name string. Every other node returns true.
        if (context.role != NodeRole::SubChart) return true;
        const ZevadOduda& master = context.parent->asDec()->master;
        out.emplace_back(checks::getChartNameString(getChartName(master)), context.refined->name,
                         checks::getChartNameString(getChartName(c)));
        // Below a sub-chart only the refinements of a decomposition count.
        return c.asDec() != nullptr;
    });
    return out;
}

bool hasVarBlockMarker(const std::string& text) {
    return text.find("==LVars==") != std::string::npos || text.find("==EOV==") != std::string::npos;
}

namespace {

// An empty range gives the empty string; one blank goes between neighbouring lines.
std::string joinWithBlanks(std::vector<std::string>::const_iterator begin,
                           std::vector<std::string>::const_iterator end) {
    std::string out;
    for (auto it = begin; it != end; ++it) {
        if (it != begin) out += ' ';
        out += *it;
    }
    return out;
}

}  // namespace

bool anyLVars(const std::vector<std::string>& lines) {
    // Neither marker contains a blank, so joining cannot create one across two lines; this answers
    // whether any single line contains a marker.
    return hasVarBlockMarker(joinWithBlanks(lines.begin(), lines.end()));
}

std::pair<std::string, std::vector<std::string>> readVars(const std::vector<std::string>& lines) {
    // Leading lines that are exactly "==LVars==" are skipped; a line that merely contains it stops
    // the skip.
    auto rest = lines.begin();
    while (rest != lines.end() && *rest == "==LVars==") ++rest;
    // With no marker in the remaining lines, the answer is " " with all of them. For example,
    // ["==LVars==", "x=1"] gives (" ", ["x=1"]).
    if (!hasVarBlockMarker(joinWithBlanks(rest, lines.end()))) {
        return {" ", std::vector<std::string>(rest, lines.end())};
    }
    // A marker was found, so at least one line remains: ["==LVars==", "x=1", "==EOV=="] gives
    // ("x=1", ["==EOV=="]).
    return {*rest, std::vector<std::string>(rest + 1, lines.end())};
}

}  // namespace qob::charts
