// The syntax check on real Tk: it opens the "Signals and Variables
// Information" window as a child of the control panel, showing the parse
// errors of the editor's chart, and returns once that window is closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/SyntaxCheck.h"
#include "symbols/SymbolReport.h"
#include "tests/charts/ChartTrees.h"
#include "tests/support/GuiTest.h"
#include "tk/Tk.h"

namespace {

using namespace qob;
using namespace chartstest;

class SyntaxCheckWindow : public qobtest::GuiTest {
protected:
    void SetUp() override {
        panel_ = tk::createWidget(tk::Kind::Toplevel, ".");
        qobtest::mapWindow(panel_.path());
    }

    // The toplevel children of the control panel.
    std::vector<std::string> childWindows() const {
        std::vector<std::string> out;
        for (const std::string& child :
             tk::splitList(tk::eval({"winfo", "children", panel_.path()}))) {
            if (tk::eval({"winfo", "class", child}) == "Toplevel") out.push_back(child);
        }
        return out;
    }

    Handle panel_;
};

TEST_F(SyntaxCheckWindow, ShowsTheReportBelowTheControlPanelUntilClosed) {
    QobikInfo info;
    info.ctrwnd = panel_;
    info.chart = seq("A", {state("a")}, {transition("a", "a", "a/b/c", 1, Orientation::Top)});
    EditorCell cell(info);

    // Once a toplevel below the control panel is mapped (inside the
    // report's own wait), read what it shows and close it by its close box.
    std::vector<std::string> texts;
    std::string title;
    tk::Undo unbind = tk::bindTag(
        "Toplevel", tk::BindOptions{false, true, "<Map>", "W"},
        [&](const std::vector<std::string>& fields) {
            const std::string& window = fields.at(0);
            if (tk::eval({"winfo", "parent", window}) != panel_.path()) return;
            title = tk::eval({"wm", "title", window});
            for (const std::string& child :
                 tk::splitList(tk::eval({"winfo", "children", window}))) {
                if (tk::eval({"winfo", "class", child}) != "Canvas") continue;
                // One text item per line of the error text.
                for (const std::string& item : tk::splitList(
                         tk::eval({child, "find", "withtag", symbols::kReportErrorTag}))) {
                    texts.push_back(tk::eval({child, "itemcget", item, "-text"}));
                }
            }
            tk::invokeCloseBox(
                Handle::widget(window, tk::Kind::Toplevel, tk::HandleClass::Toplevel));
        });
    charts::buildSymbolTable(cell);
    unbind();

    EXPECT_EQ(title, symbols::kReportTitle);
    bool sawError = false;
    for (const std::string& text : texts) {
        if (text == "Parse Error in : a/b/c") sawError = true;
    }
    EXPECT_TRUE(sawError) << ::testing::PrintToString(texts);
    EXPECT_TRUE(childWindows().empty());  // destroyed when closed
}

}  // namespace
