// Checks of the text typed into the editor's dialogs: state and chart names,
// transition labels, local-variable declarations and fed-back signal lists,
// with the splitting of a label at "/" and the label predicates they share.
//
// Every check is a pure function of text: the empty text (or the empty list)
// accepts, any other text is the message to show, character for character.
// Texts are UTF-8 and characters are classified by code point: letters are
// A-Z, a-z and the Latin-1 letters 0xC0-0xD6, 0xD8-0xF6, 0xF8-0xFF; digits are
// 0-9 only; white space is blank, tab, LF, VT, FF, CR and no-break space.
//
// This header also brings in the rest of the module: the text utilities, the
// hints for rejected labels, the label collection of the syntax check, the
// further label utilities and the split of local-variable declarations.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "checks/ChartTexts.h"
#include "checks/Declarations.h"
#include "checks/Hints.h"
#include "checks/LabelExtras.h"
#include "checks/TextUtils.h"
#include "model/ADT.h"

namespace qob::checks {

// ---- Label predicates ----

// A letter or a digit.
bool isAN(char32_t c);
// "-", "." or "+".
bool isLogicalOp(char32_t c);
// The text is not empty and ends with "/".
bool inOnly(const std::string& text);
// The text holds a "/".
bool anyOutput(const std::string& text);
// The text is not empty.
bool notEmpty(const std::string& text);
// The text holds two or more "/".
bool tooManySlash(const std::string& text);

// ---- Names ----

// The check for state names.
std::string checkName(const std::string& name);
// The check for chart names.
std::string checkFileName(const std::string& name);
// The character scan of checkName (for a non-empty name).
std::string doCheckSName(const std::string& name);
// A name character: a letter or a digit.
bool isValName(char32_t c);
// The characters of the text that are not name characters, in order.
std::string stripString(const std::string& text);
// Whether every character is a name character (true for the empty text).
bool isVal(const std::string& text);
// The names in order, each one holding a character other than a name
// character replaced by prefix + "St" + a number counting up from start.
Texts replaceStates(const Texts& names, const std::string& prefix, int start);
// As replaceStates, with "Sig" in place of "St".
Texts replaceSigs(const Texts& names, const std::string& prefix, int start);
// (name, name) for a name that stays, (name, replacement) for one that
// replaceStates replaces.
std::vector<std::pair<std::string, std::string>> stateHash(const Texts& names,
                                                           const std::string& prefix, int start);

// ---- Transition labels ----

// The brace-rule message.
inline const std::string curlyError = "Error in use of {}, could be missing { or } ";

// The input part of a label (text before the first "/"), or " " when the
// label has none (anyInput is false).
std::string getFirst(const std::string& label);
// The label is not empty, does not begin with "/", and its input part holds a
// character other than a blank.
bool anyInput(const std::string& label);
// The output part (the text after the first "/", further "/" removed), or " "
// when the label holds no "/".
std::string getLast(const std::string& label);
// The check of a label before it is stored: empty when accepted, else one message.
Texts checkTransString(const std::string& label);
// Empty when the text has no braces, or exactly one "{" before exactly one
// "}"; otherwise curlyError.
std::string unBalanced(const std::string& text);
// The number of occurrences of the character in the text.
int charCount(const std::string& text, char32_t c);
// Whether the text holds "{" or "}".
bool hasCB(const std::string& text);
// "{" or "}".
bool isCB(char32_t c);
// Characters of a label's input part: letters, digits, "-", ".", "+", "=", white space.
bool isValidInput(char32_t c);
// Characters of a label's output part: letters, digits, "{", "}", ",", ":", "=", white space.
bool isValidOutput(char32_t c);
// Empty when every character is an input-part character, else parseErrorIn
// of the text from its first offending character.
std::string doValInCheck(const std::string& text);
std::string parseErrorIn(const std::string& text);
// The characters of the text that are not input-part characters, in order.
std::string stripStringIn(const std::string& text);
// As doValInCheck, parseErrorIn and stripStringIn, for the output part.
std::string doValOutCheck(const std::string& text);
std::string parseErrorOut(const std::string& text);
std::string stripStringOut(const std::string& text);

// ---- Local-variable declarations ----

// The check of a "Local Variables:" entry (declarations separated by ","):
// the message of splitDeclarations (Declarations.h), empty when accepted.
std::string checkLVName(const std::string& text);
// One declaration parsed into the triple a sequential chart holds: every ":"
// dropped, split at "=", (first field, "=", the further fields joined). A
// declaration with no content gives ("", "=", "").
LocalVar varParse(const std::string& declaration);
// The check of the assignment signs of a label's output part (blanks removed).
std::string checkAssign(const std::string& text);
// The check that a label's input part (blanks removed) holds no ":".
std::string checkNoAssign(const std::string& text);
// (first, last) field of the text split at "=", blanks removed.
std::pair<std::string, std::string> splitVarString(const std::string& text);

// ---- Fed-back signal lists ----

// The check of a "FeedBack:" entry.
std::string checkFeedback(const std::string& text);
// The character part of checkFeedback.
std::string checkFeedbackChars(const std::string& text);
// Letters, digits, "{", "}" and ",".
bool valFs(char32_t c);
// The characters of the text that are not feedback characters, in order.
std::string stripFs(const std::string& text);

}  // namespace qob::checks
