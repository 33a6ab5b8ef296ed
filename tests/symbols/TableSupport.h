// Building blocks for the table tests: short row makers, row equality and a
// readable text of a table for failure messages.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "symbols/Symbol.h"

namespace qob::symbols {

bool operator==(const TableItem& a, const TableItem& b);
inline bool operator!=(const TableItem& a, const TableItem& b) { return !(a == b); }
void PrintTo(const TableItem& item, std::ostream* os);

}  // namespace qob::symbols

namespace qobtest {

using qob::symbols::ElementType;
using qob::symbols::Match;
using qob::symbols::Table;
using qob::symbols::TableItem;
using qob::symbols::ValueType;

TableItem row(const std::string& name, ElementType element, ValueType type,
              const std::string& chart, std::vector<std::string> fvals = {},
              std::vector<Match> matches = {});

// The names of the rows, in order.
std::vector<std::string> namesOf(const Table& table);
// The first row of that name and chart (fails the test when there is none).
const TableItem& find(const Table& table, const std::string& name, const std::string& chart);

}  // namespace qobtest
