/*
 * Implements the read side of a label's syntax tree. Each view holds the shared tree and one node
 * index. It reads its kind as the node's tag minus the first tag of its type, and it returns
 * children as new views of the same tree. Every field accessor first checks that the node's
 * variant has that field and throws std::logic_error if it does not. showComd writes the whole
 * tree as canonical text, using an explicit work list instead of recursion.
 */
#include "labels/LabelTree.h"

#include "labels/LabelTreeStore.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace qob::labels {

using detail::Tag;

namespace {

// Every variant check in this file goes through here, so a call to the wrong accessor throws
// instead of indexing the node array with kNoNode.
void require(bool hasField, const char* field) {
    if (!hasField) throw std::logic_error(std::string(field) + ": not a field of this variant");
}

}  // namespace

namespace detail {

// Relies on Tag grouping each type's variants in declared order. For example, a PosSig node (tag
// 10) read as a SignalExpr (first tag NegSig, 9) gives 1, which is Kind::PosSig.
int View::kindFrom(int firstTag) const {
    return static_cast<int>(tree_->nodes[index_].tag) - firstTag;
}

// Copies the node's slice of Tree::names, so the result keeps the quoted form and does not depend
// on the view staying alive.
std::string View::nameField() const {
    return std::string(tree_->name(index_));
}

// A second check: even when the variant check passes, an absent child throws rather than yielding
// a view whose index is kNoNode.
std::uint32_t View::kidIndex(int which) const {
    std::uint32_t child = tree_->nodes[index_].kids[which];
    require(child != kNoNode, "label tree child");
    return child;
}

}  // namespace detail

// Defines kind() for each view type from the first tag of its group. Each class's Kind enum must
// list its variants in the same order as Tag, or the subtraction picks the wrong enumerator.
#define QOB_KIND(Type, FirstTag)                                            \
    Type::Kind Type::kind() const {                                         \
        return static_cast<Kind>(kindFrom(static_cast<int>(Tag::FirstTag))); \
    }

QOB_KIND(SignalExpr, NegSig)
QOB_KIND(VTest, VEqTest)
QOB_KIND(VarExpr, PosVTest)
QOB_KIND(Guard, Andg)
QOB_KIND(VSum, VPlus)
QOB_KIND(RValue, RVal)
QOB_KIND(VarAssign, MVAssign)
QOB_KIND(SignalList, SingleSig)
QOB_KIND(Action, SigSet)
#undef QOB_KIND

std::string SignalExpr::name() const { return nameField(); }

std::string VTest::name() const { return nameField(); }
RValue VTest::value() const { return kidAs<RValue>(0); }

VTest VarExpr::test() const { return kidAs<VTest>(0); }

Guard Guard::left() const {
    // Only the two binary variants have left and right sides; the other two keep their single
    // child in kid 0.
    require(kind() == Kind::Andg || kind() == Kind::Or, "Guard::left");
    return kidAs<Guard>(0);
}
Guard Guard::right() const {
    require(kind() == Kind::Andg || kind() == Kind::Or, "Guard::right");
    return kidAs<Guard>(1);
}
SignalExpr Guard::signalExpr() const {
    require(kind() == Kind::SignalExpr, "Guard::signalExpr");
    return kidAs<SignalExpr>(0);
}
VarExpr Guard::varExpr() const {
    require(kind() == Kind::VarExpr, "Guard::varExpr");
    return kidAs<VarExpr>(0);
}

std::string VSum::name() const { return nameField(); }
RValue VSum::value() const { return kidAs<RValue>(0); }

std::string RValue::name() const {
    require(kind() == Kind::RVal, "RValue::name");
    return nameField();
}
VSum RValue::sum() const {
    require(kind() == Kind::VSum, "RValue::sum");
    return kidAs<VSum>(0);
}

std::string VAssign::name() const { return nameField(); }
RValue VAssign::value() const { return kidAs<RValue>(0); }

VAssign VarAssign::first() const { return kidAs<VAssign>(0); }
VarAssign VarAssign::rest() const {
    require(kind() == Kind::MVAssign, "VarAssign::rest");
    return kidAs<VarAssign>(1);
}

std::string SignalList::name() const { return nameField(); }
SignalList SignalList::rest() const {
    require(kind() == Kind::CList, "SignalList::rest");
    return kidAs<SignalList>(0);
}

SignalList Action::signals() const {
    require(kind() == Kind::SigSet || kind() == Kind::SigsAndVars, "Action::signals");
    return kidAs<SignalList>(0);
}
std::string Action::name() const {
    require(kind() == Kind::SName, "Action::name");
    return nameField();
}
VarAssign Action::assigns() const {
    require(kind() == Kind::SigsAndVars || kind() == Kind::VAssignOnly, "Action::assigns");
    // SigsAndVars keeps its signal list in kid 0, so its assignments sit in kid 1; VAssignOnly has
    // only assignments, in kid 0.
    return kidAs<VarAssign>(kind() == Kind::SigsAndVars ? 1 : 0);
}

