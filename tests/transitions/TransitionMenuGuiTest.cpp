// A transition's label bindings and popup menu on real Tk with generated
// events and dialogs answered by queued steps: adding through the label
// dialog, clicks and releases on labels, one menu per chart window, Edit
// Signal, Delete from a window without the focus, Close, and every way out
// of the Move Transition dialog, including its failures, which keep the
// transition. No grab is left after any dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/ChartEdits.h"
#include "charts/ChartFocus.h"
#include "charts/ChartLookups.h"
#include "dialogs/DialogFrame.h"
#include "outlines/Bindings.h"
#include "tests/dialogs/DialogDriver.h"
#include "tests/transitions/TransitionFixtures.h"
#include "tk/Canvas.h"
#include "transitions/Transition.h"

namespace {

using namespace qob;
using namespace qob::transitions;
using dialogtest::buttonOf;
using dialogtest::widgetsOf;

// Fixture: a main chart window holding the sequential chart C with states a, b and c, and the
// editor cell that the dialogs and menus act on.
class Menus : public dialogtest::DialogTest {
protected:
    void SetUp() override {
        // The base set-up runs first because window(), editor() and whenOpen come from DialogTest.
        DialogTest::SetUp();
        // The window is 500 by 400 at (300, 200). The long-name test computes where the Move
        // dialog should be placed from this geometry.
        main = window("500x400+300+200");
        a = transtest::drawState(main, "C", "a", 60, 60, 160, 100);
        b = transtest::drawState(main, "C", "b", 300, 220, 400, 260);
        c = transtest::drawState(main, "C", "c", 60, 300, 160, 340);
        cell = editor(transtest::seqChart("C", main, {a, b, c}));
    }

    // Repackages the driver's chart window as the fixtures' Window, so that drawState and seqChart
    // can draw into it.
    transtest::Window window(const std::string& geometry) {
        const dialogtest::ChartWindow cw = chartWindow(geometry);
        return transtest::Window{cw.top, cw.canvas};
    }

    // Two windows: C in `main` refined at its state c by D in `other`, which
    // has the focus.
    void twoWindows() {
        other = window("500x400+850+200");
        d = transtest::drawState(other, "D", "d", 60, 60, 160, 100);
        e = transtest::drawState(other, "D", "e", 300, 220, 400, 260);
        // C is rebuilt without the focus but keeps the transitions stored so far, so twoWindows
        // can follow calls to add.
        const ZevadOduda master = transtest::withTransitions(
            transtest::seqChart("C", main, {a, b, c}, {}, false), stored());
        const ZevadOduda sub = transtest::seqChart("D", other, {d, e});
        QobikInfo info = cell.get();
        // Dec refines C's state c by D, and the whole chart in the cell is replaced.
        info.chart = Dec(master, {{c, sub}});
        cell.set(info);
        // D was built with the focus flag. Forcing the keyboard focus onto its canvas matches the
        // window to that flag.
        qobtest::forceFocus(other.canvas.path());
    }

    TransInfo add(const State& from, const State& to, const std::string& text,
                  const std::string& chart = "C") {
        // The label goes on the canvas of the chart in focus, which in twoWindows is the other
        // window's canvas.
        const Handle canvas = charts::getFocusCanvas(cell);
        const Handle label = createLabel(canvas, text, labelTags(SeqC(chart), from, from == to));
        // kNewTransitionCode and Orientation::None ask for a new transition, whose label side is
        // left to the drawer. Events are pumped afterwards so the drawing settles before the tree
        // is read.
        drawNewTransition(cell, from, to, label, kNewTransitionCode, Orientation::None);
        qobtest::pump();
        // The newest transition is read back from the back of the chart's list, with the uid and
        // side the drawer gave it.
        return charts::getZevadOduda(cell, SeqC(chart)).asSeq()->trans.back();
    }

    std::vector<TransInfo> stored(const std::string& chart = "C") const {
        return transtest::storedIn(cell, chart);
    }
    TransInfo storedCopy(const TransInfo& t) const { return transtest::storedCopy(cell, t); }
    std::vector<std::string> order() const { return transtest::numbering(cell, "C"); }

