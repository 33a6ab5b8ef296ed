// Small builders of chart trees for the chart tests, and a text that shows
// a tree's shape and every text the chart file keeps (names, statuses, state
// types and boxes, transitions, variables, refined states, signal lists).
#pragma once

#include <string>
#include <vector>

#include "model/ADT.h"

namespace chartstest {

using namespace qob;

inline State state(const std::string& name, StateType type = StateType::Atomic,
                   Box loc = Box{}) {
    return setStateLoc(loc, setStateType(type, nullState(name)));
}

inline TransInfo transition(const std::string& from, const std::string& to,
                            const std::string& label, int uid,
                            Orientation side = Orientation::RightofLn) {
    TransInfo t = transInfo();
    t.fromstate = nullState(from);
    t.tostate = nullState(to);
    t.com = label;
    t.uid = uid;
    t.ttextpos = side;
    return t;
}

// A sequential chart whose default and current state is its first state.
inline ZevadOduda seq(const std::string& name, std::vector<State> states,
                      std::vector<TransInfo> trans = {}, std::vector<LocalVar> lvars = {},
                      WindowStatus status = WindowStatus::Visible) {
    ChartWnd wnd = chartWnd();
    wnd.status = status;
    State def = states.empty() ? nullState("") : states.front();
    return Seq(SeqC(name), wnd, std::move(states), def, def, std::move(trans), std::move(lvars));
}

inline ZevadOduda seq(const std::string& name, const std::vector<std::string>& stateNames) {
    std::vector<State> states;
    for (const std::string& n : stateNames) states.push_back(state(n));
    return seq(name, states);
}

inline ZevadOduda andOf(ZevadOduda first, ZevadOduda second) {
    return And(chartWnd(), std::move(first), std::move(second));
}

inline ZevadOduda feedbackOf(ZevadOduda inner, const std::string& sigs) {
    return Feedback(chartWnd(), std::move(inner), sigs);
}

// The tree's shape with the refined states' names and the signal lists, each
// sequential chart shown by seqText.
template <class SeqText>
std::string describeWith(const ZevadOduda& tree, const SeqText& seqText) {
    if (const SeqChart* s = tree.asSeq()) return seqText(*s);
    if (const AndChart* a = tree.asAnd()) {
        return "And(" + describeWith(a->first, seqText) + " | " +
               describeWith(a->second, seqText) + ")";
    }
    if (const DecChart* d = tree.asDec()) {
        std::string out = "Dec(" + describeWith(d->master, seqText) + " by";
        for (const Decomposition& p : d->decs) {
            out += " " + p.first.name + ":" + describeWith(p.second, seqText);
        }
        return out + ")";
    }
    if (const FeedbackChart* f = tree.asFeedback()) {
        return "Feedback(" + describeWith(f->inner, seqText) + " sigs=" + f->sigs + ")";
    }
    return "NoDec";
}

inline std::string describeSeq(const SeqChart& s) {
    std::string out = "Seq(" + show(s.name) + " def=" + s.defstate.name + " " +
                      show(s.wnd.status) + " states[";
    for (const State& st : s.states) {
        out += " " + st.name + ":" + show(st.stype) + ":" + std::to_string(st.loc.x1) + "," +
               std::to_string(st.loc.y1) + "," + std::to_string(st.loc.x2) + "," +
               std::to_string(st.loc.y2);
    }
    out += " ] trans[";
    for (const TransInfo& t : s.trans) {
        out += " " + t.fromstate.name + ">" + t.tostate.name + ":'" + t.com + "':" +
               std::to_string(t.uid) + ":" + show(t.ttextpos);
    }
    out += " ] vars[";
    for (const LocalVar& v : s.lvars) out += " " + v.name + v.eq + v.value;
    return out + " ])";
}

inline std::string describe(const ZevadOduda& tree) { return describeWith(tree, describeSeq); }

// Lines joined in order.
inline std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const std::vector<std::string>& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A sequential block with the given state, transition and variable lines; the
// default state is "s" + name unless one is given.
inline std::vector<std::string> seqBlock(const std::string& name,
                                         const std::vector<std::string>& states,
                                         const std::vector<std::string>& trans = {},
                                         const std::vector<std::string>& vars = {},
                                         const std::string& def = "",
                                         const std::string& status = "Visible") {
    std::vector<std::string> out = {"==Seq==", name, def.empty() ? "s" + name : def, status,
                                    "==States=="};
    out.insert(out.end(), states.begin(), states.end());
    out.push_back("==Transitions==");
    out.insert(out.end(), trans.begin(), trans.end());
    out.push_back("==LocalVariables==");
    out.insert(out.end(), vars.begin(), vars.end());
    out.push_back("==EOCSeq==");
    return out;
}

// A sequential block of one state, "s" + name.
inline std::vector<std::string> seqBlock(const std::string& name) {
    return seqBlock(name, {"s" + name + " Atomic 0 0 0 0"});
}

// The lines with their leading blanks removed, as the open command hands
// them to the reader.
inline std::vector<std::string> unindented(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const std::string& line : lines) {
        size_t i = line.find_first_not_of(' ');
        out.push_back(i == std::string::npos ? std::string() : line.substr(i));
    }
    return out;
}

