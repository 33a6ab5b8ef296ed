// UTF-8 decoding shared by every module that classifies characters by code.
// A byte that is not part of a valid UTF-8 sequence counts as the code point
// of its own value, so every input decodes and nothing is refused.
#pragma once

#include <string>

namespace base {

std::u32string decodeUtf8(const std::string& text);
void appendUtf8(std::string& out, char32_t code);
std::string encodeUtf8(const std::u32string& codes);

// Character classes of the editor's texts, by code point. Letters: A-Z, a-z
// and the Latin-1 letters 0xC0-0xD6, 0xD8-0xF6, 0xF8-0xFF; digits: 0-9 only;
// white space: tab, LF, VT, FF, CR, blank and no-break space (0xA0).
bool isLatin1Letter(char32_t c);
bool isAsciiDigit(char32_t c);
bool isLatin1Space(char32_t c);
// The ASCII white space at which the chart file splits a line into words:
// blank, tab, LF, VT, FF, CR.
bool isAsciiSpace(char32_t c);

// The quoted form of a text used by diagnostic output: between double quotes,
// with a backslash before " and \, control characters by name (\n, \ESC,
// ...), 127 as \DEL and every code above 127 as a backslash and its decimal
// code ("\&" separates an escape from a digit or H that would extend it).
// It holds only printable ASCII. It is not Tcl quoting.
std::string quotedForm(const std::string& text);

}  // namespace base
