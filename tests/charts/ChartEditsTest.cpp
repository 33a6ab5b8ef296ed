// Recording edits in the stored tree: states, transitions and their numbers,
// labels, variables, fed-back signals, state replacement, decomposition, new
// charts, default states and state deletion.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "charts/ChartEdits.h"
#include "charts/ChartLookups.h"
#include "tests/charts/ChartFixtures.h"

namespace {

using namespace qob;
using namespace qob::charts;
using namespace charttest;

// Gives the sequential view of a chart, or records a failure that shows the whole chart when it is
// of another kind.
const SeqChart& seqOf(const ZevadOduda& chart) {
    EXPECT_NE(chart.asSeq(), nullptr) << show(chart);
    return *chart.asSeq();
}

// The stored sequential chart of that name.
SeqChart stored(const EditorCell& cell, const std::string& name) {
    // Returns by value, so the result stays usable after later edits to the same cell.
    return seqOf(getZevadOduda(cell, SeqC(name)));
}


// Each transition as label:uid.
template <class Transitions>
std::vector<std::string> numbered(const Transitions& trans) {
    std::vector<std::string> out;
    // Joining label and number lets one vector comparison check both the order and the
    // renumbering; a transition labelled a with uid 1 gives "a:1".
    for (const TransInfo& t : trans) out.push_back(t.com + ":" + std::to_string(t.uid));
    return out;
}

// ---------------------------------------------------------------------------
// States

TEST(AddState, ChangesOnlyTheNamedChart) {
    // Two sibling sequential charts under one And, so the test can check that an edit to B leaves
    // A and the And's window as they were.
    const ZevadOduda a = seq("A", {st("a0")}), b = seq("B", {st("b0")});
    const ZevadOduda top = And(wnd("A"), a, b);
    EditorCell cell = cellWith(top);
    // The new state goes to the end of the list and becomes the current state, while the default
    // state stays b0.
    addStatetoChart(cell, SeqC("B"), st("b1"));
    const AndChart& after = *getTopZevadOduda(cell).asAnd();
    EXPECT_EQ(after.first, a);
    EXPECT_EQ(after.wnd, wnd("A"));
    EXPECT_EQ(names(seqOf(after.second).states), (std::vector<std::string>{"b0", "b1"}));
    EXPECT_TRUE(nameeq(seqOf(after.second).curstate, st("b1")));
    EXPECT_TRUE(nameeq(seqOf(after.second).defstate, st("b0")));
}

TEST(AddState, ANameOtherThanSequentialIsAnInternalError) {
    // The internal-error text is wrapped first by applyToTopChart and then by addStatetoChart,
    // each layer through full().
    const std::string message =
        bugreport() + "ZevadOduda->addState: Cannot add a transition to AndCAB";
    // An And tree and an empty editor both refuse an And name with the same message, and neither
    // tree changes.
    for (const ZevadOduda& tree : {And(wnd("A"), seq1("A"), seq1("B")), NoDec()}) {
        EditorCell cell = cellWith(tree);
        EXPECT_EQ(failureOf([&] { addStatetoChart(cell, AndC(SeqC("A"), SeqC("B")), st("x")); }),
                  full("ZevadOduda: addStatetoChart: " +
                       full("ZevadOduda: applyToTopChart: " + full(message))));
        EXPECT_EQ(getTopZevadOduda(cell), tree);
    }
    // With no chart and a sequential name nothing happens.
    EditorCell empty = cellWith(NoDec());
    // An empty editor given a sequential name is not an error; the tree simply stays NoDec.
    addStatetoChart(empty, SeqC("A"), st("x"));
    EXPECT_TRUE(getTopZevadOduda(empty).isNoDec());
}

// ---------------------------------------------------------------------------
// Transitions

struct Parallel {
    // Two parallels a and b from P to Q numbered 1 and 2, c back from Q to P numbered 3, and a
    // loop on P numbered 10000.
    State p = st("P"), q = st("Q");
    TransInfo a = tr(p, q, 1, "a"), b = tr(p, q, 2, "b"), c = tr(q, p, 3, "c");
    TransInfo loop = tr(p, p, 10000, "loop");
    // The stored order a, b, loop, c puts the loop between the parallels and the opposite
    // direction, so a renumbering has to skip over it.
    ZevadOduda chart() const { return seq("C", {p, q}, {a, b, loop, c}); }
};

TEST(Transitions, AddingAppendsAndAnUnknownNameChangesNothing) {
    Parallel t;
    EditorCell cell = cellWith(t.chart());
    const TransInfo d = tr(t.q, t.q, 10000, "d");
    // Adding appends at the end with the number it was given, here d:10000, and renumbers nothing.
    addTransition(cell, SeqC("C"), d);
    EXPECT_EQ(numbered(stored(cell, "C").trans),
              (std::vector<std::string>{"a:1", "b:2", "loop:10000", "c:3", "d:10000"}));
    const ZevadOduda before = getTopZevadOduda(cell);
    // A name that matches no chart leaves the tree equal to what it was and raises no failure.
    addTransition(cell, SeqC("nobody"), d);
    EXPECT_EQ(getTopZevadOduda(cell), before);
}

TEST(Transitions, DeletingRenumbersTheParallelsOfTheSameTwoStates) {
    Parallel t;
    struct Case {
        TransInfo removed;
        std::vector<std::string> left;
    };
    // Renumbering spans both directions between P and Q: removing a or b lowers c from 3 to 2.
    // Removing c or the loop leaves the P–Q numbers alone, and the loop keeps 10000 throughout.
    for (const Case& c : {Case{t.a, {"b:1", "loop:10000", "c:2"}}, Case{t.b, {"a:1", "loop:10000", "c:2"}},
                          Case{t.c, {"a:1", "b:2", "loop:10000"}},
                          Case{t.loop, {"a:1", "b:2", "c:3"}}}) {
        EditorCell cell = cellWith(t.chart());
        deleteTransition(cell, SeqC("C"), c.removed);
        EXPECT_EQ(numbered(stored(cell, "C").trans), c.left) << c.removed.com;
    }
}

TEST(Transitions, LoopsAreNumberedAmongTheLoopsOfTheirState) {
    const State p = st("P"), q = st("Q");
    struct Case {
        std::vector<TransInfo> trans;
        std::vector<std::string> left;
    };
    // In the second case, removing l1 (10111) lowers l2 from 10222 to 10221, while the loop on Q
    // and the P-to-Q line keep their numbers. In the first case, l2 has the removed number itself
    // and keeps 10000.
    const std::vector<Case> cases{
        {{tr(p, p, 10000, "l1"), tr(p, p, 10000, "l2")}, {"l2:10000"}},
        {{tr(p, p, 10111, "l1"), tr(p, p, 10222, "l2"), tr(q, q, 10333, "lq"), tr(p, q, 10500, "line")},
         {"l2:10221", "lq:10333", "line:10500"}},
    };
    for (const Case& c : cases) {
        EditorCell cell = cellWith(seq("C", {p, q}, c.trans));
        deleteTransition(cell, SeqC("C"), c.trans.front());
        EXPECT_EQ(numbered(stored(cell, "C").trans), c.left);
    }
}

TEST(Transitions, TheNumberComparedIsTheOnePassed) {
    Parallel t;
    EditorCell cell = cellWith(t.chart());
    deleteTransitions(cell, SeqC("C"), {t.a, t.b});
    // After a, c has 2; b is removed by the 2 it was passed with, which c's
    // number does not exceed, so c keeps 2.
    EXPECT_EQ(numbered(stored(cell, "C").trans), (std::vector<std::string>{"loop:10000", "c:2"}));

    EditorCell none = cellWith(t.chart());
    // An empty list is allowed and leaves the tree equal to a fresh copy of the chart.
    deleteTransitions(none, SeqC("C"), {});
    EXPECT_EQ(getTopZevadOduda(none), t.chart());
}

// One rewrite for a list gives the tree that one rewrite per transition
// gives, for many lists over a chart full of parallels and loops.
TEST(Transitions, ListRemovalEqualsOneRemovalAtATime) {
    const std::vector<State> states{st("P"), st("Q"), st("R")};
    // A fixed seed makes every round reproducible; the round number goes into each failure
    // message.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<TransInfo> trans;
        for (int i = 0; i < 12; ++i) {
            const State& from = states[random() % 3];
            const State& to = states[random() % 3];
            // Ends drawn from three states give many parallels and loops, and numbers from 1 to 5
            // make them repeat and collide.
            trans.push_back(tr(from, to, 1 + static_cast<int>(random() % 5), "t" + std::to_string(i)));
        }
        std::vector<TransInfo> doomed;
        for (const TransInfo& t : trans) {
            if (random() % 3 == 0) doomed.push_back(t);
        }
        // In a quarter of the rounds with anything to remove, the first doomed transition is
        // listed twice, so the list rewrite must agree with two single removals of it.
        if (random() % 4 == 0 && !doomed.empty()) doomed.push_back(doomed.front());  // twice
        // Both sides of the And are sequential charts named C, and each side is compared, so the
        // two ways of deleting must agree on every copy.
        const ZevadOduda tree = And(wnd("C"), seq("C", states, trans), seq("C", states, trans));
        EditorCell once = cellWith(tree), each = cellWith(tree);
        deleteTransitions(once, SeqC("C"), doomed);
        for (const TransInfo& t : doomed) deleteTransition(each, SeqC("C"), t);
        const AndChart& a = *getTopZevadOduda(once).asAnd();
        const AndChart& b = *getTopZevadOduda(each).asAnd();
        // ASSERT stops at the first differing round, so the failure output stays short.
        ASSERT_EQ(numbered(seqOf(a.first).trans), numbered(seqOf(b.first).trans)) << round;
        ASSERT_EQ(numbered(seqOf(a.second).trans), numbered(seqOf(b.second).trans)) << round;
    }
}

