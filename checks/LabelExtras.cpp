/*
 * Text helpers for transition labels and signal lists. They split value sums and input signals,
 * trim file names, prefix signals with "S", rewrite labels and collect the per-label check
 * messages. Positions that count characters go through Chars, so a multi-byte character counts as
 * one and pieces are cut from the original bytes; helpers that look only for ASCII marks scan
 * bytes.
 */
#include "checks/LabelExtras.h"

#include <cstddef>

#include "checks/Chars.h"
#include "checks/Messages.h"
#include "checks/Parse.h"
#include "base/Text.h"

namespace qob::checks {

namespace {

bool isToken(char32_t c) { return c == '.' || c == '+'; }

// Index of the first "." or "+", or the size when neither occurs.
std::size_t firstTokenIndex(const Chars& chars) {
    std::size_t i = 0;
    while (i < chars.size() && !isToken(chars[i])) ++i;
    return i;
}

bool startsWith(const std::string& text, std::size_t pos, const char* prefix) {
    return text.compare(pos, std::char_traits<char>::length(prefix), prefix) == 0;
}

std::string joinWith(const Texts& texts, const std::string& separator) {
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) out += separator;
        out += texts[i];
    }
    return out;
}

// The text with the given text inserted after every occurrence of the character.
std::string insertAfter(const std::string& text, char mark, const std::string& inserted) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == mark) out += inserted;
    }
    return out;
}

// Only the first occurrence is removed; a text without the character comes back unchanged.
std::string withoutFirst(const std::string& text, char c) {
    std::size_t pos = text.find(c);
    if (pos == std::string::npos) return text;
    return text.substr(0, pos) + text.substr(pos + 1);
}

}  // namespace

// ---- Value sums and input parts ----

bool isStrBop3(const std::string& text) { return text == "mod" || text == "div"; }

bool isStrBop2(const std::string& text) { return text == ">=" || text == "<="; }

// Gives the one-based character position of the first operator: 0 for an empty text, and size plus
// one when no operator occurs. For "x>=3", nothing matches at index 0 (the slices "x>" and "x>="
// are not operators), and at index 1 ">=" matches, giving 2.
int getFirstOpPos(const std::string& text) {
    if (text.empty()) return 0;
    Chars chars(text);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        char32_t c = chars[i];
        if (c == '+' || c == '-' || c == '*' || c == '=' || isStrBop2(chars.slice(i, i + 2)) ||
            isStrBop3(chars.slice(i, i + 3))) {
            return static_cast<int>(i) + 1;
        }
    }
    return static_cast<int>(chars.size()) + 1;
}

int getOpSize(const std::string& text) {
    if (startsWith(text, 0, "div") || startsWith(text, 0, "mod")) return 3;
    if (startsWith(text, 0, ">=") || startsWith(text, 0, "<=")) return 2;
    return 1;
}

// For "x>=3" the operator starts at index 1 and has size 2, giving {"x", ">=", "3"}. For "abc" the
// index is 3, past the end, so the slices clamp and give {"abc", "", ""}.
Texts splitVSum(const std::string& text) {
    if (text.empty()) return {"", "", ""};
    Chars chars(text);
    std::size_t at = static_cast<std::size_t>(getFirstOpPos(text)) - 1;
    std::size_t end = at + static_cast<std::size_t>(getOpSize(chars.from(at)));
    return {chars.slice(0, at), chars.slice(at, end), chars.from(end)};
}

std::string getAfterSpace(const std::string& text) {
    std::size_t pos = text.find(' ');
    return pos == std::string::npos ? std::string() : text.substr(pos + 1);
}

std::string getAllToSpace(const std::string& text) { return text.substr(0, text.find(' ')); }

TextTriple insMiddle(const Texts& texts) {
    if (texts.empty()) return {"", "=", ""};
    return {texts.front(), "=", oneList(Texts(texts.begin() + 1, texts.end()))};
}

