// The "Error" box on real Tk: its answers, what it shows and where it stands.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/ErrorBox.h"
#include "tests/dialogs/DialogDriver.h"

namespace dialogtest {
namespace {

using namespace qob;
using namespace qob::dialogs;

class ErrorBox : public DialogTest {
protected:
    // Opens the box over the parent and runs `act` on it inside its wait.
    bool run(const EditorCell& cell, const Handle& parent, const std::string& message, bool ok,
             const Act& act) {
        whenOpen(parent, "Error", act);
        return getErrDialog(cell, parent, message, ok);
    }

    // The box's position as its geometry gives it.
    static Point position(const tk::Window& box) {
        std::string g = box.geometry();
        size_t plus = g.find('+');
        size_t second = g.find('+', plus + 1);
        return {std::stoi(g.substr(plus + 1, second - plus - 1)), std::stoi(g.substr(second + 1))};
    }
};

TEST_F(ErrorBox, AnswersTrueForTheButtonOrReturnAndFalseOtherwise) {
    struct Case {
        std::string what;
        Act act;
        bool answer;
    };
    const std::vector<Case> cases = {
        {"button", [](const tk::Window& b) { buttonOf(b, "Edit").invoke(); }, true},
        {"Return on the focused button",
         [](const tk::Window& b) { pressKey(buttonOf(b, "Edit"), "<Key-Return>"); }, true},
        {"Return on the box", [](const tk::Window& b) { pressKey(b, "<Key-Return>"); }, true},
        {"space on the focused button",
         [](const tk::Window& b) { pressKey(buttonOf(b, "Edit"), "<Key-space>"); }, true},
        {"close box", [](const tk::Window& b) { b.invokeCloseBox(); }, false},
        {"Escape does nothing, then the close box",
         [](const tk::Window& b) {
             pressKey(b, "<Key-Escape>");
             qobtest::pump();
             EXPECT_TRUE(b.exists());
             b.invokeCloseBox();
         },
         false},
        {"destroyed by other code", [](const tk::Window& b) { b.destroy(); }, false},
    };
    ChartWindow w = chartWindow();
    EditorCell cell = editor(seqChart("Main", w, {drawState(w, "Idle", 10)}));
    for (const Case& c : cases) {
        EXPECT_EQ(run(cell, w.top, "m", false, c.act), c.answer) << c.what;
        EXPECT_EQ(tk::grabCurrent(), "") << c.what;
        EXPECT_TRUE(dialogOf(w.top, "Error").isPlaceholder()) << c.what;
    }
    EXPECT_EQ(quits, 0);
}

TEST_F(ErrorBox, ControlQQuitsAndTheCallerGetsFalse) {
    ChartWindow w = chartWindow();
    EditorCell cell = editor(seqChart("Main", w, {drawState(w, "Idle", 10)}));
    EXPECT_FALSE(run(cell, w.top, "m", true,
                     [](const tk::Window& b) { pressKey(buttonOf(b, "OK"), "<Control-q>"); }));
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(tk::grabCurrent(), "");
}

TEST_F(ErrorBox, ShowsTheMessageAndTheChosenButton) {
    ChartWindow w = chartWindow();
    EditorCell cell = editor(seqChart("Main", w, {drawState(w, "Idle", 10)}));
    const std::string message = "user error\nReason: Name must contain letters\nand not just numbers";
    for (bool ok : {true, false}) {
        run(cell, w.top, message, ok, [&](const tk::Window& b) {
            EXPECT_EQ(b.title(), "Error");
            EXPECT_EQ(labelTexts(b), std::vector<std::string>{message});
            std::vector<Handle> buttons = widgetsOf(b, "Button");
            ASSERT_EQ(buttons.size(), 1u);
            EXPECT_EQ(buttons[0].cget("-text"), ok ? "OK" : "Edit");
            EXPECT_EQ(tk::focusedPath(), buttons[0].path());
            EXPECT_EQ(tk::eval({"wm", "resizable", b.path()}), "0 0");
            EXPECT_EQ(b.width(), 350);
            EXPECT_EQ(b.height(), 112);
            tk::Button(buttons[0]).invoke();
        });
    }
}

TEST_F(ErrorBox, HostileMessagesAreShownLiterally) {
    ChartWindow w = chartWindow();
    EditorCell cell = editor(seqChart("Main", w, {drawState(w, "Idle", 10)}));
    for (const std::string message : {"[exit]", "{a", "\"q\" $x \\n %20 [destroy .]", "}"}) {
        run(cell, w.top, message, true, [&](const tk::Window& b) {
            EXPECT_EQ(labelTexts(b), std::vector<std::string>{message});
            b.invokeCloseBox();
        });
        EXPECT_TRUE(w.top.exists());
    }
}

TEST_F(ErrorBox, StandsBesideThePanelWithoutAChartAndOverTheChartWindowWithOne) {
    ChartWindow w = chartWindow("500x400+300+200");
    // No chart open: right of the control panel, top edges level.
    EditorCell empty = editor(NoDec());
    run(empty, panel, "m", true, [&](const tk::Window& b) {
        EXPECT_EQ(position(b), (Point{panel.x() + panel.width() + 40, panel.y()}));
        b.invokeCloseBox();
    });
    // A chart in focus: centred on its window, whatever the parent.
    EditorCell open = editor(seqChart("Main", w, {drawState(w, "Idle", 10)}));
    run(open, panel, "m", true, [&](const tk::Window& b) {
        EXPECT_EQ(position(b), (Point{300 + 250 - 180, 200 + 200 - 100}));
        b.invokeCloseBox();
    });
    // A chart open but none in focus: shown, centred on the parent.
    ChartWindow other = chartWindow("300x200+600+500");
    EditorCell unfocused = editor(seqChart("Main", w, {drawState(w, "Idle", 10)}, false));
    run(unfocused, other.top, "m", true, [&](const tk::Window& b) {
        EXPECT_EQ(position(b), (Point{600 + 150 - 180, 500 + 100 - 100}));
        buttonOf(b, "OK").invoke();
    });
}

}  // namespace
}  // namespace dialogtest
