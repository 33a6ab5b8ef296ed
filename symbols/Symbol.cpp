/*
 * Builds and queries the signal and variable table: text helpers for names, values and types,
 * look-ups by name, seeding of rows and fed-back signals, and the merging of parsed labels into
 * the table. Labels are parsed with labels::runParse; addSigsToTable then adds each signal they
 * name, and addComVarsToTable adds each variable use. Both load the table into a TableBuilder,
 * whose indexes by row key replace scans, and read it back with result(). A row's free values live
 * in a FreeValues list stored back to front, so putting a value in front is an append. New rows
 * enter at the front of the table, while merged rows keep their place.
 */
#include "symbols/Symbol.h"

#include <deque>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "labels/ComParse.h"
#include "symbols/Hashing.h"

namespace qob::symbols {

std::string showElementType(ElementType type) {
    switch (type) {
        case ElementType::Var: return "Var";
        case ElementType::Sig: return "Sig";
        case ElementType::Either: return "Either";
    }
    return "";
}

std::string showValueType(ValueType type) {
    switch (type) {
        case ValueType::Int: return "Int";
        case ValueType::Free: return "Free";
        case ValueType::Unknown: return "Unknown";
        case ValueType::NonVCS: return "NonVCS";
    }
    return "";
}

// ---------------------------------------------------------------------------
// Value types, names and lists

ValueType getNewValType(ValueType oldType, ValueType newType) {
    // Equal types stay, Unknown yields to the new type, Free wins over any other, and otherwise
    // the old type is kept, e.g. Int merged with NonVCS stays Int.
    if (oldType == newType) return oldType;
    if (oldType == ValueType::Unknown) return newType;
    if (oldType == ValueType::Free || newType == ValueType::Free) return ValueType::Free;
    return oldType;
}

ValueType checkType(ValueType oldType, const std::vector<std::string>& values) {
    // No values leave the type alone; Int and NonVCS ignore values, while Free and Unknown become
    // Int when every value is digits only and Free otherwise, e.g. Free with 1 and 20 becomes Int.
    if (values.empty()) return oldType;
    switch (oldType) {
        case ValueType::Int: return ValueType::Int;
        case ValueType::NonVCS: return ValueType::NonVCS;
        case ValueType::Free:
        case ValueType::Unknown: return allAreNums(values) ? ValueType::Int : ValueType::Free;
    }
    return oldType;
}

ValueType getValType(const std::string& text) {
    // allNums is true for the empty text, so an empty initial value counts as Int.
    return allNums(text) ? ValueType::Int : ValueType::Free;
}

std::vector<std::string> getFreeVals(const std::string& text) {
    // Digit-only texts, the empty one included, give no free values; any other text is kept whole
    // as one value.
    if (allNums(text)) return {};
    return {text};
}

// Comparing neighbours is enough for equality; an empty or one-element list counts as all the
// same.
bool allTheSame(const std::vector<ValueType>& types) {
    for (size_t i = 1; i < types.size(); ++i) {
        if (types[i] != types[i - 1]) return false;
    }
    return true;
}

bool allNums(const std::string& text) {
    // Only the ASCII digits count, so a sign, point or space makes a text not a number, e.g. -1 is
    // not all numbers.
    for (char ch : text) {
        if (ch < '0' || ch > '9') return false;
    }
    return true;
}

// True for the empty list.
bool allAreNums(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        if (!allNums(text)) return false;
    }
    return true;
}

std::string cleanUpComName(const std::string& text) { return labels::clean(text); }

std::vector<std::string> cleanUpComNames(const std::vector<std::string>& texts) {
    std::vector<std::string> out;
    out.reserve(texts.size());
    for (const std::string& text : texts) out.push_back(cleanUpComName(text));
    return out;
}

bool hasParseError(const std::string& text) {
    // A name equal to either text marks a label the parser could not read; the label walks below
    // skip such names.
    return text == "ParseError : " || text == "ParseError";
}

// Splits at every separator and keeps empty fields between or before separators. A trailing
// separator adds no empty field, and the empty text gives no fields, e.g. a,,b, gives a, an empty
// field, and b.
std::vector<std::string> sfields2(char separator, const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (start < text.size()) {
        size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            fields.push_back(text.substr(start));
            break;
        }
        fields.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    return fields;
}

