// A random campaign against the readers of the data files: the shipped files,
// broken at random (bytes flipped, cut or repeated; values swapped for numbers no
// double holds, huge whole numbers, deep nesting, wrong kinds, long texts), are
// handed to every reader. Each must answer: either the file is taken, or it is
// refused with a message that starts with the file's name. Nothing may crash or
// trip the sanitizers.
//
// A short campaign runs with the tests; CRUSHLINE_FUZZ_SECONDS=60 runs each file
// kind for a minute (under the sanitizer build, for a real search).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "content/Settings.h"
#include "content/bonus/BonusData.h"
#include "content/carwash/ShopDataFile.h"
#include "content/minigame/MiniGameData.h"
#include "content/stage/CatalogueData.h"
#include "content/stage/StageDataFile.h"
#include "engine/app/Settings.h"
#include "engine/resources/Resources.h"
#include "engine/ui/SpriteCollection.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Binary mode keeps the bytes exactly as stored. A file that cannot be opened reads as empty text,
// with no error raised here.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary, so it is flushed and closed at the end of the statement. The reader
// called next therefore sees the whole mutant, and truncation leaves no tail of a longer one
// before it.
void WriteText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary | std::ios::trunc) << text; }

// Seconds of campaign per file kind, or 0 for the short one of the normal run.
double CampaignSeconds() {
    const char* s = std::getenv("CRUSHLINE_FUZZ_SECONDS");
    // Text that is not a number gives 0 and so the short run. A negative value ends there too,
    // because Campaign tests for more than 0.
    return s ? std::atof(s) : 0.0;
}

// Makes one broken copy per call, always from the text it is given, so damage does not pile up
// from mutant to mutant. The generator is the only state kept between calls: the same seed and the
// same order of calls give the same mutants, and one more Pick anywhere changes all that follow.
class Mutator {
public:
    explicit Mutator(uint32_t seed) : rng_(seed) {}

