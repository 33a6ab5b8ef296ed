// Reading a value that is written as one word (a variant name) from a whole
// text, as the chart file stores it.
#pragma once

#include <optional>
#include <string>

namespace qob {

// The word of a text made of one word, optionally enclosed in any number of
// balanced pairs of parentheses, with white space allowed before, between and
// after these parts. Letters, digits, underscores and apostrophes that run
// together form one word. Nothing for any other text.
std::optional<std::string> readWholeWord(const std::string& text);

}  // namespace qob
