/*
 * Checks a settings store through its public calls and, where the file itself matters, through
 * separate SQLite connections. A typical test sets values on one store, saves, then opens a second
 * store over the same directory to see what really reached the disk. Changes stay in the memory of
 * the store that made them until Save, so two live stores may disagree, and several tests depend
 * on that. Other cases make Save fail and then check that the pending changes survive for a retry.
 * The last tests drive the static Prefs facade, whose current store is process-wide and has to be
 * set and cleared by each test that uses it.
 */
#include "engine/prefs/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <limits>
#include <fstream>
#include <functional>

#include "tests/engine/prefs/PrefsTestDir.h"

using eng::Prefs;
using eng::SettingsStore;

namespace {

// Gives each test its own directory, so the stores opened within one test share a file.
class SettingsStoreTest : public ::testing::Test {
protected:
    // Opens one more store on the test's directory while earlier ones may still be alive; it sees
    // only what they have saved. The check is EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    std::unique_ptr<SettingsStore> Reopen() {
        auto store = SettingsStore::Open(dir.path());
        EXPECT_EQ(store->OpenMessage(), "");
        return store;
    }

    PrefsTestDir dir;
};

// What the sqlite3 shell would answer, through a connection of its own.
std::string QueryText(const std::filesystem::path& db, const char* sql) {
    sqlite3* conn = nullptr;
    // Stays empty when opening, preparing or stepping fails, when there is no row, or when the
    // value is NULL, so an empty answer does not tell these apart.
    std::string out;
    if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(conn, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            // The text belongs to the statement and dies with it, so it is copied before the
            // finalize below.
            out = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(stmt);
    }
    // Runs after a failed open too, since SQLite usually hands back a handle even then, and it
    // must be released.
    sqlite3_close(conn);
    return out;
}

}  // namespace

TEST_F(SettingsStoreTest, EveryKindRoundTripsThroughAReopenAndTheDataDirIsCreated) {
    const auto nested = dir.path() / "a" / "b";
    // Pasted into SQL text, this key would end the string literal and drop the table; it has to
    // come back as an ordinary key.
    const std::string hostileKey = "K'); DROP TABLE prefs; --";
    {
        // The inner scope destroys the writer, so the values read further down can only come from
        // the file.
        auto store = SettingsStore::Open(nested);
        ASSERT_EQ(store->OpenMessage(), "");
        EXPECT_EQ(store->Path(), nested / "crushline.db");
        store->SetInt("MIN", INT_MIN);
        store->SetInt("MAX", INT_MAX);
        store->SetFloat("F", 0.1f);
        store->SetFloat("NEG", -1.5e-30f);
        store->SetString("S", "プレイヤー | \"quoted\"\nline");
        store->SetString("EMPTY", "");
        store->SetInt(hostileKey, 7);
        ASSERT_TRUE(store->Save());
    }
    auto store = SettingsStore::Open(nested);
    ASSERT_EQ(store->OpenMessage(), "");
    EXPECT_EQ(store->GetInt("MIN"), INT_MIN);
    EXPECT_EQ(store->GetInt("MAX"), INT_MAX);
    // Exact comparison is intended: a float widened to a double and narrowed again is the same
    // float, so storage may not lose a bit.
    EXPECT_EQ(store->GetFloat("F"), 0.1f);
    EXPECT_EQ(store->GetFloat("NEG"), -1.5e-30f);
    EXPECT_EQ(store->GetString("S"), "プレイヤー | \"quoted\"\nline");
    EXPECT_TRUE(store->HasKey("EMPTY"));
    // A stored empty string is a value, not an absence, so the default must not replace it.
    EXPECT_EQ(store->GetString("EMPTY", "default"), "");
    EXPECT_EQ(store->GetInt(hostileKey), 7);
    EXPECT_FALSE(store->HasKey("ABSENT"));
    EXPECT_EQ(store->GetInt("ABSENT", 42), 42);
}

