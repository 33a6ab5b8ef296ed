// The report of the syntax check: the parse-error lines, the ambiguous names,
// the six column texts of the table and the "Signals and Variables
// Information" window that shows them.
#pragma once

#include <string>
#include <vector>

#include "symbols/Symbol.h"
#include "tk/Tk.h"

namespace qob::symbols {

// One line per label, in order: the empty text for a label that parses,
// "Parse Error in : " and the label for one that does not.
std::vector<std::string> getParseErrors(const std::vector<LabelPair>& labels);

// One "Ambiguous use of name ... for multiple items" message for every row
// whose name (in normal form) a later row bears too, in table order.
std::vector<std::string> getDupeErrors(const Table& table);

// "Sig" for a signal, "Var" for a variable or an unsettled row.
std::string getItemType(const TableItem& item);

// One row's line of each column; every line ends with a line break.
std::string getNames(const TableItem& item);
std::string getTypes(const TableItem& item);
std::string getVTypes(const TableItem& item);
std::string getCns(const TableItem& item);
std::string getFvals(const std::vector<std::string>& fvals);
// Each match as "name (Kind)", the kind of the first row of that name in the
// table ("Var" when no row bears it), joined by ", ".
std::string getMatches(const std::vector<Match>& matches, const Table& table);

// A column's lines of all rows, in order (without the heading).
std::string doDisplayName(const Table& items);
std::string doDisplayType(const Table& items);
std::string doDisplayVType(const Table& items);
std::string doDisplayCn(const Table& items);
std::string doDisplayFvals(const Table& items);
std::string doDisplayMatches(const Table& items, const Table& table);

// The error text: each line followed by a line break; with no lines,
// "No errors found during parsing" when the flag is 1, else the empty text.
std::string prettyPrintLHS(const std::vector<std::string>& lines, int flag);
// The hint text: each line followed by a line break.
std::string prettyPrintRHS(const std::vector<std::string>& lines);

// The names of the signals that carry values, in table order.
std::vector<std::string> getVCSigs(const Table& items);

// The window's title.
inline const char* const kReportTitle = "Signals and Variables Information";
// The tags of the window's canvas texts: each column's lines, the error
// lines and the hint lines. A line is one text item, or several side by
// side when it is long.
inline const char* const kReportColumnTags[6] = {"column0", "column1", "column2",
                                                  "column3", "column4", "column5"};
inline const char* const kReportErrorTag = "errors";
inline const char* const kReportHintTag = "hints";

// Shows the table, the error lines and the hint lines in a new window below
// the parent, as texts on a canvas that scrolls when they need more room
// than the screen offers from the window's place at +75+75, and returns
// once that window has been closed through its close box, destroyed
// otherwise, or no Tk main window remains.
void showSymbolTable(const Table& table, const std::vector<std::string>& errors,
                     const std::vector<std::string>& hints, const tk::Handle& parent);

}  // namespace qob::symbols
