// Table items and the building stage: seeding from declared variables,
// fed-back signals, signals and variable uses from labels, and the merge.
#include <gtest/gtest.h>

#include "symbols/Symbol.h"
#include "tests/symbols/TableSupport.h"

namespace qobtest {
namespace {

using namespace qob::symbols;
using E = ElementType;
using V = ValueType;

// Free wins from either side, Unknown takes the other type, and between Int and NonVCS the old
// type stays: old Int with new NonVCS gives Int, old NonVCS with new Int gives NonVCS.
TEST(ValueTypeMerge, AllSixteenCombinations) {
    const V I = V::Int, F = V::Free, U = V::Unknown, N = V::NonVCS;
    const V types[4] = {I, F, U, N};
    // Rows: old type; columns: new type.
    const V expected[4][4] = {
        {I, F, I, I},
        {F, F, F, F},
        {I, F, U, N},
        {N, F, N, N},
    };
    for (int o = 0; o < 4; ++o) {
        for (int n = 0; n < 4; ++n) {
            // The message names the failing pair, so one of the sixteen cases can be told from the
            // rest.
            EXPECT_EQ(getNewValType(types[o], types[n]), expected[o][n])
                << showValueType(types[o]) << " <- " << showValueType(types[n]);
        }
    }
}

// Int and NonVCS never change; Free becomes Int only when values are given and all of them are
// numbers; Unknown stays Unknown with no values, or takes Int or Free from them.
TEST(ValueTypeAfterUse, FollowsTheOldTypeAndTheValues) {
    struct Case {
        V old;
        std::vector<std::string> values;
        V expected;
    } cases[] = {
        {V::Int, {"a"}, V::Int},           {V::Int, {}, V::Int},
        {V::Free, {}, V::Free},            {V::Free, {"1", ""}, V::Int},
        {V::Free, {"1", "a"}, V::Free},    {V::Unknown, {}, V::Unknown},
        {V::Unknown, {"7"}, V::Int},       {V::Unknown, {"red"}, V::Free},
        {V::NonVCS, {"red"}, V::NonVCS},   {V::NonVCS, {"1"}, V::NonVCS},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkType(c.old, c.values), c.expected) << showValueType(c.old);
    }
}

TEST(TextHelpers, NumbersNormalFormsAndFields) {
    // The empty string holds no non-digit, so it counts as a number; a leading space or minus sign
    // does not.
    EXPECT_TRUE(allNums(""));
    EXPECT_TRUE(allNums("0042"));
    EXPECT_FALSE(allNums(" 3"));
    EXPECT_FALSE(allNums("-1"));
    EXPECT_TRUE(allAreNums({}));
    EXPECT_FALSE(allAreNums({"1", "x"}));

    // Quotes, underscores, spaces and backslashes are removed, so "a_1 b" becomes "a1b".
    EXPECT_EQ(cleanUpComName("\"speed\""), "speed");
    EXPECT_EQ(cleanUpComName("a_1 b"), "a1b");
    EXPECT_EQ(cleanUpComName(""), "");
    EXPECT_EQ(cleanUpComName("\"caf\\233\""), "caf233");  // as the label lexer holds é
    EXPECT_EQ(cleanUpComName("caf\xc3\xa9"), "caf\xc3\xa9");  // a declared name keeps é
    // The marker is found only in the cleaned form, in which the spaces are gone.
    EXPECT_TRUE(hasParseError(cleanUpComName("Parse Error : ")));
    EXPECT_FALSE(hasParseError("Parse Error : "));

    using Fields = std::vector<std::string>;
    // A trailing separator adds no empty field, but a leading one does, and a lone separator gives
    // one empty field.
    EXPECT_EQ(sfields2(',', ""), Fields{});
    EXPECT_EQ(sfields2(',', "C"), Fields{"C"});
    EXPECT_EQ(sfields2(',', "C,a,b,"), (Fields{"C", "a", "b"}));
    EXPECT_EQ(sfields2(',', ",a"), (Fields{"", "a"}));
    EXPECT_EQ(sfields2(',', "a,,b"), (Fields{"a", "", "b"}));
    EXPECT_EQ(sfields2(',', ","), (Fields{""}));

    // The last occurrence is kept: the first a and b go, leaving a, c, b.
    EXPECT_EQ(removeDupes({"a", "b", "a", "c", "b"}), (Fields{"a", "c", "b"}));
    // The first list keeps only the items missing from the second, duplicates included, and the
    // whole second list follows.
    EXPECT_EQ(addIfNotIn(Fields{"x", "a", "x"}, Fields{"a", "b"}), (Fields{"x", "x", "a", "b"}));
}

// Name and chart are cleaned on both sides in the contains checks, so "\"a1\"" finds row a_1 and
// chart C1 finds "C 1".
TEST(Lookups, FirstFittingRowAndTheNotFoundRow) {
    Table t{row("a_1", E::Var, V::Int, "C 1"), row("s", E::Sig, V::Unknown, "D"),
            row("v", E::Var, V::Free, "C"), row("v", E::Var, V::Int, "D")};
    EXPECT_TRUE(tableContainsSig(t, "\"a1\""));
    EXPECT_FALSE(tableContainsSig(t, "b"));
    EXPECT_TRUE(tableContainsItem(t, "a1", "C1"));
    EXPECT_FALSE(tableContainsItem(t, "a1", "D"));
    // The row's own name is compared as it stands.
    EXPECT_EQ(getTableItem(t, "a1", "C1").elname, "Error!");
    EXPECT_EQ(getTableItem(t, "\"s\"", "X").cname, "D");  // a signal fits in any chart
    EXPECT_EQ(getTableItem(t, "v", "D").etype, V::Int);
    // getTableItem2 ignores the chart and gives the first row of the name, here the one of chart
    // C.
    EXPECT_EQ(getTableItem2(t, "\"v\"").cname, "C");
    TableItem none = getTableItem2(t, "zz");
    EXPECT_EQ(none.elname, "Error!");
    EXPECT_EQ(none.element, E::Either);
    EXPECT_EQ(none.etype, V::Unknown);
    EXPECT_EQ(none.cname, "?");

    EXPECT_EQ(getValType2(t, "D", "v"), V::Int);
    EXPECT_EQ(getValType2(t, "E", "v"), V::Free);  // no row of v in chart E: a free value
    EXPECT_EQ(getValType2(t, "E", "12"), V::Int);
    EXPECT_EQ(getAllValTypes2({"1", "2"}, t, "E"), V::Int);
    EXPECT_EQ(getAllValTypes2({"red", "blue"}, t, "E"), V::Free);
    EXPECT_EQ(getAllValTypes2({"1", "red"}, t, "E"), V::Int);  // types differ
}

// Worked merge: the old row x Var Int with free value a meets the entry Free with b, a; the kind
// stays Var, the type becomes Free (Free wins), the chart becomes D, the values become b, a and
// the old matches stay.
TEST(SingleRowSteps, AddAndMergeOneEntry) {
    Table t{row("x", E::Var, V::Int, "C", {"a"}, {{"C", "y"}}), row("s", E::Sig, V::Unknown, "D")};
    // Flag 's': a row of the name in any chart holds the entry, which merges
    // into the first row of exactly that name.
    Table merged = addTableItem(t, row("x", E::Sig, V::Free, "D", {"b", "a"}), 's');
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0], row("x", E::Var, V::Free, "D", {"b", "a"}, {{"C", "y"}}));
    // Another flag looks in the entry's own chart only: a new row in front.
    Table added = addTableItem(t, row("x", E::Sig, V::Free, "D"), 'v');
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(added[0], row("x", E::Sig, V::Free, "D"));
    // A merge that finds no row of exactly the name drops the entry.
    Table lost = updateTableItem({row("x_1", E::Var, V::Int, "C")}, "x1", "C",
                                 row("x1", E::Sig, V::Unknown, "C"));
    EXPECT_EQ(lost, (Table{row("x_1", E::Var, V::Int, "C")}));
    // Both names give the same table for the same arguments.
    EXPECT_EQ(doUpdateTable(t, "s", "D", row("s", E::Sig, V::Int, "E")),
              updateTableItem(t, "s", "D", row("s", E::Sig, V::Int, "E")));
}

