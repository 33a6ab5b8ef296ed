/*
 * Tests for the helpers that split value sums and input signal lists, escape names and build
 * signal lists, and for checkString, which returns one slot per check. One test compares
 * splitInputSigs with a recursive restatement of its rule on fixed and seeded random texts; a
 * failing round can be replayed from the seed and round printed with it.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "checks/Chars.h"
#include "checks/Parse.h"
#include "tests/checks/Expected.h"

namespace qob::checks {
namespace {

using namespace expected;

TEST(LabelExtras, ValueSumsAndInputParts) {
    // Both match exactly and in written order, so mo and =< are refused.
    EXPECT_TRUE(isStrBop3("mod"));
    EXPECT_TRUE(isStrBop3("div"));
    EXPECT_FALSE(isStrBop3("mo"));
    EXPECT_TRUE(isStrBop2("<="));
    EXPECT_FALSE(isStrBop2("=<"));
    // Positions count from one: the + in x+1 is the second character, so the result is 2. With no
    // operator the result is the length plus one, and empty text gives 0. x<1=y gives 4, the
    // position of the =.
    EXPECT_EQ(getFirstOpPos(""), 0);
    EXPECT_EQ(getFirstOpPos("x+1"), 2);
    EXPECT_EQ(getFirstOpPos("ab>=3"), 3);
    EXPECT_EQ(getFirstOpPos("a mod b"), 3);
    EXPECT_EQ(getFirstOpPos("x<1=y"), 4);
    EXPECT_EQ(getFirstOpPos("xyz"), 4);  // no operator: just past the end
    // getOpSize gives 3 for a word, 2 for a pair and 1 otherwise, even for empty text.
    EXPECT_EQ(getOpSize("div 2"), 3);
    EXPECT_EQ(getOpSize(">=2"), 2);
    EXPECT_EQ(getOpSize("*"), 1);
    EXPECT_EQ(getOpSize(""), 1);
    // splitVSum cuts around the first operator and keeps the blanks on both sides; with no
    // operator the last two slots are empty.
    EXPECT_EQ(splitVSum("x+1"), (Texts{"x", "+", "1"}));
    EXPECT_EQ(splitVSum("x>=10"), (Texts{"x", ">=", "10"}));
    EXPECT_EQ(splitVSum("a div b"), (Texts{"a ", "div", " b"}));
    EXPECT_EQ(splitVSum("xyz"), (Texts{"xyz", "", ""}));
    // getAfterSpace drops everything up to and including the first blank, and getAllToSpace keeps
    // what comes before it, or the whole text.
    EXPECT_EQ(getAfterSpace("ab cd ef"), "cd ef");
    EXPECT_EQ(getAfterSpace("ab"), "");
    EXPECT_EQ(getAllToSpace("ab cd"), "ab");
    EXPECT_EQ(getAllToSpace("ab"), "ab");
    EXPECT_EQ(makeVarTuple(1, std::pair<int, std::string>(2, "c")),
              (std::tuple<int, int, std::string>(1, 2, "c")));
    // insMiddle keeps the first text, puts = second, and joins the remaining texts; an empty list
    // gives empty sides.
    EXPECT_EQ(insMiddle({"a", "b", "c"}), (TextTriple{"a", "=", "bc"}));
    EXPECT_EQ(insMiddle({}), (TextTriple{"", "=", ""}));
    // afterFirstToken drops everything up to and including the first . or +. takeTillToken keeps
    // what comes before it, but with no token it drops the last character, so abc gives ab.
    EXPECT_EQ(afterFirstToken("a.b+c"), "b+c");
    EXPECT_EQ(afterFirstToken("ab"), "");
    EXPECT_EQ(takeTillToken("ab+c"), "ab");
    EXPECT_EQ(takeTillToken("abc"), "ab");
    // firstToken names the first operator as a word, or for + and and for .; with no operator it
    // gives empty text.
    EXPECT_EQ(firstToken("a+b.c"), "or");
    EXPECT_EQ(firstToken("a.b"), "and");
    EXPECT_EQ(firstToken("ab"), "");
    EXPECT_EQ(firstToken(""), "");
    // The operands alternate with the operator words; a one-character text, even a lone operator,
    // is kept as it is.
    EXPECT_EQ(splitInputSigs("a.b+c"), (Texts{"a", "and", "b", "or", "c"}));
    EXPECT_EQ(splitInputSigs(""), Texts{});
    EXPECT_EQ(splitInputSigs("."), Texts{"."});
    EXPECT_EQ(splitInputSigs("ab"), Texts{"ab"});
    // singleInput holds for a third text of one operand, -x, but not for a+b.
    EXPECT_TRUE(singleInput(TextTriple{"a.b", "+", "-x"}));
    EXPECT_FALSE(singleInput(TextTriple{"", "", "a+b"}));
    EXPECT_TRUE(hasAnd("a.b"));
    EXPECT_TRUE(hasOr("a+b"));
    EXPECT_TRUE(hasNegSig("-a"));
    EXPECT_FALSE(hasNegSig("a"));
}

// splitInputSigs as its definition reads: the text up to the first token,
// the token's word, then the split of the rest.
Texts splitByDefinition(const std::string& text) {
    // Empty text splits into nothing, matching splitInputSigs("").
    if (text.empty()) return {};
    if (Chars(text).size() == 1 || firstToken(text).empty()) return {text};
    Texts out = {takeTillToken(text), firstToken(text)};
    // Each call drops at least the first token, so the recursion ends.
    Texts rest = splitByDefinition(afterFirstToken(text));
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

TEST(LabelExtras, SplitInputSigsFollowsItsDefinition) {
    // Lone and doubled operators, operators at both ends, blanks, and the eAcute and rawE9
    // characters next to operators.
    const std::vector<std::string> cases = {
        "", ".", "+", "a", "ab", "a.", "a+", ".a", "+a", "..", "+.", "a..b", "a.+b",
        "a.b.", "a.b+", "-a.b+-c", "x.+", "a b . c", eAcute + "." + euro, rawE9 + "+" + rawE9,
        "a." + eAcute, eAcute + "+"};
    for (const std::string& text : cases) {
        EXPECT_EQ(splitInputSigs(text), splitByDefinition(text)) << text;
    }
    // The fixed seed keeps the 2000 rounds the same on every run; each text joins zero to eight
    // random pieces.
    const unsigned seed = 7;
    std::mt19937 rng(seed);
    const std::vector<std::string> pieces = {"a", "bc", ".", "+", "-", " ", eAcute, rawE9};
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        for (int n = static_cast<int>(rng() % 9); n > 0; --n) text += pieces[rng() % pieces.size()];
        // ASSERT stops at the first mismatch, and its message gives the seed, round and text
        // needed to replay it.
        ASSERT_EQ(splitInputSigs(text), splitByDefinition(text))
            << "seed " << seed << " round " << round << ": " << text;
    }
}

TEST(LabelExtras, EscapesNamesAndSignalLists) {
    // zoomSpacer turns both %20 and SPC into backslash-underscore; tempSpaceHolder turns only a
    // full %20 into SPC and leaves the cut-short %2 alone.
    EXPECT_EQ(zoomSpacer("a%20bSPCc"), "a\\_b\\_c");
    EXPECT_EQ(tempSpaceHolder("a%20b%2"), "aSPCb%2");
    // Only blanks count as empty, so a tab makes the text a signal.
    EXPECT_TRUE(isEmptySig(""));
    EXPECT_TRUE(isEmptySig("   "));
    EXPECT_FALSE(isEmptySig(" \t"));
    // The part from the dot on is replaced by System, and a text without a dot simply gets System
    // added; empty text stays empty.
    EXPECT_EQ(swapFileExtension("a.b"), "aSystem");
    EXPECT_EQ(swapFileExtension(".b"), "System");
    EXPECT_EQ(swapFileExtension(""), "");
    EXPECT_EQ(swapFileExtension("ab"), "abSystem");
    EXPECT_EQ(remFileExtension("chart.qob"), "chart");
    EXPECT_EQ(remFileExtension(""), "");
    EXPECT_EQ(remFileExtension("ab"), "ab");
    // remCB drops the first and last character; a one-character or empty text gives empty text,
    // and a multibyte character inside is kept whole.
    EXPECT_EQ(remCB("{a,b}"), "a,b");
    EXPECT_EQ(remCB("x"), "");
    EXPECT_EQ(remCB(""), "");
    EXPECT_EQ(remCB("{\xC3\xA9}"), "\xC3\xA9");
    EXPECT_EQ(addFBses(""), "");
    EXPECT_EQ(addFBses("{\\"), "{\\");
    EXPECT_EQ(addFBses("{a,b}"), "{ Sa, Sb}");
    EXPECT_EQ(addFBses("a{\\"), "a{\\");
    EXPECT_EQ(feedbackSigList("{a, b}"), "{ Sa, Sb}");
    // addSes prefixes S only to the names after the first.
    EXPECT_EQ(addSes("a,b,c"), "a,Sb,Sc");
    EXPECT_TRUE(isSymbol(U'/'));
    EXPECT_FALSE(isSymbol(U'.'));
    // Operators . and + become commas, while -, braces and / are dropped, so c and d run together.
    EXPECT_EQ(remSymbols("-a.b+{c}/d"), "a,b,cd");
    // checkrest removes every copy of the given text, dupeRemoval keeps first occurrences in
    // order, and stateSort moves the given name to the front and drops its repeats.
    EXPECT_EQ(checkrest("a", {"a", "b", "a"}), Texts{"b"});
    EXPECT_EQ(dupeRemoval({"b", "a", "b", "c", "a"}), (Texts{"b", "a", "c"}));
    EXPECT_EQ(stateSort({"a", "b", "c", "b"}, "b"), (Texts{"b", "a", "c"}));
    EXPECT_TRUE(hasSlash("a/b"));
    EXPECT_EQ(makeString({"a", "b", "c"}), "a | b | c");
    EXPECT_EQ(makeString({}), "");
    EXPECT_EQ(oneString({"a", "b"}), "a\nb");
    EXPECT_EQ(oneString({}), "");
    // Only the first backslash or comma is removed.
    EXPECT_EQ(remSlash("a\\b\\c"), "ab\\c");
    EXPECT_EQ(remComma("a,b,c"), "ab,c");
    EXPECT_EQ(addS("x"), "Sx");
    EXPECT_EQ(buildList(1, 2, 3, 4, 5, 6, 7), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(LabelCheckExtras, StatedExamples) {
    // Digits and underscore are spelled as words; - and any other character stay as they are.
    EXPECT_EQ(replaceDigits("a1_b-2"), "aOneUnScoreb-Two");
    EXPECT_EQ(intToText(U'9'), "Nine");
    EXPECT_EQ(intToText(U'_'), "UnScore");
    EXPECT_EQ(intToText(U'-'), "-");
    EXPECT_EQ(intToText(U'\u00E9'), "\xC3\xA9");  // any other character stays itself
    // listSigs splits on commas, prefixes S and drops empty pieces, but a trailing comma stays on
    // its name, as in Sd,.
    EXPECT_EQ(listSigs({"a,b", "", "c", "d,"}), (Texts{"Sa", "Sb", "Sc", "Sd,"}));
    EXPECT_EQ(listSigs({"a,,b"}), (Texts{"Sa", "Sb"}));
    // cleanSig joins input and output names with commas; an empty part adds no comma, so /x gives
    // x.
    EXPECT_EQ(cleanSig("a.b/{c,d}"), "a,b,c,d");
    EXPECT_EQ(cleanSig("/"), "");
    EXPECT_EQ(cleanSig("x"), "x");
    EXPECT_EQ(cleanSig("/x"), "x");
    EXPECT_EQ(cleanSignals({"a . b / {c, d}", "/"}), (Texts{"a,b,c,d", ""}));
    EXPECT_EQ(getOutput("{a, b}"), "a,Sb");
    EXPECT_EQ(getOutSig("ab"), "ab");
    EXPECT_EQ(getFileName("/"), "");
    EXPECT_EQ(getFileName(""), "");
    EXPECT_EQ(getFileName("dir/chart.qob"), "chart.qob");
    // A comma and semicolon leave an input part, and a dot leaves an output part while its braces
    // stay.
    EXPECT_EQ(cleanStringIn("a,b;c"), "abc");
    EXPECT_EQ(cleanStringOut("a.b{c}"), "ab{c}");
    EXPECT_EQ(cleanStringIn(""), "");
    EXPECT_EQ(checkCurly("a{b"), curly);
    EXPECT_EQ(checkCurly("a!b"), bang);
    EXPECT_EQ(cleanOutput("{a,b}"), "a,b");
    // Unlike anyOutput, anyOutPut needs something other than a blank after the slash.
    EXPECT_TRUE(anyOutPut("a/b"));
    EXPECT_FALSE(anyOutPut("a/ "));
    EXPECT_FALSE(anyOutPut("a"));
    EXPECT_TRUE(justInputSig("a"));
    EXPECT_FALSE(justInputSig("a/"));
    EXPECT_TRUE(justOutputSig("/b"));
    EXPECT_TRUE(noInput(TextTriple{"x", "y", " /b"}));
    EXPECT_FALSE(noInput(TextTriple{"", "", "a/b"}));
    EXPECT_EQ(getInputSigs(TextTriple{"", "", "a.b/c"}), (Texts{"a", "and", "b"}));
    // splitByOr drops the empty piece after a trailing +, while splitByAnd keeps the empty piece
    // between two dots.
    EXPECT_EQ(splitByOr("a+b+"), (Texts{"a", "b"}));
    EXPECT_EQ(splitByAnd("a..b"), (Texts{"a", "", "b"}));
    // An empty label or extra slashes give that one message alone; otherwise there are seven
    // slots, empty where a check passes.
    EXPECT_EQ(checkString(""), Texts{emptyLabel});
    EXPECT_EQ(checkString("a/b/c"), Texts{tooMany});
    // Slots 0 and 1 hold the input part's character and first-character checks, slots 3 and 4 the
    // same checks on the output part, and slot 6 the brace rule.
    EXPECT_EQ(checkString("+a;"),
              (Texts{invalidIn + ";", badFirst, "", "", "", "", ""}));
    EXPECT_EQ(checkString("a/.b{"),
              (Texts{"", "", "", invalidOut + ".", badFirst, "", curly}));
}

}  // namespace
}  // namespace qob::checks
