/*
 * Creates a unique directory under the system temp path and removes it, with everything in it, on
 * destruction; readFile and writeFile copy whole files in binary mode.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qobtest {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qobtest-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so the pattern itself becomes the path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::file(const std::string& name) const { return path_ + "/" + name; }

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const std::string& path, const std::string& contents) {
    std::ofstream out(path, std::ios::binary);
    out << contents;
}

}  // namespace qobtest
