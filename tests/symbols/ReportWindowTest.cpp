// The "Signals and Variables Information" window on real Tk: its texts reach
// Tk literally, it has its title and place, a small report stands as a grid
// of labels would, a huge one stays on the screen and scrolls to its last
// row and column, and the call waits until the window is closed through its
// close box (or destroyed by other code), and a long error line leaves the
// columns together, also in the first view on an 800x600 screen.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <thread>

#include "checks/Hints.h"
#include "symbols/ReportLayout.h"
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
    // window is shown as laid out; gives up (destroying it) after about ten
    // seconds.
    void whileShown(std::function<void(const std::string& window)> inside) {
        auto attempts = std::make_shared<int>(0);
        probe_.bind(tk::BindOptions{false, false, "<<Probe>>", ""},
                    [this, inside, attempts](const std::vector<std::string>&) {
                        std::string window = reportWindow();
                        if (!window.empty() && laidOut(window)) {
                            inside(window);
                        } else if (++*attempts < 200) {
                            schedule(50);
                        } else if (!window.empty()) {
                            ADD_FAILURE() << "report window never shown as laid out";
                            tk::exec({"destroy", window});
                        }
                    });
        schedule(0);
    }

    // Whether the window is mapped at the size it asks for and every widget
    // in it is shown. Under a window manager a window is mapped before its
    // size arrives, and its widgets are laid out after that.
    static bool laidOut(const std::string& window) {
        const tk::Widget w = tk::Handle::widget(window, tk::Kind::Toplevel);
        if (!w.isMapped() || w.width() != w.reqWidth() || w.height() != w.reqHeight()) return false;
        for (const std::string& child : tk::splitList(tk::eval({"winfo", "children", window}))) {
            if (tk::eval({"winfo", "viewable", child}) != "1") return false;
        }
        return true;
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
// text in the frame, and the size of the window around the frame. An error
// or hint label that would make the table wider than the columns and the
// canvas make it stands instead where its first column's label starts,
// over the columns to the right of it, and hints that the errors would run
// into stand in the row below them.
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
    for (int i = 0; i < 6; ++i) tk::grid(labels[i], {{"-in", in}, {"-column", i}, {"-row", 0}});
    tk::grid(canvas, {{"-in", in}, {"-column", 0}, {"-row", 0}, {"-columnspan", 6},
                      {"-rowspan", 8}, {"-sticky", "nswe"}});
    tk::pack(frame, {{"-padx", 10}, {"-pady", 5}});
    mapWindow(top.path());
    auto tableWidth = [&] {
        pump();
        return tk::Widget(frame).reqWidth();
    };
    const int width = tableWidth();
    for (const auto& [label, column] : {std::pair{labels[6], 0}, std::pair{labels[7], 3}}) {
        // Where the first column's label starts in its cell.
        pump();
        const int cellX = tk::toInt(tk::splitList(tk::eval({"grid", "bbox", in, column, 0})).at(0));
        const int labelX = tk::Widget(labels[column]).x() - tk::Widget(frame).x();
        tk::grid(label, {{"-in", in}, {"-column", column}, {"-row", 4}, {"-columnspan", 2}});
        if (tableWidth() > width) {
            tk::grid(label, {{"-in", in}, {"-column", column}, {"-row", 4},
                             {"-columnspan", 6 - column}, {"-sticky", "w"},
                             {"-padx", tk::List{{std::to_string(labelX - cellX), "0"}}}});
        }
    }
    pump();
    if (tk::Widget(labels[6]).x() + tk::Widget(labels[6]).width() > tk::Widget(labels[7]).x()) {
        tk::grid(labels[7], {{"-in", in}, {"-row", 5}});
    }
    pump();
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
        {"errors that would widen the table, running into the hints",
         {},
         {"Parse Error in : " + std::string(40, 'x') + " . /"},
         {"Missing value next to operator"}},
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
            const tk::Window w =
                tk::Handle::widget(window, tk::Kind::Toplevel, tk::HandleClass::Toplevel);
            // At +75+75, a window manager's frame included, and on the screen
            // whole.
            const tk::FrameExtents frame = w.frameExtents();
            EXPECT_EQ(w.geometry().substr(w.geometry().find('+')), "+75+75");
            EXPECT_EQ(w.rootX(), 75 + frame.left);
            EXPECT_EQ(w.rootY(), 75 + frame.top);
            EXPECT_LE(w.rootX() + w.width() + frame.right, w.screenWidth());
            EXPECT_LE(w.rootY() + w.height() + frame.bottom, w.screenHeight());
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

// A virtual screen of its own for a child run of one test of this program:
// an Xvfb started for it and stopped after it, by its process id.
class OwnScreen {
public:
    // The variable that tells a child run that it runs on its own screen.
    static constexpr const char* kMarker = "QOB_TEST_OWN_SCREEN";

    explicit OwnScreen(const std::string& size) {
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0) return;
        // Everything the child needs is made before the fork.
        const std::string fd = std::to_string(ready[1]);
        const std::string screen = size + "x24";
        std::vector<const char*> argv{"Xvfb",     "-displayfd", fd.c_str(), "-screen", "0",
                                      screen.c_str(), "-nolisten", "tcp", nullptr};
        const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        const pid_t parent = ::getpid();
        server_ = ::fork();
        if (server_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent) ::_exit(126);
            ::fcntl(ready[1], F_SETFD, 0);
            if (devNull >= 0) ::dup2(devNull, 2);
            ::execvp(argv[0], const_cast<char* const*>(argv.data()));
            ::_exit(127);
        }
        ::close(ready[1]);
        if (devNull >= 0) ::close(devNull);
        if (server_ < 0) {
            server_ = 0;
            ::close(ready[0]);
            return;
        }
        // The server writes its display number once it takes connections.
        std::string number;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < end) {
            pollfd wait{ready[0], POLLIN, 0};
            if (::poll(&wait, 1, 100) <= 0) continue;
            char c;
            if (::read(ready[0], &c, 1) != 1) break;
            if (c == '\n') {
                display_ = ":" + number;
                break;
            }
            number += c;
        }
        ::close(ready[0]);
    }

    ~OwnScreen() {
        if (server_ > 0) {
            ::kill(server_, SIGTERM);
            ::waitpid(server_, nullptr, 0);
        }
    }
    OwnScreen(const OwnScreen&) = delete;
    OwnScreen& operator=(const OwnScreen&) = delete;

    // The display's name; empty when the server did not start.
    const std::string& display() const { return display_; }

    // Runs the test of this program in a child on the screen and gives how
    // it ended ("" when it passed). Its output joins this program's.
    std::string run(const std::string& test) const {
        if (display_.empty()) return "no virtual screen";
        char self[4096];
        const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
        if (length <= 0) return "cannot find this program";
        self[length] = '\0';
        const std::string filter = "--gtest_filter=" + test;
        std::vector<const char*> argv{self, filter.c_str(), nullptr};
        std::vector<std::string> variables{"DISPLAY=" + display_, std::string(kMarker) + "=1"};
        for (char** v = environ; *v; ++v) {
            const std::string variable = *v;
            if (variable.rfind("DISPLAY=", 0) != 0 && variable.rfind("GTEST_", 0) != 0 &&
                variable.rfind(kMarker, 0) != 0) {
                variables.push_back(variable);
            }
        }
        std::vector<const char*> envp;
        for (const std::string& variable : variables) envp.push_back(variable.c_str());
        envp.push_back(nullptr);
        std::fflush(nullptr);
        const pid_t parent = ::getpid();
        const pid_t child = ::fork();
        if (child == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent) ::_exit(126);
            ::execve(self, const_cast<char* const*>(argv.data()),
                     const_cast<char* const*>(envp.data()));
            ::_exit(127);
        }
        if (child < 0) return "cannot start the child";
        int status = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                return "the child did not end within a minute";
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
        return WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                   : "exited with status " + std::to_string(WEXITSTATUS(status));
    }

