// The syntax tree of a transition label.
//
// `Comd` is the root: a plain immutable value that owns its whole tree (its
// copies share the one immutable tree). The other tree types are views of a
// node of that tree; each keeps the tree alive, so a view stays valid after
// the `Comd` it came from is gone.
// Every name in the tree is held in the lexer's quoted form (double quotes
// included); `clean` gives the bare word.
#pragma once

#include "labels/LabelLexer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace qob::labels {

namespace detail {
struct Tree;

// Where a view's node lives. Views of one type are made by the views and
// Comd of this module; nothing else needs to make one. Asking a view for a
// field its variant does not have throws std::logic_error.
class View {
public:
    View(std::shared_ptr<const Tree> tree, std::uint32_t index)
        : tree_(std::move(tree)), index_(index) {}

protected:
    int kindFrom(int firstTag) const;
    std::string nameField() const;
    std::uint32_t kidIndex(int which) const;
    template <class V>
    V kidAs(int which) const {
        return V(tree_, kidIndex(which));
    }

private:
    std::shared_ptr<const Tree> tree_;
    std::uint32_t index_;
};
}  // namespace detail

class RValue;

// A signal of the guard, plain or negated.
class SignalExpr : public detail::View {
public:
    enum class Kind { NegSig, PosSig };
    using View::View;
    Kind kind() const;
    std::string name() const;  // the signal
};

// One comparison of a variable with a value.
class VTest : public detail::View {
public:
    enum class Kind { VEqTest, VGThanTest, VGEqTest, VLThanTest, VLEqTest };
    using View::View;
    Kind kind() const;
    std::string name() const;  // the tested variable
    RValue value() const;
};

// A comparison of the guard, plain or negated.
class VarExpr : public detail::View {
public:
    enum class Kind { PosVTest, NegVTest };
    using View::View;
    Kind kind() const;
    VTest test() const;
};

// The input part of a label.
class Guard : public detail::View {
public:
    enum class Kind { Andg, Or, SignalExpr, VarExpr };
    using View::View;
    Kind kind() const;
    Guard left() const;   // Andg, Or
    Guard right() const;  // Andg, Or
    qob::labels::SignalExpr signalExpr() const;  // SignalExpr
    qob::labels::VarExpr varExpr() const;        // VarExpr
};

// A bracketed sum: a name, an operator and the right operand.
class VSum : public detail::View {
public:
    enum class Kind { VPlus, VMinus, VTimes, VDiv, VMod };
    using View::View;
    Kind kind() const;
    std::string name() const;  // the left operand
    RValue value() const;           // the right operand
};

// A right-hand value: a name (word or number) or a bracketed sum.
class RValue : public detail::View {
public:
    enum class Kind { RVal, VSum };
    using View::View;
    Kind kind() const;
    std::string name() const;  // RVal
    qob::labels::VSum sum() const;  // VSum
};

// One assignment, name := value.
class VAssign : public detail::View {
public:
    using View::View;
    std::string name() const;  // the assigned variable
    RValue value() const;
};

// A right-nested list of assignments in text order.
class VarAssign : public detail::View {
public:
    enum class Kind { MVAssign, SVAssign };
    using View::View;
    Kind kind() const;
    VAssign first() const;    // both kinds: the (first) assignment
    VarAssign rest() const;   // MVAssign
};

// A right-nested list of signal names in text order.
class SignalList : public detail::View {
public:
    enum class Kind { SingleSig, CList };
    using View::View;
    Kind kind() const;
    std::string name() const;  // both kinds: the (first) name
    SignalList rest() const;        // CList
};

// The output part of a label.
class Action : public detail::View {
public:
    enum class Kind { SigSet, SName, SigsAndVars, VAssignOnly };
    using View::View;
    Kind kind() const;
    SignalList signals() const;  // SigSet, SigsAndVars
    std::string name() const;  // SName
    VarAssign assigns() const;   // SigsAndVars, VAssignOnly
};

// The root of a label's tree.
struct Comd {
public:
    enum class Kind { InOut, JustIn, Inonly, Outonly, Empty };
    explicit Comd(std::shared_ptr<const detail::Tree> tree);
    Kind kind() const;
    Guard guard() const;    // InOut, JustIn, Inonly
    Action action() const;  // InOut, Outonly
    Token token() const;    // Empty: the label's "/" token

private:
    friend std::string showComd(const Comd& comd);
    std::shared_ptr<const detail::Tree> tree_;
};

// Canonical text of a tree, for comparing trees whole: each node is written
// Variant(fields) with its fields in declared order, separated by ", "; a
// node whose only field is a name is written Variant "name"; names appear in
// their quoted form. For example a/{b,c} is
// InOut(SignalExpr(PosSig "a"), SigSet(CList("b", SingleSig "c"))).
std::string showComd(const Comd& comd);

}  // namespace qob::labels