TEST_F(SettingsStoreTest, ReadingUnderAnotherKindAnswersTheDefaultBeforeAndAfterReopen) {
    auto store = Reopen();
    store->SetInt("I", 5);
    store->SetFloat("F", 2.5f);
    store->SetString("S", "5");
    // A key rewritten under another kind takes the new kind.
    store->SetInt("CHANGED", 1);
    store->SetString("CHANGED", "now text");

    // Run on the live store and on a reopened one, so the kind must be kept in the file as well as
    // in memory.
    auto check = [](const SettingsStore& s) {
        EXPECT_EQ(s.GetFloat("I", -1.0f), -1.0f);
        EXPECT_EQ(s.GetString("I", "d"), "d");
        // No conversion takes place: 2.5 is not cut to 2, and below, the string "5" is not parsed
        // as 5. Both answer the default, -1.
        EXPECT_EQ(s.GetInt("F", -1), -1);
        EXPECT_EQ(s.GetString("F", "d"), "d");
        EXPECT_EQ(s.GetInt("S", -1), -1);
        EXPECT_EQ(s.GetFloat("S", -1.0f), -1.0f);
        EXPECT_EQ(s.GetInt("CHANGED", -1), -1);
        EXPECT_EQ(s.GetString("CHANGED"), "now text");
        EXPECT_TRUE(s.HasKey("I") && s.HasKey("F") && s.HasKey("S"));
    };
    check(*store);
    ASSERT_TRUE(store->Save());
    auto reopened = SettingsStore::Open(dir.path());  // a second live instance reads the file
    check(*reopened);
}

TEST_F(SettingsStoreTest, WritesAndDeletesAreNotDurableUntilSave) {
    auto writer = Reopen();
    writer->SetInt("A", 1);
    writer->SetInt("B", 2);
    // The temporary store loads from the file, where A has not been written yet, although the
    // writer already holds it.
    EXPECT_FALSE(Reopen()->HasKey("A"));

    ASSERT_TRUE(writer->Save());
    EXPECT_EQ(Reopen()->GetInt("A"), 1);

    writer->DeleteKey("A");
    writer->SetInt("B", 3);
    EXPECT_FALSE(writer->HasKey("A"));
    {
        // After the unsaved delete and overwrite, a fresh store still finds the old pair, A = 1
        // and B = 2.
        auto other = Reopen();
        EXPECT_EQ(other->GetInt("A"), 1);
        EXPECT_EQ(other->GetInt("B"), 2);
    }
    ASSERT_TRUE(writer->Save());
    auto other = Reopen();
    EXPECT_FALSE(other->HasKey("A"));
    EXPECT_EQ(other->GetInt("B"), 3);
}

TEST_F(SettingsStoreTest, SaveWritesOnlyTheKeysThatChanged) {
    auto first = Reopen();
    first->SetInt("MINE", 1);
    first->SetInt("THEIRS", 1);
    ASSERT_TRUE(first->Save());

    // Opened after the first save, so both stores start from THEIRS = 1 and only this one moves it
    // to 2.
    auto second = Reopen();
    second->SetInt("THEIRS", 2);
    ASSERT_TRUE(second->Save());

    // first still holds THEIRS = 1 in memory; saving its own change must not put it back.
    first->SetInt("MINE", 10);
    ASSERT_TRUE(first->Save());
    auto check = Reopen();
    EXPECT_EQ(check->GetInt("MINE"), 10);
    EXPECT_EQ(check->GetInt("THEIRS"), 2);
}

TEST_F(SettingsStoreTest, DeleteAllThenSaveKeepsOnlyWhatWasWrittenAfterIt) {
    auto store = Reopen();
    for (const char* key : {"A", "B", "C"}) store->SetInt(key, 1);
    ASSERT_TRUE(store->Save());

    // Later writes must survive the pending wipe: B is rewritten, C is deleted again and D is new,
    // so just B and D may remain.
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("A"));
    store->SetInt("B", 2);
    store->DeleteKey("C");
    store->SetInt("D", 4);
    EXPECT_EQ(Reopen()->GetInt("A"), 1) << "DeleteAll reached the disk before Save";

    ASSERT_TRUE(store->Save());
    auto check = Reopen();
    EXPECT_FALSE(check->HasKey("A"));
    EXPECT_EQ(check->GetInt("B"), 2);
    EXPECT_FALSE(check->HasKey("C"));
    EXPECT_EQ(check->GetInt("D"), 4);
    // Counts the rows in the table itself, which shows that A and C are gone from the file and not
    // merely hidden by the store.
    EXPECT_EQ(QueryText(dir.db(), "SELECT count(*) FROM prefs"), "2");
}

