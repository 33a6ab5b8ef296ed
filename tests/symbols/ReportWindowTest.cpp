// The "Signals and Variables Information" window on real Tk: its texts reach
// Tk literally, it has its title and place, a small report stands as a grid
// of labels would, a huge one stays on the screen and scrolls to its last
// row and column, and the call waits until the window is closed through its
// close box (or destroyed by other code).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

#include "symbols/SymbolReport.h"
#include "tk/Widgets.h"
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

std::string canvasOf(const std::string& window) {
    for (const std::string& child : tk::splitList(tk::eval({"winfo", "children", window}))) {
        if (tk::eval({"winfo", "class", child}) == "Canvas") return child;
    }
    return "";
}

std::vector<std::string> itemsTagged(const std::string& canvas, const std::string& tag) {
    return tk::splitList(tk::eval({canvas, "find", "withtag", tag}));
}

std::vector<double> coordsOf(const std::string& canvas, const std::string& item) {
    std::vector<double> xy;
    for (const std::string& c : tk::splitList(tk::eval({canvas, "coords", item}))) {
        xy.push_back(tk::toDouble(c));
    }
    return xy;
}

// The text a block of items shows: the items in order, those at one height
// making one line, the lines joined by line breaks.
std::string blockText(const std::string& canvas, const std::string& tag) {
    std::string text;
    std::optional<double> lineY;
    for (const std::string& item : itemsTagged(canvas, tag)) {
        const double y = coordsOf(canvas, item).at(1);
        if (lineY && *lineY != y) text += "\n";
        lineY = y;
        text += tk::eval({canvas, "itemcget", item, "-text"});
    }
    return text;
}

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

        const std::string canvas = canvasOf(window);
        ASSERT_FALSE(canvas.empty());
        const std::vector<std::pair<std::string, std::string>> expectedTexts{
            {kReportColumnTags[0], "Name\n" + tricky + "\ngo\n"},
            {kReportColumnTags[1], "Type\nVar\nSig\n"},
            {kReportColumnTags[2], "Val Type\nFree\nNonVCS\n"},
            {kReportColumnTags[3], "Chart Name\nTop [exit]\n \n"},
            {kReportColumnTags[4], "Free Values\n{  $y   \n \n"},
            {kReportColumnTags[5], "Matches\n[exit] (Var)\n \n"},
            {kReportErrorTag, "Parse Error in : " + tricky + "\n"},
            {kReportHintTag, "Hint: [exit] }\n"},
        };
        double lastColumnX = -1;
        for (const auto& [tag, text] : expectedTexts) {
            EXPECT_EQ(blockText(canvas, tag), text) << tag;
            const bool hint = tag == kReportHintTag;
            for (const std::string& item : itemsTagged(canvas, tag)) {
                EXPECT_EQ(tk::eval({canvas, "itemcget", item, "-fill"}) == "red", hint) << tag;
            }
            if (tag.rfind("column", 0) == 0) {
                // The columns stand left to right in their order.
                const double x = coordsOf(canvas, itemsTagged(canvas, tag).at(0)).at(0);
                EXPECT_GT(x, lastColumnX) << tag;
                lastColumnX = x;
            }
        }
        EXPECT_TRUE(tk::splitList(tk::eval({canvas, "find", "withtag", "!(column0||column1||"
                                            "column2||column3||column4||column5||errors||hints)"}))
                        .empty());
        std::vector<std::string> stacking = tk::splitList(tk::eval({"winfo", "children", window}));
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
        const std::string canvas = canvasOf(window);
        EXPECT_EQ(blockText(canvas, kReportErrorTag), "No errors found during parsing");
        EXPECT_EQ(blockText(canvas, kReportHintTag), "");
        const char* const headings[6] = {"Name\n",       "Type\n",        "Val Type\n",
                                         "Chart Name\n", "Free Values\n", "Matches\n"};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(blockText(canvas, kReportColumnTags[i]), headings[i]);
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

// Where Tk's grid puts labels of the eight texts (six columns, errors, hints)
// over a sunken 600 by 400 canvas in a frame: the corner of each label's
// text in the frame, and the size of the window around the frame.
struct LabelGrid {
    std::vector<std::pair<int, int>> corners;
    int width = 0, height = 0;
};