    std::string Mutate(const std::string& text) {
        // One mutant in five is damaged as bytes and one in five gets a spliced number. The other
        // three are edited as a tree and stay well-formed JSON, so they get past the parser to the
        // checks on fields and ranges.
        switch (Pick(5)) {
            case 0: return Bytes(text);
            case 1: return Splice(text);
            default: {
                // The false turns exceptions off: text that does not parse comes back as a
                // discarded value, and bytes are broken instead.
                json doc = json::parse(text, nullptr, false);
                if (doc.is_discarded()) return Bytes(text);
                // One to three edits fall on the same tree, so a later one may land inside what an
                // earlier one put there.
                for (int n = 1 + Pick(3); n > 0; --n) Tree(doc);
                return doc.dump(Pick(2) ? -1 : 1);
            }
        }
    }

private:
    // Gives 0 to n - 1, both included. n must be at least 1, as the distribution needs a lower
    // bound no higher than its upper one; callers picking from a container or text must know it is
    // not empty.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    std::string Bytes(std::string t) {
        // One to eight edits. A cut at position 0 or an erase may leave nothing, and the loop must
        // then stop, since there is no position left to pick.
        for (int n = 1 + Pick(8); n > 0 && !t.empty(); --n) {
            const size_t at = static_cast<size_t>(Pick(static_cast<int>(t.size())));
            switch (Pick(4)) {
                case 0: t[at] = static_cast<char>(Pick(256)); break;
                // Erasing 1 to 16 bytes near the end takes only what is there.
                case 1: t.erase(at, static_cast<size_t>(1 + Pick(16))); break;
                // Up to 63 bytes are put in front of themselves, so the run appears twice: "abc"
                // doubled at 0 with length 2 becomes "ababc".
                case 2: t.insert(at, t.substr(at, static_cast<size_t>(Pick(64)))); break;
                default: t.resize(at); break;
            }
        }
        return t;
    }

    // Text no tree can hold: an exponent past any double, or nesting far too deep,
    // put where a number stands.
    std::string Splice(std::string t) {
        // The search runs from a random place to the end and may stop at a digit inside a string.
        // With no digit after that place the text goes back unchanged, and the reader should take
        // it.
        const size_t digit = t.find_first_of("0123456789", static_cast<size_t>(Pick(static_cast<int>(t.size()))));
        if (digit == std::string::npos) return t;
        // The exponent goes right behind the first digit found, so 3 becomes 3e400, while 1.5
        // becomes 1e400.5, which is not even a number.
        if (Pick(2)) return t.insert(digit + 1, Pick(2) ? "e400" : "e-999999999999");
        // 20 to 100019 levels, so both modest nesting and nesting that would exhaust a recursive
        // reader's stack come up.
        const size_t depth = static_cast<size_t>(20 + Pick(100000));
        return t.replace(digit, 1, std::string(depth, '[') + "1" + std::string(depth, ']'));
    }

    // A node of the tree, chosen by a random walk from the root.
    json* Node(json& doc) {
        json* at = &doc;
        // Each step stops with a chance of one in four, so the root itself is picked that often
        // and a whole document can be replaced. Scalars and empty containers end the walk. The
        // pointer leads into the tree and holds only until the tree is changed around it.
        while ((at->is_object() || at->is_array()) && !at->empty() && Pick(4) != 0) {
            auto it = at->begin();
            std::advance(it, Pick(static_cast<int>(at->size())));
            at = &*it;
        }
        return at;
    }

    json Strange() {
        std::string deep;
        switch (Pick(14)) {
            // Close to the largest double: finite here, but infinite once multiplied by ten or
            // narrowed to float.
            case 0: return json::parse("1e308");
            case 1: return -0.0;
            // The largest unsigned 64-bit number, which turns negative when read as a signed one.
            case 2: return json::parse("18446744073709551615");
            // The lowest signed 64-bit number. It is parsed from text because C++ reads the minus
            // sign apart from the digits, and the digits alone do not fit the signed type.
            case 3: return json::parse("-9223372036854775808");
            // One more than a 32-bit int holds.
            case 4: return 2147483648LL;
            case 5: return nullptr;
            case 6: return json::array();
            case 7: return json::object();
            case 8: return std::string(static_cast<size_t>(Pick(5000)), 'x');
            // Has the shape of a colour, but G is no hexadecimal digit.
            case 9: return "#GGGGGG";
            case 10: return true;
            // Too small for a normal double, and zero once narrowed to float.
            case 11: return Pick(2) ? 1e-320 : -1e-320;
            case 12: {
                json v = 1;
                // Wraps the value 40 times: 1, [1], [[1]] and so on. Naming array() keeps a
                // one-element brace list from being taken as a plain copy.
                for (int i = 0; i < 40; ++i) v = json::array({v});
                return v;
            }
            default: return Pick(1000) - 500;
        }
    }

    void Tree(json& doc) {
        json* n = Node(doc);
        // An edit that does not suit the node falls through to the next: dropping a member needs a
        // filled object, repeating an element needs a filled array, and replacing works on any
        // node. So every call makes an edit.
        switch (Pick(5)) {
            case 0:
                if (n->is_object() && !n->empty()) {
                    auto it = n->begin();
                    std::advance(it, Pick(static_cast<int>(n->size())));
                    n->erase(it.key());
                    return;
                }
                [[fallthrough]];
            case 1:
                if (n->is_array() && !n->empty()) {
                    n->push_back((*n)[static_cast<size_t>(Pick(static_cast<int>(n->size())))]);
                    return;
                }
                [[fallthrough]];
            default: *n = Strange();
        }
    }

    std::mt19937 rng_;
};

// Runs mutants of `original` through `read` (which answers the reader's message,
// empty when the file was taken) for the campaign's time or `shortRuns` mutants.
void Campaign(const std::string& original, uint32_t seed, int shortRuns, const std::string& mustStart,
              const std::function<std::string(const std::string&)>& read) {
    Mutator m(seed);
    const double seconds = CampaignSeconds();
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int runs = 0, refused = 0;
    // With a time set, the clock alone ends the loop and shortRuns is ignored. The seed is fixed,
    // so a failing mutant can be reached again by its number.
    for (; seconds > 0 ? std::chrono::steady_clock::now() < until : runs < shortRuns; ++runs) {
        const std::string mutant = m.Mutate(original);
        const std::string message = read(mutant);
        if (message.empty()) continue;
        ++refused;
        // rfind from position 0 can match only at the very start, which makes it a prefix test. A
        // failed assertion leaves Campaign alone; the calling test goes on with its next file.
        ASSERT_EQ(message.rfind(mustStart, 0), 0u) << "mutant " << runs << ": " << message;
        ASSERT_EQ(message.find('\0'), std::string::npos);
    }
    ::testing::Test::RecordProperty("mutants", runs);
    // Of 80 mutants, at least 21 must be refused, since 80 / 4 is 20 and the test asks for more.
    EXPECT_GT(refused, runs / 4) << "the mutants hardly ever break the file: the campaign tests little";
}

}  // namespace

