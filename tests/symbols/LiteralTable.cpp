/*
 * Builds a symbol table from chart labels and resolves its types with plain scans. Signal names
 * and variable uses are parsed out of each label and folded into a copy of the table.
 * doResolveTable then chains twelve passes, each taking whole tables and returning a new one.
 * Every function takes its inputs by const reference and returns a new table, so a result depends
 * only on its arguments. Passes that take both lookup and items read facts from lookup while
 * rewriting items; doResolveTable gives each pass the previous pass's output as both.
 */
#include "tests/symbols/LiteralTable.h"

#include "labels/ComParse.h"

namespace qob::symbols::literal {

// Every cleaned signal name is collected before any is added, so the added rows cannot change
// which names are found. Each one becomes a Sig row of unknown type with no values or matches,
// tagged with the label's chart. Names for which hasParseError holds after cleaning are skipped.
Table addSigsToTable(const Table& table, const std::vector<LabelPair>& labels) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& [chart, label] : labels) {
        for (const std::string& name : labels::getSigFromCom(labels::runParse(label))) {
            std::string clean = cleanUpComName(name);
            if (!hasParseError(clean)) pairs.emplace_back(chart, clean);
        }
    }
    Table out = table;
    for (const auto& [chart, name] : pairs) {
        out = addTableItem(
            out, TableItem{name, ElementType::Sig, ValueType::Unknown, chart, {}, {}}, 's');
    }
    return out;
}

namespace {

// The free values are those with no row of their own in rest for this chart. When there are none,
// the old list comes back as it was, without removeDupes, so any repeats it holds survive until a
// later use brings a new free value.
std::vector<std::string> addFVItems(const std::vector<std::string>& old, const Table& rest,
                                    const std::vector<std::string>& values,
                                    const std::string& chart) {
    std::vector<std::string> freeValues;
    for (const std::string& v : values) {
        if (!tableContainsItem(rest, v, chart)) freeValues.push_back(v);
    }
    if (freeValues.empty()) return old;
    return removeDupes(addIfNotIn(freeValues, old));
}

// Appends at most one match: the first value that names a row of rest in this chart, paired with
// the chart. Later values that also name rows are ignored in this call.
std::vector<Match> addTableElements(const std::vector<Match>& old, const Table& rest,
                                    const std::vector<std::string>& values,
                                    const std::string& chart) {
    for (const std::string& v : values) {
        if (tableContainsItem(rest, v, chart)) {
            std::vector<Match> out = old;
            out.emplace_back(chart, v);
            return out;
        }
    }
    return old;
}

}  // namespace

// A name with no row in this chart gets a new row. Its type comes from getAllValTypes2 and its
// free values are all of the use's values.
Table updateTableWithSingleVar(const Table& table, const std::string& chart,
                               const std::string& name, const std::vector<std::string>& values) {
    if (!tableContainsItem(table, name, chart)) {
        TableItem entry{name, ElementType::Sig, getAllValTypes2(values, table, chart), chart,
                        values, {}};
        return addTableItem(table, entry, 's');
    }
    // Every row with this name is updated, whatever its chart. Reads come from table and writes go
    // to out, so one row's update never changes what the next row sees.
    Table out = table;
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].elname != name) continue;
        // rest starts at the row itself, so only rows at or after position i count as known names.
        // For rows [x@C, red@C, x@D] and a use in chart C, red is a known name for the first x but
        // a free value for the second.
        Table rest(table.begin() + static_cast<long>(i), table.end());
        TableItem& row = out[i];
        row.etype = checkType(table[i].etype, values);
        row.fvals = addFVItems(table[i].fvals, rest, values, chart);
        row.matches = addTableElements(table[i].matches, rest, values, chart);
    }
    return out;
}

// Parsing and cleaning finish before the table changes. Uses are then applied in label order, each
// through updateTableWithSingleVar on the table the previous use produced, so each use sees the
// rows, values and matches that earlier ones added.
Table addComVarsToTable(const Table& table, const std::vector<LabelPair>& labels) {
    struct Use {
        std::string chart, name;
        std::vector<std::string> values;
    };
    std::vector<Use> uses;
    for (const auto& [chart, label] : labels) {
        for (const auto& [name, values] : labels::getVarAndValFromCom(labels::runParse(label))) {
            std::string clean = cleanUpComName(name);
            // Values are cleaned as a whole list. A use whose cleaned name has a parse error is
            // dropped together with its values.
            if (!hasParseError(clean)) uses.push_back(Use{chart, clean, cleanUpComNames(values)});
        }
    }
    Table out = table;
    for (const Use& use : uses) out = updateTableWithSingleVar(out, use.chart, use.name, use.values);
    return out;
}

// ---------------------------------------------------------------------------
// Passes