LabelGrid labelGrid(const std::vector<std::string>& texts) {
    tk::Handle top = tk::createWidget(tk::Kind::Toplevel, ".");
    tk::Handle canvas = tk::createWidget(
        tk::Kind::Canvas, top,
        {{"-relief", "sunken"}, {"-borderwidth", 1}, {"-width", 600}, {"-height", 400}});
    std::vector<tk::Handle> labels;
    for (const std::string& text : texts) {
        labels.push_back(
            tk::createWidget(tk::Kind::Label, top, {{"-text", text}, {"-justify", "left"}}));
    }
    tk::Handle frame = tk::createWidget(tk::Kind::Frame, top);
    const std::string in = frame.path();
    tk::grid(labels[6], {{"-in", in}, {"-column", 0}, {"-row", 4}, {"-columnspan", 2}});
    tk::grid(labels[7], {{"-in", in}, {"-column", 3}, {"-row", 4}, {"-columnspan", 2}});
    for (int i = 0; i < 6; ++i) tk::grid(labels[i], {{"-in", in}, {"-column", i}, {"-row", 0}});
    tk::grid(canvas, {{"-in", in}, {"-column", 0}, {"-row", 0}, {"-columnspan", 6},
                      {"-rowspan", 8}, {"-sticky", "nswe"}});
    tk::pack(frame, {{"-padx", 10}, {"-pady", 5}});
    mapWindow(top.path());
    LabelGrid grid;
    const int fx = tk::Widget(frame).x(), fy = tk::Widget(frame).y();
    for (const tk::Handle& label : labels) {
        // A label's border and padding take two pixels on each side.
        grid.corners.emplace_back(tk::Widget(label).x() - fx + 2, tk::Widget(label).y() - fy + 2);
    }
    grid.width = tk::Widget(top).reqWidth();
    grid.height = tk::Widget(top).reqHeight();
    top.destroy();
    return grid;
}

