#include "labels/LabelTree.h"

#include "labels/LabelTreeStore.h"

#include <cassert>
#include <utility>
#include <vector>

namespace qob::labels {

using detail::Tag;

namespace detail {

int View::kindFrom(int firstTag) const {
    return static_cast<int>(tree_->nodes[index_].tag) - firstTag;
}

std::string View::nameField() const {
    return std::string(tree_->name(index_));
}

std::uint32_t View::kidIndex(int which) const {
    std::uint32_t child = tree_->nodes[index_].kids[which];
    assert(child != kNoNode && "this variant has no such field");
    return child;
}

}  // namespace detail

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

Guard Guard::left() const { return kidAs<Guard>(0); }
Guard Guard::right() const { return kidAs<Guard>(1); }
SignalExpr Guard::signalExpr() const { return kidAs<SignalExpr>(0); }
VarExpr Guard::varExpr() const { return kidAs<VarExpr>(0); }

std::string VSum::name() const { return nameField(); }
RValue VSum::value() const { return kidAs<RValue>(0); }

std::string RValue::name() const { return nameField(); }
VSum RValue::sum() const { return kidAs<VSum>(0); }

std::string VAssign::name() const { return nameField(); }
RValue VAssign::value() const { return kidAs<RValue>(0); }

VAssign VarAssign::first() const { return kidAs<VAssign>(0); }
VarAssign VarAssign::rest() const { return kidAs<VarAssign>(1); }

std::string SignalList::name() const { return nameField(); }
SignalList SignalList::rest() const { return kidAs<SignalList>(0); }

SignalList Action::signals() const { return kidAs<SignalList>(0); }
std::string Action::name() const { return nameField(); }
VarAssign Action::assigns() const {
    return kidAs<VarAssign>(kind() == Kind::SigsAndVars ? 1 : 0);
}

Comd::Comd(std::shared_ptr<const detail::Tree> tree) : tree_(std::move(tree)) {}

Comd::Kind Comd::kind() const {
    return static_cast<Kind>(tree_->nodes[tree_->root].tag);
}

Guard Comd::guard() const {
    assert(kind() == Kind::InOut || kind() == Kind::JustIn || kind() == Kind::Inonly);
    return Guard(tree_, tree_->nodes[tree_->root].kids[0]);
}

Action Comd::action() const {
    assert(kind() == Kind::InOut || kind() == Kind::Outonly);
    const detail::Node& root = tree_->nodes[tree_->root];
    return Action(tree_, root.kids[kind() == Kind::InOut ? 1 : 0]);
}

Token Comd::token() const {
    return TokenSep{};
}

namespace {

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
        if (text.hasName && kids == 0) {
            out += ' ';
            out += tree.name(item.node);
            continue;
        }
        out += '(';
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
