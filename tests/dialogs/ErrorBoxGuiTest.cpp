// The "Error" box on real Tk: its answers, what it shows and where it stands.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/DialogFrame.h"
#include "dialogs/ErrorBox.h"
#include "tests/dialogs/DialogDriver.h"

namespace dialogtest {
namespace {

using namespace qob;
using namespace qob::dialogs;

class ErrorBox : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        useEditorFonts();
    }

    // Opens the box over the parent and runs `act` on it inside its wait.
    bool run(const EditorCell& cell, const Handle& parent, const std::string& message, bool ok,
             const Act& act) {
        whenOpen(parent, "Error", act);
        return getErrDialog(cell, parent, message, ok);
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
            // Three lines ask for a little more than 112 pixels: the box
            // grows to them, its width stays.
            EXPECT_EQ(b.width(), 350);
            EXPECT_EQ(b.height(), b.reqHeight());
            EXPECT_GT(b.height(), 112);
            EXPECT_EQ(widgetsCutOff(b), std::vector<std::string>{});
            tk::Button(buttons[0]).invoke();
        });
    }
}

// Whatever the message, its lines and the button lie inside the box, and a
// click in the middle of the button answers it. The box keeps 350 x 112
// where the message fits, grows where it does not, and then lies on the
// screen, in a window manager's frame as well: a line too wide wraps, and a
// message too tall keeps what fits. The frame is learnt from the control
// panel before the box is shown, and from the box itself once it is, also
// when no control panel is shown.
TEST_F(ErrorBox, EveryLineAndTheButtonLieInsideTheBox) {
    std::string tenLines, manyLines, wordyLine;
    for (int i = 1; i <= 10; ++i) tenLines += "line " + std::to_string(i) + (i < 10 ? "\n" : "");
    for (int i = 1; i <= 5000; ++i) manyLines += "Reason: state S" + std::to_string(i) + "\n";
    for (int i = 0; i < 10000; ++i) wordyLine += "abcdefghij ";
    struct Case {
        std::string what;
        std::string message;
        bool keepsSize;  // 350 x 112
        bool whole;      // the label shows the whole message
    };
    const std::vector<Case> cases = {
        {"one line", "Name must contain letters", true, true},
        {"the four-line delete warning",
         "user error\nReason: Deleting this state will also delete \n"
         "all transitions associated with it,\nare you sure you want to continue ?",
         false, true},
        {"ten lines", tenLines, false, true},
        {"a line wider than the box", std::string(80, 'W'), false, true},
        {"a line wider than the screen", "Chart " + std::string(400, 'n') + " exists", false, true},
        {"a line of 110,000 characters", wordyLine, false, false},
        {"a name of 100,000 characters", std::string(100000, 'x'), false, false},
        {"5,000 lines", manyLines, false, false},
        {"a long line of multibyte characters", [] {
             std::string s;
             for (int i = 0; i < 20000; ++i) s += "\xc3\xa9\xe2\x82\xac";
             return s;
         }(), false, false},
    };
    ChartWindow w = chartWindow();
    EditorCell cell = editor(seqChart("Main", w, {drawState(w, "Idle", 10)}));
    for (const bool panelShown : {true, false}) {
        if (!panelShown) {
            panel.withdraw();
            qobtest::pump();
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what + (panelShown ? "" : ", no control panel shown"));
            std::string clicked;
            driver.later([&] {
                // Nothing but idle work is handled here, so that the step
                // queued next cannot close the box before the click.
                const tk::Window b = dialogOf(w.top, "Error");
                ASSERT_FALSE(b.isPlaceholder());
                mapOnly(b);
                EXPECT_EQ(tk::grabCurrent(), b.path());
                EXPECT_EQ(widgetsCutOff(b), std::vector<std::string>{});
                if (c.keepsSize) {
                    EXPECT_EQ(b.width(), 350);
                    EXPECT_EQ(b.height(), 112);
                } else {
                    EXPECT_GE(b.width(), 350);
                    EXPECT_GE(b.height(), 112);
                    EXPECT_GT(b.width() * b.height(), 350 * 112);
                    // Grown, it lies on the screen whole, in its frame.
                    const tk::FrameExtents f = b.frameExtents();
                    EXPECT_TRUE(framedOnScreen(b))
                        << b.width() << "x" << b.height() << " at " << b.rootX() << ","
                        << b.rootY() << " in a frame of " << f.left << " " << f.top << " "
                        << f.right << " " << f.bottom;
                }
                const std::vector<std::string> texts = labelTexts(b);
                ASSERT_EQ(texts.size(), 1u);
                if (c.whole) {
                    EXPECT_EQ(texts[0], c.message);
                } else {
                    // The start of the message that fits, at a character's
                    // boundary, and a mark that the rest is cut off.
                    const std::string shown = texts[0];
                    ASSERT_GT(shown.size(), 100u);
                    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
                    const std::string start = shown.substr(0, shown.size() - 3);
                    EXPECT_EQ(c.message.rfind(start, 0), 0u);
                    EXPECT_NE(static_cast<unsigned char>(c.message[start.size()]) & 0xC0, 0x80);
                }
                clicked = clickMiddle(buttonOf(b, "OK"));
            });
            // A click that missed the button leaves the box open: close it.
            driver.later([&] {
                tk::Window left = dialogOf(w.top, "Error");
                if (!left.isPlaceholder()) left.invokeCloseBox();
            });
            EXPECT_TRUE(getErrDialog(cell, w.top, c.message, true)) << "clicked " << clicked;
            qobtest::pump();
            EXPECT_EQ(driver.pending(), 0u);
            EXPECT_EQ(tk::grabCurrent(), "");
        }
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
        EXPECT_EQ(placedAt(b), (Point{panel.x() + panel.width() + 40, panel.y()}));
        b.invokeCloseBox();
    });
    // A chart in focus: centred on its window, whatever the parent.
    EditorCell open = editor(seqChart("Main", w, {drawState(w, "Idle", 10)}));
    run(open, panel, "m", true, [&](const tk::Window& b) {
        EXPECT_EQ(placedAt(b), (Point{300 + 250 - 180, 200 + 200 - 100}));
        b.invokeCloseBox();
    });
    // A chart open but none in focus: shown, centred on the parent.
    ChartWindow other = chartWindow("300x200+600+500");
    EditorCell unfocused = editor(seqChart("Main", w, {drawState(w, "Idle", 10)}, false));
    run(unfocused, other.top, "m", true, [&](const tk::Window& b) {
        EXPECT_EQ(placedAt(b), (Point{600 + 150 - 180, 500 + 100 - 100}));
        buttonOf(b, "OK").invoke();
    });
}

}  // namespace
}  // namespace dialogtest