TEST_F(ReportWindow, AReportThatFitsStandsAsAGridOfLabelsWould) {
    const std::string wide(12, 'w');
    struct Case {
        const char* what;
        Table table;
        std::vector<std::string> errors, hints;
    };
    const std::vector<Case> cases{
        {"empty", {}, {}, {}},
        {"a few rows",
         {row("x", ElementType::Var, ValueType::Int, "Main", {"1"}, {{"Main", "go"}}),
          row("go", ElementType::Sig, ValueType::Free, "Main")},
         {"Parse Error in : a/"},
         {"Hint: look at the slash"}},
        {"wider than the canvas",
         {row("n" + wide, ElementType::Var, ValueType::Int, "Chart" + wide, {"f" + wide})},
         {"Parse Error in : " + wide + wide},
         {}},
        {"taller than the canvas",
         Table(30, row("v", ElementType::Var, ValueType::Int, "Main")),
         std::vector<std::string>(10, "Ambiguous use of name \"v\" for multiple items"),
         std::vector<std::string>(12, "Hint")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LabelGrid expected = labelGrid(
            {"Name\n" + doDisplayName(c.table), "Type\n" + doDisplayType(c.table),
             "Val Type\n" + doDisplayVType(c.table), "Chart Name\n" + doDisplayCn(c.table),
             "Free Values\n" + doDisplayFvals(c.table),
             "Matches\n" + doDisplayMatches(c.table, c.table), prettyPrintLHS(c.errors, 1),
             prettyPrintRHS(c.hints)});
        whileShown([&](const std::string& window) {
            const std::string canvas = canvasOf(window);
            // Nothing scrolled: a canvas coordinate is a pixel of the canvas,
            // which stands where the grid's frame would.
            EXPECT_EQ(tk::eval({canvas, "canvasx", 0}), "0.0");
            EXPECT_EQ(tk::eval({canvas, "canvasy", 0}), "0.0");
            std::vector<std::string> tags(kReportColumnTags, kReportColumnTags + 6);
            tags.push_back(kReportErrorTag);
            tags.push_back(kReportHintTag);
            for (size_t i = 0; i < tags.size(); ++i) {
                const std::vector<double> xy = coordsOf(canvas, itemsTagged(canvas, tags[i]).at(0));
                // Tk's grid shares a lack that two blocks claim a pixel
                // differently now and then. (Where an error or hint block
                // is wider than its columns after the background's share,
                // Tk's grid may even leave it less room than its text
                // needs; the report gives it its room, so such cases are
                // not compared here.)
                EXPECT_NEAR(xy.at(0), expected.corners[i].first, 1) << tags[i];
                EXPECT_NEAR(xy.at(1), expected.corners[i].second, 1) << tags[i];
            }
            EXPECT_NEAR(tk::Widget(tk::Handle::widget(window, tk::Kind::Toplevel)).width(),
                        expected.width, 1);
            EXPECT_NEAR(tk::Widget(tk::Handle::widget(window, tk::Kind::Toplevel)).height(),
                        expected.height, 1);
            for (const std::string& child :
                 tk::splitList(tk::eval({"winfo", "children", window}))) {
                EXPECT_NE(tk::eval({"winfo", "class", child}), "Scrollbar");
            }
            tk::exec({"destroy", window});
        });
        showSymbolTable(c.table, c.errors, c.hints, panel_);
    }
}

// The part of the canvas on screen, in canvas coordinates.
tk::Box view(const std::string& canvas) {
    auto at = [&](const char* axis, const std::string& pixel) {
        return static_cast<int>(tk::toDouble(tk::eval({canvas, axis, pixel})));
    };
    return {at("canvasx", "0"), at("canvasy", "0"),
            at("canvasx", tk::eval({"winfo", "width", canvas})),
            at("canvasy", tk::eval({"winfo", "height", canvas}))};
}

// Whether the item lies wholly in the part of the canvas on screen.
bool shown(const std::string& canvas, const std::string& item) {
    const tk::Box box = tk::parseBox(tk::eval({canvas, "bbox", item}));
    const tk::Box seen = view(canvas);
    // A text item's box reaches one pixel past its text on either side.
    return box.x1 + 1 >= seen.x1 && box.x2 - 1 <= seen.x2 && box.y1 >= seen.y1 &&
           box.y2 <= seen.y2;
}

TEST_F(ReportWindow, AHugeReportStaysOnTheScreenAndScrollsToItsLastRowAndColumn) {
    // Labels as high or wide as such tables ended the program with an X
    // error (a window or pixmap of more than 32767 pixels).
    Table variables;
    for (int i = 0; i < 4000; ++i) {
        variables.push_back(row("v" + std::to_string(i), ElementType::Var, ValueType::Int, "Main",
                                {std::to_string(i)}));
    }
    Table signals;
    std::vector<Match> all;
    for (int i = 0; i < 3000; ++i) {
        signals.push_back(
            row("s" + std::to_string(i), ElementType::Sig, ValueType::Unknown, "Main"));
        all.emplace_back("Main", "s" + std::to_string(i));
    }
    signals.push_back(row("v", ElementType::Var, ValueType::Int, "Main", {}, all));
    std::vector<std::string> errors, hints;
    for (int i = 0; i < 3000; ++i) {
        errors.push_back("Parse Error in : s" + std::to_string(i) + "/");
        hints.push_back("Hint " + std::to_string(i));
    }
    struct Case {
        const char* what;
        const Table& table;
        std::vector<std::string> errors, hints;
        int bars;  // scroll bars shown
    };
    const std::vector<Case> cases{{"4,000 variables", variables, {}, {}, 1},
                                  {"3,000 signals, one matching them all, 3,000 errors",
                                   signals, errors, hints, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool sawWindow = false;
        whileShown([&](const std::string& window) {
            sawWindow = true;
            tk::Widget w = tk::Handle::widget(window, tk::Kind::Toplevel);
            EXPECT_EQ(w.rootX(), 75);
            EXPECT_EQ(w.rootY(), 75);
            EXPECT_LE(w.rootX() + w.width(), w.screenWidth());
            EXPECT_LE(w.rootY() + w.height(), w.screenHeight());
            int bars = 0;
            for (const std::string& child :
                 tk::splitList(tk::eval({"winfo", "children", window}))) {
                tk::Widget part = tk::Handle::widget(child, tk::Kind::Other);
                EXPECT_LE(part.reqWidth(), w.screenWidth()) << child;
                EXPECT_LE(part.reqHeight(), w.screenHeight()) << child;
                if (part.widgetClass() == "Scrollbar" && part.isMapped()) ++bars;
            }
            EXPECT_EQ(bars, c.bars);

            // Every text is there in full, long lines cut into pieces.
            const std::string canvas = canvasOf(window);
            EXPECT_EQ(blockText(canvas, kReportColumnTags[0]), "Name\n" + doDisplayName(c.table));
            EXPECT_EQ(blockText(canvas, kReportColumnTags[5]),
                      "Matches\n" + doDisplayMatches(c.table, c.table));
            EXPECT_EQ(blockText(canvas, kReportErrorTag), prettyPrintLHS(c.errors, 1));
            EXPECT_EQ(blockText(canvas, kReportHintTag), prettyPrintRHS(c.hints));
            // The pieces of a line follow each other without gap or overlap
            // (a text item's box reaches one pixel past its text).
            std::optional<tk::Box> before;
            for (const std::string& item : itemsTagged(canvas, kReportColumnTags[5])) {
                const tk::Box box = tk::parseBox(tk::eval({canvas, "bbox", item}));
                if (before && before->y1 == box.y1) {
                    EXPECT_EQ(box.x1 + 1, before->x2 - 1)
                        << tk::eval({canvas, "itemcget", item, "-text"});
                }
                before = box;
            }

            // The bottom of the scroll region shows the last lines of the
            // error and hint texts; when there are no errors, the last row
            // of the table just above them. (Each text's last item is the
            // empty line after its last line break.)
            auto lastLine = [&](const std::string& tag) {
                const std::vector<std::string> items = itemsTagged(canvas, tag);
                return items.at(items.size() > 1 ? items.size() - 2 : 0);
            };
            const std::string lastName = lastLine(kReportColumnTags[0]);
            EXPECT_FALSE(shown(canvas, lastName));
            // The wheel scrolls too, down and back up.
            EXPECT_EQ(view(canvas).y1, 0);
            tk::exec({"event", "generate", canvas, "<Button-5>", "-x", 10, "-y", 10});
            EXPECT_GT(view(canvas).y1, 0);
            tk::exec({"event", "generate", canvas, "<Button-4>", "-x", 10, "-y", 10});
            EXPECT_EQ(view(canvas).y1, 0);
            tk::exec({canvas, "yview", "moveto", 1});
            EXPECT_TRUE(shown(canvas, lastLine(kReportErrorTag)));
            if (!c.hints.empty()) {
                EXPECT_TRUE(shown(canvas, lastLine(kReportHintTag)));
            }
            if (c.errors.empty()) {
                EXPECT_TRUE(shown(canvas, lastName));
            }

            // Any line, and the right end of the widest one, comes into view
            // where the bars put it.
            const std::vector<std::string> region =
                tk::splitList(tk::eval({canvas, "cget", "-scrollregion"}));
            auto scrollTo = [&](const tk::Box& box) {
                const double top = tk::toDouble(region.at(1)), bottom = tk::toDouble(region.at(3));
                tk::exec({canvas, "yview", "moveto", (box.y1 - top) / (bottom - top)});
            };
            tk::exec({canvas, "yview", "moveto", 0});
            scrollTo(tk::parseBox(tk::eval({canvas, "bbox", lastName})));
            EXPECT_TRUE(shown(canvas, lastName));
            std::string widest;
            tk::Box end;
            for (const std::string& item : itemsTagged(canvas, "all")) {
                const tk::Box box = tk::parseBox(tk::eval({canvas, "bbox", item}));
                if (box.x2 > end.x2) {
                    end = box;
                    widest = item;
                }
            }
            scrollTo(end);
            tk::exec({canvas, "xview", "moveto", 1});
            const tk::Box seen = view(canvas);
            // The box reaches a pixel past the text; the view's edges are
            // those of the canvas's border.
            EXPECT_TRUE(end.x2 - 1 <= seen.x2 && end.x2 - 1 > seen.x1 && end.y1 >= seen.y1 &&
                        end.y2 <= seen.y2)
                << tk::eval({canvas, "itemcget", widest, "-text"});
            tk::invokeCloseBox(
                tk::Handle::widget(window, tk::Kind::Toplevel, tk::HandleClass::Toplevel));
        });
        showSymbolTable(c.table, c.errors, c.hints, panel_);
        EXPECT_TRUE(sawWindow);
        EXPECT_EQ(tk::grabCurrent(), "");
    }
}

}  // namespace
}  // namespace qobtest
