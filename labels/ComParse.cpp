/*
 * Turns a transition label into a syntax tree by feeding its tokens to the grammar parser, and
 * walks parsed trees to list signals, variable names, value atoms and rendered values. Every query
 * that takes an E<Comd> answers a failed parse with a marker entry. For a parsed label, fromComd
 * joins the guard's results and then the action's, so the output follows text order. Guards are
 * split by the term walker, signal and assignment chains by loops down their right spine. Each
 * call builds its own tree, and no state lives between calls.
 */
#include "labels/ComParse.h"

#include "labels/LabelGrammar.hpp"
#include "labels/LabelTreeStore.h"
#include "base/Text.h"

#include <memory>
#include <utility>

namespace qob::labels {

E<Comd> comparse(const std::vector<Token>& tokens) {
    // The tree sits behind a shared pointer so the returned Comd keeps it alive after the feed,
    // builder and parser on this frame are gone; the builder writes into it while parse runs.
    auto tree = std::make_shared<detail::Tree>();
    detail::TokenFeed feed{tokens};
    detail::TreeBuilder build(tokens, *tree);
    grammar::parser parser(feed, build);
    // Any nonzero status from parse counts as failure, and the message is always kParseError, with
    // no position or token; whatever the builder had filled is dropped with the tree.
    if (parser.parse() != 0) return E<Comd>::failed(kParseError);
    return E<Comd>::ok(Comd(std::move(tree)));
}

E<Comd> runParse(const std::string& label) {
    return comparse(lexer(label));
}

std::string clean(const std::string& text) {
    std::string out;
    // Works on decoded code points rather than bytes, so a multi-byte letter stays whole; for
    // example "a_b 1" gives "ab1", because the underscore and blank are neither letters nor
    // digits.
    for (char32_t c : base::decodeUtf8(text)) {
        if (isLabelLetter(c) || isLabelDigit(c)) base::appendUtf8(out, c);
    }
    return out;
}

namespace {

using Texts = std::vector<std::string>;

// --- Walks. Lists and guards nest to the right without bound, so every walk
// is a loop or works from an explicit stack, never a recursion.

// The guard's terms (SignalExpr and VarExpr nodes), left to right.
template <class Visit>
void forEachTerm(const Guard& guard, Visit visit) {
    // A stack of pending nodes; for (a and b) or c the Or is popped, c then the And are pushed,
    // the And is popped, b then a are pushed, so a, b, c are visited left to right.
    std::vector<Guard> pending{guard};
    while (!pending.empty()) {
        Guard g = pending.back();
        pending.pop_back();
        // Only And and Or nodes are split; any other kind, negated or not, reaches visit as a
        // term.
        if (g.kind() == Guard::Kind::Andg || g.kind() == Guard::Kind::Or) {
            pending.push_back(g.right());
            pending.push_back(g.left());
        } else {
            visit(g);
        }
    }
}

template <class Visit>
void forEachSignalExpr(const Guard& guard, Visit visit) {
    forEachTerm(guard, [&](const Guard& term) {
        if (term.kind() == Guard::Kind::SignalExpr) visit(term.signalExpr());
    });
}

template <class Visit>
void forEachVarExpr(const Guard& guard, Visit visit) {
    forEachTerm(guard, [&](const Guard& term) {
        if (term.kind() == Guard::Kind::VarExpr) visit(term.varExpr());
    });
}

template <class Visit>
void forEachSignal(SignalList list, Visit visit) {
    // The last node of a list is SingleSig and still carries a name, so it is visited before the
    // loop stops; a list of n signals gives n visits.
    for (;;) {
        visit(list.name());
        if (list.kind() == SignalList::Kind::SingleSig) return;
        list = list.rest();
    }
}

template <class Visit>
void forEachAssign(VarAssign assigns, Visit visit) {
    // As with signals, the closing SVAssign node holds an assignment of its own and is visited
    // before the loop ends.
    for (;;) {
        visit(assigns.first());
        if (assigns.kind() == VarAssign::Kind::SVAssign) return;
        assigns = assigns.rest();
    }
}

// One result per assignment, in order.
template <class One>
auto mapAssigns(const VarAssign& assigns, One one) {
    // The element type is whatever one returns for the first assignment, so the same helper builds
    // both string lists and pair lists.
    std::vector<decltype(one(assigns.first()))> out;
    forEachAssign(assigns, [&](const VAssign& assign) { out.push_back(one(assign)); });
    return out;
}

// The results of an action's assignments; none for an action without any.
template <class FromAssigns>
auto fromAssignsOf(const Action& action, FromAssigns fromAssigns) {
    using Result = decltype(fromAssigns(action.assigns()));
    // Only these two action kinds carry assignments; SigSet and SName give an empty Result without
    // calling assigns().
    if (action.kind() != Action::Kind::SigsAndVars && action.kind() != Action::Kind::VAssignOnly) {
        return Result{};
    }
    return fromAssigns(action.assigns());
}

bool hasGuard(const Comd& comd) {
    Comd::Kind kind = comd.kind();
    // InOut has both a guard and an action; the remaining kinds have one side only, so fromComd
    // skips the other.
    return kind == Comd::Kind::InOut || kind == Comd::Kind::JustIn || kind == Comd::Kind::Inonly;
}

bool hasAction(const Comd& comd) {
    return comd.kind() == Comd::Kind::InOut || comd.kind() == Comd::Kind::Outonly;
}

// The results of a whole label in walk order: the guard's, then the action's.
template <class Result, class FromGuard, class FromAction>
std::vector<Result> fromComd(const Comd& comd, FromGuard fromGuard, FromAction fromAction) {
    std::vector<Result> out;
    // The guard's results come first and the action's are moved in after them.
    if (hasGuard(comd)) out = fromGuard(comd.guard());
    if (hasAction(comd)) {
        std::vector<Result> more = fromAction(comd.action());
        out.insert(out.end(), std::make_move_iterator(more.begin()),
                   std::make_move_iterator(more.end()));
    }
    return out;
}

void appendAtoms(RValue value, Texts& out) {
    // Collects the left names down the chain; for a + (b * c), lefts becomes [a, b] and the loop
    // stops on the plain name c.
    std::vector<std::string> lefts;
    while (value.kind() == RValue::Kind::VSum) {
        VSum sum = value.sum();
        lefts.push_back(sum.name());
        value = sum.value();
    }
    out.emplace_back(value.name());
    // The innermost name comes first, then the left names from the inside out: the example gives
    // ["c", ", ", "b", ", ", "a"].
    for (auto left = lefts.rbegin(); left != lefts.rend(); ++left) {
        out.emplace_back(", ");
        out.push_back(std::move(*left));
    }
}

const char* operatorText(VSum::Kind kind) {
    switch (kind) {
        case VSum::Kind::VPlus: return " + ";
        case VSum::Kind::VMinus: return " - ";
        case VSum::Kind::VTimes: return " * ";
        case VSum::Kind::VDiv: return " / ";
        case VSum::Kind::VMod: return " mod ";
    }
    // Reached only for a value outside the listed kinds, which then adds no operator text.
    return "";
}

const char* comparisonText(VTest::Kind kind) {
    switch (kind) {
        case VTest::Kind::VEqTest: return " = ";
        case VTest::Kind::VGThanTest: return " > ";
        case VTest::Kind::VGEqTest: return " >= ";
        case VTest::Kind::VLThanTest: return " < ";
        case VTest::Kind::VLEqTest: return " <= ";
    }
    return "";
}

std::string renderSum(VSum sum) {
    std::string out;
    // Counts the parentheses opened; for a + (b * c) the loop writes "(a + (b * c" with open at 2,
    // and the append closes both, giving "(a + (b * c))".
    std::size_t open = 0;
    for (;;) {
        out += '(';
        out += clean(sum.name());
        out += operatorText(sum.kind());
        ++open;
        RValue right = sum.value();
        if (right.kind() == RValue::Kind::RVal) {
            out += clean(right.name());
            break;
        }
        sum = right.sum();
    }
    out.append(open, ')');
    return out;
}

std::string render(const RValue& value) {
    // Names are cleaned before rendering, so any character that is not a letter or digit
    // disappears from the output.
    if (value.kind() == RValue::Kind::RVal) return clean(value.name());
    return renderSum(value.sum());
}

}  // namespace

// --- Signals

bool isNegSig(const SignalExpr& expr) {
    return expr.kind() == SignalExpr::Kind::NegSig;
}

std::string getSigFromExpr(const SignalExpr& expr) {
    return expr.name();
}

Texts getSigFromSigList(const SignalList& list) {
    Texts out;
    forEachSignal(list, [&](std::string name) { out.push_back(std::move(name)); });
    return out;
}

Texts getSigFromAction(const Action& action) {
    switch (action.kind()) {
        case Action::Kind::SigSet:
        // Both of these kinds carry a signal list; SigsAndVars ignores its assignments here.
        case Action::Kind::SigsAndVars: return getSigFromSigList(action.signals());
        case Action::Kind::SName: return {action.name()};
        case Action::Kind::VAssignOnly: break;
    }
    return {};
}

Texts getSigFromGuard(const Guard& guard) {
    Texts out;
    forEachSignalExpr(guard, [&](const SignalExpr& expr) { out.push_back(getSigFromExpr(expr)); });
    return out;
}

Texts getSigFromCom(const E<Comd>& parsed) {
    // A failed parse yields exactly one entry, the marker, rather than an empty list.
    if (!parsed.isOk()) return {kParseErrorMarker};
    return fromComd<std::string>(parsed.value(), getSigFromGuard, getSigFromAction);
}

// --- Variables

Texts getVarFromVTest(const VTest& test) {
    return {test.name()};
}

Texts getVarFromVarExpr(const VarExpr& expr) {
    return getVarFromVTest(expr.test());
}

Texts getVarFromGuard(const Guard& guard) {
    Texts out;
    // Does per term what getVarFromVarExpr does, straight into one list.
    forEachVarExpr(guard, [&](const VarExpr& expr) { out.emplace_back(expr.test().name()); });
    return out;
}

std::string getVarFromVAssign(const VAssign& assign) {
    return assign.name();
}

Texts getVarFromVAssigns(const VarAssign& assigns) {
    return mapAssigns(assigns, getVarFromVAssign);
}

Texts getVarFromAction(const Action& action) {
    return fromAssignsOf(action, getVarFromVAssigns);
}

Texts getVarFromCom(const E<Comd>& parsed) {
    if (!parsed.isOk()) return {kParseErrorMarker};
    return fromComd<std::string>(parsed.value(), getVarFromGuard, getVarFromAction);
}

// --- Value atoms

Texts getValueFromRVal(const RValue& value) {
    Texts out;
    appendAtoms(value, out);
    return out;
}

Texts getValueFromVSum(const VSum& sum) {
    // One level only: the atoms of the sum's right side, then ", " and the sum's own name, which
    // matches what appendAtoms gives for the same sum.
    Texts out = getValueFromRVal(sum.value());
    out.emplace_back(", ");
    out.emplace_back(sum.name());
    return out;
}

Texts getValueFromVTest(const VTest& test) {
    return getValueFromRVal(test.value());
}

Texts getValueFromVarExpr(const VarExpr& expr) {
    return getValueFromVTest(expr.test());
}

Texts getValueFromGuard(const Guard& guard) {
    Texts out;
    forEachVarExpr(guard, [&](const VarExpr& expr) { appendAtoms(expr.test().value(), out); });
    return out;
}

Texts getValueFromVAssign(const VAssign& assign) {
    return getValueFromRVal(assign.value());
}

Texts getValueFromVAssigns(const VarAssign& assigns) {
    Texts out;
    forEachAssign(assigns, [&](const VAssign& assign) { appendAtoms(assign.value(), out); });
    return out;
}

Texts getValueFromAction(const Action& action) {
    return fromAssignsOf(action, getValueFromVAssigns);
}

Texts getValueFromCom(const E<Comd>& parsed) {
    // The parser's message follows the marker as a quoted literal, so the failure text reaches the
    // caller.
    if (!parsed.isOk()) return {kParseErrorMarker + base::quotedForm(parsed.message())};
    return fromComd<std::string>(parsed.value(), getValueFromGuard, getValueFromAction);
}

// --- Variables with value atoms

std::vector<VarAndVal> getVarAndValFromVTest(const VTest& test) {
    return {VarAndVal(test.name(), getValueFromRVal(test.value()))};
}

std::vector<VarAndVal> getVarAndValFromVarExpr(const VarExpr& expr) {
    return getVarAndValFromVTest(expr.test());
}

std::vector<VarAndVal> getVarAndValFromGuard(const Guard& guard) {
    std::vector<VarAndVal> out;
    forEachVarExpr(guard, [&](const VarExpr& expr) {
        out.emplace_back(expr.test().name(), getValueFromRVal(expr.test().value()));
    });
    return out;
}

VarAndVal getVarAndValFromVAssign(const VAssign& assign) {
    return VarAndVal(assign.name(), getValueFromRVal(assign.value()));
}

std::vector<VarAndVal> getVarAndValFromVAssigns(const VarAssign& assigns) {
    return mapAssigns(assigns, getVarAndValFromVAssign);
}

std::vector<VarAndVal> getVarAndValFromAction(const Action& action) {
    return fromAssignsOf(action, getVarAndValFromVAssigns);
}

std::vector<std::pair<std::string, std::vector<std::string>>> getVarAndValFromCom(
    const E<Comd>& parsed) {
    // The marker pairs with an empty atom list.
    if (!parsed.isOk()) return {VarAndVal(kParseErrorMarker, {})};
    return fromComd<VarAndVal>(parsed.value(), getVarAndValFromGuard, getVarAndValFromAction);
}

// --- Rendered values

std::string getRValueFromRVal(const RValue& value) {
    return render(value);
}

std::string getRValueFromVSum(const VSum& sum) {
    return renderSum(sum);
}

std::vector<VarAndRVal> getVarAndRValFromVTest(const VTest& test) {
    // The comparison text precedes the rendered value: a test x > a + b gives (x, " > (a + b)"),
    // the name kept as the tree stores it.
    return {VarAndRVal(test.name(), comparisonText(test.kind()) + render(test.value()))};
}

std::vector<VarAndRVal> getNegVarAndRValFromVTest(const VTest& test) {
    // Negation is shown only in the name, which is quoted and prefixed with "-"; the comparison
    // text is the same as the plain case.
    return {VarAndRVal("-" + base::quotedForm(test.name()),
                       comparisonText(test.kind()) + render(test.value()))};
}

std::vector<VarAndRVal> getVarAndRValFromVarExpr(const VarExpr& expr) {
    if (expr.kind() == VarExpr::Kind::NegVTest) return getNegVarAndRValFromVTest(expr.test());
    return getVarAndRValFromVTest(expr.test());
}

std::vector<VarAndRVal> getVarAndRValFromGuard(const Guard& guard) {
    std::vector<VarAndRVal> out;
    // Each branch of getVarAndRValFromVarExpr returns exactly one pair, so [0] takes it.
    forEachVarExpr(guard, [&](const VarExpr& expr) { out.push_back(getVarAndRValFromVarExpr(expr)[0]); });
    return out;
}

std::vector<VarAndRVal> getInputVarAndValFromCom(const E<Comd>& parsed) {
    if (!parsed.isOk()) return {VarAndRVal(kParseErrorMarker, "")};
    // A label without a guard gives an empty list, which differs from the one-entry marker of a
    // failed parse.
    if (!hasGuard(parsed.value())) return {};
    return getVarAndRValFromGuard(parsed.value().guard());
}

VarAndRVal getVarAndRValFromVAssign(const VAssign& assign) {
    // Assignment names are cleaned here, unlike test names, which keep their stored form.
    return VarAndRVal(clean(assign.name()), render(assign.value()));
}

std::vector<VarAndRVal> getVarAndRValFromVAssigns(const VarAssign& assigns) {
    return mapAssigns(assigns, getVarAndRValFromVAssign);
}

std::vector<VarAndRVal> getVarAndRValFromAction(const Action& action) {
    return fromAssignsOf(action, getVarAndRValFromVAssigns);
}

std::vector<VarAndRVal> getOutputVarAssignsFromCom(const E<Comd>& parsed) {
    if (!parsed.isOk()) return {VarAndRVal(kParseErrorMarker, "")};
    // A label with no action gives an empty list.
    if (!hasAction(parsed.value())) return {};
    return getVarAndRValFromAction(parsed.value().action());
}

bool hasVarTestOnInput(const E<Comd>& parsed) {
    // Tests the kind of the whole guard: a lone comparison, negated or not, is VarExpr at the top,
    // while an And or Or at the top gives false even when it holds comparisons.
    return parsed.isOk() && hasGuard(parsed.value()) &&
           parsed.value().guard().kind() == Guard::Kind::VarExpr;
}

}  // namespace qob::labels
