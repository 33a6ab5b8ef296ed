// The editor driven as a user's hand drives it: the real pointer moves over
// the control panel and the chart windows (the X server sends the windows it
// leaves and enters their crossing events), keys go wherever the keyboard
// focus is, and the panel's buttons are pressed with the pointer on them.
// The charts are looked up in the editor's tree by name.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/Failure.h"
#include "charts/ChartLookups.h"
#include "charts/ZevadOduda.h"
#include "tests/app/PanelFixture.h"
#include "tests/app/PointerInput.h"
#include "tk/Canvas.h"

namespace apptest {

class PointerPanelTest : public PanelTest {
protected:
    bool underWindowManager() const { return qobtest::windowManagerRunning(panel.path()); }

    // The sequential chart of that name (an empty record when there is none).
    qob::SeqChart seq(const std::string& name) const {
        try {
            const qob::ZevadOduda chart = qob::charts::getZevadOduda(cell, qob::SeqC(name));
            return chart.asSeq() ? *chart.asSeq() : qob::SeqChart{};
        } catch (const base::UserError&) {
            return qob::SeqChart{};
        }
    }
    // The state of that name in the chart (an empty record when there is
    // none).
    qob::State stateOf(const std::string& chart, const std::string& name) const {
        for (const qob::State& s : seq(chart).states) {
            if (s.name == name) return s;
        }
        return qob::State{};
    }
    tk::Window windowOf(const std::string& chart) const { return seq(chart).wnd.cwnd; }
    tk::Canvas canvasOf(const std::string& chart) const { return seq(chart).wnd.canv; }
    std::string currentState() const { return cell.get().focusstate.name; }
    bool inFocus(const std::string& chart) const { return seq(chart).wnd.infocus; }
    bool viewable(const tk::Window& w) const {
        return tk::eval({"winfo", "viewable", w.path()}) == "1";
    }

    // The pointer itself moves to (x, y) of the widget, as a user's hand
    // moves it: the X server sends the windows it leaves and enters their
    // crossing events. The events are handled, and with them the steps
    // queued for dialogs: move the pointer before queuing the answers of
    // the dialogs a press will open.
    void pointerOnto(const std::string& path, int x, int y) {
        tk::exec({"event", "generate", path, "<Motion>", "-x", x, "-y", y, "-warp", 1});
        qobtest::pump();
    }
    void pointerOntoButton(const std::string& text) {
        const tk::Button b = button(text);
        pointerOnto(b.path(), tk::toInt(tk::eval({"winfo", "width", b.path()})) / 2,
                    tk::toInt(tk::eval({"winfo", "height", b.path()})) / 2);
    }
    // A key pressed on the keyboard: it goes to the widget holding the
    // keyboard focus, whichever window the pointer is in, and nowhere when
    // the editor does not hold it.
    void typeKey(const std::string& key) {
        tk::exec({"event", "generate", panel.path(), key});
        qobtest::pump();
    }

    // Queues the answer to the next "Query" dialog, which must ask with the
    // label given; counts the answers in `asked`.
    void answerQuery(const std::string& label, const std::string& text) {
        apptest::answerQuery(driver, label, text, &asked);
    }
    int asked = 0;

    // New, as a user makes a chart: the pointer on the button, the chart's
    // name and its default state's name typed, the window shown and the
    // state dropped by a click into it.
    void newChart(const std::string& chart, const std::string& state, int x = 150, int y = 100) {
        pointerOntoButton("New");
        answerQuery("Chart Name:", chart);
        answerQuery("Default State Name:", state);
        press("New");
        ASSERT_EQ(driver.pending(), 0u);
        qobtest::mapWindow(windowOf(chart).path());
        apptest::dropAt(canvasOf(chart), x, y);
        ASSERT_TRUE(canvasOf(chart).find("newstate").empty());
    }
};

}  // namespace apptest
