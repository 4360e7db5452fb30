// The sprite atlases written at build time (build/assets/ui): every JSON parses
// and matches its PNG, sprites are unique, inside their image, apart from each
// other, framed by an apron of their own edge pixels, and every sprite the
// screens ask for by name is there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/resources/Resources.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace fs = std::filesystem;

namespace {

// Width in pixels of the border of repeated edge pixels expected around each sprite. It must agree
// with what the generator paints, because the position, overlap and edge tests below are all
// computed from it.
constexpr int kApron = 2;

struct Sprite {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    int border[4] = {0, 0, 0, 0};  // left, bottom, right, top
};

// One atlas as two sources describe it. The JSON size and the PNG size are kept apart so that a
// test can compare them instead of trusting either one.
struct Atlas {
    std::string file;
    nlohmann::json doc;
    int width = 0, height = 0;        // as the JSON says
    int pngWidth = 0, pngHeight = 0;  // as the PNG is
    std::vector<unsigned char> rgba;
    std::vector<Sprite> sprites;

    // The row stride is the PNG's width, not the JSON's, because rgba was filled from the decoded
    // image. There is no range check, so callers keep x and y inside the PNG, and the pixel tests
    // first make sure that both sizes agree.
    const unsigned char* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * pngWidth + x) * 4]; }
};

fs::path UiDir() { return eng::Resources::AssetRoot() / "ui"; }

// Reads every atlas once for the whole suite. Parse failures are kept as text so the
// test that checks parsing can name the file.
struct Loaded {
    std::vector<Atlas> atlases;
    std::vector<std::string> problems;
};

// The static local is filled on the first call and shared by every later one, so the files are
// decoded once. An atlas that fails at any step leaves a line in problems and is not added to
// atlases, so the tests that loop over atlases meet only entries with complete sprites and pixels.
const Loaded& Load() {
    static const Loaded loaded = [] {
        Loaded out;
        std::error_code ec;
        std::vector<fs::path> files;
        // With the error code overload a missing folder gives an empty loop instead of an
        // exception. The empty list is then caught by the first test.
        for (const auto& e : fs::directory_iterator(UiDir(), ec)) {
            if (e.path().extension() == ".json") files.push_back(e.path());
        }
        // Directory order is unspecified. Sorting makes the order of failure messages the same on
        // each run.
        std::sort(files.begin(), files.end());
        for (const auto& path : files) {
            Atlas a;
            a.file = path.filename().string();
            std::ifstream in(path);
            // The last argument turns exceptions off, so broken text comes back as a discarded
            // value, which the next check looks for.
            a.doc = nlohmann::json::parse(in, nullptr, false);
            if (a.doc.is_discarded() || !a.doc.is_object()) {
                out.problems.push_back(a.file + ": not a JSON object");
                continue;
            }
            // at() throws on a missing key and get() on a wrong type. The catch below turns either
            // into a line that names the file, and the loop goes on with the next atlas.
            try {
                a.width = a.doc.at("width").get<int>();
                a.height = a.doc.at("height").get<int>();
                for (const auto& s : a.doc.at("sprites")) {
                    Sprite sp;
                    sp.name = s.at("name").get<std::string>();
                    sp.x = s.at("x").get<int>();
                    sp.y = s.at("y").get<int>();
                    sp.w = s.at("w").get<int>();
                    sp.h = s.at("h").get<int>();
                    const auto& b = s.at("border");
                    if (!b.is_array() || b.size() != 4) throw std::runtime_error(sp.name + ": border is not 4 numbers");
                    for (int i = 0; i < 4; ++i) sp.border[i] = b[i].get<int>();
                    a.sprites.push_back(sp);
                }
                const fs::path image = path.parent_path() / a.doc.at("image").get<std::string>();
                int n = 0;
                // The final 4 asks for RGBA whatever the file stores. n receives the file's own
                // channel count and is not used, so the buffer always holds width * height * 4
                // bytes.
                unsigned char* px = stbi_load(image.string().c_str(), &a.pngWidth, &a.pngHeight, &n, 4);
                if (!px) throw std::runtime_error("cannot read image " + image.string());
                a.rgba.assign(px, px + static_cast<size_t>(a.pngWidth) * a.pngHeight * 4);
                stbi_image_free(px);
            } catch (const std::exception& e) {
                out.problems.push_back(a.file + ": " + e.what());
                continue;
            }
            out.atlases.push_back(std::move(a));
        }
        return out;
    }();
    return loaded;
}

