#pragma once

#include <filesystem>
#include <memory>
#include <string>

class SFSPlatformClient;

namespace desktop {

/// Puts the packed content on the search path. A `server` (HOST:PORT) takes the place of the local sandbox's usual
/// address in the settings file, through a copy of that file inside the profile; where the profile takes no writes,
/// in a temporary folder, which it returns for the caller to remove at the end (else it returns an empty path).
std::filesystem::path useContent(const std::filesystem::path& content, const std::filesystem::path& profile,
                                 const std::string& server = "");

/// Gives the game its socket. That closes before the singletons are destroyed, since its thread calls them.
void installSocket(std::shared_ptr<SFSPlatformClient> socket);

/// The packed content of the running program's build.
std::filesystem::path contentFolder();

}  // namespace desktop