// getNewElType keeps the old kind and takes the new one only when the old is Either.
TEST(Vocabulary, UncalledHelpers) {
    EXPECT_EQ(getNewElType(E::Var, E::Sig), E::Var);
    EXPECT_EQ(getNewElType(E::Sig, E::Var), E::Sig);
    EXPECT_EQ(getNewElType(E::Either, E::Var), E::Var);
    EXPECT_EQ(getTableItemVType(row("x", E::Var, V::NonVCS, "C")), V::NonVCS);
    // Unlike getAllValTypes2, differing types give Free.
    EXPECT_EQ(getAllValTypes({"1", "2"}), V::Int);
    EXPECT_EQ(getAllValTypes({"red", "blue"}), V::Free);
    EXPECT_EQ(getAllValTypes({"1", "red"}), V::Free);
    // The first comma field of a feedback list is the chart, the rest are the signals.
    EXPECT_EQ(getFirstItemFromFBList("Top,go,stop"), "Top");
    EXPECT_EQ(getFBSignalsFromList("Top,go,stop"), (std::vector<std::string>{"go", "stop"}));
    EXPECT_EQ(getFirstItemFromFBList(""), "");
    EXPECT_TRUE(getFBSignalsFromList("").empty());
    EXPECT_EQ(removeDupesFromList(std::vector<int>{1, 2, 1, 3, 2}), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(combineLists(std::vector<std::vector<int>>{{1}, {}, {2, 3}}),
              (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(isElement(std::string("b"), std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(isInRest(std::string("c"), std::vector<std::string>{"a", "b"}));
    using VV = VarValues;
    // Both the name and every value are cleaned; the value ", " loses its comma and space and ends
    // up empty.
    EXPECT_EQ(cleanUpVarNames({VV{"\"x_1\"", {"\"a b\"", ", "}}}),
              (std::vector<VV>{VV{"x1", {"ab", ""}}}));
    std::vector<std::pair<std::string, std::string>> pairs{{"C", "a/b"}, {"D", "c"}};
    EXPECT_EQ(getCNames(pairs), (std::vector<std::string>{"C", "D"}));
    EXPECT_EQ(getComs(pairs), (std::vector<std::string>{"a/b", "c"}));
}

// An empty or numeric initial value gives Int with no free values; a word gives Free and becomes
// the only free value, and the name is kept uncleaned.
TEST(Seeding, InitialValueGivesTheType) {
    TableItem empty = makeTableEntry("x", "C", "");
    EXPECT_EQ(empty, row("x", E::Var, V::Int, "C"));
    EXPECT_EQ(makeTableEntry("n", "C", "42"), row("n", E::Var, V::Int, "C"));
    EXPECT_EQ(makeTableEntry("c_1", "C", "red"), row("c_1", E::Var, V::Free, "C", {"red"}));
}

// The list's first field is the chart; a list with no further fields adds nothing.
TEST(FeedbackSignals, AppendedWithoutLookUp) {
    Table t{makeTableEntry("go", "C", "")};
    EXPECT_EQ(addFeedbackSigs(t, "").size(), 1u);
    EXPECT_EQ(addFeedbackSigs(t, "Top").size(), 1u);
    // go is appended even though a variable go exists, so the table then holds two rows of that
    // name.
    Table out = addFeedbackSigs(t, "Top,go,stop");
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], t[0]);
    EXPECT_EQ(out[1], row("go", E::Sig, V::Unknown, "Top"));
    EXPECT_EQ(out[2], row("stop", E::Sig, V::Unknown, "Top"));
}

// Labels are read in order; c and a are met again in chart D, and each repeat merges into the row
// already added, moving its chart to D, while b, met only in C, keeps chart C.
TEST(SignalsFromLabels, NewSignalsGoToTheFrontAndMerge) {
    Table t{makeTableEntry("v", "C", "")};
    Table out = addSigsToTable(t, {{"C", "a . -b / {c}"}, {"D", "c / {a}"}, {"D", "a"}});
    // New signals in front, in the reverse order of their first occurrence.
    EXPECT_EQ(namesOf(out), (std::vector<std::string>{"c", "b", "a", "v"}));
    EXPECT_EQ(out[0], row("c", E::Sig, V::Unknown, "D"));  // chart of the later label
    EXPECT_EQ(out[2], row("a", E::Sig, V::Unknown, "D"));
}

TEST(SignalsFromLabels, MergeIntoAVariableKeepsItsKindAndType) {
    Table t{makeTableEntry("v", "C", "red")};
    // The signal entry merges into v: kind Var, type Free and the free value red stay, only the
    // chart changes.
    Table out = addSigsToTable(t, {{"D", "v"}});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], row("v", E::Var, V::Free, "D", {"red"}));
}

// The contains check finds a_1 in normal form, but the merge needs the exact name, so the signal
// a1 is dropped and the table is left as it was.
TEST(SignalsFromLabels, NameEqualOnlyInNormalFormIsLost) {
    Table t{makeTableEntry("a_1", "C", "")};
    Table out = addSigsToTable(t, {{"C", "a1"}});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], t[0]);
}

