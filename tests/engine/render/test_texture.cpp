#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/Texture.h"
#include "support/Headless.h"

using namespace eng;

TEST(Texture, SetPixelsRefusesBlocksOutsideAndResizeKeepsWhatFits) {
    auto t = Texture2D::Create(4, 4, Color::Black());
    const uint8_t red[4 * 2 * 2] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    const uint64_t v0 = t->version();
    EXPECT_TRUE(t->SetPixels(2, 2, 2, 2, red));
    t->Apply();
    EXPECT_NE(t->version(), v0);
    EXPECT_EQ(t->GetPixel(3, 3), Color(1, 0, 0, 1));
    EXPECT_EQ(t->GetPixel(1, 1), Color(0, 0, 0, 1));
    EXPECT_FALSE(t->SetPixels(3, 3, 2, 2, red));  // would spill over the corner
    EXPECT_FALSE(t->SetPixels(-1, 0, 1, 1, red));

    t->Resize(8, 8);  // an atlas doubling
    EXPECT_EQ(t->width(), 8);
    EXPECT_EQ(t->GetPixel(3, 3), Color(1, 0, 0, 1));
    EXPECT_EQ(t->GetPixel(7, 7), Color::Clear());
    EXPECT_TRUE(t->SetPixels(6, 6, 2, 2, red));
}

TEST(Texture, PngRoundTripKeepsRowsBottomFirstAndBadFilesAnswerNull) {
    testing_support::TempDir dir;
    // Bottom row red, top row blue.
    const uint8_t px[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    auto t = Texture2D::FromPixels(2, 2, px);
    ASSERT_TRUE(t);
    const auto file = dir.path() / "t.png";
    ASSERT_TRUE(t->SavePng(file));
    auto back = Texture2D::Load(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 2);
    EXPECT_EQ(back->GetPixel(0, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(back->GetPixel(1, 1), Color(0, 0, 1, 1));

    EXPECT_EQ(Texture2D::Load(dir.path() / "missing.png"), nullptr);
    std::ofstream(dir.path() / "junk.png") << "not an image";
    EXPECT_EQ(Texture2D::Load(dir.path() / "junk.png"), nullptr);
    EXPECT_EQ(Texture2D::FromPixels(0, 4, px), nullptr);
}

TEST(TextureDeferred, DecodesOnFirstUseAndReadsLikeALoadedOne) {
    testing_support::TempDir dir;
    const auto png = dir.path() / "pic.png";
    auto made = eng::Texture2D::Create(3, 2, eng::Color(0, 0, 1, 1));
    made->SetPixel(2, 1, eng::Color(1, 0, 0, 1));
    ASSERT_TRUE(made->SavePng(png));

    auto lazy = eng::Texture2D::LoadDeferred(png);
    ASSERT_TRUE(lazy);
    EXPECT_FALSE(lazy->IsDecoded());
    EXPECT_FALSE(lazy->WasDecoded());
    EXPECT_EQ(lazy->width(), 3);
    EXPECT_EQ(lazy->height(), 2);
    EXPECT_EQ(lazy->GetPixel(2, 1), eng::Color(1, 0, 0, 1));
    EXPECT_TRUE(lazy->IsDecoded());
    EXPECT_EQ(lazy->pixels(), eng::Texture2D::Load(png)->pixels());

    EXPECT_FALSE(eng::Texture2D::LoadDeferred(dir.path() / "missing.png"));
}

// The windowed game decodes its pictures in the background and drops the CPU
// copy once the GPU holds it; a reader then gets the same pixels again, and a
// picture changed in code is never dropped (its pixels exist nowhere else).
TEST(TextureDeferred, DecodedAheadAndReleasedPicturesReadTheSame) {
    testing_support::TempDir dir;
    const auto png = dir.path() / "pic.png";
    auto made = eng::Texture2D::Create(64, 32, eng::Color(0, 1, 0, 1));
    made->SetPixel(5, 30, eng::Color(1, 0, 0, 1));
    ASSERT_TRUE(made->SavePng(png));

    eng::Texture2D::SetDecodeAhead(true);
    std::vector<std::shared_ptr<eng::Texture2D>> many;
    for (int i = 0; i < 8; ++i) {
        many.push_back(eng::Texture2D::LoadDeferred(png));
        many.back()->StartDecoding();
    }
    eng::Texture2D::SetDecodeAhead(false);
    many.resize(4);  // some go before the worker reaches them
    for (const auto& t : many) {
        ASSERT_TRUE(t);
        EXPECT_EQ(t->GetPixel(5, 30), eng::Color(1, 0, 0, 1));
        EXPECT_EQ(t->pixels(), made->pixels());
    }

    auto t = many[0];
    const uint64_t version = t->version();
    EXPECT_TRUE(t->ReleasePixels());
    EXPECT_FALSE(t->IsDecoded());
    EXPECT_TRUE(t->WasDecoded());
    EXPECT_FALSE(t->ReleasePixels());  // nothing left to drop
    EXPECT_EQ(t->GetPixel(5, 30), eng::Color(1, 0, 0, 1));
    EXPECT_EQ(t->version(), version);  // the same picture: no new upload

    t->SetPixel(0, 0, eng::Color::Black());
    EXPECT_FALSE(t->ReleasePixels());
    EXPECT_EQ(t->GetPixel(0, 0), eng::Color::Black());
    EXPECT_FALSE(made->ReleasePixels());  // made in code
}