TEST(Transitions, RelabellingFindsTheTransitionByItsLabelItem) {
    Parallel t;
    EditorCell cell = cellWith(t.chart());
    TransInfo byLabel = t.b;
    // Changing the line item on the copy shows the line item plays no part in finding the
    // transition.
    byLabel.tline = item("some other line");
    changeTransition(cell, SeqC("C"), byLabel, "x / y");
    const SeqChart s = stored(cell, "C");
    EXPECT_EQ(numbered(s.trans), (std::vector<std::string>{"a:1", "x / y:2", "loop:10000", "c:3"}));
    // The stored transition still compares equal to b after relabelling, so TransInfo equality
    // here does not depend on the label text.
    EXPECT_EQ(s.trans[1], t.b);
}

TEST(Variables, ReplacedWholeAndClearedByAnEmptyList) {
    // The sequential chart sits inside a Feedback, so the name lookup has to reach through another
    // kind of chart.
    EditorCell cell = cellWith(Feedback(wnd("C"), seq("C", {st("a")}, {}, {{"x", "=", "1"}}), "{s}"));
    // The whole list is replaced: x is gone once y and z are set.
    addLVar(cell, SeqC("C"), {{"y", "=", "2"}, {"z", "=", "3"}});
    EXPECT_EQ(stored(cell, "C").lvars, (std::vector<LocalVar>{{"y", "=", "2"}, {"z", "=", "3"}}));
    addLVar(cell, SeqC("C"), {});
    EXPECT_TRUE(stored(cell, "C").lvars.empty());
}

