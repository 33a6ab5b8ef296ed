// Words, quoting and handle helpers of the Tk layer that need no interpreter.
#include <gtest/gtest.h>

#include "tk/Canvas.h"
#include "tk/Tk.h"
#include "tk/Widgets.h"
#include "tk/Window.h"

namespace {

// In every case the result is wrapped in double quotes, even for empty input. Each of [ ] $ { } "
// and backslash gets a backslash in front, and tab and newline become \t and \n, so Tcl reads the
// word back as the same text and substitutes nothing.
TEST(Quote, EscapesEveryCharacterTclWouldInterpret) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"", "\"\""},
        {"plain text", "\"plain text\""},
        {"[set ::x 1]", "\"\\[set ::x 1\\]\""},
        {"$x {a} \"q\" \\", "\"\\$x \\{a\\} \\\"q\\\" \\\\\""},
        {"a\tb\nc", "\"a\\tb\\nc\""},
    };
    for (const Case& c : cases) EXPECT_EQ(tk::quote(c.in), c.out) << c.in;
}

TEST(Lists, SplitAndMergeRoundTripAwkwardElements) {
    // The items cover a lone brace, a quote, a backslash, the empty string, a bracketed command
    // and an embedded newline. mergeList must quote each one so that splitList gives back exactly
    // these nine elements in order.
    std::vector<std::string> items{"a b", "{", "}", "\"", "$x", "\\", "", "[set ::p 1]", "x\ny"};
    EXPECT_EQ(tk::splitList(tk::mergeList(items)), items);
    // Text that Tcl cannot parse as a list yields an empty vector rather than a failure.
    EXPECT_TRUE(tk::splitList("{unbalanced").empty());
}

// Surrounding blanks, tabs and negative numbers are accepted. Three fields, five fields or a field
// that is not an integer all give the default Box.
TEST(Boxes, OnlyFourIntegersMakeABox) {
    EXPECT_EQ(tk::parseBox("1 2 3 4"), (tk::Box{1, 2, 3, 4}));
    EXPECT_EQ(tk::parseBox(" -5 6\t7 8 "), (tk::Box{-5, 6, 7, 8}));
    EXPECT_EQ(tk::parseBox(""), tk::Box{});
    EXPECT_EQ(tk::parseBox("1 2 3"), tk::Box{});
    EXPECT_EQ(tk::parseBox("1 2 3 4 5"), tk::Box{});
    EXPECT_EQ(tk::parseBox("1 2 3 x"), tk::Box{});
}

// Text that is not a number, empty text and a value too large for an int all read as 0, so 0 is
// also what a failed read looks like.
TEST(Fields, IntegersOrZero) {
    EXPECT_EQ(tk::toInt("42"), 42);
    EXPECT_EQ(tk::toInt("-7"), -7);
    EXPECT_EQ(tk::toInt("??"), 0);
    EXPECT_EQ(tk::toInt(""), 0);
    EXPECT_EQ(tk::toInt("99999999999"), 0);
}

// The whole text must be a number: "1.5x" reads as 0, not 1.5.
TEST(Fields, RealsOrZero) {
    struct Case {
        std::string in;
        double out;
    } cases[] = {{"12.5", 12.5}, {"-3", -3}, {"0.0", 0}, {"", 0}, {"1.5x", 0}, {"abc", 0}};
    for (const Case& c : cases) EXPECT_EQ(tk::toDouble(c.in), c.out) << c.in;
}

// Both kinds of callable become command words. The handler always receives the words, and the one
// without a parameter ignores them.
TEST(Words, CallablesBecomeCommandWords) {
    int runs = 0;
    tk::Word plain([&] { ++runs; });
    std::vector<std::string> seen;
    tk::Word withWords([&](const std::vector<std::string>& w) { seen = w; });
    ASSERT_TRUE(plain.isCommand());
    ASSERT_TRUE(withWords.isCommand());
    (*plain.handler())({"ignored"});
    (*withWords.handler())({"moveto", "0.5"});
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"moveto", "0.5"}));
    EXPECT_FALSE(tk::Word("text").isCommand());
    EXPECT_TRUE(tk::Word(tk::Lists{{{"a", "b"}}}).isLists());
}

// A whole double is written without a fraction: 100.0 becomes "100".
TEST(Words, NumbersAreDecimalText) {
    EXPECT_EQ(tk::Word(100.0).text(), "100");
    EXPECT_EQ(tk::Word(2.5).text(), "2.5");
    EXPECT_EQ(tk::Word(-3).text(), "-3");
}

// Placeholders of different classes and kinds compare equal, yet differ from the root window.
// Running the same Undo twice is accepted.
TEST(Placeholders, EqualToEachOtherAndSendNothing) {
    tk::Handle oval = tk::Handle::placeholder(tk::HandleClass::CanvasItem, tk::Kind::Oval);
    tk::Handle window = tk::Handle::placeholder(tk::HandleClass::Toplevel, tk::Kind::Toplevel);
    EXPECT_EQ(oval, window);
    EXPECT_NE(oval, tk::rootWindow());
    // No interpreter exists in this program: these must neither fail nor print.
    testing::internal::CaptureStderr();
    oval.configure({{"-outline", "red"}});
    EXPECT_EQ(oval.cget("-outline"), "");
    tk::Undo undo = oval.bind({false, false, "<1>", ""}, [](const std::vector<std::string>&) {});
    undo();
    undo();
    oval.destroy();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Views of a placeholder or of a default Handle return zero, empty or the input unchanged (canvasx
// gives back 7). A live handler count of 0 shows that addCommand registered nothing.
TEST(Placeholders, ViewsOfAPlaceholderSendNothing) {
    tk::Canvas canvas = tk::Handle::placeholder(tk::HandleClass::Canvas, tk::Kind::Canvas);
    tk::Window window = tk::Handle::placeholder(tk::HandleClass::Toplevel, tk::Kind::Toplevel);
    tk::Entry entry = tk::Handle();
    tk::Listbox list = tk::Handle();
    tk::Menu menu = tk::Handle();
    testing::internal::CaptureStderr();
    canvas.move("tag", 1, 1);
    canvas.remove("tag");
    EXPECT_EQ(canvas.bbox(std::vector<std::string>{"tag"}), tk::Box{});
    EXPECT_TRUE(canvas.find("tag").empty());
    EXPECT_EQ(canvas.canvasx(7), 7);
    window.title("t");
    window.withdraw();
    EXPECT_EQ(window.width(), 0);
    entry.setText("x");
    EXPECT_EQ(entry.text(), "");
    list.insert({"a"});
    EXPECT_EQ(list.size(), 0);
    menu.addCommand("c", [] {});
    EXPECT_EQ(menu.size(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(tk::liveHandlers(), 0u);
    // A tag Tk would misread is refused even where nothing would be sent.
    EXPECT_THROW(canvas.move("a&&b", 1, 1), base::UserError);
}

// The text must start with the letters shown and end with at least one digit, with nothing else
// before or after.
TEST(ItemTags, FormIsLettersThenDigits) {
    EXPECT_TRUE(tk::isItemTagForm("qobitem12"));
    EXPECT_FALSE(tk::isItemTagForm("qobitem"));
    EXPECT_FALSE(tk::isItemTagForm("qobitem1a"));
    EXPECT_FALSE(tk::isItemTagForm("xqobitem1"));
}

}  // namespace
