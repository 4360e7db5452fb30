// SQLite behind the settings store.
//
// Sections: helpers - the store class (reads, writes, Save) - opening and checking a
// file - moving a damaged file aside - Open / InMemory.
//
// Everything is read into memory at open and the game only ever talks to that copy;
// SQLite is touched again only by Save(), which writes the changed and deleted keys in
// one transaction. WAL with synchronous=FULL makes a returned Save() survive a power cut.
#include "engine/prefs/SettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <algorithm>
#include <ctime>
#include <limits>
#include <string>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "crushline.db";
// Another process holding the write lock (a second copy of the game, the sqlite3 shell)
// is worth a short wait before Save() gives up and keeps its changes for the next try;
// a longer one would stall the frame the save runs in.
constexpr int kBusyTimeoutMs = 50;
// The write-ahead log is folded back into the file by the save that brings it to
// kCheckpointPages pages (a save writes two or three) and cut to kJournalSizeLimit, so
// it never grows past a few saves' worth (unchecked it reached megabytes for a store of
// twelve kilobytes). Folding after every save instead costs two more disk syncs a save.
constexpr int kCheckpointPages = 8;
constexpr int kJournalSizeLimit = 64 * 1024;

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

template <typename T>
using StringMap = std::unordered_map<std::string, T, StringHash, std::equal_to<>>;
using StringSet = std::unordered_set<std::string, StringHash, std::equal_to<>>;

// Index order matches the kinds below; variant::index() picks the kind text.
using Value = std::variant<int, float, std::string>;
constexpr const char* kKindNames[] = {"int", "float", "string"};

struct Entry {
    Value value;
    bool dirty = false;
};

std::string SqliteError(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }
};

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// What every writable connection runs with: a short wait on a lock, the write-ahead
// log with full syncs, and a log that is cut back after checkpoints.
void ConfigureWritable(sqlite3* db) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    Exec(db, "PRAGMA journal_mode=WAL");
    Exec(db, "PRAGMA synchronous=FULL");
    Exec(db, ("PRAGMA journal_size_limit=" + std::to_string(kJournalSizeLimit)).c_str());
    sqlite3_wal_autocheckpoint(db, kCheckpointPages);
}

// ---------------------------------------------------------------------------------------
// The store

class SqliteSettingsStore final : public SettingsStore {
public:
    // db == nullptr: a store without a file. persistent says whether that is by choice
    // (InMemory, Save() succeeds) or because the file could not be had (Save() fails).
    SqliteSettingsStore(sqlite3* db, fs::path path, bool persistent, StringMap<Entry> values,
                        std::string openMessage)
        : db_(db),
          path_(std::move(path)),
          persistent_(persistent),
          values_(std::move(values)),
          openMessage_(std::move(openMessage)) {
        for (const auto& [key, entry] : values_) anyDirty_ = anyDirty_ || entry.dirty;
        Prepare();
    }

    ~SqliteSettingsStore() override {
        sqlite3_finalize(upsert_);
        sqlite3_finalize(delete_);
        sqlite3_close_v2(db_);
    }

    bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }

    int GetInt(std::string_view key, int defaultValue) const override { return Get<int>(key, defaultValue); }
    float GetFloat(std::string_view key, float defaultValue) const override { return Get<float>(key, defaultValue); }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::string(defaultValue);
        const auto* s = std::get_if<std::string>(&it->second.value);
        return s ? *s : std::string(defaultValue);
    }

    void SetInt(std::string_view key, int value) override { Set(key, Value(value)); }
    void SetFloat(std::string_view key, float value) override { Set(key, Value(value)); }
    void SetString(std::string_view key, std::string_view value) override {
        Set(key, Value(std::in_place_type<std::string>, value));
    }

    void DeleteKey(std::string_view key) override {
        auto it = values_.find(key);
        if (it != values_.end()) values_.erase(it);
        // Recorded even for a key we never loaded: another writer may have added it since.
        deleted_.emplace(key);
    }

    void DeleteAll() override {
        values_.clear();
        deleted_.clear();
        deleteAll_ = true;
    }

    std::vector<PrefEntry> Entries() const override {
        std::vector<PrefEntry> out;
        out.reserve(values_.size());
        for (const auto& [key, entry] : values_) {
            PrefEntry e;
            e.key = key;
            if (const int* i = std::get_if<int>(&entry.value)) {
                e.kind = PrefEntry::Kind::Int;
                e.intValue = *i;
            } else if (const float* f = std::get_if<float>(&entry.value)) {
                e.kind = PrefEntry::Kind::Float;
                e.floatValue = *f;
            } else {
                e.kind = PrefEntry::Kind::String;
                e.stringValue = std::get<std::string>(entry.value);
            }
            out.push_back(std::move(e));
        }
        std::sort(out.begin(), out.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
        return out;
    }

    bool Save() override {
        if (!HasPending()) return true;
        if (!db_) {
            if (persistent_) {
                if (!warnedNoFile_) Log::Warning("Settings are not saved: the settings file could not be opened");
                warnedNoFile_ = true;
                return false;
            }
            ClearPending();
            return true;
        }
        // A file that was write-protected may be writable by now.
        if (sqlite3_db_readonly(db_, "main") == 1) ReopenWritable();
        if (!upsert_ || !delete_ || !Exec(db_, "BEGIN IMMEDIATE")) return Fail("could not start");

        bool ok = !deleteAll_ || Exec(db_, "DELETE FROM prefs");
        if (!deleteAll_) {
            for (auto it = deleted_.begin(); ok && it != deleted_.end(); ++it) {
                sqlite3_bind_text(delete_, 1, it->data(), static_cast<int>(it->size()), SQLITE_STATIC);
                ok = sqlite3_step(delete_) == SQLITE_DONE;
                sqlite3_reset(delete_);
            }
        }
        for (auto it = values_.begin(); ok && it != values_.end(); ++it) {
            if (it->second.dirty) ok = WriteRow(it->first, it->second.value);
        }
        sqlite3_clear_bindings(upsert_);
        sqlite3_clear_bindings(delete_);
        if (ok) ok = Exec(db_, "COMMIT");
        if (!ok) {
            std::string why = SqliteError(db_);
            if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
            return Fail(why);
        }
        // The commit ran the checkpoint if the log had grown to kCheckpointPages (best
        // effort: one that meets a reader is done by a later save).
        ClearPending();
        return true;
    }

    const fs::path& Path() const override { return path_; }
    const std::string& OpenMessage() const override { return openMessage_; }

private:
    void Prepare() {
        if (!db_) return;
        sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                           SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
        sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &delete_, nullptr);
    }

    // Swaps the read-only connection for a writable one when the file allows it now.
    // The old one goes first: while it is open, the new one cannot take the log over.
    void ReopenWritable() {
        sqlite3_finalize(upsert_);
        sqlite3_finalize(delete_);
        upsert_ = delete_ = nullptr;
        sqlite3_close_v2(db_);
        db_ = nullptr;
        // SQLite made the log files with the file's permissions of the time: they get
        // the file's permissions of now.
        std::error_code ec;
        const fs::perms perms = fs::status(path_, ec).permissions();
        for (const char* suffix : {"-wal", "-shm"})
            if (!ec && fs::exists(path_.string() + suffix, ec)) fs::permissions(path_.string() + suffix, perms, ec);
        if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            sqlite3_db_readonly(db_, "main") == 0) {
            ConfigureWritable(db_);
        } else {
            sqlite3_close_v2(db_);
            db_ = nullptr;
            sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
            sqlite3_extended_result_codes(db_, 1);
        }
        Prepare();
    }

    template <typename T>
    T Get(std::string_view key, T defaultValue) const {
        auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        const T* v = std::get_if<T>(&it->second.value);
        return v ? *v : defaultValue;
    }

    void Set(std::string_view key, Value&& value) {
        auto it = values_.find(key);
        if (it == values_.end()) {
            values_.emplace(std::string(key), Entry{std::move(value), true});
        } else {
            it->second.value = std::move(value);
            it->second.dirty = true;
        }
        anyDirty_ = true;
        if (!deleted_.empty()) {
            auto d = deleted_.find(key);
            if (d != deleted_.end()) deleted_.erase(d);
        }
    }

    bool WriteRow(const std::string& key, const Value& value) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert_, 2, kKindNames[value.index()], -1, SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(upsert_, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_double(upsert_, 3, *f);
        } else {
            const auto& s = std::get<std::string>(value);
            sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        bool ok = sqlite3_step(upsert_) == SQLITE_DONE;
        sqlite3_reset(upsert_);
        return ok;
    }

    bool HasPending() const { return anyDirty_ || deleteAll_ || !deleted_.empty(); }

    void ClearPending() {
        if (anyDirty_) {
            for (auto& [key, entry] : values_) entry.dirty = false;
        }
        anyDirty_ = false;
        deleted_.clear();
        deleteAll_ = false;
    }

    bool Fail(std::string_view why) {
        Log::Warning("Settings save failed, will retry at the next save: " + std::string(why) + " (" +
                     path_.string() + ")");
        return false;
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    fs::path path_;
    bool persistent_ = true;
    bool warnedNoFile_ = false;

    StringMap<Entry> values_;
    StringSet deleted_;
    bool anyDirty_ = false;
    bool deleteAll_ = false;

    std::string openMessage_;
};

