// Hints for transition labels that the label parser rejected.
//
// The parser only says that a label is wrong; these simple textual checks say
// why, as far as they can. Everything here is pure.
#pragma once

#include <string>
#include <vector>

namespace qob::checks {

// The hints for the messages of one syntax check, in their order: the
// messages are one text per label ("" for a label that parses, "Parse Error
// in : " followed by the label for one that does not), then the
// ambiguous-name messages, which give no hints.
std::vector<std::string> getErrorHints(const std::vector<std::string>& messages);
// The hints of one label, in a fixed order, none of them empty.
std::vector<std::string> getErrors(const std::string& label);
// Whether the message is an ambiguous-name message (begins with "Ambiguous").
bool isDupeError(const std::string& message);
// "Missing value next to operator" when chkSyntax is false, else "".
std::string doSyntax(const std::string& text);
// False when an operator "-", "." or "+" lacks its operand: nothing follows
// it, or what follows is not a letter or digit. An operator followed by "-"
// (a negated operand) is accepted; the scan goes on after that "-", which
// must itself be followed by something.
bool chkSyntax(const std::string& text);
// The invalid-first-character message when validFirst is false, else "".
std::string checkValF(const std::string& text);
// False for a text beginning with "+", ".", "-+" or "-.".
bool validFirst(const std::string& text);
// Whether the text is exactly "{}".
bool justBrackets(const std::string& text);

}  // namespace qob::checks
