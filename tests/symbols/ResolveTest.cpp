// The resolution sequence on small tables whose outcome is worked out by
// hand. Single steps are checked on the step-by-step version used as the
// oracle; whole resolutions on the real one.
#include <gtest/gtest.h>

#include "symbols/Symbol.h"
#include "tests/symbols/LiteralTable.h"
#include "tests/symbols/TableSupport.h"

namespace qobtest {
namespace {

using namespace qob::symbols;
using E = ElementType;
using V = ValueType;

// The first ten steps of the sequence, one by one.
Table throughFreeAlongMatches(const Table& t) {
    Table t1 = literal::resolveTableMatches(t, t);
    Table t2 = literal::checkForSigMatchesInFVals(t1, t1);
    Table t6 = literal::removeDupeMatches(literal::dropSigMatchesToSelf(
        literal::dropVarMatchesToSelf(literal::cleanIntsFromAllFVals(t2))));
    Table t9 = literal::resolveUnknownTypes(
        literal::checkSigsForVals(literal::setAllVarTypes(t6)));
    return literal::resolveTable(t9, t9);
}

TEST(Resolve, EmptyTable) {
    EXPECT_TRUE(doResolveTable({}).empty());
    EXPECT_TRUE(literal::doResolveTable({}).empty());
}

TEST(Resolve, OrderOfMatches) {
    Table t{row("x", E::Var, V::Free, "C", {"y", "z"}), row("y", E::Sig, V::Unknown, "C"),
            row("z", E::Sig, V::Unknown, "D")};
    Table t1 = literal::resolveTableMatches(t, t);
    EXPECT_TRUE(t1[0].fvals.empty());
    EXPECT_EQ(t1[0].matches,
              (std::vector<Match>{{"C", "y"}, {"C", "y"}, {"C", "y"}, {"C", "z"}, {"C", "y"}}));

    Table out = doResolveTable(t);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], row("x", E::Var, V::Int, "C", {}, {{"C", "z"}, {"C", "y"}}));
    EXPECT_EQ(out[1], row("y", E::Sig, V::Int, "C"));
    EXPECT_EQ(out[2], row("z", E::Sig, V::NonVCS, "D"));
}

TEST(Resolve, TableOrderDecides) {
    TableItem a = row("A", E::Sig, V::Int, "C", {"B"});
    TableItem b = row("B", E::Sig, V::Int, "C", {"V"});
    TableItem v = row("V", E::Var, V::Free, "C", {"red"});

    Table forward = doResolveTable({a, b, v});
    EXPECT_EQ(forward[0].etype, V::Int);
    EXPECT_EQ(forward[1].etype, V::Int);
    EXPECT_EQ(forward[2].etype, V::Free);
    // Before the last step B is Free; A's match makes it Int again.
    Table t{a, b, v};
    Table t10 = throughFreeAlongMatches(t);
    EXPECT_EQ(t10[0].etype, V::Int);
    EXPECT_EQ(t10[1].etype, V::Free);

    Table backward = doResolveTable({b, a, v});
    EXPECT_EQ(backward[0].elname, "B");
    EXPECT_EQ(backward[0].etype, V::Free);
    EXPECT_EQ(backward[1].etype, V::Free);
    EXPECT_EQ(backward[2].etype, V::Free);
    EXPECT_EQ(backward[2].fvals, (std::vector<std::string>{"red"}));
}

TEST(Resolve, OwnNameAsFreeValueLeavesNothing) {
    Table out = doResolveTable({row("x", E::Var, V::Free, "C", {"x"})});
    EXPECT_EQ(out[0], row("x", E::Var, V::Int, "C"));
}

TEST(Resolve, ValueNamingAnotherChartsVariableKeepsAnUnansweredMatch) {
    Table out = doResolveTable(
        {row("x", E::Var, V::Free, "C", {"z"}), row("z", E::Var, V::Free, "D", {"red"})});
    EXPECT_EQ(out[0], row("x", E::Var, V::Int, "C", {}, {{"C", "z"}}));
    EXPECT_EQ(out[1], row("z", E::Var, V::Free, "D", {"red"}));
}

TEST(Resolve, NumbersAndEmptyValuesGo) {
    Table out = doResolveTable({row("s", E::Sig, V::Unknown, "C", {"12", "", " 3", "red"})});
    EXPECT_EQ(out[0], row("s", E::Sig, V::Free, "C", {" 3", "red"}));
}

TEST(Resolve, FreeSignalWithoutValuesIsIntUnlessAFreeRowNamesIt) {
    TableItem s = row("s", E::Sig, V::Free, "C");
    Table t8 = literal::checkSigsForVals({s});
    EXPECT_EQ(t8[0].etype, V::Int);
    EXPECT_EQ(doResolveTable({s})[0].etype, V::Int);

    // A Free variable of the chart that names s makes it Free in the last but
    // one step; no Int row names it, so it stays Free.
    Table out = doResolveTable({row("v", E::Var, V::Free, "C", {"red"}, {{"C", "s"}}), s});
    EXPECT_EQ(out[0].etype, V::Free);
    EXPECT_EQ(out[1].etype, V::Free);
}

TEST(Resolve, UnknownSignalWithMatchesWaitsForTheMatchedRows) {
    TableItem s = row("s", E::Sig, V::Unknown, "C", {}, {{"C", "v"}});
    Table t9 = literal::resolveUnknownTypes({s});
    EXPECT_EQ(t9[0].etype, V::Unknown);

    Table toFree = doResolveTable({s, row("v", E::Var, V::Int, "C", {"red"})});
    EXPECT_EQ(toFree[0].etype, V::Free);
    Table toInt = doResolveTable({s, row("v", E::Var, V::Free, "C")});
    EXPECT_EQ(toInt[0].etype, V::Int);
}

TEST(Resolve, CopiesOfMatchesAreReducedToOne) {
    TableItem x = row("x", E::Var, V::Free, "C", {"red", "blue"}, {{"C", "y"}});
    Table t{x, row("y", E::Var, V::Int, "C")};
    Table t1 = literal::resolveTableMatches(t, t);
    EXPECT_EQ(t1[0].matches.size(), 3u);
    Table t2 = literal::checkForSigMatchesInFVals(t1, t1);
    EXPECT_EQ(t2[0].matches.size(), 6u);
    Table out = doResolveTable(t);
    EXPECT_EQ(out[0], row("x", E::Var, V::Free, "C", {"red", "blue"}, {{"C", "y"}}));
}

TEST(Resolve, LaterRowOfTheSameNameKindAndChartUpdatesTheFirst) {
    // Two rows s of chart C: the second one's new type (Int) lands on the
    // first in the working table, so u, whose match names s, sees Int there
    // although the first s has just become Free.
    Table t{row("s", E::Sig, V::Int, "C", {}, {{"C", "v"}}),
            row("v", E::Var, V::Free, "C", {"red"}),
            row("s", E::Sig, V::Int, "C", {}, {{"C", "w"}}),
            row("w", E::Var, V::Int, "C"),
            row("u", E::Sig, V::Int, "C", {}, {{"C", "s"}})};
    Table out = doResolveTable(t);
    EXPECT_EQ(out, literal::doResolveTable(t));
    Table t10 = throughFreeAlongMatches(t);
    EXPECT_EQ(t10[0].etype, V::Free);
    EXPECT_EQ(t10[2].etype, V::Int);
    EXPECT_EQ(t10[4].etype, V::Int);
}

}  // namespace
}  // namespace qobtest
