// The canvas view on a real Tk: items with their tag lists, requests by
// exact tag and by item, scrolling, and the refusal of tags that Tk would
// read as tag expressions.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/GuiTest.h"
#include "tests/tk/CanvasWindow.h"
#include "tk/Canvas.h"
#include "tk/Window.h"

namespace {

using qobtest::GuiTest;

using qobtest::CanvasWindow;
using qobtest::makeCanvasWindow;

// Each name holds characters that mean something to Tcl or Tk (spaces, braces, quotes, $,
// brackets, backslash, %, a leading digit or dash), and each must still work as one literal tag
// for find, first, gettags and remove.
TEST_F(GuiTest, ItemsAreFoundByExactTagWhateverTheTagHolds) {
    CanvasWindow w = makeCanvasWindow();
    const std::vector<std::string> names{"a b", "{", "x}", "\"q\"", "$v", "[exit]", "\\", "a%20b",
                                         "movewith", "12a", "-x"};
    for (const std::string& name : names) {
        // Each item gets "chart", a tag of its own and the shared name, so find(name) must match
        // exactly the text and the oval of this round.
        tk::Handle text = w.canvas.text(50, 50, {{"-text", name}}, {"chart", "text" + name, name});
        tk::Handle oval = w.canvas.oval({0, 0, 20, 20}, {}, {"chart", "oval" + name, name});
        // find lists items lowest in the stacking order first, so the text, created first, comes
        // before the oval.
        std::vector<tk::Handle> found = w.canvas.find(name);
        ASSERT_EQ(found.size(), 2u) << name;
        EXPECT_EQ(found[0], text);
        EXPECT_EQ(found[1], oval);
        // A handle returned by find compares equal to the one the create call gave, and it knows
        // its item kind and id.
        EXPECT_EQ(found[1].kind(), tk::Kind::Oval);
        EXPECT_EQ(found[0].itemId(), text.itemId());
        EXPECT_EQ(w.canvas.first("oval" + name), oval) << name;
        // gettags puts the handle's own tag ahead of the three tags given at creation.
        EXPECT_EQ(w.canvas.gettags(oval),
                  (std::vector<std::string>{oval.tag(), "chart", "oval" + name, name}));
        // Removing by the shared name deletes both items, so the next round starts on an empty
        // canvas.
        w.canvas.remove(name);
        EXPECT_TRUE(w.canvas.find(name).empty()) << name;
    }
    // A tag that matches nothing gives a placeholder handle, not an exception.
    EXPECT_TRUE(w.canvas.first("nothing").isPlaceholder());
}

// Every request is tried both by tag and by handle, including stacking changes read back through
// Tk's own "find all".
TEST_F(GuiTest, RequestsByTagAndByItem) {
    CanvasWindow w = makeCanvasWindow();
    tk::Handle a = w.canvas.rectangle({10, 10, 30, 30}, {{"-width", 0}}, {"a", "both"});
    tk::Handle b = w.canvas.rectangle({100, 50, 120, 70}, {{"-width", 0}}, {"b", "both"});
    tk::Handle line = w.canvas.line({0, 0, 5, 5}, {}, {"l"});

    // bbox of several tags; Tk adds the outline (none here: width 0).
    EXPECT_EQ(w.canvas.bbox({"a", "b"}), (tk::Box{10, 10, 120, 70}));
    // An unmatched tag gives a default Box rather than an error.
    EXPECT_EQ(w.canvas.bbox({"nothing"}), tk::Box{});
    EXPECT_EQ(w.canvas.bbox(a), (tk::Box{10, 10, 30, 30}));

    // "both" shifts a and b by (5, -5), then a alone by (1, 1), so 10,10,30,30 becomes 16,6,36,26
    // and b's 100,50,120,70 becomes 105,45,125,65.
    w.canvas.move("both", 5, -5);
    w.canvas.move(a, 1, 1);
    EXPECT_EQ(w.canvas.coords(a), (std::vector<double>{16, 6, 36, 26}));
    EXPECT_EQ(w.canvas.coords("b"), (std::vector<double>{105, 45, 125, 65}));
    // Setting coords by tag reshapes every item with that tag, so b as well as a ends at 0,0,1,1.
    w.canvas.setCoords("both", {0, 0, 1, 1});
    EXPECT_EQ(w.canvas.coords(b), (std::vector<double>{0, 0, 1, 1}));
    // A line accepts six numbers (three points), so coords are not fixed at four.
    w.canvas.setCoords(line, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(w.canvas.coords(line).size(), 6u);

    // Reads the raw stacking order, lowest first, as id strings; it starts as a, b, line in
    // creation order.
    auto order = [&] { return tk::splitList(tk::eval({w.canvas.path(), "find", "all"})); };
    std::string ia = std::to_string(a.itemId()), ib = std::to_string(b.itemId()),
                il = std::to_string(line.itemId());
    // Raise with no second tag puts a on top: b, line, a.
    w.canvas.raise("a");
    EXPECT_EQ(order(), (std::vector<std::string>{ib, il, ia}));
    // Lower "a" just below "l": b, a, l.
    w.canvas.lower("a", "l");
    EXPECT_EQ(order(), (std::vector<std::string>{ib, ia, il}));
    // Raise "b" just above "l": a, l, b.
    w.canvas.raise("b", "l");
    EXPECT_EQ(order(), (std::vector<std::string>{ia, il, ib}));
    // b goes to the bottom and a to the top, giving b, l, a.
    w.canvas.lower(b);
    w.canvas.raise(a);
    EXPECT_EQ(order(), (std::vector<std::string>{ib, il, ia}));

    // Configuring by tag changes both items; b's handle reads the value back itself.
    w.canvas.itemconfigure("both", {{"-fill", "red"}});
    EXPECT_EQ(b.cget("-fill"), "red");
    EXPECT_EQ(w.canvas.itemcget("a", "-fill"), "red");
    // "selected" goes on both items and is then taken off a, so only b's id remains.
    w.canvas.addtag("selected", "both");
    w.canvas.dtag("a", "selected");
    EXPECT_EQ(w.canvas.ids("selected"), (std::vector<long>{b.itemId()}));
}

// Batch requests must match what the single requests give, skipping deleted items and items on
// another canvas.
TEST_F(GuiTest, RequestsOnManyItemsAtOnceGiveWhatSingleRequestsGive) {
    CanvasWindow w = makeCanvasWindow();
    // The second canvas supplies an item that lies elsewhere, and gone is deleted so that its
    // handle refers to nothing.
    CanvasWindow other = makeCanvasWindow();
    tk::Handle a = w.canvas.rectangle({10, 10, 30, 30}, {{"-width", 0}}, {"a"});
    tk::Handle b = w.canvas.rectangle({-100, 50, -80, 70}, {{"-width", 0}}, {"b"});
    tk::Handle line = w.canvas.line({0, 0, 5, 5}, {}, {"l"});
    tk::Handle gone = w.canvas.rectangle({1, 1, 2, 2}, {}, {"gone"});
    tk::Handle elsewhere = other.canvas.rectangle({1, 1, 9, 9}, {}, {"x"});
    w.canvas.remove(gone);

    // One box per group: the union of its items' boxes; none for an empty
    // group or one whose items are gone or lie on another canvas.
    const std::vector<std::vector<tk::Handle>> groups{
        {a}, {a, b}, {}, {gone}, {elsewhere}, {tk::Handle()}, {line}, {b, gone}};
    // One optional box comes back per group, in the order of the groups.
    const std::vector<std::optional<tk::Box>> boxes = w.canvas.bboxes(groups);
    ASSERT_EQ(boxes.size(), groups.size());
    // {a, b} joins 10,10,30,30 with -100,50,-80,70 into -100,10,30,70; {b, gone} skips gone and
    // keeps b's box; the line is compared with its own single bbox.
    const std::vector<std::optional<tk::Box>> expected{
        tk::Box{10, 10, 30, 30}, tk::Box{-100, 10, 30, 70}, std::nullopt, std::nullopt,
        std::nullopt,            std::nullopt,               w.canvas.bbox(line),
        tk::Box{-100, 50, -80, 70}};
    for (size_t i = 0; i < groups.size(); ++i) EXPECT_EQ(boxes[i], expected[i]) << "group " << i;

    // The entry for gone is passed over while the entries for a and line are still applied.
    w.canvas.setCoordsEach({{a, {0, 0, 4, 4}}, {gone, {5, 5, 6, 6}}, {line, {1, 2, 3, 4}}});
    EXPECT_EQ(w.canvas.coords(a), (std::vector<double>{0, 0, 4, 4}));
    EXPECT_EQ(w.canvas.coords(line), (std::vector<double>{1, 2, 3, 4}));
    // a moves by (2.5, -1) from 0,0,4,4 to 2.5,-1,6.5,3; the item on the other canvas stays put,
    // and a zero move leaves b unchanged.
    w.canvas.moveEach({{a, 2.5, -1}, {elsewhere, 7, 7}, {b, 0, 0}});
    EXPECT_EQ(w.canvas.coords(a), (std::vector<double>{2.5, -1, 6.5, 3}));
    EXPECT_EQ(other.canvas.coords(elsewhere), (std::vector<double>{1, 1, 9, 9}));
    EXPECT_EQ(w.canvas.coords(b), (std::vector<double>{-100, 50, -80, 70}));
}

TEST_F(GuiTest, TagsThatTkReadsAsExpressionsAreRefusedByEveryRequest) {
    CanvasWindow w = makeCanvasWindow();
    // A single item whose coordinates are checked at the end, to show that no refused request
    // touched it.
    w.canvas.rectangle({0, 0, 10, 10}, {}, {"incharta b"});
    // Each tag holds an operator of Tk tag expressions (&&, ||, ^, !, parentheses); several
    // requests below pass the bad tag as their second tag, so every tag argument is checked.
    const std::string bad[] = {"incharta&&b", "a||b", "a^b", "!n", "(a)", "in!x", "a)"};
    std::vector<std::pair<const char*, std::function<void(const std::string&)>>> requests{
        {"find", [&](const std::string& t) { w.canvas.find(t); }},
        {"first", [&](const std::string& t) { w.canvas.first(t); }},
        {"ids", [&](const std::string& t) { w.canvas.ids(t); }},
        {"bbox", [&](const std::string& t) { w.canvas.bbox(std::vector<std::string>{"ok", t}); }},
        {"move", [&](const std::string& t) { w.canvas.move(t, 1, 1); }},
        {"raise", [&](const std::string& t) { w.canvas.raise(t); }},
        {"raise above", [&](const std::string& t) { w.canvas.raise("ok", t); }},
        {"lower", [&](const std::string& t) { w.canvas.lower(t); }},
        {"lower below", [&](const std::string& t) { w.canvas.lower("ok", t); }},
        {"coords", [&](const std::string& t) { w.canvas.coords(t); }},
        {"set coords", [&](const std::string& t) { w.canvas.setCoords(t, {0, 0, 1, 1}); }},
        {"itemconfigure", [&](const std::string& t) { w.canvas.itemconfigure(t, {{"-fill", "red"}}); }},
        {"itemcget", [&](const std::string& t) { w.canvas.itemcget(t, "-fill"); }},
        {"addtag", [&](const std::string& t) { w.canvas.addtag("new", t); }},
        {"dtag", [&](const std::string& t) { w.canvas.dtag(t, "x"); }},
        {"remove", [&](const std::string& t) { w.canvas.remove(t); }},
        {"bind", [&](const std::string& t) { w.canvas.bind(t, "<1>", [] {}); }},
        {"bindXY", [&](const std::string& t) { w.canvas.bindXY(t, "<1>", "xy", [](int, int) {}); }},
        {"bindProc", [&](const std::string& t) { w.canvas.bindProc(t, "<1>", "dragState", "xy"); }},
    };
    // The handler count is taken first, so a refused bind can be shown to leave no callback
    // registered.
    const size_t handlers = tk::liveHandlers();
    for (const std::string& tag : bad) {
        for (const auto& [name, request] : requests) {
            try {
                // Every request must throw; one that returns took the tag.
                request(tag);
                ADD_FAILURE() << name << " took " << tag;
            } catch (const base::UserError& e) {
                // The message must name the tag in the form that tk::quote gives it.
                EXPECT_NE(e.message().find(tk::quote(tag)), std::string::npos) << e.message();
            }
        }
    }
    // Nothing was done: the item is where it was, nothing was bound.
    EXPECT_EQ(w.canvas.coords("incharta b"), (std::vector<double>{0, 0, 10, 10}));
    EXPECT_EQ(tk::liveHandlers(), handlers);
}

// Bound fields arrive as ints, and canvasx/canvasy turn window coordinates into canvas coordinates
// before and after scrolling.
TEST_F(GuiTest, TagBindingsGiveIntegerFieldsAndScrollingIsConverted) {
    CanvasWindow w = makeCanvasWindow();
    w.canvas.rectangle({40, 40, 100, 100}, {{"-fill", "blue"}}, {"state"});
    int gotX = -1, gotY = -1;
    // "xy" asks for the pointer fields; the handler converts them at the moment of the event.
    w.canvas.bindXY("state", "<ButtonPress-1>", "xy", [&](int x, int y) {
        gotX = static_cast<int>(w.canvas.canvasx(x));
        gotY = static_cast<int>(w.canvas.canvasy(y));
    });
    // Nothing has been scrolled yet and the canvas has no border or highlight, so 50,60 comes back
    // unchanged.
    qobtest::click(w.canvas.path(), 50, 60);
    EXPECT_EQ(gotX, 50);
    EXPECT_EQ(gotY, 60);

    // Scroll by 30 x 20 with scan mark and dragto (gain 1).
    w.canvas.scanMark(100, 100);
    // Dragging from (100,100) to (70,80) at gain 1 shifts the view 30 right and 20 down, so window
    // 0,0 shows canvas 30,20.
    w.canvas.scanDragto(70, 80, 1);
    EXPECT_EQ(w.canvas.canvasx(0), 30);
    EXPECT_EQ(w.canvas.canvasy(0), 20);
    // Window 30,50 now lands on canvas 60,70, which is still inside the rectangle spanning 40 to
    // 100.
    qobtest::click(w.canvas.path(), 30, 50);
    EXPECT_EQ(gotX, 60);
    EXPECT_EQ(gotY, 70);
}

}  // namespace
