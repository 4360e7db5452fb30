// The game's settings: content/data/settings.json, then an optional config file,
// then KEY=VALUE pairs from the command line (later ones win).
#pragma once

#include <string>
#include <vector>

namespace content {

// The folder of the game's data files (content/data).
std::string DataDir();

// Loads the defaults, `configFile` (when not empty) and `overrides` (later ones
// win), refuses a key the defaults file does not have, and checks every value
// the game reads: the privacy address is http or https, numbers are in range,
// switches are true or false. On a fault answers false with a message naming the
// file or the key in *error. Starts from no settings at all.
bool LoadSettings(const std::string& configFile, const std::vector<std::string>& overrides, std::string* error);

}  // namespace content
