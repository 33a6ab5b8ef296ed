// Splitting local-variable declarations into the triples a chart keeps.
#include <gtest/gtest.h>

#include "base/Failure.h"
#include "chartwindow/LocalVars.h"

namespace {

using qob::LocalVar;
using qob::chartwindow::makeVar;

TEST(MakeVar, DeclarationsInTheOrderTyped) {
    struct Case {
        std::string text;
        std::vector<LocalVar> vars;
    };
    const std::vector<Case> cases = {
        {"a=1,b=2", {{"a", "=", "1"}, {"b", "=", "2"}}},
        // The dialog's preset form, with blanks after the commas: stored
        // trimmed, so a cancelled edit stores what was there.
        {"x=5, y=3", {{"x", "=", "5"}, {"y", "=", "3"}}},
        {"count := 0", {{"count", "=", "0"}}},
        {"v=[exit], w=$x", {{"v", "=", "[exit]"}, {"w", "=", "$x"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(makeVar(c.text), c.vars) << c.text;
}

TEST(MakeVar, RefusesWhatTheDialogWouldRefuse) {
    for (const std::string text : {"", "a", "a=1,b", "a b=1", "a=1;"}) {
        EXPECT_THROW(makeVar(text), base::UserError) << text;
    }
}

}  // namespace
