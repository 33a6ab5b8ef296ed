/*
 * Queries over a resolved table of rows, where each row has a name, an element kind, a value type,
 * a chart, its free values and its matches, and each match is a (chart, name) pair. Lookups by
 * name use only the first row with that name, and several tests look only at a row's first match.
 * Variables joined by their first matches are grouped under one "Int" or "FVal" type name.
 * Free-typed signals get "FSval" names that spread along their matches to later signals, and
 * values are then gathered, merged and deduplicated per type name. Every query only reads the
 * table, except doTest, which writes to standard output.
 */
#include "symbols/TableQueries.h"

#include <iostream>

#include "model/ADT.h"

namespace qob::symbols {

// Field-by-field equality; the free values must match in the same order.
bool operator==(const MatchItem& a, const MatchItem& b) {
    return a.name == b.name && a.type == b.type && a.fvals == b.fvals;
}

bool operator==(const TypeTriple& a, const TypeTriple& b) {
    return a.name == b.name && a.typeName == b.typeName && a.values == b.values;
}

namespace {

// A run of rows of a table: a whole table or one of its tails.
struct Rows {
    // Pointers into a table's contiguous storage, so a tail can be searched without copying rows;
    // they are valid only while that table is not resized.
    const TableItem* first;
    const TableItem* last;
    const TableItem* begin() const { return first; }
    const TableItem* end() const { return last; }
};

Rows allRows(const Table& table) { return Rows{table.data(), table.data() + table.size()}; }

// Only the first row with exactly this name counts: if that row has no matches, the result is
// empty even when a later row with the same name has some.
std::vector<Match> listMatchesIn(const std::string& name, Rows rows) {
    for (const TableItem& item : rows) {
        if (item.elname == name) return item.matches;
    }
    return {};
}

// The query name goes through cleanUpComName, but row names are compared as stored.
bool isVariableIn(const std::string& name, Rows rows) {
    std::string clean = cleanUpComName(name);
    for (const TableItem& item : rows) {
        if (item.element == ElementType::Var && item.elname == clean) return true;
    }
    return false;
}

std::vector<std::string> matchedNames(const std::vector<Match>& matches) {
    std::vector<std::string> names;
    for (const Match& m : matches) names.push_back(m.second);
    return names;
}

// `pairs` is taken by value because later entries are rewritten in place while the loop runs. Each
// output pair keeps the type of its input pair unless that type is the free-type text.
std::vector<SigType> matchFTypesIn(Rows rows, std::vector<SigType> pairs) {
    std::vector<SigType> out;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const auto [signal, type] = pairs[i];
        if (type != showValueType(ValueType::Free)) {
            out.emplace_back(signal, type);
            continue;
        }
        // A free signal gets its own type name, e.g. signal "a" becomes "FSvala", before any
        // sharing is worked out.
        std::string typeName = makeSigType(signal);
        out.emplace_back(signal, typeName);
        // Match names are followed two steps: the signal's direct matches, then the matches of
        // those names, each looked up by first row within `rows`.
        std::vector<Match> matches = listMatchesIn(signal, rows);
        if (matches.empty()) continue;
        std::vector<std::string> names = matchedNames(matches);
        std::vector<Match> further;
        for (const std::string& n : names) {
            std::vector<Match> ms = listMatchesIn(n, rows);
            further.insert(further.end(), ms.begin(), ms.end());
        }
        std::vector<std::string> furtherNames = matchedNames(further);
        names.insert(names.end(), furtherNames.begin(), furtherNames.end());
        std::vector<std::string> sharing;
        // Names that are variables within `rows` keep their own types; only the remaining names
        // take the signal's type name. A duplicate name does no harm because shareType only tests
        // membership.
        for (const std::string& n : names) {
            if (!isVariableIn(n, rows)) sharing.push_back(n);
        }
        // Only pairs after position i are renamed, so an earlier pair that matches this signal
        // keeps its own type. A renamed pair reaches the output with the shared name when its turn
        // comes, as long as that name differs from the free-type text.
        std::vector<SigType> rest(pairs.begin() + static_cast<long>(i) + 1, pairs.end());
        rest = shareType(typeName, sharing, rest);
        std::copy(rest.begin(), rest.end(), pairs.begin() + static_cast<long>(i) + 1);
    }
    return out;
}

template <class T, class Show>
std::string listText(const std::vector<T>& items, Show show) {
    std::string text = "[";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += ",";
        text += show(items[i]);
    }
    return text + "]";
}

