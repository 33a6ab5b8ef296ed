// The Add New Transition dialog on real Tk: its lists, keys and answers, and
// an OK that finds the chart or a state gone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "charts/ChartFocus.h"
#include "charts/ZevadOduda.h"
#include "dialogs/TransitionDialog.h"
#include "tests/dialogs/DialogDriver.h"

namespace dialogtest {
namespace {

using namespace qob;
using namespace qob::dialogs;

// Fixture shared by every test below: withStates builds a chart window, a Main chart of the named
// states and an editor cell on it. run drives one dialog through an Act and returns the callback's
// calls. The fields are public so that the change lambdas in OkFindsTheChartOrAStateGone can swap
// the cell or rebuild the chart through a TransitionDialog reference.
class TransitionDialog : public DialogTest {
protected:
    // A chart Main of the named states drawn in one window, in focus.
    void withStates(const std::vector<std::string>& names) {
        // A fixed geometry of 500x400 at +300+200. ALongNameScrollsIntoViewAndIsChosen works out
        // the dialog's expected placement from these numbers.
        w = chartWindow("500x400+300+200");
        std::vector<State> states;
        double x = 0;
        // The increment runs before each call, so the states get x = 5, 10, 15 and so on and are
        // never drawn on top of one another.
        for (const std::string& n : names) states.push_back(drawState(w, n, x += 5));
        // States keep the order of `names`, so list index i in the dialog is names[i].
        main = seqChart("Main", w, states);
        // The cell is what transitionDialog reads the chart from. Tests that need an And or
        // Feedback chart replace it after this call.
        cell = editor(main);
    }

    // Runs the dialog with `act` inside its wait; gives the callback's calls.
    std::vector<std::string> run(const Act& act) {
        std::vector<std::string> calls;
        // The Act has to be registered before transitionDialog is called, because transitionDialog
        // blocks in the dialog's wait until one of the ways out ends it.
        whenOpen(w.top, "Add New Transition", act, w.top);
        // Each call is recorded as the stored names "from>to". An encoded name such as "a%20b"
        // therefore comes back as stored, not as displayed.
        transitionDialog(cell, w.top, [&](const State& from, const State& to) {
            calls.push_back(from.name + ">" + to.name);
            // The chart's own items: the first state of that name.
            EXPECT_TRUE(from.ctex == stateNamed(from.name).ctex);
            // The grab is already released when the callback runs, not only after the dialog
            // returns.
            EXPECT_EQ(tk::grabCurrent(), "");
        });
        // These two checks hold after every way out: no grab is left, and no "Add New Transition"
        // window remains.
        EXPECT_EQ(tk::grabCurrent(), "");
        EXPECT_TRUE(dialogOf(w.top, "Add New Transition").isPlaceholder());
        return calls;
    }

    // A linear search over Main's states in which the first match wins. A missing name gives
    // nullState("").
    State stateNamed(const std::string& name) const {
        for (const State& s : main.asSeq()->states) {
            if (s.name == name) return s;
        }
        return nullState("");
    }

