// What each dialog window shows and where it stands, on real Tk: its title,
// texts, picture, buttons and their places, every one of them inside the
// window, its fixed size, and its place
// over the chart window in focus given by the dialog's own half width and
// half height.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/DialogFrame.h"
#include "dialogs/ErrorBox.h"
#include "dialogs/QueryDialogs.h"
#include "dialogs/SaveCheck.h"
#include "dialogs/TransitionDialog.h"
#include "tests/dialogs/DialogDriver.h"

namespace dialogtest {
namespace {

using namespace qob;
using namespace qob::dialogs;

class DialogWindows : public DialogTest {
protected:
    // The top chart Main (in focus) in window w, its state Run refined by
    // the sub-chart Run in window sub. Nothing is saved.
    void SetUp() override {
        DialogTest::SetUp();
        useEditorFonts();
        w = chartWindow("500x400+300+200");
        sub = chartWindow("500x400+700+200");
        cell = editor(decomposedChart(w, sub));
    }

    ChartWindow w, sub;
    EditorCell cell;
};

// The picture a dialog shows: the bitmap of its first label that has one.
std::string bitmapOf(const Handle& dialog) {
    for (const Handle& l : widgetsOf(dialog, "Label")) {
        std::string bitmap = l.cget("-bitmap");
        if (!bitmap.empty()) return bitmap;
    }
    return "";
}

// The value of an option in a "grid info" or "pack info" answer.
std::string optionOf(const std::string& info, const std::string& option) {
    std::vector<std::string> words = tk::splitList(info);
    for (size_t i = 0; i + 1 < words.size(); i += 2) {
        if (words[i] == option) return words[i + 1];
    }
    return "";
}

// A button's text and how it is placed: its grid cell, or its pack side.
std::string placeOf(const Handle& button) {
    const std::string text = button.cget("-text") + " ";
    const std::string manager = tk::eval({"winfo", "manager", button.path()});
    const std::string info = tk::eval({manager, "info", button.path()});
    if (manager == "grid") {
        return text + "grid " + optionOf(info, "-column") + "," + optionOf(info, "-row");
    }
    return text + manager + " " + optionOf(info, "-side");
}

TEST_F(DialogWindows, TitleTextsPictureButtonsSizeAndPlace) {
    struct Case {
        std::string what;
        std::function<Handle()> parent;  // the window the dialog is a child of
        std::string title;
        std::function<void()> open;
        std::vector<std::string> labels;
        std::string bitmap;
        std::vector<std::string> buttons;
        int halfWidth, halfHeight;
        std::string size;  // "" for the dialog's natural size
    };
    const auto top = [this] { return Handle(w.top); };
    const auto noTransition = [](const State&, const State&) { ADD_FAILURE() << "transition"; };
    const std::vector<Case> cases = {
        {"error box", top, "Error", [&] { getErrDialog(cell, w.top, "Bad", false); }, {"Bad"},
         "@./warning.xbm", {"Edit grid 0,2"}, 180, 100, "350x112"},
        {"state name", top, "Query", [&] { getSNameDialog(cell, w.top); }, {"State Name:"},
         "@./info.xbm", {"OK grid 0,3", "Cancel grid 1,3"}, 84, 84, "168x112"},
        {"local variables", top, "Query", [&] { getLVsDialog(cell, w.top, "a=1"); },
         {"Local Variables:"}, "@./info.xbm", {"OK grid 0,3", "Cancel grid 1,3"}, 84, 84,
         "168x112"},
        {"transition command", top, "Query", [&] { transCommandDialog(cell); },
         {"Transition Command:"}, "@./info.xbm", {"OK pack top"}, 84, 84, ""},
        {"edit label", top, "Query", [&] { transCommandEditDialog("Idle", cell, false); },
         {"Edit & Click OK"}, "@./info.xbm", {"OK pack left", "Cancel pack left"}, 84, 84, ""},
        {"add transition", top, "Add New Transition",
         [&] { transitionDialog(cell, w.top, noTransition); }, {"From state:", "To state:"},
         "@./new-trans.xbm", {"OK pack left", "Cancel pack left"}, 148, 100, ""},
        {"save warning, close", top, "Save Before Close Warning",
         [&] { doSaveCheck("c", cell, w.top); }, {"Warning! - Unsaved changes will be lost"},
         "@./warning.xbm", {"Cancel grid 0,3", "Close grid 1,3"}, 175, 100, "350x112"},
        // A child of the window the request came from, placed by the focus
        // chart's window.
        {"save warning, quit from a sub-chart", [this] { return Handle(sub.top); },
         "Save Before Close Warning", [&] { doSaveCheck("q", cell, sub.top); },
         {"Warning! - Unsaved changes will be lost"}, "@./warning.xbm",
         {"Cancel grid 0,3", "Quit grid 1,3"}, 175, 100, "350x112"},
    };
    for (const Case& c : cases) {
        bool seen = false;
        const Handle grabbed = c.title == "Add New Transition" ? Handle(w.top) : Handle();
        whenOpen(c.parent(), c.title,
                 [&](const tk::Window& d) {
                     seen = true;
                     EXPECT_EQ(tk::eval({"wm", "resizable", d.path()}), "0 0");
                     EXPECT_EQ(labelTexts(d), c.labels);
                     EXPECT_EQ(bitmapOf(d), c.bitmap);
                     std::vector<std::string> buttons;
                     for (const Handle& b : widgetsOf(d, "Button")) buttons.push_back(placeOf(b));
                     EXPECT_EQ(buttons, c.buttons);
                     EXPECT_EQ(widgetsCutOff(d), std::vector<std::string>{}) << c.what;
                     // Centred on the chart window as placement reads it.
                     EXPECT_EQ(placedAt(d),
                               (qob::Point{300 + 250 - c.halfWidth, 200 + 200 - c.halfHeight}))
                         << c.what;
                     if (!c.size.empty()) {
                         EXPECT_EQ(std::to_string(d.width()) + "x" + std::to_string(d.height()),
                                   c.size);
                     }
                     d.invokeCloseBox();
                 },
                 grabbed);
        c.open();
        EXPECT_TRUE(seen) << c.what;
        EXPECT_EQ(tk::grabCurrent(), "") << c.what;
        EXPECT_EQ(quits, 0) << c.what;
        EXPECT_TRUE(w.top.exists()) << c.what;
    }
}

}  // namespace
}  // namespace dialogtest
