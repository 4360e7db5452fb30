// The debug flag and the video-recording switches.
//
// The debug flag comes from the command line (--debug) and is never stored. The two
// recording switches are settings-store ints that only the debug tools write: with
// recording on and the interface off, the screens hide their controls so that clean
// footage can be captured.
#pragma once

namespace game {

class DebugManager {
public:
    DebugManager() = delete;

    static bool IsDebug();
    static void SetDebug(bool debug);

    // "PREF_IS_RECORD_VIDEO" == 1 (absent: 0).
    static bool IsRecordVideo();
    // "PREF_IS_SHOW_UI" == 1 (absent: 1).
    static bool IsShowUI();

    // The debug menu's switches: each writes its key and saves at once.
    static void SetRecordVideo(bool on);
    static void SetShowUI(bool on);
    // The stage a recording plays ("PREF_DEBUG_OBJECT_NO").
    static void SetRecordStage(int stageNo);
};

}  // namespace game
