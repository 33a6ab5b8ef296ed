// The one reading of local-variable declarations, shared by every place that
// takes them in: the "Local Variables:" dialog (through checkLVName), the
// chart window that stores what the dialog accepted, and the chart file
// reader's variable lines. Because all of them split a text the same way,
// whatever the dialog accepts is exactly what the chart stores, what the
// writer writes and what the reader reads back.
//
// A declaration text holds declarations separated by ",", each a name, an
// assignment sign (":=" or "="; every ":" is dropped) and an initial value:
// "x:=1, y:=2", the dialog's preset form "a=1, b=2" and "my_var = 3" are all
// accepted. White space around a name or value is trimmed (the characters at
// which the chart file splits a line into words: blank, tab, LF, VT, FF, CR);
// white space inside one, an empty name or value, or a declaration with more
// than one "=" refuses the text.
#pragma once

#include <string>
#include <vector>

#include "model/ADT.h"

namespace qob::checks {

// The result of splitting a declaration text.
struct DeclarationSplit {
    // Empty when the text is accepted; otherwise the message to show.
    std::string message;
    // The declarations as a sequential chart holds them, (name, "=", value),
    // trimmed, in the order typed. Empty when the text is refused.
    std::vector<LocalVar> vars;
};

// Splits a declaration text into its declarations. The first rule that
// applies refuses the text with its message:
//   1. the text is empty: "You must enter a name and value";
//   2. it holds no "=": "You must give a value to a variable\nwhen you
//      declare it";
//   3. its number of "=" is not its number of "," plus one: "You must give
//      values to all variables\nyou declare";
//   4. it holds "!" or ";": "Name cannot contain ! or ;";
//   5. a declaration (a piece between commas, its ":" dropped) does not hold
//      exactly one "=" with a name before it and a value after it, each
//      non-empty and without white space once trimmed: "Each local variable
//      needs a name and a value".
// Otherwise the text is accepted and the declarations are given.
DeclarationSplit splitDeclarations(const std::string& text);

}  // namespace qob::checks
