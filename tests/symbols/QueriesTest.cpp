// Further table queries: match lists, per-chart variables, type names of
// variable groups and of free-valued signals, and debug texts.
#include <gtest/gtest.h>

#include "symbols/TableQueries.h"
#include "tests/symbols/TableSupport.h"

namespace qobtest {
namespace {

using namespace qob::symbols;
using E = ElementType;
using V = ValueType;
using Texts = std::vector<std::string>;

TEST(MatchQueries, FirstRowAndFirstMatchOnly) {
    Table t{row("x", E::Var, V::Free, "C", {"red"}, {{"C", "s"}}),
            row("x", E::Var, V::Int, "D", {"blue"}, {{"D", "y"}}),
            row("s", E::Sig, V::Int, "C", {}, {{"C", "x"}, {"C", "t"}}),
            row("t", E::Sig, V::Int, "C")};
    // Only the matches of the first row named x come back; the D row's (D, y) is not included.
    EXPECT_EQ(listMatches("x", t), (std::vector<Match>{{"C", "s"}}));
    EXPECT_TRUE(listMatches("nobody", t).empty());
    // t has a row but no matches.
    EXPECT_FALSE(anyMatches("t", t));
    // Free values are looked up by chart and name; a chart with no such row gives an empty list.
    EXPECT_EQ(getMyFVals("D", "x", t), Texts{"blue"});
    EXPECT_TRUE(getMyFVals("E", "x", t).empty());
    // The matches of s come first, then those of the first x row, following the order of the names
    // given.
    EXPECT_EQ(makeMatchList({"s", "x"}, t),
              (std::vector<Match>{{"C", "x"}, {"C", "t"}, {"C", "s"}}));

    // (t, C) is the second pair of the list, yet the query gives false for it; an empty list also
    // gives false.
    EXPECT_TRUE(isInMatchList({{"C", "x"}, {"C", "t"}}, "x", "C"));
    EXPECT_FALSE(isInMatchList({{"C", "x"}, {"C", "t"}}, "t", "C"));
    EXPECT_FALSE(isInMatchList({}, "t", "C"));

    // The name is accepted inside quotes. s is a Sig row, so it is not a variable.
    EXPECT_TRUE(isVariable("\"x\"", t));
    EXPECT_FALSE(isVariable("s", t));
    // Only names of Var rows are removed. q, which has no row, stays, and the order is kept.
    EXPECT_EQ(dropVars({"x", "s", "t", "q"}, t), (Texts{"s", "t", "q"}));
    // Both pairs name Var rows, so the result is the empty string; with (C, t) the signal t comes
    // back.
    EXPECT_EQ(getSigMatchFromMatches({{"C", "x"}, {"D", "x"}}, t), "");
    EXPECT_EQ(getSigMatchFromMatches({{"C", "x"}, {"C", "t"}}, t), "t");
    EXPECT_TRUE(anySigsInMatches({{"C", "x"}, {"C", "t"}}, t));
    EXPECT_FALSE(anyVarsInMatches({{"C", "t"}}, t));

    // getSigVarMatches keeps only (x, s). getVarSigMatches pairs x with the match of each x row,
    // including y, which names no row.
    EXPECT_EQ(getSigVarMatches(t, t), (std::vector<NamePair>{{"x", "s"}}));
    EXPECT_EQ(getVarSigMatches(t, t), (std::vector<NamePair>{{"x", "s"}, {"x", "y"}}));

    // s's first match names x of chart C; only the first x row is a Var of C.
    EXPECT_EQ(getMatchItems(t, t[2]), (std::vector<MatchItem>{{"x", V::Free, {"red"}}}));
    // Rows whose first match is (C, s): the first x.
    EXPECT_EQ(getMatchedItems(t, t[2]), (std::vector<MatchItem>{{"x", V::Free, {"red"}}}));
}

TEST(ChartVariables, FreeAndIntVariablesOfOneChart) {
    Table t{row("f", E::Var, V::Free, "C", {"red"}), row("i", E::Var, V::Int, "C"),
            row("g", E::Var, V::Free, "D", {"blue"}), row("s", E::Sig, V::Free, "C"),
            row("j", E::Var, V::Int, "C")};
    // Chart E has no rows at all. The Free signal s in C is no free variable, and g belongs to D.
    EXPECT_TRUE(anyFreeVarsInChart(t, "C"));
    EXPECT_FALSE(anyFreeVarsInChart(t, "E"));
    EXPECT_EQ(getAllFreeVarsInChart(t, "C"), (std::vector<FreeVarEntry>{{"f", {"red"}}}));
    EXPECT_TRUE(anyIntVarsInChart(t, "C"));
    EXPECT_FALSE(anyIntVarsInChart(t, "D"));
    // The Int variables of C come back in table order.
    EXPECT_EQ(getAllIntVarsInChart(t, "C"), (Texts{"i", "j"}));
}

TEST(VariableGroups, IntOrOneSharedTypeName) {
    // An empty group counts as all Int.
    EXPECT_TRUE(allIntVars({}));
    EXPECT_EQ(addItems({}, {}, {"n", V::Int, {"a", "b"}}),
              (std::vector<TypeTriple>{{"n", "Int", {}}}));
    // Repeats are removed keeping the later copy, so [a, b, a] gives [b, a].
    EXPECT_EQ(addItems({}, {}, {"n", V::Free, {"a", "b", "a"}}),
              (std::vector<TypeTriple>{{"n", "FValn", {"b", "a"}}}));
    // One Free member makes the whole group free. Every member gets the type name built from the
    // last item, n, and the values of all three, with z once.
    std::vector<TypeTriple> group =
        addItems({{"p", V::Int, {"x"}}}, {{"q", V::Free, {"y", "z"}}}, {"n", V::Int, {"z"}});
    Texts values{"x", "y", "z"};
    EXPECT_EQ(group, (std::vector<TypeTriple>{
                         {"p", "FValn", values}, {"q", "FValn", values}, {"n", "FValn", values}}));
    EXPECT_EQ(addToList({"d", "n"}, {{"p", V::Int, {}}}, {{"d", V::Int, {}}}, "n"),
              (Texts{"n", "p", "d"}));
    EXPECT_EQ(makeResultTuple({{"v", {"a"}}}), (std::vector<TypeTriple>{{"v", "FValv", {"a"}}}));
    // The type name is FVal plus the item's name, even for an Int item.
    EXPECT_EQ(createTypeName({"w", V::Int, {}}), "FValw");
}

TEST(VariableGroups, PerChartSkipsDoneSignalsNonVCSAndOtherCharts) {
    Table t{row("a", E::Var, V::Int, "C", {}, {{"C", "b"}}),
            row("b", E::Var, V::Free, "C", {"red"}),
            row("done", E::Var, V::Int, "C"),
            row("s", E::Sig, V::Int, "C"),
            row("n", E::Sig, V::NonVCS, "C"),
            row("o", E::Var, V::Int, "D"),
            row("e", E::Either, V::Int, "C")};
    // done is left out through the done list, s as a signal, n as NonVCS and o for its chart D. e,
    // an Either row of type Int, gets the plain type name Int.
    std::vector<TypeTriple> triples = getVarNamesAndTypes(t, {"done"}, t, "C");
    // a's group takes b in (a's first match names b), so b gets no group of its own.
    EXPECT_EQ(triples, (std::vector<TypeTriple>{{"b", "FVala", {"red"}},
                                                {"a", "FVala", {"red"}},
                                                {"e", "Int", {}}}));
}

TEST(SignalTypes, FreeSignalsShareTheirTypeAlongMatches) {
    Table t{row("early", E::Sig, V::Free, "C"),
            row("f", E::Sig, V::Free, "C", {"red"}, {{"C", "g"}, {"C", "v"}}),
            row("g", E::Sig, V::Unknown, "C", {}, {{"C", "h"}}),
            row("h", E::Sig, V::Int, "C"),
            row("v", E::Var, V::Free, "C", {"blue"}),
            row("early2", E::Sig, V::NonVCS, "C")};
    std::vector<SigType> pairs{{"early", "Free"}, {"f", "Free"}, {"g", "Unknown"},
                               {"h", "Int"},      {"v", "Free"}};
    // Each free signal is named FSval plus its own name, and that name passes along matches. g is
    // matched by f and h by g, so both take FSvalf. v is a Var and keeps FSvalv even though f
    // matches it.
    EXPECT_EQ(matchFTypes(t, pairs),
              (std::vector<SigType>{{"early", "FSvalearly"},
                                    {"f", "FSvalf"},
                                    {"g", "FSvalf"},
                                    {"h", "FSvalf"},
                                    {"v", "FSvalv"}}));
    // This list leaves out the Var v and keeps the NonVCS signal early2 under the type name
    // NonVCS.
    EXPECT_EQ(getSigTypeList(t), (std::vector<SigType>{{"early", "FSvalearly"},
                                                       {"f", "FSvalf"},
                                                       {"g", "FSvalf"},
                                                       {"h", "FSvalf"},
                                                       {"early2", "NonVCS"}}));
    // Every pair whose name is in the list takes the new type, each copy alike; other pairs are
    // unchanged.
    EXPECT_EQ(shareType("T", {"b"}, {{"a", "Int"}, {"b", "Free"}, {"b", "x"}}),
              (std::vector<SigType>{{"a", "Int"}, {"b", "T"}, {"b", "T"}}));

    // f's own values, then those of the rows it matches; v gets the values of
    // the rows that match it, then its own.
    EXPECT_EQ(getFTVals("f", t, t), (Texts{"red", "blue"}));
    EXPECT_EQ(getFTVals("v", t, t), (Texts{"red", "blue"}));
    // Entries typed Int or NonVCS give no values.
    EXPECT_EQ(getSigTypeAndVals({{"f", "FSvalf"}, {"h", "Int"}, {"n", "NonVCS"}, {"g", "Unknown"}},
                                t),
              (std::vector<TypeValues>{{"FSvalf", {"red", "blue"}}, {"Unknown", {"red"}}}));
}

TEST(SignalTypes, MergingValuesOfATypeName) {
    std::vector<TypeValues> all{{"T", {"a"}}, {"U", {"b"}}, {"T", {"c", "a"}}};
    // Of the entries sharing a type name, only the last stays, at its own position.
    EXPECT_EQ(removeDupeSigs(all), (std::vector<TypeValues>{{"U", {"b"}}, {"T", {"c", "a"}}}));
    EXPECT_EQ(doSigValMerge(all, {"T", {"z"}}), (TypeValues{"T", {"c", "a", "a", "z"}}));
    // A name absent from the list comes back with its own values only.
    EXPECT_EQ(doSigValMerge(all, {"W", {"z"}}), (TypeValues{"W", {"z"}}));
    EXPECT_EQ(mergeSigVals(all, {{"U", {}}, {"T", {}}}),
              (std::vector<TypeValues>{{"U", {"b"}}, {"T", {"c", "a", "a"}}}));
    // Repeats are removed keeping the last copy, so [c, a, a, c] gives [a, c].
    EXPECT_EQ(cleanUpSigVals({{"T", {"c", "a", "a", "c"}}}),
              (std::vector<TypeValues>{{"T", {"a", "c"}}}));
}

TEST(DebugTexts, RowLines) {
    TableItem bare = row("x", E::Var, V::Int, "C 1");
    // Fields are separated by two tabs, and lists are printed as quoted items in brackets.
    EXPECT_EQ(getData(bare), "x\t\tVar\t\tInt\t\tC 1\t\t[]\t\t[]\n");
    TableItem full = row("s", E::Sig, V::Free, "C", {"a\"b", "\xc3\xa9" "1"}, {{"C", "x"}});
    // The quote inside a value is escaped. The two-byte character appears as its decimal code 233,
    // followed by \& so that the digit 1 after it is not read as part of the code.
    EXPECT_EQ(getData(full), "s\t\tSig\t\tFree\t\tC\t\t[\"a\\\"b\",\"\\233\\&1\"]\t\t[(\"C\",\"x\")]\n");
    EXPECT_EQ(doDisplay({}), "");
    // No rows give an empty text; the lines of several rows are joined with nothing between them.
    EXPECT_EQ(doDisplay({bare, bare}), getData(bare) + getData(bare));
}

TEST(DebugTexts, DiagnosticLineQuotesTwice) {
    testing::internal::CaptureStdout();
    // The message is quoted, prefixed with Debug:, and the result is quoted again, so each quote
    // in the input comes out escaped twice.
    printDebug2("say \"hi\"");
    std::cout.flush();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\"Debug: \\\"say \\\\\\\"hi\\\\\\\"\\\"\"\n");
}

TEST(DebugTexts, TestRoutineWritesTheGroups) {
    Table t{row("a", E::Var, V::Int, "C", {}, {{"C", "b"}}), row("b", E::Var, V::Int, "C"),
            row("n", E::Sig, V::NonVCS, "C")};
    auto run = [](const Table& table, const Texts& done, const Table& items) {
        testing::internal::CaptureStdout();
        doTest(table, done, items);
        std::cout.flush();
        return testing::internal::GetCapturedStdout();
    };
    // With no items only empty list is printed. With the NonVCS row first, only its own message is
    // printed.
    EXPECT_EQ(run(t, {}, {}), "empty list");
    EXPECT_EQ(run(t, {}, {t[2], t[0]}), "got a non vvcs");
    EXPECT_EQ(run(t, {}, t),
              "got [(\"b\",\"Int\",[]),(\"a\",\"Int\",[])] matched items are []"
              "bis in [\"a\",\"b\"]");
    EXPECT_EQ(run(t, {}, {t[1]}),
              "got [(\"a\",\"Int\",[]),(\"b\",\"Int\",[])] matched items are "
              "[(\"a\",Int,[])]empty list");
}

}  // namespace
}  // namespace qobtest