// ---------------------------------------------------------------------------------------
// Opening and checking a file

enum class OpenResult { Ok, Damaged, Foreign, Unavailable };

struct Opened {
    OpenResult result = OpenResult::Unavailable;
    sqlite3* db = nullptr;
    StringMap<Entry> values;
    std::string problem;
    // Damaged as a settings file, but a sound database of someone else's: nothing to salvage.
    bool foreign = false;
    // The file can be read but not written (its permissions, a read-only disk).
    bool readOnly = false;
};

// The codes that mean the bytes on disk are not a sound database. Anything else (locked,
// disk full, out of memory) says nothing about the file, and the file is left where it is.
bool IsDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

OpenResult Classify(int rc) { return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Unavailable; }

bool EqualsNoCase(const unsigned char* text, std::string_view expected) {
    return text && sqlite3_stricmp(reinterpret_cast<const char*>(text), std::string(expected).c_str()) == 0;
}

// An existing prefs table must have exactly the columns this code writes; a table of
// another shape is someone else's data and is kept aside rather than reinterpreted.
// Only reads, so that a file found damaged is moved aside byte for byte.
OpenResult CheckTable(sqlite3* db, bool& missing, std::string& problem) {
    Statement info;
    int rc = sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('prefs')", -1, &info.stmt, nullptr);
    if (rc != SQLITE_OK) {
        problem = SqliteError(db);
        return Classify(rc);
    }
    struct Column {
        std::string_view name, type;
        int pk;
    };
    constexpr Column expected[] = {{"key", "TEXT", 1}, {"kind", "TEXT", 0}, {"value", "", 0}};
    int columns = 0;
    bool shapeOk = true;
    while ((rc = sqlite3_step(info.stmt)) == SQLITE_ROW) {
        if (columns < 3) {
            const Column& c = expected[columns];
            shapeOk = shapeOk && EqualsNoCase(sqlite3_column_text(info.stmt, 0), c.name) &&
                      EqualsNoCase(sqlite3_column_text(info.stmt, 1), c.type) &&
                      sqlite3_column_int(info.stmt, 2) == c.pk;
        }
        ++columns;
    }
    if (rc != SQLITE_DONE) {
        problem = SqliteError(db);
        return Classify(rc);
    }
    missing = columns == 0;
    if (missing) return OpenResult::Ok;
    if (columns != 3 || !shapeOk) {
        problem = "its prefs table has another shape than prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)";
        return OpenResult::Foreign;
    }
    return OpenResult::Ok;
}