    // Button 3 on the transition's label, on the canvas it is drawn on: the
    // menu posted ("" when none). Only the button's events are handled: the
    // steps queued for the entry's dialogs wait.
    static std::string post(const TransInfo& t) {
        // The label's handle carries its canvas's path, so the canvas widget is rebuilt from it.
        return qobtest::pressButton3(
            tk::Canvas(Handle::widget(t.ttext.path(), tk::Kind::Canvas, tk::HandleClass::Canvas)),
            t.ttext, false);
    }
    // Chooses a menu entry for the transition: button 3 on its label, then
    // the entry of the menu posted.
    void choose(const TransInfo& t, const std::string& entry) {
        const std::string posted = post(t);
        ASSERT_FALSE(posted.empty()) << "no menu posted on " << t.com;
        // The entry is found by its label and the first match is invoked. Events are then pumped
        // so the entry's handler and any queued dialog steps run before the check.
        const tk::Menu menu = Handle::widget(posted, tk::Kind::Menu);
        for (int i = 0; i < menu.size(); ++i) {
            if (menu.entryLabel(i) == entry) {
                menu.invoke(i);
                qobtest::pump();
                return;
            }
        }
        ADD_FAILURE() << "no menu entry " << entry;
    }

    // Clicks button 1 on the middle of an item of the main canvas.
    void clickOn(const Handle& item) {
        // Integer halves of the label's bounding box.
        const Box box = transtest::boxOf(item);
        qobtest::click(main.canvas.path(), (box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2);
    }
    // Clicks button 1 on a loop's line, halfway between its fourth and fifth
    // points, where the smoothed curve passes.
    void clickOnLoop(const Handle& line) {
        const std::vector<int> p = transtest::coordsOf(line);
        // The coordinates are x, y pairs, so p[6] to p[9] are the fourth and fifth points.
        qobtest::click(main.canvas.path(), (p[6] + p[8]) / 2, (p[7] + p[9]) / 2);
    }

    // Selects the item of that text in a list of the Move dialog.
    static void select(const Handle& list, const std::string& text) {
        tk::Listbox l(list);
        // The selection is cleared first, so only items with exactly that text stay selected.
        l.selectionClear();
        const std::vector<std::string> items = l.items();
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i] == text) l.selectionSet(static_cast<int>(i), static_cast<int>(i));
        }
    }

    // Queues the answer of the Move dialog over the window: the two states
    // chosen, then act (pressing OK by default).
    void whenMoveOpen(const transtest::Window& over, const std::string& from,
                      const std::string& to,
                      const std::function<void(const tk::Window&)>& act =
                          [](const tk::Window& dialog) { buttonOf(dialog, "OK").invoke(); }) {
        // The step finds the dialog's two lists, from then to, selects the states by name and
        // hands the dialog to act.
        whenOpen(
            over.top, "Move Transition",
            [from, to, act](const tk::Window& dialog) {
                const std::vector<Handle> lists = widgetsOf(dialog, "Listbox");
                ASSERT_EQ(lists.size(), 2u);
                select(lists[0], from);
                select(lists[1], to);
                act(dialog);
            },
            over.top);
    }

    transtest::Window main, other;
    State a, b, c, d, e;
    EditorCell cell;

private:
    qobtest::PopupRecorder popups_;
};

TEST_F(Menus, NewTransitionAsksForItsLabel) {
    whenOpen(main.top, "Query", [](const tk::Window& q) { dialogtest::typeAndOk(q, "go / stop"); });
    // The Query dialog is answered with a label. The first line between a and b is numbered 1, and
    // the label item shows the text.
    newTransition(cell, a, b);
    qobtest::pump();
    ASSERT_EQ(order(), (std::vector<std::string>{"go / stop:1"}));
    EXPECT_EQ(stored().front().ttext.cget("-text"), "go / stop");
    EXPECT_EQ(tk::grabCurrent(), "");
}

TEST_F(Menus, EmptyLabelLeavesNothing) {
    // The item count, the empty list and the handler count show that every abandoned attempt, for
    // a line and for a loop, leaves nothing behind.
    const size_t items = tk::Canvas(main.canvas).ids("all").size();
    size_t handlers = 0;
    const std::vector<dialogtest::Act> leave{dialogtest::escape, dialogtest::closeBox,
                                             dialogtest::escape};
    for (const dialogtest::Act& act : leave) {
        // Counted once the test driver's own handler exists: after the first round.
        if (&act == &leave[1]) handlers = tk::liveHandlers();
        whenOpen(main.top, "Query", act);
        newTransition(cell, a, b);
        whenOpen(main.top, "Query", act);
        newTransition(cell, a, a);
        qobtest::pump();
        EXPECT_EQ(tk::grabCurrent(), "");
    }
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(tk::Canvas(main.canvas).ids("all").size(), items);
    EXPECT_EQ(tk::liveHandlers(), handlers);
}

