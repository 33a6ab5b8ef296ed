// Where the report window puts its texts, worked out without Tk.
//
// The report shows eight blocks of text: the six columns side by side in one
// row, the error text under the first two columns and the hint text under
// the fourth and fifth, over a sunken background at least as large as a
// given minimum. Each block sits centred in its cell as a grid of labels
// would place it; a block wider (taller) than the cells it spans, or the
// background larger than all cells, widens (heightens) those cells evenly.
// The error and hint texts never make the table wider than its columns and
// the background make it, though: a text that would does not widen its two
// columns at all but starts where the first one's text starts and runs past
// them, and hints that the errors would run into stand in the row below the
// errors.
//
// The whole area may be far larger than a screen, and far larger than X can
// draw as one window; the window shows a part of it (fitViewport) and
// scrolls. The texts themselves are many small canvas items: one per line,
// and a long line cut into pieces, since Tk draws a canvas item at 16-bit
// offsets from the part on screen.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace qob::symbols {

struct BlockSize {
    int width = 0;
    int height = 0;
};

struct BlockPlace {
    int x = 0;
    int y = 0;
};

struct ReportLayout {
    std::array<BlockPlace, 6> columns;  // top-left corner of each column block
    BlockPlace errors;
    BlockPlace hints;
    BlockSize whole;  // the cells together, the background included
};

ReportLayout layOutReport(const std::array<BlockSize, 6>& columns, BlockSize errors,
                          BlockSize hints, BlockSize background);

// What a window shows of an area: its visible size (at most the room, less
// the scroll bars that then take their place) and which bars it needs.
struct Viewport {
    BlockSize visible;
    bool vertical = false;
    bool horizontal = false;
};

// The room is what the area and its scroll bars may take together; a
// vertical bar is barWidth wide, a horizontal one barHeight high.
Viewport fitViewport(BlockSize area, BlockSize room, int barWidth, int barHeight);

// The lines of a text as a label shows them: split at each line break, so
// a text that ends with a line break ends with an empty line, and the
// empty text is one empty line.
std::vector<std::string> textLines(const std::string& text);

// A line cut into pieces of at most maxChars characters, each cut at the
// start of a character together with its marks (see base/Marks.h): UTF-8
// sequences, a letter and its combining marks, and characters joined by a
// zero-width joiner stay in one piece, unless they alone are more than
// maxChars characters. An empty line is one empty piece.
std::vector<std::string> linePieces(const std::string& line, size_t maxChars);

}  // namespace qob::symbols
