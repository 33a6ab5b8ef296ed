// The Encapsulated PostScript export of the canvas in focus: what it asks,
// that Ghostscript reads what it writes, that the region is everything on
// the canvas (negative corners included), and that a failed export leaves
// no file and the chosen file as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Postscript.h"
#include "base/Failure.h"
#include "charts/ZevadOduda.h"
#include "outlines/ChartBounds.h"
#include "tests/app/FileChooser.h"
#include "tests/support/GuiTest.h"
#include "tests/app/FileSizeLimit.h"
#include "tests/support/TempDir.h"
#include "tk/Canvas.h"
#include "tk/Window.h"

namespace {

using namespace qob;
using qobtest::readFile;
using qobtest::TempDir;
using qobtest::writeFile;
namespace fs = std::filesystem;

// Whether Ghostscript reads the file to its end without an error.
bool ghostscriptReads(const std::string& path) {
    // -dSAFER limits what the PostScript may do to files, -dBATCH and -dNOPAUSE let gs run through
    // every page and exit without waiting, and the nullpage device renders nothing, so only errors
    // met while reading the file decide the exit status.
    std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage '" + path +
                          "' >/dev/null 2>&1";
    // The shell's status is zero only when gs exits cleanly; a gs that cannot be started also
    // gives a non-zero status, so the check then fails.
    return std::system(command.c_str()) == 0;
}

// Each test gets a fresh cell with no chart and its own 500 by 400 white canvas, packed into a
// toplevel titled "Export" and mapped before the test draws.
class Export : public qobtest::GuiTest {
protected:
    EditorCell cell{QobikInfo{}};
    tk::Window window;
    tk::Canvas canvas;

    void SetUp() override {
        window = tk::toplevel(".");
        window.title("Export");
        canvas = tk::canvas(window, {{"-background", "white"}, {"-width", 500}, {"-height", 400}});
        tk::pack(canvas, {});
        qobtest::mapWindow(window.path());
    }

    // A sequential chart drawn on the canvas, with one text item per state.
    ZevadOduda drawn(const std::string& name, const std::vector<std::string>& texts, int x0,
                     int y0, bool focus) {
        // The bound is made before the texts, for the chart's name, on the same canvas the texts
        // go to.
        ChartBound bound = outlines::createChartBound(cell, canvas, SeqC(name), "");
        int y = y0;
        for (const std::string& t : texts) {
            // Each text is tagged with the chart, with "state", with its own name and with "text"
            // plus its name, and it lies 40 pixels below the one before it: from (80, 60), Idle is
            // at y 60 and Running at y 100.
            canvas.text(x0, y, {{"-text", t}, {"-font", "Helvetica"}}, {"chart", "inchart" + name, "state", t, "text" + t});
            y += 40;
        }
        // The focus flag decides whether chartToPS finds a chart in focus; the last test shows a
        // chart drawn with false fails just as no chart does.
        ChartWnd wnd{canvas, window, WindowStatus::Visible, bound, focus};
        // Only the first text becomes a state of the chart record, as its sole and default state;
        // the other texts are only drawn on the canvas.
        State s = nullState(texts.front());
        return Seq(SeqC(name), wnd, {s}, s, s, {}, {});
    }

