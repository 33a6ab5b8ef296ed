/*
 * Explains why a transition label failed to parse. getErrorHints cuts each parse-error message
 * down to its label and hands it to getErrors. getErrors runs a fixed set of textual checks, one
 * set for labels with an output part and another for the rest, and keeps only the non-empty
 * results. Each check returns "" when its test passes, else its message.
 */
#include "checks/Hints.h"

#include <cstddef>

#include "checks/Chars.h"
#include "checks/Messages.h"
#include "checks/Parse.h"

namespace qob::checks {

namespace {

// The length of "Parse Error in : " without its blank: what is left of a
// parse-error message is one blank followed by the label.
constexpr std::size_t parseErrorPrefixLength = 16;

}  // namespace

std::vector<std::string> getErrorHints(const std::vector<std::string>& messages) {
    std::vector<std::string> hints;
    for (const std::string& message : messages) {
        if (isDupeError(message)) continue;
        // The cut counts characters, not bytes. A message of 16 characters or fewer, such as the
        // "" of a label that parsed, leaves "" and still goes through getErrors.
        std::string label = Chars(message).from(parseErrorPrefixLength);
        std::vector<std::string> labelHints = getErrors(label);
        hints.insert(hints.end(), labelHints.begin(), labelHints.end());
    }
    return hints;
}

std::vector<std::string> getErrors(const std::string& label) {
    // Too many slashes gives that one hint alone, and no other check runs.
    if (tooManySlash(label)) return {messages::tooManySlash};
    if (anyOutput(label)) {
        std::string in = despaceStrng(getFirst(label));
        std::string out = despaceStrng(getLast(label));
        return dropEmpty(buildList2(unBalanced(in), unBalanced(out), doSyntax(in), doSyntax(out),
                                    checkValF(in), checkValF(out), checkNoAssign(in),
                                    checkAssign(out), doValInCheck(in), doValOutCheck(out)));
    }
    std::string whole = despaceStrng(label);
    return dropEmpty(
        {doValInCheck(whole), checkValF(whole), doSyntax(whole), checkNoAssign(whole)});
}

bool isDupeError(const std::string& message) { return message.rfind("Ambiguous", 0) == 0; }

std::string doSyntax(const std::string& text) {
    return chkSyntax(text) ? std::string() : messages::missingOperand;
}

// For "a.--b", the "." at index 1 is followed by "-", so the scan steps past that "-" and then
// treats the second "-" as an operator, whose following "b" passes. "a.-" fails because nothing
// follows the "-".
bool chkSyntax(const std::string& text) {
    Chars chars(text);
    std::size_t n = chars.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!isLogicalOp(chars[i])) continue;
        if (i + 1 == n) return false;
        if (chars[i + 1] == '-') {
            // A negated operand, as in a.-b or a.-(x=1): what follows the
            // "-" may be a parenthesis, but there must be something.
            if (i + 2 == n) return false;
            ++i;
            continue;
        }
        if (!isAN(chars[i + 1])) return false;
    }
    return true;
}

std::string checkValF(const std::string& text) {
    if (text.empty() || validFirst(text)) return std::string();
    return messages::invalidFirst;
}

bool validFirst(const std::string& text) {
    if (text.empty()) return true;
    char first = text[0];
    if (first == '+' || first == '.') return false;
    if (first == '-' && text.size() > 1 && (text[1] == '+' || text[1] == '.')) return false;
    return true;
}

bool justBrackets(const std::string& text) { return text == "{}"; }

}  // namespace qob::checks