std::string textsText(const std::vector<std::string>& texts) {
    return listText(texts, [](const std::string& t) { return quotedForm(t); });
}

std::string matchesText(const std::vector<Match>& matches) {
    return listText(matches, [](const Match& m) {
        return "(" + quotedForm(m.first) + "," + quotedForm(m.second) + ")";
    });
}

std::string tripleText(const TypeTriple& t) {
    return "(" + quotedForm(t.name) + "," + quotedForm(t.typeName) + "," + textsText(t.values) + ")";
}

std::string matchItemText(const MatchItem& m) {
    return "(" + quotedForm(m.name) + "," + showValueType(m.type) + "," + textsText(m.fvals) + ")";
}

MatchItem matchItemOf(const TableItem& t) { return MatchItem{t.elname, t.etype, t.fvals}; }

}  // namespace

// ---------------------------------------------------------------------------
// Match lists

std::vector<Match> listMatches(const std::string& name, const Table& table) {
    return listMatchesIn(name, allRows(table));
}

// Empty when the first row with that name has no matches, even if a later row with the same name
// has some.
bool anyMatches(const std::string& name, const Table& table) {
    return !listMatches(name, table).empty();
}

// The match lists of the names in turn, concatenated; duplicates are kept.
std::vector<Match> makeMatchList(const std::vector<std::string>& names, const Table& table) {
    std::vector<Match> out;
    for (const std::string& name : names) {
        std::vector<Match> ms = listMatches(name, table);
        out.insert(out.end(), ms.begin(), ms.end());
    }
    return out;
}

bool isInMatchList(const std::vector<Match>& matches, const std::string& name,
                   const std::string& chart) {
    // The Match is built as (chart, name), the reverse of the parameter order.
    return !matches.empty() && matches.front() == Match(chart, name);
}

bool isVariable(const std::string& name, const Table& table) {
    return isVariableIn(name, allRows(table));
}

std::vector<std::string> dropVars(const std::vector<std::string>& names, const Table& table) {
    std::vector<std::string> out;
    for (const std::string& name : names) {
        if (!isVariable(name, table)) out.push_back(name);
    }
    return out;
}

// A matched name that is not a Var row counts as a signal here, including a name that no row
// carries.
bool anySigsInMatches(const std::vector<Match>& matches, const Table& table) {
    for (const Match& m : matches) {
        if (!isVariable(m.second, table)) return true;
    }
    return false;
}

bool anyVarsInMatches(const std::vector<Match>& matches, const Table& table) {
    for (const Match& m : matches) {
        if (isVariable(m.second, table)) return true;
    }
    return false;
}

std::string getSigMatchFromMatches(const std::vector<Match>& matches, const Table& table) {
    for (const Match& m : matches) {
        if (!isVariable(m.second, table)) return m.second;
    }
    return "";
}

std::vector<NamePair> getAllVarsInMatches(const std::vector<Match>& matches,
                                          const std::string& name, const Table& table) {
    std::vector<NamePair> out;
    for (const Match& m : matches) {
        if (isVariable(m.second, table)) out.emplace_back(m.second, name);
    }
    return out;
}

// Rows that are not Var rows (signals and unsettled rows) each yield one pair per matched
// variable.
std::vector<NamePair> getSigVarMatches(const Table& items, const Table& table) {
    std::vector<NamePair> out;
    for (const TableItem& item : items) {
        if (item.element == ElementType::Var || item.matches.empty() ||
            !anyVarsInMatches(item.matches, table)) {
            continue;
        }
        std::vector<NamePair> pairs = getAllVarsInMatches(item.matches, item.elname, table);
        out.insert(out.end(), pairs.begin(), pairs.end());
    }
    return out;
}

