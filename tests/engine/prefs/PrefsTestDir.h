// A test folder for a settings store, with the path of its file.
#pragma once

#include "support/TempDir.h"

class PrefsTestDir : public testing_support::TempDir {
public:
    std::filesystem::path db() const { return path() / "crushline.db"; }
};
