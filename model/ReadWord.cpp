/*
 * Scans the text once from the left: blanks, opening parentheses, one word, then exactly as many
 * closing parentheses, then only blanks.
 */
#include "model/ReadWord.h"

namespace qob {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '_' || c == '\'';
}

}  // namespace

std::optional<std::string> readWholeWord(const std::string& text) {
    size_t i = 0;
    size_t n = text.size();
    auto skipBlanks = [&] {
        while (i < n && isBlank(text[i])) ++i;
    };
    size_t open = 0;
    skipBlanks();
    while (i < n && text[i] == '(') {
        ++open;
        ++i;
        skipBlanks();
    }
    size_t start = i;
    while (i < n && isWordChar(text[i])) ++i;
    // No word character where the word should start, as in "()" or "", gives nothing.
    if (i == start) return std::nullopt;
    std::string word = text.substr(start, i - start);
    skipBlanks();
    // "((x)" opens two but closes one, so it fails here.
    for (size_t closed = 0; closed < open; ++closed) {
        if (i >= n || text[i] != ')') return std::nullopt;
        ++i;
        skipBlanks();
    }
    // Leftover text, such as the unmatched ")" in "x)", rejects the whole text.
    if (i != n) return std::nullopt;
    return word;
}

}  // namespace qob
