#include "engine/resources/Resources.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/scene/World.h"

namespace eng {

namespace {
std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> root;
    return root;
}

std::filesystem::path BasePath() {
    std::filesystem::path p;
    if (char* base = SDL_GetBasePath()) {
        p = base;
        SDL_free(base);
    }
    return p;
}

std::filesystem::path DefaultRoot() {
    if (const char* env = std::getenv("CRUSHLINE_ASSETS"); env && *env) return env;
    std::error_code ec;
    if (const std::filesystem::path base = BasePath(); !base.empty())
        if (std::filesystem::is_directory(base / "assets", ec)) return base / "assets";
    if (const std::filesystem::path installed = Resources::InstalledDir(); !installed.empty())
        return installed / "assets";
#ifdef CRUSHLINE_ASSET_DIR
    return CRUSHLINE_ASSET_DIR;
#else
    return "assets";
#endif
}
}  // namespace

// The world's asynchronous loads. Requests made in one frame are finished at the
// start of the next (the input phase), so a frame task that polls once per
// frame sees them done one frame after it asked.
struct ResourceQueue : WorldService {
    explicit ResourceQueue(World& w) : world(w) {
        system = world.AddSystem(FramePhase::Input, [this] { Step(); }, -1000);
    }
    ~ResourceQueue() override { world.RemoveSystem(system); }

    void Step() {
        const uint64_t frame = world.time().frameCount;
        // Finishing a load may queue another (a loader that asks for a sibling),
        // so take the batch out first; anything new waits for the next frame.
        std::vector<std::shared_ptr<ResourceRequestBase>> batch;
        batch.swap(pending);
        for (auto& r : batch) {
            if (r->done_) continue;
            if (r->frame_ >= frame) {
                pending.push_back(std::move(r));
                continue;
            }
            r->Complete();
            r->done_ = true;
        }
    }

    World& world;
    int system = 0;
    std::vector<std::shared_ptr<ResourceRequestBase>> pending;
};

bool ResourceRequestBase::isDone() {
    if (!done_) {
        // Normally the world's queue has finished it already; a request made
        // outside any running world finishes on its first poll.
        World* w = World::Current();
        if (!w || w->time().frameCount > frame_) {
            Complete();
            done_ = true;
        }
    }
    return done_;
}

std::filesystem::path Resources::AssetRoot() {
    if (!Override()) Override() = DefaultRoot();
    return *Override();
}

void Resources::SetAssetRoot(const std::filesystem::path& root) { Override() = root; }

std::filesystem::path Resources::InstalledDir() {
    static const std::filesystem::path dir = [] {
        const std::filesystem::path base = BasePath();
        if (base.empty()) return std::filesystem::path();
        // SDL's base path ends with a separator: its parent is the folder itself.
        const std::filesystem::path share =
            (base.parent_path().parent_path() / "share" / "games" / "crushline").lexically_normal();
        std::error_code ec;
        return std::filesystem::is_directory(share / "assets", ec) ? share : std::filesystem::path();
    }();
    return dir;
}

bool Resources::IsSafeName(const std::string& relative) {
    const std::filesystem::path rel(relative);
    if (relative.empty() || rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return false;
    for (const auto& part : rel) {
        if (part == "..") return false;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::Find(const std::string& relative) {
    if (!IsSafeName(relative)) return std::nullopt;
    std::filesystem::path p = AssetRoot() / std::filesystem::path(relative);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec)) return std::nullopt;
    return p;
}

uint64_t Resources::CurrentFrame() {
    World* w = World::Current();
    return w ? w->time().frameCount : 0;
}

void Resources::Enqueue(std::shared_ptr<ResourceRequestBase> request) {
    World* w = World::Current();
    if (!w) return;  // finished by its first poll
    auto* queue = w->GetService<ResourceQueue>();
    if (!queue) queue = w->AddService(std::make_unique<ResourceQueue>(*w));
    queue->pending.push_back(std::move(request));
}

size_t Resources::PendingCount() {
    World* w = World::Current();
    auto* queue = w ? w->GetService<ResourceQueue>() : nullptr;
    if (!queue) return 0;
    size_t n = 0;
    for (const auto& r : queue->pending)
        if (!r->done_) n++;
    return n;
}

}  // namespace eng
