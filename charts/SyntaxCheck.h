// The syntax check of the whole chart hierarchy: the chart-tree side of the
// signal and variable table (declared variables, fed-back signals, the fixed
// order of the table's building steps) and the driver that parses every
// label, collects the messages and hints and shows them with the table.
// Beside it, two questions about Feedback charts that the control panel asks
// and the guard that turns an empty dialog answer into a failure.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/ADT.h"
#include "symbols/Symbol.h"

namespace qob::charts {

// A declared local variable with the name of the sequential chart that
// declares it.
struct DeclaredVar {
    std::string name;
    std::string chart;
    std::string value;
    bool operator==(const DeclaredVar& o) const {
        return name == o.name && chart == o.chart && value == o.value;
    }
};

// The local variables of every sequential chart, in tree order (And: first
// part, then second; Dec: master, then sub-charts in list order; Feedback:
// its inner chart), each chart's in the order declared.
std::vector<DeclaredVar> getAllDeclaredVars(const ZevadOduda& chart);

// One fed-back signal text per Feedback chart, in tree order: the name text
// of its inner chart, ",", and its signal list without the braces (its first
// and last character). A Feedback chart inside another one's inner chart is
// not reached; one with an empty signal list gives no text.
std::vector<std::string> getFeedbackSigTexts(const ZevadOduda& chart);

// The names of the charts that Feedback charts wrap, nested ones before the
// one around them.
std::vector<ChartName> getAllChartsWithFeedback(const ZevadOduda& chart);
// Whether the chart's name is one of the names.
bool doTheseZevadOdudasHaveFeedback(const std::vector<ChartName>& names,
                                    const ZevadOduda& chart);

// The text unchanged; fails with "Empty string!" when it is empty.
std::string failOnEmptyString(const std::string& text);

using ChartTransitions = std::pair<ChartName, TransList>;

// The resolved table of the tree: a row per declared variable, then the
// fed-back signals of each Feedback chart, the labels' signals, the labels'
// variables, and the resolution passes. Reads only the tree and the labels;
// the cell and the transitions (from which the labels were made) are taken
// and not read. A failure of a table step reaches the caller unchanged.
symbols::Table doTableBuild(const EditorCell& cell, const ZevadOduda& top,
                            const std::vector<ChartTransitions>& trans,
                            const std::vector<symbols::LabelPair>& labels);

// Shows the table, the error lines and the hint lines as a child window of
// the parent and returns once it is closed.
using ReportWindow =
    std::function<void(const symbols::Table& table, const std::vector<std::string>& errors,
                       const std::vector<std::string>& hints, const Handle& parent)>;

// The syntax check of the editor's tree: builds the table from every label,
// parses the labels, adds the ambiguous-name messages, derives the hints,
// and shows them with the report window (the "Signals and Variables
// Information" window unless another is given) as a child of the control
// panel. Catches nothing: a failure before the report leaves no window.
void buildSymbolTable(const EditorCell& cell, const ReportWindow& report = ReportWindow());

}  // namespace qob::charts