TEST_F(SettingsStoreTest, HasKeyFollowsSetDeleteAndSetAgain) {
    auto store = Reopen();
    EXPECT_FALSE(store->HasKey("K"));
    store->SetFloat("K", 1.0f);
    EXPECT_TRUE(store->HasKey("K"));
    ASSERT_TRUE(store->Save());
    // The delete and the following set are both unsaved. The later one must win, and it also
    // changes the kind from float to string.
    store->DeleteKey("K");
    EXPECT_FALSE(store->HasKey("K"));
    store->SetString("K", "back");
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(Reopen()->GetString("K"), "back");
}

TEST_F(SettingsStoreTest, FileHoldsPlainSqlValuesInWalMode) {
    auto store = Reopen();
    store->SetInt("I", 3);
    store->SetFloat("F", 1.5f);
    store->SetString("S", "x");
    ASSERT_TRUE(store->Save());

    // WAL mode is recorded in the database file, so this separate connection reports it without
    // having set it.
    EXPECT_EQ(QueryText(dir.db(), "PRAGMA journal_mode"), "wal");
    // Joins the kind label, SQLite's own storage type and the value, so 3 kept as text would give
    // int:text:3 and fail.
    EXPECT_EQ(QueryText(dir.db(), "SELECT kind || ':' || typeof(value) || ':' || value FROM prefs WHERE key='I'"),
              "int:integer:3");
    EXPECT_EQ(QueryText(dir.db(), "SELECT kind || ':' || typeof(value) || ':' || value FROM prefs WHERE key='F'"),
              "float:real:1.5");
    EXPECT_EQ(QueryText(dir.db(), "SELECT kind || ':' || typeof(value) || ':' || value FROM prefs WHERE key='S'"),
              "string:text:x");
}

