/*
 * Plays the game's sound effects, music and two sets of voices, with one lazily created channel
 * per index. Awake loads the clips and sizes the channel lists, and a coroutine then asks again
 * for clips that failed. Effects have their own short path; music and voices share the Group
 * functions, where Bgm, VoiceGirl and VoiceBoy supply the fields and the rules of a group. A fade
 * is a tween whose values come back through the group's `select`, so that field must name the
 * channel being faded. The switches are read when a sound is about to start, after its delay.
 */
#include "game/core/AudioManager.h"

#include <array>
#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "game/core/AudioManagerClips.h"

namespace game {

using eng::AudioClip;
using eng::AudioSource;
using eng::Ref;

namespace {

// Each count is one past the last index and doubles as the index that means the whole group when
// stopping.
constexpr int SE_MAX = static_cast<int>(AudioManager::SE_INDEX::MAX_NUM);
constexpr int BGM_MAX = static_cast<int>(AudioManager::BGM_INDEX::MAX_NUM);
constexpr int VOICE_GIRL_MAX = static_cast<int>(AudioManager::VOICE_GIRL_INDEX::MAX_NUM);
constexpr int VOICE_BOY_MAX = static_cast<int>(AudioManager::VOICE_BOY_INDEX::MAX_NUM);

constexpr float FADE_IN_TIME = 0.25f;   // seconds, real time
constexpr float FADE_OUT_TIME = 0.5f;   // seconds, real time

// Looked up by enum value, so the order must follow SE_INDEX. The names label the channel objects;
// clips are loaded by another list.
constexpr std::array<std::string_view, SE_MAX> SE_INDEX_NAMES = {
    "BUTTON_COMMON", "CANCEL",       "SCORE_IN",     "CRACKER",     "CHEER_JOY",         "UNLOCK",
    "RESULT_SCORE_UP", "CRUSHER_MOVE", "CRUSH_NORMAL", "CRUSH_METAL", "CRUSH_HEAVY_METAL", "CRUSH_GLASS",
};
constexpr std::array<std::string_view, BGM_MAX> BGM_INDEX_NAMES = {"MAIN_GAME", "MENU"};
constexpr std::array<std::string_view, VOICE_GIRL_MAX> VOICE_GIRL_INDEX_NAMES = {
    "BALL", "CHANGE", "FOUL", "FOURBALL", "GAMESET", "HOMERUN", "KICKEROUT", "OUT", "PLAYBALL", "SAFE", "STRIKE",
};

template <size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, int index) {
    // An index outside the list, MAX_NUM included, reads as NONE.
    return index >= 0 && index < static_cast<int>(N) ? names[static_cast<size_t>(index)] : std::string_view("NONE");
}

void OverIndex() { eng::Log::Error("Over Index"); }

template <size_t N>
std::vector<std::string> Names(const std::array<std::string_view, N>& list) {
    return std::vector<std::string>(list.begin(), list.end());
}

// Every clip of a list, now; the entries that fail stay empty.
std::vector<std::shared_ptr<AudioClip>> LoadAll(const std::vector<std::string>& names, std::string_view folder) {
    // Sized at once so that each clip keeps the index of its name. A failed load leaves a gap and
    // does not shift the later clips.
    std::vector<std::shared_ptr<AudioClip>> clips(names.size());
    for (size_t i = 0; i < names.size(); ++i)
        clips[i] = eng::Resources::Load<AudioClip>(std::string(folder) + names[i]);
    return clips;
}

// Channels not yet created are skipped, so a group that has never played counts as silent.
bool AnyPlaying(const std::vector<Ref<AudioSource>>& objs) {
    for (const auto& ch : objs)
        if (ch && ch->isPlaying()) return true;
    return false;
}

}  // namespace

