/*
 * Checks what a user typed into an entry dialog before it is stored. checkEntry runs three steps
 * in order. First, the text may not equal any state name or sequential chart name anywhere in the
 * tree, or an extra name. Next, it must pass the syntax check chosen by the dialog's label. Last,
 * a name may not clash in canvas tags with the names drawn in its window, which canvasNames
 * gathers by walking one window's chart through And parts, Feedback inner charts and decomposition
 * masters; windowCanvasNames and stateCanvasNames find that chart for a window or for a state's
 * canvas. Every refusal is raised through base::failWith.
 */
#include "dialogs/EntryChecks.h"

#include <algorithm>

#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "checks/Parse.h"
#include "checks/TagClash.h"

namespace qob::dialogs {

namespace {

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The check's message as a failure; nothing for the empty text.
void failUnless(const std::string& message) {
    // An empty message is how the checks report a pass.
    if (!message.empty()) base::failWith(message);
}

}  // namespace

bool isNameLabel(const std::string& label) {
    return label == kStateName || label == kDefaultStateName || label == kChartName;
}

std::vector<std::string> allSeqChartNames(const ZevadOduda& tree) {
    std::vector<std::string> names;
    // Walks the whole tree, every window included, but only sequential charts add a name, in their
    // text form.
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
    // Fed-back signal lists may repeat existing names, and a name left as it was (the old name) is
    // no clash with itself.
    if (label == kFeedBack) return;
    if (oldName && name == *oldName) return;
    if (contains(stateNames, name) || contains(names, name)) base::failWith(kNameExists);
}

CanvasNames canvasNames(const ZevadOduda& outermost) {
    CanvasNames names;
    // Decomposition sub-charts are drawn in windows of their own.
    std::vector<const ZevadOduda*> work{&outermost};
    // Work is a stack: the second And part is pushed before the first, so the first is taken next
    // and the names keep the parts' order, first part first.
    while (!work.empty()) {
        const ZevadOduda& chart = *work.back();
        work.pop_back();
        if (const SeqChart* s = chart.asSeq()) {
            names.charts.push_back(show(s->name));
            for (const State& state : s->states) names.states.push_back(state.name);
        } else if (const AndChart* a = chart.asAnd()) {
            names.charts.push_back(show(charts::getChartName(chart)));
            work.push_back(&a->second);
            work.push_back(&a->first);
        } else if (const FeedbackChart* f = chart.asFeedback()) {
            names.charts.push_back(show(charts::getChartName(chart)));
            work.push_back(&f->inner);
        } else if (const DecChart* d = chart.asDec()) {
            // A decomposition adds no name of its own; only its master is drawn in this window,
            // while its sub-charts are drawn in other windows.
            work.push_back(&d->master);
        }
    }
    return names;
}

CanvasNames windowCanvasNames(const EditorCell& cell, const Handle& window) {
    try {
        ZevadOduda shown = charts::getZevadOdudaWithWindow(cell, window);
        return canvasNames(charts::getCurrentZevadOduda(cell, charts::getCanv(shown)));
    } catch (const base::UserError&) {
        return {};
    }
}

CanvasNames stateCanvasNames(const EditorCell& cell, const std::string& stateName) {
    const ZevadOduda tree = cell.get().chart;
    std::optional<Handle> canvas;
    charts::forEachChart(tree, [&](const ZevadOduda& chart) {
        const SeqChart* s = chart.asSeq();
        // Only the first sequential chart holding a state of that name gives the canvas.
        if (canvas || !s) return;
        for (const State& state : s->states) {
            if (state.name == stateName) canvas = s->wnd.canv;
        }
    });
    if (!canvas) return {};
    try {
        return canvasNames(charts::getCurrentZevadOduda(cell, *canvas));
    } catch (const base::UserError&) {
        return {};
    }
}

void checkReservedName(const std::string& name, const std::string& label,
                       const CanvasNames& canvas, const std::optional<std::string>& oldName) {
    if (!isNameLabel(label)) return;
    std::optional<std::string> clash;
    if (label == kChartName) {
        clash = checks::chartTagClash(name, canvas.states, canvas.charts);
    } else {
        // The renamed state's old name leaves the list; otherwise renaming Idle to movewithIdle
        // would clash with the tags of the very state being renamed.
        std::vector<std::string> states;
        for (const std::string& state : canvas.states) {
            if (!oldName || state != *oldName) states.push_back(state);
        }
        clash = checks::stateTagClash(name, states, canvas.charts);
    }
    if (clash) base::failWith(kNameReserved);
}

std::string validateByLabel(const std::string& label, const std::string& text) {
    if (label == kFeedBack) {
        failUnless(checks::checkFeedback(text));
    } else if (label == kTransitionCommand) {
        // The first non-empty message among the transition label's checks is the one reported.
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
                const std::optional<std::string>& oldName, const CanvasNames& canvas) {
    // The duplicate check runs first, so a taken name is refused as existing before its syntax or
    // its tags are checked.
    std::vector<std::string> states = allStateNames(tree);
    std::vector<std::string> charts = allSeqChartNames(tree);
    std::vector<std::string> names = charts;
    names.insert(names.end(), extraNames.begin(), extraNames.end());
    checkNameClash(text, label, states, names, oldName);
    validateByLabel(label, text);
    checkReservedName(text, label, canvas, oldName);
}

}  // namespace qob::dialogs
