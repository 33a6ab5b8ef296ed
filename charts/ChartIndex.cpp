#include "charts/ChartIndex.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qob::charts {

namespace {

// Positions in the search order, by a hash of what is looked for; the
// entries under one hash are checked one by one, in that order.
using Positions = std::unordered_map<std::size_t, std::vector<std::size_t>>;

class TreeIndex {
public:
    TreeIndex() = default;

    // Each lookup is given the tree again (the same version as the index's).
    // The positions of a kind are gathered at the third lookup of that kind
    // in this version; before that the tree is searched.
    const ZevadOduda* canvas(const ZevadOduda& tree, const Handle& canvas, std::string* failure) {
        return first(tree, canvases_, canvas.hash(), failure, [&](const ZevadOduda& c) {
            return getChartWnd(c).canv == canvas;
        }, [](const ZevadOduda& c) { return std::optional<std::size_t>(getChartWnd(c).canv.hash()); });
    }
    const ZevadOduda* window(const ZevadOduda& tree, const Handle& window, std::string* failure) {
        return first(tree, windows_, window.hash(), failure, [&](const ZevadOduda& c) {
            const SeqChart* s = c.asSeq();
            return s && s->wnd.cwnd == window;
        }, [](const ZevadOduda& c) {
            const SeqChart* s = c.asSeq();
            return s ? std::optional<std::size_t>(s->wnd.cwnd.hash()) : std::nullopt;
        });
    }
    const ZevadOduda* named(const ZevadOduda& tree, const ChartName& name, std::string* failure) {
        return first(tree, names_, nameHash(name), failure,
                     [&](const ZevadOduda& c) { return chartHasName(c, name); },
                     [](const ZevadOduda& c) {
                         return std::optional<std::size_t>(nameHash(getChartName(c)));
                     });
    }
    const ZevadOduda* focus(const ZevadOduda& tree, std::string* failure) {
        return first(tree, focus_, 0, failure, isInFocus, [](const ZevadOduda& c) {
            return isInFocus(c) ? std::optional<std::size_t>(0) : std::nullopt;
        });
    }

private:
    struct Kind {
        int lookups = 0;
        std::optional<Positions> positions;
    };
    // The search order, once a kind is indexed (empty before).
    std::vector<const ZevadOduda*> order_;
    bool ordered_ = false;
    std::string failure_;  // what the search says when nothing matches
    Kind canvases_, windows_, names_, focus_;

    static std::size_t nameHash(const ChartName& name) {
        return std::hash<std::string>()(show(name));
    }

    const ZevadOduda* at(const ZevadOduda& tree, std::size_t position) const {
        return order_[position] ? order_[position] : &tree;
    }

    template <class Matches, class KeyOf>
    const ZevadOduda* first(const ZevadOduda& tree, Kind& kind, std::size_t hash,
                            std::string* failure, Matches&& matches, KeyOf&& keyOf) {
        if (!kind.positions && ++kind.lookups > 2) {
            if (!ordered_) {
                // The search's own order: a test that accepts nothing visits
                // every chart it would visit, up to where it would fail. The
                // top is the caller's own copy of the tree: it is answered
                // with the copy each lookup holds.
                findChart(
                    tree,
                    [&](const ZevadOduda& c) {
                        order_.push_back(&c == &tree ? nullptr : &c);
                        return false;
                    },
                    &failure_);
                ordered_ = true;
            }
            kind.positions.emplace();
            for (std::size_t i = 0; i < order_.size(); ++i) {
                if (std::optional<std::size_t> key = keyOf(*at(tree, i))) {
                    (*kind.positions)[*key].push_back(i);
                }
            }
        }
        if (kind.positions) {
            auto found = kind.positions->find(hash);
            if (found != kind.positions->end()) {
                for (std::size_t i : found->second) {
                    if (matches(*at(tree, i))) return at(tree, i);
                }
            }
            if (failure) *failure = failure_;
            return nullptr;
        }
        return findChart(tree, matches, failure);
    }
};

// The index of the version asked about last. The version is held weakly: a
// version that is gone is never taken for a new one at the same address.
struct Cache {
    std::weak_ptr<const void> version;
    std::unique_ptr<TreeIndex> index;
};

TreeIndex* indexFor(const ZevadOduda& tree) {
    static Cache cache;
    const std::shared_ptr<const void> version = tree.version().lock();
    if (!version) return nullptr;  // NoDec: nothing to index
    if (!cache.index || cache.version.lock() != version) {
        cache.version = version;
        cache.index = std::make_unique<TreeIndex>();
    }
    return cache.index.get();
}

// A tree without a version is NoDec, where the search fails at once.
const ZevadOduda* searchNoDec(const ZevadOduda& tree, std::string* failure) {
    return findChart(tree, [](const ZevadOduda&) { return false; }, failure);
}

}  // namespace

const ZevadOduda* findChartOnCanvas(const ZevadOduda& tree, const Handle& canvas,
                                    std::string* failure) {
    if (TreeIndex* index = indexFor(tree)) return index->canvas(tree, canvas, failure);
    return searchNoDec(tree, failure);
}

const ZevadOduda* findSeqChartInWindow(const ZevadOduda& tree, const Handle& window,
                                       std::string* failure) {
    if (TreeIndex* index = indexFor(tree)) return index->window(tree, window, failure);
    return searchNoDec(tree, failure);
}

const ZevadOduda* findNamedChart(const ZevadOduda& tree, const ChartName& name,
                                 std::string* failure) {
    if (TreeIndex* index = indexFor(tree)) return index->named(tree, name, failure);
    return searchNoDec(tree, failure);
}

const ZevadOduda* findFocusChart(const ZevadOduda& tree, std::string* failure) {
    if (TreeIndex* index = indexFor(tree)) return index->focus(tree, failure);
    return searchNoDec(tree, failure);
}

}  // namespace qob::charts