// Yields at most one pair per row that is not a signal: the row's name with the first non-variable
// name it matches.
std::vector<NamePair> getVarSigMatches(const Table& items, const Table& table) {
    std::vector<NamePair> out;
    for (const TableItem& item : items) {
        if (item.element == ElementType::Sig || item.matches.empty() ||
            !anySigsInMatches(item.matches, table)) {
            continue;
        }
        out.emplace_back(item.elname, getSigMatchFromMatches(item.matches, table));
    }
    return out;
}

namespace {

// The variables of the table for which the test holds, as match items.
template <class Test>
std::vector<MatchItem> variablesWhere(const Table& table, Test test) {
    std::vector<MatchItem> out;
    for (const TableItem& t : table) {
        if (t.element == ElementType::Var && test(t)) out.push_back(matchItemOf(t));
    }
    return out;
}

}  // namespace

std::vector<MatchItem> getMatchedItems(const Table& table, const TableItem& item) {
    return variablesWhere(table, [&](const TableItem& t) {
        // Keeps variable t when t's first match is (item's chart, item's name), so t points back
        // at item.
        return isInMatchList(t.matches, item.elname, item.cname);
    });
}

std::vector<MatchItem> getMatchItems(const Table& table, const TableItem& item) {
    return variablesWhere(table, [&](const TableItem& t) {
        // The direction is reversed here: keeps each variable whose chart and name equal item's
        // first match. This is usually one row, but can be more when rows repeat a chart and name.
        return isInMatchList(item.matches, t.elname, t.cname);
    });
}

// ---------------------------------------------------------------------------
// Variables of one chart

namespace {

bool isVarOfTypeInChart(const TableItem& item, ValueType type, const std::string& chart) {
    return item.element == ElementType::Var && item.etype == type && item.cname == chart;
}

bool anyVarOfTypeInChart(const Table& table, ValueType type, const std::string& chart) {
    for (const TableItem& item : table) {
        if (isVarOfTypeInChart(item, type, chart)) return true;
    }
    return false;
}

}  // namespace

bool isFreeVarInChart(const TableItem& item, const std::string& chart) {
    return isVarOfTypeInChart(item, ValueType::Free, chart);
}

bool anyFreeVarsInChart(const Table& table, const std::string& chart) {
    return anyVarOfTypeInChart(table, ValueType::Free, chart);
}

// Entries come in table order, one per free variable of the chart, pairing its name with its free
// values.
std::vector<FreeVarEntry> getAllFreeVarsInChart(const Table& table, const std::string& chart) {
    std::vector<FreeVarEntry> out;
    for (const TableItem& item : table) {
        if (isFreeVarInChart(item, chart)) out.push_back(getFreeVarInfo(item));
    }
    return out;
}

FreeVarEntry getFreeVarInfo(const TableItem& item) { return {item.elname, item.fvals}; }

bool isIntVarInChart(const TableItem& item, const std::string& chart) {
    return isVarOfTypeInChart(item, ValueType::Int, chart);
}

bool anyIntVarsInChart(const Table& table, const std::string& chart) {
    return anyVarOfTypeInChart(table, ValueType::Int, chart);
}

std::vector<std::string> getAllIntVarsInChart(const Table& table, const std::string& chart) {
    std::vector<std::string> out;
    for (const TableItem& item : table) {
        if (isIntVarInChart(item, chart)) out.push_back(item.elname);
    }
    return out;
}

// ---------------------------------------------------------------------------
// Type names of matched variables

bool allIntVars(const std::vector<MatchItem>& items) {
    // Empty input counts as all Int.
    for (const MatchItem& m : items) {
        if (m.type != ValueType::Int) return false;
    }
    return true;
}

std::vector<TypeTriple> getIntItems(const std::vector<MatchItem>& items) {
    std::vector<TypeTriple> out;
    for (const MatchItem& m : items) out.push_back(TypeTriple{m.name, "Int", {}});
    return out;
}

