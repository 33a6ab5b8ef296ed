/*
 * Helpers that every table test relies on: a field-by-field equality of table rows, a PrintTo that
 * gtest finds by argument lookup in the rows' namespace and uses for readable failure messages, a
 * row maker with empty free values and matches by default, the list of row names, and a lookup of
 * the first row of a name and chart.
 */
#include "tests/symbols/TableSupport.h"

#include <gtest/gtest.h>

namespace qob::symbols {

// Order matters in both lists: rows whose free values or matches hold the same entries in another
// order compare unequal.
bool operator==(const TableItem& a, const TableItem& b) {
    return a.elname == b.elname && a.element == b.element && a.etype == b.etype &&
           a.cname == b.cname && a.fvals == b.fvals && a.matches == b.matches;
}

void PrintTo(const TableItem& item, std::ostream* os) {
    *os << "{" << item.elname << " " << showElementType(item.element) << " "
        << showValueType(item.etype) << " @" << item.cname << " fvals[";
    for (const std::string& v : item.fvals) *os << "'" << v << "' ";
    *os << "] matches[";
    for (const Match& m : item.matches) *os << "(" << m.first << "," << m.second << ") ";
    *os << "]}";
}

}  // namespace qob::symbols

namespace qobtest {

TableItem row(const std::string& name, ElementType element, ValueType type,
              const std::string& chart, std::vector<std::string> fvals,
              std::vector<Match> matches) {
    return TableItem{name, element, type, chart, std::move(fvals), std::move(matches)};
}

std::vector<std::string> namesOf(const Table& table) {
    std::vector<std::string> names;
    for (const TableItem& item : table) names.push_back(item.elname);
    return names;
}

const TableItem& find(const Table& table, const std::string& name, const std::string& chart) {
    for (const TableItem& item : table) {
        if (item.elname == name && item.cname == chart) return item;
    }
    ADD_FAILURE() << "no row " << name << " in chart " << chart;
    // ADD_FAILURE does not stop the test, so a reference to a default-built row, kept alive by
    // being static, is returned for the caller to read.
    static const TableItem none;
    return none;
}

}  // namespace qobtest
