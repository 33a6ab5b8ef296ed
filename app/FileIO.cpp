#include "app/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ChartRebuild.h"
#include "base/Failure.h"
#include "base/Text.h"
#include "charts/ChartFile.h"
#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "charts/ZevadOduda.h"
#include "dialogs/SaveCheck.h"
#include "tk/Window.h"

namespace qob::app {

namespace fs = std::filesystem;

const tk::FileType chartfiletype{"Qob Document", {".qob"}};
const tk::FileType epsfiletype{"Embedded Postscript", {".eps"}};

// ---------------------------------------------------------------------------
// Failures that concern one chosen file

namespace {

const base::UserError* asUserError(const std::exception& e) {
    return dynamic_cast<const base::UserError*>(&e);
}

}  // namespace

FileFailure::FileFailure(FileStep step, std::string path, const std::exception& cause)
    : base::UserError(asUserError(cause) ? asUserError(cause)->message() : cause.what()),
      step_(step),
      path_(std::move(path)),
      causeText_(asUserError(cause) ? asUserError(cause)->fullText() : cause.what()) {}

std::string fileFailureText(const FileFailure& failure) {
    std::string text;
    switch (failure.step()) {
        case FileStep::Open: text = "Could not open the chart file"; break;
        case FileStep::Save: text = "Could not save the chart to"; break;
        case FileStep::Export: text = "Could not export the chart to"; break;
    }
    text += "\n" + failure.path() + "\n\n";
    // A reader's message may hold every line of a file that is no chart
    // file; the user is shown its start, the debug line has it whole.
    const std::u32string reason = base::decodeUtf8(failure.message());
    if (reason.size() <= kShownReasonLength) return text + failure.message();
    return text + base::encodeUtf8(reason.substr(0, kShownReasonLength)) + "...";
}

// ---------------------------------------------------------------------------
// Names

std::string cleanName(const std::string& text) {
    static const std::string blank = "%20";
    std::string out;
    size_t i = 0;
    while (text.size() - i > 2) {
        if (text.compare(i, blank.size(), blank) == 0) {
            i += blank.size();
        } else {
            out += text[i++];
        }
    }
    out.append(text, i, std::string::npos);
    return out;
}

// ---------------------------------------------------------------------------
// Reading

Lines readLines(std::istream& in) {
    Lines lines;
    std::string line;
    while (std::getline(in, line)) {
        size_t start = line.find_first_not_of(' ');
        lines.push_back(start == std::string::npos ? std::string() : line.substr(start));
    }
    return lines;
}

namespace {

[[noreturn]] void openFailure(const std::string& path, const std::string& reason) {
    base::failWith("FileIO: readChart: cannot open " + path + ": " + reason);
}

[[noreturn]] void readFailure(const std::string& path, int error) {
    base::failWith("FileIO: readChart: cannot read " + path + ": " + std::strerror(error));
}

// What a file that is not a regular file is, for the user.
std::string notRegularReason(mode_t mode) {
    const char* kind = S_ISDIR(mode)    ? "a directory"
                       : S_ISFIFO(mode) ? "a named pipe"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISSOCK(mode) ? "a socket"
                                        : "a special file";
    return std::string(kind) + ", not a regular file";
}

void refuseUnlessRegular(const std::string& path, const struct stat& st) {
    if (!S_ISREG(st.st_mode)) openFailure(path, notRegularReason(st.st_mode));
}

// Closes the descriptor when it goes.
struct OpenedFile {
    int fd;
    ~OpenedFile() { ::close(fd); }
};

}  // namespace

// Only a regular file is read. What the name leads to is looked at before
// it is opened: opening a named pipe would release a program waiting to
// write into it (which then dies of SIGPIPE when the pipe is closed again),
// and opening a device may do something of its own. The file is opened
// without blocking all the same, and what was opened is checked once more,
// in case another file took the name in between. A read that fails is
// reported, not taken for the end of the file.
Lines readChart(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) openFailure(path, std::strerror(errno));
    refuseUnlessRegular(path, st);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) openFailure(path, std::strerror(errno));
    const OpenedFile file{fd};
    if (::fstat(fd, &st) != 0) openFailure(path, std::strerror(errno));
    refuseUnlessRegular(path, st);

    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            readFailure(path, errno);
        }
    }
    std::istringstream in(text);
    return readLines(in);
}

// ---------------------------------------------------------------------------
// Writing

namespace {

[[noreturn]] void writeFailure(const std::string& what, const std::string& path, int error) {
    std::string message = "FileIO: " + what + " " + path;
    if (error != 0) message += std::string(": ") + std::strerror(error);
    base::failWith(message);
}

// The file a save really replaces: the target of a symbolic link (of a chain
// of them), else the path itself.
fs::path resolveTarget(const std::string& path) {
    fs::path p(path);
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
        fs::path link = fs::read_symlink(p, ec);
        if (ec) writeFailure("cannot read the link", p.string(), ec.value());
        p = link.is_absolute() ? link : p.parent_path() / link;
    }
    writeFailure("cannot follow the links of", path, ELOOP);
}