TEST(Feedback, EditingChangesOnlyTheSignalText) {
    const ZevadOduda inner = seq("C", {st("a")});
    const ZevadOduda f = Feedback(wnd("C", true), inner, "{a,b}");
    EditorCell cell = cellWith(And(wnd("X"), seq1("X"), f));
    // The chart to edit is passed as the Feedback value itself; the window with its flag and the
    // inner chart must survive unchanged.
    editFeedback(cell, f, "{c}");
    const FeedbackChart& after = *getTopZevadOduda(cell).asAnd()->second.asFeedback();
    EXPECT_EQ(after.sigs, "{c}");
    EXPECT_EQ(after.inner, inner);
    EXPECT_EQ(after.wnd, wnd("C", true));
    // Passing the inner sequential chart rather than a Feedback is refused with this message.
    EXPECT_EQ(failureOf([&] { editFeedback(cell, inner, "{d}"); }),
              full("ZevadOduda: editFeedback: Not a feedback chart"));
}

TEST(TopChart, NameAndEmptyEditor) {
    // The name of a Dec tree is its master's name wrapped in DecC.
    EXPECT_EQ(getTopChart(cellWith(Dec(seq1("T"), {}))), DecC(SeqC("T")));
    // An empty editor fails inside getChartName, and getTopChart wraps that message in its own.
    EXPECT_EQ(failureOf([] { getTopChart(cellWith(NoDec())); }),
              full("ZevadOduda: getTopChart: " + full("ZevadOduda: getChartName: No chart defined")));
}