    // Index 0 is the From list and 1 is the To list, in the order widgetsOf finds them. at()
    // throws if the dialog shows fewer lists.
    static tk::Listbox list(const tk::Window& d, int i) { return widgetsOf(d, "Listbox").at(i); }

public:
    ChartWindow w;
    ZevadOduda main;
    ZevadOduda other;
    EditorCell cell;
};

// Clears first, so each list holds exactly one selected index. Neither focus nor the active item
// moves.
void select(const tk::Listbox& l, int index) {
    l.selectionClear();
    l.selectionSet(index, index);
}

// The counts 1, 9, 10 and 12 straddle the height cap. Height is n up to 9 and stays 9 beyond that.
// From 10 names on, each list gets a vertical scrollbar, which makes 2 in all.
TEST_F(TransitionDialog, ListsOfTheChartsStates) {
    for (int n : {1, 9, 10, 12}) {
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) names.push_back("s" + std::to_string(i));
        withStates(names);
        run([n, names](const tk::Window& d) {
            EXPECT_EQ(labelTexts(d), (std::vector<std::string>{"From state:", "To state:"}));
            ASSERT_EQ(widgetsOf(d, "Listbox").size(), 2u);
            for (int i : {0, 1}) {
                tk::Listbox l = list(d, i);
                EXPECT_EQ(l.items(), names);
                EXPECT_EQ(l.cget("-height"), std::to_string(n < 10 ? n : 9));
                // Both lists start with index 0 selected and active. This is why an OK pressed at
                // once gives first>first.
                EXPECT_EQ(l.curselection(), std::vector<int>{0});
                EXPECT_EQ(l.active(), 0);
            }
            EXPECT_EQ(widgetsOf(d, "Scrollbar").size(), n < 10 ? 0u : 2u) << n;
            EXPECT_EQ(tk::focusedPath(), list(d, 0).path());
            // OK has -takefocus 0, so keyboard traversal skips it and the focus stays on the
            // lists.
            EXPECT_EQ(buttonOf(d, "OK").cget("-takefocus"), "0");
            // Cancel ends each round so that run returns and the next n can build a fresh chart.
            buttonOf(d, "Cancel").invoke();
        });
    }
}

TEST_F(TransitionDialog, WaysOutAndTheirCalls) {
    struct Case {
        std::string what;
        Act act;
        std::vector<std::string> calls;
        int quits;
    };
    // Every case runs on Idle, Busy, a%20b, Busy. Only Control-q also counts as a quit, and no
    // case except OK and Return calls the callback.
    const std::vector<Case> cases = {
        {"OK at once: the first state twice",
         [](const tk::Window& d) { buttonOf(d, "OK").invoke(); }, {"Idle>Idle"}, 0},
        {"OK after choosing",
         [](const tk::Window& d) {
             // From index 1 (Busy) and To index 2 (a%20b) give "Busy>a%20b".
             select(list(d, 0), 1);
             select(list(d, 1), 2);
             buttonOf(d, "OK").invoke();
         },
         {"Busy>a%20b"}, 0},
        {"Return in the To list",
         [](const tk::Window& d) {
             // Return in the To list accepts like OK. From is left at its default 0, so the result
             // is Idle>Busy.
             select(list(d, 1), 1);
             pressKey(list(d, 1), "<Key-Return>");
         },
         {"Idle>Busy"}, 0},
        {"Cancel", [](const tk::Window& d) { buttonOf(d, "Cancel").invoke(); }, {}, 0},
        {"Escape in the From list",
         [](const tk::Window& d) { pressKey(list(d, 0), "<Key-Escape>"); }, {}, 0},
        {"close box", [](const tk::Window& d) { d.invokeCloseBox(); }, {}, 0},
        {"destroyed by other code", [](const tk::Window& d) { d.destroy(); }, {}, 0},
        {"Control-q", [](const tk::Window& d) { pressKey(list(d, 0), "<Control-q>"); }, {}, 1},
    };
    for (const Case& c : cases) {
        // A fresh chart and cell for each case, because an earlier case may have ended the dialog
        // in any of these ways.
        withStates({"Idle", "Busy", "a%20b", "Busy"});
        EXPECT_EQ(run(c.act), c.calls) << c.what;
        // quits belongs to the fixture and builds up across cases, so it is checked and reset on
        // every pass.
        EXPECT_EQ(quits, c.quits) << c.what;
        quits = 0;
    }
}

TEST_F(TransitionDialog, ClickInTheToListTakesTheFocusAndSelects) {
    withStates({"s0", "s1", "s2"});
    EXPECT_EQ(run([](const tk::Window& d) {
                  const tk::Listbox to = list(d, 1);
                  // bbox gives x, y, width and height of item 2. The click lands 2 pixels inside
                  // its top-left corner, which is still within that item.
                  std::vector<std::string> item = tk::splitList(tk::eval({to.path(), "bbox", "2"}));
                  ASSERT_EQ(item.size(), 4u);
                  qobtest::click(to.path(), std::stoi(item[0]) + 2, std::stoi(item[1]) + 2);
                  EXPECT_EQ(tk::focusedPath(), to.path());
                  EXPECT_EQ(to.curselection(), std::vector<int>{2});
                  // The lists keep their selections apart.
                  EXPECT_EQ(list(d, 0).curselection(), std::vector<int>{0});
                  buttonOf(d, "OK").invoke();
              }),
              std::vector<std::string>{"s0>s2"});
}

// The list shows "a%20b" as "a b", yet choosing index 1 hands the callback the stored state
// "a%20b".
TEST_F(TransitionDialog, BlanksOfNamesAreShownAndFoundAgain) {
    withStates({"Idle", "a%20b"});
    EXPECT_EQ(run([](const tk::Window& d) {
                  EXPECT_EQ(list(d, 0).items(), (std::vector<std::string>{"Idle", "a b"}));
                  select(list(d, 0), 1);
                  buttonOf(d, "OK").invoke();
              }),
              std::vector<std::string>{"a%20b>Idle"});
}

// Return in the From list never accepts. It only moves the focus on, and the empty call list
// confirms that the close box, not Return, ended the dialog.
TEST_F(TransitionDialog, ReturnInTheFromListMovesOn) {
    // The From list's vertical bar takes the focus; its sideways bar does not.
    struct Case {
        int n;
        std::string last;  // the name of the last state
        // True for n = 10, where the From list has a vertical bar. A 200-character last name adds
        // only a sideways bar, which is skipped.
        bool toVerticalBar;
    };
    const std::vector<Case> cases = {
        {3, "s2", false},
        {10, "s9", true},
        {3, std::string(200, 'w'), false},
        {10, std::string(200, 'w'), true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        // Builds n-1 names s0, s1, ... and then appends `last`, giving n states in all.
        for (int i = 0; i + 1 < c.n; ++i) names.push_back("s" + std::to_string(i));
        names.push_back(c.last);
        withStates(names);
        EXPECT_EQ(run([c](const tk::Window& d) {
                      pressKey(list(d, 0), "<Key-Return>");
                      if (c.toVerticalBar) {
                          EXPECT_EQ(tk::focusedPath(), scrollbarOf(d, list(d, 0), "y").path());
                      } else {
                          EXPECT_EQ(tk::focusedPath(), list(d, 1).path());
                      }
                      EXPECT_TRUE(d.exists());
                      d.invokeCloseBox();
                  }),
                  std::vector<std::string>{})
            << c.n << " " << c.last.size();
    }
}

// A name of `length` characters, its two ends told apart from its middle.
std::string longName(size_t length) { return "Begin" + std::string(length - 8, 'm') + "End"; }

// Each case states whether both lists must carry a horizontal bar. The checks tie the bar to the
// list's x view and show that a bar never changes the list's width.
TEST_F(TransitionDialog, ASidewaysBarExactlyWhenANameIsWiderThanTheList) {
    // The lists are 20 characters of Tk's unit, the width of "0", wide.
    struct Case {
        std::vector<std::string> names;
        bool bars;
    };
    // Twelve short names: they need vertical bars but no sideways ones.
    std::vector<std::string> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back("s" + std::to_string(i));
    std::vector<Case> cases = {
        {{"Idle", "Busy"}, false},
        {twelve, false},
        {{"Idle", std::string(20, '0')}, false},  // as wide as the list
        {{"Idle", std::string(21, '0')}, true},
        {{"Idle", std::string(20, 'W')}, true},
    };
    // Twelve names with the last one 21 zeros wide: both vertical and sideways bars.
    std::vector<std::string> twelveAndLong = twelve;
    twelveAndLong.back() = std::string(21, '0');
    cases.push_back({twelveAndLong, true});
    // A name of 40 characters that is shown as 20 narrow ones.
    std::string narrow;
    // "i%20" ten times is 40 stored characters shown as "i i i ..." with 20 characters. i and the
    // space are narrower than "0", so the text fits and needs no bar.
    for (int i = 0; i < 10; ++i) narrow += "i%20";
    cases.push_back({{"Idle", narrow}, false});
    // Taken from the first list measured and then required of every list in every case. A bar is
    // added below the list and never widens it.
    int fittingWidth = 0;
    for (const Case& c : cases) {
        withStates(c.names);
        run([&](const tk::Window& d) {
            for (int i : {0, 1}) {
                const tk::Listbox l = list(d, i);
                const tk::Widget bar = scrollbarOf(d, l, "x");
                // A non-placeholder widget means a horizontal bar exists for this list.
                EXPECT_EQ(!bar.isPlaceholder(), c.bars) << c.names.back();
                // A bar when, and only when, the list cannot show a name whole.
                EXPECT_EQ(viewOf(l, "x").last < 1.0, c.bars) << c.names.back();
                EXPECT_EQ(l.cget("-width"), "20");
                if (fittingWidth == 0) fittingWidth = l.width();
                EXPECT_EQ(l.width(), fittingWidth) << c.names.back();
                if (c.bars) {
                    EXPECT_TRUE(bar.isMapped());
                    EXPECT_EQ(bar.cget("-orient"), "horizontal");
                    // Below the list, as wide as it.
                    EXPECT_EQ(bar.rootX(), l.rootX());
                    EXPECT_EQ(bar.width(), l.width());
                    EXPECT_EQ(bar.rootY(), l.rootY() + l.height());
                }
            }
            // Vertical bars appear only with more than 9 names, one per list. Each list adds one
            // sideways bar when bars is true.
            const size_t vertical = c.names.size() > 9 ? 2 : 0;
            EXPECT_EQ(widgetsOf(d, "Scrollbar").size(), vertical + (c.bars ? 2 : 0));
            d.invokeCloseBox();
        });
    }
}

TEST_F(TransitionDialog, ALongNameScrollsIntoViewAndIsChosen) {
    useEditorFonts();
    std::vector<std::string> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back("s" + std::to_string(i));
    // drag false pages through the trough. The 100,000-character case drags the slider instead.
    struct Case {
        std::string what;
        std::vector<std::string> names;  // the long name at index 1
        bool drag;                       // drag the slider, else page through the trough
    };
    const std::vector<Case> cases = {
        {"200 characters", {"Idle", longName(200), "Busy"}, false},
        {"200 characters, both bars", {"s0", longName(200), "s2", "s3", "s4", "s5", "s6", "s7",
                                       "s8", "s9", "s10", "s11"}, false},
        {"100,000 characters", {"Idle", longName(100000)}, true},
    };
    // Each case runs twice. The first run, with "Busy" at index 1, measures the list width and the
    // dialog height. The second run, with the long name, must match those apart from the bar.
    for (const Case& c : cases) {
        // The same dialog with a short name in place of the long one.
        std::vector<std::string> fitting = c.names;
        // Index 1 is where every case puts its long name.
        fitting[1] = "Busy";
        withStates(fitting);
        int fittingWidth = 0, fittingHeight = 0;
        run([&](const tk::Window& d) {
            fittingWidth = list(d, 0).width();
            fittingHeight = d.height();
            d.invokeCloseBox();
        });

        withStates(c.names);
        const std::string name = c.names[1];
        EXPECT_EQ(run([&](const tk::Window& d) {
                      for (int i : {0, 1}) {
                          EXPECT_EQ(list(d, i).width(), fittingWidth) << c.what;
                          // Scrolls item 1 of each list into view and selects it, so the callback
                          // gets name>name.
                          scrollItemIntoViewAndChoose(d, list(d, i), 1, c.drag);
                          // After a fatal assertion in the helper, the dialog is closed so that
                          // run's wait can return.
                          if (HasFatalFailure()) return d.invokeCloseBox();
                      }
                      // Only the bars' height is added; the dialog stands where
                      // it did, whole on the screen, and its buttons take clicks.
                      EXPECT_EQ(d.height(),
                                fittingHeight + scrollbarOf(d, list(d, 0), "x").height())
                          << c.what;
                      // Computed from the chart window's geometry: its middle at (300+250,
                      // 200+200), offset by 148 and 100. Unchanged by the long name.
                      EXPECT_EQ(placedAt(d), (Point{300 + 250 - 148, 200 + 200 - 100}));
                      EXPECT_TRUE(framedOnScreen(d));
                      EXPECT_EQ(widgetsCutOff(d), std::vector<std::string>{}) << c.what;
                      const tk::Button ok = buttonOf(d, "OK");
                      // clickMiddle returns the path of the widget that received the click, so a
                      // match means nothing covers OK. The click also ends the dialog.
                      EXPECT_EQ(clickMiddle(ok), ok.path());
                  }),
                  std::vector<std::string>{name + ">" + name})
            << c.what;
    }
}

// A change made while the dialog is open, after a state is chosen, makes OK show an Error box and
// call nothing.
TEST_F(TransitionDialog, OkFindsTheChartOrAStateGone) {
    struct Case {
        std::string what;
        std::function<void(TransitionDialog&)> change;
    };
    const std::vector<Case> cases = {
        {"the focus moved to the other And part",
         [](TransitionDialog& t) { charts::changeFocusZevadOduda(t.cell, SeqC("Other")); }},
        {"no chart in focus any more",
         [](TransitionDialog& t) { charts::unfocusTopZevadOduda(t.cell); }},
        {"the chosen state deleted",
         [](TransitionDialog& t) {
             // Rebuilds Main with only states[0] (Idle). The Busy chosen at To index 1 no longer
             // exists.
             const SeqChart& m = *t.main.asSeq();
             ZevadOduda without = Seq(m.name, m.wnd, {m.states[0]}, m.defstate, m.curstate, {}, {});
             charts::setTopZevadOduda(t.cell, And(t.w.record(), without, t.other));
         }},
    };
    for (const Case& c : cases) {
        withStates({"Idle", "Busy"});
        // Other is rebuilt for each case and set beside Main in an And, so Main is one of two
        // parts.
        other = seqChart("Other", w, {drawState(w, "x", 300)}, false);
        cell = editor(And(w.record(), main, other));
        std::vector<std::string> boxes;
        EXPECT_EQ(run([&](const tk::Window& d) {
                      // To index 1 is Busy. From keeps Idle.
                      select(list(d, 1), 1);
                      // Applied inside the dialog's wait, after the choice and before OK.
                      c.change(*this);
                      // Queued before OK is invoked, because OK blocks in the Error box's wait.
                      // The later handler reads the box and dismisses it.
                      driver.later([&] {
                          tk::Window box = dialogOf(w.top, "Error");
                          ASSERT_FALSE(box.isPlaceholder());
                          boxes = labelTexts(box);
                          buttonOf(box, "OK").invoke();
                      });
                      buttonOf(d, "OK").invoke();
                  }),
                  std::vector<std::string>{})
            << c.what;
        // The Error box showed a single label.
        EXPECT_EQ(boxes.size(), 1u) << c.what;
    }
}

// With a Feedback or And chart at the top, no dialog opens. An Error box with kNotSingleChart
// appears and is dismissed with Edit.
TEST_F(TransitionDialog, FeedbackOrAndInFocusIsRefusedBeforeTheDialog) {
    withStates({"Idle"});
    for (bool feedback : {true, false}) {
        // Two windows taken from the chart window with record(true) and record(false). Main's
        // states are moved into the inner one.
        ChartWnd outer = w.record(true);
        ChartWnd inner = w.record(false);
        const SeqChart& m = *main.asSeq();
        ZevadOduda part = Seq(m.name, inner, m.states, m.defstate, m.curstate, {}, {});
        cell = editor(feedback ? Feedback(outer, part, "{a}")
                               : And(outer, part, seqChart("B", w, {drawState(w, "b", 200)}, false)));
        std::vector<std::string> boxes;
        // Queued before the call because transitionDialog blocks until the Error box is answered.
        driver.later([&] {
            EXPECT_TRUE(dialogOf(w.top, "Add New Transition").isPlaceholder());
            tk::Window box = dialogOf(w.top, "Error");
            ASSERT_FALSE(box.isPlaceholder());
            boxes = labelTexts(box);
            buttonOf(box, "Edit").invoke();
        });
        bool called = false;
        transitionDialog(cell, w.top, [&](const State&, const State&) { called = true; });
        // Edit does not lead to the callback.
        EXPECT_FALSE(called);
        EXPECT_EQ(boxes, std::vector<std::string>{kNotSingleChart});
        EXPECT_EQ(tk::grabCurrent(), "");
    }
}

TEST_F(TransitionDialog, ACallbackFailureIsReportedAndTheDialogEnds) {
    withStates({"Idle"});
    // OK is invoked as soon as the dialog is up, so the throwing callback runs.
    driver.later([&] { buttonOf(dialogOf(w.top, "Add New Transition"), "OK").invoke(); });
    // Only the text printed during this call is captured. The failure is printed as one quoted
    // line that names its reason.
    testing::internal::CaptureStdout();
    transitionDialog(cell, w.top,
                     [](const State&, const State&) { base::failWith("cannot draw [exit]"); });
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "\"Debug: User Error: Dialogs: newTransition1: user error\\nReason: "
                   "cannot draw [exit]\"\n");
    // Even after a failing callback, the grab is released and the dialog is destroyed.
    EXPECT_EQ(tk::grabCurrent(), "");
    EXPECT_TRUE(dialogOf(w.top, "Add New Transition").isPlaceholder());
}

// While the dialog is open, clicks still reach the chart canvas but not the panel. After it
// closes, the panel takes clicks again.
TEST_F(TransitionDialog, TheChartWindowStillTakesClicksAndThePanelDoesNot) {
    withStates({"Idle", "Busy"});
    int clicks = 0;
    int panelClicks = 0;
    w.canvas.bind("<ButtonPress-1>", [&] { ++clicks; });
    // A 100x60 frame packed into the panel serves as the click target.
    tk::Widget inPanel = tk::frame(panel, {{"-width", 100}, {"-height", 60}});
    tk::pack(inPanel, {});
    inPanel.bind("<ButtonPress-1>", [&] { ++panelClicks; });
    // Pumped so the frame is mapped before any click is sent.
    qobtest::pump();
    run([&](const tk::Window& d) {
        qobtest::click(w.canvas.path(), 250, 300);
        EXPECT_EQ(clicks, 1);
        qobtest::click(inPanel.path(), 20, 20);
        EXPECT_EQ(panelClicks, 0);
        d.invokeCloseBox();
    });
    // Without the dialog the panel takes clicks again.
    qobtest::click(inPanel.path(), 20, 20);
    // The one panel click counted is this one, made after run returned.
    EXPECT_EQ(panelClicks, 1);
}

}  // namespace
}  // namespace dialogtest