TEST_F(Menus, ClickFlipsALineLabelAndReleaseSelectsItsSource) {
    // Routing the global bound-update event lets the binding on main.top count how often a
    // relayout is asked for.
    tk::routeSequence(outlines::globalupdateboundevent);
    int relayouts = 0;
    main.top.bind(outlines::globalupdateboundevent, [&relayouts] { ++relayouts; });
    const TransInfo first = add(a, b, "first");
    const TransInfo second = add(b, c, "second");
    // Making c the current state lets the release on a label show a visible change back to a.
    charts::setCurrentState(cell, c);
    relayouts = 0;
    const Orientation before = storedCopy(first).ttextpos;

    // A click on a line label flips its side and moves the transition to the end of the list. Each
    // line is alone between its pair, so both keep uid 1. The release makes the source state
    // current, and exactly one relayout is asked for.
    clickOn(first.ttext);
    qobtest::pump();
    EXPECT_NE(storedCopy(first).ttextpos, before);
    EXPECT_EQ(order(), (std::vector<std::string>{"second:1", "first:1"}));
    EXPECT_TRUE(transtest::labelInPlace(first, 1, main.canvas, storedCopy(first).ttextpos));
    EXPECT_EQ(charts::getCurrentState(cell).name, "a");
    EXPECT_EQ(relayouts, 1);

    clickOn(second.ttext);
    qobtest::pump();
    EXPECT_EQ(charts::getCurrentState(cell).name, "b");
}

TEST_F(Menus, ClickOnALoopOrItsLabelTurnsIt) {
    // A new loop starts on the left, and clicks cycle it through Top and then RightofLp. A click
    // on the curve itself counts, as well as a click on the label.
    const TransInfo loop = add(a, a, "tick");
    EXPECT_EQ(storedCopy(loop).ttextpos, Orientation::LeftofLp);
    clickOn(loop.ttext);
    EXPECT_EQ(storedCopy(loop).ttextpos, Orientation::Top);
    clickOnLoop(loop.tline);
    EXPECT_EQ(storedCopy(loop).ttextpos, Orientation::RightofLp);
    EXPECT_EQ(charts::getCurrentState(cell).name, "a");
}

TEST_F(Menus, OneMenuPerWindowWithTheFourEntries) {
    const TransInfo first = add(a, b, "first");
    const TransInfo loop = add(c, c, "loop");
    // A line label and a loop label post the same menu path, so the window has one menu, shared by
    // all its transitions.
    const std::string posted = post(first);
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(post(loop), posted);
    const tk::Menu m1 = Handle::widget(posted, tk::Kind::Menu);
    std::vector<std::string> labels;
    for (int i = 0; i < m1.size(); ++i) labels.push_back(m1.entryLabel(i));
    EXPECT_EQ(labels, (std::vector<std::string>{"Edit Signal", "Move", "Delete", "Close"}));
    EXPECT_EQ(m1.cget("-tearoff"), "0");
}

// Deleting number one leaves two (b to a) and three (a to b), renumbered 1 and 2. Both are laid
// out again as two lines between a and b. The window holding them does not have the focus.
TEST_F(Menus, DeleteNumberOneOfThreeFromAWindowWithoutTheFocus) {
    const TransInfo one = add(a, b, "one");
    const TransInfo two = add(b, a, "two");
    const TransInfo three = add(a, b, "three");
    twoWindows();
    choose(one, "Delete");
    EXPECT_EQ(order(), (std::vector<std::string>{"two:1", "three:2"}));
    EXPECT_FALSE(itemExists(one.ttext));
    for (const TransInfo& t : {two, three}) {
        EXPECT_EQ(transtest::coordsOf(t.tline),
                  transtest::expectedPoints(storedCopy(t), 2, main.canvas))
            << t.com;
        EXPECT_TRUE(transtest::labelInPlace(storedCopy(t), 2, main.canvas)) << t.com;
    }
}