Table resolveTableMatches(const Table& lookup, const Table& items) {
    Table out;
    for (const TableItem& item : items) {
        TableItem x = item;
        // m1 starts from the row's matches and gains (chart, v) for each free value that names a
        // row of lookup in the row's own chart.
        std::vector<Match> m1 = item.matches;
        for (const std::string& v : item.fvals) {
            if (tableContainsItem(lookup, v, item.cname)) m1.emplace_back(item.cname, v);
        }
        // Free values that are signals anywhere in lookup leave the free list; the others stay, in
        // order.
        x.fvals.clear();
        for (const std::string& v : item.fvals) {
            if (!tableContainsSig(lookup, v)) x.fvals.push_back(v);
        }
        x.matches = m1;
        // For each free value this appends that value's signal match, if any, then a whole copy of
        // m1, so repeats pile up. Take no prior matches and free values [a, b], where a names both
        // a row of chart C and a signal and b names neither: m1 is [(C,a)] and matches end as four
        // copies of (C,a). removeDupeMatches thins these later.
        for (const std::string& w : item.fvals) {
            if (tableContainsSig(lookup, w)) x.matches.emplace_back(item.cname, w);
            x.matches.insert(x.matches.end(), m1.begin(), m1.end());
        }
        out.push_back(x);
    }
    return out;
}

Table checkForSigMatchesInFVals(const Table& lookup, const Table& items) {
    Table out;
    for (const TableItem& item : items) {
        TableItem x = item;
        // Only rows that have free values and are not signals change; all others pass through as
        // they are.
        if (!item.fvals.empty() && item.element != ElementType::Sig) {
            x.fvals.clear();
            x.matches.clear();
            for (const std::string& w : item.fvals) {
                // Signals are looked up by cleaned name, but the free values kept are the
                // uncleaned originals.
                if (!tableContainsSig(lookup, cleanUpComName(w))) x.fvals.push_back(w);
            }
            // The old match list is repeated once per free value, each copy followed by that
            // value's cleaned signal match if it has one. With n free values, the old matches
            // therefore appear n times.
            for (const std::string& w : item.fvals) {
                x.matches.insert(x.matches.end(), item.matches.begin(), item.matches.end());
                if (tableContainsSig(lookup, cleanUpComName(w))) {
                    x.matches.emplace_back(item.cname, cleanUpComName(w));
                }
            }
        }
        out.push_back(x);
    }
    return out;
}

// Drops every free value for which allNums holds; matches and types stay as they are.
Table cleanIntsFromAllFVals(const Table& items) {
    Table out = items;
    for (TableItem& x : out) {
        std::vector<std::string> kept;
        for (const std::string& v : x.fvals) {
            if (!allNums(v)) kept.push_back(v);
        }
        x.fvals = kept;
    }
    return out;
}

namespace {

// Every row's matches without those for which drop holds.
template <class Drop>
Table dropMatches(const Table& items, Drop drop) {
    Table out = items;
    for (TableItem& x : out) {
        std::vector<Match> kept;
        for (const Match& m : x.matches) {
            if (!drop(x, m)) kept.push_back(m);
        }
        x.matches = kept;
    }
    return out;
}

}  // namespace

// Drops matches that name the row itself in its own chart. It compares cleaned names, and compares
// the row's chart with the cleaned match chart.
Table dropVarMatchesToSelf(const Table& items) {
    return dropMatches(items, [](const TableItem& x, const Match& m) {
        return cleanUpComName(m.second) == cleanUpComName(x.elname) &&
               x.cname == cleanUpComName(m.first);
    });
}

// Drops every match whose cleaned name equals the row's cleaned name, in any chart.
Table dropSigMatchesToSelf(const Table& items) {
    return dropMatches(items, [](const TableItem& x, const Match& m) {
        return cleanUpComName(m.second) == cleanUpComName(x.elname);
    });
}

Table removeDupeMatches(const Table& items) {
    Table out = items;
    for (TableItem& x : out) {
        // namesSelf can only hold when there is at least one match. The Int rule below therefore
        // needs exactly one match naming the row, plus free values for which allAreNums holds. It
        // is decided before the self match is removed.
        bool namesSelf = false;
        for (const Match& m : x.matches) {
            if (cleanUpComName(m.second) == cleanUpComName(x.elname)) namesSelf = true;
        }
        if (x.matches.size() <= 1 && namesSelf && allAreNums(x.fvals)) x.etype = ValueType::Int;
        std::vector<Match> kept;
        // A match is kept only if no equal one follows it, so the last copy survives in place:
        // [(C,a), (C,b), (C,a)] becomes [(C,b), (C,a)]. The exact (cname, elname) pair is dropped
        // with no cleaning of names.
        for (size_t i = 0; i < x.matches.size(); ++i) {
            const Match& m = x.matches[i];
            if (m == Match(x.cname, x.elname)) continue;
            bool again = false;
            for (size_t j = i + 1; j < x.matches.size(); ++j) {
                if (x.matches[j] == m) again = true;
            }
            if (!again) kept.push_back(m);
        }
        x.matches = kept;
    }
    return out;
}

