// Chart files: choosing them, reading and writing their lines, recording
// which tree was saved or opened last, and the save and open operations
// behind the control panel's file actions.
//
// Files are written with C++ streams; a chart file is read only when it is
// a regular file (see readChart). A save never touches the file it replaces
// until the new contents are complete: the lines go to a
// new file in the target's directory (the directory of the file a symbolic
// link points to), which is flushed, closed, given the old file's
// permissions and renamed over the target. Only then is the tree recorded as
// saved. Every failure is a base::UserError whose message names the step.
#pragma once

#include <exception>
#include <istream>
#include <string>
#include <vector>

#include "base/Failure.h"
#include "model/ADT.h"
#include "tk/Dialog.h"

namespace qob::app {

using Lines = std::vector<std::string>;

// The file types offered by the file dialogs.
extern const tk::FileType chartfiletype;  // "Qob Document", ".qob"
extern const tk::FileType epsfiletype;    // "Embedded Postscript", ".eps"

// ---------------------------------------------------------------------------
// Failures that concern one chosen file

// What was being done with the file.
enum class FileStep { Open, Save, Export };

// A failure of opening, saving or exporting a file the user chose: the
// failure as it was raised (a failure of the editor keeps its message, so
// its full text is the same), with the step and the file's name, so that
// the user can be told which file could not be used and why.
class FileFailure : public base::UserError {
public:
    FileFailure(FileStep step, std::string path, const std::exception& cause);

    FileStep step() const { return step_; }
    const std::string& path() const { return path_; }
    // The text the failure was reported with before it named the file: the
    // full text of a failure of the editor, else the cause's own text.
    const std::string& causeText() const { return causeText_; }

private:
    FileStep step_;
    std::string path_;
    std::string causeText_;
};

// Runs body; a failure it raises is raised again as a FileFailure of the
// step and the file (one that already names a file passes unchanged).
template <class Body>
auto withFile(FileStep step, const std::string& path, Body&& body) -> decltype(body()) {
    try {
        return body();
    } catch (const FileFailure&) {
        throw;
    } catch (const std::exception& e) {
        throw FileFailure(step, path, e);
    }
}

// What the user is shown for the failure: what could not be done, the
// file's name on a line of its own, and the reason (the failure's message,
// cut short after kShownReasonLength characters, ending in "...").
std::string fileFailureText(const FileFailure& failure);
constexpr size_t kShownReasonLength = 400;

// ---------------------------------------------------------------------------
// Names, lines and files

// The text without its occurrences of "%20", read from the left; a "%20"
// that only comes into being when one is removed stays.
std::string cleanName(const std::string& text);

// Every line of the stream, each with its leading blanks (character 32 only)
// removed. A line ends at a line feed or at the end of the stream; a read
// failure ends the list as the end of the stream does.
Lines readLines(std::istream& in);
// The lines of the file; fails at once, without waiting on the file, when it
// cannot be opened or is no regular file once links are followed (a named
// pipe, a device, a socket, a directory: such a file is not opened at all),
// and when a read fails ("cannot read", naming the file and the reason).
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
// Fails with a FileFailure (FileStep::Save) naming the file.
void saveChart(const EditorCell& cell);
// Asks for a file name (proposing the first sequential chart's name with
// ".qob") and writes the tree there. A cancelled dialog records nothing; a
// failure once the name is chosen is a FileFailure (FileStep::Save).
void saveChartAs(const EditorCell& cell);

// Asks for a chart file, reads it and rebuilds every chart window of its
// tree with the control panel as the top window's parent; then records the
// tree the editor holds, its lines and the file name as saved. A file the
// reader refuses changes nothing. When the rebuild fails part-way, every
// window it made is destroyed and the editor is as before: no chart, the
// saved fields as they were. Every failure once the file is chosen is a
// FileFailure (FileStep::Open). Called only while no chart is open.
void openChart(const EditorCell& cell);

}  // namespace qob::app
