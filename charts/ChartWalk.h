// One walk of the chart tree for every reader of its shape: a visitor is
// called before and after each node, with the node's place in the tree.
//
// The walk goes in tree order: an And's first part, then its second part; a
// Dec's master, then the sub-chart of each (state, sub-chart) pair in list
// order; a Feedback's inner chart. The before call of a node comes before
// everything below it, its after call after everything below it. NoDec nodes
// (the empty tree) are not visited. A failure raised by the visitor ends the
// walk and reaches the caller unchanged.
//
// Each node comes with its context: how its parent holds it (the And part, the
// Dec master or sub-chart with the state it refines, the Feedback inner
// chart), the parent itself, its depth, and the chart whose window it is drawn
// in (the top chart and every sub-chart of a decomposition have a window of
// their own; And parts, Feedback inner charts and Dec masters are drawn in the
// window of the node that holds them).
#pragma once

#include <cstddef>
#include <type_traits>

#include "model/ADT.h"

namespace qob::charts {

// How a node is held by its parent.
enum class NodeRole {
    Top,        // the tree itself
    AndFirst,   // the first part of an And
    AndSecond,  // the second part of an And
    Master,     // the master chart of a Dec
    SubChart,   // the sub-chart of one (state, sub-chart) pair of a Dec
    Inner,      // the inner chart of a Feedback
};

struct NodeContext {
    NodeRole role = NodeRole::Top;
    // The node that holds this one; nullptr for the top.
    const ZevadOduda* parent = nullptr;
    // For a sub-chart, the state it refines; nullptr otherwise.
    const State* refined = nullptr;
    // 0 for the top, one more at each level down.
    std::size_t depth = 0;
    // The node that opens the window this node is drawn in: the top, or the
    // nearest sub-chart above it (itself for a sub-chart).
    const ZevadOduda* window = nullptr;

    // Whether the node is drawn in a window of its own.
    bool opensWindow() const { return role == NodeRole::Top || role == NodeRole::SubChart; }
};

namespace walkdetail {

template <class Before, class After>
void walkNode(const ZevadOduda& chart, const NodeContext& context, Before& before, After& after) {
    if (chart.isNoDec()) return;
    bool descend = true;
    if constexpr (std::is_same_v<std::invoke_result_t<Before&, const ZevadOduda&,
                                                      const NodeContext&>,
                                 bool>) {
        descend = before(chart, context);
    } else {
        before(chart, context);
    }
    if (descend) {
        auto part = [&](const ZevadOduda& child, NodeRole role, const State* refined) {
            NodeContext below{role, &chart, refined, context.depth + 1,
                              role == NodeRole::SubChart ? &child : context.window};
            walkNode(child, below, before, after);
        };
        if (const AndChart* a = chart.asAnd()) {
            part(a->first, NodeRole::AndFirst, nullptr);
            part(a->second, NodeRole::AndSecond, nullptr);
        } else if (const DecChart* d = chart.asDec()) {
            part(d->master, NodeRole::Master, nullptr);
            for (const Decomposition& pair : d->decs) {
                part(pair.second, NodeRole::SubChart, &pair.first);
            }
        } else if (const FeedbackChart* f = chart.asFeedback()) {
            part(f->inner, NodeRole::Inner, nullptr);
        }
    }
    after(chart, context);
}

}  // namespace walkdetail

// Walks the tree, calling before(node, context) and after(node, context) for
// every node. When before returns a bool, false skips everything below the
// node (its after call still comes).
template <class Before, class After>
void walkChartTree(const ZevadOduda& tree, Before&& before, After&& after) {
    NodeContext top;
    top.window = &tree;
    walkdetail::walkNode(tree, top, before, after);
}

// The walk with a before call only.
template <class Before>
void walkChartTree(const ZevadOduda& tree, Before&& before) {
    walkChartTree(tree, before, [](const ZevadOduda&, const NodeContext&) {});
}

}  // namespace qob::charts
