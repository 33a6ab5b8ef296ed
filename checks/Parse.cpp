/*
 * Implements the dialog checks declared in Parse.h, each a pure function that returns the empty
 * text to accept or the first failing message. A name is tested by a fixed sequence (empty, all
 * digits, braces, characters, reserved words and item-id forms), and a label by emptiness, slash
 * count, braces and control characters. The input and output parts of a label are checked against
 * separate character sets through listOffending. Names that fail the character test can be
 * renumbered with a prefix, and stateHash pairs each name with its replacement by index.
 */
#include "checks/Parse.h"
#include "base/Text.h"

#include <cstddef>

#include "checks/Chars.h"
#include "checks/Messages.h"
#include "tk/Tk.h"

namespace qob::checks {

namespace {

// Words that a canvas reads as something other than a plain tag, or that the
// editor itself puts on items of every chart. A state is addressed on its
// canvas by its name as a bare tag, so a state named like one of these would
// reach items that are not its own.
const Texts reservedTagWords = {
    "all", "current", "state", "newstate", "chart", "transition", "looptransition",
    "includerect", "chartoutline", "chartlabel", "feedbackbox", "feedbacktext",
};

// ASCII hex digits only; no other code point passes.
bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// "0x" or "0X" followed by hexadecimal digits: a canvas takes such a word for
// the id of an item (as it takes a word of decimal digits).
bool isHexItemId(const std::string& name) {
    // At least one digit must follow the prefix, so "0x" on its own is not taken as an item id.
    if (name.size() < 3 || name[0] != '0' || (name[1] != 'x' && name[1] != 'X')) return false;
    for (std::size_t i = 2; i < name.size(); ++i) {
        if (!isHexDigit(name[i])) return false;
    }
    return true;
}

bool isReservedName(const std::string& name) {
    // A name is reserved when any one of the three tests holds; the word list is matched only as
    // whole, case-sensitive words.
    return recurscheck(reservedTagWords, name) || isHexItemId(name) || tk::isItemTagForm(name);
}

// The counter advances only on a replacement, so names ["a", "b c", "d-e"] with prefix "P" and
// start 1 give ["a", "PSt1", "PSt2"].
Texts replaceNames(const Texts& names, const std::string& prefix, const std::string& kind,
                   int start) {
    Texts out;
    int number = start;
    for (const std::string& name : names) {
        out.push_back(isVal(name) ? name : prefix + kind + std::to_string(number++));
    }
    return out;
}

}  // namespace

// ---- Label predicates ----

bool isAN(char32_t c) { return isLetter(c) || isDigit(c); }

bool isLogicalOp(char32_t c) { return c == '-' || c == '.' || c == '+'; }

bool inOnly(const std::string& text) { return !text.empty() && text.back() == '/'; }

bool anyOutput(const std::string& text) { return inOnly(text) || recurscheck(text, U'/'); }

// A lone "/" counts as a non-empty label, the smallest one checkTransString accepts.
bool notEmpty(const std::string& text) { return text == "/" || !text.empty(); }

// Exactly one "/" is allowed; "a/b/c" counts two and is refused.
bool tooManySlash(const std::string& text) { return charCount(text, U'/') >= 2; }

// ---- Names ----

std::string checkName(const std::string& name) {
    // The first failing test wins. Braces are tested before the character scan, so "a{b" gets
    // curlyError rather than the invalid-character message.
    if (name.empty()) return messages::noName;
    if (allDigits(name)) return messages::allDigits;
    std::string braces = unBalanced(name);
    if (!braces.empty()) return braces;
    std::string characters = doCheckSName(name);
    if (!characters.empty()) return characters;
    // Reached only by names made of letters and digits, so a reserved word or id form is refused
    // only when it passes every other test.
    if (isReservedName(name)) return messages::reserved;
    return std::string();
}

std::string checkFileName(const std::string& name) {
    if (name.empty()) return messages::noName;
    return listOffending(name, isValName, messages::invalidName);
}

std::string doCheckSName(const std::string& name) {
    Chars chars(name);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // "!" and ";" are tested first so they get their own message, although isValName would
        // reject them too. Otherwise the scan stops at the first non-name character. For "ab c!d"
        // it stops at the blank and appends the bad characters from there on, " !".
        if (chars[i] == '!' || chars[i] == ';') return messages::bang;
        if (!isValName(chars[i])) return messages::invalidName + stripString(chars.from(i));
    }
    return std::string();
}

