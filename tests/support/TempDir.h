// A fresh temporary directory for one test, removed with everything in it
// when the test ends. Tests never share paths, so ctest can run them in
// parallel processes.
#pragma once

#include <string>

namespace qobtest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // path()/name
    std::string file(const std::string& name) const;

private:
    std::string path_;
};

// Whole contents of a file ("" when it cannot be read).
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& contents);

}  // namespace qobtest
