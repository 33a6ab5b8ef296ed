// UTF-8 decoding shared by every module; needs neither Tcl nor Tk.
#include <gtest/gtest.h>

#include "base/Text.h"

namespace {

TEST(Utf8, DecodesValidSequencesAndKeepsStrayBytes) {
    EXPECT_EQ(base::decodeUtf8("a\xC3\xA9"), (std::u32string{U'a', 0xE9}));
    EXPECT_EQ(base::decodeUtf8("\xE2\x82\xAC"), std::u32string{0x20AC});
    EXPECT_EQ(base::decodeUtf8("\xF0\x9F\x98\x80"), std::u32string{0x1F600});
    // A lone continuation byte, a truncated sequence and an overlong form.
    EXPECT_EQ(base::decodeUtf8("\x80"), std::u32string{0x80});
    EXPECT_EQ(base::decodeUtf8("\xC3"), std::u32string{0xC3});
    EXPECT_EQ(base::decodeUtf8("\xC0\xAF"), (std::u32string{0xC0, 0xAF}));
    std::u32string all;
    for (char32_t c : {U'x', char32_t(0xE9), char32_t(0x20AC), char32_t(0x1F600)}) all += c;
    EXPECT_EQ(base::decodeUtf8(base::encodeUtf8(all)), all);
}

}  // namespace
