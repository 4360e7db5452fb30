// assetgen_atlas: draws every interface sprite of the game and packs them into
// the atlases the sprite toolkit loads (build/assets/ui/<atlas>.png + .json),
// plus contact_sheet.png for looking them over.
//
//   assetgen_atlas <output dir> [--pages <dir>] [--list]
//
// --pages also cuts the contact sheet into pages; --list prints the table
// (name, atlas, size, borders, what it shows) and draws nothing.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tools/assetgen/atlas/AppIcon.h"
#include "tools/assetgen/atlas/Catalog.h"
#include "tools/assetgen/atlas/Font.h"
#include "tools/assetgen/atlas/Output.h"
#include "tools/assetgen/atlas/Packer.h"

namespace fs = std::filesystem;
using namespace atlasgen;

namespace {

void Validate(const std::vector<SpriteDef>& defs) {
    std::set<std::string> names;
    for (const auto& d : defs) {
        if (d.name.empty()) throw std::runtime_error("a sprite has no name");
        if (!names.insert(d.name).second) throw std::runtime_error("sprite name used twice: " + d.name);
        if (d.w <= 0 || d.h <= 0 || d.w > kMaxAtlasSide - 2 * kPadding || d.h > kMaxAtlasSide - 2 * kPadding) {
            throw std::runtime_error("sprite " + d.name + " has a bad size");
        }
        const auto& b = d.border;
        if (b[0] < 0 || b[1] < 0 || b[2] < 0 || b[3] < 0 || b[0] + b[2] > d.w || b[1] + b[3] > d.h) {
            throw std::runtime_error("sprite " + d.name + " has borders larger than itself");
        }
        if (!d.draw) throw std::runtime_error("sprite " + d.name + " has no drawing");
    }
}

// Runs job(i) for every i below n on a few threads. Each job writes only its own
// slot, so the output does not depend on which thread ran what. The first failure
// is rethrown once every thread has stopped.
template <typename Job>
void ParallelFor(size_t n, Job job) {
    const size_t workers = std::min<size_t>(n, std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::atomic<bool> failed{false};
    auto work = [&] {
        for (size_t i = next++; i < n && !failed; i = next++) {
            try {
                job(i);
            } catch (...) {
                if (!failed.exchange(true)) failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    for (size_t t = 1; t < workers; ++t) pool.emplace_back(work);
    work();
    for (auto& th : pool) th.join();
    if (failure) std::rethrow_exception(failure);
}

int Run(int argc, char** argv) {
    fs::path outDir, pageDir;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--pages" && i + 1 < argc) {
            pageDir = argv[++i];
        } else if (arg == "--list") {
            list = true;
        } else if (!arg.empty() && arg[0] != '-' && outDir.empty()) {
            outDir = arg;
        } else {
            std::fprintf(stderr, "usage: assetgen_atlas <output dir> [--pages <dir>] [--list]\n");
            return 2;
        }
    }
    const auto start = std::chrono::steady_clock::now();
    const Font font(DefaultFontPath());
    const std::vector<SpriteDef> defs = BuildCatalog(font);
    Validate(defs);
    if (list) {
        for (const auto& d : defs) {
            std::printf("%-28s %-12s %4dx%-4d [%d %d %d %d]  %s\n", d.name.c_str(), d.atlas.c_str(), d.w, d.h,
                        d.border[0], d.border[1], d.border[2], d.border[3], d.what.c_str());
        }
        return 0;
    }
    if (outDir.empty()) {
        std::fprintf(stderr, "usage: assetgen_atlas <output dir> [--pages <dir>] [--list]\n");
        return 2;
    }
    fs::create_directories(outDir);

    std::vector<DrawnSprite> drawn(defs.size());
    ParallelFor(defs.size(), [&](size_t i) {
        const auto& d = defs[i];
        Canvas canvas(d.w, d.h);
        d.draw(canvas, font);
        drawn[i] = {d.name, d.w, d.h, d.border, canvas.ToRgba8()};
    });

    // Atlases in the order the table first names them.
    std::vector<std::string> order;
    std::map<std::string, std::vector<DrawnSprite>> groups;
    for (size_t i = 0; i < defs.size(); ++i) {
        if (!groups.count(defs[i].atlas)) order.push_back(defs[i].atlas);
        groups[defs[i].atlas].push_back(drawn[i]);
    }
    std::vector<SheetEntry> sheet;
    for (size_t i = 0; i < defs.size(); ++i) sheet.push_back({&drawn[i], defs[i].atlas});
    // Each atlas, and the contact sheet as the last job.
    std::vector<std::string> report(order.size());
    ParallelFor(order.size() + 1, [&](size_t i) {
        if (i == order.size()) {
            WriteContactSheet(outDir / "contact_sheet.png", sheet, font, pageDir);
            return;
        }
        const AtlasImage atlas = Pack(order[i], groups.at(order[i]));
        WriteAtlas(outDir, atlas);
        report[i] = order[i] + ".png " + std::to_string(atlas.width) + "x" + std::to_string(atlas.height) + ", " +
                    std::to_string(atlas.sprites.size()) + " sprites";
    });
    for (const auto& line : report) std::printf("assetgen_atlas: %s\n", line.c_str());
    // The desktop icon, beside the atlases' folder.
    fs::create_directories(outDir.parent_path() / "icons");
    WriteAppIcon(outDir.parent_path() / "icons" / "crushline.png");

    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen_atlas: %zu sprites in %zu atlases, %.0f ms\n", defs.size(), order.size(), ms);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen_atlas: %s\n", e.what());
        return 1;
    }
}
