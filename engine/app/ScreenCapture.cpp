/*
 * Holds at most one capture request between the code that asks for it and the code that takes it.
 */
#include "engine/app/ScreenCapture.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace eng {

namespace {
std::optional<ScreenCapture::Request>& Pending() {
    static std::optional<ScreenCapture::Request> request;
    return request;
}
}  // namespace

bool ScreenCapture::ValidFileName(const std::string& name) {
    // Five characters is the shortest name that can pass, such as "a.png".
    if (name.empty() || name == "." || name == ".." || name.size() < 5) return false;
    if (name.find_first_of("/\\:") != std::string::npos || name.find('\0') != std::string::npos) return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The ending was lowered first, so "Shot.PNG" passes; a leading dot does not.
    return ext == ".png" && name[0] != '.';
}

bool ScreenCapture::CaptureScreenshot(const std::string& fileName, int superSize) {
    if (!ValidFileName(fileName)) {
        Log::Error("screen capture: '" + fileName + "' is not a plain .png file name");
        return false;
    }
    // A second request before the first is taken replaces it, and a size below 1 becomes 1.
    Pending() = Request{fileName, std::max(superSize, 1)};
    return true;
}

std::optional<ScreenCapture::Request> ScreenCapture::TakeRequest() {
    std::optional<Request> r;
    // Swapping with an empty value clears the slot, so a request is handed over once.
    r.swap(Pending());
    return r;
}

}  // namespace eng
