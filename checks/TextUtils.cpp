/*
 * Text and list helpers for the input checks. The helpers that count, locate, cut or split
 * characters go through Chars, so a multi-byte UTF-8 character counts as one. The blank, digit,
 * comma and brace tests look at raw bytes, and they give the same answers, because no byte of a
 * multi-byte UTF-8 character equals an ASCII one.
 */
#include "checks/TextUtils.h"

#include <algorithm>

#include "checks/Chars.h"

namespace qob::checks {

bool recurscheck(const std::string& text, char32_t character) {
    return hasSymbol(text, character);
}

std::string oneList(const Texts& texts) {
    std::string out;
    for (const std::string& text : texts) out += text;
    return out;
}

// Cuts one character, not one byte, so a last character that takes several bytes goes whole.
std::string dropLast(const std::string& text) {
    Chars chars(text);
    if (chars.empty()) return text;
    return chars.slice(0, chars.size() - 1);
}

std::string addRightBrace(const std::string& text) {
    if (!text.empty() && text.back() == '}') return text;
    return text + "}";
}

std::string addLeftBrace(const std::string& text) {
    if (!text.empty() && text.front() == '{') return text;
    return "{" + text;
}

// The right brace is added first, so the empty text becomes "}" and then "{}", and "{a" becomes
// "{a}".
std::string addBraces(const std::string& text) { return addLeftBrace(addRightBrace(text)); }

int numSymbol(const std::string& text, char32_t character, int start) {
    Chars chars(text);
    const std::u32string& codes = chars.codes();
    return start + static_cast<int>(std::count(codes.begin(), codes.end(), character));
}

// charPos counts from 1, so any position above 0 means the character was found.
bool hasSymbol(const std::string& text, char32_t character) { return charPos(text, character) > 0; }

int charPos(const std::string& text, char32_t character) {
    Chars chars(text);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] == character) return static_cast<int>(i) + 1;
    }
    return 0;
}

bool allDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string despaceStrng(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != ' ') out += c;
    }
    return out;
}

bool hasSpace(const std::string& text) { return text.find(' ') != std::string::npos; }

bool hasCommas(const std::string& text) { return text.find(',') != std::string::npos; }

bool invSymbol(const std::string& text) { return text.find_first_of("!;") != std::string::npos; }

Texts dropEmpty(const Texts& texts) {
    Texts out;
    for (const std::string& text : texts) {
        if (!text.empty()) out.push_back(text);
    }
    return out;
}

Texts sfields(char32_t separator, const std::string& text) {
    Chars chars(text);
    Texts fields;
    std::size_t start = 0;
    // With ',' as separator, "a,,b" gives "a", "", "b", and ",a" gives "", "a". "a," gives only
    // "a", because start then equals the size and the loop ends.
    while (start < chars.size()) {
        std::size_t end = start;
        while (end < chars.size() && chars[end] != separator) ++end;
        fields.push_back(chars.slice(start, end));
        start = end + 1;  // past the separator; a text ending in one adds no field
    }
    return fields;
}

}  // namespace qob::checks
