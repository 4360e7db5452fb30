/*
 * Forwards settings calls to the store set as current, which is never deleted here. With no store,
 * reads give the caller's default and writes are dropped with one warning. While a transaction is
 * open Save is put off, and the outermost scope saves when it commits or is destroyed.
 */
#include "engine/core/Log.h"
#include "engine/prefs/SettingsStore.h"

namespace eng {

namespace {

SettingsStore* gCurrent = nullptr;
bool gWarnedNoStore = false;
// Open Transaction scopes.
int gTransactionDepth = 0;
std::function<void(bool)> gSaveListener;
bool gLastSaveOk = true;

// A write before the application has opened its store (or after it closed it) is a
// start-up order bug; say so once instead of once per write.
void WarnNoStore() {
    if (gWarnedNoStore) return;
    gWarnedNoStore = true;
    Log::Warning("Prefs: no settings store is open; the write is ignored");
}

}  // namespace

void Prefs::SetCurrent(SettingsStore* store) {
    gCurrent = store;
    gLastSaveOk = true;
    // Only a new store re-arms the warning; closing one does not.
    if (store) gWarnedNoStore = false;
}

SettingsStore* Prefs::Current() { return gCurrent; }

bool Prefs::HasKey(std::string_view key) { return gCurrent && gCurrent->HasKey(key); }

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return gCurrent ? gCurrent->GetInt(key, defaultValue) : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return gCurrent ? gCurrent->GetFloat(key, defaultValue) : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return gCurrent ? gCurrent->GetString(key, defaultValue) : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) {
    if (gCurrent) gCurrent->SetInt(key, value);
    else WarnNoStore();
}

void Prefs::SetFloat(std::string_view key, float value) {
    if (gCurrent) gCurrent->SetFloat(key, value);
    else WarnNoStore();
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    if (gCurrent) gCurrent->SetString(key, value);
    else WarnNoStore();
}

void Prefs::DeleteKey(std::string_view key) {
    if (gCurrent) gCurrent->DeleteKey(key);
    else WarnNoStore();
}

void Prefs::DeleteAll() {
    if (gCurrent) gCurrent->DeleteAll();
    else WarnNoStore();
}

bool Prefs::Save() {
    // True here means put off, not written: the listener is not called and the last save result
    // stays as it was.
    if (gTransactionDepth > 0) return true;
    if (!gCurrent) {
        WarnNoStore();
        return false;
    }
    gLastSaveOk = gCurrent->Save();
    if (gSaveListener) gSaveListener(gLastSaveOk);
    return gLastSaveOk;
}

void Prefs::SetSaveListener(std::function<void(bool saved)> listener) { gSaveListener = std::move(listener); }

bool Prefs::LastSaveSucceeded() { return gLastSaveOk; }

bool Prefs::InTransaction() { return gTransactionDepth > 0; }

Prefs::Transaction::Transaction() { ++gTransactionDepth; }

Prefs::Transaction::~Transaction() { Commit(); }

// open_ lets each scope lower the depth once, so an explicit Commit followed by the destructor is
// harmless. With two nested scopes, the inner commit takes the depth from 2 to 1 and writes
// nothing; the outer takes it to 0 and saves.
bool Prefs::Transaction::Commit() {
    if (!open_) return true;
    open_ = false;
    if (--gTransactionDepth > 0) return true;
    return Prefs::Save();
}

}  // namespace eng
