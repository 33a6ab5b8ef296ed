// Reading and writing chart files without a display: the name cleaner, the
// line reader, the file reader that reads regular files only, and the
// writer's promise that a failed save leaves the old file byte for byte and
// no new file behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/FileIO.h"
#include "base/Failure.h"
#include "tests/app/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using qob::app::Lines;
using qobtest::readFile;
using qobtest::TempDir;
using qobtest::writeFile;

TEST(CleanName, DropsEveryBlankEscapeReadFromTheLeft) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"%20", ""},
        {"%2", "%2"},
        {"ab", "ab"},
        {"Main", "Main"},
        {"My%20Chart", "MyChart"},
        {"%20%20x", "x"},
        {"a%20%20", "a"},
        {"%2%200", "%20"},  // the escape that appears only once one is removed stays
        {"x%20", "x"},
        {"x%2", "x%2"},
        {"%%200", "%0"},
    };
    for (const Case& c : cases) EXPECT_EQ(qob::app::cleanName(c.in), c.out) << c.in;
}

TEST(ReadLines, RemovesLeadingBlanksOnlyAndReadsALastLineWithoutLineFeed) {
    struct Case {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a\n", {"a"}},
        {"a", {"a"}},
        {"    ==Seq==\n        Main\n", {"==Seq==", "Main"}},
        {"\tTabbed\n", {"\tTabbed"}},
        {"  \t mixed  inner \n", {"\t mixed  inner "}},
        {"last\n\n\n", {"last", "", ""}},
        {"   \n", {""}},
        {"crlf\r\n", {"crlf\r"}},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        EXPECT_EQ(qob::app::readLines(in), c.lines) << c.text;
    }
}

TEST(ReadChart, FailsForAFileThatCannotBeOpened) {
    TempDir dir;
    try {
        qob::app::readChart(dir.file("missing.qob"));
        FAIL() << "no failure";
    } catch (const base::UserError& e) {
        EXPECT_EQ(e.message().rfind("FileIO: readChart: cannot open ", 0), 0u) << e.message();
    }
}

// What readChart made of a path in a child process: the lines read, or the
// failure's message; "" for both when the child gave no answer within the
// limit (it is then killed: a read that waits on the file, or never ends, must
// not stop the test).
struct ChildRead {
    bool answered = false;
    bool failed = false;
    std::string message;
    Lines lines;
};

ChildRead readChartInChild(const std::string& path, std::chrono::milliseconds limit) {
    ChildRead result;
    int fds[2];
    if (::pipe(fds) != 0) {
        ADD_FAILURE() << "no pipe";
        return result;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        std::string answer;
        try {
            answer = "L";
            for (const std::string& line : qob::app::readChart(path)) answer += line + '\n';
        } catch (const base::UserError& e) {
            answer = "E" + e.message();
        }
        for (size_t at = 0; at < answer.size();) {
            const ssize_t n = ::write(fds[1], answer.data() + at, answer.size() - at);
            if (n <= 0) break;
            at += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    if (child < 0) {
        ::close(fds[0]);
        ADD_FAILURE() << "no child process";
        return result;
    }
    const auto end = std::chrono::steady_clock::now() + limit;
    std::string answer;
    bool ended = false;
    while (!ended) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n > 0) {
            answer.append(buffer, static_cast<size_t>(n));
        } else {
            ended = true;
        }
    }
    ::close(fds[0]);
    if (!ended) ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    if (!ended || answer.empty()) return result;
    result.answered = true;
    result.failed = answer[0] == 'E';
    if (result.failed) {
        result.message = answer.substr(1);
        return result;
    }
    std::istringstream in(answer.substr(1));
    for (std::string line; std::getline(in, line);) result.lines.push_back(line);
    return result;
}

// Only a regular file is read, also through a link; anything else is
// refused at once, naming the file and what it is, and nothing is read from
// it: a named pipe without a writer would keep the open waiting, /dev/zero
// would be read for ever.
TEST(ReadChart, ReadsOnlyARegularFileAndRefusesAnythingElseAtOnce) {
    TempDir dir;
    const std::string chart = "==Seq==\n    Main\n";
    writeFile(dir.file("chart.qob"), chart);
    fs::create_symlink(dir.file("chart.qob"), dir.file("chart-link.qob"));
    ASSERT_EQ(::mkfifo(dir.file("pipe.qob").c_str(), 0600), 0);
    fs::create_symlink(dir.file("pipe.qob"), dir.file("pipe-link.qob"));
    fs::create_directory(dir.file("folder.qob"));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = dir.file("socket.qob");
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(sock, 1), 0);

    struct Case {
        std::string path;
        std::string refusal;  // "" for a file that is read
    } cases[] = {
        {dir.file("chart.qob"), ""},
        {dir.file("chart-link.qob"), ""},
        {dir.file("pipe.qob"), "a named pipe"},
        {dir.file("pipe-link.qob"), "a named pipe"},
        {"/dev/zero", "a character device"},
        {dir.file("folder.qob"), "a directory"},
        {socketPath, "a socket"},
    };
    for (const Case& c : cases) {
        const ChildRead read = readChartInChild(c.path, std::chrono::milliseconds(1000));
        if (!read.answered) {
            ADD_FAILURE() << c.path << ": no answer within a second";
            continue;
        }
        if (c.refusal.empty()) {
            EXPECT_FALSE(read.failed) << c.path << ": " << read.message;
            EXPECT_EQ(read.lines, (Lines{"==Seq==", "Main"})) << c.path;
            continue;
        }
        EXPECT_TRUE(read.failed) << c.path;
        EXPECT_EQ(read.message, "FileIO: readChart: cannot open " + c.path + ": " + c.refusal +
                                    ", not a regular file")
            << c.path;
    }
    ::close(sock);
}

