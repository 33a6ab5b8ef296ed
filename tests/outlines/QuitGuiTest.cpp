// The quit action ends the event loop: no Tk main window remains.
#include <gtest/gtest.h>

#include "outlines/Bindings.h"
#include "tk/Tk.h"

namespace {

TEST(QuitAction, DestroysTheRootWindow) {
    tk::Handle top = tk::createWidget(tk::Kind::Toplevel, ".");
    ASSERT_EQ(tk::numMainWindows(), 1);
    qob::outlines::quitAction();
    tk::update();
    EXPECT_EQ(tk::numMainWindows(), 0);
    EXPECT_FALSE(tk::exists(top.path()));
}

}  // namespace
