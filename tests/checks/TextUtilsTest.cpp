/*
 * Tests the text helpers of qob::checks: splitting at a separator, finding a character's position,
 * digit and symbol tests and counts, removing spaces, dropping the last element, joining and
 * filtering lists, and adding missing braces. The two byte forms of one character, eAcute and
 * rawE9 from Expected.h, check that the helpers count and compare whole characters where the tests
 * say so.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checks/Parse.h"
#include "tests/checks/Expected.h"

namespace qob::checks {
namespace {

using namespace expected;

TEST(Sfields, SplitsAtEverySeparatorButAddsNoFieldAfterATrailingOne) {
    struct Case {
        std::string text;
        Texts fields;
    };
    const std::vector<Case> cases = {
        {"a,b", {"a", "b"}},  {"a,,b", {"a", "", "b"}}, {",a", {"", "a"}},
        {"a,", {"a"}},        {",", {""}},              {",,", {"", ""}},
        {"abc", {"abc"}},     {"", {}},                 {"a,b,", {"a", "b"}},
    };
    // Each input is streamed into the failure message so that a failing case names itself. "a,"
    // gives {"a"} but "," gives {""}: the trailing separator adds no field, yet the empty field
    // before it is still kept.
    for (const Case& c : cases) EXPECT_EQ(sfields(U',', c.text), c.fields) << c.text;
}

TEST(Sfields, KeepsTheBytesOfEveryFieldAsGiven) {
    // Fields are compared byte for byte, so neither form of the character is rewritten into the
    // other.
    EXPECT_EQ(sfields(U',', eAcute + "," + rawE9 + "x"), (Texts{eAcute, rawE9 + "x"}));
    // A separator outside ASCII is found by its code point, in either form.
    EXPECT_EQ(sfields(U'\u00E9', "a" + eAcute + "b" + rawE9 + "c"), (Texts{"a", "b", "c"}));
}

TEST(CharPos, CountsCharactersFromOneAndGivesZeroWhenAbsent) {
    EXPECT_EQ(charPos("abc", U'x'), 0);
    EXPECT_EQ(charPos("", U'x'), 0);
    EXPECT_EQ(charPos("abc", U'a'), 1);
    // Only the first occurrence counts: '{' stands at characters 2 and 4 of "a{b{", and the result
    // is 2.
    EXPECT_EQ(charPos("a{b{", U'{'), 2);
    // Positions are in characters, not bytes.
    EXPECT_EQ(charPos(eAcute + eAcute + "}", U'}'), 3);
}

TEST(TextUtils, CountsAndTests) {
    EXPECT_TRUE(allDigits(""));
    EXPECT_FALSE(allDigits("12a"));
    EXPECT_TRUE(allDigits("007"));
    EXPECT_EQ(numSymbol("a=1,b=2", U'=', 0), 2);
    EXPECT_EQ(numSymbol("", U'=', 0), 0);
    // The third argument is added to the count: one '=' plus 5 gives 6.
    EXPECT_EQ(numSymbol("a=1", U'=', 5), 6);
    EXPECT_TRUE(invSymbol("ab!"));
    EXPECT_TRUE(invSymbol(";"));
    EXPECT_FALSE(invSymbol(""));
    EXPECT_FALSE(hasSymbol("", U'a'));
    EXPECT_FALSE(hasSpace(""));
    EXPECT_FALSE(hasSpace("a\tb"));
    EXPECT_TRUE(hasSpace("a b"));
    EXPECT_FALSE(hasCommas(""));
    EXPECT_TRUE(hasCommas("a,"));
    EXPECT_FALSE(recurscheck(std::string(), U'a'));
    EXPECT_FALSE(recurscheck(std::vector<int>{}, 1));
    // recurscheck accepts both a string and a vector; {3, 1} holds 1, so the result is true.
    EXPECT_TRUE(recurscheck(std::vector<int>{3, 1}, 1));
    // Both forms of the character 0xE9 are that character.
    EXPECT_TRUE(hasSymbol(eAcute, U'\u00E9'));
    EXPECT_TRUE(hasSymbol(rawE9, U'\u00E9'));
}

TEST(TextUtils, DespaceRemovesOnlyTheSpaceCharacter) {
    EXPECT_EQ(despaceStrng(" a b "), "ab");
    // The tab and the two-byte sequence survive; only the plain space is removed.
    EXPECT_EQ(despaceStrng("a\tb\xC2\xA0"), "a\tb\xC2\xA0");
}

TEST(TextUtils, DropLastDropsOneWholeCharacter) {
    EXPECT_EQ(dropLast(std::string("x")), "");
    EXPECT_EQ(dropLast(std::string("")), "");
    EXPECT_EQ(dropLast(std::string("[a]")), "[a");
    EXPECT_EQ(dropLast("a" + eAcute), "a");
    // The whole last character goes, both bytes of it, which leaves eAcute.
    EXPECT_EQ(dropLast(eAcute + rawE9), eAcute);
    EXPECT_EQ(dropLast(std::vector<int>{1, 2}), std::vector<int>{1});
    EXPECT_EQ(dropLast(std::vector<int>{}), std::vector<int>{});
}

TEST(TextUtils, JoiningAndFilteringLists) {
    EXPECT_EQ(oneList({"ab", "", "c"}), "abc");
    EXPECT_EQ(oneList({}), "");
    EXPECT_EQ(dropEmpty({"", "a", "", "b"}), (Texts{"a", "b"}));
    // All ten arguments are kept, in the order given.
    EXPECT_EQ(buildList2(1, 2, 3, 4, 5, 6, 7, 8, 9, 10),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(AddBraces, AddsOnlyTheMissingBraces) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{", "{}"},   {"}", "{}"},         {"a", "{a}"},       {"{a", "{a}"},
        {"a}", "{a}"}, {"{a,b}", "{a,b}"}, {"a,b}", "{a,b}"},
        // No caller passes the empty text; it gets both braces.
        {"", "{}"},
    };
    // Each pair holds a text and its braced form; a failure names the text.
    for (const auto& [text, braced] : cases) EXPECT_EQ(addBraces(text), braced) << text;
    EXPECT_EQ(addLeftBrace("a}"), "{a}");
    EXPECT_EQ(addRightBrace("{a"), "{a}");
}

}  // namespace
}  // namespace qob::checks