// A named pipe that a program waits to write into is refused without being
// opened: the writer goes on waiting, and only a reader of its own releases
// it. (Opening the pipe would have released the writer into a pipe that is
// closed again at once, and SIGPIPE would have ended it.)
TEST(ReadChart, LeavesAProgramWaitingToWriteIntoANamedPipeWaiting) {
    TempDir dir;
    const std::string pipePath = dir.file("pipe.qob");
    ASSERT_EQ(::mkfifo(pipePath.c_str(), 0600), 0);
    int released[2];
    ASSERT_EQ(::pipe(released), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        ::close(released[0]);
        const int fd = ::open(pipePath.c_str(), O_WRONLY);  // waits for a reader
        const char said = fd >= 0 ? 'W' : 'E';
        if (::write(released[1], &said, 1) != 1) ::_exit(2);
        if (fd >= 0 && ::write(fd, "x\n", 2) != 2) ::_exit(3);
        ::_exit(0);
    }
    ::close(released[1]);
    // Whatever happens below, the writer does not outlive the test.
    struct Reaper {
        pid_t pid;
        ~Reaper() {
            if (pid <= 0) return;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } reaper{writer};
    // The writer is in its open, waiting.
    const std::string waiting = std::to_string(SYS_openat) + " ";
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (readFile("/proc/" + std::to_string(writer) + "/syscall").rfind(waiting, 0) != 0) {
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the writer never waited";
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    try {
        qob::app::readChart(pipePath);
        ADD_FAILURE() << "the pipe was read";
    } catch (const base::UserError& e) {
        EXPECT_EQ(e.message(), "FileIO: readChart: cannot open " + pipePath +
                                   ": a named pipe, not a regular file");
    }
    // A released writer says so at once; this one waits on.
    pollfd p{released[0], POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 500), 0) << "the writer was released";
    // Only a reader of the test's own releases it, and gets what it writes.
    const int reader = ::open(pipePath.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    char said = 0;
    ASSERT_EQ(::read(released[0], &said, 1), 1);
    EXPECT_EQ(said, 'W');
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    reaper.pid = 0;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    char line[2] = {};
    EXPECT_EQ(::read(reader, line, 2), 2);
    ::close(reader);
    ::close(released[0]);
}

// A read that fails is reported, naming the file, instead of being taken for
// the end of the file (which made a file that could not be read look like
// an empty or cut-off one). /proc/self/mem is a regular file whose first
// read fails with an input/output error.
TEST(ReadChart, ReportsAFailedRead) {
    const std::string path = "/proc/self/mem";
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    ASSERT_TRUE(S_ISREG(st.st_mode));
    try {
        const Lines lines = qob::app::readChart(path);
        ADD_FAILURE() << "read " << lines.size() << " lines";
    } catch (const base::UserError& e) {
        EXPECT_EQ(e.message(), "FileIO: readChart: cannot read " + path + ": Input/output error");
    }
}

TEST(ReadChart, ReadsBackWhatWriteLinesWrote) {
    TempDir dir;
    Lines lines{"==Seq==", "Main", "    indented", "\ttab"};
    qob::app::writeLines(dir.file("c.qob"), lines);
    Lines expected{"==Seq==", "Main", "indented", "\ttab", "", ""};
    EXPECT_EQ(qob::app::readChart(dir.file("c.qob")), expected);
}

TEST(ReadChart, ReadsALargeFileWhole) {
    TempDir dir;
    std::string text;
    Lines expected;
    for (int i = 0; text.size() < 1000000; ++i) {
        expected.push_back("line " + std::to_string(i));
        text += "  " + expected.back() + "\n";
    }
    writeFile(dir.file("large.qob"), text + "last without a line feed");
    expected.push_back("last without a line feed");
    EXPECT_EQ(qob::app::readChart(dir.file("large.qob")), expected);
}

// The names in a directory, so a test sees any file a save left behind.
std::vector<std::string> entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

unsigned modeOf(const std::string& path) {
    struct stat st;
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

TEST(WriteLines, WritesEachLineWithALineFeedAndTwoMore) {
    TempDir dir;
    qob::app::writeLines(dir.file("a.qob"), {"one", "  two", ""});
    EXPECT_EQ(readFile(dir.file("a.qob")), "one\n  two\n\n\n\n");
    qob::app::writeLines(dir.file("b.qob"), {});
    EXPECT_EQ(readFile(dir.file("b.qob")), "\n\n");
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"a.qob", "b.qob"}));
}

