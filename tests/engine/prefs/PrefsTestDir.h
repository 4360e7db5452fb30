// A fresh directory under the system temp dir, removed with everything in it at scope end.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class PrefsTestDir {
public:
    PrefsTestDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crushline-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~PrefsTestDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    PrefsTestDir(const PrefsTestDir&) = delete;
    PrefsTestDir& operator=(const PrefsTestDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path db() const { return path_ / "crushline.db"; }

private:
    std::filesystem::path path_;
};