bool isValName(char32_t c) { return isAN(c); }

std::string stripString(const std::string& text) { return dropChars(text, isValName); }

// True for the empty text, since nothing is left to strip.
bool isVal(const std::string& text) { return stripString(text).empty(); }

Texts replaceStates(const Texts& names, const std::string& prefix, int start) {
    return replaceNames(names, prefix, "St", start);
}

Texts replaceSigs(const Texts& names, const std::string& prefix, int start) {
    return replaceNames(names, prefix, "Sig", start);
}

std::vector<std::pair<std::string, std::string>> stateHash(const Texts& names,
                                                           const std::string& prefix, int start) {
    Texts replaced = replaceStates(names, prefix, start);
    std::vector<std::pair<std::string, std::string>> pairs;
    // Indexing replaced by i holds because replaceNames emits exactly one text per name, in order.
    for (std::size_t i = 0; i < names.size(); ++i) pairs.emplace_back(names[i], replaced[i]);
    return pairs;
}

// ---- Transition labels ----

std::string getFirst(const std::string& label) {
    // The label has no input part, so " " is returned in place of the empty text.
    if (!anyInput(label)) return " ";
    return label.substr(0, label.find('/'));
}

bool anyInput(const std::string& label) {
    // A label starting with "/" has an empty input part. Without any "/", find gives npos and the
    // whole label is the input part.
    if (label.empty() || label.front() == '/') return false;
    return !despaceStrng(label.substr(0, label.find('/'))).empty();
}

// Every later "/" is dropped, so "a/b/c" would give "bc"; checkTransString refuses such labels
// before they are stored.
std::string getLast(const std::string& label) {
    std::size_t slash = label.find('/');
    if (slash == std::string::npos) return " ";
    std::string out;
    for (std::size_t i = slash + 1; i < label.size(); ++i) {
        if (label[i] != '/') out += label[i];
    }
    return out;
}

Texts checkTransString(const std::string& label) {
    // Checks run in this order and stop at the first failure, so a label with two slashes and bad
    // braces reports only the slashes.
    if (!notEmpty(label)) return {messages::emptyLabel};
    if (tooManySlash(label)) return {messages::tooManySlash};
    std::string braces = unBalanced(label);
    if (!braces.empty()) return {braces};
    // The chart file is read line by line and split into words at white
    // space; only blanks inside a label are escaped when it is written.
    if (label.find_first_of("\t\n\v\f\r") != std::string::npos) return {messages::labelBreak};
    return {};
}

std::string unBalanced(const std::string& text) {
    // No braces at all is accepted.
    if (text.empty() || !hasCB(text)) return std::string();
    int open = charPos(text, U'{');
    int close = charPos(text, U'}');
    // At least one brace is present, so a zero position means the other brace is missing; "a{b"
    // fails here.
    if (open == 0 || close == 0) return curlyError;
    // "}a{" fails: the closing brace comes first.
    if (open > close) return curlyError;
    // "{a}{b}" is ordered correctly but has two of each, which is refused.
    if (charCount(text, U'{') > 1 || charCount(text, U'}') > 1) return curlyError;
    return std::string();
}

int charCount(const std::string& text, char32_t c) { return numSymbol(text, c, 0); }

bool hasCB(const std::string& text) { return hasSymbol(text, U'{') || hasSymbol(text, U'}'); }

bool isCB(char32_t c) { return c == '{' || c == '}'; }

