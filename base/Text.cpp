/*
 * Converts between UTF-8 bytes and code points, classifies code points, and builds an ASCII-only
 * quoted form of a text. decodeUtf8 never fails: any byte that does not start a valid
 * shortest-form sequence outside the surrogates becomes the code point of its own value.
 * encodeUtf8 appends each code through appendUtf8, and quotedForm decodes first, so its escapes
 * work per code point.
 */
#include "base/Text.h"

namespace base {

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        unsigned char b = s[i];
        size_t len = 0;
        char32_t code = 0;
        char32_t min = 0;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2; code = b & 0x1F; min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3; code = b & 0x0F; min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4; code = b & 0x07; min = 0x10000;
        }
        // A byte 0x80-0xBF or 0xF8-0xFF leaves len at 0, and a sequence cut short by the end of
        // the text fails the bound, so both fall to the single-byte path.
        bool valid = len > 0 && i + len <= n;
        for (size_t k = 1; valid && k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) valid = false;
            else code = (code << 6) | (s[i + k] & 0x3F);
        }
        // min refuses overlong forms: C0 80 builds code 0, below 0x80, so it comes out as the two
        // code points 0xC0 and 0x80.
        if (valid && (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))) {
            valid = false;
        }
        if (valid) {
            out.push_back(code);
            i += len;
        } else {
            out.push_back(b);
            // Only the lead byte is consumed, so each byte after it is tried again as a possible
            // start.
            ++i;
        }
    }
    return out;
}

// The length is picked by range: 0xE9 is below 0x800, so it is written as C3 A9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string encodeUtf8(const std::u32string& codes) {
    std::string out;
    out.reserve(codes.size());
    for (char32_t c : codes) appendUtf8(out, c);
    return out;
}

bool isLatin1Letter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0xFF);
}

bool isAsciiDigit(char32_t c) { return c >= '0' && c <= '9'; }

bool isAsciiSpace(char32_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool isLatin1Space(char32_t c) { return isAsciiSpace(c) || c == 0xA0; }

std::string quotedForm(const std::string& text) {
    static const char* const kLowNames[32] = {
        "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "a",   "b",  "t",   "n",
        "v",   "f",   "r",   "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
        "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
    std::u32string codes = base::decodeUtf8(text);
    std::string out = "\"";
    for (size_t i = 0; i < codes.size(); ++i) {
        char32_t c = codes[i];
        // At the last code, next is 0, which matches neither the H nor the digit test below.
        char32_t next = i + 1 < codes.size() ? codes[i + 1] : 0;
        if (c == '"') {
            out += "\\\"";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c >= 32 && c <= 126) {
            out += static_cast<char>(c);
        } else if (c < 32) {
            out += '\\';
            // c is below 32 here, so the index stays within the 32 names.
            out += kLowNames[c];
            // "\SOH" would read back as one escape; "\&" separates them.
            if (c == 14 && next == 'H') out += "\\&";
        } else if (c == 127) {
            out += "\\DEL";
        } else {
            out += '\\';
            out += std::to_string(static_cast<unsigned long>(c));
            // For example, é then 1 gives \233\&1, so a reader does not take the 1 into the
            // decimal code.
            if (next >= '0' && next <= '9') out += "\\&";
        }
    }
    out += '"';
    return out;
}

}  // namespace base
