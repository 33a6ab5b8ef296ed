/*
 * Composes the chart in focus in parallel with a new sequential chart. The dialogs come first and
 * change nothing; then outline drawing and tree edits run under an EditRollback that records each
 * drawn item. Every failure ends as kAndCancelled.
 */
#include "chartwindow/AndCompose.h"

#include "base/Failure.h"
#include "charts/ChartEdits.h"
#include "charts/ChartFile.h"
#include "charts/ChartFocus.h"
#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "charts/SyntaxCheck.h"
#include "chartwindow/EditSupport.h"
#include "chartwindow/NewState.h"
#include "chartwindow/ChartRemoval.h"
#include "dialogs/QueryDialogs.h"
#include "outlines/ChartBounds.h"

namespace qob::chartwindow {

namespace {

void recordOutline(EditRollback& rollback, const ChartBound& bound) {
    for (const Handle& item : bound.items()) rollback.created(item);
}

}  // namespace

void andChart(const EditorCell& cell, const ZevadOduda& newChart, const std::string& chartName) {
    // Taken before any dialog, so the rollback can give this focus back.
    const std::string focusBefore = tk::focusedPath();
    try {
        const SeqChart* record = newChart.asSeq();
        if (!record) base::failWith("Only a sequential chart can be composed");
        const Handle window = charts::getFocusWindow(cell);
        const ChartName newName = readC(charts::removeSpaces(chartName));
        // An empty name fails here, before the rollback exists and before anything is drawn.
        const std::string stateName = charts::failOnEmptyString(dialogs::getDSNameDialog(
            cell, window, newName, dialogs::NewChartCanvas::ParentWindow));

        EditRollback rollback(cell, focusBefore);
        Handle canvas;
        bool outlineHidden = false;
        try {
            canvas = charts::getFocusCanvas(cell);
            const ZevadOduda focus = charts::getFocusZevadOduda(cell);
            const ZevadOduda top = charts::getTopZevadOduda(cell);
            const ZevadOduda composed =
                charts::findFeedbackChartOf(focus, charts::getAllZevadOdudasWithFeedback(top));
            const ChartBound andBound = outlines::createChartBound(
                cell, canvas, AndC(charts::getChartName(focus), newName), "");
            // Each drawn item is registered at once, so an undo after a later step still deletes
            // it.
            recordOutline(rollback, andBound);
            const ChartBound seqBound = outlines::createChartBound(cell, canvas, newName, "");
            recordOutline(rollback, seqBound);
            chartNameBindings(cell, canvas, window, newName, seqBound.field(0));

            // From here on a failure also needs the canvas redrawn.
            outlineHidden = true;
            const ZevadOduda first = outlines::andZevadOdudaBound(composed);
            const ChartWnd newWnd{canvas, window, WindowStatus::Visible, seqBound, true};
            const ZevadOduda second = outlines::andZevadOdudaBound(
                Seq(newName, newWnd, record->states, record->defstate, record->curstate,
                    record->trans, record->lvars));
            // The focus flag goes to the new chart's record, not to the And's.
            const ChartWnd andWnd{canvas, window, WindowStatus::Visible, andBound, false};
            charts::replaceSubChart(cell, charts::getChartName(composed), And(andWnd, first, second));
            charts::changeFocusZevadOduda(cell, newName);
            addDefaultState(cell, canvas, newName, stateName);
        } catch (const std::exception&) {
            rollback.undo();
            // The composed chart's outline was drawn in the background colour.
            if (outlineHidden) reportFailures([&] { outlines::redrawCanvas(cell, canvas); });
            throw;
        }
    } catch (const std::exception&) {
        // Any failure, a cancelled dialog included, ends as kAndCancelled; its own text is
        // dropped.
        base::failWith(kAndCancelled);
    }
}

}  // namespace qob::chartwindow
