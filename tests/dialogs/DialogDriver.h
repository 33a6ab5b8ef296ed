// Driving modal dialogs from a test. A dialog call blocks in its own wait
// loop, so the test queues its steps first: each step is a virtual event on a
// withdrawn window of the driver, handled by the first wait loop that takes
// events (the dialog's, or a box nested in it), in the order queued. A step
// that opens a nested box queues the box's own steps before it does so.
//
// The fixture brings up a control panel and chart windows with canvases
// where the tests draw states, keeps the quit action from ending the test
// process (it counts calls and destroys the windows a quit would), and
// checks that no grab is left behind.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/ADT.h"
#include "tests/support/ExitStandIn.h"
#include "tests/support/GuiTest.h"
#include "tk/Canvas.h"
#include "tk/Widgets.h"
#include "tk/Window.h"

namespace dialogtest {

using qob::EditorCell;
using qob::Handle;
using qob::State;
using qob::ZevadOduda;

class Driver {
public:
    Driver();
    // Queues a step.
    void later(std::function<void()> step);
    // Steps queued and not yet run.
    size_t pending() const { return steps_->size(); }

private:
    tk::Widget window_;
    std::shared_ptr<std::deque<std::function<void()>>> steps_;
};

// The most recently created toplevel child of the parent with that title;
// a placeholder when there is none.
tk::Window dialogOf(const Handle& parent, const std::string& title);
// The dialog of that title over the parent. When there is none, the test
// fails saying where one stands instead, and that one is closed by its close
// box, so that the wait it holds ends; the result is then a placeholder.
tk::Window expectDialog(const Handle& parent, const std::string& title);
// Descendants of a window of a Tk class ("Button", "Entry", "Listbox", ...),
// in creation order.
std::vector<Handle> widgetsOf(const Handle& window, const std::string& tkClass);
// The button of the window with that text; a placeholder when none.
tk::Button buttonOf(const Handle& window, const std::string& text);
tk::Entry entryOf(const Handle& window);
// The texts of the labels of a window, in creation order.
std::vector<std::string> labelTexts(const Handle& window);

// The widgets of a shown dialog that a user cannot see whole, each as
// "path WxH+X+Y" (its place in the toplevel): one that is not mapped,
// one that reaches past its window or any frame it stands in (X clips it
// there), or one given less room than it asks for (its text is cut).
std::vector<std::string> widgetsCutOff(const Handle& dialog);
// Clicks button 1 at the middle of a widget as the X server delivers a
// click: to the window that shows at that point of the screen, which is not
// the widget when it is cut off there (<Enter>, press and release). Gives
// the path that got the click; none when the point is off the screen.
std::string clickMiddle(const Handle& widget);

// The scrollbar that scrolls the list sideways ("x") or up and down ("y"):
// the one of the window whose command is the list's xview or yview; a
// placeholder when there is none.
tk::Widget scrollbarOf(const Handle& window, const Handle& list, const std::string& direction);
// A widget's view in one direction: Tk's two fractions of its "xview" or
// "yview" (the share of the content before the view's start and end).
struct View {
    double first = 0, last = 0;
};
View viewOf(const Handle& widget, const std::string& direction);
// Where a list shows an item, in the list's own coordinates: the item's two
// ends (its bbox) and the left and right edges of the list's text area.
struct ItemPlace {
    int left = 0, right = 0, areaLeft = 0, areaRight = 0;
};
ItemPlace itemPlace(const Handle& list, int index);
// Clicks a horizontal scrollbar where it shows the element ("arrow2",
// "trough2", "slider", ...; Tk's "identify"); false when no point of it
// shows that element.
bool clickScrollbar(const Handle& bar, const std::string& element);
// Pages the list to the right end of its view as a user would, with clicks
// in the trough of its horizontal bar right of the slider, at most `limit`
// of them; gives the view after each click.
std::vector<View> pageRight(const Handle& bar, const Handle& list, int limit);
// Drags the slider of a horizontal bar to the right end of its trough with
// button 1 (press on the slider, motion, release).
void dragSliderRight(const Handle& bar);

// Checks that an item of a list in the window, wider than the list, shows
// its start at first and can be scrolled to its end with the list's
// sideways bar, by paging through the trough (after one click on the right
// arrow) or by dragging the slider, each page starting where the one before
// ended or earlier; then chooses the item with a click on what shows of it.
void scrollItemIntoViewAndChoose(const Handle& window, const tk::Listbox& list, int index,
                                 bool drag);

// Forces the focus onto a widget of a shown dialog and sends it a key
// ("<Key-Return>", "<Key-Escape>", "<Control-q>", "<Key-Tab>") handled at
// once. (Nothing else is handled meanwhile, so queued steps wait.)
void pressKey(const Handle& widget, const std::string& key);
// Where a window was placed: the position of its "wm geometry" (under a
// window manager the corner of the frame around it).
qob::Point placedAt(const tk::Window& window);
// Whether the window lies on the screen whole, a window manager's frame
// around it included.
bool framedOnScreen(const tk::Window& window);
// Maps the dialog (its geometry settles).
void show(const Handle& dialog);
// Maps the dialog so that keys and clicks reach it, handling idle work only:
// the full update of show() would run the steps queued after the running one.
void mapOnly(const Handle& dialog);
// Gives the keyboard focus to the toplevel as a window manager would: to the
// widget that last had the focus in it.
void wmFocus(const Handle& toplevel);

// A chart window: a mapped toplevel with a canvas.
struct ChartWindow {
    tk::Window top;
    tk::Canvas canvas;
    // The window record of a chart drawn in it.
    qob::ChartWnd record(bool focus = false) const;
};

// What a test does with an open dialog.
using Act = std::function<void(const tk::Window&)>;

// Types the text into the dialog's entry and presses "OK".
void typeAndOk(const tk::Window& dialog, const std::string& text);
// Closes the dialog with its close box.
void closeBox(const tk::Window& dialog);
// Presses Escape in the dialog's entry.
void escape(const tk::Window& dialog);

class DialogTest : public qobtest::GuiTest {
protected:
    // Queues a step that finds the newest dialog of that title under the
    // parent, shows it with the keyboard focus, checks that it holds the grab
    // (or that `grabbed` does), and runs act on it.
    void whenOpen(const Handle& parent, const std::string& title, const Act& act,
                  const Handle& grabbed = Handle());

    void SetUp() override;
    void TearDown() override;

    // A chart window of the geometry ("500x400+300+200"), the window itself
    // (inside a window manager's frame, what placement reads) at its
    // position.
    ChartWindow chartWindow(const std::string& geometry = "500x400+300+200");
    // A state drawn on the canvas: an oval and its label with the editor's
    // tags (bare name, movewith, oval, text plus the name).
    State drawState(const ChartWindow& w, const std::string& name, double x, double y = 20);
    // A sequential chart drawn in the window, its first state its default.
    static ZevadOduda seqChart(const std::string& name, const ChartWindow& w,
                               std::vector<State> states, bool focus = true);
    // The top chart Main (states Idle and Run, in focus) drawn in `top`, its
    // state Run refined by the sub-chart Run (state Fast) drawn in `sub`.
    ZevadOduda decomposedChart(const ChartWindow& top, const ChartWindow& sub);
    // The editor cell with the tree and the control panel.
    EditorCell editor(const ZevadOduda& tree) const;

    Driver driver;
    tk::Window panel;   // the control panel, mapped at +20+20
    int quits = 0;      // calls of the quit action

private:
    std::optional<qobtest::ExitStandIn> exit_;
};

}  // namespace dialogtest
