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

#include <cstdio>
#include <algorithm>
#include <ctime>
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
// is worth a short wait before Save() gives up and keeps its changes for the next try.
constexpr int kBusyTimeoutMs = 1000;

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
        if (db_) {
            sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                               SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
            sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &delete_,
                               nullptr);
        }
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
        ClearPending();
        return true;
    }

    const fs::path& Path() const override { return path_; }
    const std::string& OpenMessage() const override { return openMessage_; }

private:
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

enum class OpenResult { Ok, Damaged, Unavailable };

struct Opened {
    OpenResult result = OpenResult::Unavailable;
    sqlite3* db = nullptr;
    StringMap<Entry> values;
    std::string problem;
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
        return OpenResult::Damaged;
    }
    return OpenResult::Ok;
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
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(select.stmt, 0)));
        const unsigned char* kind = sqlite3_column_text(select.stmt, 1);
        Value value;
        if (EqualsNoCase(kind, "int")) {
            value = sqlite3_column_int(select.stmt, 2);
        } else if (EqualsNoCase(kind, "float")) {
            value = static_cast<float>(sqlite3_column_double(select.stmt, 2));
        } else if (EqualsNoCase(kind, "string")) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 2));
            value = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select.stmt, 2)));
        } else {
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
    std::error_code ec;
    const bool existed = fs::exists(path, ec);

    int rc = sqlite3_open_v2(path.c_str(), &out.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](OpenResult result) {
        if (out.problem.empty()) out.problem = SqliteError(out.db);
        sqlite3_close_v2(out.db);
        out.db = nullptr;
        out.values.clear();
        out.result = result;
        return std::move(out);
    };
    if (rc != SQLITE_OK) return fail(existed ? OpenResult::Damaged : OpenResult::Unavailable);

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
            out.problem = "integrity check failed: " + verdict;
            return fail(OpenResult::Damaged);
        }
    }

    bool missing = false;
    OpenResult result = CheckTable(out.db, missing, out.problem);
    if (result != OpenResult::Ok) return fail(result);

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
    // Straight to stderr, not through the engine log: the game switches that off, and a
    // player whose settings were reset must still be able to find out why.
    std::fprintf(stderr, "%s\n", message.c_str());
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
        return std::make_unique<SqliteSettingsStore>(opened.db, path, true, std::move(opened.values), std::string());
    }
    if (opened.result == OpenResult::Unavailable) {
        return WithoutFile(path, "Settings file " + path.string() + " could not be opened (" + opened.problem +
                                     "); it was left as it is and settings will not be kept this session.");
    }

    fs::path aside;
    std::string moveProblem;
    if (!MoveAside(path, aside, moveProblem)) {
        return WithoutFile(path, "Settings file " + path.string() + " is damaged (" + opened.problem +
                                     ") and could not be moved aside (" + moveProblem +
                                     "); settings will not be kept this session.");
    }
    std::string message = "Settings file " + path.string() + " was damaged (" + opened.problem + "); moved it to " +
                          aside.string() + " and started with default settings.";

    Opened fresh = OpenAndCheck(path);
    if (fresh.result != OpenResult::Ok) {
        return WithoutFile(path, message + " A new settings file could not be created (" + fresh.problem +
                                     "); settings will not be kept this session.");
    }
    Announce(message);
    return std::make_unique<SqliteSettingsStore>(fresh.db, path, true, std::move(fresh.values), std::move(message));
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
