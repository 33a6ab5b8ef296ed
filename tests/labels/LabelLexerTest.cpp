#include "labels/ComParse.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <variant>
#include <vector>

namespace qob::labels {
namespace {

// A token as the cases write it: the variant's name, and for TokenName and
// TokenValue a blank and the carried text, e.g. TokenName "ab".
std::string showToken(const Token& token) {
    static const std::array<const char*, std::variant_size_v<Token>> names = {
        "TokenName",  "TokenValue", "TokenSep",     "TokenNegMinus", "TokenLBrace",
        "TokenRBrace", "TokenLCB",  "TokenRCB",     "TokenOrPlus",   "TokenAnd",
        "TokenComma", "TokenGThan", "TokenLThan",   "TokenGEq",      "TokenLEq",
        "TokenEqual", "TokenVAssign", "TokenTimes", "TokenDiv",      "TokenMod"};
    std::string text = names[token.index()];
    if (const auto* name = std::get_if<TokenName>(&token)) text += " " + name->text;
    if (const auto* value = std::get_if<TokenValue>(&token)) text += " " + value->text;
    return text;
}

std::string show(const std::vector<Token>& tokens) {
    std::string text;
    for (const Token& token : tokens) {
        if (!text.empty()) text += ", ";
        text += showToken(token);
    }
    return text;
}

struct LexCase {
    const char* label;
    const char* tokens;
};

// Names are shown in the quoted form the tokens carry.
const LexCase kLexCases[] = {
    {"", ""},
    {" \t\r\n\v\f\xC2\xA0 ", ""},
    {"a>=b", R"(TokenName "a", TokenGEq, TokenName "b")"},
    {"a > = b", R"(TokenName "a", TokenGThan, TokenEqual, TokenName "b")"},
    {"x:=1", R"(TokenName "x", TokenVAssign, TokenName "1")"},
    {"x: =1", R"(TokenName "x", TokenEqual, TokenName "1")"},
    {"x:", R"(TokenName "x")"},
    {"=>", "TokenEqual, TokenGThan"},
    {"<>", "TokenLThan, TokenGThan"},
    {"a>", R"(TokenName "a", TokenGThan)"},
    {"a<=b<c", R"(TokenName "a", TokenLEq, TokenName "b", TokenLThan, TokenName "c")"},
    {"divide", R"(TokenDiv, TokenName "ide")"},
    {"mode", R"(TokenMod, TokenName "e")"},
    {"modulo", R"(TokenMod, TokenName "ulo")"},
    {"div", "TokenDiv"},
    {"divdiv mod", "TokenDiv, TokenDiv, TokenMod"},
    {"done", R"(TokenName "done")"},
    {"adiv", R"(TokenName "adiv")"},
    {"Div MOD di mo", R"(TokenName "Div", TokenName "MOD", TokenName "di", TokenName "mo")"},
    {"x1", R"(TokenName "x", TokenName "1")"},
    {"12ab", R"(TokenName "12", TokenName "ab")"},
    {"7div2", R"(TokenName "7", TokenDiv, TokenName "2")"},
    {"a_b", R"(TokenName "a", TokenName "b")"},
    {"!!", ""},
    {"a;b[c]&d|e\"f\x01g", R"(TokenName "a", TokenName "b", TokenName "c", TokenName "d", )"
                           R"(TokenName "e", TokenName "f", TokenName "g")"},
    {"(){}+-*,./=",
     "TokenLCB, TokenRCB, TokenLBrace, TokenRBrace, TokenOrPlus, TokenNegMinus, TokenTimes, "
     "TokenComma, TokenAnd, TokenSep, TokenEqual"},
    // A no-break space separates like a space.
    {"a\xC2\xA0" "b", R"(TokenName "a", TokenName "b")"},
    // Latin-1 letters are letters and are written by decimal code.
    {"caf\xC3\xA9", R"(TokenName "caf\233")"},
    {"\xC3\x80\xC3\x96\xC3\x98\xC3\xB6\xC3\xB8\xC3\xBF", R"(TokenName "\192\214\216\246\248\255")"},
    // The multiplication and division signs are no letters.
    {"a\xC3\x97" "b\xC3\xB7" "c", R"(TokenName "a", TokenName "b", TokenName "c")"},
    // A code above 255 is dropped and ends the run it stands in.
    {"ab\xE2\x82\xAC" "cd", R"(TokenName "ab", TokenName "cd")"},
    {"\xC4\x80", ""},
    // A byte outside any UTF-8 sequence counts as the code of its own value.
    {"\xE9t\xE9", R"(TokenName "\233t\233")"},
};

TEST(LabelLexer, CutsLabelsIntoTokens) {
    for (const LexCase& c : kLexCases) {
        EXPECT_EQ(show(lexer(c.label)), c.tokens) << "label: " << c.label;
    }
}

TEST(LabelLexer, NameAndDigitEntriesLexTheWholeText) {
    EXPECT_EQ(show(lexName("divide>x")), R"(TokenDiv, TokenName "ide", TokenGThan, TokenName "x")");
    EXPECT_EQ(show(lexName("ab1")), R"(TokenName "ab", TokenName "1")");
    EXPECT_EQ(show(lexDigit("42mod")), R"(TokenName "42", TokenMod)");
}

TEST(LabelLexer, CharacterClassesStopAt255) {
    EXPECT_TRUE(isLabelBlank(160));
    EXPECT_FALSE(isLabelBlank(0x2003));
    EXPECT_TRUE(isLabelLetter(255));
    EXPECT_FALSE(isLabelLetter(256));
    EXPECT_FALSE(isLabelLetter(215));
    EXPECT_FALSE(isLabelLetter(247));
    EXPECT_FALSE(isLabelDigit(0x0661));  // an Arabic-Indic digit
}

}  // namespace
}  // namespace qob::labels