// A power of two has one bit set, so clearing its lowest bit leaves zero: 64 & 63 is 0, while 96 &
// 95 is 64. Zero would pass that step too, hence the v > 0.
bool PowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

TEST(SpriteAtlas, EveryAtlasParsesAndMatchesItsImage) {
    const auto& l = Load();
    for (const auto& p : l.problems) ADD_FAILURE() << p;
    // Without this stop an empty folder would let the looping tests pass with nothing checked.
    ASSERT_FALSE(l.atlases.empty()) << "no atlas JSON in " << UiDir();
    for (const auto& a : l.atlases) {
        SCOPED_TRACE(a.file);
        // The image must share the JSON's stem: ui_common.json has to name ui_common.png.
        EXPECT_EQ(a.doc.at("image").get<std::string>(), fs::path(a.file).stem().string() + ".png");
        EXPECT_EQ(a.pngWidth, a.width);
        EXPECT_EQ(a.pngHeight, a.height);
        EXPECT_TRUE(PowerOfTwo(a.width) && a.width <= 4096) << a.width;
        // Cut below the lowest sprite: no more than a few empty rows.
        EXPECT_TRUE(a.height % 4 == 0 && a.height <= 4096) << a.height;
        // With the lowest sprite ending at row 101, its apron ends at 103 and rounding up to a
        // multiple of 4 gives 104, within the allowed 107.
        int lowest = 0;
        for (const auto& s : a.sprites) lowest = std::max(lowest, s.y + s.h);
        EXPECT_LE(a.height, lowest + kApron + 4);
        EXPECT_FALSE(a.sprites.empty());
    }
}

TEST(SpriteAtlas, SpriteNamesAreUniqueAcrossAtlases) {
    std::map<std::string, std::string> seen;
    for (const auto& a : Load().atlases) {
        for (const auto& s : a.sprites) {
            EXPECT_FALSE(s.name.empty()) << a.file;
            // emplace leaves an existing entry alone, so on a duplicate the iterator points at the
            // first atlas and the message can name both.
            const auto [it, fresh] = seen.emplace(s.name, a.file);
            EXPECT_TRUE(fresh) << s.name << " is in " << it->second << " and " << a.file;
        }
    }
}

TEST(SpriteAtlas, SpritesAndTheirApronsLieInsideTheImageWithoutOverlapping) {
    for (const auto& a : Load().atlases) {
        SCOPED_TRACE(a.file);
        for (const auto& s : a.sprites) {
            EXPECT_GT(s.w, 0) << s.name;
            EXPECT_GT(s.h, 0) << s.name;
            EXPECT_GE(s.x - kApron, 0) << s.name;
            EXPECT_GE(s.y - kApron, 0) << s.name;
            EXPECT_LE(s.x + s.w + kApron, a.width) << s.name;
            EXPECT_LE(s.y + s.h + kApron, a.height) << s.name;
        }
        for (size_t i = 0; i < a.sprites.size(); ++i) {
            for (size_t j = i + 1; j < a.sprites.size(); ++j) {
                const Sprite &p = a.sprites[i], &q = a.sprites[j];
                // Each sprite brings its own apron, so neighbours need a gap of 4 pixels on at
                // least one axis. A sprite with x 10 and w 20 ends at 30, and the next one in its
                // row may start at 34 or later.
                const bool apart = p.x + p.w + kApron <= q.x - kApron || q.x + q.w + kApron <= p.x - kApron ||
                                   p.y + p.h + kApron <= q.y - kApron || q.y + q.h + kApron <= p.y - kApron;
                EXPECT_TRUE(apart) << p.name << " overlaps " << q.name;
            }
        }
    }
}