// Both "%20" and "SPC" become a backslash and an underscore, matched left to right without
// overlap, so "a%20b" gives "a\_b".
std::string zoomSpacer(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (startsWith(text, i, "%20") || startsWith(text, i, "SPC")) {
            out += "\\_";
            i += 3;
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::string tempSpaceHolder(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (startsWith(text, i, "%20")) {
            out += "SPC";
            i += 3;
        } else {
            out += text[i++];
        }
    }
    return out;
}

bool isEmptySig(const std::string& text) { return despaceStrng(text).empty(); }

// With no token the start is size plus one, past the end, which slice clamps to ""; "a.b+c" gives
// "b+c".
std::string afterFirstToken(const std::string& text) {
    Chars chars(text);
    return chars.from(firstTokenIndex(chars) + 1);
}

// With a token, "ab+c" gives "ab"; with none, the whole text goes to dropLast instead.
std::string takeTillToken(const std::string& text) {
    Chars chars(text);
    std::size_t at = firstTokenIndex(chars);
    if (at == chars.size()) return dropLast(text);
    return chars.slice(0, at);
}

std::string firstToken(const std::string& text) {
    Chars chars(text);
    std::size_t at = firstTokenIndex(chars);
    if (at == chars.size()) return std::string();
    return chars[at] == '.' ? "and" : "or";
}

// For "a.b+c" the loop yields {"a", "and", "b", "or", "c"}. A single character left at the end is
// taken whole even when it is a token, so "a.+" gives {"a", "and", "+"}, while "a." stops after
// "and". At most 2 * tokens + 1 pieces can arise.
Texts splitInputSigs(const std::string& text) {
    // One pass over the characters: each piece is cut from the text once.
    Chars chars(text);
    Texts out;
    std::size_t tokens = 0;
    for (char32_t c : chars.codes()) tokens += isToken(c) ? 1 : 0;
    out.reserve(2 * tokens + 1);
    std::size_t from = 0;
    while (from < chars.size()) {
        std::size_t at = from;
        while (at < chars.size() && !isToken(chars[at])) ++at;
        if (chars.size() - from == 1 || at == chars.size()) {
            out.push_back(chars.from(from));
            break;
        }
        out.push_back(chars.slice(from, at));
        out.push_back(chars[at] == '.' ? "and" : "or");
        from = at + 1;
    }
    return out;
}

bool singleInput(const TextTriple& record) {
    const std::string& label = std::get<2>(record);
    return !hasAnd(label) && !hasOr(label);
}

bool hasAnd(const std::string& text) { return hasSymbol(text, U'.'); }

bool hasOr(const std::string& text) { return hasSymbol(text, U'+'); }

bool hasNegSig(const std::string& text) { return hasSymbol(text, U'-'); }

// ---- File names ----

std::string swapFileExtension(const std::string& text) {
    if (text.empty()) return text;
    return remFileExtension(text) + "System";
}

std::string remFileExtension(const std::string& text) { return text.substr(0, text.find('.')); }

std::string getFileName(const std::string& path) {
    Texts fields = sfields(U'/', path);
    return fields.empty() ? std::string() : fields.back();
}

// ---- Signal lists ----

std::string remCB(const std::string& text) {
    Chars chars(text);
    if (chars.size() < 2) return std::string();
    return chars.slice(1, chars.size() - 1);
}

// For "{a,b}", each "{" and "," gains " S", giving "{ Sa, Sb}". The comparison matches only when
// the rest of the text is exactly "{" followed by a backslash; that tail is copied as it is,
// without a " S".
std::string addFBses(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, std::string::npos, "{\\") == 0) return out + "{\\";
        out += text[i];
        if (text[i] == '{' || text[i] == ',') out += " S";
    }
    return out;
}

// Only a signal after a comma gets the "S" here: "a,b" gives "a,Sb".
std::string addSes(const std::string& text) { return insertAfter(text, ',', "S"); }

bool isSymbol(char32_t c) { return c == '-' || c == '{' || c == '}' || c == '/'; }

// "a.-b/{c}" gives "a,bc": "." and "+" become ",", and the other marks are dropped. Because of the
// unsigned char cast, bytes above 0x7F never match a mark and are kept.
std::string remSymbols(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '.' || c == '+') out += ',';
        else if (!isSymbol(static_cast<unsigned char>(c))) out += c;
    }
    return out;
}

std::string feedbackSigList(const std::string& text) { return addFBses(despaceStrng(text)); }

Texts checkrest(const std::string& text, const Texts& list) {
    Texts out;
    for (const std::string& item : list) {
        if (item != text) out.push_back(item);
    }
    return out;
}

// Keeps the first of each repeated item, in order, as judged by recurscheck against what has
// already been kept.
Texts dupeRemoval(const Texts& list) {
    Texts out;
    for (const std::string& item : list) {
        if (!recurscheck(out, item)) out.push_back(item);
    }
    return out;
}

