// Screen captures the game asks for (a debug tool holds a key to take one): a
// request made during a frame is written once that frame has been drawn, as a
// PNG in the data folder. Only a plain file name is taken, so a capture can
// never write outside that folder. Without a window (headless runs) there is
// nothing to capture and the request is dropped with a log line.
#pragma once

#include <optional>
#include <string>

namespace eng {

class ScreenCapture {
public:
    struct Request {
        std::string fileName;
        int superSize = 1;  // 1: the drawable's own size
    };

    // Asks for a capture of the frame being made. False (and logged) for a name
    // that is empty, has a folder part or is not a .png file.
    static bool CaptureScreenshot(const std::string& fileName, int superSize = 1);
    // The request of this frame, if any, handed over once (the application).
    static std::optional<Request> TakeRequest();
    static bool ValidFileName(const std::string& fileName);
};

}  // namespace eng
