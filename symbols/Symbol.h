// The signal and variable table of the syntax check.
//
// The table lists every signal and variable of the chart hierarchy: one row
// per declared local variable, then the fed-back signals, the signals named in
// the transition labels and the variables that the labels test or assign.
// `doResolveTable` then links each row to the rows its free values name and
// settles every row's value type.
//
// The table is an ordered list and its order is part of its meaning: every
// look-up scans from the front and the first fitting row wins, new rows from
// labels go to the front, fed-back signals to the end, and a merge replaces a
// row in place. Every operation returns a new table and leaves its input as
// it was.
//
// Building and resolving use hash indexes built once per step, so a large
// hierarchy (or a variable given many values) costs near-linear time; the
// result is row for row the one the plain front-to-back scans give.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qob::symbols {

// What a name denotes. `Either` is carried only by the not-found row.
enum class ElementType { Var, Sig, Either };
// The kind of values a name takes. `NonVCS`: a signal that carries no value.
enum class ValueType { Int, Free, Unknown, NonVCS };

// "Var", "Sig", "Either".
std::string showElementType(ElementType type);
// "Int", "Free", "Unknown", "NonVCS".
std::string showValueType(ValueType type);

// (chart name, row name): a row that a row's values refer to.
using Match = std::pair<std::string, std::string>;

// One row of the table. Rows have no equality of their own; they are found
// through their fields.
struct TableItem {
    std::string elname;
    ElementType element = ElementType::Var;
    ValueType etype = ValueType::Unknown;
    std::string cname;                 // chart that declared or (last) used the name
    std::vector<std::string> fvals;    // free values
    std::vector<Match> matches;
};

using Table = std::vector<TableItem>;

// (chart name, transition label text).
using LabelPair = std::pair<std::string, std::string>;

// ---------------------------------------------------------------------------
// Building and resolving, in the order the syntax check runs them.

// The row of a declared variable: `Int` without free values for a numeric or
// empty initial value, else `Free` with the initial value as its free value.
TableItem makeTableEntry(const std::string& name, const std::string& chart,
                         const std::string& initial);
// Appends the fed-back signals of "chart,sig1,sig2,..." as `Sig` rows, without
// looking the names up. An empty text leaves the table as it is.
Table addFeedbackSigs(const Table& table, const std::string& feedback);
// Adds (or merges) the signals named in the labels.
Table addSigsToTable(const Table& table, const std::vector<LabelPair>& labels);
// Applies the variable tests and assignments of the labels.
Table addComVarsToTable(const Table& table, const std::vector<LabelPair>& labels);
// The fixed sequence of resolution passes.
Table doResolveTable(const Table& table);

// ---------------------------------------------------------------------------
// Value types, names and lists.

// The merge rule of value types (old, new).
ValueType getNewValType(ValueType oldType, ValueType newType);
// A variable's value type after a use with the given values (name normal form).
ValueType checkType(ValueType oldType, const std::vector<std::string>& values);
// `Int` for a numeric text, else `Free`.
ValueType getValType(const std::string& text);
// No free value for a numeric text, else the text itself.
std::vector<std::string> getFreeVals(const std::string& text);
// True when every element equals the next (also for zero or one element).
bool allTheSame(const std::vector<ValueType>& types);

// True when every character is a decimal digit; the empty text counts.
bool allNums(const std::string& text);
bool allAreNums(const std::vector<std::string>& texts);

// Name normal form: only the letters (A-Z, a-z, Latin-1 letters) and decimal
// digits of a text, in order.
std::string cleanUpComName(const std::string& text);
std::vector<std::string> cleanUpComNames(const std::vector<std::string>& texts);

// A (variable name, values) pair with the name and every value in normal
// form; the same for every pair of a list.
using VarValues = std::pair<std::string, std::vector<std::string>>;
VarValues cleanUpVarName(const VarValues& pair);
std::vector<VarValues> cleanUpVarNames(const std::vector<VarValues>& pairs);

// The chart names, resp. the labels, of (chart name, label) pairs, in order.
std::vector<std::string> getCNames(const std::vector<std::pair<std::string, std::string>>& pairs);
std::vector<std::string> getComs(const std::vector<std::pair<std::string, std::string>>& pairs);

// The failed-parse marker in normal form ("ParseError" or "ParseError : ").
bool hasParseError(const std::string& text);

