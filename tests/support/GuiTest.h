// Helpers for tests that drive a real Tk. The tests run on a bare Xvfb and
// under a window manager: windows are mapped by hand, focus is forced, and
// close boxes are invoked through their protocol script. Under a window
// manager "wm geometry" +X+Y places the frame it puts around a toplevel,
// and winfo rootx/rooty give the window inside that frame.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tk/Canvas.h"
#include "tk/Tk.h"
#include "tk/Window.h"

namespace qobtest {

// Destroys every child of "." after each test, so tests do not see each
// other's windows (the wait guard's frame stays).
class GuiTest : public ::testing::Test {
protected:
    void TearDown() override;
};

// A guard against waits that no test step ends, for every test of a GUI
// test program (GuiMain installs it). A modal dialog that nothing answers,
// or any other wait that goes on, keeps the event loop running idle outside
// the test's own pumps (pump, and pumpUntil, mapWindow and the other helpers
// built on it), while a test step run from that loop pumps or ends the wait,
// and the editor's own updates in a long action keep the program busy.
// Once the loop has run idle outside the test's pumps without a break for
// kWaitLimitMs (answered dialogs stay up for well under a second), the
// guard fails the running test with what it saw (the grab, and the title,
// texts and buttons of the window in front) and closes that window with its
// close box; when the wait goes on, a second later it destroys the window,
// then every toplevel, and at last it writes what it saw on the standard
// error the program started with and ends the program with a failure. Once
// the running test has failed, its later waits get a second each.
inline constexpr int kWaitLimitMs = 4000;
void installWaitGuard();

// Maps a toplevel (deiconify) and waits until Tk reports it mapped.
void mapWindow(const std::string& path);
// Maps a toplevel and moves it so that the window itself (inside a window
// manager's frame: what winfo rootx/rooty give and placement reads) stands
// at (x, y) of the screen; waits until it does.
void placeClient(const tk::Window& window, int x, int y);
// Processes pending events, idle callbacks included.
void pump();
// Processes events until done() holds or the time is up; gives done().
// (Tk's button presses its command 100 ms after a space key, for example.)
bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 2000);
// Moves the pointer to (x, y) of a widget and clicks the given button there.
void click(const std::string& path, int x, int y, int button = 1);
// The state of a button's release event (its mask, Button1Mask for 1). X
// reports the button held in it; a release without it leaves Tk taking the
// button as held, and under a grab Tk then passes pointer crossings (the
// <Enter> that arms a button) only to the window pressed last.
int buttonState(int button);
// Gives a widget the keyboard focus (focus -force: there is no window manager).
void forceFocus(const std::string& path);
// Gives the X server's keyboard focus back to the pointer, as a display
// without a window manager has it until a program forces the focus onto a
// window of its own (forceFocus does, and that outlasts the window): the
// keyboard then goes to the window under the pointer, and Tk takes the focus
// into a toplevel of its own as the pointer enters it.
void focusFollowsPointer();

// Whether a window manager manages the display: it has put the control
// panel or another mapped toplevel into a frame of its own. The tests run
// once on a bare display and once under a window manager; what a window
// manager adds (it focuses the windows it maps, and the next one when the
// focused one goes) is waited for only under one.
bool windowManagerRunning(const std::string& mappedToplevel);
// The toplevel holding the keyboard focus ("" when the application has none).
std::string focusedToplevel();

// While one lives, tk_popup records the menu it is asked to post (in the
// Tcl variable ::qobPopped) instead of posting it with the pointer grabbed:
// a test presses button 3 through the real bindings, reads which menu was
// posted and chooses an entry with `invoke`. Recorders may nest; the last
// one to go gives tk_popup back.
class PopupRecorder {
public:
    PopupRecorder();
    ~PopupRecorder();
    PopupRecorder(const PopupRecorder&) = delete;
    PopupRecorder& operator=(const PopupRecorder&) = delete;
};

// Presses button 3 on the middle of the canvas item as a user does: the
// pointer moves there, the button goes down and up, each event through the
// canvas's bindings, with the pending events handled before each and after
// the last, or, when `pumpEvents` is false, idle work only (the steps of a
// dialog driver, queued for the dialogs of the entry to be chosen, then
// wait). Gives the menu tk_popup was asked to post ("" when none); needs a
// PopupRecorder.
std::string pressButton3(const tk::Canvas& canvas, const tk::Handle& item,
                         bool pumpEvents = true);

}  // namespace qobtest
