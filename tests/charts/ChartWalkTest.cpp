// The editor-state tree, the bottom-up rewrite, the top-down search and the
// chart accessors.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "charts/ChartFocus.h"
#include "charts/ZevadOduda.h"
#include "tests/charts/ChartFixtures.h"

namespace {

using namespace qob;
using namespace qob::charts;
using namespace charttest;

// And (Dec M [(s1, S1), (s2, S2)]) B
struct Hierarchy {
    // The shared tree for the rewrite and search tests; the top And's window record is named M,
    // like the master.
    State s1 = st("s1"), s2 = st("s2");
    ZevadOduda m = seq("M", {s1, s2});
    ZevadOduda sub1 = seq1("S1"), sub2 = seq1("S2"), b = seq1("B");
    ZevadOduda dec = Dec(m, {{s1, sub1}, {s2, sub2}});
    ZevadOduda top = And(wnd("M"), dec, b);
};

// One visit of a walk: the chart's name and its context's name.
std::string visit(const ChartPair& p) { return nameOf(p.second) + "@" + p.first.name; }

TEST(Rewrite, VisitsEveryNodeAfterTheNodesBelowIt) {
    Hierarchy h;
    EditorCell cell = cellWith(h.top);
    std::vector<std::string> seen;
    std::vector<bool> placeholderContext;
    applyToTopChart(cell, [&](const ChartPair& p) {
        seen.push_back(visit(p));
        placeholderContext.push_back(p.first == nullState(""));
        return p;
    });
    // The rewrite runs bottom-up, and a Dec's sub-charts come before its master: S1 and S2, then
    // M, then DecCM, then B, then the top. Only sub-charts get their refined state as context;
    // every other node gets nullState("").
    EXPECT_EQ(seen, (std::vector<std::string>{"S1@s1", "S2@s2", "M@", "DecCM@", "B@", "AndCDecCMB@"}));
    EXPECT_EQ(placeholderContext, (std::vector<bool>{false, false, true, true, true, true}));
    // An identity action stores a tree equal to the original.
    EXPECT_EQ(getTopZevadOduda(cell), h.top);
}

TEST(Rewrite, AFailureEndsTheWalkAndStoresNothing) {
    Hierarchy h;
    EditorCell cell = cellWith(h.top);
    std::vector<std::string> seen;
    std::string text = failureOf([&] {
        applyToTopChart(cell, [&](const ChartPair& p) {
            seen.push_back(visit(p));
            if (nameOf(p.second) == "S2") base::failWith("boom");
            // Every other node would be replaced by an empty chart.
            return ChartPair{p.first, seq1("X")};
        });
    });
    // The failure at S2 is wrapped under the applyToTopChart prefix, and the cell keeps the
    // original tree even though S1 had already been rewritten.
    EXPECT_EQ(text, full("ZevadOduda: applyToTopChart: " + full("boom")));
    EXPECT_EQ(seen, (std::vector<std::string>{"S1@s1", "S2@s2"}));
    EXPECT_EQ(getTopZevadOduda(cell), h.top);
}

TEST(Rewrite, CompositesAreRebuiltFromTheirRewrittenParts) {
    Hierarchy h;
    EditorCell cell = cellWith(Feedback(wnd("F"), h.top, "{x}"));
    std::vector<std::string> seen;
    applyToTopChart(cell, [&](const ChartPair& p) {
        seen.push_back(nameOf(p.second));
        if (const SeqChart* s = p.second.asSeq()) {
            return ChartPair{p.first, seq1(s->name.text() + "'")};
        }
        return p;
    });
    // Only sequential nodes are renamed, yet every composite is rebuilt from its rewritten parts,
    // so names propagate up: DecCM' takes the master's new name, while the sub-charts' names never
    // enter a Dec's name.
    EXPECT_EQ(seen.back(), "FeedbackCAndCDecCM'B'");
    EXPECT_EQ(nameOf(getTopZevadOduda(cell)), "FeedbackCAndCDecCM'B'");
    const DecChart* dec = getTopZevadOduda(cell).asFeedback()->inner.asAnd()->first.asDec();
    ASSERT_NE(dec, nullptr);
    EXPECT_EQ(nameOf(dec->decs[1].second), "S2'");
    // Rebuilding the Feedback keeps its signal list.
    EXPECT_EQ(getTopZevadOduda(cell).asFeedback()->sigs, "{x}");
}

TEST(Rewrite, OnlySequentialNodesPassTheirNewContextUp) {
    Hierarchy h;
    const State renamed = st("r");
    EditorCell cell = cellWith(h.top);
    applyToTopChart(cell, [&](const ChartPair& p) {
        // S1 is a sub-chart, so its new context renames the refined state in decs[0]; DecCM is a
        // composite, so the context it returns is dropped, and s2 stays in decs[1].
        if (nameOf(p.second) == "S1" || nameOf(p.second) == "DecCM") return ChartPair{renamed, p.second};
        return p;
    });
    const DecChart* dec = getTopZevadOduda(cell).asAnd()->first.asDec();
    EXPECT_TRUE(nameeq(dec->decs[0].first, renamed));  // S1 gave a new context
    EXPECT_TRUE(nameeq(dec->decs[1].first, h.s2));
}

TEST(Rewrite, AnEmptyEditorGivesNoDecToTheActionOnce) {
    EditorCell cell = cellWith(NoDec());
    int calls = 0;
    // With an empty editor, the action is called exactly once, with NoDec, and NoDec is stored.
    applyToTopChart(cell, [&](const ChartPair& p) {
        ++calls;
        EXPECT_TRUE(p.second.isNoDec());
        return p;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(getTopZevadOduda(cell).isNoDec());
}

TEST(Rewrite, NodesThatNothingChangedBelowAreKeptAsTheyAre) {
    // A rewrite that changes nothing gives the very tree back; one that
    // changes a sub-chart makes new nodes on the path down to it only.
    Hierarchy h;
    EditorCell cell = cellWith(h.top);
    applyToTopChart(cell, [](const ChartPair& p) { return p; });
    // sameNode checks node identity, not equality, so the identity rewrite hands back the very
    // node it was given.
    EXPECT_TRUE(getTopZevadOduda(cell).sameNode(h.top));

    applyToTopChart(cell, [](const ChartPair& p) {
        if (nameOf(p.second) == "S2") return ChartPair{p.first, seq1("S2'")};
        return p;
    });
    const ZevadOduda top = getTopZevadOduda(cell);
    // Changing S2 rebuilds only the nodes on its path, the top And and the Dec; B, M and S1 stay
    // the same nodes, and the And's window record is carried over equal.
    EXPECT_FALSE(top.sameNode(h.top));
    const AndChart* a = top.asAnd();
    const DecChart* dec = a->first.asDec();
    EXPECT_FALSE(a->first.sameNode(h.dec));
    EXPECT_TRUE(a->second.sameNode(h.b));
    EXPECT_TRUE(dec->master.sameNode(h.m));
    EXPECT_TRUE(dec->decs[0].second.sameNode(h.sub1));
    EXPECT_EQ(nameOf(dec->decs[1].second), "S2'");
    EXPECT_EQ(a->wnd, h.top.asAnd()->wnd);

    // A sub-chart that comes back with its refined state renamed is a change
    // although the chart itself is the same node.
    State renamed = h.s1;
    renamed.name = "s1'";
    applyToTopChart(cell, [&](const ChartPair& p) {
        if (nameOf(p.second) == "S1") return ChartPair{renamed, p.second};
        return p;
    });
    EXPECT_EQ(getTopZevadOduda(cell).asAnd()->first.asDec()->decs[0].first.name, "s1'");
}

// applyToChartWhere must give the same tree as applyToChart over the whole tree, both equal and
// with equal show text, while its action meets only the accepted charts and the nodes rebuilt
// above them.
TEST(Rewrite, ARewriteWhereTheTestSaysGivesTheWholeRewritesTree) {
    // Actions that change only the charts their test accepts: the result is
    // the whole rewrite's, the action meets no other node, and what it does
    // not change is kept.
    Hierarchy h;
    const ZevadOduda focused = seq("S2", {st("s20")}, {}, {}, wnd("S2", true));
    const ZevadOduda tree =
        Feedback(wnd("F"), And(wnd("M"), Dec(h.m, {{h.s1, h.sub1}, {h.s2, focused}}), h.b), "{x}");
    auto renamed = [](const std::string& from) {
        return [from](const ChartPair& p) {
            const SeqChart* s = p.second.asSeq();
            if (!s || s->name.text() != from) return p;
            return ChartPair{p.first, seq1(from + "'")};
        };
    };
    auto named = [](const std::string& name) {
        return [name](const ZevadOduda& c) { return c.asSeq() && c.asSeq()->name.text() == name; };
    };
    struct Case {
        const char* what;
        ChartAction action;
        NodeTest touches;
        // The nodes the action meets, in order: the accepted charts and the
        // nodes rebuilt above them.
        std::vector<std::string> meets;
    };
    const std::vector<Case> cases{
        {"a sub-chart", renamed("S1"), named("S1"),
         {"S1", "DecCM", "AndCDecCMB", "FeedbackCAndCDecCMB"}},
        {"the master", renamed("M"), named("M"),
         {"M", "DecCM'", "AndCDecCM'B", "FeedbackCAndCDecCM'B"}},
        {"the second And part", renamed("B"), named("B"),
         {"B", "AndCDecCMB'", "FeedbackCAndCDecCMB'"}},
        {"nothing", renamed("Z"), named("Z"), {}},
        {"the focus", charts::changeFocusofChart(false),
         [](const ZevadOduda& c) { return isInFocus(c); },
         {"S2", "DecCM", "AndCDecCMB", "FeedbackCAndCDecCMB"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> met;
        const ChartPair whole = applyToChart(c.action, {nullState(""), tree});
        const ChartPair where = applyToChartWhere(
            [&](const ChartPair& p) {
                met.push_back(nameOf(p.second));
                return c.action(p);
            },
            c.touches, {nullState(""), tree});
        EXPECT_EQ(where.second, whole.second) << c.what;
        EXPECT_EQ(show(where.second), show(whole.second)) << c.what;
        EXPECT_EQ(met, c.meets) << c.what;
        const AndChart* a = where.second.asFeedback()->inner.asAnd();
        // B must stay the same node in every case except the one that renames it.
        if (std::string(c.what) != "the second And part") {
            EXPECT_TRUE(a->second.sameNode(h.b)) << c.what;
        }
        if (std::string(c.what) == "nothing") {
            EXPECT_TRUE(where.second.sameNode(tree));
        }
    }
}

TEST(EditorState, StoringTheTreeKeepsTheOtherFields) {
    QobikInfo info;
    info.ctrwnd = windowOf("ctr");
    info.savedchart = seq1("Saved");
    info.focusstate = st("f");
    info.savedname = "file.qob";
    EditorCell cell(info);
    // setTopZevadOduda replaces only the chart: savedchart, focusstate, savedname and ctrwnd stay
    // as they were.
    setTopZevadOduda(cell, seq1("T"));
    EXPECT_EQ(nameOf(getTopZevadOduda(cell)), "T");
    EXPECT_EQ(cell.get().savedchart, seq1("Saved"));
    EXPECT_TRUE(nameeq(cell.get().focusstate, st("f")));
    EXPECT_EQ(cell.get().savedname, "file.qob");
    EXPECT_EQ(cell.get().ctrwnd, windowOf("ctr"));
    // closeTopWindow leaves NoDec as the chart and keeps the saved name.
    closeTopWindow(cell);
    EXPECT_TRUE(getTopZevadOduda(cell).isNoDec());
    EXPECT_EQ(cell.get().savedname, "file.qob");
}

TEST(Rewrite, AnActionMayChangeTheOtherFieldsOfTheCell) {
    EditorCell cell = cellWith(seq1("T"));
    // The action writes to the cell while the rewrite is running; its savedname change survives,
    // but its chart assignment is overwritten when the rewrite stores its own result.
    applyToTopChart(cell, [&](const ChartPair& p) {
        cell.ref().savedname = "changed";
        cell.ref().chart = seq1("Lost");  // overwritten by the rewrite's store
        return p;
    });
    EXPECT_EQ(cell.get().savedname, "changed");
    EXPECT_EQ(nameOf(getTopZevadOduda(cell)), "T");
}

TEST(NamedChart, ReplacesEveryChartOfTheNameAndNothingElse) {
    Hierarchy h;
    EditorCell cell = cellWith(And(wnd("T"), h.top, seq1("B")));
    // Every chart named B is replaced, both the one inside h.top and the outer one, which gives
    // AndCAndCDecCMCC.
    applyToTopChart(cell, applyToNamedChart(SeqC("B"), seq1("C")));
    EXPECT_EQ(nameOf(getTopZevadOduda(cell)), "AndCAndCDecCMCC");

    const ZevadOduda before = getTopZevadOduda(cell);
    // A name that occurs nowhere leaves the tree equal to what it was.
    applyToTopChart(cell, applyToNamedChart(SeqC("nobody"), seq1("Z")));
    EXPECT_EQ(getTopZevadOduda(cell), before);

    // Naming the Dec replaces it as a whole, sub-charts included, so the inner And becomes AndCDC.
    applyToTopChart(cell, applyToNamedChart(DecC(SeqC("M")), seq1("D")));
    EXPECT_EQ(nameOf(getTopZevadOduda(cell)), "AndCAndCDCC");
}

TEST(NamedChart, FailsOnAnEmptyEditor) {
    EditorCell cell = cellWith(NoDec());
    // Even the empty editor fails under both prefixes, and it stays NoDec.
    EXPECT_EQ(failureOf([&] { applyToTopChart(cell, applyToNamedChart(SeqC("A"), seq1("B"))); }),
              full("ZevadOduda: applyToTopChart: " +
                   full("ZevadOduda: applyToNamedChart: No chart defined")));
    EXPECT_TRUE(getTopZevadOduda(cell).isNoDec());
}

TEST(NamedChart, NameTestAgreesWithTheBuiltName) {
    Hierarchy h;
    const std::vector<ZevadOduda> charts{h.sub1, h.dec, h.top, Feedback(wnd("F"), h.top, ""),
                                         And(wnd("X"), h.b, h.dec)};
    for (const ZevadOduda& chart : charts) {
        for (const ZevadOduda& other : charts) {
            // chartHasName must agree with comparing built names, for every pair of these charts,
            // the chart against itself included.
            EXPECT_EQ(chartHasName(chart, getChartName(other)), getChartName(chart) == getChartName(other))
                << nameOf(chart) << " / " << nameOf(other);
        }
    }
    // NoDec matches no name, not even a sequential chart with an empty name.
    EXPECT_FALSE(chartHasName(NoDec(), SeqC("")));
}

// The search order as a work list of (context, chart) pairs, written apart
// from findChart: the charts tried in order with a test that accepts none,
// and the failure that ends the search.
struct ReferenceSearch {
    // The names of the charts tried, in order.
    std::vector<std::string> tried;
    // The text the search ends with.
    std::string failure;
};

// The Dec's master and the parts of an And or Feedback go to the front of the work list, ahead of
// what is already queued; a Dec's sub-charts, paired with their refined states, go to the back. A
// NoDec ends the search at once, and an emptied list ends it with "Empty list".
ReferenceSearch referenceSearch(const ZevadOduda& tree) {
    ReferenceSearch result;
    std::deque<ChartPair> work{{nullState(""), tree}};
    while (!work.empty()) {
        const ChartPair pair = work.front();
        work.pop_front();
        const ZevadOduda& chart = pair.second;
        // The NoDec check comes before recording, so a NoDec is never counted among the charts
        // tried.
        if (chart.isNoDec()) {
            result.failure = "ZevadOduda: applyToChartUntil: No chart defined";
            return result;
        }
        result.tried.push_back(nameOf(chart));
        std::deque<ChartPair> next;
        if (const AndChart* a = chart.asAnd()) {
            next = {{pair.first, a->first}, {pair.first, a->second}};
            next.insert(next.end(), work.begin(), work.end());
        } else if (const DecChart* d = chart.asDec()) {
            next = {{pair.first, d->master}};
            next.insert(next.end(), work.begin(), work.end());
            for (const Decomposition& sub : d->decs) next.push_back(sub);
        } else if (const FeedbackChart* f = chart.asFeedback()) {
            next = {{pair.first, f->inner}};
            next.insert(next.end(), work.begin(), work.end());
        } else {
            next = work;
        }
        work = std::move(next);
    }
    result.failure = "ZevadOduda: applyToChartUntil: No such chart. Empty list";
    return result;
}

// The charts findChart tries with a test that accepts none, and its failure.
ReferenceSearch searched(const ZevadOduda& tree) {
    ReferenceSearch result;
    EXPECT_EQ(findChart(
                  tree,
                  [&](const ZevadOduda& c) {
                      result.tried.push_back(nameOf(c));
                      return false;
                  },
                  &result.failure),
              nullptr);
    return result;
}

TEST(Search, TriesCompositesFirstAndSubChartsLast) {
    const ReferenceSearch search = searched(Hierarchy().top);
    // B was queued before the Dec was opened; the Dec's master M goes ahead of B, but its
    // sub-charts S1 and S2 queue behind B.
    EXPECT_EQ(search.tried, (std::vector<std::string>{"AndCDecCMB", "DecCM", "M", "B", "S1", "S2"}));
    EXPECT_EQ(search.failure, "ZevadOduda: applyToChartUntil: No such chart. Empty list");
}

TEST(Search, SubChartsWaitBehindEverythingAlreadyQueued) {
    // Two sub-charts, each decomposed again: the first level comes before
    // the second, but a chart's own master and parts come before the rest.
    const State a = st("a"), b = st("b"), x = st("x"), y = st("y");
    ZevadOduda subA = Dec(seq("A", {x}), {{x, seq1("X")}});
    ZevadOduda subB = Dec(seq("B", {y}), {{y, And(wnd("YY"), seq1("Y1"), seq1("Y2"))}});
    ZevadOduda top = Dec(seq("T", {a, b}), {{a, subA}, {b, subB}});
    // T's sub-charts queue as DecCA and DecCB; opening DecCA puts A in front and X at the back,
    // behind DecCB, and opening DecCB puts B in front and the And at the back, so X comes before
    // AndCY1Y2.
    EXPECT_EQ(searched(top).tried, (std::vector<std::string>{"DecCT", "T", "DecCA", "A", "DecCB",
                                                             "B", "X", "AndCY1Y2", "Y1", "Y2"}));
}

TEST(Search, TriesChartsInTheOrderOfTheWorkList) {
    const State a = st("a"), b = st("b"), x = st("x"), y = st("y");
    const ZevadOduda nested =
        Dec(seq("T", {a, b}), {{a, Dec(seq("A", {x}), {{x, seq1("X")}})},
                               {b, Dec(seq("B", {y}), {{y, And(wnd("YY"), seq1("Y1"), seq1("Y2"))}})}});
    // Sub-charts below an And part and inside a Feedback chart, and a
    // Feedback sub-chart: parts go to the front, sub-charts to the end.
    const ZevadOduda fedBack = Feedback(wnd("FQ"), Dec(seq("Q", {x}), {{x, seq1("R")}}), "");
    const ZevadOduda andSub = And(wnd("UV"), seq1("U"), seq1("V"));
    const ZevadOduda mixed = And(wnd("AB"), Dec(seq("P", {a}), {{a, fedBack}}),
                                 Feedback(wnd("FS"), Dec(seq("S", {y}), {{y, andSub}}), "{s}"));
    const ZevadOduda withNoDec = Feedback(wnd("F"), Dec(seq("T", {a}), {{a, NoDec()}}), "{s}");
    // withNoDec is tried as F, DecCT and T, and then the NoDec sub-chart ends the search with "No
    // chart defined".
    for (const ZevadOduda& tree : {Hierarchy().top, nested, mixed, withNoDec}) {
        const ReferenceSearch expected = referenceSearch(tree);
        const ReferenceSearch search = searched(tree);
        EXPECT_EQ(search.tried, expected.tried);
        EXPECT_EQ(search.failure, expected.failure);
        // Accepting a chart answers with it, the first chart of its name.
        for (const std::string& name : expected.tried) {
            std::vector<std::string> tried;
            const ZevadOduda* found = findChart(
                tree,
                [&](const ZevadOduda& c) {
                    tried.push_back(nameOf(c));
                    return nameOf(c) == name;
                },
                nullptr);
            ASSERT_NE(found, nullptr) << name;
            EXPECT_EQ(nameOf(*found), name);
            const auto at = std::find(expected.tried.begin(), expected.tried.end(), name);
            // Accepting a chart tries exactly the reference order up to the first chart of that
            // name, and no further.
            EXPECT_EQ(tried, std::vector<std::string>(expected.tried.begin(), at + 1)) << name;
        }
    }
}

TEST(Search, AnswersWithTheFirstChartAccepted) {
    Hierarchy h;
    EditorCell cell = cellWith(h.top);
    std::vector<std::string> tried;
    const ZevadOduda found = findTopChart(cell, [&](const ZevadOduda& c) {
        tried.push_back(nameOf(c));
        return c.asDec() != nullptr;
    });
    // The search stops at the first accepted chart, after trying only the top And and DecCM.
    EXPECT_EQ(nameOf(found), "DecCM");
    EXPECT_EQ(tried, (std::vector<std::string>{"AndCDecCMB", "DecCM"}));
}

TEST(Search, FailureTexts) {
    auto never = [](const ZevadOduda&) { return false; };
    // An empty editor and an exhausted search give the two different failure texts.
    EXPECT_EQ(failureOf([&] { findTopChart(cellWith(NoDec()), never); }), kNoChartSearch);
    EXPECT_EQ(failureOf([&] { findTopChart(cellWith(Hierarchy().top), never); }), kEmptySearch);
    // A NoDec met ends the search although charts wait behind it.
    const State a = st("a"), b = st("b");
    const ZevadOduda tree = Dec(seq("T", {a, b}), {{a, NoDec()}, {b, seq1("B")}});
    int tries = 0;
    std::string failure;
    EXPECT_EQ(findChart(
                  tree,
                  [&](const ZevadOduda&) {
                      ++tries;
                      return false;
                  },
                  &failure),
              nullptr);
    EXPECT_EQ(failure, "ZevadOduda: applyToChartUntil: No chart defined");
    // Only DecCT and T are tried; the NoDec queued in front of B ends the search before B is
    // tried.
    EXPECT_EQ(tries, 2);
    // Through findTopChart, a NoDec met inside the tree gives the same failure text as an empty
    // editor.
    EXPECT_EQ(failureOf([&] { findTopChart(cellWith(tree), never); }), kNoChartSearch);
}

// ---------------------------------------------------------------------------
// Accessors

TEST(Accessors, WindowRecords) {
    Hierarchy h;
    // A Dec's window record is its master's, found through nested Dec masters; an And or a
    // Feedback has its own.
    EXPECT_EQ(getChartWnd(h.dec), wnd("M"));
    EXPECT_EQ(getChartWnd(Dec(h.dec, {})), wnd("M"));  // through nested masters
    const ZevadOduda andChart = And(wnd("AND", true), h.sub1, h.b);
    EXPECT_EQ(getChartWnd(andChart), wnd("AND", true));
    EXPECT_EQ(getChartWnd(Feedback(wnd("FB"), h.sub1, "")), wnd("FB"));
    EXPECT_EQ(getWindowforZevadOduda(cellWith(NoDec()), h.dec), windowOf("M"));
}

TEST(Accessors, NamesAndTheirTexts) {
    const ZevadOduda chart = And(wnd("X"), Dec(seq("a", {st("p")}), {}), seq1("b"));
    EXPECT_EQ(getChartName(chart), AndC(DecC(SeqC("a")), SeqC("b")));
    EXPECT_EQ(show(getChartName(chart)), "AndCDecCab");
    // getCleanChartString drops the constructor names and joins the sequential names as they are,
    // keeping the space inside "p q".
    EXPECT_EQ(getCleanChartString(getChartName(chart)), "ab");
    EXPECT_EQ(getCleanChartString(FeedbackC(AndC(SeqC("p q"), DecC(SeqC("r"))))), "p qr");
    EXPECT_EQ(getChartName(Feedback(wnd("F"), seq1("i"), "")), FeedbackC(SeqC("i")));
}

TEST(Accessors, FocusTest) {
    ZevadOduda master = seq("m", {st("p")}, {}, {}, wnd("m", true));
    ZevadOduda dec = Dec(master, {{st("p"), seq1("s")}});
    // A Dec counts as in focus through its master's window record.
    EXPECT_EQ(chartInFocus(dec), dec);
    EXPECT_EQ(failureOf([&] { chartInFocus(seq1("s")); }),
              full("ZevadOduda: chartInFocus: Not in focus."));
    // An And's own flag counts, not its parts'.
    EXPECT_EQ(failureOf([&] { chartInFocus(And(wnd("x"), master, master)); }),
              full("ZevadOduda: chartInFocus: Not in focus."));
}

TEST(Accessors, NoChartHasNoAnswer) {
    // Each accessor fails on NoDec with its own name in the failure text.
    EXPECT_EQ(failureOf([] { getChartWnd(NoDec()); }), full("ZevadOduda: getChartWnd: No chart defined"));
    EXPECT_EQ(failureOf([] { getChartName(NoDec()); }),
              full("ZevadOduda: getChartName: No chart defined"));
    EXPECT_EQ(failureOf([] { getWindowforZevadOduda(cellWith(NoDec()), NoDec()); }),
              full("ZevadOduda: getWindowforZevadOduda: No chart defined"));
    EXPECT_EQ(failureOf([] { chartInFocus(NoDec()); }),
              full("ZevadOduda: chartInFocus: No chart defined"));
}

}  // namespace
