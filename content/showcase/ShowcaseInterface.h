// The showcase's interface layer: a nine-slice panel with a rich-text title, a
// coin counter, a progress bar filled by a sliding mask and a play button,
// drawn by an interface camera over the belt.
#pragma once

namespace content {

// Names of the interface's key objects (tests find them by name).
inline constexpr const char* kShowcasePanelName = "InterfacePanel";
inline constexpr const char* kShowcaseTitleName = "InterfaceTitle";
inline constexpr const char* kShowcaseButtonName = "PlayButton";

// Builds the interface in the current world; the showcase calls it last.
void BuildShowcaseInterface();

}  // namespace content
