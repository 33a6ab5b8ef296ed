/*
 * Finds state and chart names whose canvas tags collide. An item of a name carries tags formed
 * from a word of that kind's carried list plus the name. A search for a name looks up tags from a
 * smaller searched list plus the name. Two names clash when a searched tag of one equals a carried
 * tag of the other, in either direction. stateTagClash and chartTagClash test one name against
 * given lists. firstTagClash scans every name through hash sets of views into the caller's lists.
 */
#include "checks/TagClash.h"

#include <string_view>
#include <unordered_set>

namespace qob::checks {

// The empty word makes the bare name itself a tag of every state.
const std::vector<std::string> stateTagWords = {
    "",     "movewith", "text", "oval", "rectangle",    "outeroval",
    "outerrectangle", "tlabel", "from", "to", "ifnewmovewith",
};
const std::vector<std::string> chartTagWords = {
    "inchart", "chartname", "chartoutline", "feedbackbox", "feedbacktext",
};
const std::vector<std::string> searchedStateTagWords = {"", "movewith", "text", "oval",
                                                        "rectangle"};
const std::vector<std::string> searchedChartTagWords = {"inchart", "chartname"};

namespace {

enum class Owner { State, Chart };

const std::vector<std::string>& carried(Owner kind) {
    return kind == Owner::State ? stateTagWords : chartTagWords;
}

const std::vector<std::string>& searched(Owner kind) {
    return kind == Owner::State ? searchedStateTagWords : searchedChartTagWords;
}

// True exactly when tag equals word followed by name, tested without building that text.
bool isTag(const std::string& word, const std::string& name, const std::string& tag) {
    return word.size() + name.size() == tag.size() && tag.compare(0, word.size(), word) == 0 &&
           tag.compare(word.size(), std::string::npos, name) == 0;
}

// Whether a search made for `a` selects an item of `b`.
bool searchSelects(Owner aKind, const std::string& a, Owner bKind, const std::string& b) {
    for (const std::string& p : searched(aKind)) {
        const std::string tag = p + a;
        for (const std::string& q : carried(bKind)) {
            if (isTag(q, b, tag)) return true;
        }
    }
    return false;
}

bool clash(Owner aKind, const std::string& a, Owner bKind, const std::string& b) {
    // A name never clashes with itself, but a state and a chart with the same name are still
    // tested.
    if (aKind == bKind && a == b) return false;
    return searchSelects(aKind, a, bKind, b) || searchSelects(bKind, b, aKind, a);
}

std::optional<std::string> firstClashWith(Owner kind, const std::string& name,
                                          const std::vector<std::string>& stateNames,
                                          const std::vector<std::string>& chartNames) {
    for (const std::string& other : stateNames) {
        if (clash(kind, name, Owner::State, other)) return other;
    }
    for (const std::string& other : chartNames) {
        if (clash(kind, name, Owner::Chart, other)) return other;
    }
    return std::nullopt;
}

// The names of one canvas by kind, for lookups. The views point into the
// caller's lists.
class NameSets {
public:
    // The sets hold views into the caller's vectors, which must outlive this object; repeated
    // names collapse to one entry.
    NameSets(const std::vector<std::string>& states, const std::vector<std::string>& charts)
        : states_(states.begin(), states.end()), charts_(charts.begin(), charts.end()) {}

    // A name, other than `name` of kind `kind`, one of whose items carries
    // the tag; nothing when there is none.
    std::optional<std::string> ownerOf(std::string_view tag, Owner kind,
                                       std::string_view name) const {
        for (Owner other : {Owner::State, Owner::Chart}) {
            const auto& names = other == Owner::State ? states_ : charts_;
            for (const std::string& word : carried(other)) {
                // A word longer than the tag makes substr return the whole tag, which then differs
                // from the word and is skipped.
                if (tag.substr(0, word.size()) != word) continue;
                std::string_view rest = tag.substr(word.size());
                // The searched name itself, under its own kind, is not reported as its own owner.
                if (other == kind && rest == name) continue;
                // Returned as a copy so the result does not point into the caller's list.
                if (names.count(rest) > 0) return std::string(rest);
            }
        }
        return std::nullopt;
    }

private:
    std::unordered_set<std::string_view> states_;
    std::unordered_set<std::string_view> charts_;
};

// A name whose items a search made for (kind, name) selects.
std::optional<std::string> selectedBy(const NameSets& sets, Owner kind, const std::string& name,
                                      std::string& tag) {
    for (const std::string& word : searched(kind)) {
        // The caller's buffer is overwritten for each searched word; ownerOf copies any name it
        // returns, so nothing refers to the buffer afterwards.
        tag.assign(word).append(name);
        if (auto other = sets.ownerOf(tag, kind, name)) return other;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> stateTagClash(const std::string& name,
                                         const std::vector<std::string>& stateNames,
                                         const std::vector<std::string>& chartNames) {
    return firstClashWith(Owner::State, name, stateNames, chartNames);
}

std::optional<std::string> chartTagClash(const std::string& name,
                                         const std::vector<std::string>& stateNames,
                                         const std::vector<std::string>& chartNames) {
    return firstClashWith(Owner::Chart, name, stateNames, chartNames);
}

// States are scanned before charts, and the first name that selects another's items is returned
// with that other name.
std::optional<std::pair<std::string, std::string>> firstTagClash(
    const std::vector<std::string>& stateNames, const std::vector<std::string>& chartNames) {
    NameSets sets(stateNames, chartNames);
    std::string tag;
    for (const std::string& name : stateNames) {
        if (auto other = selectedBy(sets, Owner::State, name, tag)) {
            return std::make_pair(name, *other);
        }
    }
    for (const std::string& name : chartNames) {
        if (auto other = selectedBy(sets, Owner::Chart, name, tag)) {
            return std::make_pair(name, *other);
        }
    }
    return std::nullopt;
}

}  // namespace qob::checks
