// Reading back a binding script without one of its lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outlines/Bindings.h"

namespace {

using qob::outlines::removeBinding;

// One call of removeBinding: the script it reads, the line to take out, and the text it must write
// back. In the cases every copy of the line goes, the first remaining line is written in braces
// and each later one after a newline, so removing b from a, b, c writes {a}, newline, c, newline,
// and nothing left writes {}.
struct RemoveCase {
    std::string script;
    std::string line;
    std::string written;
};

TEST(RemoveBinding, WritesBackTheRemainingLines) {
    const std::vector<RemoveCase> cases{
        {"", "a", "{}"},
        {"a", "a", "{}"},
        {"a\na\n", "a", "{}"},
        {"a\nb", "a", "{b}\n"},
        {"b\na\n", "a", "{b}\n"},
        {"a\nb\nc", "b", "{a}\nc\n"},
        {"x\ny\nz\n", "none", "{x}\ny\nz\n"},
        {"a b\na", "a", "{a b}\n"},  // only whole lines match
    };
    for (const RemoveCase& c : cases) {
        std::vector<std::string> requests;
        removeBinding(
            [&](const std::string& arg) {
                requests.push_back(arg);
                // The empty argument is the read and gets the script back. The next call carries
                // the new text and must be the last, so exactly two requests are expected.
                return arg.empty() ? c.script : std::string();
            },
            c.line);
        ASSERT_EQ(requests.size(), 2u) << c.script;
        EXPECT_EQ(requests[0], "") << c.script;
        EXPECT_EQ(requests[1], c.written) << c.script;
    }
}

TEST(Constants, KeysAndSizesTheWindowsShare) {
    using namespace qob::outlines;
    EXPECT_EQ(bmpdir + "stipple.xbm", "@./stipple.xbm");
    EXPECT_EQ(wndquitkey, "<Control-q>");
    EXPECT_EQ(globalupdateboundevent, "<Control-Alt-u>");
    EXPECT_EQ(maxChartAreaX * 4, maxChartAreaY * 5);
}

}  // namespace
