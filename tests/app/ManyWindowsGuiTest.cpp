// Many chart windows opened from a chart file, on real Tk: the editor holds
// one toplevel per chart window and, whatever the number of windows, no more
// than one popup menu of each kind; every window carries the shared bind
// tags and binds nothing on its paths; deleting a decomposition and closing
// the editor take their windows with no menu, handler or member of the
// shared tags left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/FileIO.h"
#include "bench/support/HierarchyFiles.h"
#include "charts/ChartLookups.h"
#include "charts/ZevadOduda.h"
#include "outlines/Bindings.h"
#include "tests/app/EditorView.h"
#include "tests/app/FileChooser.h"
#include "tests/app/PanelFixture.h"
#include "tests/support/TempDir.h"
#include "tk/Canvas.h"

namespace {

using namespace qob;
using apptest::PanelTest;

constexpr int kSubCharts = 24;

// Every toplevel and every menu of the application.
void windowsBelow(const std::string& path, std::vector<std::string>& toplevels,
                  std::vector<std::string>& menus) {
    for (const std::string& child : tk::splitList(tk::eval({"winfo", "children", path}))) {
        const std::string cls = tk::eval({"winfo", "class", child});
        if (cls == "Toplevel") toplevels.push_back(child);
        if (cls == "Menu") menus.push_back(child);
        windowsBelow(child, toplevels, menus);
    }
}

class ManyWindows : public PanelTest {
protected:
    SeqChart chart(const std::string& name) const {
        return *charts::getZevadOduda(cell, SeqC(name)).asSeq();
    }
    size_t entriesOf(const std::string& menu) const {
        return static_cast<size_t>(tk::Menu(Handle::widget(menu, tk::Kind::Menu)).size());
    }

    qobtest::TempDir dir;
    apptest::ScriptedChooser chooser;
    // Button 3 records the menu it posts instead of grabbing the pointer.
    qobtest::PopupRecorder popups;
};

TEST_F(ManyWindows, OpeningPostingDeletingAndClosingLeaveNoMenuOrHandlerPerWindow) {
    std::vector<std::string> toplevels0, menus0;
    windowsBelow(".", toplevels0, menus0);
    const size_t handlers0 = tk::liveHandlers();
    const size_t windowMembers0 = outlines::chartWindowTag().members();
    const size_t canvasMembers0 = outlines::chartCanvasTag().members();

    const std::string path = dir.file("wide.qob");
    // A top chart "Wide" of decomposed states, each refined by a sub-chart.
    app::writeLines(path, benchsupport::wideDecompositionFile(kSubCharts));
    chooser.answer(path);
    press("Open");
    std::vector<std::string> shown;
    apptest::chartWindowsBelow(panel.path(), shown);
    ASSERT_EQ(shown.size(), static_cast<size_t>(kSubCharts) + 1);
    for (const std::string& w : shown) qobtest::mapWindow(w);
    qobtest::pump();

    // One toplevel per chart window, and no menu yet.
    std::vector<std::string> toplevels1, menus1;
    windowsBelow(".", toplevels1, menus1);
    EXPECT_EQ(toplevels1.size(), toplevels0.size() + shown.size());
    EXPECT_EQ(menus1, menus0);
    for (const std::string& w : shown) {
        const std::string canvas = tk::splitList(tk::eval({"winfo", "children", w})).front();
        EXPECT_EQ(tk::splitList(tk::eval({"bindtags", w})),
                  (std::vector<std::string>{w, "QobChartWindow", "Toplevel", "all"}));
        EXPECT_EQ(tk::splitList(tk::eval({"bindtags", canvas})),
                  (std::vector<std::string>{canvas, "QobChartCanvas", "Canvas", w, "QobChartWindow",
                                            "all"}));
        EXPECT_EQ(tk::eval({"bind", w}), "");
        EXPECT_EQ(tk::eval({"bind", canvas}), "");
    }

    // Button 3 on a state, a transition label and the name of every chart.
    std::set<std::string> posted;
    const SeqChart top = chart("Wide");
    for (int i = 0; i < kSubCharts; ++i) {
        const SeqChart sub = chart(benchsupport::wideTopState(i));
        const tk::Canvas canvas = sub.wnd.canv;
        for (const Handle& item : {sub.states.front().ctex, sub.trans.front().ttext,
                                   sub.wnd.boundbox.field(0)}) {
            const std::string menu = qobtest::pressButton3(canvas, item);
            EXPECT_FALSE(menu.empty()) << sub.wnd.cwnd.path();
            posted.insert(menu);
        }
        posted.insert(qobtest::pressButton3(top.wnd.canv, chart("Wide").states[i].ctex));
    }
    // Atomic state, transition, chart name, decomposed state.
    EXPECT_EQ(posted.size(), 4u);
    std::vector<std::string> toplevels2, menus2;
    windowsBelow(".", toplevels2, menus2);
    EXPECT_EQ(toplevels2, toplevels1);
    EXPECT_EQ(menus2.size(), menus0.size() + posted.size());

    // "Delete Decomposition" of the fifth state: its window goes.
    const std::string decomposed =
        qobtest::pressButton3(top.wnd.canv, chart("Wide").states[4].ctex);
    const tk::Menu menu = Handle::widget(decomposed, tk::Kind::Menu);
    menu.invoke(1);
    ASSERT_EQ(menu.entryLabel(1), "Delete Decomposition");
    qobtest::pump();
    std::vector<std::string> left;
    apptest::chartWindowsBelow(panel.path(), left);
    EXPECT_EQ(left.size(), shown.size() - 1);

    // Saved, then closed with the top chart's close box: the editor is empty.
    press("Save");
    tk::Window(top.wnd.cwnd).invokeCloseBox();
    qobtest::pump();
    ASSERT_TRUE(cell.get().chart.isNoDec());
    std::vector<std::string> toplevels3, menus3;
    windowsBelow(".", toplevels3, menus3);
    EXPECT_EQ(toplevels3, toplevels0);
    EXPECT_EQ(menus3, menus2);
    // What stays are the shared menus' entries.
    size_t entries = 0;
    for (const std::string& m : posted) entries += entriesOf(m);
    EXPECT_EQ(tk::liveHandlers(), handlers0 + entries);
    EXPECT_EQ(outlines::chartWindowTag().members(), windowMembers0);
    EXPECT_EQ(outlines::chartCanvasTag().members(), canvasMembers0);
    EXPECT_EQ(chooser.unexpected(), 0);
}

}  // namespace