TEST_F(Menus, EditSignalKeepsTheItemsAndRedrawsOnItsOwnCanvas) {
    const TransInfo line = add(a, b, "old");
    const TransInfo loop = add(b, b, "old loop");
    twoWindows();
    // Every character that Tcl treats specially appears here, to show the label is stored and
    // shown literally.
    const std::string hostile = "[exit] {x} \"q\" $y \\ / z";
    tk::Canvas(main.canvas).move("movewitha", 0, 40);  // a moved without a redraw
    // The dialog opens over the other window, which has the focus. It starts with the old label.
    whenOpen(other.top, "Query", [&](const tk::Window& q) {
        EXPECT_EQ(dialogtest::entryOf(q).text(), "old");
        dialogtest::typeAndOk(q, hostile);
    });
    choose(line, "Edit Signal");
    const TransInfo edited = storedCopy(line);
    EXPECT_EQ(edited.com, hostile);
    EXPECT_EQ(edited.ttext, line.ttext);
    EXPECT_EQ(edited.tline, line.tline);
    EXPECT_EQ(line.ttext.cget("-text"), hostile);
    // The line is laid out again from a's shifted box, on main's canvas. Nothing is drawn on the
    // canvas in focus.
    EXPECT_EQ(transtest::coordsOf(line.tline), transtest::expectedPoints(edited, 1, main.canvas));
    EXPECT_TRUE(transtest::labelInPlace(edited, 1, main.canvas));
    EXPECT_TRUE(tk::Canvas(other.canvas).ids("tlabela").empty());

    whenOpen(other.top, "Query", [](const tk::Window& q) { dialogtest::typeAndOk(q, "new loop"); });
    choose(loop, "Edit Signal");
    EXPECT_EQ(storedCopy(loop).com, "new loop");
    // A loop's label on the left side ends exactly where the loop's box begins.
    EXPECT_EQ(transtest::boxOf(loop.ttext).x2, transtest::boxOf(loop.tline).x1);

    // Leaving through the close box keeps the text. ::y staying unset shows that $y was never
    // substituted.
    whenOpen(other.top, "Query", [](const tk::Window& q) { dialogtest::closeBox(q); });
    choose(loop, "Edit Signal");
    EXPECT_EQ(storedCopy(loop).com, "new loop");
    EXPECT_EQ(tk::eval({"info", "exists", "::y"}), "0");
}

TEST_F(Menus, MoveToTheSameStatesDrawsItAnew) {
    const TransInfo one = add(a, b, "one");
    const TransInfo two = add(a, b, "two");
    // The same states are chosen again, yet the old items are deleted and a new transition is
    // appended as number 2, and both lines are redrawn.
    whenMoveOpen(main, "a", "b");
    choose(one, "Move");
    EXPECT_EQ(tk::grabCurrent(), "");
    EXPECT_FALSE(itemExists(one.ttext));
    EXPECT_FALSE(itemExists(one.tline));
    EXPECT_EQ(order(), (std::vector<std::string>{"two:1", "one:2"}));
    const TransInfo moved = stored().back();
    EXPECT_NE(moved, one);
    EXPECT_EQ(moved.ttext.cget("-text"), "one");
    for (const TransInfo& t : stored()) {
        EXPECT_EQ(transtest::coordsOf(t.tline), transtest::expectedPoints(t, 2, main.canvas));
    }
}

TEST_F(Menus, MovedHostileLabelStaysLiteral) {
    const std::string hostile = "[exit] {a} \"q\" $x \\ / [set ::pwned 1]";
    const TransInfo t = add(a, b, hostile);
    // Moving re-creates the label, and ::pwned staying unset shows that its text is never
    // evaluated.
    whenMoveOpen(main, "b", "c");
    choose(t, "Move");
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored().front().com, hostile);
    EXPECT_EQ(stored().front().ttext.cget("-text"), hostile);
    EXPECT_EQ(tk::eval({"info", "exists", "::pwned"}), "0");
}

TEST_F(Menus, MoveTurnsALineIntoALoopAndBack) {
    const TransInfo line = add(a, b, "line");
    add(c, c, "other loop");
    // c already has a loop with its label on the left, so the moved loop's label goes on Top and
    // follows c through its movewith tag.
    whenMoveOpen(main, "c", "c");
    choose(line, "Move");
    const TransInfo loop = stored().back();
    EXPECT_EQ(loop.fromstate, c);
    EXPECT_EQ(loop.ttextpos, Orientation::Top);  // c's left side is taken
    EXPECT_EQ(transtest::tagsOf(loop.ttext).back(), "movewithc");
    whenMoveOpen(main, "b", "a");
    choose(loop, "Move");
    // Moving the loop back to a line gives it uid 1 again, after the loop of uid 10000.
    EXPECT_EQ(order(), (std::vector<std::string>{"other loop:10000", "line:1"}));
    EXPECT_EQ(stored().back().fromstate, b);
}