TEST_F(SettingsStoreTest, SaveThatTheDiskRefusesReturnsFalseAndKeepsTheChangesPending) {
    auto store = Reopen();
    store->SetInt("A", 1);
    // The store has never seen this key, yet the delete must be remembered: the row is inserted
    // behind its back below and has to be gone after the successful save.
    store->DeleteKey("GONE");

    // Another connection holds the write lock for longer than the store waits.
    sqlite3* blocker = nullptr;
    ASSERT_EQ(sqlite3_open(dir.db().c_str(), &blocker), SQLITE_OK);
    // Commits by itself, before the lock is taken, so the row is in the file when the store
    // retries.
    ASSERT_EQ(sqlite3_exec(blocker, "INSERT INTO prefs VALUES('GONE','int',9)", nullptr, nullptr, nullptr), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, without needing a write first.
    ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store->Save());
    sqlite3_exec(blocker, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(blocker);

    EXPECT_EQ(store->GetInt("A"), 1);
    // Nothing is set again before this retry, so it succeeds in full only if the failed save kept
    // both the write and the delete.
    EXPECT_TRUE(store->Save());
    auto check = Reopen();
    EXPECT_EQ(check->GetInt("A"), 1);
    EXPECT_FALSE(check->HasKey("GONE"));
}

TEST_F(SettingsStoreTest, TheWriteAheadLogStaysSmallAndALockIsWaitedOnOnlyBriefly) {
    auto store = Reopen();
    for (int i = 0; i < 300; ++i) {
        // The letter depends on i + k, so each of the 20 values differs from the round before and
        // no save is skipped as unchanged.
        for (int k = 0; k < 20; ++k) store->SetString("K" + std::to_string(k), std::string(100, 'a' + (i + k) % 26));
        ASSERT_TRUE(store->Save());
    }
    const auto wal = dir.db().string() + "-wal";
    // 300 rounds of 20 values of 100 bytes are 600,000 bytes of text, far above the 65,536
    // allowed, so the log has to be reused or cut back along the way. A log that does not exist
    // counts as 0.
    EXPECT_LE(std::filesystem::exists(wal) ? std::filesystem::file_size(wal) : 0u, 64u * 1024u);

    // Another process holding the write lock: the save gives up within a few frames'
    // time and keeps its changes for the next one.
    sqlite3* blocker = nullptr;
    ASSERT_EQ(sqlite3_open(dir.db().c_str(), &blocker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(blocker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("A", 1);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(store->Save());
    // The bound covers the whole failed Save, including any wait for the lock.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    sqlite3_exec(blocker, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(blocker);
    EXPECT_TRUE(store->Save());
}

TEST_F(SettingsStoreTest, AFileThatCannotBeOpenedIsNotDamageAndIsKept) {
    // A folder where the file should be: SQLite cannot open it, and nothing is moved.
    std::filesystem::create_directories(dir.db() / "inside");
    auto store = SettingsStore::Open(dir.path());
    EXPECT_NE(store->OpenMessage().find("not damaged"), std::string::npos) << store->OpenMessage();
    EXPECT_TRUE(std::filesystem::is_directory(dir.db() / "inside"));
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
    // The store still accepts values after the failed open, but Save must admit that they went
    // nowhere.
    store->SetInt("A", 1);
    EXPECT_FALSE(store->Save());
}

// What a write-protected file does, as a list of what went wrong (empty: all well).
std::string WriteProtectedFile(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    // Problems are gathered as text instead of gtest checks because this may run in a forked
    // child, whose recorded failures would not reach the parent.
    std::string wrong;
    {
        // This store is closed before the permissions change, so the next one has to open the file
        // while it is read-only.
        auto store = SettingsStore::Open(dir);
        store->SetInt("HAVE", 42);
        if (!store->Save()) return "the first save failed";
    }
    const fs::path db = dir / "crushline.db";
    fs::permissions(db, fs::perms::owner_read);
    auto store = SettingsStore::Open(dir);
    if (store->GetInt("HAVE") != 42) wrong += "the progress was not read; ";
    if (store->OpenMessage().find("can be read but not written") == std::string::npos)
        wrong += "the message does not say so: " + store->OpenMessage() + "; ";
    store->SetInt("HAVE", 43);
    if (store->Save()) wrong += "a save into a write-protected file answered true; ";
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find("damaged") != std::string::npos) wrong += "it was moved aside; ";
    // Writable again: the next save gets the progress in.
    fs::permissions(db, fs::perms::owner_read | fs::perms::owner_write);
    // The value 43 is not set again; it has to be still pending from the refused save.
    if (!store->Save()) wrong += "the save after the file became writable failed; ";
    // Closes the writer first, so the 43 below is read back from the file.
    store.reset();
    if (SettingsStore::Open(dir)->GetInt("HAVE") != 43) wrong += "the retried save did not land; ";
    return wrong;
}

TEST_F(SettingsStoreTest, AWriteProtectedFileIsReadAndKeptAndItsSavesFail) {
    if (geteuid() != 0) {
        EXPECT_EQ(WriteProtectedFile(dir.path()), "");
        return;
    }
    // File permissions do not bind root: the case runs as nobody in a child.
    ASSERT_EQ(chown(dir.path().c_str(), 65534, 65534), 0);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        // The group goes first: once the user id is dropped, the process may no longer change its
        // group.
        std::string wrong = setgid(65534) == 0 && setuid(65534) == 0 ? WriteProtectedFile(dir.path()) : "no setuid";
        if (write(fds[1], wrong.data(), wrong.size()) < 0) _exit(2);
        // Leaves without running destructors or exit handlers, so the child does not go on with
        // the parent's test run.
        _exit(0);
    }
    // The parent's copy of the write end must be closed, or the read loop would never see the end
    // of the data.
    close(fds[1]);
    std::string wrong;
    char buf[512];
    // Drains the pipe before waiting for the child; the other way round, a child blocked on a full
    // pipe would never exit.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) wrong.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(wrong, "");
}

TEST_F(SettingsStoreTest, NumbersThatDoNotFitTheirKindAreBroughtToTheNearestValue) {
    // Creates the file and its prefs table, which the raw INSERT below needs.
    Reopen()->Save();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.db().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES('BIG','int',9223372036854775807), ('LOW','int',-4294967297),"
                           "('WIDE','int',4294967296), ('HUGE','float',1e300), ('NEG','float',-1e300),"
                           "('WORDS','int','twelve')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    auto store = Reopen();
    EXPECT_EQ(store->GetInt("BIG"), INT_MAX);
    // -4294967297 is -2^32 - 1, whose low 32 bits alone would read as -1; clamping gives INT_MIN
    // instead.
    EXPECT_EQ(store->GetInt("LOW"), INT_MIN);
    EXPECT_EQ(store->GetInt("WIDE"), INT_MAX) << "not its low 32 bits (0)";
    EXPECT_EQ(store->GetFloat("HUGE"), std::numeric_limits<float>::max());
    EXPECT_EQ(store->GetFloat("NEG"), -std::numeric_limits<float>::max());
    // The row is of kind int, so the key counts as present: text that is no number reads as 0, not
    // as the default 7.
    EXPECT_EQ(store->GetInt("WORDS", 7), 0);
}

TEST_F(SettingsStoreTest, UnusableDataDirGivesAStoreThatWorksButReportsSaveFailures) {
    // A regular file stands where the data directory should be, so no database can be created
    // beneath it.
    const auto notADir = dir.path() / "file";
    std::ofstream(notADir) << "x";
    auto store = SettingsStore::Open(notADir);
    ASSERT_NE(store, nullptr);
    EXPECT_NE(store->OpenMessage().find(notADir.string()), std::string::npos) << store->OpenMessage();
    store->SetInt("A", 1);
    EXPECT_EQ(store->GetInt("A"), 1);
    EXPECT_FALSE(store->Save());
}

TEST(SettingsStoreInMemory, KeepsValuesAndSavesWithoutAFile) {
    auto store = SettingsStore::InMemory();
    EXPECT_TRUE(store->Path().empty());
    store->SetInt("A", 1);
    // Having no file is by design here, so Save answers true, unlike a store whose directory could
    // not be used.
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->GetInt("A"), 1);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("A"));
}

