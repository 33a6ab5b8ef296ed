/*
 * Tests for the hint functions: getErrorHints turns a list of parser labels into hint texts,
 * getErrors lists every hint for one transition label, and chkSyntax, validFirst, checkValF and
 * isDupeError cover the single checks. Each expectation uses a shared wording from the expected
 * namespace rather than a literal, so a change of wording touches one place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checks/Parse.h"
#include "tests/checks/Expected.h"

namespace qob::checks {
namespace {

using namespace expected;

// getErrorHints gives no hint for this text, wherever it sits in the list.
const std::string ambiguous = "Ambiguous use of name x for multiple items";

TEST(GetErrorHints, OnlyRejectedLabelsGiveHintsInTheirOrder) {
    EXPECT_EQ(getErrorHints({}), Texts{});
    EXPECT_EQ(getErrorHints({"", ambiguous, ""}), Texts{});
    // The prefix with nothing after it yields no hint.
    EXPECT_EQ(getErrorHints({parsePrefix}), Texts{});
    // Empty and ambiguous entries are skipped, and the prefixed entries give their hints in list
    // order: a/b/c gives tooMany, +a/b gives badFirst, and a/x:= gives missingRValue.
    EXPECT_EQ(getErrorHints({parsePrefix + "a/b/c", "", parsePrefix + "+a/b", ambiguous,
                             parsePrefix + "a/x:="}),
              (Texts{tooMany, badFirst, missingRValue}));
    // Blanks in the label change nothing.
    EXPECT_EQ(getErrorHints({parsePrefix + " a . + b / c "}), Texts{missingOperand});
    // A short text that is not ambiguous loses all of itself and gives nothing.
    EXPECT_EQ(getErrorHints({"Parse"}), Texts{});
}

TEST(GetErrors, HintsOfOneLabelInTheirFixedOrder) {
    struct Case {
        std::string label;
        Texts hints;
    };
    // Each case lists the hints in the order the checks run, and one hint can repeat, as curly and
    // missingOperand do for {a./b}.=.
    const std::vector<Case> cases = {
        {"a/b/c", {tooMany}},
        {"+a/b/{", {tooMany}},
        {"a.+b/c", {missingOperand}},
        {"+a/b", {badFirst}},
        {"-a/b", {}},
        {"-+a/b", {missingOperand, badFirst}},
        {"a/x=1", {misusedEquals}},
        {"a/x:=", {missingRValue}},
        {"a:b/c", {colonIn, invalidIn + ":"}},
        // All ten checks of a label with one "/", in order.
        {"{a./b}.=", {curly, curly, missingOperand, missingOperand, misusedEquals,
                      invalidIn + "{", invalidOut + "."}},
        {"+a/.b", {badFirst, badFirst, invalidOut + "."}},
        // A label without "/": characters, first character, operators, colon;
        // an invalid input character is reported once.
        {"a;b", {invalidIn + ";"}},
        {"+a:;", {invalidIn + ":;", badFirst, colonIn}},
        {"a.", {missingOperand}},
        {"x{y}", {invalidIn + "{}"}},
        {"   ", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(getErrors(c.label), c.hints) << c.label;
}

TEST(ChkSyntax, EveryOperatorNeedsAnOperand) {
    struct Case {
        std::string text;
        bool ok;
    };
    // A trailing operator, two operators in a row or a lone one fails, and a+{b} and a-(b) fail as
    // well, while a.-(x=1) passes.
    const std::vector<Case> cases = {
        {"", true},        {"ab", true},       {"a.b+", false},   {"a+", false},
        {"a.-b", true},    {"a-(b)", false},   {"{a,b}", true},   {"-a", true},
        {"a.b+c", true},   {"a..b", false},    {".", false},      {"a+{b}", false},
        // After an operator, "-" negates the operand that follows; the scan
        // goes on past it.
        {"a.-b+", false},  {"a.-(x=1)", true}, {"a.-", false},    {"a+-b.c", true},
    };
    for (const Case& c : cases) EXPECT_EQ(chkSyntax(c.text), c.ok) << c.text;
    // doSyntax turns the chkSyntax result into text: missingOperand on failure, empty on success.
    EXPECT_EQ(doSyntax("a+"), missingOperand);
    EXPECT_EQ(doSyntax("a+b"), "");
}

TEST(ValidFirst, RefusesOnlyTheListedStarts) {
    struct Case {
        std::string text;
        bool ok;
    };
    // Only a start of . or +, or - followed by one of them, is refused; a lone -, a brace, a comma
    // or = passes.
    const std::vector<Case> cases = {
        {"-", true},  {"-.a", false}, {".a", false}, {"+a", false}, {"-+a", false},
        {"{a}", true}, {"-a", true},  {",a", true},  {"=a", true},  {"a", true},
    };
    for (const Case& c : cases) EXPECT_EQ(validFirst(c.text), c.ok) << c.text;
    // checkValF gives badFirst for a refused start and empty text otherwise; an empty text and an
    // operator at the end both pass.
    EXPECT_EQ(checkValF(""), "");
    EXPECT_EQ(checkValF(".a"), badFirst);
    EXPECT_EQ(checkValF("a."), "");
}

TEST(IsDupeError, ComparesTheWholeWordExactly) {
    // A cut-short word, a lowercase first letter or a leading blank each make the text fail.
    EXPECT_FALSE(isDupeError("Ambig"));
    EXPECT_TRUE(isDupeError(ambiguous));
    EXPECT_FALSE(isDupeError("ambiguous use of name x"));
    EXPECT_FALSE(isDupeError(" Ambiguous"));
    // justBrackets accepts {} but not a blank between the braces.
    EXPECT_TRUE(justBrackets("{}"));
    EXPECT_FALSE(justBrackets("{ }"));
}

}  // namespace
}  // namespace qob::checks
