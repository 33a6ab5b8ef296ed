// Moving and clearing the focus flag, the current state, removing a
// decomposition and the chart windows' status (the parts that need no
// display).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/ChartFocus.h"
#include "charts/ChartLookups.h"
#include "tests/charts/ChartFixtures.h"

namespace {

using namespace qob;
using namespace qob::charts;
using namespace charttest;

// The names of the charts whose own window record is flagged, in tree order
// (a decomposition has no record: its master's counts).
void collectFlags(const ZevadOduda& chart, std::vector<std::string>& out) {
    // For a sequential chart only its own window record counts, and the name comes from nameOf, so
    // a flagged Seq adds its bare chart name such as "M".
    if (const SeqChart* s = chart.asSeq()) {
        if (s->wnd.infocus) out.push_back(nameOf(chart));
    } else if (const AndChart* a = chart.asAnd()) {
        // Both parts are visited before the composite's own record is checked, so the AllFlagged
        // tree yields M, S, B, then the And's name, then the Feedback's name.
        collectFlags(a->first, out);
        collectFlags(a->second, out);
        if (a->wnd.infocus) out.push_back(nameOf(chart));
    } else if (const DecChart* d = chart.asDec()) {
        // A decomposition adds no name of its own: the master is visited first, then each pair's
        // sub-chart in list order, and the pair's state is ignored.
        collectFlags(d->master, out);
        for (const Decomposition& sub : d->decs) collectFlags(sub.second, out);
    } else if (const FeedbackChart* f = chart.asFeedback()) {
        collectFlags(f->inner, out);
        if (f->wnd.infocus) out.push_back(nameOf(chart));
    }
}
std::vector<std::string> flags(const ZevadOduda& chart) {
    std::vector<std::string> out;
    collectFlags(chart, out);
    return out;
}

// Every record flagged: Feedback(And(Dec M [(s, S)], B)), each with its own
// window.
struct AllFlagged {
    // The state s is both a state of M and the key of the decomposition pair, so the pair refers
    // to a state M really has.
    State s = st("s");
    ZevadOduda master = seq("M", {s}, {}, {}, wnd("M", true));
    ZevadOduda sub = seq("S", {st("x")}, {}, {}, wnd("S", true));
    // B and both composites reuse M's window, so only S has a window of its own; all five records
    // start flagged.
    ZevadOduda b = seq("B", {st("b")}, {}, {}, wnd("M", true));
    ZevadOduda andChart = And(wnd("M", true), Dec(master, {{s, sub}}), b);
    ZevadOduda top = Feedback(wnd("M", true), andChart, "{f}");
};

// Each case builds a fresh AllFlagged tree, so no case sees another's flags. For DecC(SeqC("M"))
// and SeqC("M") alike, the flag lands on M's record and the focus search then answers DecCM, the
// decomposition holding M as master.
TEST(ChangeFocus, ExactlyOneFlagAfterwards) {
    struct Case {
        ChartName name;
        std::vector<std::string> flagged;
        std::string found;  // what the focus search then answers
    };
    const std::vector<Case> cases{
        {AndC(DecC(SeqC("M")), SeqC("B")), {"AndCDecCMB"}, "AndCDecCMB"},
        {DecC(SeqC("M")), {"M"}, "DecCM"},
        {SeqC("M"), {"M"}, "DecCM"},
        {SeqC("S"), {"S"}, "S"},
        {SeqC("B"), {"B"}, "B"},
        {FeedbackC(AndC(DecC(SeqC("M")), SeqC("B"))), {"FeedbackCAndCDecCMB"}, "FeedbackCAndCDecCMB"},
    };
    for (const Case& c : cases) {
        AllFlagged t;
        EditorCell cell = cellWith(t.top);
        changeFocusZevadOduda(cell, c.name);
        EXPECT_EQ(flags(getTopZevadOduda(cell)), c.flagged) << show(c.name);
        EXPECT_EQ(nameOf(getFocusZevadOduda(cell)), c.found) << show(c.name);
    }
}

// Comparing with a whole rebuilt tree shows that focusing S clears the other four flags and leaves
// everything else equal; t.sub is reused because it already carries S's flag.
TEST(ChangeFocus, OnlyTheFlagChanges) {
    AllFlagged t;
    EditorCell cell = cellWith(t.top);
    changeFocusZevadOduda(cell, SeqC("S"));
    const ZevadOduda expected =
        Feedback(wnd("M"),
                 And(wnd("M"), Dec(seq("M", {t.s}, {}, {}, wnd("M")), {{t.s, t.sub}}),
                     seq("B", {st("b")}, {}, {}, wnd("M"))),
                 "{f}");
    EXPECT_EQ(getTopZevadOduda(cell), expected);
}

// An unknown name fails inside getZevadOduda once the top-down search finds nothing, yet the tree
// is left with no record flagged at all.
TEST(ChangeFocus, AnUnknownNameLeavesNoFlag) {
    AllFlagged t;
    EditorCell cell = cellWith(t.top);
    EXPECT_EQ(failureOf([&] { changeFocusZevadOduda(cell, SeqC("nobody")); }),
              full("ZevadOduda: changeFocusZevadOduda: " +
                   full("ZevadOduda: getZevadOduda: " + kEmptySearch)));
    EXPECT_TRUE(flags(getTopZevadOduda(cell)).empty());
}

// A Dec whose master is an And makes changeFocusofChart fail with a bug report that passes through
// applyToTopChart; the cell keeps its tree exactly, flags included.
TEST(ChangeFocus, ADecompositionOfACompositeCannotBeFocused) {
    const ZevadOduda bad = Dec(And(wnd("A", true), seq1("A"), seq1("B")), {});
    const ZevadOduda top = And(wnd("T", true), seq("T", {st("t")}, {}, {}, wnd("T", true)), bad);
    const std::string message =
        full(bugreport() + "ZevadOduda->changeFocusofChart: Cannot change focus of DecCAndCAB");
    EditorCell cell = cellWith(top);
    EXPECT_EQ(failureOf([&] { unfocusTopZevadOduda(cell); }),
              full("ZevadOduda: unfocusTopZevadOduda: " + full("ZevadOduda: applyToTopChart: " + message)));
    EXPECT_EQ(failureOf([&] { changeFocusZevadOduda(cell, SeqC("T")); }),
              full("ZevadOduda: changeFocusZevadOduda: " + full("ZevadOduda: applyToTopChart: " + message)));
    EXPECT_EQ(getTopZevadOduda(cell), top);
    // The tree-level unfocusZevadOduda reports under the unfocusTopZevadOduda prefix without an
    // applyToTopChart layer in between.
    EXPECT_EQ(failureOf([&] { unfocusZevadOduda(top); }),
              full("ZevadOduda: unfocusTopZevadOduda: " + message));
}

// An editor holding only NoDec has nothing to focus: both calls reach changeFocusofChart on NoDec
// and fail with the same nested text.
TEST(ChangeFocus, NoChartToFocus) {
    EditorCell cell = cellWith(NoDec());
    const std::string message =
        full("ZevadOduda: applyToTopChart: " +
             full(bugreport() + "ZevadOduda->changeFocusofChart: Cannot change focus of NoDec"));
    EXPECT_EQ(failureOf([&] { unfocusTopZevadOduda(cell); }),
              full("ZevadOduda: unfocusTopZevadOduda: " + message));
    EXPECT_EQ(failureOf([&] { changeFocusZevadOduda(cell, SeqC("A")); }),
              full("ZevadOduda: changeFocusZevadOduda: " + message));
}

// Both the tree-level clear and the cell-level clear remove all five flags counted first.
TEST(Unfocus, ClearsEveryRecord) {
    AllFlagged t;
    EXPECT_EQ(flags(t.top).size(), 5u);
    EXPECT_TRUE(flags(unfocusZevadOduda(t.top)).empty());
    EditorCell cell = cellWith(t.top);
    unfocusTopZevadOduda(cell);
    EXPECT_TRUE(flags(getTopZevadOduda(cell)).empty());
    // The action itself touches one record only.
    const ZevadOduda one = changeFocusofChart(false, {nullState(""), t.andChart}).second;
    EXPECT_EQ(flags(one), (std::vector<std::string>{"M", "S", "B"}));
}

// ---------------------------------------------------------------------------
// Current state

TEST(CurrentState, EditorWideAndPerChart) {
    const State a = st("a"), b = st("b");
    // Two sequential charts share the name C; both get the current state.
    const ZevadOduda c1 = seq("C", {a, b}), c2 = seq("C", {st("c")}, {}, {}, wnd("C2"));
    EditorCell cell = cellWith(And(wnd("C"), c1, Dec(seq("D", {st("d")}), {{st("d"), c2}})));
    setCurrentState(cell, b);
    EXPECT_TRUE(nameeq(getCurrentState(cell), b));
    const AndChart& top = *getTopZevadOduda(cell).asAnd();
    EXPECT_TRUE(nameeq(top.first.asSeq()->curstate, b));
    EXPECT_TRUE(nameeq(top.second.asDec()->decs[0].second.asSeq()->curstate, b));
    EXPECT_TRUE(nameeq(top.second.asDec()->master.asSeq()->curstate, st("d")));

    // A state held by no chart fails in the search for a sequential chart holding it, and the
    // current state stays b.
    EXPECT_EQ(failureOf([&] { setCurrentState(cell, st("x")); }),
              full("ZevadOduda: setCurrentState:" +
                   full("ZevadOduda: getSeqZevadOdudawithState x: " + kEmptySearch)));
    EXPECT_TRUE(nameeq(getCurrentState(cell), b));

    // setFocusState accepts a state found in no chart, and getCurrentState then reports it, unlike
    // setCurrentState.
    setFocusState(cell, st("any"));
    EXPECT_TRUE(nameeq(getCurrentState(cell), st("any")));
}

// ---------------------------------------------------------------------------
// Removing a decomposition

struct ThreeSubs {
    // Master M has states a, b, c and one self-loop on b; each state is decomposed into a
    // one-state chart named A, B or C.
    State a = st("a"), b = st("b"), c = st("c");
    ZevadOduda master = seq("M", {a, b, c}, {tr(b, b, 10000, "loop")});
    ZevadOduda dec = Dec(master, {{a, seq1("A")}, {b, seq1("B")}, {c, seq1("C")}});
};

// Removing b's pair keeps the pairs of a and c in order and puts the new drawing object on b in
// the states list, in the loop's fromstate, in curstate and in the editor's current state.
TEST(RemoveDecomposition, DropsThePairOfTheState) {
    ThreeSubs t;
    EditorCell cell = cellWith(And(wnd("X"), seq1("X"), t.dec));
    removeDecChart(cell, DecC(SeqC("M")), t.b, A(item("oval:b2")));
    const DecChart& dec = *getTopZevadOduda(cell).asAnd()->second.asDec();
    ASSERT_EQ(dec.decs.size(), 2u);
    EXPECT_EQ(nameOf(dec.decs[0].second), "A");
    EXPECT_EQ(nameOf(dec.decs[1].second), "C");
    // The state is now an atomic oval in every place, and current.
    const SeqChart& m = *dec.master.asSeq();
    EXPECT_EQ(m.states[1].drawobj, A(item("oval:b2")));
    EXPECT_EQ(m.states[1].stype, StateType::Atomic);
    EXPECT_EQ(m.trans[0].fromstate.drawobj, A(item("oval:b2")));
    EXPECT_EQ(m.curstate.drawobj, A(item("oval:b2")));
    EXPECT_EQ(getCurrentState(cell).drawobj, A(item("oval:b2")));
}

// With one pair left, removal replaces the Dec by its master even though b, not a, is named; the
// master keeps its own window record M.
TEST(RemoveDecomposition, TheLastPairGivesWayToTheMaster) {
    ThreeSubs t;
    // One pair: the master comes back whichever state is named.
    EditorCell cell = cellWith(Feedback(wnd("M"), Dec(t.master, {{t.a, seq1("A")}}), "{f}"));
    removeDecChart(cell, DecC(SeqC("M")), t.b, DefA(item("outer:b"), item("inner:b")));
    const FeedbackChart& f = *getTopZevadOduda(cell).asFeedback();
    ASSERT_NE(f.inner.asSeq(), nullptr);
    EXPECT_EQ(f.inner.asSeq()->wnd, wnd("M"));
    EXPECT_EQ(f.inner.asSeq()->states[1].stype, StateType::Atomic);  // DefA is an oval

    // With several pairs the Dec stays, and the state's type follows the new drawing object: this
    // one gives Decomposed.
    EditorCell rect = cellWith(t.dec);
    removeDecChart(rect, DecC(SeqC("M")), t.c, DefD(item("outer:c"), item("inner:c")));
    EXPECT_EQ(getTopZevadOduda(rect).asDec()->master.asSeq()->states[2].stype, StateType::Decomposed);
}

// A chart name that is not a decomposition fails with "Not a decomposition" and leaves the tree
// equal to seq1("M").
TEST(RemoveDecomposition, NotADecomposition) {
    EditorCell cell = cellWith(seq1("M"));
    EXPECT_EQ(failureOf([&] { removeDecChart(cell, SeqC("M"), st("M0"), A(item("o"))); }),
              full("ZevadOduda: removeDecChart: " + full("Not a decomposition")));
    EXPECT_EQ(getTopZevadOduda(cell), seq1("M"));
}

// ---------------------------------------------------------------------------
// Window status

WindowStatus statusOf(const ZevadOduda& chart) { return getChartWnd(chart).status; }

// Both sequential charts of window W are A, the Dec's master, and B. Closing W makes the Dec and B
// report Invisible, while the And's own record for the same window stays Visible and S, in its own
// window, is untouched.
TEST(ChartWindows, TheSequentialChartsOfAWindow) {
    const State s = st("s");
    const ZevadOduda a = seq("A", {s}, {}, {}, wnd("W")), b = seq("B", {st("b")}, {}, {}, wnd("W"));
    const ZevadOduda sub = seq1("S");
    const ZevadOduda top = And(wnd("W"), Dec(a, {{s, sub}}), b);
    EditorCell cell = cellWith(top);

    closeChartWindow(cell, windowOf("W"));
    const AndChart* and1 = getTopZevadOduda(cell).asAnd();
    EXPECT_EQ(statusOf(and1->first), WindowStatus::Invisible);
    EXPECT_EQ(statusOf(and1->second), WindowStatus::Invisible);
    EXPECT_EQ(and1->wnd.status, WindowStatus::Visible);  // the And's own record stays
    EXPECT_EQ(statusOf(and1->first.asDec()->decs[0].second), WindowStatus::Visible);

    closeChartWindow(cell, windowOf("S"));
    EXPECT_EQ(statusOf(getTopZevadOduda(cell).asAnd()->first.asDec()->decs[0].second),
              WindowStatus::Invisible);
    // Reopening both windows brings every status back to Visible, so the tree equals the starting
    // one again.
    openChartWindow(cell, windowOf("W"));
    openChartWindow(cell, windowOf("S"));
    EXPECT_EQ(getTopZevadOduda(cell), top);

    // An unknown window fails in getZevadOdudaWithWindow and changes nothing.
    EXPECT_EQ(failureOf([&] { closeChartWindow(cell, windowOf("none")); }),
              full("ZevadOduda: closeChartWindow: " +
                   full("ZevadOduda: getZevadOdudaWithWindow: " + kEmptySearch)));
    EXPECT_EQ(getTopZevadOduda(cell), top);
}

// isTopWindow holds for the windows of both parts of the top And, including B as master of the Dec
// in the second part, but not for a sub-chart's window. zevadOdudaHasWindow likewise skips a Dec's
// sub-charts, while a Feedback is searched through its inner chart A.
TEST(ChartWindows, TopWindow) {
    const State s = st("s");
    const ZevadOduda a = seq1("A"), b = seq("B", {s});
    EditorCell cell = cellWith(And(wnd("A"), a, Dec(b, {{s, seq1("S")}})));
    EXPECT_TRUE(isTopWindow(cell, windowOf("A")));
    EXPECT_TRUE(isTopWindow(cell, windowOf("B")));  // the second part's window
    EXPECT_FALSE(isTopWindow(cell, windowOf("S")));  // a sub-chart's window
    EXPECT_FALSE(zevadOdudaHasWindow(Dec(b, {{s, seq1("S")}}), windowOf("S")));
    EXPECT_TRUE(zevadOdudaHasWindow(Feedback(wnd("x"), a, ""), windowOf("A")));
    // On an editor with only NoDec the failure comes from zevadOdudaHasWindow with "No chart
    // defined".
    EXPECT_EQ(failureOf([] { isTopWindow(cellWith(NoDec()), windowOf("A")); }),
              full("ZevadOduda: isTopWindow: " + full("ZevadOduda: zevadOdudaHasWindow: No chart defined")));
}

}  // namespace