TEST_F(Menus, MoveIntoTheChartInFocusOfAnotherWindow) {
    const TransInfo one = add(a, b, "one");
    const TransInfo two = add(a, b, "two");
    twoWindows();  // D, in the other window, has the focus
    // The dialog opens over main, but the new transition goes to D, the chart in focus.
    whenMoveOpen(main, "d", "e");
    choose(one, "Move");
    EXPECT_EQ(tk::grabCurrent(), "");
    EXPECT_EQ(order(), (std::vector<std::string>{"two:1"}));
    ASSERT_EQ(stored("D").size(), 1u);
    const TransInfo moved = stored("D").front();
    EXPECT_EQ(moved.com, "one");
    EXPECT_EQ(moved.fromstate, d);
    EXPECT_EQ(moved.tostate, e);
    EXPECT_EQ(moved.ttext.path(), other.canvas.path());
    EXPECT_EQ(moved.tline.path(), other.canvas.path());
    // The first tag is the item's own tag, then D's chart tags and the label tag of the source
    // state d.
    EXPECT_EQ(transtest::tagsOf(moved.ttext),
              (std::vector<std::string>{moved.ttext.tag(), "chart", "inchartD", "tlabeld"}));
    EXPECT_EQ(transtest::coordsOf(moved.tline),
              transtest::expectedPoints(moved, 1, other.canvas));
    // The line left between a and b is now alone and drawn straight.
    EXPECT_EQ(transtest::coordsOf(two.tline),
              transtest::expectedPoints(storedCopy(two), 1, main.canvas));
}

TEST_F(Menus, LeavingTheMoveDialogChangesNothing) {
    const TransInfo one = add(a, b, "one");
    // Cancel, Escape in a list and the window's close box each leave the dialog. The test then
    // shows that no grab, no dialog and no change remains.
    const std::vector<std::function<void(const tk::Window&)>> leave{
        [](const tk::Window& dialog) { buttonOf(dialog, "Cancel").invoke(); },
        [](const tk::Window& dialog) {
            dialogtest::pressKey(widgetsOf(dialog, "Listbox")[0], "<Key-Escape>");
        },
        [](const tk::Window& dialog) { dialog.invokeCloseBox(); },
    };
    for (const auto& act : leave) {
        whenMoveOpen(main, "c", "c", act);
        choose(one, "Move");
        EXPECT_EQ(tk::grabCurrent(), "");
        EXPECT_TRUE(dialogtest::dialogOf(main.top, "Move Transition").isPlaceholder());
        EXPECT_EQ(order(), (std::vector<std::string>{"one:1"}));
        EXPECT_TRUE(itemExists(one.ttext));
    }
}

TEST_F(Menus, ReturnInTheToListMoves) {
    const TransInfo one = add(a, b, "one");
    whenMoveOpen(main, "b", "c", [](const tk::Window& dialog) {
        // Return in the to-list acts like OK.
        dialogtest::pressKey(widgetsOf(dialog, "Listbox")[1], "<Key-Return>");
    });
    choose(one, "Move");
    EXPECT_EQ(tk::grabCurrent(), "");
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored().front().fromstate, b);
    EXPECT_EQ(stored().front().tostate, c);
}

