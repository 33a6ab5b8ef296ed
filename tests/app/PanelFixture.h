// The editor as a user starts it: the control panel built by the start-up
// action, the keyboard focus on it, the quit action kept from ending the
// test process (it counts quits and takes down every toplevel, as the end
// of the program would), and no grab left behind at the end of a test.
// Modal dialogs are driven with the dialog tests' step driver; "Error" boxes
// are answered with answerErrorBox, which records what each showed.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/CtrPanel.h"
#include "charts/ChartFile.h"
#include "charts/ZevadOduda.h"
#include "tests/app/PointerInput.h"
#include "tests/dialogs/DialogDriver.h"
#include "tests/support/ExitStandIn.h"
#include "tests/support/GuiTest.h"
#include "tk/Widgets.h"
#include "tk/Window.h"

namespace apptest {

using qob::EditorCell;

class PanelTest : public qobtest::GuiTest {
public:
    void SetUp() override {
        qobtest::GuiTest::SetUp();
        quits = 0;
        exit_.emplace([this] {
            ++quits;
            for (const std::string& child : tk::splitList(tk::eval({"winfo", "children", "."}))) {
                if (tk::eval({"winfo", "class", child}) == "Toplevel") {
                    tk::tryEval({"destroy", child});
                }
            }
        });
        cell = qob::app::buildControlPanel();
        panel = tk::Window(cell.get().ctrwnd);
        qobtest::mapWindow(panel.path());
        qobtest::forceFocus(panel.path());
    }
    void TearDown() override {
        exit_.reset();
        EXPECT_EQ(tk::grabCurrent(), "");
        qobtest::GuiTest::TearDown();
    }

    // The panel's button with that text (a placeholder when it is missing).
    tk::Button button(const std::string& text) const { return dialogtest::buttonOf(panel, text); }
    // The File menu.
    tk::Menu fileMenu() const {
        std::string bar = panel.cget("-menu");
        return qob::Handle::widget(tk::eval({bar, "entrycget", 0, "-menu"}), tk::Kind::Menu);
    }
    // Chooses the File-menu entry with that label.
    void chooseFromFileMenu(const std::string& label) const {
        tk::Menu menu = fileMenu();
        for (int i = 0; i < menu.size(); ++i) {
            if (menu.entryLabel(i) == label) {
                menu.invoke(i);
                return;
            }
        }
        ADD_FAILURE() << "no File-menu entry " << label;
    }
    // A key pressed while the panel has the keyboard focus.
    void panelKey(const std::string& key) const { dialogtest::pressKey(panel, key); }
    // Clicks a panel button as the pointer would (its command runs).
    void press(const std::string& text) const { button(text).invoke(); }

    // Puts a tree read from chart-file lines into the editor (its states
    // are not drawn); it is unsaved.
    void loadUndrawn(const qob::charts::Lines& lines) {
        qob::charts::setTopZevadOduda(cell, qob::charts::readZevadOduda(cell, lines).chart);
    }

    // What an "Error" box showed, as answerErrorBox found it.
    struct ShownError {
        std::string message;  // its label texts, one line break between two
        std::string parent;   // the window it was made a child of
        std::string grab;     // the window that held the grab meanwhile
        std::vector<std::string> cutOff;  // its widgets a user cannot see whole
    };
    // Queues a step that presses "OK" in the newest "Error" box and records
    // what it showed in shownErrors. When no box is open by the time the
    // step runs (an action that showed none, the step run by a later
    // pump), it records nothing.
    void answerErrorBox() {
        driver.later([this] {
            tk::Window box = apptest::newestWindowTitled("Error");
            if (box.isPlaceholder()) return;
            // (Mapped with its geometry settled; other steps queued behind
            // this one may run meanwhile.)
            dialogtest::show(box);
            ShownError shown;
            for (const std::string& text : dialogtest::labelTexts(box)) {
                shown.message += (shown.message.empty() ? "" : "\n") + text;
            }
            shown.parent = tk::eval({"winfo", "parent", box.path()});
            shown.grab = tk::grabCurrent();
            shown.cutOff = dialogtest::widgetsCutOff(box);
            shownErrors.push_back(shown);
            tk::Button ok = dialogtest::buttonOf(box, "OK");
            if (ok.isPlaceholder()) {
                ADD_FAILURE() << "an Error box without OK: " << shown.message;
                box.invokeCloseBox();
                return;
            }
            ok.invoke();
        });
    }

    dialogtest::Driver driver;
    std::vector<ShownError> shownErrors;
    EditorCell cell;
    tk::Window panel;
    int quits = 0;

private:
    std::optional<qobtest::ExitStandIn> exit_;
};

}  // namespace apptest
