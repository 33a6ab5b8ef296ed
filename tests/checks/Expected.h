// The exact texts the input checks must give, written out once for the tests,
// and sample characters around the Latin-1 letter range.
#pragma once

#include <string>

namespace qob::checks::expected {

inline const std::string noName = "No name entered";
inline const std::string digitsOnly = "Name must contain letters\nand not just numbers";
inline const std::string bang = "Name cannot contain ! or ;";
inline const std::string invalidName = "Name contains invalid characters : ";
inline const std::string reserved = "Name is reserved";
inline const std::string curly = "Error in use of {}, could be missing { or } ";
inline const std::string emptyLabel = "You must enter a transition signal\nor at least a single /";
inline const std::string tooMany = "Signal contains too many /";
inline const std::string labelBreaks = "Label cannot contain tabs or line breaks";
inline const std::string invalidIn = "Invalid input signal, contains  ";
inline const std::string invalidOut = "Invalid output signal, contains   ";
inline const std::string noDeclaration = "You must enter a name and value";
inline const std::string noValue = "You must give a value to a variable\nwhen you declare it";
inline const std::string missingValues = "You must give values to all variables\nyou declare";
inline const std::string declarationParts = "Each local variable needs a name and a value";
inline const std::string misusedEquals = "Incorrect use of = For assignment use :=";
inline const std::string missingRValue = "Missing RValue in assignment";
inline const std::string misusedColon = "Incorrect use of : ";
inline const std::string colonIn = " : symbol is not valid here ";
inline const std::string missingOperand = "Missing value next to operator";
inline const std::string badFirst = "ERROR: Invalid first character, must be alphanumeric or -";
inline const std::string parsePrefix = "Parse Error in : ";

inline const std::string eAcute = "\xC3\xA9";    // U+00E9, a letter
inline const std::string times = "\xC3\x97";     // U+00D7, not a letter
inline const std::string divide = "\xC3\xB7";    // U+00F7, not a letter
inline const std::string euro = "\xE2\x82\xAC";  // U+20AC, above Latin-1
// The lone byte 0xE9 is not valid UTF-8 and counts as the character 0xE9.
inline const std::string rawE9 = "\xE9";

}  // namespace qob::checks::expected