TEST(DataFuzz, CatalogueFilesAreTakenOrRefusedByName) {
    for (const char* file : {"crushers.json", "backgrounds.json", "characters.json"}) {
        SCOPED_TRACE(file);
        testing_support::TempDir dir;
        // The reader is given the folder, so all the files stand in it while one is broken. The
        // new folder for each round keeps the others whole, and a refusal must name the broken
        // one.
        for (const char* f : {"crushers.json", "backgrounds.json", "characters.json"})
            fs::copy_file(fs::path(content::DataDir()) / f, dir.path() / f);
        const std::string original = ReadText(dir.path() / file);
        Campaign(original, 11, 80, file, [&](const std::string& mutant) {
            WriteText(dir.path() / file, mutant);
            content::stage::CatalogueData data;
            std::string error;
            return content::stage::LoadCatalogueData(dir.path(), &data, &error) ? std::string() : error;
        });
    }
}

TEST(DataFuzz, StageFileIsTakenOrRefusedByName) {
    testing_support::TempDir dir;
    const std::string original = ReadText(fs::path(content::DataDir()) / "stages.json");
    Campaign(original, 12, 300, "stages.json", [&](const std::string& mutant) {
        WriteText(dir.path() / "stages.json", mutant);
        content::level::StageFile file;
        std::string error;
        return content::level::ReadStageFile(dir.path() / "stages.json", &file, &error) ? std::string() : error;
    });
}

TEST(DataFuzz, ShopFileIsTakenOrRefusedByName) {
    testing_support::TempDir dir;
    const std::string original = ReadText(fs::path(content::DataDir()) / "carwash.json");
    Campaign(original, 15, 200, "carwash.json", [&](const std::string& mutant) {
        WriteText(dir.path() / "carwash.json", mutant);
        content::carwash::ShopLayout shop;
        std::string error;
        return content::carwash::ReadShopFile(dir.path() / "carwash.json", &shop, &error) ? std::string() : error;
    });
}

TEST(DataFuzz, MiniGameFileIsTakenOrRefusedByName) {
    testing_support::TempDir dir;
    const std::string original = ReadText(fs::path(content::DataDir()) / "minigames.json");
    Campaign(original, 16, 200, "minigames.json", [&](const std::string& mutant) {
        WriteText(dir.path() / "minigames.json", mutant);
        content::minigame::MiniGameFile file;
        std::string error;
        return content::minigame::ReadMiniGameFile(dir.path() / "minigames.json", &file, &error) ? std::string()
                                                                                                  : error;
    });
}

TEST(DataFuzz, BonusFilesAreTakenOrRefusedByName) {
    for (const char* file : {"daily_bonus.json", "name_filter.json"}) {
        SCOPED_TRACE(file);
        testing_support::TempDir dir;
        for (const char* f : {"daily_bonus.json", "name_filter.json"})
            fs::copy_file(fs::path(content::DataDir()) / f, dir.path() / f);
        const std::string original = ReadText(dir.path() / file);
        Campaign(original, 17, 200, file, [&](const std::string& mutant) {
            WriteText(dir.path() / file, mutant);
            content::bonus::BonusData data;
            std::string error;
            return content::bonus::LoadBonusData(dir.path(), &data, &error) ? std::string() : error;
        });
    }
}

TEST(DataFuzz, SettingsFileIsTakenOrRefusedByName) {
    testing_support::TempDir dir;
    const fs::path config = dir.path() / "settings.json";
    const std::string original = ReadText(fs::path(content::DataDir()) / "settings.json");
    // This reader gets a path as text, and its messages must start with that whole path, not just
    // the file's name.
    Campaign(original, 13, 300, config.string(), [&](const std::string& mutant) {
        WriteText(config, mutant);
        std::string error;
        const bool ok = content::LoadSettings(config.string(), {}, &error);
        // A value the game refuses names the setting rather than the file.
        if (!ok && error.rfind("setting '", 0) == 0) return std::string();
        return ok ? std::string() : error;
    });
    // Reached even when an assertion in Campaign fails, as that returns from Campaign only.
    eng::Settings::Clear();
}

TEST(DataFuzz, SpriteAtlasIsTakenOrRefusedByName) {
    const auto atlas = eng::Resources::Find("ui/ui_common.json");
    // Stops the test before the result is dereferenced below.
    ASSERT_TRUE(atlas);
    testing_support::TempDir dir;
    const fs::path file = dir.path() / "ui_common.json";
    Campaign(ReadText(*atlas), 14, 150, file.string(), [&](const std::string& mutant) {
        WriteText(file, mutant);
        std::string error;
        return eng::SpriteCollection::LoadFile(file, &error) ? std::string() : error;
    });
}
