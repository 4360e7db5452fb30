// What the sound generator draws, list by list, in the index order of the
// game's clip name lists (game/core/AudioManagerClips.h).
#pragma once

#include <vector>

#include "Synth.h"

namespace snd {

std::vector<Buffer> Effects();     // SE_NAMES
std::vector<Buffer> MusicLoops();  // BGM_NAMES
std::vector<Buffer> GirlVoices();  // VOICE_GIRL_NAMES

}  // namespace snd
