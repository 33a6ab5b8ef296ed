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

class TransitionDialog : public DialogTest {
protected:
    // A chart Main of the named states drawn in one window, in focus.
    void withStates(const std::vector<std::string>& names) {
        w = chartWindow("500x400+300+200");
        std::vector<State> states;
        double x = 0;
        for (const std::string& n : names) states.push_back(drawState(w, n, x += 5));
        main = seqChart("Main", w, states);
        cell = editor(main);
    }

    // Runs the dialog with `act` inside its wait; gives the callback's calls.
    std::vector<std::string> run(const Act& act) {
        std::vector<std::string> calls;
        whenOpen(w.top, "Add New Transition", act, w.top);
        transitionDialog(cell, w.top, [&](const State& from, const State& to) {
            calls.push_back(from.name + ">" + to.name);
            // The chart's own items: the first state of that name.
            EXPECT_TRUE(from.ctex == stateNamed(from.name).ctex);
            EXPECT_EQ(tk::grabCurrent(), "");
        });
        EXPECT_EQ(tk::grabCurrent(), "");
        EXPECT_TRUE(dialogOf(w.top, "Add New Transition").isPlaceholder());
        return calls;
    }

    State stateNamed(const std::string& name) const {
        for (const State& s : main.asSeq()->states) {
            if (s.name == name) return s;
        }
        return nullState("");
    }

    static tk::Listbox list(const tk::Window& d, int i) { return widgetsOf(d, "Listbox").at(i); }

public:
    ChartWindow w;
    ZevadOduda main;
    ZevadOduda other;
    EditorCell cell;
};

void select(const tk::Listbox& l, int index) {
    l.selectionClear();
    l.selectionSet(index, index);
}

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
                EXPECT_EQ(l.curselection(), std::vector<int>{0});
                EXPECT_EQ(l.active(), 0);
            }
            EXPECT_EQ(widgetsOf(d, "Scrollbar").size(), n < 10 ? 0u : 2u) << n;
            EXPECT_EQ(tk::focusedPath(), list(d, 0).path());
            EXPECT_EQ(buttonOf(d, "OK").cget("-takefocus"), "0");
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
    const std::vector<Case> cases = {
        {"OK at once: the first state twice",
         [](const tk::Window& d) { buttonOf(d, "OK").invoke(); }, {"Idle>Idle"}, 0},
        {"OK after choosing",
         [](const tk::Window& d) {
             select(list(d, 0), 1);
             select(list(d, 1), 2);
             buttonOf(d, "OK").invoke();
         },
         {"Busy>a%20b"}, 0},
        {"Return in the To list",
         [](const tk::Window& d) {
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
        withStates({"Idle", "Busy", "a%20b", "Busy"});
        EXPECT_EQ(run(c.act), c.calls) << c.what;
        EXPECT_EQ(quits, c.quits) << c.what;
        quits = 0;
    }
}

TEST_F(TransitionDialog, ClickInTheToListTakesTheFocusAndSelects) {
    withStates({"s0", "s1", "s2"});
    EXPECT_EQ(run([](const tk::Window& d) {
                  const tk::Listbox to = list(d, 1);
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

TEST_F(TransitionDialog, BlanksOfNamesAreShownAndFoundAgain) {
    withStates({"Idle", "a%20b"});
    EXPECT_EQ(run([](const tk::Window& d) {
                  EXPECT_EQ(list(d, 0).items(), (std::vector<std::string>{"Idle", "a b"}));
                  select(list(d, 0), 1);
                  buttonOf(d, "OK").invoke();
              }),
              std::vector<std::string>{"a%20b>Idle"});
}

TEST_F(TransitionDialog, ReturnInTheFromListMovesOn) {
    for (int n : {3, 10}) {
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) names.push_back("s" + std::to_string(i));
        withStates(names);
        EXPECT_EQ(run([n](const tk::Window& d) {
                      pressKey(list(d, 0), "<Key-Return>");
                      std::string focused = tk::focusedPath();
                      if (n < 10) {
                          EXPECT_EQ(focused, list(d, 1).path());
                      } else {
                          EXPECT_EQ(focused, widgetsOf(d, "Scrollbar").at(0).path());
                      }
                      EXPECT_TRUE(d.exists());
                      d.invokeCloseBox();
                  }),
                  std::vector<std::string>{})
            << n;
    }
}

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
             const SeqChart& m = *t.main.asSeq();
             ZevadOduda without = Seq(m.name, m.wnd, {m.states[0]}, m.defstate, m.curstate, {}, {});
             charts::setTopZevadOduda(t.cell, And(t.w.record(), without, t.other));
         }},
    };
    for (const Case& c : cases) {
        withStates({"Idle", "Busy"});
        other = seqChart("Other", w, {drawState(w, "x", 300)}, false);
        cell = editor(And(w.record(), main, other));
        std::vector<std::string> boxes;
        EXPECT_EQ(run([&](const tk::Window& d) {
                      select(list(d, 1), 1);
                      c.change(*this);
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
        EXPECT_EQ(boxes.size(), 1u) << c.what;
    }
}

TEST_F(TransitionDialog, FeedbackOrAndInFocusIsRefusedBeforeTheDialog) {
    withStates({"Idle"});
    for (bool feedback : {true, false}) {
        ChartWnd outer = w.record(true);
        ChartWnd inner = w.record(false);
        const SeqChart& m = *main.asSeq();
        ZevadOduda part = Seq(m.name, inner, m.states, m.defstate, m.curstate, {}, {});
        cell = editor(feedback ? Feedback(outer, part, "{a}")
                               : And(outer, part, seqChart("B", w, {drawState(w, "b", 200)}, false)));
        std::vector<std::string> boxes;
        driver.later([&] {
            EXPECT_TRUE(dialogOf(w.top, "Add New Transition").isPlaceholder());
            tk::Window box = dialogOf(w.top, "Error");
            ASSERT_FALSE(box.isPlaceholder());
            boxes = labelTexts(box);
            buttonOf(box, "Edit").invoke();
        });
        bool called = false;
        transitionDialog(cell, w.top, [&](const State&, const State&) { called = true; });
        EXPECT_FALSE(called);
        EXPECT_EQ(boxes, std::vector<std::string>{kNotSingleChart});
        EXPECT_EQ(tk::grabCurrent(), "");
    }
}

TEST_F(TransitionDialog, ACallbackFailureIsReportedAndTheDialogEnds) {
    withStates({"Idle"});
    driver.later([&] { buttonOf(dialogOf(w.top, "Add New Transition"), "OK").invoke(); });
    testing::internal::CaptureStdout();
    transitionDialog(cell, w.top,
                     [](const State&, const State&) { base::failWith("cannot draw [exit]"); });
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "\"Debug: User Error: Dialogs: newTransition1: user error\\nReason: "
                   "cannot draw [exit]\"\n");
    EXPECT_EQ(tk::grabCurrent(), "");
    EXPECT_TRUE(dialogOf(w.top, "Add New Transition").isPlaceholder());
}

TEST_F(TransitionDialog, TheChartWindowStillTakesClicksAndThePanelDoesNot) {
    withStates({"Idle", "Busy"});
    int clicks = 0;
    int panelClicks = 0;
    w.canvas.bind("<ButtonPress-1>", [&] { ++clicks; });
    tk::Widget inPanel = tk::frame(panel, {{"-width", 100}, {"-height", 60}});
    tk::pack(inPanel, {});
    inPanel.bind("<ButtonPress-1>", [&] { ++panelClicks; });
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
    EXPECT_EQ(panelClicks, 1);
}

}  // namespace
}  // namespace dialogtest