TEST(TopChart, DebugPrintOfTheTree) {
    const ZevadOduda tree = seq1("T");
    // Captures stdout so the test can compare the exact text, one quoted "Debug: " line of the
    // shown tree followed by a newline.
    testing::internal::CaptureStdout();
    printZevadOduda(cellWith(tree), windowOf("any"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), quotedForm("Debug: " + show(tree)) + "\n");
}

// ---------------------------------------------------------------------------
// Replacing a state

TEST(ReplaceState, EveryCopyInAllSixPlaces) {
    const State s = st("s"), other = st("o");
    const TransInfo out = tr(s, other, 1, "out"), in = tr(other, s, 1, "in"), loop = tr(s, s, 10000, "loop");
    const ZevadOduda sub = seq("Sub", {st("x")}, {}, {}, wnd("Sub"));
    // The fourth argument is the default state and the fifth the current one; here s is both, so
    // both fields must change.
    const ZevadOduda master = Seq(SeqC("M"), wnd("M"), {s, other}, s, s, {out, in, loop}, {});
    EditorCell cell = cellWith(Dec(master, {{s, sub}}));

    // The replacement differs in type, object and name, so every check uses nameeq against
    // changed.
    State changed = setStateType(StateType::Decomposed, setStateObj(D(item("rect:s")), s));
    changed.name = "s2";
    // A copy whose name was already changed is no copy of the old state.
    State stale = s;
    stale.name = "elsewhere";
    addTransition(cell, SeqC("M"), tr(stale, other, 2, "stale"));

    // Every place holding the old state is updated: the state list, default, current, both ends of
    // transitions and the decomposition key.
    replaceState(cell, s, changed);
    const DecChart& dec = *getTopZevadOduda(cell).asDec();
    const SeqChart& m = seqOf(dec.master);
    EXPECT_TRUE(nameeq(m.states[0], changed));                       // state list
    EXPECT_TRUE(nameeq(m.states[1], other));
    EXPECT_TRUE(nameeq(m.defstate, changed));                        // default state
    EXPECT_TRUE(nameeq(m.curstate, changed));                        // current state
    EXPECT_TRUE(nameeq(m.trans[0].fromstate, changed));              // a source
    EXPECT_TRUE(nameeq(m.trans[0].tostate, other));
    EXPECT_TRUE(nameeq(m.trans[1].tostate, changed));                // a target
    EXPECT_TRUE(nameeq(m.trans[2].fromstate, changed));              // both ends of a loop
    EXPECT_TRUE(nameeq(m.trans[2].tostate, changed));
    EXPECT_TRUE(nameeq(dec.decs[0].first, changed));                 // decomposition pair
    EXPECT_EQ(dec.decs[0].second, sub);                              // sub-chart untouched
    // The transition added from the renamed copy keeps that copy as its source, untouched by the
    // replacement.
    EXPECT_TRUE(nameeq(m.trans[3].fromstate, stale));
}

// ---------------------------------------------------------------------------
// Decomposition

TEST(Decompose, BuildsAndExtendsDecompositions) {
    const State s = st("s"), r = st("r"), x = st("x");
    const ZevadOduda t = seq("T", {s, r});
    const ZevadOduda sChart = seq("S", {x}), rChart = seq1("R"), xChart = seq1("X");
    EditorCell cell = cellWith(t);

    // Decomposing a plain sequential tree wraps it in a Dec with one pair.
    decomposeChart(cell, t, s, sChart);
    EXPECT_EQ(getTopZevadOduda(cell), Dec(t, {{s, sChart}}));
    // Passing the Dec tree itself adds a second pair beside the first instead of nesting.
    decomposeChart(cell, getTopZevadOduda(cell), r, rChart);
    EXPECT_EQ(getTopZevadOduda(cell), Dec(t, {{s, sChart}, {r, rChart}}));
    // Decomposing a sub-chart puts a nested Dec in place of that pair's chart, while the top
    // master and the other pair stay as they were.
    decomposeChart(cell, sChart, x, xChart);
    EXPECT_EQ(getTopZevadOduda(cell), Dec(t, {{s, Dec(sChart, {{x, xChart}})}, {r, rChart}}));
}

