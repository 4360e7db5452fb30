// Where the game's assets live, and loading them by name.
//
// The asset generators write build/assets/ at build time (sounds/, ui/, ...);
// the game finds that folder next to its binary. CRUSHLINE_ASSETS in the
// environment, or SetAssetRoot, points elsewhere (an installed game, a test's
// own folder).
//
// Each asset type says how a name becomes a file and an object by
// specialising ResourceLoader<T> next to the type (see engine/audio/AudioClip.h):
//
//   auto clip = Resources::Load<AudioClip>("se_click");         // now, or null
//   auto req  = Resources::LoadAsync<AudioClip>("se_click");    // on a later frame
//   while (!req->isDone()) co_await NextFrame();
//   auto clip = req->asset();
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace eng {

// Specialised per asset type: static std::shared_ptr<T> Load(const std::string& name),
// answering null (and logging why) when the asset is missing or is not a T.
template <class T>
struct ResourceLoader;

// An asynchronous load in flight. It completes in a later frame than the one
// that asked for it; isDone() then answers true and asset() the result (null
// when the load failed).
class ResourceRequestBase {
public:
    virtual ~ResourceRequestBase() = default;
    bool isDone();
    // The frame the request was made in.
    uint64_t frame() const { return frame_; }

protected:
    explicit ResourceRequestBase(uint64_t frame) : frame_(frame) {}

private:
    friend class Resources;
    friend struct ResourceQueue;
    virtual void Complete() = 0;
    uint64_t frame_;
    bool done_ = false;
};

template <class T>
class ResourceRequest final : public ResourceRequestBase {
public:
    ResourceRequest(uint64_t frame, std::function<std::shared_ptr<T>()> load)
        : ResourceRequestBase(frame), load_(std::move(load)) {}
    // Null until isDone(), and after a failed load.
    const std::shared_ptr<T>& asset() const { return asset_; }

private:
    void Complete() override {
        if (load_) asset_ = load_();
        load_ = nullptr;
    }
    std::function<std::shared_ptr<T>()> load_;
    std::shared_ptr<T> asset_;
};

class Resources {
public:
    // The folder assets are looked up in: $CRUSHLINE_ASSETS, else "assets"
    // beside the binary (a build tree), else the installed game's
    // share/games/crushline/assets (see InstalledDir), else the build's own.
    static std::filesystem::path AssetRoot();
    // share/games/crushline beside the binary's own folder (the binary in
    // <prefix>/games) when the game runs installed; empty otherwise. Relative
    // to the binary, so a build tree never picks up an installed copy.
    static std::filesystem::path InstalledDir();
    static void SetAssetRoot(const std::filesystem::path& root);
    // AssetRoot() / relative, when that file exists. Names with ".." or an
    // absolute path are refused: asset names come from data files.
    static std::optional<std::filesystem::path> Find(const std::string& relative);
    // A relative name without "..", empty parts or a root: what Find accepts.
    static bool IsSafeName(const std::string& relative);

    // The asset `name` of type T now; null when it is missing or not a T.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& name) {
        return ResourceLoader<T>::Load(name);
    }

    // The same load, finished in a later frame by the current world's frame
    // step (or, with no world running, by the first poll).
    template <class T>
    static std::shared_ptr<ResourceRequest<T>> LoadAsync(const std::string& name) {
        auto request = std::make_shared<ResourceRequest<T>>(
            CurrentFrame(), [name] { return ResourceLoader<T>::Load(name); });
        Enqueue(request);
        return request;
    }

    // Requests still waiting in the current world.
    static size_t PendingCount();

private:
    static uint64_t CurrentFrame();
    static void Enqueue(std::shared_ptr<ResourceRequestBase> request);
};

}  // namespace eng
