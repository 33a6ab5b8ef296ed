#include "dialogs/SaveCheck.h"

#include "charts/ChartFile.h"

namespace qob::dialogs {

namespace {

// The chart-file lines of the tree; none when the writer refuses it.
std::optional<std::vector<std::string>> chartLines(const EditorCell& cell,
                                                   const ZevadOduda& tree) {
    if (tree.isNoDec()) return std::nullopt;
    try {
        return charts::showZevadOduda(cell, tree);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

bool chartCompare(const ZevadOduda& current, const ZevadOduda& saved) {
    if (current.isNoDec()) return false;
    if (saved.isNoDec()) return false;
    return current == saved;
}

bool compareSavedChart(const EditorCell& cell) {
    const QobikInfo& info = cell.get();
    if (!chartCompare(info.chart, info.savedchart)) return false;
    if (!info.savedlines) return false;
    std::optional<std::vector<std::string>> lines = chartLines(cell, info.chart);
    return lines && *lines == *info.savedlines;
}

void recordSavedChart(const EditorCell& cell, const ZevadOduda& tree) {
    std::optional<std::vector<std::string>> lines = chartLines(cell, tree);
    QobikInfo info = cell.get();
    info.savedchart = tree;
    info.savedlines = std::move(lines);
    cell.set(std::move(info));
}

}  // namespace qob::dialogs
