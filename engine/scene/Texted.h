// Anything that shows a line of text: labels and text meshes. Code that only
// writes words (a loading label, a counter) holds one of these and does not care
// which kind of label the scene put there.
#pragma once

#include <string>

namespace eng {

class Texted {
public:
    virtual ~Texted() = default;
    virtual const std::string& GetText() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

}  // namespace eng
