// The quit key on toplevels and the keyboard bindings of buttons, driven by
// real generated events.
#include <gtest/gtest.h>

#include <string>

#include "outlines/Bindings.h"
#include "tests/support/ExitStandIn.h"
#include "tests/support/GuiTest.h"
#include "tk/Tk.h"

namespace {

using namespace qob::outlines;
using qobtest::GuiTest;

// Counts quitAction calls while it lives, instead of ending the program.
class QuitCounter {
public:
    int count = 0;

private:
    qobtest::ExitStandIn exit_{[this] { ++count; }};
};

// Tk's button binding invokes a key-pressed button 100 ms after the key, once
// the button has shown itself pressed: let that time pass.
void settleButtons() {
    tk::exec({"after", "150"});
    qobtest::pump();
}

tk::Handle mappedToplevel() {
    tk::Handle top = tk::createWidget(tk::Kind::Toplevel, ".");
    qobtest::mapWindow(top.path());
    return top;
}

TEST_F(GuiTest, QuitKeyInAnyChildOfTheWindowQuits) {
    QuitCounter quits;
    tk::Handle top = mappedToplevel();
    tk::Handle entry = tk::createWidget(tk::Kind::Entry, top.path());
    tk::pack(entry, {});
    qobtest::pump();
    globalWindowBindings(top);
    qobtest::forceFocus(entry.path());
    tk::exec({"event", "generate", entry.path(), "<Control-q>"});
    qobtest::pump();
    EXPECT_EQ(quits.count, 1);
    // Another key does not quit.
    tk::exec({"event", "generate", entry.path(), "<Control-w>"});
    qobtest::pump();
    EXPECT_EQ(quits.count, 1);
}

TEST_F(GuiTest, QuitKeyReplacesAnEarlierHandlerOfTheWindow) {
    QuitCounter quits;
    tk::Handle top = mappedToplevel();
    int earlier = 0;
    tk::BindOptions options;
    options.pattern = "<Control-q>";
    top.bind(options, [&](const std::vector<std::string>&) { ++earlier; });
    globalWindowBindings(top);
    globalWindowBindings(top);  // a second call still quits once per key
    qobtest::forceFocus(top.path());
    tk::exec({"event", "generate", top.path(), "<Control-q>"});
    qobtest::pump();
    EXPECT_EQ(earlier, 0);
    EXPECT_EQ(quits.count, 1);
}

struct ButtonWindow {
    tk::Handle top;
    tk::Handle button;
    tk::Handle other;
};

// A toplevel with two buttons whose commands count in Tcl variables.
ButtonWindow makeButtons() {
    ButtonWindow w;
    w.top = mappedToplevel();
    tk::setVar("pressed", "0");
    tk::setVar("otherpressed", "0");
    w.button = tk::createWidget(tk::Kind::Button, w.top.path(),
                                {{"-text", "Press"}, {"-command", "incr ::pressed"}});
    w.other = tk::createWidget(tk::Kind::Button, w.top.path(),
                               {{"-text", "Other"}, {"-command", "incr ::otherpressed"}});
    tk::pack(w.button, {});
    tk::pack(w.other, {});
    globalButtonBindings(w.button);
    globalButtonBindings(w.other);
    qobtest::pump();
    return w;
}

TEST_F(GuiTest, EnterFocusesTheButtonAndReturnPressesItOnce) {
    ButtonWindow w = makeButtons();
    qobtest::forceFocus(w.top.path());
    tk::exec({"event", "generate", w.button.path(), "<Enter>"});
    qobtest::pump();
    EXPECT_EQ(tk::eval({"focus"}), w.button.path());
    tk::exec({"event", "generate", w.button.path(), "<Key-Return>"});
    settleButtons();
    EXPECT_EQ(tk::getVar("pressed"), "1");
    EXPECT_EQ(tk::getVar("otherpressed"), "0");
    // The pointer moves to the other button: Return now presses that one.
    tk::exec({"event", "generate", w.other.path(), "<Enter>"});
    qobtest::pump();
    tk::exec({"event", "generate", w.other.path(), "<Key-Return>"});
    settleButtons();
    EXPECT_EQ(tk::getVar("pressed"), "1");
    EXPECT_EQ(tk::getVar("otherpressed"), "1");
}

TEST_F(GuiTest, KeyPressButtonPressesTheFocusedButtonThroughItsOwnBinding) {
    ButtonWindow w = makeButtons();
    qobtest::forceFocus(w.button.path());
    keyPressButton(w.button);
    settleButtons();
    EXPECT_EQ(tk::getVar("pressed"), "1");
    // A disabled button ignores the synthetic space bar as it would a real one.
    w.button.configure({{"-state", "disabled"}});
    keyPressButton(w.button);
    settleButtons();
    EXPECT_EQ(tk::getVar("pressed"), "1");
}

}  // namespace
