// The items of each kind of outline, their order, tags and options; names
// that hold blanks or Tcl syntax; deleting a Feedback outline; an And
// midline when the stipple bitmap is missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>

#include "outlines/ChartBounds.h"
#include "tests/outlines/OutlineScene.h"
#include "tests/support/TempDir.h"

namespace {

using namespace outlinetest;
using namespace qob::outlines;
using qobtest::GuiTest;

// One canvas item as Tk reports it. The tags leave out the leading identifying tag, and only the
// options listed here are checked.
struct ExpectedItem {
    std::string type;
    std::vector<std::string> tags;
    std::vector<std::string> coords;
    std::map<std::string, std::string> options;
};

struct KindCase {
    ChartName name;
    std::string feedback;
    ChartBound::Kind kind;
    std::vector<ExpectedItem> items;  // in stacking (creation) order
};

// Walks "find all", which returns items in stacking order, and matches each item with the expected
// entry at the same index. The canvas must therefore hold only the outline's items.
void expectItems(const Scene& scene, const std::vector<ExpectedItem>& expected, const std::string& what) {
    std::vector<std::string> ids = tk::splitList(tk::eval({scene.canvas.path(), "find", "all"}));
    // ASSERT ends the check on a count mismatch, which keeps expected[i] in range in the loop
    // below.
    ASSERT_EQ(ids.size(), expected.size()) << what;
    for (size_t i = 0; i < ids.size(); ++i) {
        const ExpectedItem& e = expected[i];
        const std::string& id = ids[i];
        SCOPED_TRACE(what + " item " + std::to_string(i));
        EXPECT_EQ(tk::eval({scene.canvas.path(), "type", id}), e.type);
        std::vector<std::string> tags = tk::splitList(tk::eval({scene.canvas.path(), "gettags", id}));
        ASSERT_FALSE(tags.empty());
        // The first tag must have the form of the identifying tag the layer gives each item; the
        // remaining tags are compared in order.
        EXPECT_TRUE(tk::isItemTagForm(tags.front()));
        EXPECT_EQ(std::vector<std::string>(tags.begin() + 1, tags.end()), e.tags);
        std::vector<std::string> coords = tk::splitList(tk::eval({scene.canvas.path(), "coords", id}));
        EXPECT_EQ(coords, e.coords);
        // Only the listed options are read, so an empty map checks nothing beyond type, tags and
        // coordinates.
        for (const auto& [option, value] : e.options) {
            EXPECT_EQ(tk::eval({scene.canvas.path(), "itemcget", id, option}), value) << option;
        }
    }
}

TEST_F(GuiTest, EachKindOfOutlineCreatesItsItemsInOrder) {
    const std::vector<std::string> rectCoords{"0.0", "0.0", "1200.0", "960.0"};
    const std::vector<std::string> textAt{"5.0", "5.0"};
    // A Seq makes two texts (the local-variables one anchored ne, then the name anchored nw) and a
    // red rectangle, and it ignores the feedback string. An And makes a grey rectangle and a red
    // stippled line. A Feedback makes its outline, its feedback box and a text holding the
    // feedback string. Every rectangle is expected at rectCoords and every text at textAt.
    const std::vector<KindCase> cases{
        {SeqC("main"), "ignored", ChartBound::Kind::SeqBound,
         {{"text", {"chartlabel", "chartnamemain"}, textAt,
           {{"-text", ""}, {"-anchor", "ne"}, {"-font", "Helvetica"}}},
          {"text", {"chartlabel", "chartnamemain"}, textAt,
           {{"-text", "main"}, {"-anchor", "nw"}, {"-font", "Helvetica"}}},
          {"rectangle", {"chartoutlinemain", "chartoutline"}, rectCoords,
           {{"-outline", "red"}, {"-width", "2.0"}, {"-fill", ""}}}}},
        {AndC(SeqC("a"), SeqC("b")), "", ChartBound::Kind::AndBound,
         {{"rectangle", {"chartoutlineAndCab", "chartoutline"}, rectCoords,
           {{"-outline", "grey"}, {"-width", "2.0"}, {"-fill", ""}}},
          {"line", {"chartoutlineAndCab", "chartoutline"}, {"0.0", "0.0", "1.0", "0.0"},
           {{"-fill", "red"}, {"-width", "2.0"}, {"-stipple", "@./stipple.xbm"}}}}},
        {FeedbackC(SeqC("inner")), "{x, y}", ChartBound::Kind::FeedbackB,
         {{"rectangle", {"chartoutlineFeedbackCinner", "chartoutline"}, rectCoords,
           {{"-outline", "grey"}, {"-width", "2.0"}}},
          {"rectangle", {"feedbackbox", "feedbackboxFeedbackCinner"}, rectCoords,
           {{"-outline", "grey"}, {"-width", "2.0"}}},
          {"text", {"feedbacktext", "feedbacktextFeedbackCinner"}, textAt,
           {{"-text", "{x, y}"}, {"-anchor", "n"}, {"-font", "Helvetica"}, {"-fill", "#000000"}}}}},
        {FeedbackC(SeqC("quiet")), "", ChartBound::Kind::FeedbackB,
         {{"rectangle", {"chartoutlineFeedbackCquiet", "chartoutline"}, rectCoords, {}},
          {"rectangle", {"feedbackbox", "feedbackboxFeedbackCquiet"}, rectCoords, {}},
          {"text", {"feedbacktext", "feedbacktextFeedbackCquiet"}, textAt, {{"-text", ""}}}}},
    };
    for (const KindCase& c : cases) {
        // Each case gets a fresh window, so "find all" sees only this outline's items; destroying
        // the toplevel afterwards removes them all.
        Scene scene = makeScene();
        EditorCell cell;
        ChartBound bound = createChartBound(cell, scene.canvas, c.name, c.feedback);
        EXPECT_EQ(bound.kind(), c.kind) << show(c.name);
        expectItems(scene, c.items, show(c.name));
        // The handles of the outline name the items in the right fields.
        EXPECT_EQ(tk::eval({scene.canvas.path(), "type", getBoundBox(bound).ref()}), "rectangle");
        tk::exec({"destroy", scene.top.path()});
    }
}

TEST_F(GuiTest, FieldsOfTheOutlineValues) {
    Scene scene = makeScene();
    EditorCell cell;
    ChartBound seq = createChartBound(cell, scene.canvas, SeqC("s"), "");
    EXPECT_EQ(seq.field(0).cget("-anchor"), "nw");  // name text
    EXPECT_EQ(seq.field(1).cget("-anchor"), "ne");  // local-variables text
    ChartBound andBound = createChartBound(cell, scene.canvas, AndC(SeqC("s"), SeqC("t")), "");
    // An And bound's midline is the line item checked in the case table above.
    EXPECT_EQ(tk::eval({scene.canvas.path(), "type", getMidline(andBound).ref()}), "line");
    ChartBound fb = createChartBound(cell, scene.canvas, FeedbackC(SeqC("s")), "sig");
    EXPECT_EQ(tagsOf(getFBBox(fb)).front(), "feedbackbox");
    EXPECT_EQ(fb.field(0).cget("-text"), "sig");
    // A decomposition has no outline of its own.
    const size_t before = snapshot(scene.canvas).size();
    EXPECT_NE(failureOf([&] { createChartBound(cell, scene.canvas, DecC(SeqC("s")), ""); }), "");
    EXPECT_EQ(snapshot(scene.canvas).size(), before);
    // Asking a bound for an item its kind lacks (a Seq's midline, an And's feedback box, anything
    // of Undef) gives a placeholder handle, not a failure.
    EXPECT_TRUE(getMidline(seq).isPlaceholder());
    EXPECT_TRUE(getFBBox(andBound).isPlaceholder());
    EXPECT_TRUE(getBoundBox(Undef()).isPlaceholder());
}

TEST_F(GuiTest, BlankInANameIsShownButStaysEscapedInTags) {
    Scene scene = makeScene();
    EditorCell cell;
    ChartBound bound = createChartBound(cell, scene.canvas, SeqC("my%20chart"), "");
    // The name text shows "%20" as a blank, while the tags keep the escaped form.
    EXPECT_EQ(bound.field(0).cget("-text"), "my chart");
    EXPECT_EQ(tagsOf(bound.field(0)), (std::vector<std::string>{"chartlabel", "chartnamemy%20chart"}));
    EXPECT_EQ(tagsOf(getBoundBox(bound)),
              (std::vector<std::string>{"chartoutlinemy%20chart", "chartoutline"}));
    ChartBound outer =
        createChartBound(cell, scene.canvas, AndC(SeqC("my%20chart"), SeqC("b")), "");
    // An And's outline tag is "chartoutline" followed by "AndC" and the parts' names, which are
    // still escaped.
    EXPECT_EQ(tagsOf(getBoundBox(outer)).front(), "chartoutlineAndCmy%20chartb");
}

TEST_F(GuiTest, NamesHoldingTclSyntaxAreDrawnAndLaidOutLiterally) {
    // If any name below were evaluated as a script, "[set ::pwned 1]" would change this variable;
    // the check at the end catches that.
    tk::setVar("pwned", "0");
    const std::vector<std::string> hostile{"[set ::pwned 1]", "{open", "close}", "\"q\"", "$x",
                                           "a\\b", "[exit]"};
    for (const std::string& name : hostile) {
        SCOPED_TRACE(name);
        Scene scene = makeScene();
        // The two charts start 180 pixels apart horizontally (x 20 and x 200), which the check on
        // x1 after the redraw relies on.
        ZevadOduda plain = drawSeq(scene, "plain", {{20, 20, 120, 60}});
        ZevadOduda odd = drawSeq(scene, name, {{200, 20, 300, 60}});
        ZevadOduda top = drawAnd(scene, plain, odd, true);
        EditorCell cell = cellWith(top);
        const Area plainStates = box(plain.asSeq()->states.front().drawobj.items());
        ChartBound oddBound = odd.asSeq()->wnd.boundbox;
        EXPECT_EQ(oddBound.field(0).cget("-text"), name);
        EXPECT_EQ(tagsOf(getBoundBox(oddBound)).front(), "chartoutline" + name);
        // Looking up the literal tag finds exactly the outline's one item, so brackets, braces and
        // quotes in the name are not read as syntax.
        EXPECT_EQ(tk::eval({scene.canvas.path(), "find", "withtag", "chartoutline" + name}),
                  std::to_string(getBoundBox(oddBound).itemId()));
        redrawCanvas(cell, scene.canvas);
        // The hostile chart went below the plain one; the plain one stayed.
        EXPECT_EQ(box(plain.asSeq()->states.front().drawobj.items()), plainStates);
        const Area oddStates = box(odd.asSeq()->states.front().drawobj.items());
        EXPECT_GT(oddStates.y1, plainStates.y2);
        EXPECT_EQ(oddStates.x1, plainStates.x1 + 180);
        EXPECT_TRUE(inside(oddStates, box(getBoundBox(oddBound))));
        EXPECT_TRUE(inside(box(oddBound.field(0)), box(getBoundBox(oddBound))));
        // An empty failure text means measuring the chart by its hostile name succeeds.
        EXPECT_EQ(failureOf([&] {
                      getChartArea(cell, SeqC(name), scene.canvas, "chart objects");
                  }),
                  "");
        tk::exec({"destroy", scene.top.path()});
    }
    // Pending events are processed first, so any script that was deferred would have run before
    // the variable is read.
    qobtest::pump();
    EXPECT_EQ(tk::getVar("pwned"), "0");
}

TEST_F(GuiTest, NamesTkWouldReadAsTagExpressionsAreRefusedByTheLayer) {
    // These names contain the operators Tk reads in tag expressions (&&, ||, ^, !, parentheses).
    // The layer refuses them instead of letting Tk search with them.
    for (const std::string name : {"a&&b", "a||b", "a^b", "!a", "(a)"}) {
        SCOPED_TRACE(name);
        Scene scene = makeScene();
        ZevadOduda chart = drawSeq(scene, name, {{20, 20, 120, 60}});
        EditorCell cell = cellWith(chart);
        const auto before = snapshot(scene.canvas);
        const std::string failure = failureOf([&] { updateCurrentBound(cell, scene.canvas); });
        // rfind(prefix, 0) == 0 checks that the failure starts with the nested messages, from
        // updateCurrentBound down to the Tk report about the tag.
        EXPECT_EQ(failure.rfind(full("ChartBounds: updateCurrentBound: " +
                                     full("ChartBounds: positionBound 1: " + full("Tk: the tag "))),
                                0),
                  0u)
            << failure;
        EXPECT_NE(failure.find(tk::quote("inchart" + name)), std::string::npos) << failure;
        // The canvas is unchanged, so the refusal comes before any item is moved; moveChart must
        // likewise fail without moving anything.
        EXPECT_EQ(snapshot(scene.canvas), before);
        EXPECT_NE(failureOf([&] { moveChart(scene.canvas, chart, 5, 5); }), "");
        EXPECT_EQ(snapshot(scene.canvas), before);
        tk::exec({"destroy", scene.top.path()});
    }
}

TEST_F(GuiTest, DeletingAFeedbackOutlineRemovesItsThreeItems) {
    Scene scene = makeScene();
    EditorCell cell;
    ChartBound seq = createChartBound(cell, scene.canvas, SeqC("s"), "");
    // This snapshot is taken before the Feedback outline exists, so matching it after deletion
    // shows that exactly its three items went.
    const auto seqItems = snapshot(scene.canvas);
    ChartBound fb = createChartBound(cell, scene.canvas, FeedbackC(SeqC("s")), "a");
    testing::internal::CaptureStdout();
    deleteChartBound(fb);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(snapshot(scene.canvas), seqItems);
}

// For a Seq, an And and Undef, deleteChartBound prints the same one line to stdout and removes no
// item.
TEST_F(GuiTest, DeletingAnyOtherOutlineOnlyWritesOneLine) {
    Scene scene = makeScene();
    EditorCell cell;
    const std::vector<ChartBound> bounds{
        createChartBound(cell, scene.canvas, SeqC("s"), ""),
        createChartBound(cell, scene.canvas, AndC(SeqC("s"), SeqC("t")), ""),
        Undef(),
    };
    const auto before = snapshot(scene.canvas);
    for (const ChartBound& bound : bounds) {
        testing::internal::CaptureStdout();
        deleteChartBound(bound);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "error: ChartBounds: deleteChartBound called with non-Feedback bound. Could be "
                  "implemented, but isn't.\n");
    }
    EXPECT_EQ(snapshot(scene.canvas), before);
}

