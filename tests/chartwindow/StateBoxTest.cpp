// The box of a new state's shape from its label's extent.
#include <gtest/gtest.h>

#include "chartwindow/DragProcs.h"

namespace {

using qob::Box;
using qob::chartwindow::stateBoxFromText;

TEST(StateBox, FromTheLabelExtent) {
    struct Case {
        int yc, xl, xr;
        Box box;
    };
    const Case cases[] = {
        {0, -15, 15, {-50, -20, 50, 20}},   // narrow: 100 wide
        {0, -39, 40, {-49, -20, 50, 20}},   // odd width: 99 wide
        {0, -40, 40, {-50, -20, 50, 20}},   // 80 wide: 10 beyond the label
        {0, -50, 51, {-60, -20, 61, 20}},   // wide: 10 beyond the label
        {100, 0, 0, {-50, 80, 50, 120}},    // empty label, centred lower
        {-7, 10, 70, {-10, -27, 90, 13}},   // 60 wide: 20 each side
        {0, 10, 71, {-9, -20, 90, 20}},     // 61 wide: 19 each side
    };
    for (const Case& c : cases) {
        const Box b = stateBoxFromText(c.yc, c.xl, c.xr);
        EXPECT_EQ(b, c.box) << c.yc << " " << c.xl << " " << c.xr << " gives " << b.x1 << ","
                            << b.y1 << "," << b.x2 << "," << b.y2;
    }
}

}  // namespace
