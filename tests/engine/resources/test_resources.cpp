/*
 * Checks how sound clips are found by name, decoded and shared, both at once and over frames. Each
 * test runs against a temporary asset root that the fixture fills with small generated WAV files,
 * so a clip's name is its path below sounds without the extension. The blocking tests call the
 * loader directly, while the asynchronous one lets coroutines poll their requests frame by frame
 * and compares the outcome with a blocking load.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTestClips.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "support/Headless.h"

using namespace eng;
using audio_test::WavBytes;
using audio_test::WriteFile;
using testing_support::HeadlessTest;
using testing_support::TempDir;

namespace {

// A test asset folder, with the real one put back afterwards.
class ResourcesTest : public HeadlessTest {
protected:
    // The old root is read before it is replaced, because TearDown can only put back what was
    // saved here.
    void SetUp() override {
        HeadlessTest::SetUp();
        saved_ = Resources::AssetRoot();
        Resources::SetAssetRoot(dir_.path());
        WriteFile(dir_.path() / "sounds/beep.wav", WavBytes(16, 1, 44100, 4410));
        WriteFile(dir_.path() / "sounds/Girl/hello.wav", WavBytes(16, 1, 22050, 2205));
        WriteFile(dir_.path() / "sounds/wide.wav", WavBytes(16, 2, 48000, 4800));
        WriteFile(dir_.path() / "sounds/old.wav", WavBytes(8, 1, 11025, 1103));
        // Named like a sound but holding plain text, so the file is found and it is the decoding
        // that has to fail.
        WriteFile(dir_.path() / "sounds/notes.wav", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'});
        // Lies beside sounds, not in it: "../secret" leads to a real, playable file, so a null
        // answer means the name was refused and not that nothing was there.
        WriteFile(dir_.path() / "secret.wav", WavBytes(16, 1, 44100, 441));
    }
    void TearDown() override {
        Resources::SetAssetRoot(saved_);
        HeadlessTest::TearDown();
    }

    TempDir dir_;
    std::filesystem::path saved_;
};

TEST_F(ResourcesTest, LoadsClipsByNameInAnyPcmLayout) {
    struct Case {
        const char* name;
        int channels;
        int frequency;
        float seconds;
    } cases[] = {
        {"beep", 1, 44100, 0.1f},
        {"Girl/hello", 1, 22050, 0.1f},  // voices live in folders
        {"wide", 2, 48000, 0.1f},
        {"old", 1, 11025, 0.1f},  // 8-bit becomes 16-bit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = Resources::Load<AudioClip>(c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.frequency);
        // The tolerance is needed for "old": 1103 samples at 11025 Hz last 0.10005 s, not exactly
        // 0.1 s.
        EXPECT_NEAR(clip->length(), c.seconds, 1e-3);
    }
    EXPECT_EQ(Resources::Load<AudioClip>("Girl/hello")->name(), "hello");
    // 8-bit samples are centred on 128: the converted ramp starts at silence.
    EXPECT_EQ(Resources::Load<AudioClip>("old")->samples()[0], 0);
    // One file, one clip, while it is held.
    EXPECT_EQ(Resources::Load<AudioClip>("beep"), Resources::Load<AudioClip>("beep"));
}

TEST_F(ResourcesTest, MissingNotAudioAndUnsafeNamesAnswerNull) {
    testing::internal::CaptureStderr();
    // "Girl/../../secret" starts in a real folder and still ends at secret.wav, so looking only at
    // the front of a name would let it through.
    for (const char* name : {"nothing", "notes", "../secret", "Girl/../../secret", "/etc/passwd", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Resources::Load<AudioClip>(name), nullptr);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("sound not found: sounds/nothing.wav"), std::string::npos);
    EXPECT_NE(log.find("not a sound file"), std::string::npos);
    EXPECT_NE(log.find("refused sound name \"../secret\""), std::string::npos);
    EXPECT_FALSE(Resources::Find("../secret.wav"));
    // Find goes by paths from the asset root, extension included, so the file that is out of
    // bounds as a sound name is a proper answer here.
    EXPECT_TRUE(Resources::Find("secret.wav"));
}

namespace {
class Loader : public Behaviour {
public:
    std::string name;
    uint64_t askedIn = 0, doneIn = 0;
    std::shared_ptr<AudioClip> clip;
    bool finished = false;
    void Start() override { StartCoroutine(Run()); }
    // Polls once per frame and notes the frame of asking and the first frame in which the request
    // is seen done. A sound that cannot be loaded must complete as well, or this loop would never
    // end.
    Task Run() {
        askedIn = Time::FrameCount();
        auto request = Resources::LoadAsync<AudioClip>(name);
        while (!request->isDone()) co_await NextFrame();
        doneIn = Time::FrameCount();
        clip = request->asset();
        finished = true;
    }
};
}  // namespace

TEST_F(ResourcesTest, AsyncLoadsCompleteOnTheNextFrame) {
    auto* found = GameObject::Create("a")->AddComponent<Loader>();
    // Setting the name after AddComponent is early enough, because Start reads it only in the
    // first frame.
    found->name = "beep";
    auto* missing = GameObject::Create("b")->AddComponent<Loader>();
    missing->name = "nothing";
    testing::internal::CaptureStderr();
    // This frame runs both Starts, which place the requests; neither may complete within it, hence
    // two pending.
    Frames(1);
    EXPECT_FALSE(found->finished);
    EXPECT_EQ(Resources::PendingCount(), 2u);
    Frames(1);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(found->finished);
    EXPECT_EQ(found->doneIn, found->askedIn + 1);
    ASSERT_NE(found->clip, nullptr);
    EXPECT_EQ(found->clip, Resources::Load<AudioClip>("beep"));  // the same clip as a load now
    ASSERT_TRUE(missing->finished);
    EXPECT_EQ(missing->clip, nullptr);
    EXPECT_EQ(Resources::PendingCount(), 0u);

    // Unpolled requests finish too, in the next frame.
    auto request = Resources::LoadAsync<AudioClip>("wide");
    Frames(1);
    EXPECT_EQ(Resources::PendingCount(), 0u);
    EXPECT_TRUE(request->isDone());
    EXPECT_NE(request->asset(), nullptr);
}

}  // namespace
