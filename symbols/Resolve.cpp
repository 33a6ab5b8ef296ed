// The resolution sequence of the signal and variable table.
//
// In order, the sequence:
//  1. links every row to the rows of its own chart that its free values name,
//     and drops from the free values every value that names any row;
//  2. drops the numbers (and empty texts) from the free values;
//  3. drops the matches that name the row itself, and keeps one copy of each
//     match, at its last occurrence;
//  4. settles value types from each row's own kind, free values and matches:
//     variables are `Int` without free values and `Free` with them, a `Free`
//     signal without values or matches is `Int`, and an `Unknown` row becomes
//     `Free` (free values), `NonVCS` (a signal without matches) or stays;
//  5. passes `Free` along the matches row by row, in table order, each row
//     seeing the outcome for the rows before it;
//  6. makes `Free` every row that a match of a `Free` row names, then `Int`
//     every row that a match of an `Int` row names.
//
// Matches are found through hash sets and maps built once per step, so the
// sequence costs time near-linear in the size of the table.
#include <unordered_map>
#include <unordered_set>

#include "symbols/Hashing.h"
#include "symbols/Symbol.h"

namespace qob::symbols {

namespace {

using NameChart = std::pair<std::string, std::string>;
using MatchSet = std::unordered_set<Match, PairHash>;

// Normal forms, each computed once per resolution.
class Cleaner {
public:
    const std::string& operator()(const std::string& text) {
        auto it = cache_.find(text);
        if (it == cache_.end()) it = cache_.emplace(text, cleanUpComName(text)).first;
        return it->second;
    }

private:
    std::unordered_map<std::string, std::string> cache_;
};

// Keeps each match only at its last occurrence.
std::vector<Match> keepLast(const std::vector<Match>& matches) {
    MatchSet later;
    std::vector<Match> kept;
    for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
        if (later.insert(*it).second) kept.push_back(*it);
    }
    return std::vector<Match>(kept.rbegin(), kept.rend());
}

// Steps 1 to 3 for one row, given the names (and name-chart pairs) of the
// table in normal form.
void linkFreeValues(TableItem& item, const std::unordered_set<std::string>& names,
                    const std::unordered_set<NameChart, PairHash>& namesInCharts,
                    Cleaner& clean) {
    const std::string& ownChart = clean(item.cname);
    std::vector<Match> linked = item.matches;     // the row's matches, then the own-chart links
    std::vector<Match> named;                     // a match for every value that names a row
    std::vector<std::string> remaining;
    for (const std::string& value : item.fvals) {
        const std::string& cleanValue = clean(value);
        if (namesInCharts.count(NameChart(cleanValue, ownChart))) {
            linked.emplace_back(item.cname, value);
        }
        if (names.count(cleanValue)) {
            named.emplace_back(item.cname, value);
        } else if (!allNums(value)) {
            remaining.push_back(value);
        }
    }

    // The links of the named values come before the linked matches, each at
    // its last mention, unless the linked matches already hold it.
    std::vector<Match> combined;
    if (!item.fvals.empty()) {
        MatchSet inLinked(linked.begin(), linked.end());
        for (const Match& m : keepLast(named)) {
            if (!inLinked.count(m)) combined.push_back(m);
        }
    }
    combined.insert(combined.end(), linked.begin(), linked.end());

    const std::string& ownName = clean(item.elname);
    std::vector<Match> matches;
    for (Match& m : keepLast(combined)) {
        if (clean(m.second) != ownName) matches.push_back(std::move(m));
    }
    item.fvals = std::move(remaining);
    item.matches = std::move(matches);
}

// Step 4 for one row.
void settleOwnType(TableItem& item) {
    if (item.element == ElementType::Var) {
        item.etype = item.fvals.empty() ? ValueType::Int : ValueType::Free;
    }
    if (item.element == ElementType::Sig && item.etype == ValueType::Free && item.fvals.empty() &&
        item.matches.empty()) {
        item.etype = ValueType::Int;
    }
    if (item.etype == ValueType::Unknown) {
        if (!item.fvals.empty()) {
            item.etype = ValueType::Free;
        } else if (item.element == ElementType::Var) {
            item.etype = ValueType::Int;
        } else if (item.element == ElementType::Sig && item.matches.empty()) {
            item.etype = ValueType::NonVCS;
        }
    }
}

struct ItemKeyHash {
    size_t operator()(const std::tuple<std::string, ElementType, std::string>& k) const {
        return PairHash()(NameChart(std::get<0>(k), std::get<2>(k))) * 3 +
               static_cast<size_t>(std::get<1>(k));
    }
};

// Step 5: `Free` along the matches. A working copy of the value types stands
// for the table as the step goes; a row's new type replaces that of the first
// row with its name, kind and chart.
void passFreeAlong(Table& table) {
    std::unordered_map<NameChart, size_t, PairHash> firstByChartName;
    std::unordered_map<std::tuple<std::string, ElementType, std::string>, size_t, ItemKeyHash>
        firstByKindToo;
    std::vector<ValueType> working;
    working.reserve(table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        const TableItem& item = table[i];
        firstByChartName.emplace(NameChart(item.cname, item.elname), i);
        firstByKindToo.emplace(std::make_tuple(item.elname, item.element, item.cname), i);
        working.push_back(item.etype);
    }
    for (TableItem& item : table) {
        bool namesFree = false;
        for (const Match& m : item.matches) {
            auto it = firstByChartName.find(m);
            if (it != firstByChartName.end() && working[it->second] == ValueType::Free) {
                namesFree = true;
                break;
            }
        }
        if (namesFree) {
            item.etype = ValueType::Free;
        } else if (!item.matches.empty() && item.etype != ValueType::Free) {
            item.etype = ValueType::Int;
        }
        working[firstByKindToo.at(std::make_tuple(item.elname, item.element, item.cname))] =
            item.etype;
    }
}

// Step 6: every row that a match of a row of the given type names gets that
// type. The matches are collected before any row changes.
void passTypeToMatched(Table& table, ValueType type) {
    MatchSet named;
    for (const TableItem& item : table) {
        if (item.etype == type) named.insert(item.matches.begin(), item.matches.end());
    }
    for (TableItem& item : table) {
        if (named.count(Match(item.cname, item.elname))) item.etype = type;
    }
}

}  // namespace

Table doResolveTable(const Table& table) {
    Cleaner clean;
    std::unordered_set<std::string> names;
    std::unordered_set<NameChart, PairHash> namesInCharts;
    for (const TableItem& item : table) {
        names.insert(clean(item.elname));
        namesInCharts.emplace(clean(item.elname), clean(item.cname));
    }
    Table out = table;
    for (TableItem& item : out) {
        linkFreeValues(item, names, namesInCharts, clean);
        settleOwnType(item);
    }
    passFreeAlong(out);
    passTypeToMatched(out, ValueType::Free);
    passTypeToMatched(out, ValueType::Int);
    return out;
}

}  // namespace qob::symbols
