/*
 * Builds and caches, per chart version, a map from a state's label-item tag to the positions of
 * the transitions touching that state. `of` finds the entry whose weak version shares ownership
 * with the chart's current version, searching newest first, and builds one otherwise. At most
 * kKept entries are held, and expired versions are dropped before the search. `linesAt` and
 * `joining` read the chart's transition list through `trans_`, so the chart has to outlive every
 * query.
 */
#include "transitions/TransitionIndex.h"

#include <algorithm>
#include <memory>

#include "transitions/TransitionRecords.h"

namespace qob::transitions {

namespace {

// The most recently used indexes, the newest last.
constexpr size_t kKept = 4;
std::vector<std::unique_ptr<TransitionIndex>>& recent() {
    static std::vector<std::unique_ptr<TransitionIndex>> indexes;
    return indexes;
}

const std::vector<size_t>& none() {
    static const std::vector<size_t> empty;
    return empty;
}

}  // namespace

const TransitionIndex& TransitionIndex::of(const ZevadOduda& seqChart) {
    std::vector<std::unique_ptr<TransitionIndex>>& indexes = recent();
    // Indexes of versions that are gone go first; a new version can only
    // take the place of one that is gone.
    indexes.erase(std::remove_if(indexes.begin(), indexes.end(),
                                 [](const std::unique_ptr<TransitionIndex>& index) {
                                     return index->version_.expired();
                                 }),
                  indexes.end());
    const std::shared_ptr<const void> version = seqChart.version().lock();
    // Newest first, since a recently built index is the likeliest match.
    for (size_t i = indexes.size(); i-- > 0;) {
        // Two `owner_before` tests that are both false mean the same control block, so the match
        // is by chart version identity rather than by pointer value.
        if (!indexes[i]->version_.owner_before(version) &&
            !version.owner_before(indexes[i]->version_)) {
            return *indexes[i];
        }
    }
    // With four kept and no match, the front (oldest) entry goes before the new one is appended.
    if (indexes.size() == kKept) indexes.erase(indexes.begin());
    indexes.push_back(std::make_unique<TransitionIndex>(seqChart));
    return *indexes.back();
}

TransitionIndex::TransitionIndex(const ZevadOduda& seqChart) : version_(seqChart.version()) {
    const SeqChart* seq = seqChart.asSeq();
    // For a chart that is not sequential, `atState_` stays empty, so `at` gives `none()` and the
    // queries never touch the null `trans_`.
    if (!seq) return;
    trans_ = &seq->trans;
    for (size_t i = 0; i < trans_->size(); ++i) {
        const TransInfo& t = (*trans_)[i];
        atState_[t.fromstate.ctex.tag()].push_back(i);
        // A loop is filed once under its state, so `joining(a, a)` counts it once.
        if (t.tostate.ctex.tag() != t.fromstate.ctex.tag()) {
            atState_[t.tostate.ctex.tag()].push_back(i);
        }
    }
}

const std::vector<size_t>& TransitionIndex::at(const State& s) const {
    auto found = atState_.find(s.ctex.tag());
    // Returning the function-static empty vector keeps the reference valid after the call.
    return found == atState_.end() ? none() : found->second;
}

std::vector<TransInfo> TransitionIndex::linesAt(const State& s) const {
    std::vector<TransInfo> out;
    for (size_t i : at(s)) {
        if (isLineAtState(s, (*trans_)[i])) out.push_back((*trans_)[i]);
    }
    return out;
}

int TransitionIndex::joining(const State& a, const State& b) const {
    int n = 0;
    // Scanning only a's bucket is enough, because any transition joining a and b touches a; the
    // equality test filters out other states that share the tag.
    for (size_t i : at(a)) {
        const TransInfo& t = (*trans_)[i];
        if ((t.fromstate == a && t.tostate == b) || (t.fromstate == b && t.tostate == a)) ++n;
    }
    return n;
}

}  // namespace qob::transitions
