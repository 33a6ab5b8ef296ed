// Storage of a label's syntax tree, shared by the parser that builds it and
// the views that read it. Not for use outside labels/.
//
// A tree is one flat array of nodes; children are indices into it. Copying
// and destroying a tree is therefore a loop over the array whatever the depth
// of the nesting, and building one costs a handful of allocations.
#pragma once

#include "labels/LabelLexer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qob::labels::detail {

// One tag per variant of every tree type, grouped by type in declared order,
// so a view's kind is its tag minus the first tag of its type.
enum class Tag : std::uint8_t {
    InOut, JustIn, Inonly, Outonly, Empty,                   // Comd
    Andg, Or, GuardSignalExpr, GuardVarExpr,                 // Guard
    NegSig, PosSig,                                          // SignalExpr
    PosVTest, NegVTest,                                      // VarExpr
    VEqTest, VGThanTest, VGEqTest, VLThanTest, VLEqTest,     // VTest
    RVal, RValueVSum,                                        // RValue
    VPlus, VMinus, VTimes, VDiv, VMod,                       // VSum
    SigSet, SName, SigsAndVars, VAssignOnly,                 // Action
    SingleSig, CList,                                        // SignalList
    MVAssign, SVAssign,                                      // VarAssign
    VAssign,                                                 // VAssign
};

constexpr std::uint32_t kNoNode = 0xFFFFFFFFu;

struct Node {
    Tag tag;
    std::uint32_t nameOffset = 0;  // the name field, a slice of Tree::names
    std::uint32_t nameLength = 0;
    std::uint32_t kids[2] = {kNoNode, kNoNode};
};

struct Tree {
    std::vector<Node> nodes;
    std::string names;  // every name of the tree, in quoted form, back to back
    std::uint32_t root = kNoNode;

    std::string_view name(std::uint32_t node) const {
        const Node& n = nodes[node];
        return std::string_view(names).substr(n.nameOffset, n.nameLength);
    }
};

// The tokens the parser reads, one after the other.
struct TokenFeed {
    const std::vector<Token>& tokens;
    std::size_t next = 0;
};

// Adds the nodes that the grammar's rules build. A name is given as the
// position of its TokenName in the token list.
class TreeBuilder {
public:
    TreeBuilder(const std::vector<Token>& tokens, Tree& tree) : tokens_(tokens), tree_(tree) {
        tree_.nodes.reserve(2 * tokens.size());
    }

    std::uint32_t node(Tag tag, std::uint32_t kid0 = kNoNode, std::uint32_t kid1 = kNoNode) {
        Node n{tag};
        n.kids[0] = kid0;
        n.kids[1] = kid1;
        tree_.nodes.push_back(n);
        return static_cast<std::uint32_t>(tree_.nodes.size() - 1);
    }

    std::uint32_t named(Tag tag, std::uint32_t namePos, std::uint32_t kid0 = kNoNode) {
        std::uint32_t index = node(tag, kid0);
        const std::string& text = std::get<TokenName>(tokens_[namePos]).text;
        tree_.nodes[index].nameOffset = static_cast<std::uint32_t>(tree_.names.size());
        tree_.nodes[index].nameLength = static_cast<std::uint32_t>(text.size());
        tree_.names += text;
        return index;
    }

    std::uint32_t root(std::uint32_t node) {
        tree_.root = node;
        return node;
    }

private:
    const std::vector<Token>& tokens_;
    Tree& tree_;
};

}  // namespace qob::labels::detail
