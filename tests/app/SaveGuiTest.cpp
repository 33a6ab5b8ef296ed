// Saving the editor's tree: what Save and Save As ask, write and record, and
// that a failed save records nothing and leaves the old file as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include <string>
#include <vector>

#include "app/FileIO.h"
#include "base/Failure.h"
#include "charts/ChartFile.h"
#include "charts/ZevadOduda.h"
#include "dialogs/SaveCheck.h"
#include "tests/app/FileChooser.h"
#include "tests/support/GuiTest.h"
#include "tests/app/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace {

using namespace qob;
using app::Lines;
using qobtest::readFile;
using qobtest::TempDir;
using qobtest::writeFile;

// Tests Save and Save As against a scripted chooser. Each test loads a tree from chart-file lines
// into the fixture's cell and calls app::saveChartAs or app::saveChart. It then checks the
// chooser's requests, the file written, and what the cell records: savedname, savedchart and
// savedlines. dialogs::compareSavedChart turns true only after a save of the current tree
// succeeds. seqBlock gives the lines of one sequential chart with a single state, and concat joins
// such blocks between And, decomposition or Feedback markers. Failures are forced by a file size
// limit and by a path whose parent is a plain file.
Lines seqBlock(const std::string& name, const std::string& state) {
    return {"==Seq==", name, state, "Visible", "==States==", state + " Atomic 10 10 110 50",
            "==Transitions==", "==LocalVariables==", "==EOCSeq=="};
}