// One row of the prefs table as the store holds it; false for a kind it does not know.
// Numbers that do not fit the kind are brought to its nearest value: a 64-bit integer
// (written by another tool or a tampered file) is clamped, not cut to its low 32 bits,
// and a double past the float range is held at the float's largest.
bool DecodeRow(sqlite3_stmt* row, std::string& key, Value& value) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    key.assign(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    const unsigned char* kind = sqlite3_column_text(row, 1);
    if (EqualsNoCase(kind, "int")) {
        const sqlite3_int64 v = sqlite3_column_int64(row, 2);
        value = static_cast<int>(std::clamp<sqlite3_int64>(v, std::numeric_limits<int>::min(),
                                                           std::numeric_limits<int>::max()));
    } else if (EqualsNoCase(kind, "float")) {
        const double d = sqlite3_column_double(row, 2);
        const double big = std::numeric_limits<float>::max();
        value = std::isnan(d) ? 0.0f : static_cast<float>(std::clamp(d, -big, big));
    } else if (EqualsNoCase(kind, "string")) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        value = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 2)));
    } else {
        return false;
    }
    return true;
}

OpenResult LoadValues(sqlite3* db, StringMap<Entry>& values, std::string& problem) {
    Statement select;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &select.stmt, nullptr);
    if (rc != SQLITE_OK) {
        problem = SqliteError(db);
        return Classify(rc);
    }
    int unknownKinds = 0;
    while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
        std::string key;
        Value value;
        if (!DecodeRow(select.stmt, key, value)) {
            ++unknownKinds;
            continue;
        }
        values.insert_or_assign(std::move(key), Entry{std::move(value), false});
    }
    if (rc != SQLITE_DONE) {
        problem = SqliteError(db);
        values.clear();
        return Classify(rc);
    }
    if (unknownKinds > 0) {
        Log::Warning("Settings: skipped " + std::to_string(unknownKinds) + " row(s) of unknown kind");
    }
    return OpenResult::Ok;
}