// Walks from the back so each value is kept at its last occurrence, then reverses into the
// original order, e.g. a b a c gives b a c.
std::vector<std::string> removeDupes(const std::vector<std::string>& texts) {
    std::unordered_set<std::string> later;
    std::vector<std::string> kept;
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
        if (later.insert(*it).second) kept.push_back(*it);
    }
    return std::vector<std::string>(kept.rbegin(), kept.rend());
}

// ---------------------------------------------------------------------------
// Look-ups

bool tableContainsSig(const Table& table, const std::string& name) {
    // Any row whose name has the same normal form counts, whatever its chart or kind; every row's
    // name is cleaned again on each call.
    std::string wanted = cleanUpComName(name);
    for (const TableItem& row : table) {
        if (cleanUpComName(row.elname) == wanted) return true;
    }
    return false;
}

// Both the name and the chart are compared in normal form, row by row.
bool tableContainsItem(const Table& table, const std::string& name, const std::string& chart) {
    std::string wantedName = cleanUpComName(name);
    std::string wantedChart = cleanUpComName(chart);
    for (const TableItem& row : table) {
        if (cleanUpComName(row.elname) == wantedName && cleanUpComName(row.cname) == wantedChart) {
            return true;
        }
    }
    return false;
}

TableItem notFoundItem() {
    // Failed look-ups return this row; its etype Unknown is also what valueTypeOf below takes for
    // a value whose row does not fit.
    return TableItem{"Error!", ElementType::Either, ValueType::Unknown, "?", {}, {}};
}

TableItem getTableItem(const Table& table, const std::string& name, const std::string& chart) {
    std::string wantedName = cleanUpComName(name);
    std::string wantedChart = cleanUpComName(chart);
    for (const TableItem& row : table) {
        // Stored names and charts are compared with the cleaned arguments as they are. A signal
        // fits in any chart, but any other kind only in the given chart, and the first row that
        // fits wins.
        if (row.elname == wantedName &&
            (row.element == ElementType::Sig || row.cname == wantedChart)) {
            return row;
        }
    }
    return notFoundItem();
}

TableItem getTableItem2(const Table& table, const std::string& name) {
    std::string wantedName = cleanUpComName(name);
    for (const TableItem& row : table) {
        // The first row of exactly that stored name, in any chart and of any kind.
        if (row.elname == wantedName) return row;
    }
    return notFoundItem();
}

ValueType getValType2(const Table& table, const std::string& chart, const std::string& value) {
    // A value that names an item of the chart takes that row's type; any other value is typed by
    // its own text.
    if (tableContainsItem(table, value, chart)) return getTableItem(table, value, chart).etype;
    return getValType(value);
}

ValueType getAllValTypes2(const std::vector<std::string>& values, const Table& table,
                          const std::string& chart) {
    std::vector<ValueType> types;
    for (const std::string& value : values) types.push_back(getValType2(table, chart, value));
    // No values give Int, and so do values of mixed types, e.g. an Int value beside a Free one
    // gives Int.
    if (types.empty()) return ValueType::Int;
    return allTheSame(types) ? types.front() : ValueType::Int;
}

// ---------------------------------------------------------------------------
// Seeding and fed-back signals

TableItem makeTableEntry(const std::string& name, const std::string& chart,
                         const std::string& initial) {
    // A seeded row is a variable of its chart typed by its initial value: 5 gives Int with no free
    // values, idle gives Free with the free value idle.
    return TableItem{name, ElementType::Var, getValType(initial), chart, getFreeVals(initial), {}};
}

Table addFeedbackSigs(const Table& table, const std::string& feedback) {
    Table out = table;
    // The text is a chart name followed by comma-separated signal names. For example, c,s1,s2
    // appends Unknown signal rows s1 and s2 of chart c. An empty text or a bare chart name adds
    // none.
    std::vector<std::string> fields = sfields2(',', feedback);
    if (fields.empty()) return out;
    const std::string& chart = fields.front();
    for (size_t i = 1; i < fields.size(); ++i) {
        out.push_back(TableItem{fields[i], ElementType::Sig, ValueType::Unknown, chart, {}, {}});
    }
    return out;
}

