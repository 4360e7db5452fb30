// A settings file that is not a sound database must never be lost: it is moved aside
// byte for byte, named in the open message, and the game starts over on a fresh file
// that holds every setting that could still be read from the damaged one.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/prefs/SettingsStore.h"
#include "tests/engine/prefs/PrefsTestDir.h"

using eng::SettingsStore;
namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<fs::path> AsideFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with("crushline.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            out.push_back(e.path());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

void WriteGarbage(const PrefsTestDir& dir) {
    std::string bytes;
    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 37 + 11) & 0xff);
    WriteBytes(dir.db(), bytes);
    WriteBytes(dir.db().string() + "-wal", "stale journal bytes");
}

constexpr int kRows = 400;
std::string RowValue(int i) { return std::string(200, static_cast<char>('a' + i % 26)); }

void WriteRows(const PrefsTestDir& dir) {
    {
        auto store = SettingsStore::Open(dir.path());
        for (int i = 0; i < kRows; ++i) store->SetString("K" + std::to_string(i), RowValue(i));
        ASSERT_TRUE(store->Save());
    }
    ASSERT_FALSE(fs::exists(dir.db().string() + "-wal")) << "closing should have checkpointed";
}

// A real settings file whose tail was lost, as after a copy cut short.
void WriteTruncatedDatabase(const PrefsTestDir& dir) {
    WriteRows(dir);
    fs::resize_file(dir.db(), fs::file_size(dir.db()) / 2);
}

// A real settings file with one page of its key index overwritten: every row is intact.
void WriteDamagedIndex(const PrefsTestDir& dir) {
    WriteRows(dir);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.db().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'", -1, &q, nullptr);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    const int page = sqlite3_column_int(q, 0);
    sqlite3_finalize(q);
    sqlite3_close(db);
    std::string bytes = ReadBytes(dir.db());
    for (size_t i = 0; i < 4096; ++i) bytes[static_cast<size_t>(page - 1) * 4096 + i] = static_cast<char>(0xA5 ^ i);
    WriteBytes(dir.db(), bytes);
}

void WriteForeignPrefsTable(const PrefsTestDir& dir) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.db().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('K0', x'00');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

struct DamageCase {
    const char* name;
    void (*prepare)(const PrefsTestDir&);
    int minKept, maxKept;  // rows K<i> the fresh store holds
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class SettingsStoreDamage : public ::testing::TestWithParam<DamageCase> {};

}  // namespace

TEST_P(SettingsStoreDamage, FileIsMovedAsideIntactAndWhatCanStillBeReadIsKept) {
    PrefsTestDir dir;
    GetParam().prepare(dir);
    if (HasFatalFailure()) return;
    const std::string original = ReadBytes(dir.db());
    const bool hadWal = fs::exists(dir.db().string() + "-wal");
    const std::string originalWal = hadWal ? ReadBytes(dir.db().string() + "-wal") : "";

    {
        auto store = SettingsStore::Open(dir.path());
        ASSERT_NE(store, nullptr);
        const auto aside = AsideFiles(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the damaged file was changed";
        if (hadWal) {
            EXPECT_TRUE(ReadBytes(aside[0].string() + "-wal") == originalWal);
        }

        const std::string& message = store->OpenMessage();
        EXPECT_NE(message.find(dir.db().string() + " "), std::string::npos) << message;
        EXPECT_NE(message.find(aside[0].string()), std::string::npos) << message;

        store->SetInt("NEW", 5);
        ASSERT_TRUE(store->Save());
    }
    auto reopened = SettingsStore::Open(dir.path());
    EXPECT_EQ(reopened->OpenMessage(), "");
    EXPECT_EQ(reopened->GetInt("NEW"), 5);
    EXPECT_EQ(AsideFiles(dir.path()).size(), 1u);
    // The salvaged rows were saved into the fresh file, each with its own value.
    int kept = 0;
    for (int i = 0; i < kRows; ++i) {
        const std::string key = "K" + std::to_string(i);
        if (!reopened->HasKey(key)) continue;
        ++kept;
        EXPECT_EQ(reopened->GetString(key), RowValue(i)) << key;
    }
    EXPECT_GE(kept, GetParam().minKept);
    EXPECT_LE(kept, GetParam().maxKept);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsStoreDamage,
                         ::testing::Values(DamageCase{"Garbage", WriteGarbage, 0, 0},
                                           // Half the file is gone; the rows on the pages left are read.
                                           DamageCase{"TruncatedDatabase", WriteTruncatedDatabase, kRows / 3, kRows / 2},
                                           DamageCase{"DamagedIndex", WriteDamagedIndex, kRows, kRows},
                                           // Someone else's table is not read as settings.
                                           DamageCase{"ForeignPrefsTable", WriteForeignPrefsTable, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsStoreDamageTwice, SecondDamagedFileDoesNotReplaceTheFirst) {
    PrefsTestDir dir;
    WriteBytes(dir.db(), std::string(2000, 'A'));
    SettingsStore::Open(dir.path()).reset();
    WriteBytes(dir.db(), std::string(2000, 'B'));
    SettingsStore::Open(dir.path()).reset();

    const auto aside = AsideFiles(dir.path());
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents{ReadBytes(aside[0]), ReadBytes(aside[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents[0], std::string(2000, 'A'));
    EXPECT_EQ(contents[1], std::string(2000, 'B'));
}