// The permissions of the new file: those of the file it replaces, or those a
// newly created file gets.
mode_t newFileMode(const fs::path& target) {
    struct stat st;
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A new, empty file beside the target, created under a name no other file
// has; gives its path.
std::string createNewFileBeside(const fs::path& target) {
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    std::string pattern = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) writeFailure("no new file can be created in", dir.string(), errno);
    ::close(fd);
    return std::string(name.data());
}

}  // namespace

Replacement::Replacement(const std::string& path) {
    if (path.empty()) base::failWith("FileIO: no file name to write");
    std::error_code ec;
    fs::path target = fs::absolute(resolveTarget(path), ec);
    if (ec) writeFailure("cannot find the directory of", path, ec.value());
    target_ = target.string();
    mode_ = newFileMode(target);
    newPath_ = createNewFileBeside(target);
}

Replacement::~Replacement() {
    if (!committed_) ::unlink(newPath_.c_str());
}

void Replacement::commit() {
    if (::chmod(newPath_.c_str(), static_cast<mode_t>(mode_)) != 0) {
        writeFailure("cannot set the permissions of", newPath_, errno);
    }
    if (::rename(newPath_.c_str(), target_.c_str()) != 0) {
        writeFailure("cannot replace", target_, errno);
    }
    committed_ = true;
}

void writeLines(const std::string& path, const Lines& lines) {
    Replacement file(path);
    errno = 0;
    std::ofstream out(file.path(), std::ios::out | std::ios::trunc | std::ios::binary);
    if (!out) writeFailure("cannot open the new file", file.path(), errno);
    for (const std::string& line : lines) out << line << '\n';
    out << "\n\n";
    out.flush();
    if (!out) writeFailure("cannot write", file.path(), errno);
    out.close();
    if (out.fail()) writeFailure("cannot close", file.path(), errno);
    file.commit();
}

// ---------------------------------------------------------------------------
// Dialogs and recording

std::string getFile(const std::string& title, const std::string& initialName,
                    const std::vector<tk::FileType>& types, const std::string& defaultExtension) {
    return tk::askSaveFile(title, initialName, types, defaultExtension);
}

void setSaved(const EditorCell& cell, const ZevadOduda& tree, const Lines& lines,
              const std::string& path) {
    QobikInfo info = cell.get();
    info.savedchart = tree;
    info.savedlines = lines;
    info.savedname = path;
    cell.set(std::move(info));
}

namespace {

// Writes the tree to the file and records it as saved there.
void saveTreeTo(const EditorCell& cell, const ZevadOduda& tree, const std::string& path) {
    withFile(FileStep::Save, path, [&] {
        Lines lines = charts::showZevadOduda(cell, tree);
        writeLines(path, lines);
        setSaved(cell, tree, lines, path);
    });
}

}  // namespace

void saveChart(const EditorCell& cell) {
    std::string path = cell.get().savedname;
    saveTreeTo(cell, charts::getTopZevadOduda(cell), path);
}

void saveChartAs(const EditorCell& cell) {
    ZevadOduda tree = charts::getTopZevadOduda(cell);
    std::string proposed = cleanName(show(charts::getFirstSeqChartName(tree))) + ".qob";
    std::string path = getFile("Save as ...", proposed, {chartfiletype}, ".qob");
    if (path.empty()) return;
    saveTreeTo(cell, tree, path);
}

namespace {

// Reads the chart file and rebuilds every window of its tree (see
// openChart); gives the windows to show.
RebuiltWindows openChartFile(const EditorCell& cell, const std::string& path) {
    charts::ChartRead read = charts::readZevadOduda(cell, readChart(path));

    const QobikInfo before = cell.get();
    charts::setTopZevadOduda(cell, read.chart);
    RebuiltWindows built;
    try {
        rebuildTopChart(cell, charts::getCtrWindow(cell), read.chart, built);
        layOutRebuiltCanvases(cell, built);
        focusRebuiltChart(cell, built);
    } catch (...) {
        tk::destroyWindows(built.windows);
        cell.set(before);
        throw;
    }
    dialogs::recordSavedChart(cell, charts::getTopZevadOduda(cell));
    QobikInfo info = cell.get();
    info.savedname = path;
    cell.set(std::move(info));
    return built;
}

}  // namespace

void openChart(const EditorCell& cell) {
    std::string path = tk::askOpenFile("Open ...", {chartfiletype});
    if (path.empty()) return;
    RebuiltWindows built =
        withFile(FileStep::Open, path, [&] { return openChartFile(cell, path); });
    showRebuiltWindows(built, charts::getCtrWindow(cell));
}

}  // namespace qob::app