// ---------------------------------------------------------------------------
// Building from labels

namespace {

// A row's free values, kept so that putting values in front and dropping
// repeats cost time in the number of values added, not in the list's length.
// The list is stored back to front. Only its first `dirty_` values (the last
// entries of `rev_`) may repeat among themselves; the values after them are
// distinct and none of them occurs among the first `dirty_`.
class FreeValues {
public:
    // Every initial value starts dirty, since the given list may hold repeats; count_ counts each
    // value's occurrences.
    explicit FreeValues(const std::vector<std::string>& values)
        : rev_(values.rbegin(), values.rend()), dirty_(values.size()) {
        for (const std::string& v : values) ++count_[v];
    }

    // Merge rule: the values that the list does not hold, in their order and
    // repeats kept, go in front of the list.
    void prependMissing(const std::vector<std::string>& values) {
        std::vector<std::string> missing;
        for (const std::string& v : values) {
            if (holds(v)) continue;
            missing.push_back(v);
        }
        for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
            rev_.push_back(*it);
            ++count_[*it];
        }
        // The new values may repeat, so the dirty front grows by their number; the rest still
        // holds none of them, because holds turned away every value already in the list.
        dirty_ += missing.size();
    }

    // A use with free values: those the list does not hold, each once in the
    // order of their last occurrence, go in front of the list, and the list
    // keeps each of its values only at its last occurrence.
    void addFree(const std::vector<std::string>& freeValues) {
        // Repeats go first, so the list is distinct, and every count is one, before the new values
        // are checked against it.
        dropRepeats();
        std::vector<std::string> fresh;
        for (const std::string& v : freeValues) {
            if (!holds(v)) fresh.push_back(v);
        }
        // Each fresh value goes in once, at its last occurrence, e.g. a b a goes in front as b a.
        fresh = removeDupes(fresh);
        for (auto it = fresh.rbegin(); it != fresh.rend(); ++it) {
            rev_.push_back(*it);
            // The list was distinct and the fresh values absent, so one is each exact count, and
            // nothing is dirty afterwards.
            count_[*it] = 1;
        }
    }

    // Reverses the storage back into list order, front first.
    std::vector<std::string> list() const { return {rev_.rbegin(), rev_.rend()}; }

private:
    // A value is held when it has a count, so no scan of the list is needed.
    bool holds(const std::string& v) const {
        auto it = count_.find(v);
        return it != count_.end() && it->second > 0;
    }

    // Keeps each of the first `dirty_` values only at its last occurrence.
    void dropRepeats() {
        if (dirty_ == 0) return;
        // The dirty values are the last dirty_ entries of rev_. Scanning from the one furthest
        // back in list order keeps each value's last occurrence, e.g. a b a becomes b a.
        size_t start = rev_.size() - dirty_;
        std::unordered_set<std::string> seen;
        std::vector<std::string> kept;
        for (size_t i = start; i < rev_.size(); ++i) {
            if (seen.insert(rev_[i]).second) kept.push_back(rev_[i]);
        }
        rev_.resize(start);
        for (std::string& v : kept) {
            // Each kept value now occurs once, and the clean part held none of them, so one is its
            // exact count.
            count_[v] = 1;
            rev_.push_back(std::move(v));
        }
        dirty_ = 0;
    }

    // The list back to front: the list's front is the vector's back, where prepending is a
    // push_back.
    std::vector<std::string> rev_;
    // Occurrences of each value in the list.
    std::unordered_map<std::string, int> count_;
    // How many values at the list's front may repeat among themselves.
    size_t dirty_;
};

// The table while labels are added to it, with indexes that answer the
// look-ups of the building stage without scanning. Every row has a key that
// never changes; keys grow from the front of the table to its back.
class TableBuilder {
public:
    // The rows are appended in order, so their keys run 0, 1, 2 and onward, and front_ stays 0
    // until a row goes in front.
    explicit TableBuilder(const Table& table) {
        for (const TableItem& item : table) pushBack(item);
    }

