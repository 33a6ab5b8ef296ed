// Finding charts in the stored tree: by name, window, canvas, refined or held
// state, transition, focus, parent And chart and fed-back signals; the
// nested failure texts when nothing is found.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "charts/ChartLookups.h"
#include "tests/charts/ChartFixtures.h"

namespace {

using namespace qob;
using namespace qob::charts;
using namespace charttest;

// ---------------------------------------------------------------------------
// By name, window and refined state

TEST(ByName, FirstInSearchOrder) {
    // Two charts named S: one a sub-chart of the top decomposition, one
    // inside an And part further down the search's front.
    const State t = st("t");
    // Both S charts hold one state each, so the two can be told apart when compared; deep will
    // refine state t of T's decomposition.
    const ZevadOduda deep = seq("S", {st("deep")});
    const ZevadOduda shallow = seq("S", {st("shallow")});
    // The decomposition of T is the first And part, so deep can only be reached by descending into
    // the sub-charts of that part.
    const ZevadOduda top = Dec(seq("T", {t}), {{t, deep}});
    // The search must reach shallow, inside the Feedback second part, before it reaches deep, a
    // sub-chart of the first part. The And's parts are therefore all tried before any
    // decomposition is entered.
    EditorCell cell = cellWith(And(wnd("T"), top, Feedback(wnd("F"), shallow, "")));
    EXPECT_EQ(getZevadOduda(cell, SeqC("S")), shallow);
    // The kind of name decides what answers. DecC(SeqC("T")) matches the whole decomposition,
    // while SeqC("T") matches only its master, as the next expectation shows.
    EXPECT_EQ(getZevadOduda(cell, DecC(SeqC("T"))), top);
    EXPECT_EQ(getZevadOduda(cell, SeqC("T")), seq("T", {t}));
    // An And chart's name is built from its parts: "AndC" followed by "DecCT" for the Dec and
    // "FeedbackCS" for the Feedback, giving "AndCDecCTFeedbackCS".
    EXPECT_EQ(nameOf(getZevadOduda(cell, AndC(DecC(SeqC("T")), FeedbackC(SeqC("S"))))),
              "AndCDecCTFeedbackCS");

    // Among sub-charts, the first of the list.
    const State a = st("a"), b = st("b");
    // Both sub-charts of one decomposition are named S, so only the order of the refinement list
    // can decide.
    EditorCell subs = cellWith(Dec(seq("T", {a, b}), {{a, deep}, {b, shallow}}));
    // State a comes first in the list, so deep answers even though shallow is just as deep in the
    // tree.
    EXPECT_EQ(getZevadOduda(subs, SeqC("S")), deep);
}

// failureOf returns the text raised by the lookup. Each lookup puts its own prefix before the
// search text, and full finishes the message.
TEST(ByName, NestedFailureTexts) {
    // A tree with charts but no match gives kEmptySearch.
    EXPECT_EQ(failureOf([] { getZevadOduda(cellWith(seq1("T")), SeqC("X")); }),
              full("ZevadOduda: getZevadOduda: " + kEmptySearch));
    // A tree with no chart at all (NoDec) gives kNoChartSearch instead.
    EXPECT_EQ(failureOf([] { getZevadOduda(cellWith(NoDec()), SeqC("X")); }),
              full("ZevadOduda: getZevadOduda: " + kNoChartSearch));
}

// Window lookups answer only with sequential charts, never with the And, Dec or Feedback around
// them.
TEST(ByWindow, OnlySequentialChartsAnswer) {
    // Both parts share window w, so the order of the And's parts decides the answer.
    const ZevadOduda a = seq("A", {st("a0")}, {}, {}, wnd("w")), b = seq("B", {st("b0")}, {}, {}, wnd("w"));
    EditorCell cell = cellWith(And(wnd("w"), a, b));
    EXPECT_EQ(getZevadOdudaWithWindow(cell, windowOf("w")), a);
    // The cell's tree is replaced by b alone. The next lookup must search the new tree and not
    // reuse the earlier answer a.
    setTopZevadOduda(cell, b);  // as after removing the first part
    EXPECT_EQ(getZevadOdudaWithWindow(cell, windowOf("w")), b);
    // No chart has window none, so the search over a non-empty tree fails with kEmptySearch.
    EXPECT_EQ(failureOf([&] { getZevadOdudaWithWindow(cell, windowOf("none")); }),
              full("ZevadOduda: getZevadOdudaWithWindow: " + kEmptySearch));

    const State s = st("s");
    const ZevadOduda sub = seq1("S");
    // Only the master M and the sub-chart S exist here, and each is found through windowOf with
    // its own name.
    EditorCell dec = cellWith(Dec(seq("M", {s}), {{s, sub}}));
    EXPECT_EQ(getZevadOdudaWithWindow(dec, windowOf("S")), sub);
    // The answer for window M is named plain "M". It is the master sequential chart, not the DecC
    // decomposition that holds it.
    EXPECT_EQ(nameOf(getZevadOdudaWithWindow(dec, windowOf("M"))), "M");
}

// The lookup returns the chart listed against the state in a decomposition, choosing the outermost
// decomposition that lists it.
TEST(ByRefinedState, FirstDecompositionThatListsIt) {
    const State s = st("s"), r = st("r");
    const ZevadOduda first = seq1("First"), second = seq1("Second");
    // The state appears in two decompositions; the outer one is met first.
    const ZevadOduda inner = Dec(seq("I", {s}), {{s, second}});
    // In the outer list, r comes before s and r's chart is inner, which lists s again. s still
    // gives first, so the whole outer list is checked before inner is entered.
    EditorCell cell = cellWith(Dec(seq("T", {s, r}), {{r, inner}, {s, first}}));
    EXPECT_EQ(getZevadOdudaDecomposingState(cell, s), first);
    // The answer is the chart paired with r, here the Dec chart inner itself and not its master I.
    EXPECT_EQ(getZevadOdudaDecomposingState(cell, r), inner);
    EXPECT_EQ(failureOf([&] { getZevadOdudaDecomposingState(cell, st("x")); }),
              full("ZevadOduda: getZevadOdudaDecomposingState: " + kEmptySearch));
    // A lone sequential chart has no decomposition, so even its own state T0 gives kEmptySearch.
    EXPECT_EQ(failureOf([] { getZevadOdudaDecomposingState(cellWith(seq1("T")), st("T0")); }),
              full("ZevadOduda: getZevadOdudaDecomposingState: " + kEmptySearch));
}

// Each decomposition adds its master's name and then, depth first, the names of its sub-charts in
// list order.
TEST(SubChartNames, DecompositionsAddTheirSubCharts) {
    const State a = st("a"), b = st("b"), c = st("c");
    const ZevadOduda s1 = Dec(seq("s1", {c}), {{c, seq1("deep")}});
    const ZevadOduda dec = Dec(seq("m", {a, b}), {{a, s1}, {b, seq1("s2")}});
    EditorCell cell = cellWith(And(wnd("m"), dec, seq1("n")));
    // The order is m, s1, deep, s2. deep, the sub-chart of s1, comes before s2, so each sub-chart
    // is expanded fully before the next one.
    EXPECT_EQ(getDecCharts(cell, DecC(SeqC("m"))), (std::vector<std::string>{"m", "s1", "deep", "s2"}));
    // Over the whole And, the second part n follows every name from the first part.
    EXPECT_EQ(getAllCnames2(cell, getTopZevadOduda(cell)),
              (std::vector<std::string>{"m", "s1", "deep", "s2", "n"}));
    // An empty tree gives an empty list rather than a failure.
    EXPECT_TRUE(getAllCnames2(cell, NoDec()).empty());
    // A Feedback chart in the list adds the name of the chart it wraps, y.
    EXPECT_EQ(getDecChartsOfList({seq1("x"), Feedback(wnd("y"), seq1("y"), "")}, cell),
              (std::vector<std::string>{"x", "y"}));
    // The unknown name fails inside the lookup by name, so the message carries getZevadOduda's
    // prefix and not getDecCharts's.
    EXPECT_EQ(failureOf([&] { getDecCharts(cell, DecC(SeqC("zz"))); }),
              full("ZevadOduda: getZevadOduda: " + kEmptySearch));
}

// ---------------------------------------------------------------------------
// Focus and canvases

TEST(Focus, ADecompositionAnswersForItsFocusedMaster) {
    // The focus flag, the second argument of wnd, is set on the master's window only.
    const State s = st("s");
    const ZevadOduda master = seq("M", {s}, {}, {}, wnd("M", true));
    const ZevadOduda dec = Dec(master, {{s, seq1("S")}});
    EditorCell cell = cellWith(dec);
    // The focus lookup answers with the decomposition around the focused master; the sequential
    // variant answers with the master itself.
    EXPECT_EQ(getFocusZevadOduda(cell), dec);
    EXPECT_EQ(getSeqFocusZevadOduda(cell), master);
    // The focus chart's name, canvas and window all come from that same decomposition and its
    // master M.
    EXPECT_EQ(getFocusChart(cell), DecC(SeqC("M")));
    EXPECT_EQ(getFocusCanvas(cell), canvasOf("M"));
    EXPECT_EQ(getFocusWindow(cell), windowOf("M"));
    // Canvas M's outermost chart is the decomposition and not its master.
    EXPECT_EQ(getCurrentZevadOduda(cell, canvasOf("M")), dec);
}

// The focus flag is on B's window, and the first part holds no focused window anywhere.
TEST(Focus, ASecondPartIsFoundThroughTheFirst) {
    const ZevadOduda second = seq("B", {st("b")}, {}, {}, wnd("A", true));
    // The first part wraps a Dec with an empty refinement list inside a Feedback. The search goes
    // through it without a match before it reaches the second part.
    const ZevadOduda first = Feedback(wnd("A"), Dec(seq("A", {st("a")}), {}), "");
    EditorCell cell = cellWith(And(wnd("A"), first, second));
    EXPECT_EQ(getFocusZevadOduda(cell), second);
    EXPECT_EQ(getSeqFocusZevadOduda(cell), second);
}

TEST(Focus, FailureTexts) {
    // Each focus wrapper below nests this same failure text inside its own prefix, so full is
    // applied twice.
    const std::string noneInFocus = full("ZevadOduda: getFocusZevadOduda: " + kEmptySearch);
    EditorCell cell = cellWith(And(wnd("A"), seq1("A"), seq1("B")));
    EXPECT_EQ(failureOf([&] { getFocusZevadOduda(cell); }), noneInFocus);
    // The expected texts are matched character for character, including the spacing after each
    // prefix.
    EXPECT_EQ(failureOf([&] { getFocusCanvas(cell); }), full("ZevadOduda: getFocusCanvas:" + noneInFocus));
    EXPECT_EQ(failureOf([&] { getFocusWindow(cell); }), full("ZevadOduda: getFocusWindow: " + noneInFocus));
    EXPECT_EQ(failureOf([&] { getFocusChart(cell); }), full("ZevadOduda: getFocusChart: " + noneInFocus));
    EXPECT_EQ(failureOf([&] { getSeqFocusZevadOduda(cell); }),
              full("ZevadOduda: getSeqFocusZevadOduda: " + noneInFocus));
    // With no chart at all, the focus lookup gives the no-chart text instead of the empty-search
    // text.
    EXPECT_EQ(failureOf([] { getFocusZevadOduda(cellWith(NoDec())); }),
              full("ZevadOduda: getFocusZevadOduda: " + kNoChartSearch));

    // The focus flag sits on an And window in one case and on a Feedback window in the other. In
    // both the sequential focus lookup refuses, with the same inner text "And chart in focus".
    for (const ZevadOduda& focus : {And(wnd("A", true), seq1("A"), seq1("B")),
                                    Feedback(wnd("A", true), seq1("A"), "{x}")}) {
        EXPECT_EQ(failureOf([&] { getSeqFocusZevadOduda(cellWith(focus)); }),
                  full("ZevadOduda: getSeqFocusZevadOduda: " +
                       full("ZevadOduda: getSeqFocusZevadOduda': And chart in focus")));
    }
}

// Both a and b draw on canvas A, and the Feedback around their And shares it too.
TEST(Canvas, OutermostChartOfACanvas) {
    const ZevadOduda a = seq1("A"), b = seq("B", {st("b")}, {}, {}, wnd("A"));
    const ZevadOduda andChart = And(wnd("A"), a, b);
    EditorCell cell = cellWith(Feedback(wnd("A"), andChart, "{s}"));
    // The outermost chart on canvas A is the Feedback wrapping the And, named "FeedbackCAndCAB".
    EXPECT_EQ(nameOf(getCurrentZevadOduda(cell, canvasOf("A"))), "FeedbackCAndCAB");
    // isCurrentChart returns the refusal text when the named chart is the canvas's outermost
    // chart, and an empty string for any inner chart.
    EXPECT_EQ(isCurrentChart(cell, FeedbackC(AndC(SeqC("A"), SeqC("B"))), canvasOf("A")),
              "You cannot delete this ZevadOduda!");
    EXPECT_EQ(isCurrentChart(cell, SeqC("A"), canvasOf("A")), "");
    EXPECT_EQ(failureOf([&] { getCurrentZevadOduda(cell, canvasOf("other")); }),
              full("ZevadOduda: getCurrentZevadOduda: " + kEmptySearch));
    // A name missing from the tree fails in the name lookup, before any canvas comparison.
    EXPECT_EQ(failureOf([&] { isCurrentChart(cell, SeqC("Z"), canvasOf("A")); }),
              full("ZevadOduda: getZevadOduda: " + kEmptySearch));

    // A Dec chart takes its canvas from its master, even with an empty refinement list.
    EXPECT_EQ(getCanv(Dec(a, {})), canvasOf("A"));
    EXPECT_EQ(getTopCanvas(cell), canvasOf("A"));
    // Both canvas getters refuse an empty tree with the same "No chart defined" message.
    EXPECT_EQ(failureOf([] { getCanv(NoDec()); }), full("ZevadOduda: getCanv: No chart defined"));
    EXPECT_EQ(failureOf([] { getTopCanvas(cellWith(NoDec())); }),
              full("ZevadOduda: getTopCanvas: No chart defined"));
}

// The parent And of a chart is the nearest And with a part that is the chart or that wraps it.
TEST(ParentAnd, ThePartsOfAnAndChart) {
    const State s = st("s");
    const ZevadOduda master = seq("M", {s});
    // inner is an And whose second part is a Dec with master M, and it also holds a nested
    // decomposition.
    const ZevadOduda inner = And(wnd("X"), seq1("X"), Dec(master, {{s, seq1("S")}}));
    const ZevadOduda top = And(wnd("T"), seq1("T"), Feedback(wnd("X"), inner, "{f}"));
    EditorCell cell = cellWith(top);
    // The master of a Dec part maps to the And that holds the Dec.
    EXPECT_EQ(getParentAndChart(cell, master), inner);  // the master of a Dec part
    // inner is wrapped by a Feedback that is a part of top, so its parent is top.
    EXPECT_EQ(getParentAndChart(cell, inner), top);     // the inner chart of a Feedback part
    EXPECT_EQ(getParentAndChart(cell, seq1("T")), top);
    // top is not a part of any And, so the search fails.
    EXPECT_EQ(failureOf([&] { getParentAndChart(cell, top); }),
              full("ZevadOduda: getParentAndChart " + kEmptySearch));
    // An And part itself never matches.
    EXPECT_EQ(failureOf([&] {
                  // Here inner is directly a part, not wrapped, and still gets no parent, which
                  // the comment above states.
                  getParentAndChart(cellWith(And(wnd("T"), inner, seq1("T"))), inner);
              }),
              full("ZevadOduda: getParentAndChart " + kEmptySearch));
}

// The fed-back signal text is compared exactly as stored.
TEST(FeedbackList, ExactSignalText) {
    const ZevadOduda f = Feedback(wnd("A"), seq1("A"), "{a,b}");
    EditorCell cell = cellWith(And(wnd("A"), f, seq1("B")));
    EXPECT_EQ(getChartWithFeedback(cell, "{a,b}"), f);
    // The extra space after the comma is enough to make the lookup fail.
    EXPECT_EQ(failureOf([&] { getChartWithFeedback(cell, "{a, b}"); }),
              full("ZevadOduda: getChartWithFeedback " + kEmptySearch));
}

// ---------------------------------------------------------------------------
// By state and transition

TEST(ByState, HoldersAndCurrentCopies) {
    // M holds a and b, and the transition a to b has uid 1. Only b is refined, by S.
    const State a = st("a"), b = st("b"), c = st("c");
    const ZevadOduda master = seq("M", {a, b}, {tr(a, b, 1, "ab")});
    const ZevadOduda sub = seq("S", {c});
    const ZevadOduda dec = Dec(master, {{b, sub}});
    // The tree wraps the decomposition in a Feedback on window M.
    EditorCell cell = cellWith(Feedback(wnd("M"), dec, "{x}"));

    // containsState looks only at the master of a Dec, so c, held by the sub-chart S alone, is not
    // found.
    EXPECT_FALSE(containsState(c, dec));  // sub-charts are not looked at
    EXPECT_TRUE(containsState(a, dec));
    // For an And chart containsState is false even though its first part holds a.
    EXPECT_FALSE(containsState(a, And(wnd("M"), master, sub)));
    // The holder of a is reported as the outermost chart around M, the Feedback named
    // "FeedbackCDecCM". The sequential variant gives M itself.
    EXPECT_EQ(nameOf(getZevadOdudawithState(cell, a)), "FeedbackCDecCM");
    // A state of a sub-chart is answered by the sub-chart itself.
    EXPECT_EQ(getZevadOdudawithState(cell, c), sub);
    EXPECT_EQ(getSeqZevadOdudawithState(cell, a), master);
    EXPECT_EQ(getSeqZevadOdudawithTransition(cell, tr(a, b, 1, "ab")), master);

    // After a rename the tree holds the copy with the new name.
    State renamed = a;
    // The renamed copy keeps everything but the name.
    renamed.name = "a2";
    // The new tree stores the renamed state and a transition with uid 7 and the text "new label".
    setTopZevadOduda(cell, seq("M", {renamed, b}, {tr(renamed, b, 7, "ab", "new label")}));
    // updateS finds the stored copy of a despite the rename and returns it, so the caller sees
    // "a2".
    EXPECT_EQ(updateS(cell, a).name, "a2");
    // The stored transition is found even though its uid and label differ from the one asked for,
    // and both new values are returned.
    EXPECT_EQ(updateT(cell, tr(a, b, 1, "ab")).com, "new label");
    EXPECT_EQ(updateT(cell, tr(a, b, 1, "ab")).uid, 7);
}

TEST(ByState, FailureTexts) {
    EditorCell cell = cellWith(seq1("T"));
    // The transition's uid 3 and its label "lab el" both show up in the failure text below.
    const TransInfo t = tr(st("p"), st("q"), 3, "t", "lab el");
    EXPECT_EQ(failureOf([&] { getZevadOdudawithState(cell, st("x")); }),
              full("ZevadOduda->getZevadOdudawithState x: " + kEmptySearch));
    EXPECT_EQ(failureOf([&] { getSeqZevadOdudawithState(cell, st("x")); }),
              full("ZevadOduda: getSeqZevadOdudawithState x: " + kEmptySearch));
    // The transition is described by its two state names, uid, label and orientation.
    EXPECT_EQ(failureOf([&] { getSeqZevadOdudawithTransition(cell, t); }),
              full("ZevadOduda: getSeqZevadOdudawithTransition Transition p to q 3 lab el With "
                   "Orientation Top: " + kEmptySearch));
    // updateS fails through the sequential state lookup, so it is that function's prefix that
    // appears.
    EXPECT_EQ(failureOf([&] { updateS(cellWith(NoDec()), st("x")); }),
              full("ZevadOduda: getSeqZevadOdudawithState x: " + kNoChartSearch));
}

TEST(ControlPanel, WindowOfTheEditorState) {
    QobikInfo info;
    info.ctrwnd = windowOf("top");
    // The control-panel window is read straight from the ctrwnd field of the cell's info.
    EXPECT_EQ(getCtrWindow(EditorCell(info)), windowOf("top"));
}

}  // namespace