Table setAllVarTypes(const Table& items) {
    Table out = items;
    for (TableItem& x : out) {
        if (x.element == ElementType::Var) {
            // Overrides any earlier type of a Var: Int without free values, Free with them.
            x.etype = x.fvals.empty() ? ValueType::Int : ValueType::Free;
        }
    }
    return out;
}

Table checkSigsForVals(const Table& items) {
    Table out = items;
    for (TableItem& x : out) {
        // Only a Free signal with neither free values nor matches becomes Int.
        if (x.element == ElementType::Sig && x.etype == ValueType::Free && x.fvals.empty() &&
            x.matches.empty()) {
            x.etype = ValueType::Int;
        }
    }
    return out;
}

// Only Unknown rows change, and the first rule that fits wins. An Unknown row without free values
// that is neither a Var nor a Sig without matches stays Unknown.
Table resolveUnknownTypes(const Table& items) {
    Table out = items;
    for (TableItem& x : out) {
        if (x.etype != ValueType::Unknown) continue;
        if (!x.fvals.empty()) {
            x.etype = ValueType::Free;
        } else if (x.element == ElementType::Var) {
            x.etype = ValueType::Int;
        } else if (x.element == ElementType::Sig && x.matches.empty()) {
            x.etype = ValueType::NonVCS;
        }
    }
    return out;
}

Table resolveTable(const Table& lookup, const Table& items) {
    // working starts as lookup and takes back each resolved row, so later items see the types
    // earlier items got in this pass. Rows further down the list are still read as they were
    // before the pass.
    Table working = lookup;
    Table out;
    for (const TableItem& item : items) {
        TableItem x = item;
        bool namesFree = false;
        // For each match, only the first working row with that chart and name counts; one Free row
        // among them is enough.
        for (const Match& m : item.matches) {
            for (const TableItem& w : working) {
                if (w.cname == m.first && w.elname == m.second) {
                    if (w.etype == ValueType::Free) namesFree = true;
                    break;
                }
            }
        }
        // Free wins over Int. A row with no matches, or one already Free, keeps its type.
        if (namesFree) {
            x.etype = ValueType::Free;
        } else if (!item.matches.empty() && item.etype != ValueType::Free) {
            x.etype = ValueType::Int;
        }
        // The result goes back into the first working row with the same name, element and chart;
        // when there is no such row, working is unchanged.
        for (TableItem& w : working) {
            if (w.elname == x.elname && w.element == x.element && w.cname == x.cname) {
                w = x;
                break;
            }
        }
        out.push_back(x);
    }
    return out;
}

namespace {

// The pairs are gathered from lookup before any row changes, so in one call a type moves only one
// step along matches. A row that gains the type here does not pass it on to the rows it matches.
Table passTypeAlongMatches(const Table& lookup, const Table& items, ValueType type) {
    std::vector<Match> pairs;
    for (const TableItem& t : lookup) {
        if (t.etype == type) pairs.insert(pairs.end(), t.matches.begin(), t.matches.end());
    }
    Table out = items;
    for (TableItem& x : out) {
        if (listContains(pairs, Match(x.cname, x.elname))) x.etype = type;
    }
    return out;
}

}  // namespace

Table resolveMatchTypes(const Table& lookup, const Table& items) {
    return passTypeAlongMatches(lookup, items, ValueType::Free);
}

Table resolveIntMatchTypes(const Table& lookup, const Table& items) {
    return passTypeAlongMatches(lookup, items, ValueType::Int);
}

// The order matters. The Int pass runs after the Free pass, so a row named by an Int row's matches
// ends as Int even if the Free pass just set it to Free.
Table doResolveTable(const Table& t0) {
    Table t1 = resolveTableMatches(t0, t0);
    Table t2 = checkForSigMatchesInFVals(t1, t1);
    Table t3 = cleanIntsFromAllFVals(t2);
    Table t4 = dropVarMatchesToSelf(t3);
    Table t5 = dropSigMatchesToSelf(t4);
    Table t6 = removeDupeMatches(t5);
    Table t7 = setAllVarTypes(t6);
    Table t8 = checkSigsForVals(t7);
    Table t9 = resolveUnknownTypes(t8);
    Table t10 = resolveTable(t9, t9);
    Table t11 = resolveMatchTypes(t10, t10);
    return resolveIntMatchTypes(t11, t11);
}

}  // namespace qob::symbols::literal
