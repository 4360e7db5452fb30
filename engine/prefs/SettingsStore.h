// The persistent key-value settings store: int, float and string values per key,
// kept in SQLite (one row per key in table prefs(key, kind, value)).
//
// Writes stay in memory until Save(); a save is one transaction, so a save that
// has returned survives a crash or a power cut. Reading a key under another kind
// than it was written with answers the default.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// One stored value, as a snapshot hands it out.
struct PrefEntry {
    enum class Kind { Int, Float, String };
    std::string key;
    Kind kind = Kind::Int;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    friend bool operator==(const PrefEntry&, const PrefEntry&) = default;
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // Opens or creates dataDir/crushline.db. Never throws: a damaged or unreadable
    // file is moved aside next to itself and the store starts from defaults;
    // OpenMessage() then names both paths. When no file can be used at all (the
    // folder cannot be created, the file is locked), the store still works in memory,
    // OpenMessage() says why, and Save() returns false.
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& dataDir);
    // A store with no file behind it (Save() succeeds and keeps nothing).
    static std::unique_ptr<SettingsStore> InMemory();

    virtual bool HasKey(std::string_view key) const = 0;
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Every value now in the store (saved or not), sorted by key: what a recording
    // starts from and what its checks compare.
    virtual std::vector<PrefEntry> Entries() const = 0;
    // Writes every pending change in one transaction. False when the disk refused it
    // (the changes stay pending and the next save tries again).
    virtual bool Save() = 0;

    // The file behind the store (empty for an in-memory store).
    virtual const std::filesystem::path& Path() const = 0;
    // Non-empty when opening had to move a damaged file aside.
    virtual const std::string& OpenMessage() const = 0;
};

// The store the game talks to: the one the application opened. Game code reads
// and writes through these statics. With no store set, reads answer their defaults,
// writes are dropped (with one warning) and Save() returns false.
class Prefs {
public:
    static void SetCurrent(SettingsStore* store);
    static SettingsStore* Current();

    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Saves every pending change in one transaction. Inside a Transaction it only
    // notes the wish and answers true: the outermost Transaction saves once at its end.
    static bool Save();

    // True while a Transaction is open.
    static bool InTransaction();

    // Told after every save that reached the store, with the store's answer: the
    // game tells the player when progress could not be saved (the store keeps it
    // and the next save tries again). One listener; an empty one removes it.
    static void SetSaveListener(std::function<void(bool saved)> listener);
    // What the last save that reached the store answered (true before any).
    static bool LastSaveSucceeded();

    // Writes that the player sees as one event (a result, a purchase, a claimed gift)
    // belong in one saved transaction, so that a kill at any moment leaves them all
    // or none. Open one around them: the saves the writers ask for wait, and the
    // outermost scope saves everything pending once, when Commit() is called or at
    // its end. Scopes nest; an inner one only counts.
    //
    //     { eng::Prefs::Transaction t; AddHavePoint(50, true); SetHighLevel(6, true); }
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // Ends the scope now. The outermost scope saves and answers what the store
        // answered; an inner one answers true. A second call does nothing.
        bool Commit();

    private:
        bool open_ = true;
    };
};

}  // namespace eng