// One group of channels and the fields that go with it. The references point
// into the manager, so a Group is made on the spot and never kept.
struct AudioManager::Group {
    // Sent along with a fade, so that its later steps can build the group again.
    AUDIO_TYPE type;
    std::vector<Ref<AudioSource>>& objs;
    std::vector<std::shared_ptr<AudioClip>>& clips;
    // The number of indices; as an index it stands for the whole group.
    int max;
    // The channel played last, used by volume changes and restarts.
    int& last;
    // The channel a fade acts on, or `max` for all of them.
    int& select;
    // A reference, so a switch turned off during a wait is seen afterwards.
    const int& flg;
    // Music (and the boy's voices) wait for the group to fall silent before playing.
    bool waitForSilence;
    // Music fades a single channel out only while it plays; voices always do.
    bool fadeOnlyWhenPlaying;
    // A plain function pointer, so the lambdas given for it cannot capture anything.
    std::string_view (*name)(int);
};

// Music waits for silence: a new piece starts only once the playing one has stopped or faded out.
AudioManager::Group AudioManager::Bgm() {
    return {AUDIO_TYPE::BGM, mBgmObjs,   mBgmResources, BGM_MAX, lastBgmNo, selectBgmNo, mBgmFlg, true, true,
            [](int i) { return NameOf(BGM_INDEX_NAMES, i); }};
}
// A girl's voice starts without waiting, so different lines may overlap.
AudioManager::Group AudioManager::VoiceGirl() {
    return {AUDIO_TYPE::VOICE_GIRL, mVoiceGirlObjs, mVoiceGirlResources, VOICE_GIRL_MAX, lastVoiceGirlNo,
            selectVoiceGirlNo,      mVoiceFlg,      false,               false,          [](int i) {
                return NameOf(VOICE_GIRL_INDEX_NAMES, i);
            }};
}
// There is no list of names for these voices, so their channel objects are all called NONE.
AudioManager::Group AudioManager::VoiceBoy() {
    return {AUDIO_TYPE::VOICE_BOY, mVoiceBoyObjs, mVoiceBoyResources, VOICE_BOY_MAX, lastVoiceBoyNo,
            selectVoiceBoyNo,      mVoiceFlg,     true,              false,         [](int) {
                return std::string_view("NONE");
            }};
}

std::string_view AudioManager::SeIndexName(SE_INDEX index) { return NameOf(SE_INDEX_NAMES, static_cast<int>(index)); }
std::string_view AudioManager::BgmIndexName(BGM_INDEX index) {
    return NameOf(BGM_INDEX_NAMES, static_cast<int>(index));
}
std::string_view AudioManager::VoiceGirlIndexName(VOICE_GIRL_INDEX index) {
    return NameOf(VOICE_GIRL_INDEX_NAMES, static_cast<int>(index));
}

// Only copies the name lists; the clips are loaded in Awake.
AudioManager::AudioManager()
    : arrayBgmName(Names(clips::BGM_NAMES)),
      arrayVoiceGirlName(Names(clips::VOICE_GIRL_NAMES)),
      arrayVoiceBoyName(Names(clips::VOICE_BOY_NAMES)),
      arraySeName(Names(clips::SE_NAMES)) {}

// ------------------------------------------------------------------ creation

void AudioManager::Awake() {
    // The manager lives from the first scene to the end of the process.
    transform()->SetParent(nullptr);
    eng::DontDestroyOnLoad(gameObject());

    // With nothing saved yet, each kind of sound starts switched on.
    mBgmFlg = eng::Prefs::GetInt(PREF_BGM_FLG, 1);
    mVoiceFlg = eng::Prefs::GetInt(PREF_VOICE_FLG, 1);
    mSeFlg = eng::Prefs::GetInt(PREF_SE_FLG, 1);
    isLoadResource_ = false;

    // Empty slots, one per index. Channel fills a slot at its first play; the range checks
    // elsewhere rely on these sizes.
    mBgmObjs.assign(BGM_MAX, {});
    mVoiceGirlObjs.assign(VOICE_GIRL_MAX, {});
    mVoiceBoyObjs.assign(VOICE_BOY_MAX, {});
    mSeObjs.assign(SE_MAX, {});

    // This pass blocks until it is through, so the clips it finds are ready when Awake ends.
    mBgmResources = LoadAll(arrayBgmName, "");
    mVoiceGirlResources = LoadAll(arrayVoiceGirlName, clips::VOICE_GIRL_FOLDER);
    mVoiceBoyResources = LoadAll(arrayVoiceBoyName, clips::VOICE_BOY_FOLDER);
    mSeResources = LoadAll(arraySeName, "");

    // Started after the first pass, because it looks for the gaps that pass left.
    StartCoroutine(LoadResourcesAsync());
}