Opened OpenAndCheck(const fs::path& path) {
    Opened out;
    int rc = sqlite3_open_v2(path.c_str(), &out.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](OpenResult result) {
        if (out.problem.empty()) out.problem = SqliteError(out.db);
        sqlite3_close_v2(out.db);
        out.db = nullptr;
        out.values.clear();
        out.foreign = result == OpenResult::Foreign;
        out.result = result == OpenResult::Foreign ? OpenResult::Damaged : result;
        return std::move(out);
    };
    // Only SQLite's own word makes a file damaged: a file that cannot be opened (its
    // permissions, a folder in its place) is kept where it is.
    if (rc != SQLITE_OK) return fail(Classify(rc));

    sqlite3_extended_result_codes(out.db, 1);
    sqlite3_busy_timeout(out.db, kBusyTimeoutMs);
    // Until the file has passed its checks, closing must not checkpoint the WAL into it:
    // a damaged file is moved aside exactly as it was found.
    sqlite3_db_config(out.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    {
        Statement check;
        rc = sqlite3_prepare_v2(out.db, "PRAGMA quick_check", -1, &check.stmt, nullptr);
        if (rc != SQLITE_OK) return fail(Classify(rc));
        rc = sqlite3_step(check.stmt);
        if (rc != SQLITE_ROW) return fail(Classify(rc));
        const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
        std::string verdict = first ? first : "";
        if (verdict != "ok") {
            // SQLite's report runs to many lines; its first finding names the damage.
            for (char& c : verdict)
                if (c == '\n') c = ' ';
            if (verdict.size() > 200) {
                verdict.resize(200);
                verdict.append("...");
            }
            out.problem = "integrity check failed: " + verdict;
            return fail(OpenResult::Damaged);
        }
    }

    bool missing = false;
    OpenResult result = CheckTable(out.db, missing, out.problem);
    if (result != OpenResult::Ok) return fail(result);

    out.readOnly = sqlite3_db_readonly(out.db, "main") == 1;
    if (out.readOnly) {
        // Write-protected: the progress in it is still the player's. Read it, and let
        // every save fail (and say so) until the file can be written again.
        if (missing) {
            out.problem = "the file is write-protected and holds no settings";
            return fail(OpenResult::Unavailable);
        }
        result = LoadValues(out.db, out.values, out.problem);
        if (result != OpenResult::Ok) return fail(result);
        sqlite3_db_config(out.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        out.result = OpenResult::Ok;
        return out;
    }

    {
        Statement mode;
        rc = sqlite3_prepare_v2(out.db, "PRAGMA journal_mode=WAL", -1, &mode.stmt, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(mode.stmt);
        if (rc != SQLITE_ROW) return fail(Classify(rc));
        if (!EqualsNoCase(sqlite3_column_text(mode.stmt, 0), "wal")) {
            Log::Warning("Settings: this file system refused WAL mode; saving with a rollback journal");
        }
    }
    if (!Exec(out.db, "PRAGMA synchronous=FULL")) return fail(Classify(sqlite3_extended_errcode(out.db)));
    Exec(out.db, ("PRAGMA journal_size_limit=" + std::to_string(kJournalSizeLimit)).c_str());
    sqlite3_wal_autocheckpoint(out.db, kCheckpointPages);

    if (missing && !Exec(out.db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)")) {
        return fail(Classify(sqlite3_extended_errcode(out.db)));
    }
    result = LoadValues(out.db, out.values, out.problem);
    if (result != OpenResult::Ok) return fail(result);

    sqlite3_db_config(out.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    out.result = OpenResult::Ok;
    return out;
}

// ---------------------------------------------------------------------------------------
// Salvaging a damaged file

// Every row that can still be read. The reading is done on a copy, so the damaged
// file (and its log) stay exactly as they were found. The table is scanned from both
// ends: damage to one page (or a lost tail) stops a scan there, and the other
// direction reads what lies beyond. Damage to an index only (which the integrity
// check finds) does not stop a plain scan at all.
void RemoveWithCompanions(const std::string& base) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(base + suffix, ec);
}

StringMap<Entry> Salvage(const fs::path& path) {
    StringMap<Entry> rows;
    const std::string copy = path.string() + ".salvage";
    RemoveWithCompanions(copy);
    std::error_code ec;
    fs::copy_file(path, copy, ec);
    if (ec) return rows;
    if (fs::exists(path.string() + "-wal", ec)) fs::copy_file(path.string() + "-wal", copy + "-wal", ec);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        RemoveWithCompanions(copy);
        return rows;
    }
    // A file shorter than its header says is read as far as it goes.
    Exec(db, "PRAGMA writable_schema=ON");
    auto keep = [&rows](sqlite3_stmt* row) {
        std::string key;
        Value value;
        if (DecodeRow(row, key, value) && !rows.count(key)) rows.emplace(std::move(key), Entry{std::move(value), true});
    };
    // A plain scan first: damage to an index alone does not stop it.
    {
        Statement scan;
        if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &scan.stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(scan.stmt) == SQLITE_ROW) keep(scan.stmt);
    }
    // Then by row number: a scan stops at the first page it cannot read, so it goes on
    // from further along, probing ever further ahead until it lands on a readable page.
    Statement seek;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value, rowid FROM prefs WHERE rowid >= ?1 ORDER BY rowid", -1,
                           &seek.stmt, nullptr) == SQLITE_OK) {
        sqlite3_int64 from = 0;
        sqlite3_int64 step = 1;
        for (int probes = 0; probes < 4096; ++probes) {
            sqlite3_reset(seek.stmt);
            sqlite3_bind_int64(seek.stmt, 1, from);
            int rc;
            bool any = false;
            while ((rc = sqlite3_step(seek.stmt)) == SQLITE_ROW) {
                keep(seek.stmt);
                from = sqlite3_column_int64(seek.stmt, 3) + 1;
                any = true;
            }
            if (rc == SQLITE_DONE) break;
            step = any ? 1 : std::min<sqlite3_int64>(step * 2, sqlite3_int64{1} << 40);
            from += step;
        }
    }
    sqlite3_close_v2(db);
    RemoveWithCompanions(copy);
    return rows;
}

// ---------------------------------------------------------------------------------------
// Moving a damaged file aside

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