// The text goes first even if the list lacks it, and every copy of it is removed from the rest:
// {"b", "a", "b"} with "b" gives {"b", "a"}.
Texts stateSort(const Texts& list, const std::string& text) {
    Texts out{text};
    Texts rest = checkrest(text, list);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

bool hasSlash(const std::string& text) { return hasSymbol(text, U'/'); }

std::string makeString(const Texts& texts) { return joinWith(texts, " | "); }

std::string oneString(const Texts& texts) { return joinWith(texts, "\n"); }

std::string remSlash(const std::string& text) { return withoutFirst(text, '\\'); }

std::string remComma(const std::string& text) { return withoutFirst(text, ','); }

std::string addS(const std::string& text) { return "S" + text; }

// ---- Label rewriting and checks ----

std::string intToText(char32_t c) {
    static const char* const digitNames[] = {"Zero", "One", "Two",   "Three", "Four",
                                             "Five", "Six", "Seven", "Eight", "Nine"};
    if (isDigit(c)) return digitNames[c - '0'];
    if (c == '_') return "UnScore";
    std::string out;
    base::appendUtf8(out, c);
    return out;
}

// "a1_b" gives "aOneUnScoreb"; other characters are copied from their original bytes.
std::string replaceDigits(const std::string& text) {
    Chars chars(text);
    std::string out;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        char32_t c = chars[i];
        out += isDigit(c) || c == '_' ? intToText(c) : chars.at(i);
    }
    return out;
}

std::string cleanStringIn(const std::string& text) { return keepChars(text, isValidInput); }

std::string cleanStringOut(const std::string& text) { return keepChars(text, isValidOutput); }

std::string checkCurly(const std::string& text) {
    std::string braces = unBalanced(text);
    return braces.empty() ? doCheckSName(text) : braces;
}

std::string cleanOutput(const std::string& text) { return remSymbols(text); }

std::string getOutSig(const std::string& text) { return hasCB(text) ? remCB(text) : text; }

std::string getOutput(const std::string& text) { return addSes(getOutSig(despaceStrng(text))); }

bool anyOutPut(const std::string& label) {
    return hasSlash(label) && !isEmptySig(getLast(label));
}

bool justInputSig(const std::string& label) { return getLast(label) == " "; }

bool justOutputSig(const std::string& label) { return getFirst(label) == " "; }

bool noInput(const TextTriple& record) { return getFirst(std::get<2>(record)) == " "; }

// A label of just "/" has no signals and gives "". The input-only test runs before the output-only
// one. A label with both parts gives its cleaned input, then ",", then its cleaned output.
std::string cleanSig(const std::string& label) {
    if (label == "/") return std::string();
    if (justInputSig(label)) return remSymbols(label);
    if (justOutputSig(label)) return cleanOutput(label);
    return remSymbols(getFirst(label)) + "," + remSymbols(getLast(label));
}

Texts cleanSignals(const Texts& labels) {
    Texts out;
    for (const std::string& label : labels) out.push_back(cleanSig(despaceStrng(label)));
    return out;
}

// An empty label or one with too many slashes gives one message. Otherwise the result always has
// seven entries: a label without "/" fills the four output positions with "", so the first three
// positions name the same checks in both cases.
Texts checkString(const std::string& label) {
    if (label.empty()) return {messages::emptyLabel};
    if (tooManySlash(label)) return {messages::tooManySlash};
    if (!hasSlash(label)) {
        std::string whole = despaceStrng(label);
        return buildList<std::string>(doValInCheck(whole), checkValF(whole), doSyntax(whole), "",
                                      "", "", "");
    }
    std::string in = despaceStrng(getFirst(label));
    std::string out = despaceStrng(getLast(label));
    return buildList(doValInCheck(in), checkValF(in), doSyntax(in), doValOutCheck(out),
                     checkValF(out), doSyntax(out), unBalanced(out));
}

Texts getInputSigs(const TextTriple& record) {
    return splitInputSigs(getFirst(std::get<2>(record)));
}

// Works recursively. A text with a comma before its last character is split at commas, and each
// field is handled again; empty texts are skipped, and any other text gains a leading "S". {"a,b",
// "c"} gives {"Sa", "Sb", "Sc"}, while "a," keeps its comma as "Sa,".
Texts listSigs(const Texts& texts) {
    Texts out;
    for (const std::string& text : texts) {
        if (text.empty()) continue;
        std::size_t comma = text.find(',');
        if (comma != std::string::npos && comma + 1 < text.size()) {
            Texts inner = listSigs(sfields(U',', text));
            out.insert(out.end(), inner.begin(), inner.end());
        } else {
            out.push_back(addS(text));
        }
    }
    return out;
}

Texts splitByOr(const std::string& text) { return sfields(U'+', text); }

Texts splitByAnd(const std::string& text) { return sfields(U'.', text); }

}  // namespace qob::checks
