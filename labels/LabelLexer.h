// Tokens of a transition label and the lexer that cuts a label into them.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace qob::labels {

// A run of letters that is no keyword, or a run of digits. The text is the
// run in quoted form: a double quote, the run, a double quote, with every
// character above 127 written as a backslash and its decimal code.
struct TokenName {
    std::string text;
};
// Known to the parser as a terminal, but never made by the lexer.
struct TokenValue {
    std::string text;
};
struct TokenSep {};       // "/"
struct TokenNegMinus {};  // "-"
struct TokenLBrace {};    // "{"
struct TokenRBrace {};    // "}"
struct TokenLCB {};       // "("
struct TokenRCB {};       // ")"
struct TokenOrPlus {};    // "+"
struct TokenAnd {};       // "."
struct TokenComma {};     // ","
struct TokenGThan {};     // ">"
struct TokenLThan {};     // "<"
struct TokenGEq {};       // ">="
struct TokenLEq {};       // "<="
struct TokenEqual {};     // "="
struct TokenVAssign {};   // ":="
struct TokenTimes {};     // "*"
struct TokenDiv {};       // "div" at the start of a run of letters
struct TokenMod {};       // "mod" at the start of a run of letters

using Token = std::variant<TokenName, TokenValue, TokenSep, TokenNegMinus, TokenLBrace,
                           TokenRBrace, TokenLCB, TokenRCB, TokenOrPlus, TokenAnd, TokenComma,
                           TokenGThan, TokenLThan, TokenGEq, TokenLEq, TokenEqual, TokenVAssign,
                           TokenTimes, TokenDiv, TokenMod>;

// Cuts a UTF-8 label into tokens. Never fails: a character that belongs to no
// token is dropped (it still ends a run of letters or digits).
std::vector<Token> lexer(const std::string& label);

// One keyword or name token for the run of letters that starts the text,
// followed by the tokens of the rest. On a text that does not start with a
// letter it gives the same as lexer.
std::vector<Token> lexName(const std::string& text);

// One name token for the run of digits that starts the text, followed by the
// tokens of the rest. On a text that does not start with a digit it gives the
// same as lexer.
std::vector<Token> lexDigit(const std::string& text);

// Character classes of the label language, by character code. No code above
// 255 belongs to any class.
bool isLabelBlank(char32_t code);
bool isLabelLetter(char32_t code);
bool isLabelDigit(char32_t code);

}  // namespace qob::labels
