/*
 * Tests for declaration texts of local variables. checkLVName gives one message for a whole text,
 * and splitDeclarations turns an accepted text into name, = and value triples; varParse,
 * checkAssign, checkNoAssign and splitVarString work on smaller pieces. A round-trip test joins
 * the triples back the way they are shown and written and requires the same triples again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checks/Parse.h"
#include "tests/checks/Expected.h"

namespace qob::checks {
namespace {

using namespace expected;

// An empty message means the text is accepted.
struct Case {
    std::string text, message;
};

TEST(CheckLVName, CountsOfSignsThenForbiddenCharactersThenEachDeclaration) {
    // Counts come first: no text gives noDeclaration, no = gives noValue, and fewer = than
    // declarations gives missingValues. Then a ; or ! gives bang, even in =;. Only then is each
    // declaration judged, so x:=1=2,y passes the count with two = for two declarations and fails
    // on its parts.
    const std::vector<Case> cases = {
        {"", noDeclaration},
        {"x", noValue},
        {"x;", noValue},
        {"x:=1,y", missingValues},
        {"x:=1,", missingValues},
        {"x:=1,y:=2", ""},
        {"x=1", ""},
        {"x:=0,y:=5,zeta:=abc", ""},
        {"x:=1;", bang},
        {"x=1!", bang},
        {"=;", bang},
        // White space around a name or value is trimmed.
        {"x:=1, y:=2", ""},
        {"a=1, b=2", ""},
        {"my_var = 3", ""},
        {"x := 1", ""},
        {"x\t=1", ""},
        {"x=1\n", ""},
        {"x=\r1", ""},
        {"x\v=1", ""},
        {"x=1\f", ""},
        // Every declaration needs a name and a value, neither holding a
        // blank, tab or line break, and one "=" between them.
        {"x=", declarationParts},
        {"x:=", declarationParts},
        {"=", declarationParts},
        {"=5", declarationParts},
        {" = 5", declarationParts},
        {"x = ", declarationParts},
        {"x y:=1", declarationParts},
        {"x:=a b", declarationParts},
        {"x\ty=1", declarationParts},
        {"x=1\n2", declarationParts},
        {"x:=1=2,y", declarationParts},
        {"x=1=2,", declarationParts},
        {"x:=1,,y:=2=3", declarationParts},
        {":=1", declarationParts},
        {"x:=1,:=2", declarationParts},
        {"x:=1, ,y:=2=3", declarationParts},
    };
    for (const Case& c : cases) EXPECT_EQ(checkLVName(c.text), c.message) << c.text;
}

TEST(SplitDeclarations, GivesTheTrimmedTriplesOfAnAcceptedText) {
    struct Split {
        std::string text;
        std::vector<LocalVar> vars;
    };
    // Colons are dropped before the split, so := reads as = and a:b=c:d gives ab and cd; blanks
    // around names and values are trimmed.
    const std::vector<Split> cases = {
        {"x:=1, y:=2", {{"x", "=", "1"}, {"y", "=", "2"}}},
        {"a=1, b=2", {{"a", "=", "1"}, {"b", "=", "2"}}},
        {"my_var = 3", {{"my_var", "=", "3"}}},
        {"  n  :=  0  ", {{"n", "=", "0"}}},
        {"a:b=c:d", {{"ab", "=", "cd"}}},
        {"x=-1,y=abc,z=0", {{"x", "=", "-1"}, {"y", "=", "abc"}, {"z", "=", "0"}}},
        {"caf" + eAcute + "=" + eAcute, {{"caf" + eAcute, "=", eAcute}}},
    };
    for (const Split& c : cases) {
        DeclarationSplit split = splitDeclarations(c.text);
        EXPECT_EQ(split.message, "") << c.text;
        EXPECT_EQ(split.vars, c.vars) << c.text;
    }
    // A refused text gives no declarations, not even the good ones before
    // the bad one.
    for (const char* text : {"x=1, y z=2", "x=1,", "", "a=1!"}) {
        DeclarationSplit split = splitDeclarations(text);
        EXPECT_NE(split.message, "") << text;
        EXPECT_TRUE(split.vars.empty()) << text;
    }
}

TEST(SplitDeclarations, WhatItGivesSplitsBackToTheSame) {
    // The chart stores the triples; the dialog shows them again as
    // "name=value" joined by ", ", and the chart file writes "name = value".
    for (const std::string text : {"x:=1, y:=2", "a=1, b=2", "my_var = 3", " p = q , r=s"}) {
        std::vector<LocalVar> vars = splitDeclarations(text).vars;
        ASSERT_FALSE(vars.empty()) << text;
        std::string preset;
        for (const LocalVar& v : vars) {
            if (!preset.empty()) preset += ", ";
            preset += v.name + v.eq + v.value;
            // Each triple alone, written as name = value, must split back to itself.
            EXPECT_EQ(splitDeclarations(v.name + " " + v.eq + " " + v.value).vars,
                      std::vector<LocalVar>{v});
        }
        // Joined with ", " the triples must split into the same list, in order.
        EXPECT_EQ(splitDeclarations(preset).vars, vars) << text;
    }
}

TEST(VarParse, DropsColonsAndSplitsAtTheFirstEquals) {
    struct Parsed {
        std::string text;
        LocalVar triple;
    };
    // varParse neither trims nor checks. Blanks stay on the name and value, everything after the
    // first = goes into the value with later = removed, and a missing part is empty.
    const std::vector<Parsed> cases = {
        {"x:=5", {"x", "=", "5"}},
        {"x=5", {"x", "=", "5"}},
        {"x := 5", {"x ", "=", " 5"}},
        {"x", {"x", "=", ""}},
        {"x:=", {"x", "=", ""}},
        {"=5", {"", "=", "5"}},
        {"a=b=c", {"a", "=", "bc"}},
        {"a:b=1", {"ab", "=", "1"}},
        {"=", {"", "=", ""}},
        // A declaration with no content gives an empty name and value.
        {":", {"", "=", ""}},
        {"", {"", "=", ""}},
    };
    for (const Parsed& c : cases) EXPECT_EQ(varParse(c.text), c.triple) << c.text;
}

TEST(CheckAssign, EverySignIsCheckedUpToTheEnd) {
    // By example: a:=1 passes; a=1 and a trailing = give misusedEquals; a colon not followed by =
    // gives misusedColon; := at the end gives missingRValue. A later declaration is judged too, as
    // x:=1,y=2 shows.
    const std::vector<Case> cases = {
        {"", ""},
        {"a:=1", ""},
        {"a=1", misusedEquals},
        {"a:12", misusedColon},
        {"a:=", missingRValue},
        {"=", misusedEquals},
        {"x:=y,z:=1", ""},
        {"ab", ""},
        {"a", ""},
        {"x:=1,y=2", misusedEquals},
        {"x:=1,y:2", misusedColon},
        {"=1", ""},
        {":=", missingRValue},
        // A sign in the last two characters is judged like one earlier on.
        {":", misusedColon},
        {"a:", misusedColon},
        {"a:1", misusedColon},
        {"a=", misusedEquals},
        {"==", misusedEquals},
        {"::", misusedColon},
        {"=:", misusedColon},
    };
    for (const Case& c : cases) EXPECT_EQ(checkAssign(c.text), c.message) << c.text;
}

TEST(CheckNoAssign, RefusesAColonInTheInputPart) {
    // Any colon in the input part gives this fixed wording, padded with blanks.
    EXPECT_EQ(checkNoAssign("a.b"), "");
    EXPECT_EQ(checkNoAssign("a:=1"), " : symbol is not valid here ");
}

TEST(SplitVarString, FirstAndLastFieldWithoutBlanks) {
    using Pair = std::pair<std::string, std::string>;
    // All blanks are dropped, then the text before the first = and after the last one is taken;
    // with no = both sides are the whole text.
    EXPECT_EQ(splitVarString(""), (Pair{"", ""}));
    EXPECT_EQ(splitVarString(" x = 5 "), (Pair{"x", "5"}));
    EXPECT_EQ(splitVarString("a=b=c"), (Pair{"a", "c"}));
    EXPECT_EQ(splitVarString("a b"), (Pair{"ab", "ab"}));
}

}  // namespace
}  // namespace qob::checks