eng::Task AudioManager::LoadResourcesAsync() {
    // Whatever the first pass missed is asked for once more, one request at a time.
    struct List {
        std::vector<std::string>* names;
        std::vector<std::shared_ptr<AudioClip>>* clips;
        std::string_view folder;
    };
    // Each list pairs names with clips by index and uses the same folder as in Awake, so both
    // passes ask for the same paths.
    const List lists[] = {
        {&arrayBgmName, &mBgmResources, ""},
        {&arrayVoiceGirlName, &mVoiceGirlResources, clips::VOICE_GIRL_FOLDER},
        {&arrayVoiceBoyName, &mVoiceBoyResources, clips::VOICE_BOY_FOLDER},
        {&arraySeName, &mSeResources, ""},
    };
    for (const List& list : lists) {
        for (size_t i = 0; i < list.clips->size() && i < list.names->size(); ++i) {
            if ((*list.clips)[i]) continue;
            // The result is stored even if this request fails too; the entry then stays empty and
            // is not asked for again.
            auto request = eng::Resources::LoadAsync<AudioClip>(std::string(list.folder) + (*list.names)[i]);
            while (!request->isDone()) co_await eng::NextFrame();
            (*list.clips)[i] = request->asset();
        }
    }
    // Means that both passes are over, not that each clip was found.
    isLoadResource_ = true;
}

// Gives the channel of an index and creates it on first use. The index must already be checked
// against the group, since `objs` is read without a test; a clip list that is too short only
// yields a channel without a clip.
AudioSource* AudioManager::Channel(std::vector<Ref<AudioSource>>& objs,
                                   const std::vector<std::shared_ptr<AudioClip>>& clips, int index,
                                   std::string_view name) {
    const size_t i = static_cast<size_t>(index);
    const std::shared_ptr<AudioClip> clip = i < clips.size() ? clips[i] : nullptr;
    AudioSource* ch = objs[i].Get();
    if (!ch) {
        // A child of the manager, so the channel goes with it from scene to scene.
        eng::GameObject* go = eng::GameObject::Create(std::string(name), transform());
        ch = go->AddComponent<AudioSource>();
        ch->SetClip(clip);
        objs[i] = ch;
    } else if (!ch->clip() && clip) {
        ch->SetClip(clip);  // the clip arrived with the late load
    }
    // A clip already set is left alone, so repeated plays reuse both the channel and its clip.
    return ch;
}

// ------------------------------------------------------------------ effects

void AudioManager::SePlay(SE_INDEX seIndex, bool loop, float setTime, float volume, float pitch, float delay) {
    // Runs as a coroutine because of the delay; the caller goes on at once and gets no word of an
    // effect that is not played.
    StartCoroutine(SePlayTask(static_cast<int>(seIndex), loop, setTime, volume, pitch, delay));
}

eng::Task AudioManager::SePlayTask(int index, bool loop, float setTime, float volume, float pitch, float delay) {
    co_await eng::Wait(delay);
    // Tested after the delay, so effects switched off in the meantime do not start.
    if (!IsSeFlg()) co_return;
    // The name table and the channel list are both indexed below, so MAX_NUM must be turned away
    // here; only SeStop gives it a meaning.
    if (index < 0 || index >= SE_MAX) {
        OverIndex();
        co_return;
    }
    AudioSource* ch = Channel(mSeObjs, mSeResources, index, SE_INDEX_NAMES[static_cast<size_t>(index)]);
    // The channel is shared by all plays of this effect, so volume and pitch are set anew each
    // time.
    ch->SetVolume(volume);
    ch->SetPitch(pitch);
    // A one-shot, from setTime: a second play of the effect overlaps the first.
    ch->PlayOneShot(ch->clip(), 1.0f, setTime);
    ch->SetLoop(loop);
}

