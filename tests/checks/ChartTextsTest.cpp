/*
 * Checks the text helpers of checks/Parse.h on charts built in memory, with no window. Chart names
 * collapse to the run of their sequential names, and transition labels are listed in chart order,
 * each paired with that flattened name. Two builders make the inputs: transitions with only their
 * end state names and label set, and empty sequential charts whose default and current state are
 * both named S.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checks/Parse.h"
#include "model/ADT.h"

namespace qob::checks {
namespace {

// Starts from transInfo()'s defaults and sets only the two end names and the label, which are all
// the helpers below read.
TransInfo transition(const std::string& from, const std::string& to, const std::string& label) {
    TransInfo t = transInfo();
    t.fromstate = nullState(from);
    t.tostate = nullState(to);
    t.com = label;
    return t;
}

ZevadOduda seqChart(const std::string& name) {
    return Seq(SeqC(name), chartWnd(), {}, nullState("S"), nullState("S"), {}, {});
}

// The expectations show show() keeping the variant words while getChartNameString drops them: the
// same nested name gives "FeedbackCAndCaDecCb" against "ab".
TEST(ChartNameString, JoinsTheSequentialNamesWithoutVariantWords) {
    EXPECT_EQ(getChartNameString(SeqC("a")), "a");
    EXPECT_EQ(getChartNameString(SeqC("")), "");
    EXPECT_EQ(getChartNameString(AndC(SeqC("a"), SeqC("b"))), "ab");
    ChartName nested = FeedbackC(AndC(SeqC("a"), DecC(SeqC("b"))));
    EXPECT_EQ(getChartNameString(nested), "ab");
    EXPECT_EQ(show(nested), "FeedbackCAndCaDecCb");
    // A blank inside a sequential name survives the join, giving "x yz".
    EXPECT_EQ(getChartNameString(AndC(DecC(SeqC("x y")), FeedbackC(SeqC("z")))), "x yz");
}

TEST(TransComList, EveryLabelInChartOrderWithItsChartNameText) {
    EXPECT_EQ(getTransComList({}), std::vector<LabelPair>{});
    // Charts with no transitions add no entries at all.
    EXPECT_EQ(getTransComList({{SeqC("a"), {}}, {SeqC("b"), {}}}), std::vector<LabelPair>{});

    std::vector<ChartTransitions> charts = {
        {SeqC("one"), {transition("A", "B", "x . y / z"), transition("B", "A", "")}},
        {SeqC("empty"), {}},
        {DecC(SeqC("two")), {transition("C", "C", "x . y / z")}},
        {AndC(SeqC("p"), SeqC("q")), {transition("D", "E", "x . y / z")}},
    };
    // The empty chart gives no pair, while an empty label still gives one; the Dec and And names
    // are flattened to "two" and "pq".
    std::vector<LabelPair> expected = {
        {"one", "x . y / z"},
        {"one", ""},
        {"two", "x . y / z"},
        {"pq", "x . y / z"},
    };
    EXPECT_EQ(getTransComList(charts), expected);
    EXPECT_EQ(getCom(charts[0]), (std::vector<LabelPair>{expected[0], expected[1]}));
    EXPECT_EQ(getComAndCName(AndC(SeqC("p"), SeqC("q")), transition("A", "B", "s/")),
              (LabelPair{"pq", "s/"}));
}

TEST(ChartUtilities, FeedbackTextStateNamesAndSingleInputs) {
    EXPECT_EQ(xgetFeedbackForZoom(Feedback(chartWnd(), seqChart("a"), "{s,t}")), "{s,t}");
    // A chart that is not a Feedback, or no chart at all, gives the same fixed text.
    EXPECT_EQ(xgetFeedbackForZoom(seqChart("a")), "{\\");
    EXPECT_EQ(xgetFeedbackForZoom(NoDec()), "{\\");

    // The key joins the from and to names, "A" and "B" into "AB", and keeps the number.
    EXPECT_EQ(buildTuple(nullState("A"), nullState("B"), 7),
              (std::pair<std::string, int>{"AB", 7}));
    TransInfo t = transition("From", "To", "a.b");
    auto extended = extendTransInfo(t);
    EXPECT_EQ(extended.first, "FromTo");
    EXPECT_EQ(extended.second.com, "a.b");
    auto list = createNewTransList({t, transition("X", "X", "c")});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].first, "FromTo");
    EXPECT_EQ(list[1].first, "XX");
    // A label like "a.b" is not a single input, while "-c/d" is.
    EXPECT_FALSE(singleInput(t));
    EXPECT_TRUE(singleInput(transition("X", "X", "-c/d")));
}

}  // namespace
}  // namespace qob::checks
