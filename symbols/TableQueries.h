// Further queries over a resolved signal and variable table: what rows'
// matches name, the variables of one chart by value type, type names for
// groups of matched variables and for free-valued signals with their values,
// and debug texts of rows.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "symbols/Symbol.h"

namespace qob::symbols {

// (variable name, free values).
using FreeVarEntry = std::pair<std::string, std::vector<std::string>>;
// (signal name, type name).
using SigType = std::pair<std::string, std::string>;
// (type name, values).
using TypeValues = std::pair<std::string, std::vector<std::string>>;
// Two row names.
using NamePair = std::pair<std::string, std::string>;

// A matched variable: its name, value type and free values.
struct MatchItem {
    std::string name;
    ValueType type = ValueType::Unknown;
    std::vector<std::string> fvals;
};

// A name with its type name and values.
struct TypeTriple {
    std::string name;
    std::string typeName;
    std::vector<std::string> values;
};

bool operator==(const MatchItem& a, const MatchItem& b);
bool operator==(const TypeTriple& a, const TypeTriple& b);

// ---------------------------------------------------------------------------
// Match lists

// The matches of the first row named exactly `name`; none when no row is.
std::vector<Match> listMatches(const std::string& name, const Table& table);
bool anyMatches(const std::string& name, const Table& table);
std::vector<Match> makeMatchList(const std::vector<std::string>& names, const Table& table);
// Whether the first match (only the first) is (chart, name).
bool isInMatchList(const std::vector<Match>& matches, const std::string& name,
                   const std::string& chart);
// Whether a `Var` row is named exactly `cleanUpComName(name)`.
bool isVariable(const std::string& name, const Table& table);
std::vector<std::string> dropVars(const std::vector<std::string>& names, const Table& table);
bool anySigsInMatches(const std::vector<Match>& matches, const Table& table);
bool anyVarsInMatches(const std::vector<Match>& matches, const Table& table);
// The first matched name that is not a variable; the empty text when none.
std::string getSigMatchFromMatches(const std::vector<Match>& matches, const Table& table);
// (matched variable, name) for every match that names a variable.
std::vector<NamePair> getAllVarsInMatches(const std::vector<Match>& matches,
                                          const std::string& name, const Table& table);
std::vector<NamePair> getSigVarMatches(const Table& items, const Table& table);
std::vector<NamePair> getVarSigMatches(const Table& items, const Table& table);
// The variables whose first match is the given row.
std::vector<MatchItem> getMatchedItems(const Table& table, const TableItem& item);
// The variables that the given row's first match names.
std::vector<MatchItem> getMatchItems(const Table& table, const TableItem& item);

// ---------------------------------------------------------------------------
// Variables of one chart

bool isFreeVarInChart(const TableItem& item, const std::string& chart);
bool anyFreeVarsInChart(const Table& table, const std::string& chart);
std::vector<FreeVarEntry> getAllFreeVarsInChart(const Table& table, const std::string& chart);
FreeVarEntry getFreeVarInfo(const TableItem& item);
bool isIntVarInChart(const TableItem& item, const std::string& chart);
bool anyIntVarsInChart(const Table& table, const std::string& chart);
std::vector<std::string> getAllIntVarsInChart(const Table& table, const std::string& chart);

// ---------------------------------------------------------------------------
// Type names of matched variables

bool allIntVars(const std::vector<MatchItem>& items);
std::vector<TypeTriple> getIntItems(const std::vector<MatchItem>& items);
std::vector<TypeTriple> getFreeItems(const std::vector<MatchItem>& items,
                                     const std::string& typeName,
                                     const std::vector<std::string>& values);
std::vector<std::string> mergeFvals(const std::vector<MatchItem>& items);
std::vector<std::string> getVarNames(const std::vector<MatchItem>& items);
std::vector<std::string> addToList(const std::vector<std::string>& done,
                                   const std::vector<MatchItem>& a,
                                   const std::vector<MatchItem>& b, const std::string& name);
// "FVal" followed by the name.
std::string makeTypeName(const std::string& name);
std::string createTypeName(const MatchItem& item);
std::vector<TypeTriple> makeResultTuple(const std::vector<FreeVarEntry>& entries);
// One group: all "Int" when everything in it is `Int`, else every member
// gets the type name of `own` and the group's merged free values.
std::vector<TypeTriple> addItems(const std::vector<MatchItem>& a, const std::vector<MatchItem>& b,
                                 const MatchItem& own);
std::vector<TypeTriple> getVarNamesAndTypes(const Table& table,
                                            const std::vector<std::string>& done,
                                            const Table& items, const std::string& chart);

// ---------------------------------------------------------------------------
// Signal type names and values

// "FSval" followed by the name.
std::string makeSigType(const std::string& name);
std::vector<SigType> makeSigList(const Table& table);
std::vector<SigType> getSigTypeList(const Table& table);
std::vector<SigType> shareType(const std::string& typeName, const std::vector<std::string>& names,
                               const std::vector<SigType>& pairs);
std::vector<SigType> matchFTypes(const Table& table, const std::vector<SigType>& pairs);
std::vector<std::string> getMyFVals(const std::string& chart, const std::string& name,
                                    const Table& table);
std::vector<std::string> getMatchedFVals(const std::vector<Match>& matches, const Table& table);
std::vector<std::string> getFTVals(const std::string& name, const Table& items, const Table& table);
std::vector<TypeValues> getSigTypeAndVals(const std::vector<SigType>& pairs, const Table& table);
std::vector<TypeValues> removeDupeSigs(const std::vector<TypeValues>& pairs);
TypeValues doSigValMerge(const std::vector<TypeValues>& pairs, const TypeValues& accumulator);
std::vector<TypeValues> mergeSigVals(const std::vector<TypeValues>& all,
                                     const std::vector<TypeValues>& keys);
std::vector<TypeValues> cleanUpSigVals(const std::vector<TypeValues>& pairs);

// ---------------------------------------------------------------------------
// Debug texts

// The row's fields separated by two tabs, then a line break.
std::string getData(const TableItem& item);
std::string doDisplay(const Table& table);
// One debug line on standard output for the quoted form of the text.
void printDebug2(const std::string& text);
// Writes the match groups of the items to standard output.
void doTest(const Table& table, const std::vector<std::string>& done, const Table& items);

}  // namespace qob::symbols
