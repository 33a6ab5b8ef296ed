// UTF-8 decoding shared by every module that classifies characters by code.
// A byte that is not part of a valid UTF-8 sequence counts as the code point
// of its own value, so every input decodes and nothing is refused.
#pragma once

#include <string>

namespace tk {

std::u32string decodeUtf8(const std::string& text);
void appendUtf8(std::string& out, char32_t code);
std::string encodeUtf8(const std::u32string& codes);

}  // namespace tk
