// The line transitions of one sequential chart, indexed by state, so that a
// redraw finds the lines at a state and the count of lines joining two
// states without passing over the whole transition list.
//
// Charts are values that never change: an index is built once for one
// version of a chart (found again by that version's identity) and answers
// exactly as a pass over the list would.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/ADT.h"

namespace qob::transitions {

class TransitionIndex {
public:
    // The index of a sequential chart, built on first use and kept for the
    // few chart versions used most recently while they are alive (the cache
    // does not keep a version alive). The caller holds the chart while it
    // uses the index.
    static const TransitionIndex& of(const ZevadOduda& seqChart);

    explicit TransitionIndex(const ZevadOduda& seqChart);

    // The lines (ends with different label items) that start or end at s, in
    // list order.
    std::vector<TransInfo> linesAt(const State& s) const;
    // How many transitions join a and b in either direction.
    int joining(const State& a, const State& b) const;

private:
    std::weak_ptr<const void> version_;  // the chart version the index belongs to
    const TransList* trans_ = nullptr;
    // Label-item tag of a state -> positions of the transitions at it.
    std::unordered_map<std::string, std::vector<size_t>> atState_;
    const std::vector<size_t>& at(const State& s) const;
};

}  // namespace qob::transitions