Comd::Comd(std::shared_ptr<const detail::Tree> tree) : tree_(std::move(tree)) {}

Comd::Kind Comd::kind() const {
    // Comd's variants are the first five tags, so the root's tag converts to Kind directly with no
    // offset.
    return static_cast<Kind>(tree_->nodes[tree_->root].tag);
}

Guard Comd::guard() const {
    require(kind() == Kind::InOut || kind() == Kind::JustIn || kind() == Kind::Inonly,
                "Comd::guard");
    // All three guard-bearing variants keep the guard in kid 0.
    return Guard(tree_, tree_->nodes[tree_->root].kids[0]);
}

Action Comd::action() const {
    require(kind() == Kind::InOut || kind() == Kind::Outonly, "Comd::action");
    // InOut holds the guard in kid 0 and the action in kid 1; Outonly has only the action, so it
    // uses kid 0.
    return Action(tree_, tree_->nodes[tree_->root].kids[kind() == Kind::InOut ? 1 : 0]);
}

Token Comd::token() const {
    // The Empty node stores no token, so the single token it stands for is rebuilt here.
    require(kind() == Kind::Empty, "Comd::token");
    return TokenSep{};
}

namespace {

// Printed text of one tag, and whether the tag's node carries a name field. The guard's
// GuardSignalExpr and GuardVarExpr tags print as SignalExpr and VarExpr.
struct TagText {
    const char* name;
    bool hasName;
};

// Indexed by Tag.
constexpr TagText kTagTexts[] = {
    {"InOut", false},      {"JustIn", false},      {"Inonly", false},    {"Outonly", false},
    {"Empty", false},      {"Andg", false},        {"Or", false},        {"SignalExpr", false},
    {"VarExpr", false},    {"NegSig", true},       {"PosSig", true},     {"PosVTest", false},
    {"NegVTest", false},   {"VEqTest", true},      {"VGThanTest", true}, {"VGEqTest", true},
    {"VLThanTest", true},  {"VLEqTest", true},     {"RVal", true},       {"VSum", false},
    {"VPlus", true},       {"VMinus", true},       {"VTimes", true},     {"VDiv", true},
    {"VMod", true},        {"SigSet", false},      {"SName", true},      {"SigsAndVars", false},
    {"VAssignOnly", false}, {"SingleSig", true},   {"CList", true},      {"MVAssign", false},
    {"SVAssign", false},   {"VAssign", true},
};
// Keeps exactly one text per tag, so adding a Tag without a matching entry fails to compile.
static_assert(sizeof(kTagTexts) / sizeof(kTagTexts[0]) == static_cast<int>(Tag::VAssign) + 1);

}  // namespace

std::string showComd(const Comd& comd) {
    const detail::Tree& tree = *comd.tree_;
    // Work list of nodes still to write and fixed texts between them, taken
    // from the back, so that no nesting of the tree deepens the call stack.
    struct Item {
        std::uint32_t node;  // kNoNode: write text
        std::string_view text;
    };
    // Items are taken from the back, so a node's parts are pushed in reverse order: the closing
    // bracket, then kid 1 and its separator, then kid 0, which is written next.
    std::vector<Item> work{{tree.root, {}}};
    std::string out;
    while (!work.empty()) {
        Item item = work.back();
        work.pop_back();
        if (item.node == detail::kNoNode) {
            out += item.text;
            continue;
        }
        const detail::Node& node = tree.nodes[item.node];
        const TagText& text = kTagTexts[static_cast<int>(node.tag)];
        out += text.name;
        if (node.tag == Tag::Empty) {
            out += "(TokenSep)";
            continue;
        }
        int kids = (node.kids[0] != detail::kNoNode) + (node.kids[1] != detail::kNoNode);
        // A named node with no children, such as PosSig, is written as Variant "name" with no
        // brackets.
        if (text.hasName && kids == 0) {
            out += ' ';
            out += tree.name(item.node);
            continue;
        }
        out += '(';
        // A named node with children, such as CList, writes its name as the first field:
        // CList("b", SingleSig "c").
        if (text.hasName) {
            out += tree.name(item.node);
            out += ", ";
        }
        work.push_back({detail::kNoNode, ")"});
        if (kids == 2) {
            work.push_back({node.kids[1], {}});
            work.push_back({detail::kNoNode, ", "});
        }
        work.push_back({node.kids[0], {}});
    }
    return out;
}

}  // namespace qob::labels
