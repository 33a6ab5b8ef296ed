// The table's building stage and resolution passes written as plain scans
// over the list, step by step, with no index: slow, but easy to check
// against the rules. The tests compare the indexed implementation with it.
#pragma once

#include "symbols/Symbol.h"

namespace qob::symbols::literal {

Table addSigsToTable(const Table& table, const std::vector<LabelPair>& labels);
Table addComVarsToTable(const Table& table, const std::vector<LabelPair>& labels);

// One use (chart, name, values), names and values in normal form.
Table updateTableWithSingleVar(const Table& table, const std::string& chart,
                               const std::string& name, const std::vector<std::string>& values);

// The twelve passes, each on its own, and the whole sequence.
Table resolveTableMatches(const Table& lookup, const Table& items);
Table checkForSigMatchesInFVals(const Table& lookup, const Table& items);
Table cleanIntsFromAllFVals(const Table& items);
Table dropVarMatchesToSelf(const Table& items);
Table dropSigMatchesToSelf(const Table& items);
Table removeDupeMatches(const Table& items);
Table setAllVarTypes(const Table& items);
Table checkSigsForVals(const Table& items);
Table resolveUnknownTypes(const Table& items);
Table resolveTable(const Table& lookup, const Table& items);
Table resolveMatchTypes(const Table& lookup, const Table& items);
Table resolveIntMatchTypes(const Table& lookup, const Table& items);
Table doResolveTable(const Table& table);

}  // namespace qob::symbols::literal
