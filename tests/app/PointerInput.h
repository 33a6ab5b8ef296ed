// Generated pointer input on a chart canvas (window coordinates; the tests
// do not scroll), on top of the chart-window tests' pointer steps, and
// finding a dialog wherever it was made.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "charts/ZevadOduda.h"
#include "model/StateADT.h"
#include "tests/chartwindow/ChartWindowScene.h"
#include "tests/dialogs/DialogDriver.h"
#include "tests/support/GuiTest.h"
#include "tk/Canvas.h"
#include "tk/Window.h"

namespace apptest {

// The toplevel with that title created last anywhere below ".".
inline tk::Window newestWindowTitled(const std::string& title) {
    std::vector<std::string> todo{"."};
    tk::Window found;
    long best = -1;
    while (!todo.empty()) {
        std::string path = todo.back();
        todo.pop_back();
        for (const std::string& child : tk::splitList(tk::eval({"winfo", "children", path}))) {
            todo.push_back(child);
            if (tk::eval({"winfo", "class", child}) != "Toplevel") continue;
            if (tk::eval({"wm", "title", child}) != title) continue;
            size_t w = child.rfind(".w");
            long serial = w == std::string::npos ? 0 : std::atol(child.c_str() + w + 2);
            if (serial > best) {
                best = serial;
                found = tk::Handle::widget(child, tk::Kind::Toplevel, tk::HandleClass::Toplevel);
            }
        }
    }
    return found;
}

// Posts the popup menu of the first state drawn in the window (in the
// tree's order) whose menu's first entry has the label `first` (an atomic
// state's "Rename", a decomposed one's "Open Decomposition") as a user posts
// it, by button 3 on the state's label, which also gives the state and its
// chart the focus. Gives the menu ("" when there is none).
inline std::string postStateMenu(const qob::EditorCell& cell, const tk::Window& window,
                                 const std::string& first) {
    std::vector<std::pair<qob::State, tk::Canvas>> states;
    qob::charts::forEachChart(qob::charts::getTopZevadOduda(cell), [&](const qob::ZevadOduda& c) {
        const qob::SeqChart* seq = c.asSeq();
        if (!seq || seq->wnd.cwnd != window) return;
        for (const qob::State& s : seq->states) states.emplace_back(s, seq->wnd.canv);
    });
    for (const auto& [s, canvas] : states) {
        if ((first == "Open Decomposition") != qob::isDecomp(s)) continue;
        const qobtest::PopupRecorder recorder;
        // Only the button's events are handled: the steps queued for the
        // entry's dialogs wait.
        // (Another item may cover the label, as it would for a user.)
        const std::string posted = qobtest::pressButton3(canvas, s.ctex, false);
        if (posted.empty()) continue;
        const tk::Menu menu = tk::Handle::widget(posted, tk::Kind::Menu);
        if (menu.size() > 0 && menu.entryLabel(0) == first) return posted;
    }
    return "";
}

// Chooses the entry of a menu; gives whether it has one.
inline bool chooseEntry(const std::string& posted, const std::string& entry) {
    if (posted.empty()) return false;
    const tk::Menu menu = tk::Handle::widget(posted, tk::Kind::Menu);
    for (int i = 0; i < menu.size(); ++i) {
        if (menu.entryLabel(i) == entry) {
            menu.invoke(i);
            return true;
        }
    }
    return false;
}

// Posts the menu of a state of the window as postStateMenu does and chooses
// its entry; gives whether there was one.
inline bool chooseFromMenuOf(const qob::EditorCell& cell, const tk::Window& window,
                             const std::string& first, const std::string& entry) {
    return chooseEntry(postStateMenu(cell, window, first), entry);
}

// Centre of a state's label.
inline std::pair<int, int> centreOf(const tk::Canvas& c, const std::string& state) {
    tk::Box b = c.bbox({"text" + state});
    return {(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2};
}

// A new state follows the pointer: it enters the canvas at (x, y) and
// button 1 is clicked there.
inline void dropAt(const tk::Canvas& c, int x, int y) {
    tk::exec({"event", "generate", c.path(), "<Enter>", "-x", x, "-y", y});
    qobtest::pump();
    cwtest::pointerTo(c, x, y);
    qobtest::click(c.path(), x, y);
}

// Button 1 pressed on the state's label, moved by (dx, dy) and released.
inline void drag(const tk::Canvas& c, const std::string& state, int dx, int dy) {
    auto [x, y] = centreOf(c, state);
    cwtest::drag(c, 1, {{x, y}, {x + dx, y + dy}});
}

// Queues the answer to the next "Query" dialog: the text typed, then OK.
inline void answerNextQuery(dialogtest::Driver& driver, const std::string& text) {
    driver.later([text] {
        tk::Window q = newestWindowTitled("Query");
        ASSERT_FALSE(q.isPlaceholder());
        dialogtest::entryOf(q).setText(text);
        dialogtest::buttonOf(q, "OK").invoke();
    });
}

// Queues the answer to the next "Query" dialog, which must ask with the
// label given; counts the answer in `answered` when one is given.
inline void answerQuery(dialogtest::Driver& driver, const std::string& label,
                        const std::string& text, int* answered = nullptr) {
    driver.later([label, text, answered] {
        tk::Window q = newestWindowTitled("Query");
        ASSERT_FALSE(q.isPlaceholder()) << "no Query dialog for " << label;
        std::vector<std::string> labels = dialogtest::labelTexts(q);
        EXPECT_NE(std::find(labels.begin(), labels.end(), label), labels.end())
            << label << " in " << q.path() << ": " << ::testing::PrintToString(labels);
        dialogtest::entryOf(q).setText(text);
        dialogtest::buttonOf(q, "OK").invoke();
        if (answered) ++*answered;
    });
}

// Queues the choice of two states in the "Add New Transition" dialog and
// the label asked for next; counts the label's answer in `answered` when one
// is given.
inline void answerTransition(dialogtest::Driver& driver, const std::string& from,
                             const std::string& to, const std::string& label,
                             int* answered = nullptr) {
    driver.later([from, to] {
        tk::Window d = newestWindowTitled("Add New Transition");
        ASSERT_FALSE(d.isPlaceholder()) << "no Add New Transition dialog";
        std::vector<qob::Handle> lists = dialogtest::widgetsOf(d, "Listbox");
        ASSERT_EQ(lists.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            tk::Listbox list = lists[i];
            std::vector<std::string> items = list.items();
            auto at = std::find(items.begin(), items.end(), i == 0 ? from : to);
            ASSERT_NE(at, items.end()) << (i == 0 ? from : to) << " is not offered";
            list.selectionClear();
            int index = static_cast<int>(at - items.begin());
            list.selectionSet(index, index);
        }
        dialogtest::buttonOf(d, "OK").invoke();
    });
    answerQuery(driver, "Transition Command:", label, answered);
}

}  // namespace apptest
