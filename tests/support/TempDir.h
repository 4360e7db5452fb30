// A fresh folder for one test, removed with everything in it at the end of its
// scope. When no folder can be made the constructor throws (the test fails with
// the reason); it never falls back to a folder it did not make, so the parent,
// the system temp folder by default, is never removed.
#pragma once

#include <filesystem>

namespace testing_support {

class TempDir {
public:
    TempDir();
    explicit TempDir(const std::filesystem::path& parent);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
