/*
 * Checks how sprite atlases are read from JSON descriptions: a good file, the refusals, and the
 * lookup by name under the asset root. The tests write small atlas files into a temporary folder
 * and load them from there; the images those files name are not created. LoadFile takes a path and
 * reports failure through a null result and an error text, while Load takes a bare name and goes
 * through the shared asset root and cache, which the last test has to put back.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/resources/Resources.h"
#include "engine/ui/SpriteCollection.h"
#include "support/Headless.h"

using namespace eng;
using testing_support::TempDir;

namespace {

std::filesystem::path Write(const TempDir& dir, const std::string& name, const std::string& json) {
    const auto p = dir.path() / (name + ".json");
    // The stream is a temporary that closes at the end of this statement, so the text is written
    // out before the path is returned. Opening it truncates an existing file, which lets a caller
    // reuse one name.
    std::ofstream(p) << json;
    return p;
}

}  // namespace

TEST(SpriteCollection, LoadsNamedSpritesWithBordersAndBottomUpUVs) {
    TempDir dir;
    const auto p = Write(dir, "ui_main", R"({"image": "ui_main.png", "width": 128, "height": 64, "sprites": [
        {"name": "button", "x": 0, "y": 0, "w": 64, "h": 32, "border": [10, 4, 10, 6]},
        {"name": "coin", "x": 64, "y": 32, "w": 32, "h": 32}]})");
    std::string error;
    auto c = SpriteCollection::LoadFile(p, &error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->name(), "ui_main");
    EXPECT_EQ(c->Count(), 2);
    // Ids are positions in the file's sprite list, counted from 0.
    EXPECT_EQ(c->GetSpriteIdByName("coin"), 1);
    EXPECT_EQ(c->GetSpriteIdByName("nothing"), -1);
    EXPECT_EQ(c->GetSprite(2), nullptr);
    EXPECT_EQ(c->GetSprite(-1), nullptr);
    const SpriteDefinition* b = c->GetSprite(0);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->border, Vector4(10, 4, 10, 6));
    // The top-left sprite of the image is at the top of texture space.
    EXPECT_FLOAT_EQ(b->uvMin.x, 0.0f);
    // Image rows count down from the top and v counts up from the bottom, so rows 0 to 32 of 64
    // become v from 1 - 32 / 64 = 0.5 to 1.
    EXPECT_FLOAT_EQ(b->uvMin.y, 0.5f);
    EXPECT_FLOAT_EQ(b->uvMax.x, 0.5f);
    EXPECT_FLOAT_EQ(b->uvMax.y, 1.0f);
    const SpriteDefinition* coin = c->GetSprite(1);
    EXPECT_FLOAT_EQ(coin->uvMin.y, 0.0f);
    EXPECT_FLOAT_EQ(coin->uvMax.y, 0.5f);
}

TEST(SpriteCollection, BadFilesAreRefusedWithTheFileEntryAndField) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    // Two entries fail on a sum: x 6 plus w 4 ends at 10 in an image 8 wide, and borders of 3 and
    // 3 need 6 in a sprite 4 wide. A sprite without a name is reported by its index instead.
    const Case cases[] = {
        {R"({"image": "a.png", "height": 8, "sprites": []})", "\"width\""},
        {R"({"image": "a.png", "width": 8, "height": 8, "sprites": [{"name": "s", "x": 0, "y": 0, "w": 4}]})",
         "sprite \"s\": missing \"h\""},
        {R"({"image": "a.png", "width": 8, "height": 8, "sprites": [{"name": "s", "x": 6, "y": 0, "w": 4, "h": 4}]})",
         "not inside the image"},
        {R"({"image": "a.png", "width": 8, "height": 8, "sprites": [{"name": "s", "x": 0, "y": 0, "w": 4, "h": 4},
            {"name": "s", "x": 4, "y": 4, "w": 4, "h": 4}]})",
         "used twice"},
        {R"({"image": "a.png", "width": 8, "height": 8, "sprites": [
            {"name": "s", "x": 0, "y": 0, "w": 4, "h": 4, "border": [3, 0, 3, 0]}]})",
         "\"border\" does not fit"},
        {R"({"image": "../secret.png", "width": 8, "height": 8, "sprites": []})", "beside the atlas"},
        {R"({"image": "a.png", "width": 8, "height": 8, "sprites": [{"x": 0}]})", "sprite 0: missing \"name\""},
        {R"(not json)", "not valid JSON"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const auto p = Write(dir, "bad", c.json);
        std::string error;
        EXPECT_FALSE(SpriteCollection::LoadFile(p, &error)) << c.json;
        EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(SpriteCollection, LoadFindsAtlasesUnderTheAssetRootOnce) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "ui");
    std::ofstream(dir.path() / "ui" / "icons.json")
        << R"({"image": "icons.png", "width": 4, "height": 4, "sprites": [{"name": "dot", "x": 0, "y": 0, "w": 4, "h": 4}]})";
    // The checks below use EXPECT, which carries on after a failure, so the lines that restore the
    // root are still reached.
    const auto previous = Resources::AssetRoot();
    Resources::SetAssetRoot(dir.path());
    // An atlas of the same name cached earlier could otherwise answer in place of the file just
    // written.
    SpriteCollection::ClearCache();
    auto a = SpriteCollection::Load("icons");
    auto b = SpriteCollection::Load("icons");
    EXPECT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_FALSE(SpriteCollection::Load("missing"));
    // Drops the temporary folder's atlas so that later tests are not handed it.
    SpriteCollection::ClearCache();
    Resources::SetAssetRoot(previous);
}
