// The test folder helper removes only the folder it made: when it cannot make one
// (the parent is a file, or missing) it throws and leaves the parent alone.
#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"

using testing_support::TempDir;

TEST(TempDir, AFolderThatCannotBeMadeThrowsAndRemovesNothing) {
    TempDir outer;
    const auto file = outer.path() / "a-file";
    std::ofstream(file) << "kept";
    for (const auto& parent : {file, outer.path() / "missing"}) {
        EXPECT_THROW(TempDir{parent}, std::runtime_error) << parent;
        EXPECT_TRUE(std::filesystem::exists(file)) << parent;
    }
}

TEST(TempDir, TheFolderAndWhatItHoldsGoAtTheEndOfItsScope) {
    std::filesystem::path made;
    {
        TempDir dir;
        made = dir.path();
        std::filesystem::create_directories(made / "sub");
        std::ofstream(made / "sub" / "f") << "x";
        EXPECT_NE(made, std::filesystem::temp_directory_path());
    }
    EXPECT_FALSE(std::filesystem::exists(made));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::temp_directory_path()));
}
