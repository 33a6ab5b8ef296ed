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

// A block of text over some adjacent columns.
struct Span {
    std::vector<size_t> slots;
    int size;
};

// The widths of the six columns as a grid gives them to the column blocks,
// the background and the spanning blocks. The background's lack is shared by
// all columns; where that leaves a spanning block without room, its columns
// are widened for it alone and the background's lack is shared by the
// others.
std::vector<int> columnWidths(const std::array<BlockSize, 6>& columns,
                              const std::vector<Span>& spans, int background) {
    std::vector<bool> own(spans.size(), false);  // widened for the block alone
    for (;;) {
        std::vector<int> widths;
        for (const BlockSize& column : columns) widths.push_back(column.width);
        std::vector<size_t> shared{0, 1, 2, 3, 4, 5};
        int ownWidth = 0;
        for (size_t k = 0; k < spans.size(); ++k) {
            if (!own[k]) continue;
            spread(widths, spans[k].slots, spans[k].size);
            for (size_t slot : spans[k].slots) {
                ownWidth += widths[slot];
                shared.erase(std::find(shared.begin(), shared.end(), slot));
            }
        }
        spread(widths, shared, background - ownWidth);
        bool changed = false;
        for (size_t k = 0; k < spans.size(); ++k) {
            int have = 0;
            for (size_t slot : spans[k].slots) have += widths[slot];
            if (!own[k] && have < spans[k].size) own[k] = changed = true;
        }
        if (!changed) return widths;
    }
}

int total(const std::vector<int>& sizes) {
    int sum = 0;
    for (int size : sizes) sum += size;
    return sum;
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
    // The error block, then the hint block, has its say in the column widths
    // as long as the table stays as wide as the columns and the background
    // make it; one that would widen the table has none.
    const int tableWidth = total(columnWidths(columns, {}, background.width));
    std::vector<Span> spans;
    for (const Span& span : {Span{{0, 1}, errors.width}, Span{{3, 4}, hints.width}}) {
        spans.push_back(span);
        if (total(columnWidths(columns, spans, background.width)) > tableWidth) spans.pop_back();
    }
    const std::vector<int> xs = offsets(columnWidths(columns, spans, background.width));
    auto columnX = [&](size_t i) { return centred(xs[i], xs[i + 1], columns[i].width); };
    // A block across the cells from..to: centred where it fits, else from
    // where the first column's text starts on, running past them.
    auto across = [&](size_t from, size_t to, int width) {
        return width <= xs[to] - xs[from] ? centred(xs[from], xs[to], width) : columnX(from);
    };
    const int errorsX = across(0, 2, errors.width);
    const int hintsX = across(3, 5, hints.width);
    // Hints that the error block would run into stand in the row below it.
    const bool hintsBelow = errorsX + errors.width > hintsX;
    const size_t hintsRow = hintsBelow ? 5 : 4;

    // Rows 0 (the columns), 4 (the errors, and the hints beside them) and
    // 5 (the hints below them), and the empty rows between and after them
    // that the background spans too.
    std::vector<int> heights(8, 0);
    for (const BlockSize& column : columns) heights[0] = std::max(heights[0], column.height);
    heights[4] = errors.height;
    heights[hintsRow] = std::max(heights[hintsRow], hints.height);
    spread(heights, {0, 1, 2, 3, 4, 5, 6, 7}, background.height);
    const std::vector<int> ys = offsets(heights);

    ReportLayout layout;
    for (size_t i = 0; i < columns.size(); ++i) {
        layout.columns[i] = {columnX(i), centred(ys[0], ys[1], columns[i].height)};
    }
    layout.errors = {errorsX, centred(ys[4], ys[5], errors.height)};
    layout.hints = {hintsX, centred(ys[hintsRow], ys[hintsRow + 1], hints.height)};
    layout.whole = {std::max({xs.back(), errorsX + errors.width, hintsX + hints.width}),
                    ys.back()};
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
