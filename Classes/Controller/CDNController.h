#pragma once

#include <string>

/// Asks the game server for the addresses of content-server pages.
class CDNController {
public:
    static void getCDNFromServer(const std::string& id);
};