TEST(SignalsFromLabels, FailedLabelsAndTheMarkerNameAddNothing) {
    // Only the last label adds rows, its two names each going to the front, so Error ends up
    // before Parse.
    Table out = addSigsToTable({}, {{"C", "a . / b"}, {"C", ""}, {"C", "ParseError"},
                                    {"C", "/ {Parse, Error}"}});
    EXPECT_EQ(namesOf(out), (std::vector<std::string>{"Error", "Parse"}));
    Table vars = addComVarsToTable({}, {{"C", "ParseError = 1"}, {"C", "x := "}});
    EXPECT_TRUE(vars.empty());
}

TEST(VariablesFromLabels, UseInOwnChartSetsTypeAndFreeValues) {
    Table t{makeTableEntry("f", "C", "red"), makeTableEntry("n", "C", "0"),
            makeTableEntry("k", "C", "")};
    // f was Free, but its use gives only the number 1, so checkType makes it Int though red stays
    // among the free values; n stays Int although blue is a word, since checkType never changes
    // Int.
    Table out = addComVarsToTable(t, {{"C", "f = 1 / n := blue, k := (k + 1)"}});
    ASSERT_EQ(out.size(), 3u);
    // Numbers that name no row join the free values; the passes drop them later.
    EXPECT_EQ(out[0], row("f", E::Var, V::Int, "C", {"1", "red"}));
    EXPECT_EQ(out[1], row("n", E::Var, V::Int, "C", {"blue"}));
    // The value k names k itself: a match; "" and 1 are free.
    EXPECT_EQ(out[2], row("k", E::Var, V::Int, "C", {"1", ""}, {{"C", "k"}}));
}