// Only the input part may hold "-", "." and "+"; ":" and braces are refused there.
bool isValidInput(char32_t c) {
    return isAN(c) || isLogicalOp(c) || c == '=' || isWhite(c);
}

// Only the output part may hold braces, "," and ":", for signal lists and assignments.
bool isValidOutput(char32_t c) {
    return isAN(c) || isCB(c) || c == ',' || c == ':' || c == '=' || isWhite(c);
}

std::string doValInCheck(const std::string& text) {
    return listOffending(text, isValidInput, messages::invalidInput);
}

std::string parseErrorIn(const std::string& text) {
    return messages::invalidInput + stripStringIn(text);
}

std::string stripStringIn(const std::string& text) { return dropChars(text, isValidInput); }

std::string doValOutCheck(const std::string& text) {
    return listOffending(text, isValidOutput, messages::invalidOutput);
}

std::string parseErrorOut(const std::string& text) {
    return messages::invalidOutput + stripStringOut(text);
}

std::string stripStringOut(const std::string& text) { return dropChars(text, isValidOutput); }

// ---- Local-variable declarations ----

std::string checkLVName(const std::string& text) { return splitDeclarations(text).message; }

LocalVar varParse(const std::string& declaration) {
    // Colons are dropped before splitting at "=", so "x:=5" becomes "x=5" and yields ("x", "=",
    // "5").
    std::string withoutColons = oneList(sfields(U':', declaration));
    auto [name, sign, value] = insMiddle(sfields(U'=', withoutColons));
    return LocalVar{name, sign, value};
}

// Scans adjacent pairs of code points. "x:=1" passes, "x=1" gives misusedEquals at the pair "x=",
// and "a==b" gives it at "==". Every non-empty text returns at its last character, so the final
// return serves the empty text.
std::string checkAssign(const std::string& text) {
    Chars chars(text);
    std::size_t n = chars.size();
    for (std::size_t i = 0; i < n; ++i) {
        char32_t first = chars[i];
        if (i + 1 == n) {
            // A sign on its own at the end: "=" without ":" in front, or ":"
            // without "=" after it.
            if (first == '=') return messages::misusedEquals;
            if (first == ':') return messages::misusedColon;
            return std::string();
        }
        char32_t second = chars[i + 1];
        // ":=" as the last two characters: "x:=" has n = 3 and reaches this test at i = 1.
        if (i + 2 == n && first == ':' && second == '=') return messages::missingRValue;
        if (first == ':' && second != '=') return messages::misusedColon;
        if (second == '=' && first != ':') return messages::misusedEquals;
    }
    return std::string();
}

std::string checkNoAssign(const std::string& text) {
    return hasSymbol(text, U':') ? messages::colonInInput : std::string();
}

std::pair<std::string, std::string> splitVarString(const std::string& text) {
    Texts fields = sfields(U'=', text);
    // A text without "=" gives one field, so both halves are that field with its blanks removed.
    if (fields.empty()) return {std::string(), std::string()};
    return {despaceStrng(fields.front()), despaceStrng(fields.back())};
}

// ---- Fed-back signal lists ----

std::string checkFeedback(const std::string& text) {
    // An empty feedback list is accepted.
    if (text.empty()) return std::string();
    std::string braces = unBalanced(text);
    if (!braces.empty()) return braces;
    return checkFeedbackChars(text);
}

std::string checkFeedbackChars(const std::string& text) {
    // Blanks are removed only when the text has commas and blanks. Otherwise they stay and are
    // reported, since valFs rejects white space.
    std::string list = hasCommas(text) && hasSpace(text) ? despaceStrng(text) : text;
    return listOffending(list, valFs, messages::invalidName);
}

bool valFs(char32_t c) { return isAN(c) || isCB(c) || c == ','; }

std::string stripFs(const std::string& text) { return dropChars(text, valFs); }

}  // namespace qob::checks