    // Adds a signal entry, merging it into the first row of exactly its name
    // when some row has its name in normal form.
    void addSigEntry(const std::string& name, ValueType type, const std::string& chart,
                     const std::vector<std::string>& values) {
        // The check is by normal form across all charts and kinds, but mergeInto looks the name up
        // as written, so an entry whose written form names no row is dropped there.
        if (names_.count(cleanUpComName(name))) {
            mergeInto(name, type, chart, values);
        } else {
            // A new signal row goes in front of the table, keyed one below the current first key.
            pushFront(TableItem{name, ElementType::Sig, type, chart, values, {}});
        }
    }

    // One variable test or assignment (name and values in normal form).
    void applyUse(const std::string& chart, const std::string& name,
                  const std::vector<std::string>& values) {
        // The caller passes name and values in normal form; only the chart still needs cleaning.
        const std::string& cleanChart = cleaned(chart);
        // A name with no row in this chart becomes a signal entry typed from its values, and
        // through addSigEntry it may still merge into a row of that name in another chart.
        if (!holdsFrom(name, cleanChart, front_)) {
            addSigEntry(name, valueTypeOf(values, cleanChart), chart, values);
            return;
        }
        // Otherwise every row named exactly so takes the use, in key order and whatever its chart.
        auto same = exact_.find(name);
        // byChart_ is keyed by normal form but exact_ by the name as written, so a name held in
        // the chart may have no row here; the use is then dropped.
        if (same == exact_.end()) return;
        for (long key : same->second) {
            Row& row = at(key);
            // The type is checked against all values, naming ones included, e.g. Unknown with
            // values 1 and 2 becomes Int.
            row.etype = checkType(row.etype, values);
            std::vector<std::string> freeValues;
            const std::string* firstNaming = nullptr;
            for (const std::string& value : values) {
                // A value names a row only if a row of that name and chart has this row's key or a
                // larger one, i.e. sits at or behind it in the table.
                if (holdsFrom(value, cleanChart, key)) {
                    if (!firstNaming) firstNaming = &value;
                } else {
                    freeValues.push_back(value);
                }
            }
            // Only the values that name no row become free values.
            if (!freeValues.empty()) row.fvals.addFree(freeValues);
            // A use none of whose values names a row keeps the row's earlier
            // matches.
            if (firstNaming) row.matches.emplace_back(chart, *firstNaming);
        }
    }

    // Rows are read front to back, so rows pushed in front come first, each with its free values
    // back in list order.
    Table result() const {
        Table out;
        out.reserve(rows_.size());
        for (const Row& row : rows_) {
            out.push_back(TableItem{row.elname, row.element, row.etype, row.cname,
                                    row.fvals.list(), row.matches});
        }
        return out;
    }

private:
    // A table row plus its name and chart in normal form, kept so index updates need no cleaning
    // again.
    struct Row {
        std::string elname;
        ElementType element;
        ValueType etype;
        std::string cname;
        FreeValues fvals;
        std::vector<Match> matches;
        std::string cleanName;
        std::string cleanChart;
    };

    using NameChart = std::pair<std::string, std::string>;

    // Keys start at front_ for the first row and rise by one per row, so key minus front_ is the
    // deque index; e.g. after two rows go in front, front_ is -2 and key 0 sits at index 2.
    Row& at(long key) { return rows_[static_cast<size_t>(key - front_)]; }

    // The returned reference stays valid later, as unordered_map keeps its elements in place when
    // others are inserted.
    const std::string& cleaned(const std::string& text) {
        auto it = cleanCache_.find(text);
        if (it == cleanCache_.end()) it = cleanCache_.emplace(text, cleanUpComName(text)).first;
        return it->second;
    }

    Row makeRow(const TableItem& item) {
        return Row{item.elname, item.element,  item.etype,          item.cname,
                   FreeValues(item.fvals),      item.matches, cleanUpComName(item.elname),
                   cleaned(item.cname)};
    }

    void index(const Row& row, long key) {
        // names_ counts rows per normal-form name, exact_ keys rows by name as written, byChart_
        // by normal-form name and chart; each std::set keeps keys ordered, so begin() is the
        // frontmost row and rbegin() the backmost.
        ++names_[row.cleanName];
        exact_[row.elname].insert(key);
        byChart_[NameChart(row.cleanName, row.cleanChart)].insert(key);
    }