// Runs in a directory without the bitmaps while it lives.
class OtherWorkingDirectory {
public:
    // Saves the current directory and switches to dir. The test's stipple option is the relative
    // "@./stipple.xbm", so moving away makes the bitmap missing.
    explicit OtherWorkingDirectory(const std::string& dir) {
        char buf[4096];
        if (getcwd(buf, sizeof buf)) previous_ = buf;
        EXPECT_EQ(chdir(dir.c_str()), 0);
    }
    // Going back matters because later tests in the process depend on the bitmap being found by
    // that relative path.
    ~OtherWorkingDirectory() { EXPECT_EQ(chdir(previous_.c_str()), 0); }

private:
    std::string previous_;
};

TEST_F(GuiTest, MidlineIsDrawnPlainWhenTheStippleBitmapIsMissing) {
    qobtest::TempDir dir;
    Scene scene = makeScene();
    ZevadOduda a = drawSeq(scene, "a", {{20, 20, 120, 60}});
    ZevadOduda b = drawSeq(scene, "b", {{20, 20, 120, 60}});
    ChartBound bound;
    std::string errors;
    {
        // The scope limits the directory change and the stderr capture to building the bound.
        OtherWorkingDirectory away(dir.path());
        testing::internal::CaptureStderr();
        EditorCell unused;
        bound = createChartBound(unused, scene.canvas, AndC(SeqC("a"), SeqC("b")), "");
        errors = testing::internal::GetCapturedStderr();
    }
    // One report says why the stipple was left out.
    EXPECT_EQ(errors.rfind("Tk/Tcl: ", 0), 0u) << errors;
    // A single newline means the missing bitmap is reported exactly once.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    Handle midline = getMidline(bound);
    EXPECT_EQ(tk::eval({scene.canvas.path(), "type", midline.ref()}), "line");
    // The midline is still a red line with the outline's tags; only the stipple is empty.
    EXPECT_EQ(midline.cget("-stipple"), "");
    EXPECT_EQ(midline.cget("-fill"), "red");
    EXPECT_EQ(tagsOf(midline), (std::vector<std::string>{"chartoutlineAndCab", "chartoutline"}));
    // The layout stretches it across the And outline like a stippled one.
    ZevadOduda top = And(windowRecord(scene, bound, false), a, b);
    EditorCell cell = cellWith(top);
    updateCurrentBound(cell, scene.canvas);
    std::vector<std::string> line = coordsOf(midline);
    std::vector<std::string> rect = coordsOf(getBoundBox(bound));
    ASSERT_EQ(line.size(), 4u);
    // The line's x ends equal the rectangle's x1 and x2, so the line spans the outline's full
    // width.
    EXPECT_EQ(line[0], rect[0]);
    EXPECT_EQ(line[2], rect[2]);
}

}  // namespace
