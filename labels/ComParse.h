// The label language: lexing and parsing a transition label into its syntax
// tree, and the queries over a parsed label that list its signals and its
// variables with their values. Every function here is pure: it keeps no state
// between calls and reports failure only as a value.
#pragma once

#include "labels/LabelLexer.h"
#include "labels/LabelTree.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace qob::labels {

// Ok value | Failed text
template <class T>
class E {
public:
    static E ok(T value) { return E(std::in_place_index<0>, std::move(value)); }
    static E failed(std::string message) { return E(std::in_place_index<1>, std::move(message)); }
    bool isOk() const { return state_.index() == 0; }
    const T& value() const { return std::get<0>(state_); }                  // only when isOk()
    const std::string& message() const { return std::get<1>(state_); }     // only when !isOk()

private:
    template <std::size_t I, class V>
    E(std::in_place_index_t<I> which, V&& v) : state_(which, std::forward<V>(v)) {}
    std::variant<T, std::string> state_;
};

template <class T>
E<T> returnE(T value) {
    return E<T>::ok(std::move(value));
}

template <class T>
E<T> failE(std::string text) {
    return E<T>::failed(std::move(text));
}

// Ok a: the continuation applied to a; Failed m: Failed m.
template <class T, class F>
auto thenE(const E<T>& result, F&& continuation) -> decltype(continuation(result.value())) {
    using Result = decltype(continuation(result.value()));
    if (result.isOk()) return continuation(result.value());
    return Result::failed(result.message());
}

// Ok a: unchanged; Failed m: the handler applied to m.
template <class T, class H>
E<T> catchE(const E<T>& result, H&& handler) {
    if (result.isOk()) return result;
    return handler(result.message());
}

// The message of every label that does not parse.
inline constexpr const char* kParseError = "Parse error : ";
// What the queries give for a label that did not parse.
inline constexpr const char* kParseErrorMarker = "Parse Error : ";

// The parser: the tree of a token list, or Failed "Parse error : ".
E<Comd> comparse(const std::vector<Token>& tokens);
// lexer, then comparse.
E<Comd> runParse(const std::string& label);

// The letters (A-Z, a-z, the Latin-1 letters 192-214, 216-246, 248-255) and
// digits (0-9) of a UTF-8 text, in order; every other character is dropped.
std::string clean(const std::string& text);

// --- Signals. Names are in quoted form; negation is not marked.
bool isNegSig(const SignalExpr& expr);
std::string getSigFromExpr(const SignalExpr& expr);
std::vector<std::string> getSigFromSigList(const SignalList& list);
std::vector<std::string> getSigFromAction(const Action& action);
std::vector<std::string> getSigFromGuard(const Guard& guard);
// The guard's signals, then the action's; Failed: ["Parse Error : "].
std::vector<std::string> getSigFromCom(const E<Comd>& parsed);

// --- Variables: tested names, then assigned names, in quoted form.
std::vector<std::string> getVarFromVTest(const VTest& test);
std::vector<std::string> getVarFromVarExpr(const VarExpr& expr);
std::vector<std::string> getVarFromGuard(const Guard& guard);
std::string getVarFromVAssign(const VAssign& assign);
std::vector<std::string> getVarFromVAssigns(const VarAssign& assigns);
std::vector<std::string> getVarFromAction(const Action& action);
std::vector<std::string> getVarFromCom(const E<Comd>& parsed);

// --- Value atoms. A name n gives [n]; a sum (n op r) gives the atoms of r,
// then ", ", then n.
std::vector<std::string> getValueFromRVal(const RValue& value);
std::vector<std::string> getValueFromVSum(const VSum& sum);
std::vector<std::string> getValueFromVTest(const VTest& test);
std::vector<std::string> getValueFromVarExpr(const VarExpr& expr);
std::vector<std::string> getValueFromGuard(const Guard& guard);
std::vector<std::string> getValueFromVAssign(const VAssign& assign);
std::vector<std::string> getValueFromVAssigns(const VarAssign& assigns);
std::vector<std::string> getValueFromAction(const Action& action);
// Failed: ["Parse Error : " followed by the message as a string literal].
std::vector<std::string> getValueFromCom(const E<Comd>& parsed);

// --- Variables with the atoms of their values, one pair per test or
// assignment in text order.
using VarAndVal = std::pair<std::string, std::vector<std::string>>;
std::vector<VarAndVal> getVarAndValFromVTest(const VTest& test);
std::vector<VarAndVal> getVarAndValFromVarExpr(const VarExpr& expr);
std::vector<VarAndVal> getVarAndValFromGuard(const Guard& guard);
VarAndVal getVarAndValFromVAssign(const VAssign& assign);
std::vector<VarAndVal> getVarAndValFromVAssigns(const VarAssign& assigns);
std::vector<VarAndVal> getVarAndValFromAction(const Action& action);
// Failed: [("Parse Error : ", [])].
std::vector<std::pair<std::string, std::vector<std::string>>> getVarAndValFromCom(
    const E<Comd>& parsed);

// --- Rendered values: a name n gives clean n; a sum (n op r) gives "(",
// clean n, the operator text (" + ", " - ", " * ", " / ", " mod "), the
// rendering of r and ")".
using VarAndRVal = std::pair<std::string, std::string>;
std::string getRValueFromRVal(const RValue& value);
std::string getRValueFromVSum(const VSum& sum);
// (name in quoted form, comparison text (" = ", " > ", " >= ", " < ", " <= ")
// followed by the rendered value).
std::vector<VarAndRVal> getVarAndRValFromVTest(const VTest& test);
// As getVarAndRValFromVTest, with the name written "-" and the quoted name as
// a string literal.
std::vector<VarAndRVal> getNegVarAndRValFromVTest(const VTest& test);
std::vector<VarAndRVal> getVarAndRValFromVarExpr(const VarExpr& expr);
std::vector<VarAndRVal> getVarAndRValFromGuard(const Guard& guard);
// The guard's pairs; none without a guard; Failed: [("Parse Error : ", "")].
std::vector<VarAndRVal> getInputVarAndValFromCom(const E<Comd>& parsed);
// (clean name, rendered value).
VarAndRVal getVarAndRValFromVAssign(const VAssign& assign);
std::vector<VarAndRVal> getVarAndRValFromVAssigns(const VarAssign& assigns);
std::vector<VarAndRVal> getVarAndRValFromAction(const Action& action);
// The action's pairs; none without an action; Failed: [("Parse Error : ", "")].
std::vector<VarAndRVal> getOutputVarAssignsFromCom(const E<Comd>& parsed);

// True when the label has a guard that is one comparison, negated or not.
bool hasVarTestOnInput(const E<Comd>& parsed);

}  // namespace qob::labels