// Splits a text at a separator: no fields for the empty text, no empty last
// field after a trailing separator.
std::vector<std::string> sfields2(char separator, const std::string& text);

// Drops every element that occurs again later; the rest keep their order.
std::vector<std::string> removeDupes(const std::vector<std::string>& texts);

// removeDupes for any element type with an equality.
template <class T>
std::vector<T> removeDupesFromList(const std::vector<T>& list) {
    std::vector<T> out;
    for (size_t i = 0; i < list.size(); ++i) {
        bool later = false;
        for (size_t j = i + 1; j < list.size() && !later; ++j) later = list[j] == list[i];
        if (!later) out.push_back(list[i]);
    }
    return out;
}

// The lists joined in order.
template <class T>
std::vector<T> combineLists(const std::vector<std::vector<T>>& lists) {
    std::vector<T> out;
    for (const std::vector<T>& list : lists) out.insert(out.end(), list.begin(), list.end());
    return out;
}

template <class T, class U>
bool listContains(const std::vector<T>& list, const U& value) {
    for (const T& element : list) {
        if (element == value) return true;
    }
    return false;
}

// Membership, with the value first.
template <class T, class U>
bool isElement(const U& value, const std::vector<T>& list) {
    return listContains(list, value);
}
template <class T, class U>
bool isInRest(const U& value, const std::vector<T>& list) {
    return listContains(list, value);
}

// The elements of xs that ys does not hold (repeats kept), followed by ys.
template <class T>
std::vector<T> addIfNotIn(const std::vector<T>& xs, const std::vector<T>& ys) {
    std::vector<T> out;
    for (const T& x : xs) {
        if (!listContains(ys, x)) out.push_back(x);
    }
    out.insert(out.end(), ys.begin(), ys.end());
    return out;
}

// ---------------------------------------------------------------------------
// Single-row steps of the building stage.

// Adds one entry: with the flag 's' the table holds it when a row of its name
// exists in any chart, with another flag only in its own chart; a held entry
// is merged with updateTableItem, any other is put in front of the table.
Table addTableItem(const Table& table, const TableItem& entry, char flag);
// Merges the entry into the first row named exactly `name` (the chart takes
// no part in the search); without such a row the table comes back unchanged.
Table updateTableItem(const Table& table, const std::string& name, const std::string& chart,
                      const TableItem& entry);
// The same as updateTableItem.
Table doUpdateTable(const Table& table, const std::string& name, const std::string& chart,
                    const TableItem& entry);
// The element rule of a merge: Var and Sig stay, Either takes the new one.
ElementType getNewElType(ElementType oldType, ElementType newType);
// A row's value type.
ValueType getTableItemVType(const TableItem& row);
// `Int` when every value has the value type of the first and the first is
// numeric, else `Free` (also for no values).
ValueType getAllValTypes(const std::vector<std::string>& values);
// The first field, resp. the further fields, of a feedback text split at
// commas ("" and nothing for the empty text).
std::string getFirstItemFromFBList(const std::string& text);
std::vector<std::string> getFBSignalsFromList(const std::string& text);

// ---------------------------------------------------------------------------
// Look-ups (front to back, first fitting row).

// A row whose name equals the name, both in normal form.
bool tableContainsSig(const Table& table, const std::string& name);
// A row whose name and chart equal the name and chart, all in normal form.
bool tableContainsItem(const Table& table, const std::string& name, const std::string& chart);
// The first row named exactly `cleanUpComName(name)` that is a signal or whose
// chart is exactly `cleanUpComName(chart)`; else the not-found row.
TableItem getTableItem(const Table& table, const std::string& name, const std::string& chart);
// The first row named exactly `cleanUpComName(name)`; else the not-found row.
TableItem getTableItem2(const Table& table, const std::string& name);
// "Error!", `Either`, `Unknown`, chart "?", no free values, no matches.
TableItem notFoundItem();
// The value type of one value of a use in a chart: the type of the row it
// names in that chart, else `Int` for a number and `Free` for anything else.
ValueType getValType2(const Table& table, const std::string& chart, const std::string& value);
// The type of every value when they agree, else `Int`. Needs one value.
ValueType getAllValTypes2(const std::vector<std::string>& values, const Table& table,
                          const std::string& chart);

}  // namespace qob::symbols