TEST(Decompose, InsideFeedbackAndAnd) {
    const State s = st("s"), u = st("u");
    const ZevadOduda t = seq("T", {s}), uChart = seq("U", {u}), sub = seq1("S");
    EditorCell fb = cellWith(Feedback(wnd("T"), t, "{a}"));
    // Inside a Feedback, the Dec replaces the inner chart, and the signals and window are kept.
    decomposeChart(fb, getTopZevadOduda(fb), s, sub);
    EXPECT_EQ(getTopZevadOduda(fb), Feedback(wnd("T"), Dec(t, {{s, sub}}), "{a}"));

    const ZevadOduda andChart = And(wnd("T"), t, uChart);
    EditorCell both = cellWith(andChart);
    decomposeChart(both, uChart, u, sub);
    EXPECT_EQ(getTopZevadOduda(both), And(wnd("T"), t, Dec(uChart, {{u, sub}})));
    // Once the And holds a Dec, the And as a whole is not a sequential chart and is refused.
    EXPECT_EQ(failureOf([&] { decomposeChart(both, getTopZevadOduda(both), u, sub); }),
              full("ZevadOduda: decomposeChart: You can only decompose a Seq chart!"));
}

TEST(Decompose, RefusalsInTheirOrder) {
    const State s = st("s");
    const ZevadOduda t = seq("T", {s});
    const ZevadOduda andSub = And(wnd("S"), seq1("S1"), seq1("S2"));
    const std::string seqOnly = full("ZevadOduda: decomposeChart: You can only decompose a Seq chart!");
    State sameName = nullState("s");
    // Same name as s but a different label item, so the lookup treats it as absent from T.
    sameName.ctex = item("another label");
    EditorCell cell = cellWith(t);
    struct Case {
        ZevadOduda chart;
        State state;
        ZevadOduda sub;
        std::string failure;
    };
    const std::vector<Case> cases{
        {t, st("absent"), andSub, seqOnly},  // the sub-chart is looked at before the state
        {t, sameName, seq1("S"), full("ZevadOduda: decomposeChart: State s is not in chart T")},
        {Dec(t, {}), sameName, seq1("S"),
         full("ZevadOduda: decomposeChart: State s is not in chart DecCT")},
        {Dec(And(wnd("T"), t, t), {}), s, seq1("S"), seqOnly},
        {NoDec(), s, seq1("S"), seqOnly},
    };
    // Whatever the refusal, the stored tree stays t.
    for (const Case& c : cases) {
        EXPECT_EQ(failureOf([&] { decomposeChart(cell, c.chart, c.state, c.sub); }), c.failure);
        EXPECT_EQ(getTopZevadOduda(cell), t);
    }
}

TEST(ReplaceSubChart, ReplacesExactlyThatChart) {
    const State s = st("s");
    const ZevadOduda t = seq("T", {s});
    EditorCell cell = cellWith(Dec(t, {{s, seq1("S")}}));
    // The sub-chart is found by its own name, and the Dec's master and key state stay as they
    // were.
    replaceSubChart(cell, SeqC("S"), seq1("N"));
    EXPECT_EQ(getTopZevadOduda(cell), Dec(t, {{s, seq1("N")}}));
}

// ---------------------------------------------------------------------------
// New charts and default states

