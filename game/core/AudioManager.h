// Every sound of the game goes through here: effects, music and the two voice
// sets, each index on its own channel (an audio source on a child object named
// after the index, made on the index's first play and kept), and the three
// on/off switches of the option dialog, kept in the settings store.
//
// The screens play only effects: SePlay(index, loop, setTime, volume, pitch,
// delay). Effects start as one-shots, so a second play of the same effect
// overlaps the first instead of cutting it. Music waits for the music before
// it to end and fades in; fades run on real time through the tween library.
//
// Index checks log "Over Index" and do nothing else.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/time/Task.h"
#include "game/core/SingletonCustom.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

namespace game {

class AudioManager : public SingletonCustom<AudioManager> {
public:
    enum class SE_INDEX : int {
        BUTTON_COMMON = 0,
        CANCEL = 1,
        SCORE_IN = 2,
        CRACKER = 3,
        CHEER_JOY = 4,
        UNLOCK = 5,
        RESULT_SCORE_UP = 6,
        CRUSHER_MOVE = 7,
        CRUSH_NORMAL = 8,
        CRUSH_METAL = 9,
        CRUSH_HEAVY_METAL = 10,
        CRUSH_GLASS = 11,
        MAX_NUM = 12,
    };
    enum class BGM_INDEX : int { MAIN_GAME = 0, MENU = 1, MAX_NUM = 2 };
    enum class VOICE_GIRL_INDEX : int {
        BALL = 0,
        CHANGE = 1,
        FOUL = 2,
        FOURBALL = 3,
        GAMESET = 4,
        HOMERUN = 5,
        KICKEROUT = 6,
        OUT = 7,
        PLAYBALL = 8,
        SAFE = 9,
        STRIKE = 10,
        MAX_NUM = 11,
    };
    // The boy's set has no voices.
    enum class VOICE_BOY_INDEX : int { MAX_NUM = 0 };
    enum class AUDIO_TYPE : int { SE = 0, BGM = 1, VOICE_GIRL = 2, VOICE_BOY = 3, NONE = 4, MAX = 5 };

    static constexpr std::string_view PREF_BGM_FLG = "PREF_BGM_FLG";
    static constexpr std::string_view PREF_VOICE_FLG = "PREF_VOICE_FLG";
    static constexpr std::string_view PREF_SE_FLG = "PREF_SE_FLG";

    // The enum value's name, which is also its channel object's name ("CRUSH_GLASS").
    static std::string_view SeIndexName(SE_INDEX index);
    static std::string_view BgmIndexName(BGM_INDEX index);
    static std::string_view VoiceGirlIndexName(VOICE_GIRL_INDEX index);

    // True once every clip has been through the synchronous and the
    // asynchronous load.
    bool IsLoadResource() const { return isLoadResource_; }
    void SetIsLoadResource(bool loaded) { isLoadResource_ = loaded; }

    // The switches: 1 on, anything else off.
    int mBgmFlg = 1;
    int mVoiceFlg = 1;
    int mSeFlg = 1;

    // Channels by index; an entry stays empty until its index first plays.
    std::vector<eng::Ref<eng::AudioSource>> mBgmObjs;
    std::vector<eng::Ref<eng::AudioSource>> mVoiceGirlObjs;
    std::vector<eng::Ref<eng::AudioSource>> mVoiceBoyObjs;
    std::vector<eng::Ref<eng::AudioSource>> mSeObjs;

    // Resource names of the clips, in index order (scene data; the defaults
    // are the generated clips of AudioManagerClips.h). Voices are looked up
    // under "Girl/" and "Boy/".
    std::vector<std::string> arrayBgmName;
    std::vector<std::string> arrayVoiceGirlName;
    std::vector<std::string> arrayVoiceBoyName;
    std::vector<std::string> arraySeName;

    // The loaded clips, in the order of the name lists; a clip that could not
    // be loaded leaves its entry empty.
    std::vector<std::shared_ptr<eng::AudioClip>> mBgmResources;
    std::vector<std::shared_ptr<eng::AudioClip>> mVoiceGirlResources;
    std::vector<std::shared_ptr<eng::AudioClip>> mVoiceBoyResources;
    std::vector<std::shared_ptr<eng::AudioClip>> mSeResources;

    // The last index played, and the index (MAX_NUM: all) the running fade acts on.
    int lastBgmNo = 0;
    int selectBgmNo = 0;
    int lastVoiceGirlNo = 0;
    int selectVoiceGirlNo = 0;
    int lastVoiceBoyNo = 0;
    int selectVoiceBoyNo = 0;

    AudioManager();

