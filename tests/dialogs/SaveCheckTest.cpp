// The unsaved-change test: equal trees and, since renames, label edits and
// drags keep trees equal, equal chart-file lines. (States not drawn measure
// as zero boxes; drags are shown on a real canvas.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/ChartFile.h"
#include "dialogs/SaveCheck.h"
#include "tests/charts/ChartTrees.h"

namespace qob::dialogs {
namespace {

using chartstest::exampleFile;
using chartstest::unindented;

// Reads the lines without their indentation into a fresh, empty editor cell and keeps only the
// chart.
ZevadOduda treeOf(std::vector<std::string> lines) {
    return charts::readZevadOduda(EditorCell(QobikInfo{}), unindented(lines)).chart;
}

// The example file with one line replaced.
std::vector<std::string> edited(size_t line, const std::string& text) {
    // at throws on a line past the file's end instead of writing outside it.
    std::vector<std::string> lines = exampleFile();
    lines.at(line) = text;
    return lines;
}

EditorCell editorWith(const ZevadOduda& tree) {
    QobikInfo info;
    info.chart = tree;
    return EditorCell(info);
}

// An empty tree is never equal to anything, not even to another empty tree, so an empty editor
// never counts as saved.
TEST(ChartCompare, NoTreeIsNeverSaved) {
    const ZevadOduda tree = treeOf(exampleFile());
    const ZevadOduda other = chartstest::seq("Other", std::vector<std::string>{"a"});
    EXPECT_FALSE(chartCompare(NoDec(), NoDec()));
    EXPECT_FALSE(chartCompare(tree, NoDec()));
    EXPECT_FALSE(chartCompare(NoDec(), tree));
    EXPECT_FALSE(chartCompare(tree, other));
    EXPECT_TRUE(chartCompare(tree, tree));
}

TEST(CompareSavedChart, AnswersFalseForEveryChangeAndTrueRightAfterRecording) {
    const ZevadOduda saved = treeOf(exampleFile());
    struct Case {
        std::string what;
        ZevadOduda current;
        bool unchanged;
    };
    // A rename has to change each line that names the state: its entry, its box and its
    // transition.
    std::vector<std::string> renamed = exampleFile();
    renamed[3] = "    Start";
    renamed[6] = "    Start Atomic 29 19 131 61";
    renamed[9] = "    Start Run go%20/%20stop 1 RightofLn";
    const std::vector<Case> cases = {
        {"unchanged", saved, true},
        {"read again from the same lines", treeOf(exampleFile()), true},
        {"a state renamed", treeOf(renamed), false},
        {"a label edited", treeOf(edited(9, "    Idle Run go%20/%20halt 1 RightofLn")), false},
        {"a loop turned", treeOf(edited(10, "    Run Run tick 10223 Bottom")), false},
        {"a variable changed", treeOf(edited(12, "    n = 1")), false},
        {"a window hidden", treeOf(edited(4, "    Invisible")), false},
        {"no chart", NoDec(), false},
    };
    for (const Case& c : cases) {
        EditorCell cell = editorWith(c.current);
        recordSavedChart(cell, saved);
        EXPECT_EQ(compareSavedChart(cell), c.unchanged) << c.what;
        // Recording the current tree makes it saved.
        recordSavedChart(cell, c.current);
        EXPECT_EQ(compareSavedChart(cell), !c.current.isNoDec()) << c.what;
    }
}

TEST(CompareSavedChart, NothingRecordedIsUnsaved) {
    const ZevadOduda tree = treeOf(exampleFile());
    QobikInfo info;
    info.chart = tree;
    // A saved tree without saved lines cannot be compared line by line, so it counts as unsaved.
    info.savedchart = tree;  // a tree without its lines
    EXPECT_FALSE(compareSavedChart(EditorCell(info)));
    EXPECT_FALSE(compareSavedChart(editorWith(NoDec())));
    EditorCell empty = editorWith(NoDec());
    // Recording no chart stores no lines, and the editor stays unsaved.
    recordSavedChart(empty, NoDec());
    EXPECT_FALSE(compareSavedChart(empty));
    EXPECT_FALSE(empty.get().savedlines.has_value());
}

TEST(CompareSavedChart, ATreeTheWriterRefusesIsUnsaved) {
    const ZevadOduda tree = treeOf(exampleFile());
    const SeqChart& s = *tree.asDec()->master.asSeq();
    TransInfo unlabelled = s.trans.front();
    // A transition with an empty label is refused by the writer.
    unlabelled.com = "";
    const ZevadOduda refused =
        Seq(s.name, s.wnd, s.states, s.defstate, s.curstate, {unlabelled}, s.lvars);
    EditorCell cell = editorWith(refused);
    // The refusal does not escape recordSavedChart: the tree is kept but no lines are, so the
    // chart reads as unsaved.
    EXPECT_NO_THROW(recordSavedChart(cell, refused));
    EXPECT_EQ(cell.get().savedchart, refused);
    EXPECT_FALSE(cell.get().savedlines.has_value());
    EXPECT_FALSE(compareSavedChart(cell));
}

}  // namespace
}  // namespace qob::dialogs
