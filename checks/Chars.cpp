#include "checks/Chars.h"

#include "base/Text.h"

namespace qob::checks {

Chars::Chars(const std::string& text) : text_(text), codes_(base::decodeUtf8(text)) {
    // A character decoded from a valid sequence takes exactly the bytes of its
    // encoding; any other character is one byte (ASCII, or a byte that was not
    // part of a valid sequence and so counts as its own value).
    offsets_.reserve(codes_.size() + 1);
    std::size_t pos = 0;
    std::string encoded;
    for (char32_t code : codes_) {
        offsets_.push_back(pos);
        std::size_t length = 1;
        if (code >= 0x80) {
            encoded.clear();
            base::appendUtf8(encoded, code);
            if (text_.compare(pos, encoded.size(), encoded) == 0) length = encoded.size();
        }
        pos += length;
    }
    offsets_.push_back(pos);
}

std::string Chars::slice(std::size_t from, std::size_t to) const {
    if (to > size()) to = size();
    if (from >= to) return std::string();
    return text_.substr(offsets_[from], offsets_[to] - offsets_[from]);
}

bool isLetter(char32_t c) { return base::isLatin1Letter(c); }

bool isDigit(char32_t c) { return base::isAsciiDigit(c); }

bool isWhite(char32_t c) { return base::isLatin1Space(c); }

namespace {

std::string filterChars(const std::string& text, CharClass inClass, bool wanted) {
    Chars chars(text);
    std::string out;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (inClass(chars[i]) == wanted) out += chars.at(i);
    }
    return out;
}

}  // namespace

std::string keepChars(const std::string& text, CharClass inClass) {
    return filterChars(text, inClass, true);
}

std::string dropChars(const std::string& text, CharClass inClass) {
    return filterChars(text, inClass, false);
}

std::string listOffending(const std::string& text, CharClass inClass, const std::string& message) {
    std::string offending = dropChars(text, inClass);
    return offending.empty() ? std::string() : message + offending;
}

}  // namespace qob::checks
