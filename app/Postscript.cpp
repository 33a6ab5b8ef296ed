#include "app/Postscript.h"

#include <sys/stat.h>

#include <vector>

#include "app/FileIO.h"
#include "base/Failure.h"
#include "charts/ChartLookups.h"
#include "charts/ZevadOduda.h"
#include "outlines/Bindings.h"
#include "outlines/ChartBounds.h"
#include "tk/Tk.h"

namespace qob::app {

const std::string printPostscriptProc =
    "proc printPostscript {can fn x y w h} {\n"
    "      set fontlistitem [list \"Helvetica\" 12]\n"
    "      set fontlist [list \"Helvetica\" $fontlistitem]\n"
    "      array set fontarray $fontlist\n"
    "      $can postscript -file $fn -x $x -y $y -width $w -height $h -fontmap fontarray\n"
    "}\n";

namespace {

// The bounding box of every item on the canvas: x1, y1, x2, y2.
std::vector<int> wholeCanvasBox(const Handle& canvas) {
    std::vector<std::string> words = tk::splitList(tk::eval({canvas.path(), "bbox", "all"}));
    if (words.size() < 4) base::failWith("Postscript: chartToPS: nothing to print");
    std::vector<int> box;
    for (size_t i = 0; i < 4; ++i) box.push_back(tk::toInt(words[i]));
    return box;
}

// Runs printPostscript on the canvas, the file and the box; true when the
// command succeeded, with its result (empty when the canvas wrote the
// file) as the message, else false with Tcl's message.
bool printRegion(const Handle& canvas, const std::string& file, const std::vector<int>& box,
                 std::string& message) {
    const std::string command = tk::mergeList(
        {"printPostscript", canvas.path(), file, std::to_string(box[0]), std::to_string(box[1]),
         std::to_string(box[2] - box[0]), std::to_string(box[3] - box[1])});
    // (A global variable: commands are evaluated at global level.)
    static const char* const messageVar = "qobPostscriptMessage";
    std::string code;
    const bool caught = tk::evalOk({"catch", command, messageVar}, &code);
    message = caught ? tk::getVar(messageVar) : "the command could not be run";
    return caught && code == "0";
}

bool nonEmptyFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

}  // namespace

void chartToPS(const EditorCell& cell) {
    try {
        charts::getFocusChart(cell);
    } catch (const base::UserError&) {
        base::failWith("ZevadOduda: getFocusChartName: No Focus Chart");
    }
    Handle window = charts::getFocusWindow(cell);
    ZevadOduda shown = charts::getZevadOdudaWithWindow(cell, window);
    std::string proposed = cleanName(show(charts::getChartName(shown))) + ".eps";
    std::string path = getFile("Get Postscript File", proposed, {epsfiletype}, ".eps");
    if (path.empty()) return;

    withFile(FileStep::Export, path, [&] {
        Handle canvas = charts::getFocusCanvas(cell);
        ZevadOduda tree = charts::getTopZevadOduda(cell);
        std::vector<int> box = wholeCanvasBox(canvas);
        Replacement file(path);
        outlines::colorBoundsforPrinting(outlines::printboundcolor, outlines::printboundcolor,
                                         tree);
        tk::defineProc(printPostscriptProc);

        // The canvas reports a file it cannot open as its result, not as a
        // failure of the command; a write that fails is a failure, whose
        // message is the reason the user is given.
        std::string message;
        const bool wrote = printRegion(canvas, file.path(), box, message);
        if (!wrote) {
            base::failWith("Postscript: chartToPS: the canvas could not write " + path + ": " +
                           message);
        }
        if (!message.empty()) base::failWith("Postscript: chartToPS: " + message);
        if (!nonEmptyFile(file.path())) {
            base::failWith("Postscript: chartToPS: the canvas wrote nothing to " + path);
        }
        file.commit();
    });
}

}  // namespace qob::app