bool AnyExists(const std::string& base) {
    std::error_code ec;
    return fs::exists(base, ec) || fs::exists(base + "-wal", ec) || fs::exists(base + "-shm", ec);
}

// Renames the file and its WAL/SHM companions to one free "<file>.damaged-<time>[-n]"
// name. The WAL has to go too: left behind, it would be replayed into the fresh file.
bool MoveAside(const fs::path& path, fs::path& aside, std::string& problem) {
    const std::string base = path.string() + ".damaged-" + TimeStamp();
    std::string candidate = base;
    for (int n = 1; AnyExists(candidate); ++n) candidate = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(path, candidate, ec);
    if (ec) {
        problem = ec.message();
        return false;
    }
    aside = candidate;
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path companion = path.string() + suffix;
        if (!fs::exists(companion, ec)) continue;
        fs::rename(companion, candidate + suffix, ec);
        if (ec) {
            problem = "could not move " + companion.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

void Announce(const std::string& message) {
    // An alert, not a log line: the game switches its log off, and a player whose
    // settings were reset must still be able to find out why.
    Log::Alert(message);
}

std::unique_ptr<SettingsStore> WithoutFile(const fs::path& path, std::string message) {
    Announce(message);
    return std::make_unique<SqliteSettingsStore>(nullptr, path, true, StringMap<Entry>{}, std::move(message));
}

std::unique_ptr<SettingsStore> OpenImpl(const fs::path& dataDir) {
    const fs::path path = dataDir / kFileName;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        return WithoutFile(path, "Settings folder " + dataDir.string() + " could not be created (" + ec.message() +
                                     "); settings will not be kept this session.");
    }

    Opened opened = OpenAndCheck(path);
    if (opened.result == OpenResult::Ok) {
        std::string message;
        if (opened.readOnly) {
            message = "Settings file " + path.string() +
                      " can be read but not written; playing on with its progress, which is saved once the file can be "
                      "written.";
            Announce(message);
        }
        return std::make_unique<SqliteSettingsStore>(opened.db, path, true, std::move(opened.values), message);
    }
    if (opened.result == OpenResult::Unavailable) {
        return WithoutFile(path, "Settings file " + path.string() + " could not be opened (" + opened.problem +
                                     "); it is not damaged and was left as it is, and settings will not be kept this "
                                     "session.");
    }

    // What can still be read goes into the fresh file; a table of another shape is
    // someone else's data and is not read as settings.
    StringMap<Entry> salvaged = opened.foreign ? StringMap<Entry>{} : Salvage(path);
    fs::path aside;
    std::string moveProblem;
    if (!MoveAside(path, aside, moveProblem)) {
        return WithoutFile(path, "Settings file " + path.string() + " is damaged (" + opened.problem +
                                     ") and could not be moved aside (" + moveProblem +
                                     "); settings will not be kept this session.");
    }
    std::string message = "Settings file " + path.string() + " was damaged (" + opened.problem + "); moved it to " +
                          aside.string() +
                          (salvaged.empty() ? " and started with default settings."
                                            : ", kept the " + std::to_string(salvaged.size()) +
                                                  " settings that could still be read and started the rest from defaults.");

    Opened fresh = OpenAndCheck(path);
    if (fresh.result != OpenResult::Ok) {
        auto store = WithoutFile(path, message + " A new settings file could not be created (" + fresh.problem +
                                           "); settings will not be kept this session.");
        return store;
    }
    Announce(message);
    auto store = std::make_unique<SqliteSettingsStore>(fresh.db, path, true, std::move(salvaged), std::move(message));
    store->Save();
    return store;
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::Open(const fs::path& dataDir) {
    try {
        return OpenImpl(dataDir);
    } catch (const std::exception& e) {
        // Out of memory or a path the OS cannot represent: still hand back a working store.
        try {
            return WithoutFile(dataDir / kFileName, std::string("Settings could not be opened: ") + e.what());
        } catch (...) {
            return nullptr;
        }
    }
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
    return std::make_unique<SqliteSettingsStore>(nullptr, fs::path(), false, StringMap<Entry>{}, std::string());
}

}  // namespace eng
