// Sits in front of the application's store and keeps, after every save that
// reached it, the saved values of a few keys: what one player-visible event
// writes can then be checked to move in one save.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/SettingsStore.h"

namespace testing_support {

class SaveRecorder : public eng::SettingsStore {
public:
    SaveRecorder(eng::SettingsStore& inner, std::vector<std::string> keys) : inner_(inner), keys_(std::move(keys)) {}

    bool HasKey(std::string_view k) const override { return inner_.HasKey(k); }
    int GetInt(std::string_view k, int d) const override { return inner_.GetInt(k, d); }
    float GetFloat(std::string_view k, float d) const override { return inner_.GetFloat(k, d); }
    std::string GetString(std::string_view k, std::string_view d) const override { return inner_.GetString(k, d); }
    void SetInt(std::string_view k, int v) override { inner_.SetInt(k, v); }
    void SetFloat(std::string_view k, float v) override { inner_.SetFloat(k, v); }
    void SetString(std::string_view k, std::string_view v) override { inner_.SetString(k, v); }
    void DeleteKey(std::string_view k) override { inner_.DeleteKey(k); }
    void DeleteAll() override { inner_.DeleteAll(); }
    std::vector<eng::PrefEntry> Entries() const override { return inner_.Entries(); }
    const std::filesystem::path& Path() const override { return inner_.Path(); }
    const std::string& OpenMessage() const override { return inner_.OpenMessage(); }
    // Each saved value as "<int>|<string>" (-1 and "-" when absent), in key order.
    bool Save() override {
        const bool ok = !failSaves && inner_.Save();
        std::vector<std::string> saved;
        for (const std::string& key : keys_)
            saved.push_back(std::to_string(inner_.GetInt(key, -1)) + "|" + inner_.GetString(key, "-"));
        saves.push_back(saved);
        return ok;
    }

    std::vector<std::vector<std::string>> saves;
    // A disk that refuses every save while this is set.
    bool failSaves = false;

private:
    eng::SettingsStore& inner_;
    std::vector<std::string> keys_;
};

}  // namespace testing_support
