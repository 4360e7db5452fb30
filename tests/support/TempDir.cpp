/*
 * Makes a uniquely named folder with mkdtemp and removes it on destruction.
 */
#include "support/TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testing_support {

TempDir::TempDir() : TempDir(std::filesystem::temp_directory_path()) {}

TempDir::TempDir(const std::filesystem::path& parent) {
    // mkdtemp replaces the X's in this very string, which then holds the real path.
    std::string pattern = (parent / "crushline-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a test folder in " + parent.string() + ": " + std::strerror(errno));
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