TEST(WriteLines, ReplacesAnExistingFileKeepingItsPermissions) {
    TempDir dir;
    std::string target = dir.file("old.qob");
    writeFile(target, "a much longer old content that must not survive in any part\n");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    qob::app::writeLines(target, {"new"});
    EXPECT_EQ(readFile(target), "new\n\n\n");
    EXPECT_EQ(modeOf(target), 0640u);
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"old.qob"});
}

TEST(WriteLines, GivesANewFileTheUsualPermissions) {
    TempDir dir;
    mode_t mask = ::umask(022);
    qob::app::writeLines(dir.file("new.qob"), {"x"});
    ::umask(mask);
    EXPECT_EQ(modeOf(dir.file("new.qob")), 0644u);
}

TEST(WriteLines, WritesThroughASymbolicLinkToTheFileItPointsTo) {
    TempDir dir;
    fs::create_directory(dir.file("real"));
    std::string real = dir.file("real/chart.qob");
    writeFile(real, "old\n");
    ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
    fs::create_symlink("real/chart.qob", dir.file("link.qob"));

    qob::app::writeLines(dir.file("link.qob"), {"through"});
    EXPECT_TRUE(fs::is_symlink(dir.file("link.qob")));
    EXPECT_EQ(readFile(real), "through\n\n\n");
    EXPECT_EQ(modeOf(real), 0600u);
    EXPECT_EQ(entries(dir.file("real")), std::vector<std::string>{"chart.qob"});
}

TEST(WriteLines, WritesThroughADanglingLinkIntoItsTarget) {
    TempDir dir;
    fs::create_symlink(dir.file("target.qob"), dir.file("link.qob"));
    qob::app::writeLines(dir.file("link.qob"), {"x"});
    EXPECT_TRUE(fs::is_symlink(dir.file("link.qob")));
    EXPECT_EQ(readFile(dir.file("target.qob")), "x\n\n\n");
}

// A failure of every kind root cannot get around: the old file stays byte
// for byte and nothing else is left in its directory.
TEST(WriteLines, AFailedWriteLeavesTheOldFileAndNoNewFile) {
    struct Case {
        const char* what;
        std::function<std::string(TempDir&)> target;  // prepares the case, gives the path
        std::string messageStart;
    } cases[] = {
        {"missing directory",
         [](TempDir& d) { return d.file("missing/chart.qob"); },
         "FileIO: no new file can be created in "},
        {"regular file as directory",
         [](TempDir& d) {
             writeFile(d.file("plain"), "not a directory");
             return d.file("plain/chart.qob");
         },
         "FileIO: no new file can be created in "},
        {"directory as target",
         [](TempDir& d) {
             fs::create_directory(d.file("chart.qob"));
             return d.file("chart.qob");
         },
         "FileIO: cannot replace "},
        {"link loop",
         [](TempDir& d) {
             fs::create_symlink(d.file("b.qob"), d.file("a.qob"));
             fs::create_symlink(d.file("a.qob"), d.file("b.qob"));
             return d.file("a.qob");
         },
         "FileIO: cannot follow the links of "},
        {"empty name", [](TempDir&) { return std::string(); }, "FileIO: no file name to write"},
    };
    for (Case& c : cases) {
        TempDir dir;
        writeFile(dir.file("keep.qob"), "old contents\n");
        std::string target = c.target(dir);
        std::vector<std::string> before = entries(dir.path());
        try {
            qob::app::writeLines(target, {"new"});
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const base::UserError& e) {
            EXPECT_EQ(e.message().rfind(c.messageStart, 0), 0u) << c.what << ": " << e.message();
        }
        EXPECT_EQ(entries(dir.path()), before) << c.what;
        EXPECT_EQ(readFile(dir.file("keep.qob")), "old contents\n") << c.what;
    }
}

TEST(WriteLines, AWriteCutShortLeavesTheOldFileByteForByte) {
    TempDir dir;
    std::string target = dir.file("chart.qob");
    std::string old = "==Seq==\nOld\n";
    writeFile(target, old);
    Lines lines(200, "a line long enough to pass the limit");
    try {
        apptest::FileSizeLimit limit(100);
        qob::app::writeLines(target, lines);
        ADD_FAILURE() << "no failure";
    } catch (const base::UserError& e) {
        EXPECT_EQ(e.message().rfind("FileIO: cannot write ", 0), 0u) << e.message();
    }
    EXPECT_EQ(readFile(target), old);
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"chart.qob"});
}

TEST(Replacement, IsRemovedUnlessCommitted) {
    TempDir dir;
    std::string newPath;
    {
        qob::app::Replacement file(dir.file("x.eps"));
        newPath = file.path();
        EXPECT_TRUE(fs::exists(newPath));
        EXPECT_EQ(fs::path(newPath).parent_path(), fs::path(dir.path()));
    }
    EXPECT_FALSE(fs::exists(newPath));
    EXPECT_TRUE(entries(dir.path()).empty());
}

}  // namespace