    // Effects. The sound starts after `delay` seconds of game time, and never
    // in the frame it was asked for.
    void SePlay(SE_INDEX seIndex, bool loop = false, float setTime = 0.0f, float volume = 1.0f, float pitch = 1.0f,
                float delay = 0.0f);
    // MAX_NUM stops every effect channel.
    void SeStop(SE_INDEX seIndex);
    bool IsSePlaying(SE_INDEX seIndex);
    void ChangeSePitch(SE_INDEX seIndex, float pitch);

    // Switches: each write is stored under its key and saved at once.
    void SetSeFlg(int flg);
    void SetBgmFlg(int flg);
    void SetVoiceFlg(int flg);
    bool IsSeFlg() const { return mSeFlg == 1; }
    bool IsBgmFlg() const { return mBgmFlg == 1; }
    bool IsVoiceFlg() const { return mVoiceFlg == 1; }
    // 1 when it was 0, else 0.
    void ReverseSeFlg();
    void ReverseBgmFlg();
    void ReverseVoiceFlg();
    // All three switches at once.
    void SetSoundFlg(int flg);

    // Music. BgmPlay waits for any playing music to end, then fades the new
    // piece in over 0.25 s of real time. `pitch` is not applied.
    void BgmPlay(BGM_INDEX bgmIndex, bool loop = true, float setTime = 0.0f, float volume = 1.0f, float pitch = 1.0f,
                 float delay = 0.0f);
    // MAX_NUM stops every music channel; `fade` fades out over 0.5 s of real time first.
    void BgmStop(BGM_INDEX bgmIndex, bool fade = false);
    void BgmVolumeChange(float volume);
    bool IsBgmPlaying(BGM_INDEX bgmIndex);
    void ChangeBgmPitch(BGM_INDEX bgmIndex, float pitch);
    // The last music again, looping, from the start, at full volume.
    void RestartPlay();

    // Voices. Girl voices do not wait for each other; boy voices would wait
    // for the boy voice before them, but the set is empty.
    void VoicePlay(VOICE_GIRL_INDEX voiceIndex, bool loop = false, float setTime = 0.0f, float volume = 1.0f,
                   float pitch = 1.0f, float delay = 0.0f, bool fade = false);
    void VoicePlay(VOICE_BOY_INDEX voiceIndex, bool loop = false, float setTime = 0.0f, float volume = 1.0f,
                   float pitch = 1.0f, float delay = 0.0f, bool fade = false);
    void VoiceStop(VOICE_GIRL_INDEX voiceIndex, bool fade = false);
    void VoiceStop(VOICE_BOY_INDEX voiceIndex, bool fade = false);
    bool IsVoicePlaying(VOICE_GIRL_INDEX voiceIndex);
    bool IsVoicePlaying(VOICE_BOY_INDEX voiceIndex);
    void ChangeVoicePitch(VOICE_GIRL_INDEX voiceIndex, float pitch);
    void ChangeVoicePitch(VOICE_BOY_INDEX voiceIndex, float pitch);
    // The volume of the last voice of that set (VOICE_GIRL or VOICE_BOY).
    void VoiceVolumeChange(AUDIO_TYPE type, float volume);
    // The last voice of that set again, looping, from the start, at full volume.
    void RestartPlayVoice(AUDIO_TYPE type);

    // What the fade tweens deliver.
    void SetBgmFade(float value);
    void CompleteFadeBgm();
    void SetVoiceGirlFade(float value);
    void SetVoiceBoyFade(float value);
    void CompleteFadeVoiceGirl();
    void CompleteFadeVoiceBoy();

protected:
    void Awake() override;

private:
    // One group of channels (music, a voice set) and the fields that belong to it.
    struct Group;
    Group Bgm();
    Group VoiceGirl();
    Group VoiceBoy();

    eng::AudioSource* Channel(std::vector<eng::Ref<eng::AudioSource>>& objs,
                              const std::vector<std::shared_ptr<eng::AudioClip>>& clips, int index,
                              std::string_view name);
    eng::Task SePlayTask(int index, bool loop, float setTime, float volume, float pitch, float delay);
    eng::Task GroupPlayTask(AUDIO_TYPE type, int index, bool loop, float setTime, float volume, float delay,
                            bool fade);
    eng::Task LoadResourcesAsync();
    void GroupStop(const Group& g, int index, bool fade);
    void GroupFade(const Group& g, float value);
    void GroupCompleteFade(const Group& g);
    void StartFade(eng::AudioSource* channel, float from, float to, float seconds, AUDIO_TYPE type, bool complete);

    bool isLoadResource_ = false;
};

}  // namespace game
