// The resource names of the game's sound clips, in the index order of
// AudioManager's enums. The sound generator (tools/assetgen/sounds) writes one
// file per name from this same list, so a renamed clip cannot go missing
// quietly. Header-only and free of engine types for that reason.
//
// Files: assets/sounds/<name>.wav for effects and music, and the voice folders
// below for voices.
#pragma once

#include <array>
#include <string_view>

namespace game::clips {

inline constexpr std::array<std::string_view, 12> SE_NAMES = {
    "se_button_common",  // BUTTON_COMMON: a soft click
    "se_cancel",         // CANCEL: a falling two-note blip
    "se_score_in",       // SCORE_IN: a two-note chime
    "se_cracker",        // CRACKER: a party-popper burst
    "se_cheer_joy",      // CHEER_JOY: a small crowd cheering
    "se_unlock",         // UNLOCK: a rising jingle
    "se_result_score_up",  // RESULT_SCORE_UP: a counter tick
    "se_crusher_move",   // CRUSHER_MOVE: the crusher's whoosh
    "se_crush_normal",   // CRUSH_NORMAL: a crunchy thud
    "se_crush_metal",    // CRUSH_METAL: a metal clang
    "se_crush_heavy_metal",  // CRUSH_HEAVY_METAL: a heavy metal crash
    "se_crush_glass",    // CRUSH_GLASS: glass breaking
};

inline constexpr std::array<std::string_view, 2> BGM_NAMES = {
    "bgm_main_game",  // MAIN_GAME: the upbeat play loop
    "bgm_menu",       // MENU: the relaxed menu loop
};

// Loaded from these folders: "Girl/" + name.
inline constexpr std::string_view VOICE_GIRL_FOLDER = "Girl/";
inline constexpr std::string_view VOICE_BOY_FOLDER = "Boy/";

inline constexpr std::array<std::string_view, 11> VOICE_GIRL_NAMES = {
    "voice_ball",     "voice_change", "voice_foul",  "voice_fourball", "voice_gameset", "voice_homerun",
    "voice_kickerout", "voice_out",   "voice_playball", "voice_safe",  "voice_strike",
};

// The boy's voice set is empty.
inline constexpr std::array<std::string_view, 0> VOICE_BOY_NAMES = {};

}  // namespace game::clips
