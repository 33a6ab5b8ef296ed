// The "Signals and Variables Information" window on real Tk: its texts reach
// Tk literally, it has its title and place, and the call waits until the
// window is closed through its close box (or destroyed by other code).
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "symbols/SymbolReport.h"
#include "tests/support/GuiTest.h"
#include "tests/symbols/TableSupport.h"

namespace qobtest {
namespace {

using namespace qob::symbols;

class ReportWindow : public GuiTest {
protected:
    void SetUp() override {
        panel_ = tk::createWidget(tk::Kind::Toplevel, ".");
        mapWindow(panel_.path());
        probe_ = tk::createWidget(tk::Kind::Frame, panel_.path(),
                                  {{"-width", 10}, {"-height", 10}});
        tk::pack(probe_, {});
        pump();
    }

    // Runs `inside` from the event loop of the report's wait, once the report
    // window is mapped; gives up (destroying it) after about ten seconds.
    void whileShown(std::function<void(const std::string& window)> inside) {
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

    std::string reportWindow() const {
        for (const std::string& child : tk::splitList(tk::eval({"winfo", "children", panel_.path()}))) {
            if (tk::eval({"winfo", "class", child}) == "Toplevel") return child;
        }
        return "";
    }

    void schedule(int ms) {
        tk::exec({"after", ms, "event", "generate", probe_.path(), "<<Probe>>"});
    }

    tk::Handle panel_;
    tk::Handle probe_;
};

TEST_F(ReportWindow, ShowsTextsLiterallyAndReturnsWhenClosed) {
    const std::string tricky = "[exit] {x} $y \\";
    Table table{row(tricky, ElementType::Var, ValueType::Free, "Top [exit]", {"{", "$y"},
                    {{"C", "[exit]"}}),
                row("go", ElementType::Sig, ValueType::NonVCS, "Top")};
    std::vector<std::string> errors{"Parse Error in : " + tricky};
    std::vector<std::string> hints{"Hint: [exit] }"};

    bool sawWindow = false;
    std::string shownPath;
    whileShown([&](const std::string& window) {
        sawWindow = true;
        shownPath = window;
        EXPECT_EQ(tk::eval({"wm", "title", window}), kReportTitle);
        std::string geometry = tk::eval({"wm", "geometry", window});
        EXPECT_NE(geometry.find("+75+75"), std::string::npos) << geometry;
        // The canvas of 600 by 400 pixels with the frame's padding around it.
        EXPECT_GE(tk::toInt(tk::eval({"winfo", "width", window})), 620);
        EXPECT_GE(tk::toInt(tk::eval({"winfo", "height", window})), 410);

        std::map<std::string, std::string> labelColours;  // text -> foreground
        std::vector<std::string> stacking = tk::splitList(tk::eval({"winfo", "children", window}));
        for (const std::string& child : stacking) {
            if (tk::eval({"winfo", "class", child}) != "Label") continue;
            labelColours[tk::eval({child, "cget", "-text"})] = tk::eval({child, "cget", "-foreground"});
        }
        const std::map<std::string, std::string> expectedTexts{
            {"Name\n" + tricky + "\ngo\n", ""},
            {"Type\nVar\nSig\n", ""},
            {"Val Type\nFree\nNonVCS\n", ""},
            {"Chart Name\nTop [exit]\n \n", ""},
            {"Free Values\n{  $y   \n \n", ""},
            {"Matches\n[exit] (Var)\n \n", ""},
            {"Parse Error in : " + tricky + "\n", ""},
            {"Hint: [exit] }\n", "red"},
        };
        EXPECT_EQ(labelColours.size(), expectedTexts.size());
        for (const auto& [text, colour] : expectedTexts) {
            auto it = labelColours.find(text);
            ASSERT_NE(it, labelColours.end()) << "no label shows: " << text;
            if (!colour.empty()) {
                EXPECT_EQ(it->second, colour);
            }
        }
        // Lowest first: the frame, then the canvas, then the labels over it.
        ASSERT_GE(stacking.size(), 2u);
        EXPECT_EQ(tk::eval({"winfo", "class", stacking[0]}), "Frame");
        EXPECT_EQ(tk::eval({"winfo", "class", stacking[1]}), "Canvas");

        tk::invokeCloseBox(tk::Handle::widget(window, tk::Kind::Toplevel,
                                              tk::HandleClass::Toplevel));
    });

    showSymbolTable(table, errors, hints, panel_);
    EXPECT_TRUE(sawWindow);
    EXPECT_FALSE(tk::exists(shownPath));
}

TEST_F(ReportWindow, EmptyReportEndsWhenDestroyedByOtherCode) {
    bool sawWindow = false;
    whileShown([&](const std::string& window) {
        sawWindow = true;
        for (const std::string& child : tk::splitList(tk::eval({"winfo", "children", window}))) {
            std::string text;
            if (tk::tryEval({child, "cget", "-text"}, &text) && text.rfind("No errors", 0) == 0) {
                EXPECT_EQ(text, "No errors found during parsing");
            }
        }
        tk::exec({"destroy", window});
    });
    showSymbolTable({}, {}, {}, panel_);
    EXPECT_TRUE(sawWindow);
}


TEST_F(ReportWindow, ClosingTheFirstOfTwoNestedReportsRemovesItAtOnce) {
    // A second check opened while the first report waits runs its wait inside
    // the first one's; closing the first must take it off the screen then, not
    // when the second closes.
    std::string first;
    bool firstGoneWhileSecondShown = false;
    whileShown([&](const std::string& window) {
        first = window;
        whileShown([&](const std::string&) {
            std::string second;
            for (const std::string& child :
                 tk::splitList(tk::eval({"winfo", "children", panel_.path()}))) {
                if (child != first && tk::eval({"winfo", "class", child}) == "Toplevel") second = child;
            }
            ASSERT_FALSE(second.empty());
            tk::invokeCloseBox(tk::Handle::widget(first, tk::Kind::Toplevel, tk::HandleClass::Toplevel));
            firstGoneWhileSecondShown = !tk::exists(first) && tk::exists(second);
            tk::invokeCloseBox(tk::Handle::widget(second, tk::Kind::Toplevel, tk::HandleClass::Toplevel));
        });
        showSymbolTable({}, {}, {}, panel_);
    });
    showSymbolTable({}, {}, {}, panel_);
    EXPECT_TRUE(firstGoneWhileSecondShown);
    EXPECT_FALSE(tk::exists(first));
}

}  // namespace
}  // namespace qobtest
