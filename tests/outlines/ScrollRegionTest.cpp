// The scroll region of a chart canvas: the box of its items with a margin,
// never less than the least region, for items on every side of it.
#include <gtest/gtest.h>

#include <optional>

#include "outlines/ChartBounds.h"

namespace {

using qob::outlines::Area;
using qob::outlines::scrollRegionFor;

TEST(ScrollRegionFor, HoldsTheItemsWithAMarginAndTheLeastRegion) {
    struct Case {
        const char* what;
        std::optional<Area> items;
        Area region;
    };
    const Case cases[] = {
        {"an empty canvas", std::nullopt, {0, 0, 12000, 9600}},
        {"items well inside", Area{100, 100, 500, 400}, {0, 0, 12000, 9600}},
        {"items 20 pixels from every edge", Area{20, 20, 11980, 9580}, {0, 0, 12000, 9600}},
        {"items 19 pixels from every edge", Area{19, 19, 11981, 9581}, {-1, -1, 12001, 9601}},
        {"a name text above the origin", Area{95, -27, 400, 300}, {0, -47, 12000, 9600}},
        {"a chart dragged left and down", Area{-300, 9500, -100, 9700}, {-320, 0, 12000, 9720}},
        {"items beyond every edge", Area{-5, -6, 13000, 10000}, {-25, -26, 13020, 10020}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Area r = scrollRegionFor(c.items);
        EXPECT_EQ((std::vector<int>{r.x1, r.y1, r.x2, r.y2}),
                  (std::vector<int>{c.region.x1, c.region.y1, c.region.x2, c.region.y2}));
    }
}

}  // namespace