std::vector<TypeTriple> getFreeItems(const std::vector<MatchItem>& items,
                                     const std::string& typeName,
                                     const std::vector<std::string>& values) {
    std::vector<TypeTriple> out;
    for (const MatchItem& m : items) out.push_back(TypeTriple{m.name, typeName, values});
    return out;
}

// Free values are concatenated in item order, and duplicates are kept.
std::vector<std::string> mergeFvals(const std::vector<MatchItem>& items) {
    std::vector<std::string> out;
    for (const MatchItem& m : items) out.insert(out.end(), m.fvals.begin(), m.fvals.end());
    return out;
}

std::vector<std::string> getVarNames(const std::vector<MatchItem>& items) {
    std::vector<std::string> out;
    for (const MatchItem& m : items) out.push_back(m.name);
    return out;
}

std::vector<std::string> addToList(const std::vector<std::string>& done,
                                   const std::vector<MatchItem>& a,
                                   const std::vector<MatchItem>& b, const std::string& name) {
    // Puts the row's own name first, then the names already taken, then both groups' names, and
    // passes the whole list through removeDupes.
    std::vector<std::string> all{name};
    all.insert(all.end(), done.begin(), done.end());
    for (const std::vector<MatchItem>* group : {&a, &b}) {
        std::vector<std::string> names = getVarNames(*group);
        all.insert(all.end(), names.begin(), names.end());
    }
    return removeDupes(all);
}

// Variable groups use "FVal" while signals use "FSval" (makeSigType), so a variable "x" and a
// signal "x" get different names: "FValx" and "FSvalx".
std::string makeTypeName(const std::string& name) { return "FVal" + name; }

std::string createTypeName(const MatchItem& item) { return makeTypeName(item.name); }

// Each free variable gets its own type name and values, e.g. ("x", [r, g]) gives ("x", "FValx",
// [r, g]).
std::vector<TypeTriple> makeResultTuple(const std::vector<FreeVarEntry>& entries) {
    std::vector<TypeTriple> out;
    for (const auto& [name, values] : entries) {
        out.push_back(TypeTriple{name, makeTypeName(name), values});
    }
    return out;
}

std::vector<TypeTriple> addItems(const std::vector<MatchItem>& a, const std::vector<MatchItem>& b,
                                 const MatchItem& own) {
    std::vector<TypeTriple> out;
    // Empty groups pass allIntVars, so a lone Int variable with no matches yields just its own
    // ("name", "Int") triple.
    if (allIntVars(a) && allIntVars(b) && own.type == ValueType::Int) {
        out = getIntItems(a);
        std::vector<TypeTriple> more = getIntItems(b);
        out.insert(out.end(), more.begin(), more.end());
        out.push_back(TypeTriple{own.name, "Int", {}});
        return out;
    }
    // If any member is not Int, every member, including Int ones, shares own's type name. For
    // example, own x (Free, [r, g]) with a = [y (Int)] gives y and x both "FValx" with the values
    // [r, g] after removeDupes.
    std::string typeName = makeTypeName(own.name);
    std::vector<std::string> values = mergeFvals(a);
    std::vector<std::string> fromB = mergeFvals(b);
    values.insert(values.end(), fromB.begin(), fromB.end());
    values.insert(values.end(), own.fvals.begin(), own.fvals.end());
    values = removeDupes(values);
    out = getFreeItems(a, typeName, values);
    std::vector<TypeTriple> more = getFreeItems(b, typeName, values);
    out.insert(out.end(), more.begin(), more.end());
    out.push_back(TypeTriple{own.name, typeName, values});
    return out;
}

std::vector<TypeTriple> getVarNamesAndTypes(const Table& table,
                                            const std::vector<std::string>& done,
                                            const Table& items, const std::string& chart) {
    std::vector<TypeTriple> out;
    std::vector<std::string> taken = done;
    // Rows are grouped in items order; a row already placed in an earlier group is skipped by
    // name. Group members come from the whole table, so they can belong to other charts.
    for (const TableItem& t : items) {
        if (listContains(taken, t.elname) || t.etype == ValueType::NonVCS ||
            t.element == ElementType::Sig || t.cname != chart) {
            continue;
        }
        std::vector<MatchItem> a = getMatchItems(table, t);
        std::vector<MatchItem> b = getMatchedItems(table, t);
        std::vector<TypeTriple> group = addItems(a, b, matchItemOf(t));
        out.insert(out.end(), group.begin(), group.end());
        // Adds the group's members to the taken names so that a matched variable later in items
        // does not open a second group.
        taken = addToList(taken, a, b, t.elname);
    }
    return out;
}

