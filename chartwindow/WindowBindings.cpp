#include "chartwindow/WindowBindings.h"

#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "chartwindow/LocalVars.h"
#include "charts/ChartFocus.h"
#include "charts/ZevadOduda.h"
#include "dialogs/SaveCheck.h"
#include "outlines/Bindings.h"
#include "outlines/ChartBounds.h"
#include "tk/Canvas.h"
#include "tk/SharedTag.h"
#include "tk/Widgets.h"
#include "tk/Window.h"

namespace qob::chartwindow {

namespace {

// The scan factor of scrolling with mouse button 2: the view is dragged
// through the point mirrored at the press point.
constexpr int kScanFactor = 2;

Point canvasPoint(const tk::Canvas& canvas, int x, int y) {
    return {static_cast<int>(std::lround(canvas.canvasx(x))),
            static_cast<int>(std::lround(canvas.canvasy(y)))};
}

// Whether Tk's current item (fixed while a button is held) is a placed state
// or an outline: a drag started there moves items and never stretches a band.
bool pressedOnDraggable(const tk::Canvas& canvas) {
    for (const std::string& tag : tk::splitList(tk::eval({canvas.path(), "gettags", "current"}))) {
        if (tag == "state" || tag == "chartoutline") return true;
    }
    return false;
}

void installScrolling(const tk::Canvas& canvas, const tk::SharedTag::Member& onCanvas) {
    // The window point of the last press of button 2.
    const tk::Cell<Point> press;
    onCanvas.bindXY("<2>", "xy", [canvas, press](int x, int y) {
        canvas.scanMark(x, y);
        press.set({x, y});
    });
    auto drag = [canvas, press](int x, int y) {
        const Point p = press.get();
        canvas.scanDragto(kScanFactor * p.x - x, kScanFactor * p.y - y);
    };
    onCanvas.bindXY("<B2-Motion>", "xy", drag);
    onCanvas.bindXY("<ButtonRelease-2>", "xy", drag);
}

void installRubberBand(const EditorCell& cell, const tk::Canvas& canvas,
                       const tk::SharedTag::Member& onCanvas) {
    const tk::Cell<Selection> band(selection());
    // Whether the press went to a state or an outline. Asked once at the
    // press: the current item stays while the button is held, and finding it
    // walks the whole canvas, which a large chart must not pay per motion.
    const tk::Cell<bool> draggable(false);
    onCanvas.bindXY("<ButtonPress-1>", "xy", [canvas, band, draggable](int x, int y) {
        draggable.set(pressedOnDraggable(canvas));
        // A band whose release never came (its window was hidden, or a popup
        // took the pointer, while the button was down) goes now.
        const Selection stale = band.get();
        if (!stale.rect.isPlaceholder()) canvas.remove(stale.rect);
        const Point at = canvasPoint(canvas, x, y);
        Selection s;
        s.startat = at;
        s.rect = canvas.rectangle({double(at.x), double(at.y), double(at.x), double(at.y)},
                                  {{"-outline", outlines::outoffocuscolor},
                                   {"-stipple", outlines::bmpdir + "stipple.xbm"}},
                                  {"includerect"});
        band.set(s);
    });
    onCanvas.bindXY("<B1-Motion>", "xy", [canvas, band, draggable](int x, int y) {
        const Selection& s = band.get();
        if (s.rect.isPlaceholder() || draggable.get()) return;
        const Point at = canvasPoint(canvas, x, y);
        canvas.setCoords(s.rect, {double(s.startat.x), double(s.startat.y), double(at.x),
                                  double(at.y)});
    });
    onCanvas.bind("<ButtonRelease-1>", [cell, canvas, band] {
        const Selection s = band.get();
        // A release whose press went to another window has no band.
        if (s.rect.isPlaceholder()) return;
        try {
            const ZevadOduda chart = outlines::getSelectedZevadOduda(cell, canvas, s.rect);
            charts::changeFocusZevadOduda(cell, charts::getChartName(chart));
            outlines::redrawCanvas(cell, canvas);
        } catch (const std::exception&) {
            // No chart under the band: nothing is selected.
        }
        canvas.remove(s.rect);
        band.set(selection());
        // The layouts this release ran (of a selection, a drop, a dragged
        // state) measured the band too: the scroll region leaves it out now.
        outlines::fitScrollRegion(canvas);
    });
}

}  // namespace

void chartWndBindings(const EditorCell& cell, const Handle& window, const Handle& canvasHandle) {
    const tk::Window top(window);
    const tk::Canvas canvas(canvasHandle);
    // The bindings of the window and of its canvas widget go to the chart
    // windows' shared tags, which stand where the paths' own bindings would.
    outlines::joinChartTags(window, canvasHandle);
    const tk::SharedTag::Member onWindow = outlines::chartWindowTag()(window);
    const tk::SharedTag::Member onCanvas = outlines::chartCanvasTag()(canvasHandle);

    // On the canvas widget (the canvas view's bindProc binds item tags).
    onCanvas.bindProc("<Enter>", "enterCanvas", "xy", {canvas.path()});

    // Only the window itself: the events of its canvas reach the window's
    // handlers too, and a canvas that goes must not hide the window.
    tk::BindOptions destroyed;
    destroyed.pattern = "<Destroy>";
    destroyed.fields = "W";
    onWindow.bind(destroyed, [top](const std::vector<std::string>& fields) {
        if (!fields.empty() && fields[0] == top.path()) top.tryWithdraw();
    });

    top.closeBox([cell, window] { dialogs::doSaveCheck("c", cell, window); });
    onWindow.bind("<Control-m>", [cell, window] { checkSyntax(cell, window); });
    onWindow.bind("<Control-c>", [cell, window] { dialogs::doSaveCheck("c", cell, window); });
    onWindow.bind("<Control-x>", [cell, window] { dialogs::doSaveCheck("q", cell, window); });

    installScrolling(canvas, onCanvas);

    canvas.bindProc("state", "<1>", "startDragState", "xy", {canvas.path()});
    canvas.bindProc("state", "<B1-Motion>", "dragState", "xy", {canvas.path()});
    canvas.bindProc("chartoutline", "<1>", "startDragChart", "xy", {canvas.path()});
    canvas.bindProc("chartoutline", "<B1-Motion>", "dragChart", "xy", {canvas.path()});

    installRubberBand(cell, canvas, onCanvas);

    // Other code sends these to the window by name, whatever has the focus.
    tk::routeSequence(outlines::globalredrawevent);
    tk::routeSequence(outlines::globalupdateboundevent);
    onWindow.bind(outlines::globalredrawevent,
                  [cell, canvas] { outlines::redrawCanvas(cell, canvas); });
    onWindow.bind(outlines::globalupdateboundevent,
                  [cell, canvas] { outlines::updateCurrentBound(cell, canvas); });

    const Handle panel = cell.get().ctrwnd;
    // Tk's own Tab binding would move the focus on inside this window.
    tk::BindOptions tab;
    tab.pattern = outlines::tabtoctrwndkey;
    tab.breakAfter = true;
    onWindow.bind(tab, [panel](const std::vector<std::string>&) { tk::focus(panel); });
    outlines::globalWindowBindings(onWindow);
}

}  // namespace qob::chartwindow