// Joins the parts in the order given, keeping duplicates; an empty list gives empty Lines.
Lines concat(std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

class Save : public qobtest::GuiTest {
protected:
    // Starts from a default QobikInfo, so with nothing loaded there is no chart, which the
    // no-chart test relies on.
    EditorCell cell{QobikInfo{}};

    // Replaces only the top tree: a load after a save keeps savedname and savedchart, so
    // compareSavedChart turns false until the next save.
    void load(const Lines& lines) {
        charts::setTopZevadOduda(cell, charts::readZevadOduda(cell, lines).chart);
    }
    // What the file holds for the tree as it stands.
    std::string fileOf(const ZevadOduda& tree) {
        std::string out;
        for (const std::string& line : charts::showZevadOduda(cell, tree)) out += line + "\n";
        // A written file ends with two extra line breaks after the last line's own; lines A and B
        // give "A\nB\n\n\n".
        return out + "\n\n";
    }
};

TEST_F(Save, SaveAsAsksWritesAndRecordsTheTreeItsLinesAndTheName) {
    TempDir dir;
    apptest::ScriptedChooser chooser;
    load(seqBlock("Main", "Idle"));
    chooser.answer(dir.file("main.qob"));

    app::saveChartAs(cell);

    ASSERT_EQ(chooser.requests().size(), 1u);
    // The proposed name is the chart's name, Main, with the .qob extension added.
    EXPECT_EQ(apptest::describeSaveRequest(chooser.requests()[0]),
              "save \"Save as ...\" \"Main.qob\" {Qob Document .qob} .qob");

    const QobikInfo& info = cell.get();
    EXPECT_EQ(readFile(dir.file("main.qob")), fileOf(info.chart));
    EXPECT_EQ(info.savedname, dir.file("main.qob"));
    EXPECT_TRUE(info.savedchart == info.chart);
    ASSERT_TRUE(info.savedlines.has_value());
    EXPECT_EQ(*info.savedlines, charts::showZevadOduda(cell, info.chart));
    EXPECT_TRUE(dialogs::compareSavedChart(cell));
}

TEST_F(Save, SaveAsProposesTheFirstSequentialChartsCleanedName) {
    struct Case {
        const char* what;
        Lines file;
        std::string proposed;
    } cases[] = {
        {"sequential", seqBlock("Main", "Idle"), "Main.qob"},
        {"And", concat({{"==And=="}, seqBlock("Left", "A"), {"======="}, seqBlock("Right", "B"),
                        {"==EOCAnd=="}}),
         "Left.qob"},
        {"decomposition",
         concat({{"==Dec=="}, seqBlock("Master", "A"), {"==by==", "A"}, seqBlock("Sub", "S"),
                 {"==EOCDec=="}}),
         "Master.qob"},
        {"Feedback", concat({{"==Feedback=="}, seqBlock("Inner", "A"), {"==signals==", "{x}",
                                                                          "==EOCFeedback=="}}),
         "Inner.qob"},
    };
    for (const Case& c : cases) {
        apptest::ScriptedChooser chooser;
        // An empty answer cancels, so each case only records the request and writes nothing.
        chooser.answer("");
        load(c.file);
        app::saveChartAs(cell);
        ASSERT_EQ(chooser.requests().size(), 1u) << c.what;
        EXPECT_EQ(chooser.requests()[0].initialFile, c.proposed) << c.what;
    }
    // A blank typed into a chart name is kept as "%20" in the tree.
    apptest::ScriptedChooser chooser;
    chooser.answer("");
    State s = nullState("A");
    charts::setTopZevadOduda(cell, Seq(SeqC("My%20Chart"), chartWnd(), {s}, s, s, {}, {}));
    app::saveChartAs(cell);
    // The "%20" is dropped rather than turned into a space: My%20Chart gives MyChart.qob.
    EXPECT_EQ(chooser.requests().at(0).initialFile, "MyChart.qob");
}

TEST_F(Save, ACancelledDialogWritesAndRecordsNothing) {
    TempDir dir;
    apptest::ScriptedChooser chooser;
    load(seqBlock("Main", "Idle"));
    chooser.answer("");
    app::saveChartAs(cell);
    EXPECT_TRUE(cell.get().savedchart.isNoDec());
    EXPECT_FALSE(cell.get().savedlines.has_value());
    EXPECT_EQ(cell.get().savedname, "");
    EXPECT_FALSE(dialogs::compareSavedChart(cell));
}

TEST_F(Save, WithNoChartSaveAsProposesOnlyTheExtensionAndCreatesNoFile) {
    TempDir dir;
    apptest::ScriptedChooser chooser;
    chooser.answer(dir.file("none.qob"));
    // The chooser is still asked, proposing only ".qob", and the failure comes afterwards while
    // showing the chart, so no file is made and no name is recorded.
    try {
        app::saveChartAs(cell);
        FAIL() << "no failure";
    } catch (const base::UserError& e) {
        EXPECT_EQ(e.message(), "ZevadOduda: showZevadOduda: No chart to show");
    }
    EXPECT_EQ(chooser.requests().at(0).initialFile, ".qob");
    EXPECT_FALSE(std::filesystem::exists(dir.file("none.qob")));
    EXPECT_EQ(cell.get().savedname, "");
}

TEST_F(Save, SaveWritesToTheRecordedNameWithoutAsking) {
    TempDir dir;
    apptest::ScriptedChooser chooser;
    load(seqBlock("Main", "Idle"));
    chooser.answer(dir.file("first.qob"));
    app::saveChartAs(cell);

    load(seqBlock("Other", "Busy"));
    EXPECT_FALSE(dialogs::compareSavedChart(cell));
    app::saveChart(cell);
    // Save reuses savedname, so the count stays at the single request made by Save As and no
    // unexpected request arrives.
    EXPECT_EQ(chooser.requests().size(), 1u);
    EXPECT_EQ(chooser.unexpected(), 0);
    EXPECT_EQ(readFile(dir.file("first.qob")), fileOf(cell.get().chart));
    EXPECT_TRUE(dialogs::compareSavedChart(cell));
}

TEST_F(Save, AFailedSaveKeepsTheOldFileAndTheEarlierRecord) {
    TempDir dir;
    apptest::ScriptedChooser chooser;
    load(seqBlock("Main", "Idle"));
    chooser.answer(dir.file("main.qob"));
    app::saveChartAs(cell);
    const std::string old = readFile(dir.file("main.qob"));
    const ZevadOduda savedTree = cell.get().savedchart;

    load(seqBlock("Changed", "Busy"));
    // The FileSizeLimit of 20 holds only inside the block, so the reads below run without it;
    // writing the new tree fails under it.
    EXPECT_THROW(
        {
            apptest::FileSizeLimit limit(20);
            app::saveChart(cell);
        },
        base::UserError);
    // The old text survives whole, so the failed write did not truncate the recorded file.
    EXPECT_EQ(readFile(dir.file("main.qob")), old);
    EXPECT_TRUE(cell.get().savedchart == savedTree);
    EXPECT_FALSE(dialogs::compareSavedChart(cell));

    // Since "plain" is a file, plain/x.qob cannot be created, and the record keeps the first name.
    writeFile(dir.file("plain"), "a file, not a directory");
    chooser.answer(dir.file("plain/x.qob"));
    EXPECT_THROW(app::saveChartAs(cell), base::UserError);
    EXPECT_EQ(cell.get().savedname, dir.file("main.qob"));
    EXPECT_FALSE(dialogs::compareSavedChart(cell));
}

}  // namespace