TEST_F(Menus, MoveToAStateOfALongNameScrolledIntoView) {
    dialogs::useEditorFonts();
    struct Case {
        size_t length;
        bool drag;  // drag the slider, else page through the trough
    };
    for (const Case& k : {Case{200, false}, Case{100000, true}}) {
        // "Begin" and "End" add 8 characters, so the name has exactly k.length characters.
        const std::string name = "Begin" + std::string(k.length - 8, 'm') + "End";
        const State far = transtest::drawState(main, "C", name, 300, 60, 400, 100);
        // The same cell: the window's menu acts on the cell it was made with.
        QobikInfo info = cell.get();
        info.chart = transtest::seqChart("C", main, {a, b, c, far});
        cell.set(info);
        const TransInfo t = add(a, b, "go");
        std::vector<std::string> cutOff;
        whenOpen(
            main.top, "Move Transition",
            [&](const tk::Window& dialog) {
                const std::vector<Handle> lists = widgetsOf(dialog, "Listbox");
                ASSERT_EQ(lists.size(), 2u);
                for (const Handle& l : lists) {
                    EXPECT_EQ(l.cget("-width"), "20");
                    // The new state is item 3 in both lists. The 100000-character case drags the
                    // slider and the other pages through the trough.
                    dialogtest::scrollItemIntoViewAndChoose(dialog, l, 3, k.drag);
                    // On a fatal failure the dialog is closed, so that choose can return.
                    if (HasFatalFailure()) return dialog.invokeCloseBox();
                }
                // The expected position is computed from main's geometry: its left of 300 plus
                // half its width of 500, and its top of 200 plus half its height of 400.
                EXPECT_EQ(dialogtest::placedAt(dialog), (Point{300 + 250 - 175, 200 + 200 - 100}));
                EXPECT_TRUE(dialogtest::framedOnScreen(dialog));
                cutOff = dialogtest::widgetsCutOff(dialog);
                const tk::Button ok = buttonOf(dialog, "OK");
                EXPECT_EQ(dialogtest::clickMiddle(ok), ok.path());
            },
            main.top);
        choose(t, "Move");
        EXPECT_EQ(cutOff, std::vector<std::string>{}) << k.length;
        EXPECT_EQ(tk::grabCurrent(), "");
        ASSERT_EQ(stored().size(), 1u) << k.length;
        EXPECT_EQ(stored().front().com, "go");
        // (Not printed: the name is long.)
        EXPECT_TRUE(stored().front().fromstate == far) << k.length;
        EXPECT_TRUE(stored().front().tostate == far) << k.length;
        // The transition and the far state's items are removed, so the next round starts again
        // with one transition.
        deleteTransitionItems(main.canvas, [this] { return stored().front(); }, cell);
        stateDelObjs(far);
    }
}

TEST_F(Menus, MoveKeepsTheTransitionWhenTheTargetIsDeletedMeanwhile) {
    const TransInfo one = add(a, b, "one");
    whenMoveOpen(main, "a", "c", [this](const tk::Window& dialog) {
        // The target state is deleted while the dialog is open, so OK is met with an Error box,
        // which is answered. The transition stays, and no queued step is left pending.
        charts::deleteState(cell, c);
        stateDelObjs(c);
        whenOpen(main.top, "Error", [](const tk::Window& box) { buttonOf(box, "OK").invoke(); });
        buttonOf(dialog, "OK").invoke();
    });
    choose(one, "Move");
    EXPECT_EQ(tk::grabCurrent(), "");
    EXPECT_EQ(order(), (std::vector<std::string>{"one:1"}));
    EXPECT_TRUE(itemExists(one.ttext));
    EXPECT_TRUE(itemExists(one.tline));
    EXPECT_EQ(driver.pending(), 0u);
}

TEST_F(Menus, MoveKeepsTheTransitionWhenTheFocusMovedMeanwhile) {
    const TransInfo one = add(a, b, "one");
    twoWindows();
    charts::changeFocusZevadOduda(cell, SeqC("C"));
    whenMoveOpen(main, "b", "a", [this](const tk::Window& dialog) {
        // The focus moves to D while the dialog is open. The move is refused with an Error box and
        // the transition stays.
        charts::changeFocusZevadOduda(cell, SeqC("D"));
        whenOpen(main.top, "Error", [](const tk::Window& box) { buttonOf(box, "OK").invoke(); });
        buttonOf(dialog, "OK").invoke();
    });
    choose(one, "Move");
    EXPECT_EQ(tk::grabCurrent(), "");
    EXPECT_EQ(order(), (std::vector<std::string>{"one:1"}));
    EXPECT_TRUE(itemExists(one.tline));
    EXPECT_EQ(driver.pending(), 0u);
}

TEST_F(Menus, CloseHidesASubChartWindow) {
    add(a, b, "one");
    twoWindows();
    const TransInfo de = add(d, e, "de", "D");
    // Close withdraws D's window and marks the chart's window status Invisible.
    choose(de, "Close");
    EXPECT_EQ(tk::eval({"wm", "state", other.top.path()}), "withdrawn");
    EXPECT_EQ(charts::getZevadOduda(cell, SeqC("D")).asSeq()->wnd.status, WindowStatus::Invisible);
}

}  // namespace