// MAX_NUM stops all effects. A play still waiting out its delay is not cancelled and starts
// afterwards.
void AudioManager::SeStop(SE_INDEX seIndex) {
    const int index = static_cast<int>(seIndex);
    if (index == SE_MAX) {
        for (auto& ch : mSeObjs)
            if (ch) ch->Stop();
        return;
    }
    // MAX_NUM has been dealt with above, so what is left here is truly out of range and gets
    // logged.
    if (index < 0 || index > SE_MAX - 1) {
        OverIndex();
        return;
    }
    if (auto& ch = mSeObjs[static_cast<size_t>(index)]) ch->Stop();
}

bool AudioManager::IsSePlaying(SE_INDEX seIndex) {
    const int index = static_cast<int>(seIndex);
    if (index < 0 || index > SE_MAX - 1) {
        OverIndex();
        return false;
    }
    // An effect that was never played has no channel and counts as not playing.
    const auto& ch = mSeObjs[static_cast<size_t>(index)];
    return ch && ch->isPlaying();
}

void AudioManager::ChangeSePitch(SE_INDEX seIndex, float pitch) {
    const int index = static_cast<int>(seIndex);
    if (index < 0 || index > SE_MAX - 1) {
        OverIndex();
        return;
    }
    // Lasts until the next SePlay of the effect, which sets its own pitch.
    if (auto& ch = mSeObjs[static_cast<size_t>(index)]) ch->SetPitch(pitch);
}

// ------------------------------------------------------------------ switches

void AudioManager::SetSeFlg(int flg) {
    mSeFlg = flg;
    eng::Prefs::SetInt(PREF_SE_FLG, mSeFlg);
    eng::Prefs::Save();
}

// Does not stop or restart the music; a caller that wants this must also use BgmStop or
// RestartPlay.
void AudioManager::SetBgmFlg(int flg) {
    mBgmFlg = flg;
    eng::Prefs::SetInt(PREF_BGM_FLG, mBgmFlg);
    eng::Prefs::Save();
}

// One switch for both sets of voices.
void AudioManager::SetVoiceFlg(int flg) {
    mVoiceFlg = flg;
    eng::Prefs::SetInt(PREF_VOICE_FLG, mVoiceFlg);
    eng::Prefs::Save();
}

// Anything other than 0 turns into 0, and 0 into 1.
void AudioManager::ReverseSeFlg() { SetSeFlg(mSeFlg == 0 ? 1 : 0); }
void AudioManager::ReverseBgmFlg() { SetBgmFlg(mBgmFlg == 0 ? 1 : 0); }
void AudioManager::ReverseVoiceFlg() { SetVoiceFlg(mVoiceFlg == 0 ? 1 : 0); }

// Sets the three switches to one value; each setter saves for itself.
void AudioManager::SetSoundFlg(int flg) {
    SetBgmFlg(flg);
    SetSeFlg(flg);
    SetVoiceFlg(flg);
}

// ------------------------------------------------------- music and voices

