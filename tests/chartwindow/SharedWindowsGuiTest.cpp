// The chart windows' shared popup menus and shared bind tags on real Tk,
// with several windows at once. Every kind of popup menu is posted as a user
// posts it, by button 3 on its item, while another window's chart has the
// focus: its entries act on the item clicked in the window clicked in and on
// nothing else, also when the menu is aimed elsewhere while one of its
// entries waits in a dialog. A window that goes takes down a menu posted for
// it and leaves its menus' entries doing nothing; the other windows' menus
// and keys go on working; each chart window carries the shared tags where
// bindings on its paths would stand, and one that goes leaves no handler
// behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "charts/ChartFocus.h"
#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "chartwindow/QobikWnd.h"
#include "outlines/Bindings.h"
#include "outlines/SharedMenus.h"
#include "tests/chartwindow/ChartScene.h"
#include "transitions/Transition.h"

namespace chartwindowtest {
namespace {

using namespace qob::chartwindow;
using Names = std::vector<std::string>;
using Vars = std::vector<LocalVar>;

class SharedWindows : public ChartScene {
protected:
    Names stateNames(const std::string& chart) const {
        Names names;
        for (const State& s : seq(chart).states) names.push_back(s.name);
        return names;
    }
    Names labelsOf(const std::string& chart) const {
        Names labels;
        for (const TransInfo& t : seq(chart).trans) labels.push_back(t.com);
        return labels;
    }
    // The names of the tree's sequential charts.
    std::set<std::string> seqCharts() const {
        std::set<std::string> names;
        charts::forEachChart(charts::getTopZevadOduda(cell), [&](const ZevadOduda& c) {
            if (c.asSeq()) names.insert(show(c.asSeq()->name));
        });
        return names;
    }
    // Every menu of the application.
    static std::vector<std::string> allMenus(const std::string& path = ".") {
        std::vector<std::string> menus;
        for (const std::string& child : tk::splitList(tk::eval({"winfo", "children", path}))) {
            if (tk::eval({"winfo", "class", child}) == "Menu") menus.push_back(child);
            for (const std::string& below : allMenus(child)) menus.push_back(below);
        }
        return menus;
    }

    // The keyboard focus on the chart's canvas, the chart in focus and its
    // first state the current one, as a click on that state leaves them.
    void focusOn(const std::string& chart) {
        qobtest::forceFocus(tk::Handle(seq(chart).wnd.canv).path());
        charts::changeFocusZevadOduda(cell, SeqC(chart));
        const State first = seq(chart).states.front();
        charts::focusState(cell, [&] { return charts::updateS(cell, first); });
        ASSERT_EQ(show(charts::getSeqChartName(charts::getFocusChart(cell))), chart);
    }
    // What a case clicks and chooses: button 3 on an item of the chart (a
    // state or transition label by its name, or one of the chart's texts)
    // while another chart has the focus, then an entry of the menu posted.
    struct Click {
        std::string chart;  // the chart of the item clicked
        std::string item;
        std::string focus;  // the chart in focus before the click
        std::string entry;
    };
    static std::string traceOf(const Click& c) {
        return c.entry + " on " + c.item + " of " + c.chart + ", " + c.focus + " in focus";
    }
    // Button 3 on the item in the chart's window; fails the test when no
    // menu is posted.
    std::string post(const std::string& chart, const Handle& item) {
        const std::string menu = pressButton3(seq(chart).wnd.canv, item);
        EXPECT_FALSE(menu.empty()) << "no menu posted in the window of " << chart;
        return menu;
    }

