#include "symbols/SymbolReport.h"

#include <algorithm>
#include <array>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "labels/ComParse.h"
#include "model/ADT.h"
#include "symbols/ReportLayout.h"
#include "tk/Canvas.h"
#include "tk/Window.h"

namespace qob::symbols {

std::vector<std::string> getParseErrors(const std::vector<LabelPair>& labels) {
    std::vector<std::string> lines;
    lines.reserve(labels.size());
    for (const auto& pair : labels) {
        const std::string& label = pair.second;
        lines.push_back(labels::runParse(label).isOk() ? "" : "Parse Error in : " + label);
    }
    return lines;
}

std::vector<std::string> getDupeErrors(const Table& table) {
    std::unordered_set<std::string> later;
    std::vector<bool> ambiguous(table.size(), false);
    for (size_t i = table.size(); i-- > 0;) {
        ambiguous[i] = !later.insert(cleanUpComName(table[i].elname)).second;
    }
    std::vector<std::string> messages;
    for (size_t i = 0; i < table.size(); ++i) {
        if (ambiguous[i]) {
            messages.push_back("Ambiguous use of name " + quotedForm(table[i].elname) +
                               " for multiple items");
        }
    }
    return messages;
}

std::string getItemType(const TableItem& item) {
    return item.element == ElementType::Sig ? "Sig" : "Var";
}

std::string getNames(const TableItem& item) { return item.elname + "\n"; }
std::string getTypes(const TableItem& item) { return showElementType(item.element) + "\n"; }
std::string getVTypes(const TableItem& item) { return showValueType(item.etype) + "\n"; }

std::string getCns(const TableItem& item) {
    return item.element == ElementType::Sig ? " \n" : item.cname + "\n";
}

std::string getFvals(const std::vector<std::string>& fvals) {
    std::string line;
    for (const std::string& v : fvals) line += v + "  ";
    return line + " \n";
}

namespace {

// A Matches line, given the row that a (normal-form) name finds.
std::string matchesLine(const std::vector<Match>& matches,
                        const std::function<TableItem(const std::string&)>& rowNamed) {
    if (matches.empty()) return " \n";
    std::string line;
    for (size_t i = 0; i < matches.size(); ++i) {
        if (i > 0) line += ", ";
        const std::string& name = matches[i].second;
        line += name + " (" + getItemType(rowNamed(cleanUpComName(name))) + ")";
    }
    return line + "\n";
}

template <class LineOf>
std::string column(const Table& items, LineOf lineOf) {
    std::string text;
    for (const TableItem& item : items) text += lineOf(item);
    return text;
}

}  // namespace

std::string getMatches(const std::vector<Match>& matches, const Table& table) {
    return matchesLine(matches, [&](const std::string& name) { return getTableItem2(table, name); });
}

std::string doDisplayName(const Table& items) { return column(items, getNames); }
std::string doDisplayType(const Table& items) { return column(items, getTypes); }
std::string doDisplayVType(const Table& items) { return column(items, getVTypes); }
std::string doDisplayCn(const Table& items) { return column(items, getCns); }

std::string doDisplayFvals(const Table& items) {
    return column(items, [](const TableItem& item) { return getFvals(item.fvals); });
}

std::string doDisplayMatches(const Table& items, const Table& table) {
    // The first row of each name, found once for all lines.
    std::unordered_map<std::string, const TableItem*> firstNamed;
    for (const TableItem& row : table) firstNamed.emplace(row.elname, &row);
    auto rowNamed = [&](const std::string& name) {
        auto it = firstNamed.find(name);
        return it == firstNamed.end() ? notFoundItem() : *it->second;
    };
    return column(items, [&](const TableItem& item) { return matchesLine(item.matches, rowNamed); });
}

std::string prettyPrintLHS(const std::vector<std::string>& lines, int flag) {
    if (lines.empty()) return flag == 1 ? "No errors found during parsing" : "";
    return prettyPrintRHS(lines);
}

std::string prettyPrintRHS(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

std::vector<std::string> getVCSigs(const Table& items) {
    std::vector<std::string> names;
    for (const TableItem& item : items) {
        if (item.element == ElementType::Sig && item.etype != ValueType::NonVCS) {
            names.push_back(item.elname);
        }
    }
    return names;
}

namespace {

// The font of canvas texts, as of labels.
constexpr const char* kFont = "TkDefaultFont";
// Longer lines are drawn as several items side by side, so that no item
// reaches further than Tk's 16-bit drawing offsets from the part on screen.
constexpr size_t kPieceChars = 200;
// What a window manager's frame may add around the window.
constexpr int kFrameMargin = 30;
// A label's border and padding on each side (Tk's defaults).
constexpr int kLabelPadding = 2;
// The frame's padding in the window, each side.
constexpr int kPadX = 10;
constexpr int kPadY = 5;

// One block of text (a column, the errors, the hints) as canvas items: one
// item per line (per piece of a long line), each line one line space below
// the last, at first placed from the origin. Gives the block's size as a
// label showing the text would ask for.
BlockSize textBlock(const tk::Canvas& canvas, const std::string& text, const std::string& tag,
                    int lineSpace, const tk::Options& options) {
    const std::vector<std::string> lines = textLines(text);
    for (size_t row = 0; row < lines.size(); ++row) {
        double x = 0;
        const double y = static_cast<double>(row) * lineSpace;
        const std::vector<std::string> pieces = linePieces(lines[row], kPieceChars);
        for (size_t k = 0; k < pieces.size(); ++k) {
            tk::Options itemOptions{{"-text", pieces[k]}, {"-anchor", "nw"}, {"-font", kFont}};
            itemOptions.insert(itemOptions.end(), options.begin(), options.end());
            canvas.text(x, y, itemOptions, {tag});
            if (k + 1 < pieces.size()) {
                x += tk::toInt(tk::eval({"font", "measure", kFont, pieces[k]}));
            }
        }
    }
    // A text item's box reaches one pixel past its text on either side.
    const tk::Box box = canvas.bbox({tag});
    const int textWidth = std::max(0, box.x2 - box.x1 - 2);
    return {textWidth + 2 * kLabelPadding,
            static_cast<int>(lines.size()) * lineSpace + 2 * kLabelPadding};
}

}  // namespace

void showSymbolTable(const Table& table, const std::vector<std::string>& errors,
                     const std::vector<std::string>& hints, const tk::Handle& parent) {
    tk::Cell<bool> closed(false);
    tk::Window window = tk::toplevel(parent);
    tk::Canvas canvas = tk::canvas(window, {{"-relief", "sunken"}, {"-borderwidth", 1}});
    const int inset = tk::toInt(canvas.cget("-borderwidth")) +
                      tk::toInt(canvas.cget("-highlightthickness"));
    const int lineSpace = tk::toInt(tk::eval({"font", "metrics", kFont, "-linespace"}));

    // The eight blocks of text, drawn on the canvas; the tags name them.
    const std::array<std::string, 6> columnTexts{
        "Name\n" + doDisplayName(table),
        "Type\n" + doDisplayType(table),
        "Val Type\n" + doDisplayVType(table),
        "Chart Name\n" + doDisplayCn(table),
        "Free Values\n" + doDisplayFvals(table),
        "Matches\n" + doDisplayMatches(table, table),
    };
    std::array<BlockSize, 6> columnSizes;
    for (size_t i = 0; i < columnTexts.size(); ++i) {
        columnSizes[i] = textBlock(canvas, columnTexts[i], kReportColumnTags[i], lineSpace, {});
    }
    const BlockSize errorSize =
        textBlock(canvas, prettyPrintLHS(errors, 1), kReportErrorTag, lineSpace, {});
    const BlockSize hintSize = textBlock(canvas, prettyPrintRHS(hints), kReportHintTag, lineSpace,
                                         {{"-fill", "red"}});

    // Each block where a label of that text would stand in a grid over a
    // 600 by 400 background, except that the error and hint texts widen no
    // column; canvas coordinates are those of the grid, so the view shows
    // the region inside the canvas's border.
    const ReportLayout layout = layOutReport(columnSizes, errorSize, hintSize,
                                             {600 + 2 * inset, 400 + 2 * inset});
    auto place = [&](const std::string& tag, BlockPlace at) {
        canvas.move(tag, at.x + kLabelPadding, at.y + kLabelPadding);
    };
    for (size_t i = 0; i < columnTexts.size(); ++i) place(kReportColumnTags[i], layout.columns[i]);
    place(kReportErrorTag, layout.errors);
    place(kReportHintTag, layout.hints);
    canvas.configure({{"-scrollregion", tk::List{{std::to_string(inset), std::to_string(inset),
                                                   std::to_string(layout.whole.width - inset),
                                                   std::to_string(layout.whole.height - inset)}}}});

    // The window at +75+75 stays on the screen: what does not fit scrolls.
    tk::Widget vertical = tk::verticalScrollbar(canvas);
    tk::Widget horizontal = tk::horizontalScrollbar(canvas);
    const BlockSize room{window.screenWidth() - 75 - kFrameMargin - 2 * kPadX,
                         window.screenHeight() - 75 - kFrameMargin - 2 * kPadY};
    const Viewport view =
        fitViewport(layout.whole, room, vertical.reqWidth(), horizontal.reqHeight());
    canvas.configure({{"-width", std::max(0, view.visible.width - 2 * inset)},
                      {"-height", std::max(0, view.visible.height - 2 * inset)}});
    // The wheel scrolls up and down, with Shift left and right.
    auto wheel = [&](const std::string& pattern, const char* axis, int units) {
        canvas.bind(pattern, [canvas, axis, units] {
            tk::exec({canvas.path(), axis, "scroll", units, "units"});
        });
    };
    wheel("<Button-4>", "yview", -3);
    wheel("<Button-5>", "yview", 3);
    wheel("<Shift-Button-4>", "xview", -3);
    wheel("<Shift-Button-5>", "xview", 3);
    tk::Widget frame = tk::frame(window);

    // Placing each widget in the frame also raises it just above the frame,
    // so the canvas, placed last, lies just above the frame.
    const std::string in = frame.path();
    auto keepBar = [&](const tk::Widget& bar, bool needed, const char* link,
                       const tk::Options& where) {
        if (needed) {
            tk::grid(bar, where);
        } else {
            canvas.configure({{link, ""}});
            bar.destroy();
        }
    };
    keepBar(vertical, view.vertical, "-yscrollcommand",
            {{"-in", in}, {"-column", 1}, {"-row", 0}, {"-sticky", "ns"}});
    keepBar(horizontal, view.horizontal, "-xscrollcommand",
            {{"-in", in}, {"-column", 0}, {"-row", 1}, {"-sticky", "we"}});
    tk::grid(canvas, {{"-in", in}, {"-column", 0}, {"-row", 0}, {"-sticky", "nswe"}});
    tk::pack(frame,
             {{"-padx", kPadX}, {"-pady", kPadY}, {"-expand", 0}, {"-fill", "x"}, {"-fill", "y"}});
    window.title(kReportTitle);
    window.geometry("+75+75");

    // The close box takes the window away at once: a second report opened
    // from this one's wait runs its own wait inside it, and the first window
    // must not stay on screen until the second one closes.
    window.closeBox([closed, window] {
        closed.set(true);
        window.destroy();
    });
    tk::waitWhile([closed] { return closed.get(); }, window);
}

}  // namespace qob::symbols
