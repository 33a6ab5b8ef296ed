#include "symbols/ReportLayout.h"

#include <algorithm>

#include "base/Marks.h"
#include "base/Text.h"

namespace qob::symbols {

namespace {

// Widens the slots to hold a block of the given size together; the lack is
// shared evenly, the last slots taking one pixel more when it does not divide.
void spread(std::vector<int>& sizes, const std::vector<size_t>& slots, int size) {
    if (slots.empty()) return;
    int have = 0;
    for (size_t slot : slots) have += sizes[slot];
    const int lack = size - have;
    if (lack <= 0) return;
    const int count = static_cast<int>(slots.size());
    const int share = lack / count;
    const int more = lack % count;
    for (int k = 0; k < count; ++k) sizes[slots[k]] += share + (k >= count - more ? 1 : 0);
}

// The widths of the six columns. The background's lack is shared by all
// columns; where that leaves the error (hint) block without room, its two
// columns are widened for it alone and the background's lack is shared by
// the others.
std::vector<int> columnWidths(const std::array<BlockSize, 6>& columns, BlockSize errors,
                              BlockSize hints, int background) {
    struct Span {
        std::vector<size_t> slots;
        int size;
        bool own;  // widened for the block alone
    };
    std::array<Span, 2> spans{Span{{0, 1}, errors.width, false}, Span{{3, 4}, hints.width, false}};
    for (;;) {
        std::vector<int> widths;
        for (const BlockSize& column : columns) widths.push_back(column.width);
        std::vector<size_t> shared{0, 1, 2, 3, 4, 5};
        int ownWidth = 0;
        for (const Span& span : spans) {
            if (!span.own) continue;
            spread(widths, span.slots, span.size);
            for (size_t slot : span.slots) {
                ownWidth += widths[slot];
                shared.erase(std::find(shared.begin(), shared.end(), slot));
            }
        }
        spread(widths, shared, background - ownWidth);
        bool changed = false;
        for (Span& span : spans) {
            int have = 0;
            for (size_t slot : span.slots) have += widths[slot];
            if (!span.own && have < span.size) span.own = changed = true;
        }
        if (!changed) return widths;
    }
}

std::vector<int> offsets(const std::vector<int>& slots) {
    std::vector<int> out(slots.size() + 1, 0);
    for (size_t i = 0; i < slots.size(); ++i) out[i + 1] = out[i] + slots[i];
    return out;
}

// A block of the given size centred in the cell from..to.
int centred(int from, int to, int size) { return from + (to - from - size) / 2; }

}  // namespace

ReportLayout layOutReport(const std::array<BlockSize, 6>& columns, BlockSize errors,
                          BlockSize hints, BlockSize background) {
    const std::vector<int> widths = columnWidths(columns, errors, hints, background.width);
    // Rows 0 (the columns) and 4 (errors and hints), and the empty rows
    // between and after them that the background spans too.
    std::vector<int> heights(8, 0);
    for (const BlockSize& column : columns) heights[0] = std::max(heights[0], column.height);
    heights[4] = std::max(errors.height, hints.height);
    spread(heights, {0, 1, 2, 3, 4, 5, 6, 7}, background.height);

    const std::vector<int> xs = offsets(widths);
    const std::vector<int> ys = offsets(heights);
    ReportLayout layout;
    for (size_t i = 0; i < columns.size(); ++i) {
        layout.columns[i] = {centred(xs[i], xs[i + 1], columns[i].width),
                             centred(ys[0], ys[1], columns[i].height)};
    }
    layout.errors = {centred(xs[0], xs[2], errors.width), centred(ys[4], ys[5], errors.height)};
    layout.hints = {centred(xs[3], xs[5], hints.width), centred(ys[4], ys[5], hints.height)};
    layout.whole = {xs.back(), ys.back()};
    return layout;
}

Viewport fitViewport(BlockSize area, BlockSize room, int barWidth, int barHeight) {
    Viewport view;
    // A bar in one direction takes room from the other, which may then need
    // its bar too.
    for (int pass = 0; pass < 2; ++pass) {
        view.vertical = area.height > room.height - (view.horizontal ? barHeight : 0);
        view.horizontal = area.width > room.width - (view.vertical ? barWidth : 0);
    }
    view.visible.width =
        std::max(0, std::min(area.width, room.width - (view.vertical ? barWidth : 0)));
    view.visible.height =
        std::max(0, std::min(area.height, room.height - (view.horizontal ? barHeight : 0)));
    return view;
}

std::vector<std::string> textLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string> linePieces(const std::string& line, size_t maxChars) {
    maxChars = std::max<size_t>(maxChars, 1);
    // Where each character starts (a byte that does not continue a UTF-8
    // sequence), and whether a piece may start there: not before a mark or
    // another code point drawn with the one before it, not after a joiner.
    std::vector<size_t> starts;
    std::vector<bool> cuttable;
    bool joined = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if ((byte & 0xC0) == 0x80) continue;
        const char32_t code = byte < 0x80 ? byte : base::decodeUtf8(line.substr(i, 4)).front();
        starts.push_back(i);
        cuttable.push_back(!joined && !base::extendsPrevious(code));
        joined = base::joinsNext(code);
    }
    starts.push_back(line.size());

    std::vector<std::string> pieces;
    size_t first = 0;  // the character that starts the piece at hand
    while (starts.size() - 1 - first > maxChars) {
        // The last place to cut that leaves at most maxChars characters; a
        // character with more marks than that is cut after maxChars all
        // the same, so that no piece grows without bound.
        size_t cut = first + maxChars;
        while (cut > first && !cuttable[cut]) --cut;
        if (cut == first) cut = first + maxChars;
        pieces.push_back(line.substr(starts[first], starts[cut] - starts[first]));
        first = cut;
    }
    pieces.push_back(line.substr(starts[first]));
    return pieces;
}

}  // namespace qob::symbols