eng::Task AudioManager::GroupPlayTask(AUDIO_TYPE type, int index, bool loop, float setTime, float volume,
                                      float delay, bool fade) {
    // The common path of music and voices: wait, check, take the channel, start. Switch and index
    // are tested after the waits, so a bad index is reported late, and not at all while the group
    // is switched off.
    co_await eng::Wait(delay);
    // Built after the delay. A type other than music or the girl's voices falls through to the
    // boy's.
    Group g = type == AUDIO_TYPE::BGM ? Bgm() : type == AUDIO_TYPE::VOICE_GIRL ? VoiceGirl() : VoiceBoy();
    if (g.waitForSilence && AnyPlaying(g.objs)) {
        // Points to the manager's own list and not to the group, so the condition always sees the
        // current channels.
        auto* objs = &g.objs;
        co_await eng::WaitUntil([objs] { return !AnyPlaying(*objs); });
    }
    // Only the value 1 lets sound through. It is read after the silence as well, which may have
    // been long in coming.
    if (g.flg != 1) co_return;
    if (index < 0 || index >= g.max) {
        OverIndex();
        co_return;
    }
    AudioSource* ch = Channel(g.objs, g.clips, index, g.name(index));
    // Before the new fade is started, or it would be killed too. A fade-out left running would
    // pull the volume down and stop the channel when it completes.
    eng::Tween::Kill(ch->gameObject());
    // No completion step: a fade-in must leave the channel playing.
    if (fade) StartFade(ch, 0.0f, volume, FADE_IN_TIME, type, false);
    ch->SetTime(setTime);
    // A fading sound starts silent and the tween raises it to `volume`.
    ch->SetVolume(fade ? 0.0f : volume);
    ch->Play();
    ch->SetLoop(loop);
    // Set only once a sound really starts, so a refused play does not change what a restart or a
    // volume change refers to.
    g.last = index;
    // The fade-in needs this. After a stop of the whole group `select` is still `max`, and
    // GroupFade would then only lower volumes, leaving the new sound at 0.
    g.select = index;
}

void AudioManager::StartFade(AudioSource* channel, float from, float to, float seconds, AUDIO_TYPE type,
                             bool complete) {
    // Captures the type and not a Group, whose references are meant for use on the spot; each step
    // builds the group afresh.
    auto deliver = [this, type](float v) {
        if (type == AUDIO_TYPE::BGM) SetBgmFade(v);
        if (type == AUDIO_TYPE::VOICE_GIRL) SetVoiceGirlFade(v);
        if (type == AUDIO_TYPE::VOICE_BOY) SetVoiceBoyFade(v);
    };
    // Tied to the channel's object so that Kill can find it there, and run in real time so that a
    // slowed or paused game does not hold up the fade.
    eng::TweenHandle h = eng::Tween::Value(channel->gameObject(), from, to, seconds, deliver).SetIgnoreTimeScale();
    // Asked for by fade-outs only, where the end of the fade must stop the channel.
    if (complete) {
        h.OnComplete([this, type] {
            if (type == AUDIO_TYPE::BGM) CompleteFadeBgm();
            if (type == AUDIO_TYPE::VOICE_GIRL) CompleteFadeVoiceGirl();
            if (type == AUDIO_TYPE::VOICE_BOY) CompleteFadeVoiceBoy();
        });
    }
}

void AudioManager::GroupStop(const Group& g, int index, bool fade) {
    // The index `max` means the whole group, and so must be caught before the range check.
    if (index == g.max) {
        if (!fade) {
            for (auto& ch : g.objs)
                if (ch) ch->Stop();
            return;
        }
        // Can be written although the group is const, because the field is a reference into the
        // manager.
        g.select = g.max;
        for (auto& ch : g.objs) {
            if (!ch || !ch->isPlaying()) continue;
            eng::Tween::Kill(ch->gameObject());
            // Each tween runs from 1 to 0 whatever the channel's volume. GroupFade only lowers, so
            // a channel at 0.4 keeps that volume until the value falls below 0.4.
            StartFade(ch.Get(), 1.0f, 0.0f, FADE_OUT_TIME, g.type, true);
        }
        return;
    }
    if (index < 0 || index > g.max - 1) {
        OverIndex();
        return;
    }
    AudioSource* ch = g.objs[static_cast<size_t>(index)].Get();
    // Never played, so there is nothing to stop.
    if (!ch) return;
    if (!fade) {
        ch->Stop();
        return;
    }
    // Names the channel before the fade starts, as both its steps and its completion look it up
    // here.
    g.select = index;
    if (g.fadeOnlyWhenPlaying && !ch->isPlaying()) return;
    eng::Tween::Kill(ch->gameObject());
    // Starts from the present volume, so a channel at 0.4 fades from 0.4 without a jump.
    StartFade(ch, ch->volume(), 0.0f, FADE_OUT_TIME, g.type, true);
}

