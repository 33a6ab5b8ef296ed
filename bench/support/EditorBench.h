// The editor as the chart-file benchmarks drive it: an empty editor made and
// taken down, a chart file opened through the control panel's open with the
// file dialog answered, the timing of such opens, and the resident memory of
// the process.
#pragma once

#include <benchmark/benchmark.h>

#include <fstream>
#include <functional>
#include <string>

#include "app/FileIO.h"
#include "chartwindow/QobikWnd.h"
#include "model/ADT.h"
#include "tk/Dialog.h"
#include "tk/Tk.h"
#include "tk/Window.h"

namespace benchsupport {

// A fresh editor: a control panel window, an empty editor state, and the
// chart windows' Tcl procedures, as the program's start makes them.
inline qob::EditorCell freshEditor() {
    static const bool procs = (qob::chartwindow::defTclProcs(), true);
    (void)procs;
    qob::QobikInfo info;
    info.ctrwnd = tk::toplevel(".");
    return qob::EditorCell(info);
}

inline void closeEditor(const qob::EditorCell& cell) {
    tk::exec({"destroy", cell.get().ctrwnd.path()});
    tk::update();
}

// Opens the file and serves the events the open queued.
inline void openInto(const qob::EditorCell& cell, const std::string& path) {
    tk::setFileChooser([path](const tk::FileRequest&) { return path; });
    qob::app::openChart(cell);
    tk::update();
    tk::setFileChooser(nullptr);
}

// Resident memory of the process in MB.
inline double residentMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// Times opens of the file, each into a fresh editor that is closed after it
// (the closing not timed). After each open, check tells what is wrong with
// what the editor holds (empty when nothing is), which fails the benchmark.
// The first open sets the counters rss_MB, the resident memory then, and
// rss_growth_MB, what the open added to the empty editor.
inline void timeOpens(benchmark::State& state, const std::string& path,
                      const std::function<std::string(const qob::EditorCell&)>& check) {
    bool first = true;
    for (auto _ : state) {
        state.PauseTiming();
        qob::EditorCell cell = freshEditor();
        tk::update();
        const double before = residentMB();
        state.ResumeTiming();
        openInto(cell, path);
        state.PauseTiming();
        if (first) {
            state.counters["rss_MB"] = residentMB();
            state.counters["rss_growth_MB"] = residentMB() - before;
            first = false;
        }
        const std::string wrong = check(cell);
        if (!wrong.empty()) state.SkipWithError(wrong.c_str());
        closeEditor(cell);
        state.ResumeTiming();
    }
}

}  // namespace benchsupport