    void pushBack(const TableItem& item) {
        rows_.push_back(makeRow(item));
        // The new back row's key is front_ plus its deque index.
        index(rows_.back(), front_ + static_cast<long>(rows_.size()) - 1);
    }

    void pushFront(const TableItem& item) {
        rows_.push_front(makeRow(item));
        // front_ drops first, so the new row takes the key one below the old first row's.
        --front_;
        index(rows_.front(), front_);
    }

    // Whether a row from the given key on has this name and chart (both in
    // normal form already).
    bool holdsFrom(const std::string& cleanName, const std::string& cleanChart, long key) const {
        auto it = byChart_.find(NameChart(cleanName, cleanChart));
        // Only the largest key of that name and chart matters: some row from the given key on
        // exists exactly when it is at least the key.
        return it != byChart_.end() && !it->second.empty() && *it->second.rbegin() >= key;
    }

    // The first row named exactly `name` takes the merged entry; with no such
    // row the entry is dropped.
    void mergeInto(const std::string& name, ValueType type, const std::string& chart,
                   const std::vector<std::string>& values) {
        auto same = exact_.find(name);
        if (same == exact_.end() || same->second.empty()) return;
        // The frontmost row of that exact name takes the merge.
        long key = *same->second.begin();
        Row& row = at(key);
        // An Either row becomes a signal; a variable stays a variable.
        if (row.element == ElementType::Either) row.element = ElementType::Sig;
        row.etype = getNewValType(row.etype, type);
        // The row moves to the entry's chart, so its byChart_ entry moves with it; otherwise
        // holdsFrom would still answer for the old chart.
        if (row.cname != chart) {
            byChart_[NameChart(row.cleanName, row.cleanChart)].erase(key);
            row.cname = chart;
            row.cleanChart = cleaned(chart);
            byChart_[NameChart(row.cleanName, row.cleanChart)].insert(key);
        }
        row.fvals.prependMissing(values);
    }

    // The value type of a use's values in a chart.
    ValueType valueTypeOf(const std::vector<std::string>& values, const std::string& cleanChart) {
        std::vector<ValueType> types;
        types.reserve(values.size());
        for (const std::string& value : values) {
            // A value with no row in this chart is typed by its own text.
            if (!holdsFrom(value, cleanChart, front_)) {
                types.push_back(getValType(value));
                continue;
            }
            // Otherwise the first row of exactly that name that is a signal, or whose stored chart
            // equals the chart's normal form, gives the type; with none the type is Unknown.
            ValueType type = notFoundItem().etype;
            auto same = exact_.find(value);
            if (same != exact_.end()) {
                for (long key : same->second) {
                    const Row& row = at(key);
                    if (row.element == ElementType::Sig || row.cname == cleanChart) {
                        type = row.etype;
                        break;
                    }
                }
            }
            types.push_back(type);
        }
        // No values, or values of mixed types, give Int.
        if (types.empty()) return ValueType::Int;
        return allTheSame(types) ? types.front() : ValueType::Int;
    }

    std::deque<Row> rows_;
    long front_ = 0;  // key of the first row
    std::unordered_map<std::string, int> names_;
    std::unordered_map<std::string, std::set<long>> exact_;
    std::unordered_map<NameChart, std::set<long>, PairHash> byChart_;
    std::unordered_map<std::string, std::string> cleanCache_;
};

}  // namespace

// Each signal a label's parse yields is added in normal form, typed Unknown with no values, and
// names the parser failed on are skipped. Labels go in order, so a later label's new signal lands
// in front of an earlier one's.
Table addSigsToTable(const Table& table, const std::vector<LabelPair>& labels) {
    TableBuilder builder(table);
    for (const auto& [chart, label] : labels) {
        for (const std::string& name : labels::getSigFromCom(labels::runParse(label))) {
            std::string clean = cleanUpComName(name);
            if (hasParseError(clean)) continue;
            builder.addSigEntry(clean, ValueType::Unknown, chart, {});
        }
    }
    return builder.result();
}

