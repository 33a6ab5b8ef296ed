// Chart files: choosing them, reading and writing their lines, recording
// which tree was saved or opened last, and the save and open operations
// behind the control panel's file actions.
//
// Files are read and written with C++ streams only. A save never touches the
// file it replaces until the new contents are complete: the lines go to a
// new file in the target's directory (the directory of the file a symbolic
// link points to), which is flushed, closed, given the old file's
// permissions and renamed over the target. Only then is the tree recorded as
// saved. Every failure is a base::UserError whose message names the step.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "model/ADT.h"
#include "tk/Dialog.h"

namespace qob::app {

using Lines = std::vector<std::string>;

// The file types offered by the file dialogs.
extern const tk::FileType chartfiletype;  // "Qob Document", ".qob"
extern const tk::FileType epsfiletype;    // "Embedded Postscript", ".eps"

// The text without its occurrences of "%20", read from the left; a "%20"
// that only comes into being when one is removed stays.
std::string cleanName(const std::string& text);

// Every line of the stream, each with its leading blanks (character 32 only)
// removed. A line ends at a line feed or at the end of the stream; a read
// failure ends the list as the end of the stream does.
Lines readLines(std::istream& in);
// The lines of the file; fails when the file cannot be opened.
Lines readChart(const std::string& path);

// A new file that is to replace the file at a path. It is created empty in
// the directory of the file the path leads to (through symbolic links), under
// a name no other file has. commit() gives it the permissions of the file it
// replaces (or those of a newly created file) and renames it over that file;
// a replacement that is not committed is removed.
class Replacement {
public:
    // Fails when no new file can be created in that directory.
    explicit Replacement(const std::string& path);
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // The new file.
    const std::string& path() const { return newPath_; }
    // Fails when the permissions cannot be set or the rename fails; the new
    // file is then removed.
    void commit();

private:
    std::string target_;
    std::string newPath_;
    unsigned mode_ = 0;
    bool committed_ = false;
};

// Writes the lines, each followed by a line feed, and then two more line
// feeds, as a new file that replaces the file at path (see above). On a
// failure the file at path is as it was and no new file is left behind.
void writeLines(const std::string& path, const Lines& lines);

// Asks for a file name to save under (the one replaceable point of the file
// dialogs); the empty text when the user cancels.
std::string getFile(const std::string& title, const std::string& initialName,
                    const std::vector<tk::FileType>& types, const std::string& defaultExtension);

// Records the tree as the one saved or opened last, with the chart-file
// lines it was written as, and the file name.
void setSaved(const EditorCell& cell, const ZevadOduda& tree, const Lines& lines,
              const std::string& path);

// Writes the editor's tree to the recorded file name without asking.
void saveChart(const EditorCell& cell);
// Asks for a file name (proposing the first sequential chart's name with
// ".qob") and writes the tree there. A cancelled dialog records nothing.
void saveChartAs(const EditorCell& cell);

// Asks for a chart file, reads it and rebuilds every chart window of its
// tree with the control panel as the top window's parent; then records the
// tree the editor holds, its lines and the file name as saved. A file the
// reader refuses changes nothing. When the rebuild fails part-way, every
// window it made is destroyed and the editor is as before: no chart, the
// saved fields as they were. Called only while no chart is open.
void openChart(const EditorCell& cell);

}  // namespace qob::app
