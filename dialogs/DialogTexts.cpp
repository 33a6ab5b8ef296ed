/*
 * Cleans an entry's text byte by byte. Every replacement and removal touches only ASCII bytes, so
 * UTF-8 characters pass through unchanged.
 */
#include "dialogs/DialogTexts.h"

namespace qob::dialogs {

namespace {

std::string replaced(const std::string& text, char from, char to) {
    std::string out = text;
    for (char& c : out) {
        if (c == from) c = to;
    }
    return out;
}

}  // namespace

std::string underscoresToBlanks(const std::string& text) { return replaced(text, '_', ' '); }

std::string blanksToUnderscores(const std::string& text) { return replaced(text, ' ', '_'); }

std::string stripTabsNewlines(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\t') continue;
        // A line break stays only when another character other than a tab or line break follows
        // it: "a\n\nb" becomes "a\nb", and "a\n\tb\n" becomes "ab".
        if (c == '\n') {
            bool last = i + 1 == text.size();
            if (last || text[i + 1] == '\n' || text[i + 1] == '\t') continue;
        }
        out += c;
    }
    return out;
}

}  // namespace qob::dialogs