TEST(SpriteAtlas, NineSliceBordersFitInsideTheirSprite) {
    for (const auto& a : Load().atlases) {
        for (const auto& s : a.sprites) {
            // Order is left, bottom, right, top, so opposite sides are 0 with 2 and 1 with 3. A
            // sum equal to the size is allowed: pills such as toast_back, 72 high with 36 + 36,
            // leave no middle rows.
            const int* b = s.border;
            EXPECT_TRUE(b[0] >= 0 && b[1] >= 0 && b[2] >= 0 && b[3] >= 0) << s.name;
            EXPECT_LE(b[0] + b[2], s.w) << s.name << ": left + right";
            EXPECT_LE(b[1] + b[3], s.h) << s.name << ": bottom + top";
        }
    }
}

// Bilinear filtering at a sprite's edge reads the apron: it must repeat the edge, or a
// neighbour (or clear black) bleeds in.
TEST(SpriteAtlas, ApronRepeatsTheSpritesEdgePixels) {
    for (const auto& a : Load().atlases) {
        // The loops below run over the JSON's size while At indexes by the PNG's, so a mismatch
        // could read outside the pixels.
        if (a.pngWidth != a.width || a.pngHeight != a.height) continue;  // reported above
        for (const auto& s : a.sprites) {
            int wrong = 0;
            for (int y = s.y - kApron; y < s.y + s.h + kApron; ++y) {
                for (int x = s.x - kApron; x < s.x + s.w + kApron; ++x) {
                    if (x >= s.x && x < s.x + s.w && y >= s.y && y < s.y + s.h) continue;
                    // Aprons that leave the image are reported by the position test. Here those
                    // pixels are passed over because they cannot be read.
                    if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
                    // Clamping finds the nearest pixel of the sprite. For x 10 and w 20, column 8
                    // compares with 10 and column 31 with 29, and the apron's corners compare with
                    // the sprite's corner pixel.
                    const int ex = std::clamp(x, s.x, s.x + s.w - 1), ey = std::clamp(y, s.y, s.y + s.h - 1);
                    if (!std::equal(a.At(x, y), a.At(x, y) + 4, a.At(ex, ey))) ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0) << a.file << " " << s.name << ": apron pixels that do not repeat the edge";
        }
    }
}

TEST(SpriteAtlas, EverySpriteShowsSomething) {
    for (const auto& a : Load().atlases) {
        if (a.pngWidth != a.width || a.pngHeight != a.height) continue;
        for (const auto& s : a.sprites) {
            bool visible = false;
            for (int y = s.y; y < s.y + s.h && !visible; ++y) {
                // Both loop conditions test visible, so the scan stops at the first pixel with any
                // alpha and a later clear pixel cannot overwrite the result.
                for (int x = s.x; x < s.x + s.w && !visible; ++x) visible = a.At(x, y)[3] > 0;
            }
            EXPECT_TRUE(visible) << a.file << " " << s.name << " is fully transparent";
        }
    }
}

// The sprite wrappers switch a name to name + "_English" in place, so a twin must
// exist for its default and take the same size and slicing.
TEST(SpriteAtlas, EnglishTwinsMatchTheirDefaultSprite) {
    std::map<std::string, Sprite> all;
    for (const auto& a : Load().atlases) {
        for (const auto& s : a.sprites) all[s.name] = s;
    }
    const std::string suffix = "_English";
    int twins = 0;
    for (const auto& [name, s] : all) {
        // The length test comes first because the subtraction is unsigned and would wrap for short
        // names. It also leaves out a name that is nothing but the suffix.
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
        ++twins;
        const auto base = all.find(name.substr(0, name.size() - suffix.size()));
        ASSERT_NE(base, all.end()) << name << " has no default sprite";
        EXPECT_EQ(s.w, base->second.w) << name;
        EXPECT_EQ(s.h, base->second.h) << name;
        EXPECT_TRUE(std::equal(s.border, s.border + 4, base->second.border)) << name;
    }
    // Guards against passing with no twin found, for example after a change of suffix.
    EXPECT_GT(twins, 0);
}

// Both ends are included: from 0 to 9 gives ten names.
std::vector<std::string> Numbered(const std::string& prefix, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

TEST(SpriteAtlas, NamesTheScreensAskForArePresent) {
    std::set<std::string> have;
    for (const auto& a : Load().atlases) {
        for (const auto& s : a.sprites) have.insert(s.name);
    }
    std::vector<std::string> needed = {
        // named by the screens
        "rank_star", "rank_star_none", "on_button", "off_button", "icon_exclamation_mark", "icon_nocar",
        "common_yes", "common_no", "pause_back_button", "common_rating_now", "common_later", "common_underlay",
        "common_yes_English", "common_no_English", "pause_back_button_English", "common_rating_now_English",
        "common_later_English", "number_minus",
        // drawn for what the screens show without naming
        "panel", "dialog_frame", "toast_back", "icon_coin", "icon_cash", "icon_gear", "icon_home", "icon_close",
        "icon_lock", "icon_check", "icon_arrow_left", "icon_arrow_right", "icon_arrow_up", "icon_arrow_down",
        "icon_play", "icon_video", "icon_gift", "icon_crown", "icon_chest", "icon_roulette", "icon_car",
        "icon_speech_balloon", "icon_question", "progress_bar_frame", "progress_bar_fill", "white_square",
        "white_dot", "button_option", "button_home", "button_close", "button_play_English", "button_next_English",
        "button_retry_English", "button_no_thanks_English", "roulette_board", "roulette_arrow", "afterglow",
        "result_banner_English", "perfect_banner_English", "treasure_box_coin", "treasure_box_stage3",
        "joystick_base", "joystick_knob", "guide_arrow", "speech_balloon", "select_frame",
    };
    for (const auto& family : {Numbered("NationalFlag_", 0, 19), Numbered("loading_obj_", 0, 4), Numbered("number_", 0, 9),
                               Numbered("crusher_icon_", 0, 37), Numbered("bg_icon_", 0, 9), Numbered("bg_preview_", 0, 9),
                               Numbered("treasure_box_boss_", 0, 19), Numbered("minigame_preview_", 0, 12)}) {
        needed.insert(needed.end(), family.begin(), family.end());
    }
    // The number font names its sprites after the characters themselves, so these are one-letter
    // names.
    for (const char* ch : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "-", "+"}) needed.emplace_back(ch);
    for (const auto& name : needed) EXPECT_TRUE(have.count(name)) << "missing sprite " << name;
}

// Same input, same bytes: a second run of the generator into a fresh folder writes
// exactly what the build wrote.
TEST(SpriteAtlas, GeneratorOutputIsDeterministic) {
    // The generator is looked for beside the game's binary. Where it was not built the test is
    // skipped, not failed.
    const fs::path generator = fs::path(CRUSHLINE_BINARY).parent_path() / "assetgen_atlas";
    if (!fs::exists(generator)) GTEST_SKIP() << "no generator at " << generator;
    // The process id keeps parallel runs apart, and clearing the folder first means that leftovers
    // cannot stand in for fresh output.
    const fs::path out = fs::temp_directory_path() / ("atlas_rerun_" + std::to_string(::getpid()));
    fs::remove_all(out);
    const std::string cmd = "\"" + generator.string() + "\" \"" + out.string() + "\" > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    // Reads in binary mode so that no byte is translated. A file that cannot be opened yields an
    // empty string, which differs from any real atlas file.
    auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    int compared = 0;
    for (const auto& a : Load().atlases) {
        for (const std::string& file : {a.file, a.doc.at("image").get<std::string>()}) {
            EXPECT_EQ(bytes(UiDir() / file), bytes(out / file)) << file << " differs between runs";
            ++compared;
        }
    }
    EXPECT_GT(compared, 0);
    fs::remove_all(out);
}

}  // namespace
