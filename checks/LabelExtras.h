// Further utilities on label texts, signal lists and names: splitting value
// sums and input parts, rewriting signal lists, space escapes and file-name
// extensions. All are pure.
#pragma once

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "checks/TextUtils.h"

namespace qob::checks {

// ---- Value sums and input parts ----

// "mod" or "div".
bool isStrBop3(const std::string& text);
// ">=" or "<=".
bool isStrBop2(const std::string& text);
// 1-based position where the first operator of a value sum begins (one of
// "+", "-", "*", ">=", "<=", "mod", "div", "="); 0 for the empty text, and the
// length plus one when no operator begins anywhere.
int getFirstOpPos(const std::string& text);
// 3 when the text begins with "div" or "mod", 2 with ">=" or "<=", else 1.
int getOpSize(const std::string& text);
// [before the first operator, the operator, after it]; a text without an
// operator gives [text, "", ""].
Texts splitVSum(const std::string& text);
// The text after the first blank; "" when there is none.
std::string getAfterSpace(const std::string& text);
// The text before the first blank; the whole text when there is none.
std::string getAllToSpace(const std::string& text);
// (value, first, second).
template <class A, class B, class C>
std::tuple<A, B, C> makeVarTuple(A value, std::pair<B, C> pair) {
    return {std::move(value), std::move(pair.first), std::move(pair.second)};
}
// (first text, "=", the other texts joined); the empty list gives ("", "=", "").
TextTriple insMiddle(const Texts& texts);
// Every "%20" and every "SPC" replaced by a backslash and an underscore.
std::string zoomSpacer(const std::string& text);
// Every "%20" replaced by "SPC".
std::string tempSpaceHolder(const std::string& text);
// The text is empty or blanks only.
bool isEmptySig(const std::string& text);
// The text after the first "." or "+"; "" when neither occurs.
std::string afterFirstToken(const std::string& text);
// The text before the first "." or "+"; the text without its last character
// when neither occurs.
std::string takeTillToken(const std::string& text);
// "and" when the first of "." and "+" in the text is ".", "or" when it is
// "+", "" when neither occurs.
std::string firstToken(const std::string& text);
// The input part split at "." and "+" with the tokens named: "a.b+c" gives
// [a, and, b, or, c].
Texts splitInputSigs(const std::string& text);
// The third text of the triple (a label) holds neither "." nor "+".
bool singleInput(const TextTriple& record);
// The text holds "." / "+" / "-".
bool hasAnd(const std::string& text);
bool hasOr(const std::string& text);
bool hasNegSig(const std::string& text);

// ---- File names ----

// The characters before the first "." followed by "System" ("" stays "").
// A name without "." counts as all before the ".".
std::string swapFileExtension(const std::string& text);
// The characters before the first "."; the whole text when it has none.
std::string remFileExtension(const std::string& text);
// The last "/"-separated field of a path; "" for "".
std::string getFileName(const std::string& path);

// ---- Signal lists ----

// The text without its first and its last character ("" for at most one).
std::string remCB(const std::string& text);
// " S" inserted after every "{" and every ",", except that a rest of exactly
// "{" followed by a backslash is left as it is.
std::string addFBses(const std::string& text);
// "S" inserted after every ",".
std::string addSes(const std::string& text);
// "-", "{", "}" or "/".
bool isSymbol(char32_t c);
// The text with every isSymbol character dropped and every "." and "+"
// replaced by ",".
std::string remSymbols(const std::string& text);
// addFBses of the text without blanks.
std::string feedbackSigList(const std::string& text);
// The list without the texts equal to the given one.
Texts checkrest(const std::string& text, const Texts& list);
// The list without repeats; the first occurrence of each stays.
Texts dupeRemoval(const Texts& list);
// The given text, then the list without the texts equal to it.
Texts stateSort(const Texts& list, const std::string& text);
// Whether the text holds "/".
bool hasSlash(const std::string& text);
// The texts joined with " | ".
std::string makeString(const Texts& texts);
// The texts joined with line breaks.
std::string oneString(const Texts& texts);
// The text without its first backslash.
std::string remSlash(const std::string& text);
// The text without its first ",".
std::string remComma(const std::string& text);
// "S" followed by the text.
std::string addS(const std::string& text);
// The seven values as a list, in argument order.
template <class T>
std::vector<T> buildList(T a1, T a2, T a3, T a4, T a5, T a6, T a7) {
    return {std::move(a1), std::move(a2), std::move(a3), std::move(a4),
            std::move(a5), std::move(a6), std::move(a7)};
}

// ---- Label rewriting and checks ----

// "0".."9" give "Zero".."Nine", "_" gives "UnScore"; any other character is
// given back as itself.
std::string intToText(char32_t c);
// Every digit and "_" replaced by its intToText text.
std::string replaceDigits(const std::string& text);
// The input-part / output-part characters of the text, in order.
std::string cleanStringIn(const std::string& text);
std::string cleanStringOut(const std::string& text);
// unBalanced of the text when it is not empty, else doCheckSName of it.
std::string checkCurly(const std::string& text);
// remSymbols of the text.
std::string cleanOutput(const std::string& text);
// remCB of a text holding "{" or "}", the text itself otherwise.
std::string getOutSig(const std::string& text);
// The text without blanks, through getOutSig, then through addSes.
std::string getOutput(const std::string& text);
// The label holds "/" and its output part holds a character other than a blank.
bool anyOutPut(const std::string& label);
// The label has no output part / no input part.
bool justInputSig(const std::string& label);
bool justOutputSig(const std::string& label);
// The third text of the triple (a label) has no input part.
bool noInput(const TextTriple& record);
// The signals of a label as one comma-separated text.
std::string cleanSig(const std::string& label);
// cleanSig of each label with its blanks removed.
Texts cleanSignals(const Texts& labels);
// All label checks at once: one message for an empty label or one with too
// many "/", otherwise seven texts (empty where a check passes).
Texts checkString(const std::string& label);
// splitInputSigs of the input part of the triple's third text.
Texts getInputSigs(const TextTriple& record);
// Each text in order as signals: "" gives none, a text with "," before its
// last character gives those of its fields, any other "S" followed by it.
Texts listSigs(const Texts& texts);
// The fields between "+" / between ".".
Texts splitByOr(const std::string& text);
Texts splitByAnd(const std::string& text);

}  // namespace qob::checks
