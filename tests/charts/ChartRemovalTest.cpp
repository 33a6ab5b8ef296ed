// Deleting charts: the states and outline items a deletion removes, the
// warnings before it, taking a part out of an And chart, and reshaping the
// state of a removed decomposition.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/ChartEdits.h"
#include "charts/ChartFocus.h"
#include "charts/ChartLookups.h"
#include "tests/charts/ChartFixtures.h"

namespace {

using namespace qob;
using namespace qob::charts;
using namespace charttest;

// Collects each handle's tag in the order given, so the outline tests below check both which items
// a deletion removes and their order as plain strings.
std::vector<std::string> tags(const std::vector<Handle>& items) {
    std::vector<std::string> out;
    for (const Handle& h : items) out.push_back(h.tag());
    return out;
}

// A chart window record with a drawn sequential outline.
ChartWnd seqWnd(const std::string& n) {
    ChartWnd w = wnd(n);
    // The three items are named from n with the suffixes -name, -lv and -rect; the expectations in
    // OutlineItemsPartsFirst depend on these suffixes, with name and lv appearing among the texts
    // and rect among the rectangles.
    w.boundbox = SeqBound(item(n + "-name"), item(n + "-lv"), item(n + "-rect"));
    return w;
}

// The two warnings differ only in the word composed or decomposed; testChartType, checkAndChart
// and checkDecChart each answer with one of them or with an empty string.
const std::string kComposed =
    "Warning: Deleting this chart will\nalso delete all composed charts included in this chart";
const std::string kDecomposed =
    "Warning: Deleting this chart will\nalso delete all decomposed charts included in this chart";

// Only the states of charts that would be drawn in the deleted chart's own window are listed: the
// Dec gives its master's m1 and m2 but not s1 of its sub-chart S, and the And gives both parts in
// part order, m1, m2, then n1 from inside the Feedback.
TEST(DeletionLists, StatesOfTheChartWithoutSubCharts) {
    const State m1 = st("m1"), m2 = st("m2");
    const ZevadOduda dec = Dec(seq("M", {m1, m2}), {{m2, seq("S", {st("s1")})}});
    const ZevadOduda top = And(wnd("M"), dec, Feedback(wnd("M"), seq("N", {st("n1")}), ""));
    EditorCell cell = cellWith(NoDec());
    EXPECT_EQ(names(getStatesforDeleting(cell, dec)), (std::vector<std::string>{"m1", "m2"}));
    EXPECT_EQ(names(getStatesforDeleting(cell, top)), (std::vector<std::string>{"m1", "m2", "n1"}));
    EXPECT_TRUE(getStatesforDeleting(cell, NoDec()).empty());
}

TEST(DeletionLists, OutlineItemsPartsFirst) {
    ChartWnd andWnd = wnd("AB");
    andWnd.boundbox = AndBound(item("ab-mid"), item("ab-rect"));
    ChartWnd fbWnd = wnd("AB");
    fbWnd.boundbox = FeedbackB(item("f-text"), item("f-box"), item("f-rect"));
    const ZevadOduda a = seq("a", {st("a0")}, {}, {}, seqWnd("a"));
    const ZevadOduda b = seq("b", {st("b0")}, {}, {}, seqWnd("b"));
    const ZevadOduda andChart = And(andWnd, a, b);
    EditorCell cell = cellWith(NoDec());

    // Three bounds, one for each drawn part and one for the And itself; the parts' rectangles come
    // before the And's own, and only the And contributes a line (ab-mid).
    const std::vector<ChartBound> bounds = getChartBoundsforZevadOduda(cell, andChart);
    ASSERT_EQ(bounds.size(), 3u);
    EXPECT_EQ(tags(getAllCRectangles(bounds)), (std::vector<std::string>{"a-rect", "b-rect", "ab-rect"}));
    EXPECT_EQ(tags(getAllCLines(bounds)), std::vector<std::string>{"ab-mid"});
    EXPECT_EQ(tags(getAllCtexts(bounds)), (std::vector<std::string>{"a-name", "a-lv", "b-name", "b-lv"}));

    // Around a Dec, the Feedback contributes its box, its rectangle and its text, and the master a
    // contributes its items, but the sub-chart b refining a0 contributes nothing, because it lives
    // in a window of its own.
    const std::vector<ChartBound> fb =
        getChartBoundsforZevadOduda(cell, Feedback(fbWnd, Dec(a, {{st("a0"), b}}), "{x}"));
    EXPECT_EQ(tags(getAllCRectangles(fb)), (std::vector<std::string>{"a-rect", "f-box", "f-rect"}));
    EXPECT_EQ(tags(getAllCtexts(fb)), (std::vector<std::string>{"a-name", "a-lv", "f-text"}));
    EXPECT_TRUE(getAllCLines(fb).empty());

    // Outlines not drawn yet give no items.
    const std::vector<ChartBound> undrawn = getChartBoundsforZevadOduda(cell, seq1("u"));
    // An undrawn outline still yields one bound, but that bound holds no rectangle, line or text;
    // NoDec yields no bound at all.
    ASSERT_EQ(undrawn.size(), 1u);
    EXPECT_TRUE(getAllCRectangles(undrawn).empty() && getAllCLines(undrawn).empty() &&
                getAllCtexts(undrawn).empty());
    EXPECT_TRUE(getChartBoundsforZevadOduda(cell, NoDec()).empty());
}

TEST(Warnings, ByKindOfChart) {
    const State s = st("s");
    // A plain sequential chart gets no warning; an And gets the composed warning, a Dec the
    // decomposed one, and Feedback wrappers are looked through, so two Feedbacks around an And
    // still give the composed warning.
    EXPECT_EQ(testChartType(seq1("a")), "");
    EXPECT_EQ(testChartType(And(wnd("a"), seq1("a"), seq1("b"))), kComposed);
    EXPECT_EQ(testChartType(Dec(seq("a", {s}), {})), kDecomposed);
    EXPECT_EQ(testChartType(Feedback(wnd("a"), Feedback(wnd("a"), And(wnd("a"), seq1("a"), seq1("b")), ""), "")),
              kComposed);
    EXPECT_EQ(failureOf([] { testChartType(NoDec()); }), full("ZevadOduda: testChartType: No chart defined"));

    // The Feedback around a Dec whose state s is refined by an And lets one cell cover both
    // lookups: checkAndChart looks through FeedbackC to the Dec (decomposed), and
    // checkDecChart(cell, s) finds the And refining s (composed).
    const ZevadOduda fbDec = Feedback(wnd("f"), Dec(seq("f", {s}), {{s, And(wnd("x"), seq1("x"), seq1("y"))}}), "");
    EditorCell cell = cellWith(And(wnd("t"), seq1("t"), fbDec));
    EXPECT_EQ(checkAndChart(cell, SeqC("t")), "");
    EXPECT_EQ(checkAndChart(cell, FeedbackC(DecC(SeqC("f")))), kDecomposed);
    EXPECT_EQ(checkDecChart(cell, s), kComposed);
    // Unknown names and states fail through the lookups they use, so each failure text carries
    // that lookup's own prefix.
    EXPECT_EQ(failureOf([&] { checkAndChart(cell, SeqC("none")); }),
              full("ZevadOduda: getZevadOduda: " + kEmptySearch));
    EXPECT_EQ(failureOf([&] { checkDecChart(cell, st("t0")); }),
              full("ZevadOduda: getZevadOdudaDecomposingState: " + kEmptySearch));
}

// Whichever part is removed, the other part becomes the top chart, its window record is marked in
// focus, and getFocusZevadOduda finds it.
TEST(RemoveChart, ThePartThatStaysTakesThePlaceAndTheFocus) {
    const ZevadOduda a = seq1("a"), b = seq1("b");
    struct Case {
        ChartName part;
        std::string stays;
    };
    for (const Case& c : {Case{SeqC("a"), "b"}, Case{SeqC("b"), "a"}}) {
        // A fresh cell for each case, because removeChart changes the tree held in the cell.
        EditorCell cell = cellWith(And(wnd("a", true), a, b));
        removeChart(cell, AndC(SeqC("a"), SeqC("b")), c.part);
        EXPECT_EQ(nameOf(getTopZevadOduda(cell)), c.stays);
        EXPECT_TRUE(getChartWnd(getTopZevadOduda(cell)).infocus);
        EXPECT_EQ(nameOf(getFocusZevadOduda(cell)), c.stays);
    }
}

TEST(RemoveChart, NestedCompositionsAreRenamed) {
    const ZevadOduda inner = And(wnd("a"), seq1("a"), seq1("b"));
    // Removing b leaves a in place of the inner And, and every enclosing composite name is rebuilt
    // from its parts: Feedback(And(x, And(a, b))) becomes FeedbackCAndCxa.
    EditorCell cell = cellWith(Feedback(wnd("x"), And(wnd("x"), seq1("x"), inner), "{s}"));
    removeChart(cell, AndC(SeqC("a"), SeqC("b")), SeqC("b"));
    EXPECT_EQ(nameOf(getTopZevadOduda(cell)), "FeedbackCAndCxa");

    EditorCell fb = cellWith(Feedback(wnd("a"), inner, "{s}"));
    removeChart(fb, AndC(SeqC("a"), SeqC("b")), SeqC("b"));
    // When the And sits directly inside a Feedback, the Feedback keeps only a and is renamed
    // FeedbackCa.
    EXPECT_EQ(nameOf(getTopZevadOduda(fb)), "FeedbackCa");
}

TEST(RemoveChart, Refusals) {
    const ZevadOduda tree = And(wnd("a"), seq1("a"), Dec(seq("b", {st("s")}), {}));
    struct Case {
        ChartName andName, part;
        std::string failure;
    };
    // Each failure is wrapped once more under the removeChart prefix: a sequential name is not an
    // And, the part must match exactly (DecC b rather than b), and an And that is not in the tree
    // fails in getZevadOduda.
    const std::vector<Case> cases{
        {SeqC("a"), SeqC("a"), full("ZevadOduda: removeChart: " + full("Not an And chart"))},
        // The second part is named DecC b, not b.
        {AndC(SeqC("a"), DecC(SeqC("b"))), SeqC("b"),
         full("ZevadOduda: removeChart: " + full("Not a part of the And chart: b"))},
        {AndC(SeqC("x"), SeqC("y")), SeqC("x"),
         full("ZevadOduda: removeChart: " + full("ZevadOduda: getZevadOduda: " + kEmptySearch))},
    };
    for (const Case& c : cases) {
        EditorCell cell = cellWith(tree);
        EXPECT_EQ(failureOf([&] { removeChart(cell, c.andName, c.part); }), c.failure);
        // A refused removal leaves the stored tree equal to the one it started with.
        EXPECT_EQ(getTopZevadOduda(cell), tree);
    }
}

TEST(RemoveChart, ReplaceWithNamed) {
    const State s = st("s");
    EditorCell cell = cellWith(Dec(seq("t", {s}), {{s, And(wnd("a"), seq1("a"), seq1("b"))}}));
    // The And refining s is replaced by its part b, and the Dec's master and the refined state
    // stay as they were.
    replaceChartWithNamed(cell, AndC(SeqC("a"), SeqC("b")), SeqC("b"));
    EXPECT_EQ(getTopZevadOduda(cell), Dec(seq("t", {s}), {{s, seq1("b")}}));
}

TEST(Reshape, OnlyTheGivenState) {
    State x = setStateType(StateType::Decomposed, setStateObj(D(item("rect:x")), st("x")));
    x.loc = Box{1, 2, 3, 4};
    const State other = st("other");
    // The state passed last is the only one reshaped; any other state, as checked by nameeq, comes
    // back unchanged.
    EXPECT_TRUE(nameeq(reshapeState(x, A(item("o")), other), other));

    // Reshaping x keeps its name, ctex and loc and takes the drawing object passed; the state type
    // follows that object, so the Decomposed x turns Atomic.
    const State atomic = reshapeState(x, A(item("o")), x);
    EXPECT_EQ(atomic.stype, StateType::Atomic);
    EXPECT_EQ(atomic.drawobj, A(item("o")));
    EXPECT_EQ(atomic.name, "x");
    EXPECT_EQ(atomic.ctex, x.ctex);
    EXPECT_EQ(atomic.loc, (Box{1, 2, 3, 4}));

    const State oval = st("y");
    const State rect = reshapeState(oval, D(item("r")), oval);
    EXPECT_EQ(rect.stype, StateType::Decomposed);
    // The Def variants with two items give the same state types as their one-item counterparts.
    EXPECT_EQ(reshapeState(oval, DefD(item("a"), item("b")), oval).stype, StateType::Decomposed);
    EXPECT_EQ(reshapeState(oval, DefA(item("a"), item("b")), oval).stype, StateType::Atomic);
}

}  // namespace