// ---------------------------------------------------------------------------
// Lookups asked again and again of one tree, as the chart windows ask them,
// answer as the first one did; once the tree changes they answer for the new
// tree.

TEST(RepeatedLookups, AnswerAsTheSearchOfTheTreeAsItStandsNow) {
    // Names, canvases, windows and focus flags shared by several charts, so
    // that only the first in search order may answer.
    const State t = st("t"), u = st("u");
    // deepS has window D; shallowS has window A with its focus flag set.
    const ZevadOduda deepS = seq("S", {st("deep")}, {}, {}, wnd("D"));
    const ZevadOduda shallowS = seq("S", {st("shallow")}, {}, {}, wnd("A", true));
    // The master T also uses window A, so lookups by canvas or window A have several candidates.
    const ZevadOduda top = Dec(seq("T", {t, u}, {}, {}, wnd("A")), {{t, deepS}, {u, seq1("U")}});
    // The whole tree and the Feedback around shallowS are on canvas A as well.
    const ZevadOduda tree = And(wnd("A"), top, Feedback(wnd("A"), shallowS, "{x}"));
    EditorCell cell = cellWith(tree);

    // Each entry pairs a label, used in the failure output, with a function that gives the answer
    // as text.
    struct Lookup {
        const char* what;
        std::function<std::string()> ask;
    };
    // answer turns a finder into a text producer: show of the found chart, or the failure text.
    // Success and failure can then be compared in one vector.
    auto answer = [](const std::function<ZevadOduda()>& find) {
        return [find] {
            std::string shown;
            const std::string failure = failureOf([&] { shown = show(find()); });
            // An empty failure means the finder returned normally.
            return failure.empty() ? shown : failure;
        };
    };
    const std::vector<Lookup> lookups{
        {"name S", answer([&] { return getZevadOduda(cell, SeqC("S")); })},
        {"name T", answer([&] { return getZevadOduda(cell, SeqC("T")); })},
        {"name X", answer([&] { return getZevadOduda(cell, SeqC("X")); })},
        {"name of the And", answer([&] { return getZevadOduda(cell, getChartName(tree)); })},
        {"canvas A", answer([&] { return getCurrentZevadOduda(cell, canvasOf("A")); })},
        {"canvas D", answer([&] { return getCurrentZevadOduda(cell, canvasOf("D")); })},
        {"canvas none", answer([&] { return getCurrentZevadOduda(cell, canvasOf("none")); })},
        {"window A", answer([&] { return getZevadOdudaWithWindow(cell, windowOf("A")); })},
        {"window U", answer([&] { return getZevadOdudaWithWindow(cell, windowOf("U")); })},
        {"focus", answer([&] { return getFocusZevadOduda(cell); })},
    };
    // The entries follow the lookups' order. Name T and window A give T's master, not the Dec.
    // Canvas A gives the whole tree. Canvas D gives deepS, and focus gives shallowS.
    const std::vector<std::string> expected{
        show(shallowS), show(top.asDec()->master),
        full("ZevadOduda: getZevadOduda: " + kEmptySearch), show(tree), show(tree), show(deepS),
        full("ZevadOduda: getCurrentZevadOduda: " + kEmptySearch), show(top.asDec()->master),
        show(seq1("U")), show(shallowS)};
    // Five identical rounds must give identical answers, so repeating a query over an unchanged
    // tree changes nothing.
    for (int round = 0; round < 5; ++round) {
        for (size_t i = 0; i < lookups.size(); ++i) {
            EXPECT_EQ(lookups[i].ask(), expected[i]) << lookups[i].what << ", round " << round;
        }
    }
    // The shallow S is deeper in the search than the deep one once it is
    // the second sub-chart instead of a part of the And: the answers follow.
    EXPECT_EQ(getFocusZevadOduda(cell), shallowS);
    // The new top lists deepS first and shallowS second under T, with no And and no Feedback left.
    setTopZevadOduda(cell, Dec(seq("T", {t, u}, {}, {}, wnd("A")), {{t, deepS}, {u, shallowS}}));
    for (int round = 0; round < 5; ++round) {
        // Name S now resolves by list order to deepS.
        EXPECT_EQ(getZevadOduda(cell, SeqC("S")), deepS);
        // The outermost chart on canvas A is now the new top decomposition.
        EXPECT_EQ(getCurrentZevadOduda(cell, canvasOf("A")), getTopZevadOduda(cell));
        // shallowS is still the only chart with a focus flag, so it stays the focus answer.
        EXPECT_EQ(getFocusZevadOduda(cell), shallowS);
        EXPECT_EQ(getZevadOdudaWithWindow(cell, windowOf("D")), deepS);
    }
    // Once the tree is empty, every focus lookup must give the no-chart text in each round.
    setTopZevadOduda(cell, NoDec());
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(failureOf([&] { getFocusZevadOduda(cell); }),
                  full("ZevadOduda: getFocusZevadOduda: " + kNoChartSearch));
    }
}
