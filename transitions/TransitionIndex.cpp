#include "transitions/TransitionIndex.h"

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
std::vector<const SeqChart*>& recentKeys() {
    static std::vector<const SeqChart*> keys;
    return keys;
}

const std::vector<size_t>& none() {
    static const std::vector<size_t> empty;
    return empty;
}

}  // namespace

const TransitionIndex& TransitionIndex::of(const ZevadOduda& seqChart) {
    std::vector<std::unique_ptr<TransitionIndex>>& indexes = recent();
    std::vector<const SeqChart*>& keys = recentKeys();
    const SeqChart* key = seqChart.asSeq();
    for (size_t i = keys.size(); i-- > 0;) {
        if (keys[i] == key) return *indexes[i];
    }
    if (indexes.size() == kKept) {
        indexes.erase(indexes.begin());
        keys.erase(keys.begin());
    }
    indexes.push_back(std::make_unique<TransitionIndex>(seqChart));
    keys.push_back(key);
    return *indexes.back();
}

TransitionIndex::TransitionIndex(const ZevadOduda& seqChart) : chart_(seqChart) {
    const SeqChart* seq = chart_.asSeq();
    if (!seq) return;
    trans_ = &seq->trans;
    for (size_t i = 0; i < trans_->size(); ++i) {
        const TransInfo& t = (*trans_)[i];
        atState_[t.fromstate.ctex.tag()].push_back(i);
        if (t.tostate.ctex.tag() != t.fromstate.ctex.tag()) {
            atState_[t.tostate.ctex.tag()].push_back(i);
        }
    }
}

const std::vector<size_t>& TransitionIndex::at(const State& s) const {
    auto found = atState_.find(s.ctex.tag());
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
    for (size_t i : at(a)) {
        const TransInfo& t = (*trans_)[i];
        if ((t.fromstate == a && t.tostate == b) || (t.fromstate == b && t.tostate == a)) ++n;
    }
    return n;
}

}  // namespace qob::transitions