TEST(AddChart, FirstChartThenDecompositions) {
    const State a = st("a"), b = st("b");
    const ZevadOduda t = seq("T", {a, b});
    EditorCell cell = cellWith(NoDec());
    // On an empty editor, a null state makes the given chart the whole top tree.
    addChart(cell, nullState(""), Feedback(wnd("T"), t, "{x}"));
    EXPECT_EQ(getTopZevadOduda(cell), Feedback(wnd("T"), t, "{x}"));
    // A state of the master adds one decomposition pair inside the Feedback per call, in call
    // order.
    addChart(cell, a, seq1("A"));
    addChart(cell, b, seq1("B"));
    EXPECT_EQ(getTopZevadOduda(cell), Feedback(wnd("T"), Dec(t, {{a, seq1("A")}, {b, seq1("B")}}), "{x}"));

    // A state that no chart holds fails in the state lookup, and addChart wraps that message.
    EXPECT_EQ(failureOf([&] { addChart(cell, st("z"), seq1("Z")); }),
              full("ZevadOduda: addChart: " + full("ZevadOduda->getZevadOdudawithState z: " + kEmptySearch)));
    // A non-sequential sub-chart is refused by decomposeChart's check, seen through addChart.
    EXPECT_EQ(failureOf([&] { addChart(cell, a, And(wnd("Q"), seq1("Q"), seq1("R"))); }),
              full("ZevadOduda: addChart: " +
                   full("ZevadOduda: decomposeChart: You can only decompose a Seq chart!")));
}

TEST(AddDefaultState, AppendsAndBecomesTheDefault) {
    const State a = st("a"), d = st("d");
    EditorCell cell = cellWith(seq("T", {a}));
    // The state is appended and made the default, while the current state stays a.
    addDefaultStatetoChart(cell, SeqC("T"), d);
    const SeqChart s = stored(cell, "T");
    EXPECT_EQ(names(s.states), (std::vector<std::string>{"a", "d"}));
    EXPECT_TRUE(nameeq(s.defstate, d));
    EXPECT_TRUE(nameeq(s.curstate, a));
    const ZevadOduda before = getTopZevadOduda(cell);
    // An unknown chart name leaves the tree equal to what it was.
    addDefaultStatetoChart(cell, SeqC("nobody"), d);
    EXPECT_EQ(getTopZevadOduda(cell), before);
}

// ---------------------------------------------------------------------------
// Deleting a state

TEST(DeleteState, TakesItsTransitionsAlong) {
    const State p = st("P"), q = st("Q"), r = st("R");
    const std::vector<TransInfo> trans{tr(q, r, 1, "qr1"), tr(p, p, 10000, "loop"), tr(p, q, 1, "pq"),
                                       tr(r, p, 1, "rp"), tr(q, r, 2, "qr2"), tr(r, q, 3, "rq")};
    const ZevadOduda chart = Seq(SeqC("C"), wnd("C"), {p, q, r}, p, q, trans, {{"v", "=", "1"}});
    // The chart is the sub-chart of a Dec, and deleteState finds it from the state alone.
    EditorCell cell = cellWith(Dec(seq("M", {st("m")}), {{st("m"), chart}}));
    deleteState(cell, p);
    SeqChart s = stored(cell, "C");
    EXPECT_EQ(names(s.states), (std::vector<std::string>{"Q", "R"}));
    // The loop, pq and rp go with P. The Q–R numbers 1, 2 and 3 are unchanged, since each removed
    // transition joined a different pair of states.
    EXPECT_EQ(numbered(s.trans), (std::vector<std::string>{"qr1:1", "qr2:2", "rq:3"}));
    EXPECT_TRUE(nameeq(s.curstate, q));
    EXPECT_TRUE(nameeq(s.defstate, p));  // the default-state field is left alone
    EXPECT_EQ(s.lvars, (std::vector<LocalVar>{{"v", "=", "1"}}));
    EXPECT_EQ(s.wnd, wnd("C"));

    deleteState(cell, q);  // the current state
    s = stored(cell, "C");
    EXPECT_EQ(names(s.states), std::vector<std::string>{"R"});
    // After Q goes, curstate equals p, the value still held in the default-state field, even
    // though P is no longer in the list.
    EXPECT_TRUE(nameeq(s.curstate, p));
    // Every remaining transition touched Q, so none are left.
    EXPECT_TRUE(s.trans.empty());
}

TEST(DeleteState, AStateNoChartHolds) {
    EditorCell cell = cellWith(seq1("T"));
    // The failure comes from the state lookup under deleteTransition's name, and the tree stays
    // unchanged.
    EXPECT_EQ(failureOf([&] { deleteState(cell, st("x")); }),
              full("ZevadOduda: deleteTransition: " +
                   full("ZevadOduda: getSeqZevadOdudawithState x: " + kEmptySearch)));
    EXPECT_EQ(getTopZevadOduda(cell), seq1("T"));
}

}  // namespace
