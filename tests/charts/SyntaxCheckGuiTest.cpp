// The syntax check on real Tk: it opens the "Signals and Variables
// Information" window as a child of the control panel, showing the parse
// errors of the editor's chart, and returns once that window is closed.
#include <gtest/gtest.h>

#include <memory>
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
        panel_ = tk::createWidget(tk::Kind::Toplevel, "toplevel", ".");
        qobtest::mapWindow(panel_.path());
        probe_ = tk::createWidget(tk::Kind::Frame, "frame", panel_.path(),
                                  {{"-width", 10}, {"-height", 10}});
        tk::pack(probe_, {});
        qobtest::pump();
    }

    // The first toplevel child of the control panel, or "".
    std::string reportWindow() const {
        for (const std::string& child :
             tk::splitList(tk::eval({"winfo", "children", panel_.path()}))) {
            if (tk::eval({"winfo", "class", child}) == "Toplevel") return child;
        }
        return "";
    }

    // Runs `inside` from the report's own event loop once its window is
    // mapped; destroys the window after about ten seconds of waiting.
    void whileShown(std::function<void(const std::string&)> inside) {
        auto attempts = std::make_shared<int>(0);
        probe_.bind(tk::BindOptions{false, false, "<<Probe>>", ""},
                    [this, inside, attempts](const std::vector<std::string>&) {
                        std::string window = reportWindow();
                        if (!window.empty() && tk::eval({"winfo", "ismapped", window}) == "1") {
                            inside(window);
                        } else if (++*attempts < 200) {
                            schedule(50);
                        } else if (!window.empty()) {
                            ADD_FAILURE() << "report window never mapped";
                            tk::exec({"destroy", window});
                        }
                    });
        schedule(0);
    }

    void schedule(int ms) {
        tk::exec({"after", ms, "event", "generate", probe_.path(), "<<Probe>>"});
    }

    Handle panel_;
    Handle probe_;
};

TEST_F(SyntaxCheckWindow, ShowsTheReportBelowTheControlPanelUntilClosed) {
    QobikInfo info;
    info.ctrwnd = panel_;
    info.chart = seq("A", {state("a")}, {transition("a", "a", "a/b/c", 1, Orientation::Top)});
    EditorCell cell(info);

    std::vector<std::string> texts;
    std::string title;
    whileShown([&](const std::string& window) {
        title = tk::eval({"wm", "title", window});
        for (const std::string& child : tk::splitList(tk::eval({"winfo", "children", window}))) {
            if (tk::eval({"winfo", "class", child}) == "Label") {
                texts.push_back(tk::eval({child, "cget", "-text"}));
            }
        }
        tk::invokeCloseBox(Handle::widget(window, tk::Kind::Toplevel, tk::HandleClass::Toplevel));
    });
    charts::buildSymbolTable(cell);

    EXPECT_EQ(title, symbols::kReportTitle);
    bool sawError = false;
    for (const std::string& text : texts) {
        if (text == "Parse Error in : a/b/c\n") sawError = true;
    }
    EXPECT_TRUE(sawError);
    EXPECT_EQ(reportWindow(), "");  // destroyed when closed
}

}  // namespace
