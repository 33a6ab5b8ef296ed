// Reading and writing chart files without a display: the name cleaner, the
// line reader, and the writer's promise that a failed save leaves the old
// file byte for byte and no new file behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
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

TEST(ReadChart, ReadsBackWhatWriteLinesWrote) {
    TempDir dir;
    Lines lines{"==Seq==", "Main", "    indented", "\ttab"};
    qob::app::writeLines(dir.file("c.qob"), lines);
    Lines expected{"==Seq==", "Main", "indented", "\ttab", "", ""};
    EXPECT_EQ(qob::app::readChart(dir.file("c.qob")), expected);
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
