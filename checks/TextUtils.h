// Small operations on texts and lists out of which the input checks are built.
//
// Texts are UTF-8; a "character" is one code point as base::decodeUtf8 gives it.
// Positions and counts are in characters. Every operation is pure and total.
#pragma once

#include <string>
#include <tuple>
#include <vector>

namespace qob::checks {

using Texts = std::vector<std::string>;
using TextTriple = std::tuple<std::string, std::string, std::string>;

// Whether the element occurs in the list (false for the empty list).
template <class T>
bool recurscheck(const std::vector<T>& list, const T& element) {
    for (const T& item : list) {
        if (item == element) return true;
    }
    return false;
}
// Whether the character occurs in the text.
bool recurscheck(const std::string& text, char32_t character);

// The texts joined in order with nothing between them.
std::string oneList(const Texts& texts);

// The list without its last element; the empty list stays empty.
template <class T>
std::vector<T> dropLast(std::vector<T> list) {
    if (!list.empty()) list.pop_back();
    return list;
}
// The text without its last character; the empty text stays empty.
std::string dropLast(const std::string& text);

// The text with "}" appended unless it already ends with "}".
std::string addRightBrace(const std::string& text);
// The text with "{" put in front unless it already starts with "{".
std::string addLeftBrace(const std::string& text);
// addLeftBrace of addRightBrace: a fed-back signal list in braces. The empty
// text becomes "{}".
std::string addBraces(const std::string& text);

// start plus the number of occurrences of the character in the text.
int numSymbol(const std::string& text, char32_t character, int start);
// Whether the character occurs in the text.
bool hasSymbol(const std::string& text, char32_t character);
// 1-based position of the first occurrence of the character; 0 when absent.
int charPos(const std::string& text, char32_t character);
// Whether every character is a digit "0" to "9" (true for the empty text).
bool allDigits(const std::string& text);
// The text with every blank (the space character alone) removed.
std::string despaceStrng(const std::string& text);
// Whether the text holds a blank.
bool hasSpace(const std::string& text);
// Whether the text holds ",".
bool hasCommas(const std::string& text);
// Whether the text holds "!" or ";".
bool invSymbol(const std::string& text);

// The ten values as a list, in argument order.
template <class T>
std::vector<T> buildList2(T a1, T a2, T a3, T a4, T a5, T a6, T a7, T a8, T a9, T a10) {
    return {std::move(a1), std::move(a2), std::move(a3), std::move(a4), std::move(a5),
            std::move(a6), std::move(a7), std::move(a8), std::move(a9), std::move(a10)};
}

// The list without its empty texts.
Texts dropEmpty(const Texts& texts);

// The fields of the text between occurrences of the separator: the empty text
// has no fields, a leading or doubled separator gives an empty field, and a
// separator at the very end gives no empty field after it.
Texts sfields(char32_t separator, const std::string& text);

}  // namespace qob::checks