    void layOut() {
        // Pumping lets the bound changes be drawn before the export reads the canvas.
        outlines::updateCurrentBound(cell, canvas);
        qobtest::pump();
    }
};

TEST_F(Export, WritesTheCanvasAsEpsThatGhostscriptReads) {
    TempDir dir;
    apptest::ScriptedChooser chooser;
    charts::setTopZevadOduda(cell, drawn("Main", {"Idle", "Running"}, 80, 60, true));
    layOut();
    chooser.answer(dir.file("main.eps"));

    app::chartToPS(cell);

    ASSERT_EQ(chooser.requests().size(), 1u);
    // The initial file comes from the focus chart's name plus ".eps", whatever file the chooser
    // then gives.
    EXPECT_EQ(apptest::describeSaveRequest(chooser.requests()[0]),
              "save \"Get Postscript File\" \"Main.eps\" {Embedded Postscript .eps} .eps");

    std::string eps = readFile(dir.file("main.eps"));
    EXPECT_EQ(eps.rfind("%!PS-Adobe-3.0 EPSF-3.0", 0), 0u);
    EXPECT_NE(eps.find("(Idle)"), std::string::npos);
    EXPECT_NE(eps.find("(Running)"), std::string::npos);
    EXPECT_NE(eps.find("/Helvetica"), std::string::npos);
    EXPECT_TRUE(ghostscriptReads(dir.file("main.eps")));
    // The directory holds exactly the chosen file, so the export leaves nothing else behind in it.
    EXPECT_EQ(std::vector<std::string>{"main.eps"},
              std::vector<std::string>{fs::directory_iterator(dir.path())->path().filename()});

    // Outlines keep the print colour; the procedure stays defined.
    const SeqChart* seq = cell.get().chart.asSeq();
    // After the export, the bound outline is black again, and the Tcl procedure printPostscript
    // still takes the same arguments.
    EXPECT_EQ(outlines::getBoundBox(seq->wnd.boundbox).cget("-outline"), "black");
    EXPECT_EQ(tk::eval({"info", "args", "printPostscript"}), "can fn x y w h");
}

TEST_F(Export, PrintsBothPartsOfAnAndAndItemsLeftOfAndAboveTheOrigin) {
    TempDir dir;
    apptest::ScriptedChooser chooser;
    ZevadOduda first = drawn("Upper", {"UpperState"}, 60, 40, true);
    ZevadOduda second = drawn("Lower", {"LowerState"}, 60, 300, false);
    ChartBound andBound = outlines::createChartBound(cell, canvas, AndC(SeqC("Upper"), SeqC("Lower")), "");
    ChartWnd wnd{canvas, window, WindowStatus::Visible, andBound, false};
    charts::setTopZevadOduda(cell, And(wnd, first, second));
    layOut();
    // Dragged above and to the left of the canvas origin.
    canvas.text(-150, -90, {{"-text", "FarCorner"}, {"-font", "Helvetica"}}, {"chart"});
    // The far text makes both corners of "bbox all" negative, so the export must take in items
    // left of and above the origin.
    tk::Box all = tk::parseBox(tk::eval({canvas.path(), "bbox", "all"}));
    ASSERT_LT(all.x1, 0);
    ASSERT_LT(all.y1, 0);
    chooser.answer(dir.file("and.eps"));

    app::chartToPS(cell);

    // The And's first part, Upper, is the chart in focus, so its name gives the initial file.
    EXPECT_EQ(chooser.requests().at(0).initialFile, "Upper.eps");
    std::string eps = readFile(dir.file("and.eps"));
    // The chart names must be printed along with the state texts and the far corner's text.
    for (const char* text : {"(UpperState)", "(LowerState)", "(FarCorner)", "(Upper)", "(Lower)"}) {
        EXPECT_NE(eps.find(text), std::string::npos) << text;
    }
    EXPECT_TRUE(ghostscriptReads(dir.file("and.eps")));
}

TEST_F(Export, ACancelledDialogChangesNothing) {
    apptest::ScriptedChooser chooser;
    charts::setTopZevadOduda(cell, drawn("Main", {"Idle"}, 80, 60, true));
    layOut();
    const SeqChart* seq = cell.get().chart.asSeq();
    std::string colour = outlines::getBoundBox(seq->wnd.boundbox).cget("-outline");
    // An empty answer stands for a cancelled dialog: nothing is written, and the outline keeps the
    // colour it had before.
    chooser.answer("");
    app::chartToPS(cell);
    EXPECT_EQ(outlines::getBoundBox(seq->wnd.boundbox).cget("-outline"), colour);
}

TEST_F(Export, WithoutAChartInFocusFailsBeforeTheDialog) {
    apptest::ScriptedChooser chooser;
    // The first pass has no chart at all; the second has one drawn without focus. Both must give
    // the same error, and neither may open the chooser.
    for (bool withChart : {false, true}) {
        if (withChart) charts::setTopZevadOduda(cell, drawn("Main", {"Idle"}, 80, 60, false));
        try {
            app::chartToPS(cell);
            ADD_FAILURE() << "no failure";
        } catch (const base::UserError& e) {
            EXPECT_EQ(e.message(), "ZevadOduda: getFocusChartName: No Focus Chart");
        }
    }
    EXPECT_TRUE(chooser.requests().empty());
}

TEST_F(Export, AFailedExportLeavesNoFileAndTheOldOneAsItWas) {
    charts::setTopZevadOduda(cell, drawn("Main", {"Idle", "Running"}, 80, 60, true));
    layOut();
    struct Case {
        const char* what;
        std::string target;  // relative to the case's directory
        bool limitSize;
    } cases[] = {
        {"missing directory", "missing/main.eps", false},
        {"regular file as directory", "plain/main.eps", false},
        {"write cut short", "main.eps", true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        apptest::ScriptedChooser chooser;
        // "plain" is a regular file, so "plain/main.eps" cannot be created; the old "main.eps"
        // must keep its content in every case.
        writeFile(dir.file("plain"), "not a directory");
        writeFile(dir.file("main.eps"), "old export\n");
        chooser.answer(dir.file(c.target));
        try {
            std::optional<apptest::FileSizeLimit> limit;
            // The size limit exists only inside the try block, so the checks below run without it.
            if (c.limitSize) limit.emplace(200);
            app::chartToPS(cell);
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const base::UserError&) {
        }
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        // Only the two files made above may remain: a failed export leaves no partial or extra
        // file.
        EXPECT_EQ(names, (std::vector<std::string>{"main.eps", "plain"})) << c.what;
        EXPECT_EQ(readFile(dir.file("main.eps")), "old export\n") << c.what;
    }
}

}  // namespace