// Each variable test or assignment, label by label in order, goes to applyUse with name and values
// in normal form.
Table addComVarsToTable(const Table& table, const std::vector<LabelPair>& labels) {
    TableBuilder builder(table);
    for (const auto& [chart, label] : labels) {
        for (const auto& [name, values] : labels::getVarAndValFromCom(labels::runParse(label))) {
            std::string clean = cleanUpComName(name);
            if (hasParseError(clean)) continue;
            builder.applyUse(chart, clean, cleanUpComNames(values));
        }
    }
    return builder.result();
}

// ---------------------------------------------------------------------------
// Single-row steps and the rest of the vocabulary

VarValues cleanUpVarName(const VarValues& pair) {
    return {cleanUpComName(pair.first), cleanUpComNames(pair.second)};
}

std::vector<VarValues> cleanUpVarNames(const std::vector<VarValues>& pairs) {
    std::vector<VarValues> out;
    out.reserve(pairs.size());
    for (const VarValues& pair : pairs) out.push_back(cleanUpVarName(pair));
    return out;
}

std::vector<std::string> getCNames(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::vector<std::string> out;
    for (const auto& pair : pairs) out.push_back(pair.first);
    return out;
}

std::vector<std::string> getComs(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::vector<std::string> out;
    for (const auto& pair : pairs) out.push_back(pair.second);
    return out;
}

ElementType getNewElType(ElementType oldType, ElementType newType) {
    // Either yields to the new kind; any other kind is kept.
    return oldType == ElementType::Either ? newType : oldType;
}

Table addTableItem(const Table& table, const TableItem& entry, char flag) {
    // Flag s looks for the name in any chart, any other flag in the entry's chart; a held entry is
    // merged into the table, otherwise it goes in front.
    bool holds = flag == 's' ? tableContainsSig(table, entry.elname)
                             : tableContainsItem(table, entry.elname, entry.cname);
    if (holds) return updateTableItem(table, entry.elname, entry.cname, entry);
    Table out{entry};
    out.insert(out.end(), table.begin(), table.end());
    return out;
}

Table updateTableItem(const Table& table, const std::string& name, const std::string&,
                      const TableItem& entry) {
    Table out = table;
    for (TableItem& row : out) {
        // The first row whose stored name equals the given name, whatever its chart, takes the
        // merge; with none the table comes back unchanged.
        if (row.elname != name) continue;
        TableItem merged;
        merged.elname = entry.elname;
        merged.element = getNewElType(row.element, entry.element);
        merged.etype = getNewValType(row.etype, entry.etype);
        // The entry's name and chart replace the row's, while kinds and types merge through
        // getNewElType and getNewValType.
        merged.cname = entry.cname;
        merged.fvals = addIfNotIn(entry.fvals, row.fvals);
        merged.matches = addIfNotIn(entry.matches, row.matches);
        row = std::move(merged);
        break;
    }
    return out;
}

Table doUpdateTable(const Table& table, const std::string& name, const std::string& chart,
                    const TableItem& entry) {
    return updateTableItem(table, name, chart, entry);
}

ValueType getTableItemVType(const TableItem& row) { return row.etype; }

ValueType getAllValTypes(const std::vector<std::string>& values) {
    // No values give Free, unlike getAllValTypes2; values of mixed types also give Free. Values
    // all of one type give Int when the first is all digits, e.g. 1 and 2 give Int while a and b
    // give Free.
    if (values.empty()) return ValueType::Free;
    ValueType first = getValType(values.front());
    for (const std::string& v : values) {
        if (getValType(v) != first) return ValueType::Free;
    }
    return allNums(values.front()) ? ValueType::Int : ValueType::Free;
}

std::string getFirstItemFromFBList(const std::string& text) {
    // The chart name of a feedback list is its first comma field; the empty text gives the empty
    // string.
    std::vector<std::string> fields = sfields2(',', text);
    return fields.empty() ? std::string() : fields.front();
}

std::vector<std::string> getFBSignalsFromList(const std::string& text) {
    std::vector<std::string> fields = sfields2(',', text);
    // The signal names are every field after the first.
    if (!fields.empty()) fields.erase(fields.begin());
    return fields;
}

}  // namespace qob::symbols
