#include "labels/LabelLexer.h"

#include "base/Text.h"

#include <cstddef>

namespace qob::labels {

bool isLabelBlank(char32_t c) { return base::isLatin1Space(c); }

bool isLabelLetter(char32_t c) { return base::isLatin1Letter(c); }

bool isLabelDigit(char32_t c) {
    return base::isAsciiDigit(c);
}

namespace {

using Codes = std::u32string;

bool startsWith(const Codes& codes, std::size_t pos, const char* word) {
    for (std::size_t k = 0; word[k] != '\0'; ++k) {
        if (pos + k >= codes.size() || codes[pos + k] != static_cast<char32_t>(word[k])) {
            return false;
        }
    }
    return true;
}

// Emits a name token for the longest run of codes from pos that satisfy
// inRun, and returns the position after the run.
template <class InRun>
std::size_t emitRun(const Codes& codes, std::size_t pos, InRun inRun, std::vector<Token>& out) {
    std::string text = "\"";
    while (pos < codes.size() && inRun(codes[pos])) {
        char32_t c = codes[pos++];
        if (c <= 127) {
            text += static_cast<char>(c);
        } else {
            text += '\\';
            text += std::to_string(static_cast<unsigned long>(c));
        }
    }
    text += '"';
    out.push_back(TokenName{std::move(text)});
    return pos;
}

// pos is at a letter.
std::size_t lexNameAt(const Codes& codes, std::size_t pos, std::vector<Token>& out) {
    if (startsWith(codes, pos, "div")) {
        out.push_back(TokenDiv{});
        return pos + 3;
    }
    if (startsWith(codes, pos, "mod")) {
        out.push_back(TokenMod{});
        return pos + 3;
    }
    return emitRun(codes, pos, isLabelLetter, out);
}

// pos is at a digit.
std::size_t lexDigitAt(const Codes& codes, std::size_t pos, std::vector<Token>& out) {
    return emitRun(codes, pos, isLabelDigit, out);
}

// The token of a character that stands alone, or nothing.
bool emitSingle(char32_t c, std::vector<Token>& out) {
    switch (c) {
        case '(': out.push_back(TokenLCB{}); return true;
        case ')': out.push_back(TokenRCB{}); return true;
        case '*': out.push_back(TokenTimes{}); return true;
        case '+': out.push_back(TokenOrPlus{}); return true;
        case ',': out.push_back(TokenComma{}); return true;
        case '-': out.push_back(TokenNegMinus{}); return true;
        case '.': out.push_back(TokenAnd{}); return true;
        case '/': out.push_back(TokenSep{}); return true;
        case '=': out.push_back(TokenEqual{}); return true;
        case '{': out.push_back(TokenLBrace{}); return true;
        case '}': out.push_back(TokenRBrace{}); return true;
        default: return false;
    }
}

void lexFrom(const Codes& codes, std::size_t pos, std::vector<Token>& out) {
    while (pos < codes.size()) {
        char32_t c = codes[pos];
        bool nextIsEqual = pos + 1 < codes.size() && codes[pos + 1] == '=';
        if (isLabelBlank(c)) {
            ++pos;
        } else if (isLabelLetter(c)) {
            pos = lexNameAt(codes, pos, out);
        } else if (isLabelDigit(c)) {
            pos = lexDigitAt(codes, pos, out);
        } else if (emitSingle(c, out)) {
            ++pos;
        } else if (c == '>') {
            if (nextIsEqual) out.push_back(TokenGEq{});
            else out.push_back(TokenGThan{});
            pos += nextIsEqual ? 2 : 1;
        } else if (c == '<') {
            if (nextIsEqual) out.push_back(TokenLEq{});
            else out.push_back(TokenLThan{});
            pos += nextIsEqual ? 2 : 1;
        } else if (c == ':' && nextIsEqual) {
            out.push_back(TokenVAssign{});
            pos += 2;
        } else {
            ++pos;  // a lone colon and every other character are dropped
        }
    }
}

}  // namespace

std::vector<Token> lexer(const std::string& label) {
    Codes codes = base::decodeUtf8(label);
    std::vector<Token> out;
    out.reserve(codes.size() / 2 + 1);
    lexFrom(codes, 0, out);
    return out;
}

// The lexer already starts a text that begins with a letter (a digit) with the
// keyword or name (the number) of its first run, so both entries are the
// lexer itself.
std::vector<Token> lexName(const std::string& text) {
    return lexer(text);
}

std::vector<Token> lexDigit(const std::string& text) {
    return lexer(text);
}

}  // namespace qob::labels
