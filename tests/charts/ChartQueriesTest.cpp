// Questions about a chart tree: kinds, names, states, transitions, local
// variables and fed-back signals, in tree order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/ChartQueries.h"
#include "tests/charts/ChartFixtures.h"

namespace {

using namespace qob;
using namespace qob::charts;
using namespace charttest;

// And (Dec M [(b, Dec S [(c, X)])]) N, with transitions in M, S, X and N.
struct Tree {
    // States A and B belong to M, C and D to S, X0 to X and N0 to N.
    State a = st("A"), b = st("B"), c = st("C"), d = st("D"), x = st("X0"), n = st("N0");
    // The self-loops on X0 and N0 use uid 10000.
    ZevadOduda xChart = seq("X", {x}, {tr(x, x, 10000, "x-loop")});
    ZevadOduda sChart = seq("S", {c, d}, {tr(c, d, 1, "s-cd")});
    ZevadOduda m = seq("M", {a, b}, {tr(a, b, 1, "m-ab"), tr(b, a, 2, "m-ba")});
    // B is refined by a Dec of S, whose state C is refined in turn by X, so the tree has three
    // levels of charts.
    ZevadOduda mDec = Dec(m, {{b, Dec(sChart, {{c, xChart}})}});
    ZevadOduda nChart = seq("N", {n}, {tr(n, n, 10000, "n-loop")});
    // The top is an And on window M, with the decomposition as its first part and N as its second.
    ZevadOduda top = And(wnd("M"), mDec, nChart);
};

// Each kind maps to one letter: s for sequential, a for And, d for Dec, f for Feedback and n for
// NoDec.
TEST(Kinds, LettersAndAnd) {
    Tree t;
    EXPECT_EQ(showChartType(t.m), "s");
    EXPECT_EQ(showChartType(t.top), "a");
    EXPECT_EQ(showChartType(t.mDec), "d");
    EXPECT_EQ(showChartType(Feedback(wnd("F"), t.top, "")), "f");
    EXPECT_EQ(showChartType(NoDec()), "n");
    EXPECT_TRUE(isAndChart(t.top));
    // A Feedback chart is not itself an And, even when it wraps one.
    EXPECT_FALSE(isAndChart(Feedback(wnd("F"), t.top, "")));
    EXPECT_FALSE(isAndChart(NoDec()));
}

TEST(Names, FirstSequentialName) {
    Tree t;
    // An empty tree gives an empty sequential name rather than a failure.
    EXPECT_EQ(getFirstSeqChartName(NoDec()), SeqC(""));
    // The search goes through the Feedback and into the And's first part, p.
    EXPECT_EQ(getFirstSeqChartName(Feedback(wnd("F"), And(wnd("p"), seq1("p"), seq1("q")), "")),
              SeqC("p"));
    // For the Tree it reaches the master M of the first part's decomposition.
    EXPECT_EQ(getFirstSeqChartName(t.top), SeqC("M"));
}

// A Feedback or a Dec wrapper is stripped down to the sequential name inside it.
TEST(Names, SequentialNameOfAFocusedChart) {
    EXPECT_EQ(getSeqChartName(SeqC("m")), SeqC("m"));
    EXPECT_EQ(getSeqChartName(DecC(SeqC("m"))), SeqC("m"));
    EXPECT_EQ(getSeqChartName(FeedbackC(DecC(SeqC("m")))), SeqC("m"));
    // Any name that holds an And, or a Dec nested directly in a Dec, is refused with the same
    // message.
    for (const ChartName& refused : {AndC(SeqC("a"), SeqC("b")), FeedbackC(AndC(SeqC("a"), SeqC("b"))),
                                     DecC(AndC(SeqC("a"), SeqC("b"))), DecC(DecC(SeqC("a")))}) {
        EXPECT_EQ(failureOf([&] { getSeqChartName(refused); }),
                  full("Can't apply this operation to the selected chart!"))
            << show(refused);
    }
}

TEST(Names, SequentialTextsInsideAName) {
    // getCname collects the sequential texts left to right, looking through the Feedback and Dec
    // wrappers.
    EXPECT_EQ(getCname(AndC(SeqC("a"), FeedbackC(SeqC("b")))), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(getCname(DecC(AndC(SeqC("a"), DecC(SeqC("b"))))), (std::vector<std::string>{"a", "b"}));
    // The text is returned as it stands, space included. Any name that is not SeqC fails.
    EXPECT_EQ(getNameString(SeqC("x y")), "x y");
    EXPECT_EQ(failureOf([] { getNameString(DecC(SeqC("x"))); }),
              full("ZevadOduda: getNameString: Not a sequential chart name"));
}

// States come in tree order: the master's states, then each sub-chart's states depth first, then
// the next And part.
TEST(States, EveryStateInTreeOrder) {
    Tree t;
    EditorCell cell = cellWith(NoDec());
    EXPECT_TRUE(getStatesforZevadOduda(cell, NoDec()).empty());
    // A and B come from M, C and D from S, X0 from X, and then N0 from N.
    EXPECT_EQ(names(getStatesforZevadOduda(cell, t.top)),
              (std::vector<std::string>{"A", "B", "C", "D", "X0", "N0"}));
    EXPECT_EQ(names(getStatesforZevadOduda(cell, Dec(seq("M", {t.a, t.b}), {{t.b, seq("S", {t.c, t.d})}}))),
              (std::vector<std::string>{"A", "B", "C", "D"}));
}

// hasState looks at the top sequential chart of each part and never enters sub-charts.
TEST(States, HoldingChartWithoutEnteringSubCharts) {
    Tree t;
    EXPECT_TRUE(hasState(t.a, t.top));
    EXPECT_TRUE(hasState(t.n, t.top));
    EXPECT_FALSE(hasState(t.c, t.top));  // only a sub-chart holds it
    EXPECT_FALSE(hasState(t.a, NoDec()));
    // A copy with the same items counts, whatever its name.
    State renamed = t.a;
    // The renamed copy below still matches t.m, so the name plays no part in the comparison.
    renamed.name = "other";
    EXPECT_TRUE(hasState(renamed, t.m));

    // A state held by the decomposition part gives that part's DecC name.
    EXPECT_EQ(getDecChartName(t.a, t.top), DecC(SeqC("M")));
    EXPECT_EQ(getDecChartName(t.n, t.top), SeqC("N"));
    // A state only a sub-chart of the first part holds gives the second part.
    EXPECT_EQ(getDecChartName(t.c, t.top), SeqC("N"));
    // A Feedback is looked through, and the answer is the inner chart's plain name.
    EXPECT_EQ(getDecChartName(t.a, Feedback(wnd("F"), t.m, "")), SeqC("M"));
    // A lone sequential chart answers with its own name for any state.
    EXPECT_EQ(getDecChartName(st("anything"), t.nChart), SeqC("N"));
    EXPECT_EQ(failureOf([&] { getDecChartName(t.a, NoDec()); }),
              full("ZevadOduda: getDecChartName: No chart defined"));
}

TEST(States, DefaultStateAndTransitions) {
    Tree t;
    // M's default state is A, and a decomposition reports its master's default.
    EXPECT_TRUE(nameeq(getDefState(t.m), t.a));
    EXPECT_TRUE(isDefaultState(t.a, t.mDec));  // the master's default
    EXPECT_FALSE(isDefaultState(t.b, t.mDec));
    // An And is refused as not sequential; an empty tree fails inside getDefState with "No chart
    // defined".
    EXPECT_EQ(failureOf([&] { getDefState(t.top); }),
              full("ZevadOduda: getDefState: Not a sequential chart"));
    EXPECT_EQ(failureOf([&] { isDefaultState(t.a, NoDec()); }),
              full("ZevadOduda: getDefState: No chart defined"));

    // B is only a source or a target, and either counts. N's single loop counts as well.
    EXPECT_TRUE(hasAnyTrans(t.m, t.b));
    EXPECT_TRUE(hasAnyTrans(t.nChart, t.n));  // a loop only
    EXPECT_FALSE(hasAnyTrans(seq("E", {t.a}), t.a));
    // hasAnyTrans accepts only a sequential chart, not a Dec around one.
    EXPECT_EQ(failureOf([&] { hasAnyTrans(t.mDec, t.a); }),
              full("ZevadOduda: hasAnyTrans: Not a sequential chart"));
}

// The old state is replaced by the new one only when the candidate matches it in both items and
// name.
TEST(States, ReplaceSameStateNeedsItemsAndName) {
    const State a = st("a"), n = st("new");
    State renamed = a;
    renamed.name = "b";
    EXPECT_TRUE(nameeq(replaceSameState(a, n, a), n));
    // The renamed copy keeps its own value and is not replaced.
    EXPECT_TRUE(nameeq(replaceSameState(a, n, renamed), renamed));
    EXPECT_TRUE(nameeq(replaceSameState(a, n, st("x")), st("x")));
}

TEST(Composition, FeedbackCharts) {
    const ZevadOduda inner = seq1("i");
    // f2 wraps f1, which wraps inner, so there are two Feedback levels.
    const ZevadOduda f1 = Feedback(wnd("i"), inner, "{a}");
    const ZevadOduda f2 = Feedback(wnd("i"), f1, "{b}");
    const ZevadOduda other = Feedback(wnd("o"), seq1("o"), "{c}");
    const ZevadOduda top = And(wnd("i"), f2, Dec(seq("m", {st("p")}), {{st("p"), other}}));
    // The expected order lists f1 before f2, then the Feedback found inside the Dec's sub-chart.
    EXPECT_EQ(chartNames(getAllZevadOdudasWithFeedback(top)),
              (std::vector<std::string>{"FeedbackCi", "FeedbackCFeedbackCi", "FeedbackCo"}));
    EXPECT_TRUE(getAllZevadOdudasWithFeedback(NoDec()).empty());

    // Each chart maps to the Feedback wrapping it directly: inner to f1, and f1 to f2.
    EXPECT_EQ(findFeedbackChartOf(inner, getAllZevadOdudasWithFeedback(top)), f1);
    EXPECT_EQ(findFeedbackChartOf(f1, getAllZevadOdudasWithFeedback(top)), f2);
    // With no Feedback candidate, the chart itself is returned.
    EXPECT_EQ(findFeedbackChartOf(inner, {}), inner);
    EXPECT_EQ(findFeedbackChartOf(seq1("z"), {seq1("z")}), seq1("z"));  // not a Feedback

    // checkFMChart holds only when the first chart is a Feedback directly around the second.
    EXPECT_TRUE(checkFMChart(f1, inner));
    EXPECT_FALSE(checkFMChart(f2, inner));
    EXPECT_FALSE(checkFMChart(inner, inner));

    // The outermost Feedback's text is returned; a chart that is not a Feedback gives an empty
    // string.
    EXPECT_EQ(getFeedback(f2), "{b}");
    EXPECT_EQ(getFeedback(inner), "");
    // Each pair holds the name of the chart a Feedback wraps and that Feedback's text. Here the
    // outer Feedback comes before the inner one.
    const auto zoom = getFeedbackForZoom(top);
    ASSERT_EQ(zoom.size(), 3u);
    EXPECT_EQ(zoom[0], std::make_pair(FeedbackC(SeqC("i")), std::string("{b}")));
    EXPECT_EQ(zoom[1], std::make_pair(SeqC("i"), std::string("{a}")));
    EXPECT_EQ(zoom[2], std::make_pair(SeqC("o"), std::string("{c}")));
}

// A chart matches itself, a Dec with it as master, and a Feedback around it, but not an And
// containing it.
TEST(Composition, MatchingAndCollecting) {
    Tree t;
    EXPECT_TRUE(matchesChart(t.m, t.m));
    EXPECT_TRUE(matchesChart(t.m, t.mDec));
    EXPECT_TRUE(matchesChart(t.m, Feedback(wnd("F"), t.m, "")));
    EXPECT_FALSE(matchesChart(t.m, And(wnd("M"), t.m, t.nChart)));
    EXPECT_FALSE(matchesChart(t.m, NoDec()));
    EXPECT_FALSE(matchesChart(t.m, t.nChart));

    // getSubCharts takes the charts from a refinement list; mDec's single entry is the Dec of S.
    EXPECT_EQ(chartNames(getSubCharts(t.mDec.asDec()->decs)), (std::vector<std::string>{"DecCS"}));
    // Dec charts are listed outer before inner.
    EXPECT_EQ(chartNames(getAllDecCharts(t.top)), (std::vector<std::string>{"DecCM", "DecCS"}));
    const ZevadOduda ands = And(wnd("x"), And(wnd("y"), seq1("a"), seq1("b")), t.top);
    // And charts are listed inner before outer: AndCab, then the Tree's top, then the And around
    // both.
    EXPECT_EQ(chartNames(getAllAndCharts(ands)),
              (std::vector<std::string>{"AndCab", "AndCDecCMN", "AndCAndCabAndCDecCMN"}));
    EXPECT_TRUE(isDecZevadoduda(t.mDec));
    // A Dec of the same master whose two sub-charts are plain sequential charts is not counted.
    EXPECT_FALSE(isDecZevadoduda(Dec(t.m, {{t.a, seq1("p")}, {t.b, seq1("q")}})));
    EXPECT_FALSE(isDecZevadoduda(t.m));
}

TEST(Transitions, EverySequentialChartInTreeOrder) {
    Tree t;
    // Transitions of every sequential chart come in tree order: M, S, X, then N.
    EXPECT_EQ(labels(getAllSeqTrans(t.top)),
              (std::vector<std::string>{"m-ab", "m-ba", "s-cd", "x-loop", "n-loop"}));
    // The signals listed are exactly the transition labels, in the same order.
    EXPECT_EQ(getAllSignals(t.top), labels(getAllSeqTrans(t.top)));
    // A Feedback chart gives its inner chart's transitions once.
    EXPECT_EQ(labels(getAllSeqTrans(Feedback(wnd("F"), t.m, ""))),
              (std::vector<std::string>{"m-ab", "m-ba"}));
    EXPECT_EQ(failureOf([] { getAllSeqTrans(NoDec()); }),
              full("ZevadOduda: getAllSeqTrans: No chart defined"));
    EXPECT_EQ(failureOf([] { getAllSignals(NoDec()); }),
              full("ZevadOduda: getAllSignals: No chart defined"));

    // There is one entry per sequential chart, paired with its name, in the same tree order.
    const auto byChart = getAllSeqTransWithCName(t.top);
    ASSERT_EQ(byChart.size(), 4u);
    EXPECT_EQ(byChart[0].first, SeqC("M"));
    EXPECT_EQ(byChart[1].first, SeqC("S"));
    EXPECT_EQ(byChart[2].first, SeqC("X"));
    EXPECT_EQ(byChart[3].first, SeqC("N"));
    EXPECT_EQ(labels(byChart[0].second), (std::vector<std::string>{"m-ab", "m-ba"}));
    EXPECT_TRUE(getAllSeqTransWithCName(NoDec()).empty());
    // Charts without transitions still get an entry, with an empty list.
    const auto empty = getAllSeqTransWithCName(And(wnd("a"), seq1("a"), seq1("b")));
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_TRUE(empty[0].second.empty() && empty[1].second.empty());
}

TEST(Transitions, SplitByState) {
    const State p = st("p"), q = st("q"), r = st("r");
    // For p the list has a loop, an incoming and an outgoing transition; the other two do not
    // touch p.
    const std::vector<TransInfo> trans{tr(q, r, 1, "qr"), tr(p, p, 10000, "loop"), tr(q, p, 1, "in"),
                                       tr(p, q, 2, "out"), tr(r, q, 2, "rq")};
    // getStateTrans keeps every transition with p at either end, in the original order, and
    // removeStateTrans keeps the rest.
    EXPECT_EQ(labels(getStateTrans(p, trans)), (std::vector<std::string>{"loop", "in", "out"}));
    EXPECT_EQ(labels(removeStateTrans(trans, p)), (std::vector<std::string>{"qr", "rq"}));
    EXPECT_TRUE(getStateTrans(st("none"), trans).empty());
    EXPECT_TRUE(isInFromTransList(trans, p));
    // isInFromTransList needs p as a source. An incoming transition alone does not count.
    EXPECT_FALSE(isInFromTransList({tr(q, p, 1, "in")}, p));
}

TEST(Transitions, InputAndOutputParts) {
    const State p = st("p");
    // The labels have one slash, no slash, and two slashes with nothing before the first.
    const std::vector<TransInfo> trans{tr(p, p, 1, "a", "go / stop"), tr(p, p, 2, "b", "only"),
                                       tr(p, p, 3, "c", "/ out / more")};
    // The input part is the text before the first slash, or the whole label when there is none. An
    // empty input part shows as a single space.
    EXPECT_EQ(getAllInputSignals(trans), (std::vector<std::string>{"go ", "only", " "}));
    // The output part is the rest after the first slash with later slashes removed: "/ out / more"
    // gives " out  more". With no slash it is a single space.
    EXPECT_EQ(getAllOutputSignals(trans), (std::vector<std::string>{" stop", " ", " out  more"}));
}

TEST(Listings, DecompositionTriples) {
    const State a = st("a"), b = st("b"), c = st("c"), d = st("d");
    const ZevadOduda sub1 = Dec(seq("s1", {c}), {{c, seq1("deep")}});
    const ZevadOduda wrapped = Feedback(wnd("f"), Dec(seq("s2", {d}), {{d, seq1("hidden")}}), "");
    // The first And part is sequential and adds nothing. The second is the decomposition of m.
    const ZevadOduda top = And(wnd("m"), seq1("n"),
                               Dec(seq("m", {a, b}), {{a, sub1}, {b, wrapped}}));
    using Triple = std::tuple<std::string, std::string, std::string>;
    // Each triple is master, refined state and sub-chart, listed depth first. The wrapped s2 is
    // named through its Feedback, but its own refinement of d to hidden is not listed.
    EXPECT_EQ(decChartInfo(top), (std::vector<Triple>{{"m", "a", "s1"}, {"s1", "c", "deep"}, {"m", "b", "s2"}}));
    // A Feedback around a decomposition is looked through.
    EXPECT_EQ(decChartInfo(Feedback(wnd("x"), sub1, "")), (std::vector<Triple>{{"s1", "c", "deep"}}));
    EXPECT_TRUE(decChartInfo(seq1("n")).empty());
    EXPECT_TRUE(decChartInfo(NoDec()).empty());
}

TEST(Listings, StateNamesAndChartSummaries) {
    Tree t;
    EditorCell cell = cellWith(NoDec());
    // Each state name is prefixed with its chart's name, in tree order.
    EXPECT_EQ(getZevadOdudaStateNames(cell, t.top),
              (std::vector<std::string>{"MA", "MB", "SC", "SD", "XX0", "NN0"}));
    // S maps to T because the first entry for a key wins. N maps to an empty prefix, so N0 stands
    // alone.
    EXPECT_EQ(getRenamedStateNames({{"S", "T"}, {"S", "U"}, {"N", ""}}, cell, t.top),
              (std::vector<std::string>{"MA", "MB", "TC", "TD", "XX0", "N0"}));
    // A name with no entry is returned unchanged.
    EXPECT_EQ(lookupRenamed({{"a", "b"}}, "c"), "c");

    const ZevadOduda withVars = seq("V", {t.a}, {}, {{"x", "=", "5"}, {"y", "=", "0"}});
    // The summary has one entry per sequential chart in tree order: V, then M, S and X from the
    // decomposition.
    const auto info = getChartInfo(Feedback(wnd("F"), And(wnd("V"), withVars, t.mDec), ""), {"tag"});
    ASSERT_EQ(info.size(), 4u);
    EXPECT_EQ(info[0].name, "V");
    EXPECT_TRUE(info[0].tag.empty());  // And parts get no tag
    // Each local variable becomes a name and value pair; the middle "=" is dropped.
    EXPECT_EQ(info[0].vars, (std::vector<std::pair<std::string, std::string>>{{"x", "5"}, {"y", "0"}}));
    EXPECT_EQ(info[1].name, "M");
    EXPECT_EQ(info[3].name, "X");
    // Without an And, the master keeps the tag, and every sub-chart gets none.
    const auto tagged = getChartInfo(Feedback(wnd("F"), t.mDec, ""), {"tag"});
    EXPECT_EQ(tagged[0].tag, std::vector<std::string>{"tag"});  // the master keeps it
    EXPECT_TRUE(tagged[1].tag.empty());                          // a sub-chart does not
    EXPECT_TRUE(nameeq(tagged[0].defstate, t.a));
    EXPECT_EQ(labels(tagged[0].trans), (std::vector<std::string>{"m-ab", "m-ba"}));
    EXPECT_EQ(failureOf([] { getChartInfo(NoDec(), {}); }),
              full("ZevadOduda: getChartInfo: No chart defined"));
}

TEST(LocalVariables, DisplayText) {
    const std::vector<LocalVar> three{{"x", "=", "5"}, {"y", "=", "0"}, {"z", "=", "a b"}};
    EXPECT_EQ(getLocalVariable(seq("S", {st("a")}, {}, {})), "");
    // Each variable is written as name, operator and value joined, and variables are separated by
    // ", ".
    EXPECT_EQ(getLocalVariable(seq("S", {st("a")}, {}, {{"x", "=", "5"}})), "x=5");
    EXPECT_EQ(getLocalVariable(seq("S", {st("a")}, {}, three)), "x=5, y=0, z=a b");
    const ZevadOduda master = seq("M", {st("m")}, {}, {{"m", "=", "1"}});
    const ZevadOduda sub = seq("S", {st("s")}, {}, {{"s", "=", "2"}});
    // A Dec or a Feedback gives its master's or inner chart's variables only, never a sub-chart's.
    EXPECT_EQ(getLocalVariable(Dec(master, {{st("m"), sub}})), "m=1");
    EXPECT_EQ(getLocalVariable(Feedback(wnd("F"), master, "")), "m=1");
    // An And and an empty tree both give an empty string.
    EXPECT_EQ(getLocalVariable(And(wnd("A"), master, sub)), "");
    EXPECT_EQ(getLocalVariable(NoDec()), "");

    EXPECT_EQ(getAllVarsAndVals(sub), (std::vector<std::pair<std::string, std::string>>{{"s", "2"}}));
    // The pair form accepts only a sequential chart, not a Dec.
    EXPECT_EQ(failureOf([&] { getAllVarsAndVals(Dec(master, {})); }),
              full("ZevadOduda: getAllVarsAndVals: Not a sequential chart"));
    // isInList applies the given predicate to the value and each element; an empty list gives
    // false.
    EXPECT_TRUE(isInList([](int a, int b) { return a == b; }, 3, std::vector<int>{1, 3}));
    EXPECT_FALSE(isInList([](int a, int b) { return a == b; }, 3, std::vector<int>{}));
}

TEST(FocusStates, StatesOfferedForTheFocusChart) {
    Tree t;
    EditorCell cell = cellWith(NoDec());
    // The Feedback and the Dec are looked through, and only the master's states A and B are
    // offered.
    EXPECT_EQ(names(getStatesforFocusZevadOduda(cell, Feedback(wnd("F"), t.mDec, ""))),
              (std::vector<std::string>{"A", "B"}));
    // An And or an empty tree is refused with the text for adding a transition, after the
    // bug-report prefix.
    EXPECT_EQ(failureOf([&] { getStatesforFocusZevadOduda(cell, t.top); }),
              full(bugreport() + "ZevadOduda->addTransition: Cannot add a transition to AndCDecCMN"));
    EXPECT_EQ(failureOf([&] { getStatesforFocusZevadOduda(cell, NoDec()); }),
              full(bugreport() + "ZevadOduda->addTransition: Cannot add a transition to NoDec"));

    // Only each part's top sequential name is listed; sub-charts are left out.
    EXPECT_EQ(getAllCnames(t.top), (std::vector<std::string>{"M", "N"}));
    EXPECT_EQ(getAllCnames(t.mDec), std::vector<std::string>{"M"});
    EXPECT_TRUE(getAllCnames(NoDec()).empty());
}

TEST(VariableBlocks, MarkersAndReading) {
    // A string holding "==EOV==" anywhere counts as a marker; the shortened "==LVars=" does not.
    EXPECT_TRUE(hasVarBlockMarker("a==EOV==b"));
    EXPECT_FALSE(hasVarBlockMarker("==LVars="));
    // anyLVars needs an element equal to "==LVars==" exactly, so split pieces of it do not count.
    EXPECT_TRUE(anyLVars({"x", "==LVars=="}));
    EXPECT_FALSE(anyLVars({"==LVars", "=="}));

    using Result = std::pair<std::string, std::vector<std::string>>;
    // readVars skips the leading start markers and takes the lines before "==EOV==". The rest,
    // starting at that marker, is returned.
    EXPECT_EQ(readVars({"==LVars==", "==LVars==", "x = 1", "==EOV==", "tail"}),
              (Result{"x = 1", {"==EOV==", "tail"}}));
    // With no end marker, the text is a single space, and the lines after the start marker are
    // returned unread.
    EXPECT_EQ(readVars({"==LVars==", "a", "b"}), (Result{" ", {"a", "b"}}));
    // Nothing after the leading markers: the marker test finds none.
    EXPECT_EQ(readVars({"==LVars=="}), (Result{" ", {}}));
    // Empty input also gives a single space and no lines.
    EXPECT_EQ(readVars({}), (Result{" ", {}}));
}

}  // namespace

namespace {

TEST(Listings, NamesOfEachCanvas) {
    // Feedback (And (Dec M [(B, Dec S [(C, X)])]) N): the top window shows
    // M, N and the composites around them; S and X have windows of their own.
    Tree t;
    // The Tree's And is wrapped in a Feedback on window F.
    const ZevadOduda top = Feedback(wnd("F"), t.top, "{z}");
    // There is one entry for each window: the top one first, then S's and X's windows in tree
    // order.
    std::vector<CanvasNames> canvases = getCanvasNames(top);
    ASSERT_EQ(canvases.size(), 3u);
    EXPECT_EQ(show(canvases[0].window), "FeedbackCAndCDecCMN");
    // The top window shows the states of M and N, which are drawn there, but not those of S or X.
    EXPECT_EQ(canvases[0].states, (std::vector<std::string>{"A", "B", "N0"}));
    EXPECT_EQ(canvases[0].charts,
              (std::vector<std::string>{"M", "N", "AndCDecCMN", "FeedbackCAndCDecCMN"}));
    EXPECT_EQ(show(canvases[1].window), "DecCS");
    EXPECT_EQ(canvases[1].states, (std::vector<std::string>{"C", "D"}));
    EXPECT_EQ(canvases[1].charts, (std::vector<std::string>{"S"}));
    EXPECT_EQ(show(canvases[2].window), "X");
    EXPECT_EQ(canvases[2].states, (std::vector<std::string>{"X0"}));
    EXPECT_EQ(canvases[2].charts, (std::vector<std::string>{"X"}));
    // An empty tree has no canvas.
    EXPECT_TRUE(getCanvasNames(NoDec()).empty());
}

}  // namespace