    // Three windows: Main (Idle, Busy, Next) in the first; Busy (Inner,
    // Deep), refining Main's Busy, in the second; Deep (Bottom), refining
    // Busy's Deep, in the third.
    struct Three {
        Shown main, sub, deep;
    };
    Three threeWindows() {
        Three w;
        const Decomposed d = mainWithBusyDecomposed(true);
        w.main = d.main;
        w.sub = d.sub;
        focusOn("Busy");
        w.deep = decompose(addStateAt(w.sub, "Deep", 300, 200), "Bottom");
        return w;
    }
    // The window of each chart of threeWindows() that shows withdrawn.
    std::set<std::string> hiddenOf(const Three& w) const {
        std::set<std::string> hidden;
        for (const auto& [chart, shown] : {std::pair<std::string, Shown>{"Main", w.main},
                                           {"Busy", w.sub},
                                           {"Deep", w.deep}}) {
            if (shown.window.state() == "withdrawn") hidden.insert(chart);
        }
        return hidden;
    }
    // The window of the chart of that name in threeWindows().
    static tk::Window windowOf(const Three& w, const std::string& chart) {
        return chart == "Main" ? w.main.window : chart == "Busy" ? w.sub.window : w.deep.window;
    }

    // Two windows of composed charts: the And of Main (Idle, Busy) and New
    // (Start) in the first; the And of Busy (Inner) and Other (Begin),
    // refining Main's Busy, in the second. Each sequential chart has local
    // variables; New and Other are wrapped in Feedback charts.
    struct Composed {
        Shown main, sub;
        std::map<std::string, Handle> signals;  // the signal texts by chart
    };
    Composed composedWindows() {
        Composed w;
        w.main = openTopChart("Main", "Idle");
        const State busy = addStateAt(w.main, "Busy", 300, 200);
        compose("New", "Start", 250, 380);
        w.sub = decompose(busy, "Inner");
        focusOn("Busy");
        compose("Other", "Begin", 250, 380);
        for (const auto& [chart, vars] : {std::pair<std::string, std::string>{"Main", "m=1"},
                                          {"New", "n=2"},
                                          {"Busy", "b=3"},
                                          {"Other", "o=4"}}) {
            focusOn(chart);
            answerQuery(seq(chart).wnd.cwnd, vars);
            addLocalVars(cell);
        }
        // Each wrapped while it has the focus, as the editor wraps the chart
        // in focus: its signal text's menu stands in its own window.
        for (const auto& [chart, sigs] :
             {std::pair<std::string, std::string>{"New", "{n}"}, {"Other", "{o}"}}) {
            focusOn(chart);
            w.signals[chart] = wrapChart(chart, sigs);
        }
        return w;
    }
    // The signals of the Feedback chart around the chart; "" when none is.
    std::string signalsOf(const std::string& chart) const {
        std::string sigs;
        charts::forEachChart(charts::getTopZevadOduda(cell), [&](const ZevadOduda& c) {
            const FeedbackChart* f = c.asFeedback();
            if (f && f->inner.asSeq() && show(f->inner.asSeq()->name) == chart) sigs = f->sigs;
        });
        return sigs;
    }
    // The chart's text of composedWindows() that a click names: "name",
    // "local variables" or "signals".
    Handle textOf(const Composed& w, const std::string& chart, const std::string& item) const {
        const ChartBound bound = seq(chart).wnd.boundbox;
        if (item == "name") return bound.field(0);
        if (item == "local variables") return bound.field(1);
        return w.signals.at(chart);
    }
    // Starts the editor afresh.
    void reset() {
        for (const std::string& w : toplevelsOf(panel)) tk::tryEval({"destroy", w});
        qobtest::pump();
        cell = editor(NoDec());
    }
};

// A state's menu, atomic or decomposed, posted in one of three windows while
// a chart of another has the focus. The editor has one menu of each kind.
TEST_F(SharedWindows, StateMenusActOnTheStateClickedInTheWindowClickedIn) {
    struct Case {
        Click click;
        std::string typed;  // the answer to Rename's dialog, over the state's window
        std::map<std::string, Names> states;  // every chart's states after
        std::set<std::string> hidden;         // the charts whose windows are hidden after
        std::string focusAfter;               // the chart in focus after ("": not checked)
    };
    const std::map<std::string, Names> before{
        {"Main", {"Idle", "Busy", "Next"}}, {"Busy", {"Inner", "Deep"}}, {"Deep", {"Bottom"}}};
    auto with = [&](const std::string& chart, const Names& names) {
        std::map<std::string, Names> after = before;
        after[chart] = names;
        return after;
    };
    // Atomic states, then decomposed ones (Main's Busy, Busy's Deep).
    const std::vector<Case> cases = {
        {{"Busy", "Inner", "Main", "Rename"}, "Renamed", with("Busy", {"Renamed", "Deep"}), {},
         "Busy"},
        {{"Main", "Next", "Deep", "Rename"}, "Later", with("Main", {"Idle", "Busy", "Later"}), {},
         "Main"},
        {{"Deep", "Bottom", "Main", "Close"}, "", before, {"Deep"}, ""},
        {{"Busy", "Deep", "Deep", "Close"}, "", before, {"Busy"}, ""},
        {{"Main", "Busy", "Deep", "Open Decomposition"}, "", before, {}, "Busy"},
        // The sub-chart takes the state's new name.
        {{"Busy", "Deep", "Main", "Rename"}, "Down",
         {{"Main", before.at("Main")}, {"Busy", {"Inner", "Down"}}}, {}, "Busy"},
    };
    std::map<bool, std::string> menuOfKind;  // by whether the state is decomposed
    for (const Case& c : cases) {
        const Click& click = c.click;
        SCOPED_TRACE(traceOf(click));
        reset();
        const Three w = threeWindows();
        focusOn(click.focus);
        const State clicked = stateOf(click.chart, click.item);
        const std::string menu = post(click.chart, clicked.ctex);
        ASSERT_FALSE(menu.empty());
        // One menu of each kind, whichever window it is posted in.
        std::string& ofKind = menuOfKind[isDecomp(clicked)];
        if (ofKind.empty()) ofKind = menu;
        EXPECT_EQ(menu, ofKind);

        if (!c.typed.empty()) answerQuery(windowOf(w, click.chart), c.typed);
        invokeEntry(menu, click.entry);
        for (const auto& [chart, names] : c.states) EXPECT_EQ(stateNames(chart), names) << chart;
        EXPECT_EQ(hiddenOf(w), c.hidden);
        if (!c.focusAfter.empty()) {
            EXPECT_EQ(show(charts::getSeqChartName(charts::getFocusChart(cell))), c.focusAfter);
        }
        EXPECT_EQ(tk::grabCurrent(), "");
    }
    EXPECT_NE(menuOfKind[true], menuOfKind[false]);
}

// Another posting while an entry waits in its dialog (as a handler served by
// the dialog's wait loop could make: the dialog's grab is let go for the
// press) does not change what the entry acts on; the menu then acts where it
// was posted last.
TEST_F(SharedWindows, AnEntryWaitingInADialogKeepsItsStateWhenTheMenuIsAimedElsewhere) {
    const auto [main, sub] = mainWithBusyDecomposed();
    const State inner = stateOf("Busy", "Inner");
    const State idle = stateOf("Main", "Idle");
    const std::string menu = pressButton3(sub.canvas, inner.ctex);
    ASSERT_FALSE(menu.empty());
    std::string aimedMeanwhile;
    driver.later([&] {
        // A binding of a new state and a posting in the other window.
        atomicStateBindings(cell, false, charts::updateS(cell, idle));
        const std::string grabbed = tk::grabCurrent();
        tk::exec({"grab", "release", grabbed});
        aimedMeanwhile = pressButton3(main.canvas, idle.ctex, false);
        tk::exec({"grab", "set", grabbed});
    });
    answerQuery(sub.window, "Renamed");
    invokeEntry(menu, "Rename");
    EXPECT_EQ(aimedMeanwhile, menu);
    EXPECT_EQ(stateNames("Busy"), Names{"Renamed"});
    EXPECT_EQ(stateNames("Main"), (Names{"Idle", "Busy"}));

    answerQuery(main.window, "Waiting");
    invokeEntry(menu, "Rename");
    EXPECT_EQ(stateNames("Busy"), Names{"Renamed"});
    EXPECT_EQ(stateNames("Main"), (Names{"Waiting", "Busy"}));
    EXPECT_EQ(tk::grabCurrent(), "");
}

// A transition label's menu, posted in one of three windows while a chart of
// another has the focus.
TEST_F(SharedWindows, TransitionMenuActsOnTheLabelClickedInTheWindowClickedIn) {
    struct Case {
        Click click;
        std::string dialog;  // the dialog it opens ("" none), over the window of `over`
        std::string over;
        std::map<std::string, Names> labels;  // the labels of Main and Busy after
        std::set<std::string> hidden;         // the charts whose windows are hidden after
    };
    const std::map<std::string, Names> before{{"Main", {"go"}}, {"Busy", {"down"}}};
    const std::vector<Case> cases = {
        {{"Main", "go", "Busy", "Delete"}, "", "", {{"Main", {}}, {"Busy", {"down"}}}, {}},
        {{"Busy", "down", "Main", "Delete"}, "", "", {{"Main", {"go"}}, {"Busy", {}}}, {}},
        {{"Busy", "down", "Main", "Close"}, "", "", before, {"Busy"}},
        {{"Main", "go", "Deep", "Move"}, "Move Transition", "Main", before, {}},
        // The label dialog stands over the window in focus.
        {{"Busy", "down", "Main", "Edit Signal"}, "Query", "Main",
         {{"Main", {"go"}}, {"Busy", {"deeper"}}}, {}},
    };
    for (const Case& c : cases) {
        const Click& click = c.click;
        SCOPED_TRACE(traceOf(click));
        reset();
        const Three w = threeWindows();
        struct Line {
            std::string chart, from, to, label;
        };
        for (const Line& l :
             {Line{"Main", "Idle", "Next", "go"}, Line{"Busy", "Inner", "Deep", "down"}}) {
            focusOn(l.chart);
            answerQuery(windowOf(w, l.chart), l.label);
            transitions::newTransition(cell, stateOf(l.chart, l.from), stateOf(l.chart, l.to));
        }
        ASSERT_EQ(labelsOf("Main"), Names{"go"});
        ASSERT_EQ(labelsOf("Busy"), Names{"down"});
        focusOn(click.focus);
        const std::string menu = post(click.chart, seq(click.chart).trans.front().ttext);
        ASSERT_FALSE(menu.empty());
        if (c.dialog == "Query") answerQuery(windowOf(w, c.over), "deeper");
        if (c.dialog == "Move Transition") {
            driver.later([&] {
                const tk::Window dialog = dialogtest::expectDialog(windowOf(w, c.over), c.dialog);
                if (!dialog.isPlaceholder()) dialogtest::buttonOf(dialog, "Cancel").invoke();
            });
        }
        invokeEntry(menu, click.entry);
        for (const auto& [chart, labels] : c.labels) EXPECT_EQ(labelsOf(chart), labels) << chart;
        EXPECT_EQ(hiddenOf(w), c.hidden);
        EXPECT_EQ(tk::grabCurrent(), "");
    }
}

// The menus of a chart's name, local-variables text and signal text, posted
// in one of two windows while a chart of the other has the focus.
TEST_F(SharedWindows, TextMenusActOnTheChartWhoseTextWasClicked) {
    struct Case {
        Click click;        // the item: "name", "local variables" or "signals"
        std::string typed;  // the answer to its dialog, over the chart's window
        std::set<std::string> charts;        // the sequential charts after
        std::map<std::string, Vars> vars;    // changed local variables
        std::map<std::string, std::string> signals;  // the signals of New and Other after
        bool warned = false;  // a warning over the chart's window, answered with OK
    };
    const std::map<std::string, std::string> signals{{"New", "{n}"}, {"Other", "{o}"}};
    const std::set<std::string> all{"Main", "New", "Busy", "Other"};
    const std::vector<Case> cases = {
        {{"New", "name", "Busy", "Delete Chart"}, "", {"Main", "Busy", "Other"}, {},
         {{"New", ""}, {"Other", "{o}"}}},
        {{"Other", "name", "Main", "Delete Chart"}, "", {"Main", "New", "Busy"}, {},
         {{"New", "{n}"}, {"Other", ""}}},
        {{"Busy", "local variables", "New", "Delete"}, "", all, {{"Busy", {}}}, signals},
        {{"Main", "local variables", "Other", "Edit"}, "k=5", all, {{"Main", {{"k", "=", "5"}}}},
         signals},
        {{"Other", "signals", "Main", "Edit"}, "p", all, {}, {{"New", "{n}"}, {"Other", "{p}"}}},
        {{"New", "signals", "Busy", "Delete"}, "", all, {}, {{"New", ""}, {"Other", "{o}"}}},
        // Main's decomposed Busy goes with it, and Busy's window.
        {{"Main", "name", "Other", "Delete Chart"}, "", {"New"}, {}, {{"New", "{n}"}}, true},
    };
    const std::map<std::string, Vars> varsBefore{{"Main", {{"m", "=", "1"}}},
                                                 {"New", {{"n", "=", "2"}}},
                                                 {"Busy", {{"b", "=", "3"}}},
                                                 {"Other", {{"o", "=", "4"}}}};
    for (const Case& c : cases) {
        const Click& click = c.click;
        SCOPED_TRACE(traceOf(click));
        reset();
        Composed w = composedWindows();
        focusOn(click.focus);
        const std::string menu = post(click.chart, textOf(w, click.chart, click.item));
        ASSERT_FALSE(menu.empty());
        const Handle window = seq(click.chart).wnd.cwnd;
        if (!c.typed.empty()) answerQuery(window, c.typed);
        std::string warning;
        if (c.warned) answerError(window, true, &warning);
        invokeEntry(menu, click.entry);
        EXPECT_EQ(warning.find("decomposed") != std::string::npos, c.warned) << warning;

        EXPECT_EQ(seqCharts(), c.charts);
        for (const std::string& chart : c.charts) {
            const auto changed = c.vars.find(chart);
            const Vars& vars = changed == c.vars.end() ? varsBefore.at(chart) : changed->second;
            EXPECT_EQ(seq(chart).lvars, vars) << chart;
        }
        for (const auto& [chart, sigs] : c.signals) {
            if (c.charts.count(chart)) {
                EXPECT_EQ(signalsOf(chart), sigs) << chart;
            }
        }
        EXPECT_EQ(tk::grabCurrent(), "");
    }
}

// A text's menu posted in one of two windows while a chart of the other has
// the focus, then the second window goes (Main's Busy loses its
// decomposition): the menu of a text in the window gone does nothing, that
// of a text in the window that stays acts on that text.
TEST_F(SharedWindows, TextMenusGoWithTheWindowOfTheirTextOnly) {
    struct Case {
        Click click;  // the item: "name", "local variables" or "signals"
        std::set<std::string> charts;             // the sequential charts after
        std::map<std::string, Vars> vars;         // their local variables after
        std::string signals;                      // New's signals after
    };
    const std::set<std::string> left{"Main", "New"};
    const std::map<std::string, Vars> vars{{"Main", {{"m", "=", "1"}}}, {"New", {{"n", "=", "2"}}}};
    const std::vector<Case> cases = {
        {{"Main", "local variables", "Busy", "Delete"}, left,
         {{"Main", {}}, {"New", vars.at("New")}}, "{n}"},
        {{"Busy", "local variables", "Main", "Delete"}, left, vars, "{n}"},
        {{"New", "signals", "Other", "Delete"}, left, vars, ""},
        {{"Other", "signals", "New", "Delete"}, left, vars, "{n}"},
        {{"New", "name", "Busy", "Delete Chart"}, {"Main"}, {{"Main", vars.at("Main")}}, ""},
        {{"Other", "name", "Main", "Delete Chart"}, left, vars, "{n}"},
    };
    for (const Case& c : cases) {
        const Click& click = c.click;
        SCOPED_TRACE(traceOf(click));
        reset();
        const Composed w = composedWindows();
        focusOn(click.focus);
        const std::string menu = post(click.chart, textOf(w, click.chart, click.item));
        ASSERT_FALSE(menu.empty());

        // The decomposed state's menu is a menu of its own: posting it
        // leaves the text's menu aimed where it was.
        const std::string decomposed = post("Main", stateOf("Main", "Busy").ctex);
        ASSERT_NE(decomposed, menu);
        // Its warning (the And below goes too) answered with OK.
        const Boxes boxes = chooseEntry(w.main.window, decomposed, "Delete Decomposition", true);
        EXPECT_NE(boxes.message, "");
        EXPECT_EQ(boxes.more, 0);
        ASSERT_FALSE(w.sub.window.exists());

        // Acting or not, the entry writes no line and shows no box.
        testing::internal::CaptureStdout();
        invokeEntry(menu, click.entry);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(seqCharts(), c.charts);
        for (const auto& [chart, v] : c.vars) EXPECT_EQ(seq(chart).lvars, v) << chart;
        if (c.charts.count("New")) {
            EXPECT_EQ(signalsOf("New"), c.signals);
        }
        EXPECT_EQ(tk::grabCurrent(), "");
    }
}

// After the sub-chart's window is deleted, a menu aimed at its state does
// nothing, and the main window's menus and keys go on working.
TEST_F(SharedWindows, AfterAWindowIsDeletedItsMenusDoNothingAndTheOthersWork) {
    const auto [main, sub] = mainWithBusyDecomposed(true);
    const std::string menu = pressButton3(sub.canvas, stateOf("Busy", "Inner").ctex);
    ASSERT_FALSE(menu.empty());

    const std::string decomposed = pressButton3(main.canvas, stateOf("Main", "Busy").ctex);
    invokeEntry(decomposed, "Delete Decomposition");
    ASSERT_FALSE(sub.window.exists());
    ASSERT_EQ(seq("Main").states.size(), 3u);

    // Nothing happens: no dialog, no closing, no line written.
    testing::internal::CaptureStdout();
    for (const std::string entry : {"Rename", "Delete", "Decompose", "Close", "Quit"}) {
        invokeEntry(menu, entry);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(main.window.state(), "normal");
    EXPECT_EQ(stateNames("Main"), (Names{"Idle", "Busy", "Next"}));
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(tk::grabCurrent(), "");

    // The main window's menu and keys.
    EXPECT_EQ(pressButton3(main.canvas, stateOf("Main", "Next").ctex), menu);
    answerQuery(main.window, "Later");
    invokeEntry(menu, "Rename");
    EXPECT_EQ(stateNames("Main"), (Names{"Idle", "Busy", "Later"}));
    qobtest::forceFocus(main.canvas.path());
    dialogtest::pressKey(main.canvas, "<Key-Tab>");
    EXPECT_EQ(tk::focusedPath(), panel.path());
}

// A window that goes while its menu is posted takes the menu down, gives
// back the grab of the posting and leaves the menu's entries doing nothing.
TEST_F(SharedWindows, AWindowThatGoesWhileItsMenuIsPostedTakesTheMenuDown) {
    const auto [main, sub] = mainWithBusyDecomposed();
    const std::string menu = pressButton3(sub.canvas, stateOf("Busy", "Inner").ctex);
    ASSERT_FALSE(menu.empty());
    // Posted for real, with its grab.
    tk::exec({"qobRealTkPopup", menu, 200, 200});
    ASSERT_TRUE(qobtest::pumpUntil([&] { return tk::eval({"winfo", "ismapped", menu}) == "1"; }))
        << "the menu was not mapped";
    ASSERT_EQ(tk::grabCurrent(), menu);

    const State busy = stateOf("Main", "Busy");
    deleteDecomposition(cell, main.canvas,
                        charts::getDecChartName(busy, charts::getCurrentZevadOduda(cell, main.canvas)),
                        busy, charts::getZevadOdudaDecomposingState(cell, busy), false);
    qobtest::pump();
    EXPECT_FALSE(sub.window.exists());
    EXPECT_EQ(tk::eval({"winfo", "ismapped", menu}), "0");
    EXPECT_EQ(tk::grabCurrent(), "");
    for (const std::string entry : {"Close", "Quit"}) invokeEntry(menu, entry);
    EXPECT_EQ(main.window.state(), "normal");
    EXPECT_EQ(quits, 0);
}

TEST_F(SharedWindows, ChartWindowsCarryTheSharedTagsWhereTheirPathsBindingsStood) {
    const auto [main, sub] = mainWithBusyDecomposed();
    for (const Shown& w : {main, sub}) {
        EXPECT_EQ(tk::splitList(tk::eval({"bindtags", w.window.path()})),
                  (std::vector<std::string>{w.window.path(), "QobChartWindow", "Toplevel", "all"}));
        EXPECT_EQ(tk::splitList(tk::eval({"bindtags", w.canvas.path()})),
                  (std::vector<std::string>{w.canvas.path(), "QobChartCanvas", "Canvas",
                                            w.window.path(), "QobChartWindow", "all"}));
        // Nothing is bound on the paths themselves.
        EXPECT_EQ(tk::eval({"bind", w.window.path()}), "");
        EXPECT_EQ(tk::eval({"bind", w.canvas.path()}), "");
    }
    EXPECT_EQ(outlines::chartWindowTag().name(), "QobChartWindow");
    EXPECT_EQ(outlines::chartCanvasTag().name(), "QobChartCanvas");
}

// A sub-chart window made and deleted leaves no handler and no menu behind.
TEST_F(SharedWindows, ADeletedWindowLeavesNoHandlerOrMenuBehind) {
    const Shown main = openTopChart("Main", "Idle");
    const State busy = addStateAt(main, "Busy", 300, 200);
    // The menus made first, so that they are counted in what stays.
    pressButton3(main.canvas, busy.ctex);
    qobtest::pump();
    const size_t handlers = tk::liveHandlers();
    const std::vector<std::string> menus = allMenus();
    const size_t windowMembers = outlines::chartWindowTag().members();
    const size_t canvasMembers = outlines::chartCanvasTag().members();

    const Shown sub = decompose(busy, "Inner");
    addStateAt(sub, "Deep", 250, 250);
    pressButton3(sub.canvas, stateOf("Busy", "Deep").ctex);
    pressButton3(main.canvas, stateOf("Main", "Busy").ctex);
    qobtest::pump();
    EXPECT_GT(tk::liveHandlers(), handlers);
    EXPECT_EQ(outlines::chartWindowTag().members(), windowMembers + 1);

    const State decomposed = stateOf("Main", "Busy");
    deleteDecomposition(
        cell, main.canvas,
        charts::getDecChartName(decomposed, charts::getCurrentZevadOduda(cell, main.canvas)),
        decomposed, charts::getZevadOdudaDecomposingState(cell, decomposed), false);
    qobtest::pump();
    EXPECT_FALSE(sub.window.exists());
    // Busy is an atomic state again, with as many handlers as before; the
    // decomposed-state menu posted meanwhile is the one menu added, and its
    // entries' commands the only handlers added.
    const std::vector<std::string> now = allMenus();
    EXPECT_EQ(now.size(), menus.size() + 1);
    size_t entries = 0;
    for (const std::string& m : now) {
        if (std::find(menus.begin(), menus.end(), m) == menus.end()) entries += entriesOf(m).size();
    }
    EXPECT_EQ(entries, 5u);
    EXPECT_EQ(tk::liveHandlers(), handlers + entries);
    EXPECT_EQ(outlines::chartWindowTag().members(), windowMembers);
    EXPECT_EQ(outlines::chartCanvasTag().members(), canvasMembers);
}

}  // namespace
}  // namespace chartwindowtest