// ---------------------------------------------------------------------------
// Signal type names and values

std::string makeSigType(const std::string& name) { return "FSval" + name; }

std::vector<SigType> makeSigList(const Table& table) {
    // An empty table gives an empty list.
    if (table.empty()) return {};
    std::vector<SigType> out;
    // The first row's pair is not put through matchFTypesIn here; getSigTypeList's final pass
    // resolves it.
    if (table.front().element == ElementType::Sig) {
        out.emplace_back(table.front().elname, showValueType(table.front().etype));
    }
    // The rest's list: each tail of the table, the shortest first, takes the
    // signal pair of its first row and goes through matchFTypes with the
    // tail as its look-up table.
    std::vector<SigType> rest;
    // Worked case: rows [z, a (free signal matching b), b (free signal)]. At i=2 the list [(b,
    // free)] becomes [(b, FSvalb)]. At i=1 it is [(a, free), (b, FSvalb)]; a becomes FSvala, and
    // b, found in a's matches and not a variable, is overwritten to FSvala.
    for (size_t i = table.size(); i-- > 1;) {
        const TableItem& item = table[i];
        if (item.element == ElementType::Sig) {
            rest.insert(rest.begin(), SigType(item.elname, showValueType(item.etype)));
        }
        // Within a pass, a name counts as a variable only if its Var row lies inside this tail,
        // and a signal's matches are read from the first row with its name in the tail.
        rest = matchFTypesIn(Rows{table.data() + i, table.data() + table.size()}, rest);
    }
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

std::vector<SigType> getSigTypeList(const Table& table) {
    if (table.empty()) return {};
    // A last pass over the whole table resolves pairs still holding the free-type text, such as
    // the first row's. Their sharing can overwrite later pairs' names.
    return matchFTypes(table, makeSigList(table));
}

std::vector<SigType> shareType(const std::string& typeName, const std::vector<std::string>& names,
                               const std::vector<SigType>& pairs) {
    std::vector<SigType> out;
    for (const SigType& p : pairs) {
        // Order is kept; only the type of each pair whose name is listed changes, whatever that
        // type was before.
        out.emplace_back(p.first, listContains(names, p.first) ? typeName : p.second);
    }
    return out;
}

std::vector<SigType> matchFTypes(const Table& table, const std::vector<SigType>& pairs) {
    return matchFTypesIn(allRows(table), pairs);
}

// The first row with both this chart and this name; empty when none.
std::vector<std::string> getMyFVals(const std::string& chart, const std::string& name,
                                    const Table& table) {
    for (const TableItem& item : table) {
        if (item.cname == chart && item.elname == name) return item.fvals;
    }
    return {};
}

std::vector<std::string> getMatchedFVals(const std::vector<Match>& matches, const Table& table) {
    std::vector<std::string> out;
    for (const Match& m : matches) {
        std::vector<std::string> vs = getMyFVals(m.first, m.second, table);
        out.insert(out.end(), vs.begin(), vs.end());
    }
    return out;
}

// Every row with that name adds its free values and those of its matched rows. Every row that
// matches the name adds its own free values. Duplicates are kept.
std::vector<std::string> getFTVals(const std::string& name, const Table& items, const Table& table) {
    std::vector<std::string> out;
    for (const TableItem& t : items) {
        if (t.elname == name) {
            out.insert(out.end(), t.fvals.begin(), t.fvals.end());
            std::vector<std::string> matched = getMatchedFVals(t.matches, table);
            out.insert(out.end(), matched.begin(), matched.end());
        } else if (listContains(matchedNames(t.matches), name)) {
            out.insert(out.end(), t.fvals.begin(), t.fvals.end());
        }
    }
    return out;
}

std::vector<TypeValues> getSigTypeAndVals(const std::vector<SigType>& pairs, const Table& table) {
    std::vector<TypeValues> out;
    for (const auto& [signal, typeName] : pairs) {
        // Keyed by type name, so signals that share one "FSval" name give several entries under
        // the same key.
        if (typeName == "NonVCS" || typeName == "Int") continue;
        out.emplace_back(typeName, getFTVals(signal, table, table));
    }
    return out;
}

// Keeps only the last entry of each key, in order. For example, [(T,[1]),(U,[2]),(T,[3])] gives
// [(U,[2]),(T,[3])].
std::vector<TypeValues> removeDupeSigs(const std::vector<TypeValues>& pairs) {
    std::vector<TypeValues> out;
    for (size_t i = 0; i < pairs.size(); ++i) {
        bool again = false;
        for (size_t j = i + 1; j < pairs.size() && !again; ++j) {
            again = pairs[j].first == pairs[i].first;
        }
        if (!again) out.push_back(pairs[i]);
    }
    return out;
}

// Each entry with the accumulator's key is put in front of the values gathered so far. For
// example, entries (T,[1]) and (T,[3]) with accumulator (T,[3]) give [3,1,3], so the accumulator's
// own values can appear twice.
TypeValues doSigValMerge(const std::vector<TypeValues>& pairs, const TypeValues& accumulator) {
    TypeValues acc = accumulator;
    for (const auto& [key, values] : pairs) {
        if (key != acc.first) continue;
        std::vector<std::string> merged = values;
        merged.insert(merged.end(), acc.second.begin(), acc.second.end());
        acc.second = std::move(merged);
    }
    return acc;
}

std::vector<TypeValues> mergeSigVals(const std::vector<TypeValues>& all,
                                     const std::vector<TypeValues>& keys) {
    std::vector<TypeValues> out;
    for (const TypeValues& key : keys) out.push_back(doSigValMerge(all, key));
    return out;
}

std::vector<TypeValues> cleanUpSigVals(const std::vector<TypeValues>& pairs) {
    std::vector<TypeValues> out;
    // removeDupes is applied to each key's values; keys and their order stay unchanged.
    for (const auto& [key, values] : pairs) out.emplace_back(key, removeDupes(values));
    return out;
}

// ---------------------------------------------------------------------------
// Debug texts

std::string getData(const TableItem& item) {
    // Free values and matches are written in quoted list form, e.g. [("c","x")] for matches.
    const std::string sep = "\t\t";
    return item.elname + sep + showElementType(item.element) + sep + showValueType(item.etype) +
           sep + item.cname + sep + textsText(item.fvals) + sep + matchesText(item.matches) +
           "\n";
}

std::string doDisplay(const Table& table) {
    std::string text;
    // Lines in table order; an empty table gives the empty text.
    for (const TableItem& item : table) text += getData(item);
    return text;
}

void printDebug2(const std::string& text) { printDebug(quotedForm(text)); }

void doTest(const Table& table, const std::vector<std::string>& done, const Table& items) {
    std::vector<std::string> taken = done;
    // Steps through the rows like getVarNamesAndTypes, but without the chart and signal filters.
    // It stops and prints at the first row that is already taken or of type NonVCS.
    for (const TableItem& t : items) {
        if (listContains(taken, t.elname)) {
            std::cout << t.elname << "is in " << textsText(taken);
            return;
        }
        if (t.etype == ValueType::NonVCS) {
            std::cout << "got a non vvcs";
            return;
        }
        std::vector<MatchItem> a = getMatchItems(table, t);
        std::vector<MatchItem> b = getMatchedItems(table, t);
        std::cout << "got " << listText(addItems(a, b, matchItemOf(t)), tripleText)
                  << " matched items are " << listText(b, matchItemText);
        taken = addToList(taken, a, b, t.elname);
    }
    // Printed only when every row was grouped without stopping early.
    std::cout << "empty list";
}

}  // namespace qob::symbols
