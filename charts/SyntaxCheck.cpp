/*
 * Builds the signal and variable table for a chart tree and runs the syntax check over it.
 * Declared variables come from getChartInfo's per-chart summaries, and fed-back signal texts come
 * from a walk that stops at each Feedback chart. doTableBuild adds these before the labels'
 * signals and variables, then resolves the table. buildSymbolTable turns the tree's transitions
 * into labels, builds the table, merges parse and duplicate messages, and hands them with hints to
 * a report window.
 */
#include "charts/SyntaxCheck.h"

#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "charts/ZevadOduda.h"
#include "checks/Parse.h"
#include "symbols/SymbolReport.h"
#include "base/Failure.h"
#include "base/Text.h"

namespace qob::charts {

namespace {

// The text without its first and its last character.
std::string withoutEnds(const std::string& text) {
    // Works on decoded code points so that a multi-byte first or last character is removed whole;
    // for example, "{a,b}" gives "a,b", and any text of two characters or fewer gives "".
    std::u32string codes = base::decodeUtf8(text);
    if (codes.size() <= 2) return "";
    return base::encodeUtf8(codes.substr(1, codes.size() - 2));
}

}  // namespace

std::vector<DeclaredVar> getAllDeclaredVars(const ZevadOduda& chart) {
    std::vector<DeclaredVar> out;
    // getChartInfo is not for NoDec, so the empty tree returns before it is asked.
    if (chart.isNoDec()) return out;
    for (const ChartInfo& info : getChartInfo(chart, {})) {
        for (const auto& [name, value] : info.vars) {
            out.push_back(DeclaredVar{name, info.name, value});
        }
    }
    return out;
}

std::vector<std::string> getFeedbackSigTexts(const ZevadOduda& chart) {
    std::vector<std::string> out;
    walkChartTree(chart, [&](const ZevadOduda& c, const NodeContext&) {
        const FeedbackChart* f = c.asFeedback();
        // Returning true lets the walk descend through non-Feedback nodes; the false below stops
        // it at each Feedback chart, so Feedback charts nested inside one are not reached.
        if (!f) return true;
        // The charts inside a Feedback chart give no text of their own.
        if (!f->sigs.empty() && !f->inner.isNoDec()) {
            out.push_back(checks::getChartNameString(getChartName(f->inner)) + "," +
                          withoutEnds(f->sigs));
        }
        return false;
    });
    return out;
}

std::vector<ChartName> getAllChartsWithFeedback(const ZevadOduda& chart) {
    std::vector<ChartName> out;
    for (const ZevadOduda& feedback : getAllZevadOdudasWithFeedback(chart)) {
        const ZevadOduda& inner = feedback.asFeedback()->inner;
        if (!inner.isNoDec()) out.push_back(getChartName(inner));
    }
    return out;
}

bool doTheseZevadOdudasHaveFeedback(const std::vector<ChartName>& names,
                                    const ZevadOduda& chart) {
    // The empty tree has no name to look up and never counts as having feedback.
    if (chart.isNoDec()) return false;
    return symbols::listContains(names, getChartName(chart));
}

std::string failOnEmptyString(const std::string& text) {
    if (text.empty()) base::failWith("Empty string!");
    return text;
}

symbols::Table doTableBuild(const EditorCell&, const ZevadOduda& top,
                            const std::vector<ChartTransitions>&,
                            const std::vector<symbols::LabelPair>& labels) {
    symbols::Table table;
    for (const DeclaredVar& v : getAllDeclaredVars(top)) {
        table.push_back(symbols::makeTableEntry(v.name, v.chart, v.value));
    }
    // Each Feedback chart's signals on their own, so that every chart keeps
    // its own name and signals.
    for (const std::string& text : getFeedbackSigTexts(top)) {
        table = symbols::addFeedbackSigs(table, text);
    }
    table = symbols::addSigsToTable(table, labels);
    table = symbols::addComVarsToTable(table, labels);
    return symbols::doResolveTable(table);
}

void buildSymbolTable(const EditorCell& cell, const ReportWindow& report) {
    const ZevadOduda top = getTopZevadOduda(cell);
    const std::vector<ChartTransitions> trans = getAllSeqTransWithCName(top);
    const std::vector<symbols::LabelPair> labels = checks::getTransComList(trans);
    const symbols::Table table = doTableBuild(cell, top, trans, labels);
    const Handle panel = getCtrWindow(cell);
    std::vector<std::string> errors = symbols::getParseErrors(labels);
    // Duplicate-name messages follow the parse messages, and hints are derived from both before
    // empty lines are dropped.
    for (std::string& dupe : symbols::getDupeErrors(table)) errors.push_back(std::move(dupe));
    const std::vector<std::string> hints = checks::getErrorHints(errors);
    // An empty std::function means no window was given, so the default symbol table view shows the
    // result.
    if (report) {
        report(table, checks::dropEmpty(errors), hints, panel);
    } else {
        symbols::showSymbolTable(table, checks::dropEmpty(errors), hints, panel);
    }
}

}  // namespace qob::charts