void AudioManager::GroupFade(const Group& g, float value) {
    if (g.select == g.max) {
        // Fading everything out: only ever lower a channel, never raise a quiet one.
        for (auto& ch : g.objs)
            if (ch && ch->volume() > value) ch->SetVolume(value);
        return;
    }
    // No valid channel is chosen, so the step is dropped without an error.
    if (g.select < 0 || g.select >= g.max) return;
    if (auto& ch = g.objs[static_cast<size_t>(g.select)]) ch->SetVolume(value);
}

void AudioManager::GroupCompleteFade(const Group& g) {
    // The fades of a whole group start together and last equally long, so the first to complete
    // may stop all channels.
    if (g.select == g.max) {
        for (auto& ch : g.objs)
            if (ch) ch->Stop();
        return;
    }
    if (g.select < 0 || g.select >= g.max) return;
    // Goes by the channel chosen now, which need not be the one whose tween has just ended.
    if (auto& ch = g.objs[static_cast<size_t>(g.select)]) ch->Stop();
}

void AudioManager::BgmPlay(BGM_INDEX bgmIndex, bool loop, float setTime, float volume, float /*pitch*/,
                           float delay) {
    // Music is always faded in, over 0.25 s. The pitch argument is not used; ChangeBgmPitch sets
    // it.
    StartCoroutine(GroupPlayTask(AUDIO_TYPE::BGM, static_cast<int>(bgmIndex), loop, setTime, volume, delay, true));
}

// MAX_NUM stops all music.
void AudioManager::BgmStop(BGM_INDEX bgmIndex, bool fade) { GroupStop(Bgm(), static_cast<int>(bgmIndex), fade); }

void AudioManager::BgmVolumeChange(float volume) {
    // Music that has not started yet has no valid number, so the change is dropped and not
    // remembered for later.
    if (lastBgmNo < 0 || lastBgmNo >= BGM_MAX) return;
    if (auto& ch = mBgmObjs[static_cast<size_t>(lastBgmNo)]) ch->SetVolume(volume);
}

bool AudioManager::IsBgmPlaying(BGM_INDEX bgmIndex) {
    const int index = static_cast<int>(bgmIndex);
    if (index < 0 || index > BGM_MAX - 1) {
        OverIndex();
        return false;
    }
    const auto& ch = mBgmObjs[static_cast<size_t>(index)];
    return ch && ch->isPlaying();
}

void AudioManager::ChangeBgmPitch(BGM_INDEX bgmIndex, float pitch) {
    const int index = static_cast<int>(bgmIndex);
    if (index < 0 || index > BGM_MAX - 1) {
        OverIndex();
        return;
    }
    // Stays on the channel for later plays too, since GroupPlayTask does not set a pitch. Before
    // the first play there is no channel and nothing changes.
    if (auto& ch = mBgmObjs[static_cast<size_t>(index)]) ch->SetPitch(pitch);
}

// Starts the last piece from its beginning, looped and at full volume. As with other music it
// first waits for silence, so it does not cut off a piece still playing.
void AudioManager::RestartPlay() { BgmPlay(static_cast<BGM_INDEX>(lastBgmNo), true, 0.0f, 1.0f, 1.0f, 0.0f); }

// Unlike music, a voice fades in only when asked to. The pitch argument is not used;
// ChangeVoicePitch sets it.
void AudioManager::VoicePlay(VOICE_GIRL_INDEX voiceIndex, bool loop, float setTime, float volume, float /*pitch*/,
                             float delay, bool fade) {
    StartCoroutine(
        GroupPlayTask(AUDIO_TYPE::VOICE_GIRL, static_cast<int>(voiceIndex), loop, setTime, volume, delay, fade));
}

// Differs from the girl's voices in one point: the line waits until no other voice of this group
// is sounding.
void AudioManager::VoicePlay(VOICE_BOY_INDEX voiceIndex, bool loop, float setTime, float volume, float /*pitch*/,
                             float delay, bool fade) {
    StartCoroutine(
        GroupPlayTask(AUDIO_TYPE::VOICE_BOY, static_cast<int>(voiceIndex), loop, setTime, volume, delay, fade));
}

void AudioManager::VoiceStop(VOICE_GIRL_INDEX voiceIndex, bool fade) {
    GroupStop(VoiceGirl(), static_cast<int>(voiceIndex), fade);
}

