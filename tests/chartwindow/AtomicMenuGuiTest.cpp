// The popup menu of a placed atomic state on real Tk: its entries, button 3
// on a state of a chart without the focus, the deletion of a state (refused,
// confirmed, declined, at once, a failure shown once), and menus that go
// with their items.
#include <gtest/gtest.h>

#include "charts/ChartEdits.h"
#include "charts/ChartFocus.h"
#include "charts/ChartLookups.h"
#include "chartwindow/QobikWnd.h"
#include "dialogs/SaveCheck.h"
#include "tests/chartwindow/ChartScene.h"
#include "tests/support/ExitStandIn.h"

namespace chartwindowtest {
namespace {

using namespace qob::chartwindow;

const std::string kFull = "user error\nReason: ";

class AtomicMenu : public ChartScene {
protected:
    // A line from one state to another with its label, drawn and recorded.
    TransInfo connect(const Shown& shown, const State& from, const State& to) {
        TransInfo t = transInfo();
        t.fromstate = from;
        t.tostate = to;
        t.com = "go";
        t.uid = 1;
        t.ttext = shown.canvas.text(10, 10, {{"-text", "go"}}, {"tlabel" + from.name, "chart"});
        t.tline = shown.canvas.line({0, 0, 5, 5, 10, 10}, {},
                                    {"transition", "from" + from.name, "to" + to.name, "chart"});
        charts::addTransition(cell, SeqC("Main"), t);
        return t;
    }
    // Starts the editor afresh.
    void reset() {
        for (const std::string& w : toplevelsOf(panel)) tk::tryEval({"destroy", w});
        cell = editor(NoDec());
    }
    bool hasState(const std::string& name) const {
        for (const State& s : seq("Main").states) {
            if (s.name == name) return true;
        }
        return false;
    }
};

TEST_F(AtomicMenu, EntriesAndButton3OnAChartWithoutTheFocus) {
    const Shown main = mainWithBusyDecomposed().main;
    ASSERT_TRUE(seq("Busy").wnd.infocus);
    const State idle = stateOf("Main", "Idle");

    const std::string menu = pressButton3(main.canvas, idle.ctex);
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(entriesOf(menu),
              (std::vector<std::string>{"Rename", "Delete", "Decompose", "Close", "Quit"}));
    EXPECT_EQ(tk::eval({menu, "cget", "-tearoff"}), "0");
    // The state and its chart took the focus before the menu was posted.
    EXPECT_TRUE(seq("Main").wnd.infocus);
    EXPECT_FALSE(seq("Busy").wnd.infocus);
    EXPECT_EQ(cell.get().focusstate, idle);
    EXPECT_EQ(tk::Handle(idle.drawobj.first()).cget("-outline"), "Blue2");
    // The shape answers button 3 as the label does, and the menu acts on
    // the state in its window.
    EXPECT_EQ(pressButton3(main.canvas, idle.drawobj.inner()), menu);
    answerQuery(main.window, "Waiting");
    invokeEntry(menu, "Rename");
    qobtest::pump();
    EXPECT_EQ(stateOf("Main", "Waiting").ctex, idle.ctex);
    EXPECT_EQ(tk::grabCurrent(), "");
}

TEST_F(AtomicMenu, DeleteAsksOnceAndRefusalsDeleteNothing) {
    struct Case {
        std::string what;
        std::string state;       // the state whose Delete is chosen
        bool transitions;        // Busy has a line to Idle
        bool box;                // an Error box is shown
        bool pressButton;        // its answer
        std::string message;     // what it shows
        bool deleted;
    };
    const std::string warning = kFull +
                                "Deleting this state will also delete \n"
                                "all transitions associated with it,\n"
                                "are you sure you want to continue ?";
    const std::vector<Case> cases = {
        {"default state, OK", "Idle", false, true, true, "You can't delete default state", false},
        {"default state, closed", "Idle", true, true, false, "You can't delete default state", false},
        {"transitions, OK", "Busy", true, true, true, warning, true},
        {"transitions, closed", "Busy", true, true, false, warning, false},
        {"no transitions", "Busy", false, false, false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        const Shown main = openTopChart("Main", "Idle");
        const State busy = addStateAt(main, "Busy", 300, 200);
        TransInfo line;
        if (c.transitions) line = connect(main, busy, stateOf("Main", "Idle"));
        const State target = stateOf("Main", c.state);
        const std::string menu = pressButton3(main.canvas, target.ctex);
        const Boxes boxes = chooseEntry(main.window, menu, "Delete", c.box, c.pressButton);
        EXPECT_EQ(boxes.message, c.message);
        EXPECT_EQ(boxes.more, 0);
        EXPECT_EQ(hasState(c.state), !c.deleted);
        EXPECT_EQ(main.canvas.find("text" + c.state).empty(), c.deleted);
        EXPECT_EQ(main.canvas.find("oval" + c.state).empty(), c.deleted);
        if (c.transitions) {
            EXPECT_EQ(itemGone(main.canvas, line.tline), c.deleted);
            EXPECT_EQ(itemGone(main.canvas, line.ttext), c.deleted);
            EXPECT_EQ(seq("Main").trans.empty(), c.deleted);
        }
        EXPECT_TRUE(hasState("Idle"));
        EXPECT_EQ(tk::grabCurrent(), "");
    }
}

// The delete warning shows its four lines and its button whole, and a
// click in the middle of its OK button deletes the state.
TEST_F(AtomicMenu, ClickOnTheDeleteWarningsOkDeletes) {
    const Shown main = openTopChart("Main", "Idle");
    const State busy = addStateAt(main, "Busy", 300, 200);
    const TransInfo line = connect(main, busy, stateOf("Main", "Idle"));
    const std::string menu = pressButton3(main.canvas, busy.ctex);
    std::vector<std::string> cutOff{"no box"};
    std::string clicked;
    int left = 0;
    driver.later([&] {
        tk::Window box = dialogtest::dialogOf(main.window, "Error");
        ASSERT_FALSE(box.isPlaceholder());
        dialogtest::mapOnly(box);
        EXPECT_EQ(dialogtest::labelTexts(box).at(0), kFull + kDeleteStateWarning);
        cutOff = dialogtest::widgetsCutOff(box);
        clicked = dialogtest::clickMiddle(dialogtest::buttonOf(box, "OK"));
    });
    // A click that missed leaves the box open.
    countErrorBoxes(main.window, &left);
    invokeEntry(menu, "Delete");
    qobtest::pump();
    EXPECT_EQ(cutOff, std::vector<std::string>{});
    EXPECT_EQ(left, 0) << "clicked " << clicked;
    EXPECT_FALSE(hasState("Busy"));
    EXPECT_TRUE(itemGone(main.canvas, line.tline));
    EXPECT_EQ(tk::grabCurrent(), "");
}

TEST_F(AtomicMenu, StateDrawnAsTheDefaultIsRefused) {
    const Shown main = openTopChart("Main", "Idle");
    const State busy = addStateAt(main, "Busy", 300, 200);
    // Busy becomes the chart's default; Idle is still drawn as one.
    SeqChart chart = seq("Main");
    chart.defstate = busy;
    charts::replaceSubChart(cell, SeqC("Main"), ZevadOduda(chart));
    const std::string menu = pressButton3(main.canvas, stateOf("Main", "Idle").ctex);
    const Boxes boxes = chooseEntry(main.window, menu, "Delete", true);
    EXPECT_EQ(boxes.message, kFull + "You cannot delete the default state");
    EXPECT_EQ(boxes.more, 0);
    EXPECT_TRUE(hasState("Idle"));
    EXPECT_FALSE(main.canvas.find("textIdle").empty());
}

// A deletion that fails is shown once; its OK runs nothing again. (The
// outline of the chart is broken, so laying it out after the removal fails.)
TEST_F(AtomicMenu, FailedDeletionIsShownOnceAndNotRetried) {
    const Shown main = openTopChart("Main", "Idle");
    const State busy = addStateAt(main, "Busy", 300, 200);
    const std::string menu = pressButton3(main.canvas, busy.ctex);
    SeqChart broken = seq("Main");
    broken.wnd.boundbox = ChartBound();
    charts::replaceSubChart(cell, SeqC("Main"), ZevadOduda(broken));
    const Boxes boxes = chooseEntry(main.window, menu, "Delete", true);
    EXPECT_EQ(boxes.message.rfind(kFull, 0), 0u) << boxes.message;
    EXPECT_EQ(boxes.more, 0);
    EXPECT_FALSE(hasState("Busy"));
    EXPECT_EQ(tk::grabCurrent(), "");
}

// "Close" and "Quit" of a state's menu, atomic or decomposed, act on the
// window the state is drawn in, through the save check.
TEST_F(AtomicMenu, CloseAndQuitActOnTheStatesWindow) {
    struct Case {
        std::string what;
        std::string chart;   // the chart holding the state
        std::string state;
        std::string entry;   // "Close" or "Quit"
        bool saved;
        std::string warning; // second button of the warning; "" when none is shown
        std::string after;   // "sub hidden", "emptied", "quit" or "kept"
    };
    const std::vector<Case> cases = {
        {"Close on a sub-chart's state", "Busy", "Inner", "Close", false, "", "sub hidden"},
        {"Close on a top state, unsaved", "Main", "Idle", "Close", false, "Close", "kept"},
        {"Close on the decomposed state, saved", "Main", "Busy", "Close", true, "", "emptied"},
        {"Quit on a sub-chart's state, saved", "Busy", "Inner", "Quit", true, "", "quit"},
        {"Quit on the decomposed state, unsaved", "Main", "Busy", "Quit", false, "Quit", "kept"},
    };
    int quits = 0;
    const qobtest::ExitStandIn countQuits([&quits] { ++quits; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        quits = 0;
        const auto [main, sub] = mainWithBusyDecomposed();
        const Shown& at = c.chart == "Main" ? main : sub;
        // Button 3 focuses the state, which is a change: the save comes after.
        const std::string menu = pressButton3(at.canvas, stateOf(c.chart, c.state).ctex);
        if (c.saved) dialogs::recordSavedChart(cell, cell.get().chart);
        std::string second;
        driver.later([&second, window = at.window] {
            const tk::Window box = dialogtest::dialogOf(window, "Save Before Close Warning");
            if (box.isPlaceholder()) return;
            second = dialogtest::buttonOf(box, "Close").exists() ? "Close" : "Quit";
            dialogtest::buttonOf(box, "Cancel").invoke();
        });
        invokeEntry(menu, c.entry);
        qobtest::pump();
        EXPECT_EQ(second, c.warning);
        EXPECT_EQ(quits, c.after == "quit" ? 1 : 0);
        EXPECT_EQ(cell.get().chart.isNoDec(), c.after == "emptied");
        EXPECT_EQ(main.window.exists(), c.after != "emptied");
        if (c.after == "sub hidden") {
            EXPECT_EQ(sub.window.state(), "withdrawn");
            EXPECT_EQ(main.window.state(), "normal");
        }
        if (c.after == "kept") {
            EXPECT_EQ(main.window.state(), "normal");
            EXPECT_EQ(sub.window.state(), "normal");
        }
        EXPECT_EQ(tk::grabCurrent(), "");
    }
}

// The atomic states share one menu (the editor's, a child of its control
// panel): binding a state again makes no menu, deleting a state leaves the
// menu to the others, and each posting makes the menu act on the state it
// was posted for.
TEST_F(AtomicMenu, StatesOfAWindowShareOneMenu) {
    const Shown main = openTopChart("Main", "Idle");
    const State busy = addStateAt(main, "Busy", 300, 200);
    const State done = addStateAt(main, "Done", 300, 300);
    qobtest::pump();
    const size_t menus = menusOf(panel).size();
    atomicStateBindings(cell, false, busy);
    atomicStateBindings(cell, false, busy);
    qobtest::pump();
    EXPECT_EQ(menusOf(panel).size(), menus);
    const std::string menu = pressButton3(main.canvas, busy.ctex);
    EXPECT_EQ(menusOf(panel).size(), menus + 1);
    EXPECT_EQ(pressButton3(main.canvas, done.ctex), menu);
    EXPECT_EQ(pressButton3(main.canvas, busy.ctex), menu);
    invokeEntry(menu, "Delete");
    qobtest::pump();
    EXPECT_TRUE(tk::exists(menu));
    EXPECT_EQ(menusOf(panel).size(), menus + 1);
    ASSERT_EQ(seq("Main").states.size(), 2u);
    EXPECT_EQ(seq("Main").states[1].name, "Done");
    EXPECT_EQ(pressButton3(main.canvas, done.ctex), menu);
    invokeEntry(menu, "Delete");
    qobtest::pump();
    ASSERT_EQ(seq("Main").states.size(), 1u);
    EXPECT_EQ(seq("Main").states[0].name, "Idle");
}

}  // namespace
}  // namespace chartwindowtest
