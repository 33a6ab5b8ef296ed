// A scene for the chart-window tests on real Tk: the control panel, the
// editor cell, the Tcl drag procedures, and charts made the way the editor
// makes them (a new chart window whose default state is dropped with the
// mouse, states added and dropped, decompositions). Dialogs are answered
// through the dialog tests' driver, without processing events meanwhile (a
// step that did would run the steps queued after it); tk_popup is replaced
// by a recorder so that button 3 can be pressed without the pointer grab of
// a real popup (qobtest::pressButton3).
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "model/ADT.h"
#include "tests/dialogs/DialogDriver.h"
#include "tk/Canvas.h"
#include "tk/Window.h"

namespace qob {
// A local variable as a failed check shows it: "m=1".
inline void PrintTo(const LocalVar& v, std::ostream* out) { *out << v.name << v.eq << v.value; }
}  // namespace qob

namespace chartwindowtest {

using namespace qob;
using qobtest::pressButton3;

// The window and canvas of a chart.
struct Shown {
    tk::Window window;
    tk::Canvas canvas;
};

class ChartScene : public dialogtest::DialogTest {
protected:
    void SetUp() override;

    // Queues the answer to the next "Query" dialog, a child of parent: the
    // text typed and OK, or (no text) Cancel, Escape or the close box.
    void answerQuery(const Handle& parent, const std::string& text);
    enum class Refusal { Cancel, Escape, CloseBox };
    void refuseQuery(const Handle& parent, Refusal how);
    // Queues the answer to the next "Error" box over parent: its button, or
    // its close box. The message it shows goes to *message.
    void answerError(const Handle& parent, bool pressButton, std::string* message = nullptr);
    // Queues a step that counts (in *count) and closes any "Error" box open
    // over parent at that moment.
    void countErrorBoxes(const Handle& parent, int* count);

    // What choosing a menu entry showed in "Error" boxes over a window: the
    // first box's message (empty when none was expected) and how many boxes
    // came besides.
    struct Boxes {
        std::string message;
        int more = 0;
    };
    // Chooses the entry of the menu. When a box is expected it is answered
    // with its button or its close box; any other box is counted and closed.
    Boxes chooseEntry(const Handle& window, const std::string& menu, const std::string& entry,
                      bool expectBox, bool pressButton = true);

    // A new top chart made as the New button makes it, shown, with its default
    // state dropped at (x, y).
    Shown openTopChart(const std::string& name, const std::string& defaultState, int x = 150,
                       int y = 100);
    // A state added to the chart in focus through the "State Name:" dialog
    // and dropped at (x, y) on the canvas.
    State addStateAt(const Shown& shown, const std::string& name, int x, int y);
    // The pointer enters the canvas at (x, y), then button 1 is clicked there.
    void dropAt(const tk::Canvas& canvas, int x, int y);
    // Decomposes the state through its menu action, answering the sub-chart's
    // default-state dialog; shows the sub-chart's window and drops its
    // default state at (x, y).
    Shown decompose(const State& s, const std::string& subDefault, int x = 150, int y = 100);

    // The chart "Main" (default state Idle) with the state Busy dropped at
    // (300, 200), and Next at (300, 300) when asked for, Busy decomposed into
    // a sub-chart whose default state is Inner: the windows of both charts.
    struct Decomposed {
        Shown main;
        Shown sub;
    };
    Decomposed mainWithBusyDecomposed(bool withNext = false);

    // Composes the chart in focus with a new chart of that name, as the Comp
    // button does; its default state is dropped at (x, y) of the canvas in
    // focus.
    void compose(const std::string& name, const std::string& defaultState, int x, int y);
    // Wraps the sequential chart of that name in a Feedback chart with the
    // signals and gives its signal text the text's menu; gives the text.
    Handle wrapChart(const std::string& chart, const std::string& signals);

    // The tree's sequential chart of that name (fails the test when none).
    SeqChart seq(const std::string& name) const;
    // The tree's state of that name in the chart of that name.
    State stateOf(const std::string& chart, const std::string& name) const;

    // The menus that are children of the window (the editor's shared menus
    // are children of its control panel).
    static std::vector<std::string> menusOf(const Handle& window);
    // Labels of a menu's entries.
    static std::vector<std::string> entriesOf(const std::string& menu);
    // Invokes the menu entry with that label, its dialogs answered by the
    // steps queued before.
    void invokeEntry(const std::string& menu, const std::string& label);
    // The tags of an item without its own unique tag.
    static std::vector<std::string> tagsOf(const tk::Canvas& canvas, const Handle& item);
    // Whether the item is no longer on the canvas.
    static bool itemGone(const tk::Canvas& canvas, const Handle& item);
    // Number of items on a canvas.
    static size_t itemCount(const tk::Canvas& canvas);
    // Toplevel children of a window.
    static std::vector<std::string> toplevelsOf(const Handle& window);

    EditorCell cell;

private:
    qobtest::PopupRecorder popups_;
};

}  // namespace chartwindowtest
