/*
 * Implements the ChartScene fixture: steps queued on the dialog driver that answer, refuse or
 * count dialogs; builders that make charts through the editor's own calls and drop their states
 * with generated pointer events; and lookups that read the tree and Tk's widgets. A queued step
 * runs only once its dialog is up, so each builder queues its answer before the call that opens
 * the dialog. SetUp gives every test the Tcl procedures and an empty tree.
 */
#include "tests/chartwindow/ChartScene.h"

#include <algorithm>

#include "charts/ChartEdits.h"
#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "chartwindow/QobikWnd.h"
#include "outlines/ChartBounds.h"

namespace chartwindowtest {

using dialogtest::buttonOf;
using dialogtest::dialogOf;
using dialogtest::entryOf;
using dialogtest::expectDialog;
using dialogtest::labelTexts;
using dialogtest::mapOnly;

void ChartScene::SetUp() {
    // The dialog fixture is set up first; the Tcl procedures are defined before any chart window
    // exists, and the cell starts with an empty NoDec tree.
    DialogTest::SetUp();
    chartwindow::defTclProcs();
    cell = editor(NoDec());
}

void ChartScene::answerQuery(const Handle& parent, const std::string& text) {
    // The parent and the text are captured by value because the step runs after this function has
    // returned.
    driver.later([parent, text] {
        tk::Window dialog = expectDialog(parent, "Query");
        // When no Query dialog is found under the parent, the step does nothing more.
        if (dialog.isPlaceholder()) return;
        entryOf(dialog).setText(text);
        buttonOf(dialog, "OK").invoke();
    });
}

void ChartScene::refuseQuery(const Handle& parent, Refusal how) {
    driver.later([parent, how] {
        tk::Window dialog = expectDialog(parent, "Query");
        if (dialog.isPlaceholder()) return;
        switch (how) {
            case Refusal::Cancel: buttonOf(dialog, "Cancel").invoke(); break;
            case Refusal::Escape:
                // Escape is sent as a key event to the entry, so the dialog is mapped first.
                mapOnly(dialog);
                dialogtest::pressKey(entryOf(dialog), "<Key-Escape>");
                break;
            case Refusal::CloseBox: dialog.invokeCloseBox(); break;
        }
    });
}

void ChartScene::answerError(const Handle& parent, bool pressButton, std::string* message) {
    driver.later([parent, pressButton, message] {
        tk::Window box = expectDialog(parent, "Error");
        if (box.isPlaceholder()) return;
        std::vector<std::string> texts = labelTexts(box);
        // The first label's text is taken as the message; a box without labels gives an empty
        // string.
        if (message) *message = texts.empty() ? "" : texts.front();
        if (pressButton) {
            buttonOf(box, "OK").invoke();
        } else {
            box.invokeCloseBox();
        }
    });
}

void ChartScene::countErrorBoxes(const Handle& parent, int* count) {
    driver.later([parent, count] {
        // This uses dialogOf rather than expectDialog, and finding no box just ends the step, so a
        // count of zero is the usual result.
        tk::Window box = dialogOf(parent, "Error");
        if (box.isPlaceholder()) return;
        ++*count;
        box.invokeCloseBox();
    });
}

ChartScene::Boxes ChartScene::chooseEntry(const Handle& window, const std::string& menu,
                                          const std::string& entry, bool expectBox,
                                          bool pressButton) {
    Boxes boxes;
    // The answer to the expected box is queued before the counter, so it takes the first box, and
    // only boxes after it add to more.
    if (expectBox) answerError(window, pressButton, &boxes.message);
    countErrorBoxes(window, &boxes.more);
    invokeEntry(menu, entry);
    qobtest::pump();
    return boxes;
}

Shown ChartScene::openTopChart(const std::string& name, const std::string& defaultState, int x,
                               int y) {
    // chartWindow asks for the default state in a Query under the panel, so the answer is queued
    // before the call.
    answerQuery(panel, defaultState);
    const ZevadOduda record = chartwindow::chartWindow(cell, panel, SeqC(name));
    SeqChart chart = *record.asSeq();
    // The outline is made with no signal text, and its first field is what the chart-name bindings
    // attach to.
    chart.wnd.boundbox = outlines::createChartBound(cell, chart.wnd.canv, chart.name, "");
    chartwindow::chartNameBindings(cell, chart.wnd.canv, chart.wnd.cwnd, chart.name,
                                   chart.wnd.boundbox.field(0));
    // The chart is added under a null state, which makes it a top chart with no parent state.
    charts::addChart(cell, nullState(""), ZevadOduda(chart));
    const Shown shown{chart.wnd.cwnd, chart.wnd.canv};
    // The window is mapped and events are processed so that the canvas is drawn before the default
    // state is dropped.
    qobtest::mapWindow(shown.window.path());
    qobtest::pump();
    dropAt(shown.canvas, x, y);
    return shown;
}

State ChartScene::addStateAt(const Shown& shown, const std::string& name, int x, int y) {
    // The chart's name is read before the state is added, because stateOf needs it to find the new
    // state; the Query's parent is the window in focus.
    const std::string chart = show(charts::getSeqChartName(charts::getFocusChart(cell)));
    answerQuery(charts::getFocusWindow(cell), name);
    chartwindow::addState(cell, shown.canvas);
    dropAt(shown.canvas, x, y);
    return stateOf(chart, name);
}

void ChartScene::dropAt(const tk::Canvas& canvas, int x, int y) {
    qobtest::pump();
    // Entering first gives the canvas the pointer position before the motion and click.
    tk::exec({"event", "generate", canvas.path(), "<Enter>", "-x", x, "-y", y});
    qobtest::pump();
    // The real pointer goes there too, and what it causes is handled; then
    // the button goes down and up with nothing handled between, so that no
    // crossing of the real pointer (a window manager restacking windows)
    // moves the state away from under the click.
    tk::exec({"event", "generate", canvas.path(), "<Motion>", "-x", x, "-y", y, "-warp", 1});
    qobtest::pump();
    tk::exec({"event", "generate", canvas.path(), "<ButtonPress-1>", "-x", x, "-y", y});
    // The release carries the button-1 state mask, as a real release does.
    tk::exec({"event", "generate", canvas.path(), "<ButtonRelease-1>", "-x", x, "-y", y, "-state",
              qobtest::buttonState(1)});
    qobtest::pump();
}

Shown ChartScene::decompose(const State& s, const std::string& subDefault, int x, int y) {
    // The chart holding the state is found from the state itself, and its window is the parent of
    // the sub-chart's default-state Query.
    const ZevadOduda holder = charts::getZevadOdudawithState(cell, s);
    const Handle parentWindow = charts::getChartWnd(holder).cwnd;
    answerQuery(parentWindow, subDefault);
    // The update callback captures a copy of the cell and the state by value, so it does not
    // depend on this call's locals.
    const EditorCell c = cell;
    chartwindow::menuDecomposition(isDefault(s), holder, [c, s] { return charts::updateS(c, s); },
                                   cell, parentWindow);
    // The sub-chart bears the state's name; decomposing Busy, for example, makes the sequential
    // chart "Busy".
    const SeqChart sub = seq(s.name);
    const Shown shown{sub.wnd.cwnd, sub.wnd.canv};
    qobtest::mapWindow(shown.window.path());
    qobtest::pump();
    dropAt(shown.canvas, x, y);
    return shown;
}

ChartScene::Decomposed ChartScene::mainWithBusyDecomposed(bool withNext) {
    Decomposed charts;
    charts.main = openTopChart("Main", "Idle");
    const State busy = addStateAt(charts.main, "Busy", 300, 200);
    if (withNext) addStateAt(charts.main, "Next", 300, 300);
    charts.sub = decompose(busy, "Inner");
    return charts;
}

void ChartScene::compose(const std::string& name, const std::string& defaultState, int x,
                         int y) {
    // The canvas in focus is read before andChart changes the focus; the new chart is drawn on
    // that same canvas, where its default state is dropped.
    const tk::Canvas canvas = charts::getFocusCanvas(cell);
    answerQuery(charts::getFocusWindow(cell), defaultState);
    const ZevadOduda record =
        Seq(SeqC(name), chartWnd(), {}, nullState(""), nullState(""), {}, {});
    chartwindow::andChart(cell, record, name);
    dropAt(canvas, x, y);
}

// Works like the And test's wrapInFeedback but by chart name, and also binds the signal text,
// which is the outline's first field and is returned.
Handle ChartScene::wrapChart(const std::string& chart, const std::string& signals) {
    const ZevadOduda inner = charts::getZevadOduda(cell, SeqC(chart));
    ChartWnd wnd = charts::getChartWnd(inner);
    wnd.infocus = false;
    wnd.boundbox = outlines::createChartBound(cell, wnd.canv, FeedbackC(SeqC(chart)), signals);
    charts::replaceSubChart(cell, SeqC(chart), Feedback(wnd, inner, signals));
    outlines::updateCurrentBound(cell, wnd.canv);
    chartwindow::feedbackListBindings(cell, wnd.canv, wnd.boundbox.field(0));
    return wnd.boundbox.field(0);
}

SeqChart ChartScene::seq(const std::string& name) const {
    const ZevadOduda chart = charts::getZevadOduda(cell, SeqC(name));
    // A check rather than an assertion, so a missing chart fails the test but returns an empty
    // SeqChart and lets the caller continue.
    EXPECT_NE(chart.asSeq(), nullptr) << name;
    return chart.asSeq() ? *chart.asSeq() : SeqChart{};
}

State ChartScene::stateOf(const std::string& chart, const std::string& name) const {
    for (const State& s : seq(chart).states) {
        if (s.name == name) return s;
    }
    // A missing state fails the test and returns a null state bearing the asked-for name.
    ADD_FAILURE() << "no state " << name << " in chart " << chart;
    return nullState(name);
}

std::vector<std::string> ChartScene::menusOf(const Handle& window) {
    std::vector<std::string> menus;
    // Only direct children of the window whose Tk class is Menu are kept.
    for (const std::string& child : tk::splitList(tk::eval({"winfo", "children", window.path()}))) {
        if (tk::eval({"winfo", "class", child}) == "Menu") menus.push_back(child);
    }
    return menus;
}

std::vector<std::string> ChartScene::entriesOf(const std::string& menu) {
    const tk::Menu m = Handle::widget(menu, tk::Kind::Menu);
    std::vector<std::string> labels;
    for (int i = 0; i < m.size(); ++i) labels.push_back(m.entryLabel(i));
    return labels;
}

// When several entries share a label, the first one is invoked; events are processed afterwards so
// that queued dialog steps and their effects run before it returns.
void ChartScene::invokeEntry(const std::string& menu, const std::string& label) {
    const tk::Menu m = Handle::widget(menu, tk::Kind::Menu);
    for (int i = 0; i < m.size(); ++i) {
        if (m.entryLabel(i) == label) {
            m.invoke(i);
            qobtest::pump();
            return;
        }
    }
    ADD_FAILURE() << "no entry " << label << " in menu " << menu;
}

std::vector<std::string> ChartScene::tagsOf(const tk::Canvas& canvas, const Handle& item) {
    std::vector<std::string> tags = canvas.gettags(item);
    // The first tag is dropped as the item's own unique tag, and "current", which Tk gives the
    // item under the pointer, is removed wherever it appears.
    if (!tags.empty()) tags.erase(tags.begin());
    tags.erase(std::remove(tags.begin(), tags.end(), "current"), tags.end());
    return tags;
}

bool ChartScene::itemGone(const tk::Canvas& canvas, const Handle& item) {
    // The canvas "type" command returns an empty string for an id that no longer names an item.
    return tk::eval({canvas.path(), "type", item.ref()}).empty();
}

// The "all" tag matches every item on the canvas.
size_t ChartScene::itemCount(const tk::Canvas& canvas) { return canvas.ids("all").size(); }

std::vector<std::string> ChartScene::toplevelsOf(const Handle& window) {
    std::vector<std::string> tops;
    // Keeps only the direct children of the window whose class is Toplevel; the tests destroy
    // these to reset the scene.
    for (const std::string& child : tk::splitList(tk::eval({"winfo", "children", window.path()}))) {
        if (tk::eval({"winfo", "class", child}) == "Toplevel") tops.push_back(child);
    }
    return tops;
}

}  // namespace chartwindowtest