private:
    pid_t server_ = 0;
    std::string display_;
};

// The report of a chart with one transition label of 500 characters that
// fails to parse: its error line is far wider than the table.
class LongErrorLine : public ReportWindow {
protected:
    struct Case {
        const char* what;
        Table table;
    };

    static std::vector<Case> cases() {
        const std::string wide(12, 'w');
        return {
            // A label that fails adds nothing to the table.
            {"the label alone", {}},
            {"beside a table wider than the background",
             {row("counter" + wide, ElementType::Var, ValueType::Int, "Main" + wide, {"0", "1"},
                  {{"Main", "go"}}),
              row("go", ElementType::Sig, ValueType::Free, "Main")}},
        };
    }

    // Shows each case's report and checks what its first view shows on the
    // screen at hand.
    void check() {
        std::string label;
        while (label.size() < 496) label += "go & stop ";
        label = label.substr(0, 496) + " . /";
        ASSERT_EQ(label.size(), 500u);
        const std::vector<std::string> errors = getParseErrors({{"Main", label}});
        ASSERT_EQ(errors, std::vector<std::string>{"Parse Error in : " + label});
        const std::vector<std::string> hints = qob::checks::getErrorHints(errors);
        for (const Case& c : cases()) {
            SCOPED_TRACE(c.what);
            bool sawWindow = false;
            whileShown([&](const std::string& window) {
                sawWindow = true;
                checkShown(window, c.table, errors.front());
                tk::exec({"destroy", window});
            });
            showSymbolTable(c.table, errors, hints, panel_);
            EXPECT_TRUE(sawWindow);
        }
    }

private:
    static constexpr int kPadding = 2;  // a label's border and padding, each side

