// UTF-8 decoding shared by every module that classifies characters by code.
// A byte that is not part of a valid UTF-8 sequence counts as the code point
// of its own value, so every input decodes and nothing is refused.
#pragma once

#include <string>

namespace tk {

std::u32string decodeUtf8(const std::string& text);
void appendUtf8(std::string& out, char32_t code);
std::string encodeUtf8(const std::u32string& codes);

// The quoted form of a text used by diagnostic output: between double quotes,
// with a backslash before " and \, control characters by name (\n, \ESC,
// ...), 127 as \DEL and every code above 127 as a backslash and its decimal
// code ("\&" separates an escape from a digit or H that would extend it).
// It holds only printable ASCII. It is not Tcl quoting.
std::string quotedForm(const std::string& text);

}  // namespace tk