TEST(PrefsFacade, WithoutAStoreReadsAnswerDefaultsAndWritesAreIgnored) {
    // The current store is process-wide, so it is cleared first in case an earlier test left one
    // set.
    Prefs::SetCurrent(nullptr);
    Prefs::SetInt("A", 1);
    EXPECT_FALSE(Prefs::HasKey("A"));
    EXPECT_EQ(Prefs::GetInt("A", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("A", 1.5f), 1.5f);
    EXPECT_EQ(Prefs::GetString("A", "d"), "d");
    EXPECT_FALSE(Prefs::Save());

    auto store = SettingsStore::InMemory();
    // Passes a plain pointer while the test keeps ownership, so the facade is detached again at
    // the end, before the store is destroyed.
    Prefs::SetCurrent(store.get());
    EXPECT_EQ(Prefs::Current(), store.get());
    Prefs::SetInt("A", 1);
    Prefs::SetFloat("F", 2.0f);
    Prefs::SetString("S", "s");
    EXPECT_EQ(store->GetInt("A"), 1);
    EXPECT_EQ(Prefs::GetFloat("F"), 2.0f);
    EXPECT_EQ(Prefs::GetString("S"), "s");
    Prefs::DeleteKey("A");
    EXPECT_FALSE(Prefs::HasKey("A"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("S"));
    EXPECT_TRUE(Prefs::Save());
    Prefs::SetCurrent(nullptr);
}

// A transaction's writes reach the disk together at the outermost scope's end, even
// when each writer asked for its own save on the way.
TEST_F(SettingsStoreTest, TransactionSavesItsWritesTogetherAtTheOutermostEnd) {
    auto store = Reopen();
    Prefs::SetCurrent(store.get());
    {
        Prefs::Transaction outer;
        Prefs::SetInt("COINS", 50);
        // Answers true although the write is only deferred; the row count of 0 further down shows
        // that.
        EXPECT_TRUE(Prefs::Save());
        {
            Prefs::Transaction inner;
            Prefs::SetInt("LEVEL", 6);
            // Committing an inner scope writes nothing either, because the outer one is still
            // open.
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(Prefs::InTransaction());
        // Nothing has reached the file yet: another connection sees no row.
        EXPECT_EQ(QueryText(store->Path(), "select count(*) from prefs"), "0");
    }
    EXPECT_FALSE(Prefs::InTransaction());
    // The end of the outer scope wrote COINS and LEVEL without an explicit Commit on it.
    EXPECT_EQ(QueryText(store->Path(), "select count(*) from prefs"), "2");

    Prefs::Transaction early;
    Prefs::SetInt("COINS", 80);
    // With no scope around it, Commit writes at once, while the transaction object is still alive.
    // A second Commit with nothing new to write also answers true.
    EXPECT_TRUE(early.Commit());
    EXPECT_EQ(QueryText(store->Path(), "select value from prefs where key = 'COINS'"), "80");
    EXPECT_TRUE(early.Commit());
    Prefs::SetCurrent(nullptr);
}
