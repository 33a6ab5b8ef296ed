#include "dialogs/EntryChecks.h"

#include <algorithm>

#include "charts/ChartQueries.h"
#include "checks/Parse.h"

namespace qob::dialogs {

namespace {

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The check's message as a failure; nothing for the empty text.
void failUnless(const std::string& message) {
    if (!message.empty()) base::failWith(message);
}

}  // namespace

bool isNameLabel(const std::string& label) {
    return label == kStateName || label == kDefaultStateName || label == kChartName;
}

std::vector<std::string> allSeqChartNames(const ZevadOduda& tree) {
    std::vector<std::string> names;
    charts::forEachChart(tree, [&](const ZevadOduda& chart) {
        if (const SeqChart* s = chart.asSeq()) names.push_back(show(s->name));
    });
    return names;
}

std::vector<std::string> allStateNames(const ZevadOduda& tree) {
    std::vector<std::string> names;
    charts::forEachChart(tree, [&](const ZevadOduda& chart) {
        if (const SeqChart* s = chart.asSeq()) {
            for (const State& state : s->states) names.push_back(state.name);
        }
    });
    return names;
}

void checkNameClash(const std::string& name, const std::string& label,
                    const std::vector<std::string>& stateNames,
                    const std::vector<std::string>& names,
                    const std::optional<std::string>& oldName) {
    if (label == kFeedBack) return;
    if (oldName && name == *oldName) return;
    if (contains(stateNames, name) || contains(names, name)) base::failWith(kNameExists);
}

void checkReservedName(const std::string&, const std::string&, const std::vector<std::string>&,
                       const std::vector<std::string>&, const std::optional<std::string>&) {}

std::string validateByLabel(const std::string& label, const std::string& text) {
    if (label == kFeedBack) {
        failUnless(checks::checkFeedback(text));
    } else if (label == kTransitionCommand) {
        for (const std::string& message : checks::checkTransString(text)) failUnless(message);
    } else if (label == kChartName) {
        failUnless(checks::checkFileName(text));
    } else if (label == kLocalVariables) {
        failUnless(checks::checkLVName(text));
    } else {
        failUnless(checks::checkName(text));
    }
    return text;
}

void checkEntry(const ZevadOduda& tree, const std::string& label, const std::string& text,
                const std::vector<std::string>& extraNames,
                const std::optional<std::string>& oldName) {
    std::vector<std::string> states = allStateNames(tree);
    std::vector<std::string> charts = allSeqChartNames(tree);
    std::vector<std::string> names = charts;
    names.insert(names.end(), extraNames.begin(), extraNames.end());
    checkNameClash(text, label, states, names, oldName);
    validateByLabel(label, text);
    if (isNameLabel(label)) checkReservedName(text, label, states, names, oldName);
}

}  // namespace qob::dialogs