// A decomposition: the master Main (default state Idle, decomposed state Run,
// one labelled line, one loop, one variable), Run refined by the sub-chart
// Run whose only state is Busy.
inline std::vector<std::string> exampleFile() {
    return {
        "==Dec==",
        "    ==Seq==",
        "    Main",
        "    Idle",
        "    Visible",
        "    ==States==",
        "    Idle Atomic 29 19 131 61",
        "    Run Decomposed 199 19 301 61",
        "    ==Transitions==",
        "    Idle Run go%20/%20stop 1 RightofLn",
        "    Run Run tick 10222 Top",
        "    ==LocalVariables==",
        "    n = 0",
        "    ==EOCSeq==",
        "==by==",
        "    Run",
        "    ==Seq==",
        "    Run",
        "    Busy",
        "    Invisible",
        "    ==States==",
        "    Busy Atomic 49 29 151 71",
        "    ==Transitions==",
        "    ==LocalVariables==",
        "    ==EOCSeq==",
        "==EOCDec==",
    };
}

// A file the reader takes whose open fails part-way: once the windows of
// Main, Run and Far are made, the layout moves the second part of Far, a
// composition, below the first, past the range a state may lie in.
inline std::vector<std::string> failingPartWayFile() {
    return join({{"==Dec=="},
                 seqBlock("Main",
                          {"Idle Atomic 29 19 131 61", "Run Decomposed 199 19 301 61",
                           "Far Decomposed 369 19 471 61"},
                          {"Idle Run go 1 RightofLn"}, {}, "Idle"),
                 {"==by==", "Run"},
                 seqBlock("Run", {"Busy Atomic 49 29 151 71"}, {}, {}, "Busy"),
                 {"Far", "==And=="},
                 seqBlock("Left", {"a Atomic 0 0 100 40"}, {}, {}, "a"),
                 {"======="},
                 seqBlock("Right",
                          {"b Atomic 0 -10000000 100 -9999960", "c Atomic 0 9999960 100 10000000"},
                          {}, {}, "b"),
                 {"==EOCAnd==", "==EOCDec=="}});
}

// What the open of failingPartWayFile() fails with.
inline const std::string kFailingPartWay =
    "ZevadOduda: showZevadOduda: Chart \"Right\", state \"c\" with the box 0 20000040 100 "
    "20000080: coordinates must lie between -10000000 and 10000000";

// describe() of the example file's tree.
inline std::string exampleTree() {
    return "Dec(Seq(Main def=Idle Visible states[ Idle:Atomic:29,19,131,61 "
           "Run:Decomposed:199,19,301,61 ] trans[ Idle>Run:'go / stop':1:RightofLn "
           "Run>Run:'tick':10222:Top ] vars[ n=0 ]) by Run:Seq(Run def=Busy Invisible "
           "states[ Busy:Atomic:49,29,151,71 ] trans[ ] vars[ ]))";
}

}  // namespace chartstest