// Stopping or fading out the current voice also lets a waiting one begin.
void AudioManager::VoiceStop(VOICE_BOY_INDEX voiceIndex, bool fade) {
    GroupStop(VoiceBoy(), static_cast<int>(voiceIndex), fade);
}

bool AudioManager::IsVoicePlaying(VOICE_GIRL_INDEX voiceIndex) {
    const int index = static_cast<int>(voiceIndex);
    if (index < 0 || index > VOICE_GIRL_MAX - 1) {
        OverIndex();
        return false;
    }
    // A voice still waiting to start reads as not playing.
    const auto& ch = mVoiceGirlObjs[static_cast<size_t>(index)];
    return ch && ch->isPlaying();
}

bool AudioManager::IsVoicePlaying(VOICE_BOY_INDEX voiceIndex) {
    const int index = static_cast<int>(voiceIndex);
    if (index < 0 || index > VOICE_BOY_MAX - 1) {
        OverIndex();
        return false;
    }
    const auto& ch = mVoiceBoyObjs[static_cast<size_t>(index)];
    return ch && ch->isPlaying();
}

void AudioManager::ChangeVoicePitch(VOICE_GIRL_INDEX voiceIndex, float pitch) {
    const int index = static_cast<int>(voiceIndex);
    if (index < 0 || index > VOICE_GIRL_MAX - 1) {
        OverIndex();
        return;
    }
    // As with music, the pitch outlives the current play.
    if (auto& ch = mVoiceGirlObjs[static_cast<size_t>(index)]) ch->SetPitch(pitch);
}

void AudioManager::ChangeVoicePitch(VOICE_BOY_INDEX voiceIndex, float pitch) {
    const int index = static_cast<int>(voiceIndex);
    if (index < 0 || index > VOICE_BOY_MAX - 1) {
        OverIndex();
        return;
    }
    if (auto& ch = mVoiceBoyObjs[static_cast<size_t>(index)]) ch->SetPitch(pitch);
}

void AudioManager::VoiceVolumeChange(AUDIO_TYPE type, float volume) {
    // Turned away first, since the choice below would take any other type for the boy's voices.
    if (type != AUDIO_TYPE::VOICE_GIRL && type != AUDIO_TYPE::VOICE_BOY) return;
    const Group g = type == AUDIO_TYPE::VOICE_GIRL ? VoiceGirl() : VoiceBoy();
    // Only the voice played last is changed, and only if one has been played.
    if (g.last < 0 || g.last >= g.max) return;
    if (auto& ch = g.objs[static_cast<size_t>(g.last)]) ch->SetVolume(volume);
}

// Repeats the last voice looped, at full volume and without a fade; other types do nothing.
void AudioManager::RestartPlayVoice(AUDIO_TYPE type) {
    if (type == AUDIO_TYPE::VOICE_GIRL)
        VoicePlay(static_cast<VOICE_GIRL_INDEX>(lastVoiceGirlNo), true, 0.0f, 1.0f, 1.0f, 0.0f, false);
    if (type == AUDIO_TYPE::VOICE_BOY)
        VoicePlay(static_cast<VOICE_BOY_INDEX>(lastVoiceBoyNo), true, 0.0f, 1.0f, 1.0f, 0.0f, false);
}

// These six are the ends of StartFade's tweens: each builds its group and passes on a volume step
// or the completion.
void AudioManager::SetBgmFade(float value) { GroupFade(Bgm(), value); }
void AudioManager::CompleteFadeBgm() { GroupCompleteFade(Bgm()); }
void AudioManager::SetVoiceGirlFade(float value) { GroupFade(VoiceGirl(), value); }
void AudioManager::SetVoiceBoyFade(float value) { GroupFade(VoiceBoy(), value); }
void AudioManager::CompleteFadeVoiceGirl() { GroupCompleteFade(VoiceGirl()); }
void AudioManager::CompleteFadeVoiceBoy() { GroupCompleteFade(VoiceBoy()); }

}  // namespace game