TEST(VariablesFromLabels, UseInAChartWithoutTheNameMergesElsewhere) {
    Table t{makeTableEntry("x", "C", "")};
    // x has no row in chart D, so the use merges into x's row of chart C: the row moves to D and
    // its Int becomes Free, where a use in the row's own chart would keep Int.
    Table out = addComVarsToTable(t, {{"D", "/ x := red"}});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], row("x", E::Var, V::Free, "D", {"red"}));
}

TEST(VariablesFromLabels, AllRowsOfTheNameAreUpdated) {
    Table t{makeTableEntry("x", "C", "red"), makeTableEntry("x", "D", "blue")};
    // The use is in chart C, yet the row of chart D also takes the value 3 in front and becomes
    // Int.
    Table out = addComVarsToTable(t, {{"C", "x = 3"}});
    EXPECT_EQ(out[0], row("x", E::Var, V::Int, "C", {"3", "red"}));
    EXPECT_EQ(out[1], row("x", E::Var, V::Int, "D", {"3", "blue"}));
}

TEST(VariablesFromLabels, UnknownNameBecomesASignalWithValues) {
    Table t{makeTableEntry("v", "C", "")};
    // None of s, u, w names a row, so each becomes a new signal in front, later ones first, typed
    // by its values: 1 gives Int and red gives Free.
    Table out = addComVarsToTable(t, {{"C", "s = 1 . u = red / w := (v + red)"}});
    EXPECT_EQ(namesOf(out), (std::vector<std::string>{"w", "u", "s", "v"}));
    EXPECT_EQ(out[2], row("s", E::Sig, V::Int, "C", {"1"}));
    EXPECT_EQ(out[1], row("u", E::Sig, V::Free, "C", {"red"}));
    // Atoms: red, ", ", v; v names an Int row, red is free, "" is a number.
    EXPECT_EQ(out[0], row("w", E::Sig, V::Int, "C", {"red", "", "v"}));
}

TEST(VariablesFromLabels, FreeValuesKeepTheirLastOccurrence) {
    Table t{makeTableEntry("x", "C", "b")};
    // Each label's values go in front of the earlier ones, and a value that repeats keeps only one
    // place, so a and b appear once, after c.
    Table out = addComVarsToTable(
        t, {{"C", "x = a / x := (c + (a + b))"}, {"C", "x = d"}, {"C", "x = 5"}});
    EXPECT_EQ(out[0].fvals, (std::vector<std::string>{"5", "d", "", "c", "a", "b"}));
}

TEST(VariablesFromLabels, MatchesAreAppendedAndKeptWhenAUseNamesNoRow) {
    Table t{makeTableEntry("x", "C", ""), makeTableEntry("y", "C", ""),
            makeTableEntry("z", "C", "")};
    // Matches are not reduced at this stage, so y is listed twice; the number 7 and the empty atom
    // stay among the free values.
    Table out = addComVarsToTable(t, {{"C", "x = y"}, {"C", "x = z"}, {"C", "x = 7"},
                                      {"C", "x = (z + y)"}});
    EXPECT_EQ(out[0].matches, (std::vector<Match>{{"C", "y"}, {"C", "z"}, {"C", "y"}}));
    EXPECT_EQ(out[0].fvals, (std::vector<std::string>{"", "7"}));
}

TEST(VariablesFromLabels, ValueNamingARowBeforeTheUpdatedRowIsFree) {
    // y's row stands before x's, so for x the value y names no row of its rest.
    Table t{makeTableEntry("y", "C", ""), makeTableEntry("x", "C", "")};
    // Here y stays a free value of x, and x keeps Int because checkType leaves Int as it is.
    Table out = addComVarsToTable(t, {{"C", "x = y"}});
    EXPECT_EQ(out[1], row("x", E::Var, V::Int, "C", {"y"}));
}

}  // namespace
}  // namespace qobtest
