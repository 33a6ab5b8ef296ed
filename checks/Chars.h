// Character view of a UTF-8 text, shared by the check sources.
//
// The checks classify characters by code point but hand back substrings of the
// text they were given. A Chars keeps both: the code points as decoded by
// base::decodeUtf8 and, for each of them, where its bytes start in the text, so
// a substring between two characters is cut from the original bytes unchanged
// (a byte that is not valid UTF-8 stays that same byte).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qob::checks {

class Chars {
public:
    explicit Chars(const std::string& text);

    std::size_t size() const { return codes_.size(); }
    bool empty() const { return codes_.empty(); }
    char32_t operator[](std::size_t i) const { return codes_[i]; }
    const std::u32string& codes() const { return codes_; }

    // The bytes of characters [from, to) of the text.
    std::string slice(std::size_t from, std::size_t to) const;
    // The bytes of characters [from, end).
    std::string from(std::size_t from) const { return slice(from, size()); }
    // The bytes of character i.
    std::string at(std::size_t i) const { return slice(i, i + 1); }

private:
    std::string text_;
    std::u32string codes_;
    std::vector<std::size_t> offsets_;  // one per character, plus the end
};

// Character classes of the checks.
bool isLetter(char32_t c);
bool isDigit(char32_t c);
bool isWhite(char32_t c);

using CharClass = bool (*)(char32_t);

// The characters of the text that are in the class, in order.
std::string keepChars(const std::string& text, CharClass inClass);
// The characters of the text that are not in the class, in order.
std::string dropChars(const std::string& text, CharClass inClass);
// Empty when every character of the text is in the class; otherwise the
// message followed by every character outside the class, in order.
std::string listOffending(const std::string& text, CharClass inClass, const std::string& message);

}  // namespace qob::checks
