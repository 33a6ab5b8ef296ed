// The messages of the input checks, shared by their sources. They are shown
// to the user character for character, blanks and line breaks included.
#pragma once

#include <string>

namespace qob::checks::messages {

// Each text is shown as it stands, so changing a blank, a colon or a line break here changes what
// the user sees.
inline const std::string noName = "No name entered";
inline const std::string allDigits = "Name must contain letters\nand not just numbers";
inline const std::string bang = "Name cannot contain ! or ;";
// Callers append the offending characters straight after ": ". doCheckSName appends those of the
// name from its first bad character on, and checkFileName and checkFeedbackChars pass it to
// listOffending.
inline const std::string invalidName = "Name contains invalid characters : ";
inline const std::string reserved = "Name is reserved";
inline const std::string emptyLabel = "You must enter a transition signal\nor at least a single /";
inline const std::string tooManySlash = "Signal contains too many /";
inline const std::string labelBreak = "Label cannot contain tabs or line breaks";
// doValInCheck and parseErrorIn append the rejected characters directly after the trailing blanks,
// which are part of the shown message.
inline const std::string invalidInput = "Invalid input signal, contains  ";
// The output-part counterpart of invalidInput, used by doValOutCheck and parseErrorOut, with its
// own trailing blanks.
inline const std::string invalidOutput = "Invalid output signal, contains   ";
inline const std::string noDeclaration = "You must enter a name and value";
inline const std::string noValue = "You must give a value to a variable\nwhen you declare it";
inline const std::string missingValues = "You must give values to all variables\nyou declare";
inline const std::string declarationParts = "Each local variable needs a name and a value";
inline const std::string misusedEquals = "Incorrect use of = For assignment use :=";
inline const std::string missingRValue = "Missing RValue in assignment";
inline const std::string misusedColon = "Incorrect use of : ";
// Begins with a blank; checkNoAssign returns it for any ":" in an input part.
inline const std::string colonInInput = " : symbol is not valid here ";
inline const std::string missingOperand = "Missing value next to operator";
inline const std::string invalidFirst = "ERROR: Invalid first character, must be alphanumeric or -";

}  // namespace qob::checks::messages
