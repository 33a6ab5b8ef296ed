// The cleaners that the dialogs' OK actions apply to an entry's text before
// they check, store or return it. Each works in one pass from left to right
// and never fails.
#pragma once

#include <string>

namespace qob::dialogs {

// Every "_" replaced by one blank.
std::string underscoresToBlanks(const std::string& text);
// Every blank (the space character only) replaced by "_".
std::string blanksToUnderscores(const std::string& text);
// The text without its tabs and without the line breaks that are followed by
// another line break or a tab, or that end the text. Whether a character goes
// depends only on itself and the character right after it in the given text.
std::string stripTabsNewlines(const std::string& text);

}  // namespace qob::dialogs
