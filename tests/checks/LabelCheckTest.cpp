/*
 * Tests for how a transition label is split and checked. getFirst and getLast give the input and
 * output parts around the slash, checkTransString gives the storage-level messages, unBalanced
 * applies the brace rule, and doValInCheck and doValOutCheck list the characters a part may not
 * hold. The last test covers the small predicates on slashes and character classes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checks/Parse.h"
#include "tests/checks/Expected.h"

namespace qob::checks {
namespace {

using namespace expected;

TEST(LabelSplit, InputPartBeforeTheFirstSlashOutputPartAfterIt) {
    struct Case {
        std::string label, first, last;
    };
    // An input part that is missing or only blanks becomes one blank, but a tab is kept. Without a
    // slash the output part is one blank; with nothing after the slash it is empty. Later slashes
    // are dropped, so a/b/c gives bc and a//b gives b.
    const std::vector<Case> cases = {
        {"", " ", " "},         {"a", "a", " "},        {"/", " ", ""},
        {"a/", "a", ""},        {"/b", " ", "b"},       {"a/b/c", "a", "bc"},
        {"a//b", "a", "b"},     {" /b", " ", "b"},      {" a /x", " a ", "x"},
        {"a/ ", "a", " "},      {"   ", " ", " "},      {"\t/b", "\t", "b"},
        {"x.y/{a,b}", "x.y", "{a,b}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getFirst(c.label), c.first) << c.label;
        EXPECT_EQ(getLast(c.label), c.last) << c.label;
    }
    // Like getFirst, anyInput treats blanks as no input but a tab as input.
    EXPECT_FALSE(anyInput(""));
    EXPECT_FALSE(anyInput("/a"));
    EXPECT_FALSE(anyInput("  /a"));
    EXPECT_TRUE(anyInput("\t/a"));
    EXPECT_TRUE(anyInput("a"));
}

TEST(CheckTransString, EmptyThenSlashesThenBracesThenBreaks) {
    struct Case {
        std::string label;
        Texts messages;
    };
    // Only the first failing check reports: emptyLabel, then extra slashes, then unbalanced
    // braces, then a tab or line break. So a/b/\tc reports only tooMany, and {a\t/b reports only
    // curly.
    const std::vector<Case> cases = {
        {"", {emptyLabel}},
        {"/", {}},
        {" ", {}},
        {"a/b/c", {tooMany}},
        {"//", {tooMany}},
        {"a/b/{c", {tooMany}},
        {"a/{b,c}", {}},
        {"x/{}", {}},
        {"a/{b,c", {curly}},
        {"a/}b{", {curly}},
        {"{a}/{b}", {curly}},
        {"a!/b?", {}},
        // Any other character may be stored; the parser judges it later.
        {"a;b/" "\xC3\x97", {}},
        // Tabs and line breaks would split the label's line in the chart file.
        {"a\tb", {labelBreaks}},
        {"a\vb", {labelBreaks}},
        {"a/\fb", {labelBreaks}},
        {"a/b\n", {labelBreaks}},
        {"a\r/b", {labelBreaks}},
        {"\t", {labelBreaks}},
        {"a/b/\tc", {tooMany}},
        {"{a\t/b", {curly}},
        // Blanks are written escaped and read back; a literal %20 reads back
        // as a blank, which the chart file relies on.
        {"a b/c", {}},
        {"a%20b/c", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(checkTransString(c.label), c.messages) << c.label;
}

TEST(UnBalanced, AtMostOneOpeningBraceBeforeOneClosingBrace) {
    // These pass because each has either no brace or one { before one }, whatever lies between.
    for (const char* text : {"", "abc", "{}", "x{y}z", "{a,b}"}) {
        EXPECT_EQ(unBalanced(text), "") << text;
    }
    // A second brace of either kind, or } before {, gives curly, even for nested {{}}.
    for (const char* text : {"{", "}", "}{", "{{}", "{}}", "{}{}", "a{b", "a}b", "{{}}"}) {
        EXPECT_EQ(unBalanced(text), curly) << text;
    }
    // charCount counts the characters equal to the given one, so {a{ gives 2.
    EXPECT_EQ(curlyError, curly);
    EXPECT_EQ(charCount("{a{", U'{'), 2);
    EXPECT_TRUE(hasCB("a}"));
    EXPECT_FALSE(hasCB("a()"));
}

TEST(PartCharacters, ListEveryOffendingCharacterInOrder) {
    struct Case {
        std::string text, message;
    };
    // In the input part, letters, digits, white space and . + - = pass. Each other character is
    // added to the message in the order met, and a multibyte character is listed whole.
    const std::vector<Case> inCases = {
        {"a.b+-c = 1", ""},
        {"", ""},
        {"a,b", invalidIn + ","},
        {"x:y!z", invalidIn + ":!"},
        {"a\tb\n\v\f\r\xC2\xA0", ""},
        {"\xC3\xA9.-x", ""},
        {"a(b)", invalidIn + "()"},
        {"a\xC3\x97" "b\xC3\xB7", invalidIn + "\xC3\x97\xC3\xB7"},
        {"a\xE2\x80\x83", invalidIn + "\xE2\x80\x83"},  // em space is not white space here
    };
    for (const Case& c : inCases) EXPECT_EQ(doValInCheck(c.text), c.message) << c.text;
    // The output part takes braces, commas, colons and =, but not the operators . - +.
    const std::vector<Case> outCases = {
        {"{a,b} x:=1", ""},
        {"", ""},
        {"a.b", invalidOut + "."},
        {"a-b+c", invalidOut + "-+"},
        {"a\tb", ""},
        {"a\xC3\xA9", ""},
        {"x\xC3\x97", invalidOut + "\xC3\x97"},
    };
    for (const Case& c : outCases) EXPECT_EQ(doValOutCheck(c.text), c.message) << c.text;
    // parseErrorIn and parseErrorOut put the offending characters after the same wordings the part
    // checks use.
    EXPECT_EQ(parseErrorIn(",x;"), invalidIn + ",;");
    EXPECT_EQ(parseErrorOut(".x-"), invalidOut + ".-");
    EXPECT_EQ(stripStringIn(""), "");
    EXPECT_EQ(stripStringOut(""), "");
}

TEST(LabelPredicates, SlashesAndCharacterClasses) {
    // inOnly holds when the label ends right after a slash, including a lone slash.
    EXPECT_FALSE(inOnly(""));
    EXPECT_TRUE(inOnly("a/"));
    EXPECT_FALSE(inOnly("a/b"));
    EXPECT_TRUE(inOnly("/"));
    // anyOutput needs only a slash, whatever follows it.
    EXPECT_FALSE(anyOutput(""));
    EXPECT_FALSE(anyOutput("ab"));
    EXPECT_TRUE(anyOutput("a/b"));
    EXPECT_TRUE(anyOutput("a/"));
    EXPECT_TRUE(anyOutput("/b"));
    EXPECT_FALSE(notEmpty(""));
    EXPECT_TRUE(notEmpty("/"));
    EXPECT_TRUE(notEmpty(" "));
    // tooManySlash counts slashes, so a//b counts even though the part between them is empty.
    EXPECT_FALSE(tooManySlash("a/b"));
    EXPECT_TRUE(tooManySlash("a/b/c"));
    EXPECT_TRUE(tooManySlash("a//b"));
    EXPECT_FALSE(tooManySlash("/"));
    EXPECT_FALSE(tooManySlash(""));
    // isAN accepts the Latin-1 letter U+00E9 but refuses underscore, U+00D7 and U+0101, which lies
    // past Latin-1.
    EXPECT_FALSE(isAN(U'_'));
    EXPECT_TRUE(isAN(U'\u00E9'));
    EXPECT_FALSE(isAN(U'\u00D7'));
    EXPECT_FALSE(isAN(U'\u0101'));
    // The slash separates the parts and is not one of the operators - . +.
    EXPECT_FALSE(isLogicalOp(U'/'));
    EXPECT_TRUE(isLogicalOp(U'-'));
    EXPECT_TRUE(isLogicalOp(U'.'));
    EXPECT_TRUE(isLogicalOp(U'+'));
}

}  // namespace
}  // namespace qob::checks