    static int measure(const std::string& text) {
        return tk::toInt(tk::eval({"font", "measure", "TkDefaultFont", text}));
    }

    void checkShown(const std::string& window, const Table& table, const std::string& error) {
        const tk::Window w =
            tk::Handle::widget(window, tk::Kind::Toplevel, tk::HandleClass::Toplevel);
        const tk::FrameExtents frame = w.frameExtents();
        EXPECT_LE(w.rootX() + w.width() + frame.right, w.screenWidth());
        EXPECT_LE(w.rootY() + w.height() + frame.bottom, w.screenHeight());
        const std::string canvas = canvasOf(window);
        ASSERT_FALSE(canvas.empty());
        EXPECT_EQ(view(canvas).x1, 0);
        EXPECT_EQ(view(canvas).y1, 0);

        // Each column stands from the one before it no further than its own
        // heading and entries need, with its share of the 600-pixel-wide
        // background where the columns do not fill it.
        const std::array<std::string, 6> texts{
            "Name\n" + doDisplayName(table),       "Type\n" + doDisplayType(table),
            "Val Type\n" + doDisplayVType(table),  "Chart Name\n" + doDisplayCn(table),
            "Free Values\n" + doDisplayFvals(table),
            "Matches\n" + doDisplayMatches(table, table)};
        std::array<int, 6> own{};
        int ownTotal = 0;
        for (size_t i = 0; i < 6; ++i) {
            for (const std::string& line : textLines(texts[i])) {
                own[i] = std::max(own[i], measure(line) + 2 * kPadding);
            }
            ownTotal += own[i];
        }
        const int inset = tk::toInt(tk::eval({canvas, "cget", "-borderwidth"})) +
                          tk::toInt(tk::eval({canvas, "cget", "-highlightthickness"}));
        const int lack = std::max(0, 600 + 2 * inset - ownTotal);
        const int share = (lack + 5) / 6;
        std::array<double, 6> lefts{};
        for (size_t i = 0; i < 6; ++i) {
            lefts[i] = coordsOf(canvas, itemsTagged(canvas, kReportColumnTags[i]).at(0)).at(0);
        }
        for (size_t i = 1; i < 6; ++i) {
            const double gap = lefts[i] - lefts[i - 1];
            EXPECT_GE(gap, own[i - 1] - 1) << kReportColumnTags[i];
            EXPECT_LE(gap, own[i - 1] + share + 1) << kReportColumnTags[i];
        }

        // The whole table is in the first view, and so is the start of the
        // error line.
        for (const char* tag : kReportColumnTags) {
            for (const std::string& item : itemsTagged(canvas, tag)) {
                EXPECT_TRUE(shown(canvas, item))
                    << tag << ": " << tk::eval({canvas, "itemcget", item, "-text"});
            }
        }
        const std::vector<std::string> errorItems = itemsTagged(canvas, kReportErrorTag);
        EXPECT_EQ(blockText(canvas, kReportErrorTag), error + "\n");
        ASSERT_GE(errorItems.size(), 3u);  // pieces of the line, then the empty last line
        // (A text item's box reaches one pixel past its text on either side.)
        const tk::Box start = tk::parseBox(tk::eval({canvas, "bbox", errorItems.front()}));
        EXPECT_TRUE(start.x1 + 1 >= view(canvas).x1 && start.y1 >= view(canvas).y1 &&
                    start.y2 <= view(canvas).y2);
        // No hint is drawn over the error line.
        const tk::Box errorBox = tk::parseBox(tk::eval({canvas, "bbox", kReportErrorTag}));
        for (const std::string& item : itemsTagged(canvas, kReportHintTag)) {
            const tk::Box box = tk::parseBox(tk::eval({canvas, "bbox", item}));
            EXPECT_TRUE(box.y1 + 1 >= errorBox.y2 || box.x1 + 1 >= errorBox.x2)
                << tk::eval({canvas, "itemcget", item, "-text"});
        }

        // The horizontal bar scrolls the error line to its end.
        std::string bar;
        for (const std::string& child : tk::splitList(tk::eval({"winfo", "children", window}))) {
            if (tk::eval({"winfo", "class", child}) == "Scrollbar" &&
                tk::eval({child, "cget", "-orient"}) == "horizontal" &&
                tk::eval({"winfo", "ismapped", child}) == "1") {
                bar = child;
            }
        }
        ASSERT_FALSE(bar.empty());
        const std::string last = errorItems.at(errorItems.size() - 2);
        const tk::Box end = tk::parseBox(tk::eval({canvas, "bbox", last}));
        auto endShown = [&] {
            const tk::Box seen = view(canvas);
            return end.x2 - 1 <= seen.x2 && end.x2 - 1 > seen.x1;
        };
        EXPECT_FALSE(endShown());
        tk::Command moveToEnd;
        for (const std::string& word : tk::splitList(tk::eval({bar, "cget", "-command"}))) {
            moveToEnd.push_back(word);
        }
        moveToEnd.insert(moveToEnd.end(), {"moveto", "1"});
        tk::exec(moveToEnd);
        EXPECT_TRUE(endShown()) << tk::eval({canvas, "itemcget", last, "-text"});
    }
};

TEST_F(LongErrorLine, LeavesTheColumnsTogether) { check(); }

TEST_F(LongErrorLine, LeavesTheWholeTableInTheFirstViewOfAn800x600Screen) {
    tk::Widget root = tk::Handle::widget(".", tk::Kind::Toplevel);
    if (std::getenv(OwnScreen::kMarker) ||
        (root.screenWidth() == 800 && root.screenHeight() == 600)) {
        ASSERT_EQ(root.screenWidth(), 800);
        ASSERT_EQ(root.screenHeight(), 600);
        check();
        return;
    }
    // Tk keeps a display it has used open until it ends, so the small
    // screen is another run of this test, in a child of its own.
    const OwnScreen screen("800x600");
    ASSERT_FALSE(screen.display().empty()) << "Xvfb did not start";
    EXPECT_EQ(screen.run("LongErrorLine.LeavesTheWholeTableInTheFirstViewOfAn800x600Screen"), "");
}

}  // namespace
}  // namespace qobtest
