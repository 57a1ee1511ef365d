/*
 * Sends a single id to the game server, wrapped in a list.
 */
#include "Classes/Controller/CDNController.h"

#include "Classes/Plugin/SFSClient.h"

void CDNController::getCDNFromServer(const std::string& id) {
    SFSClient::getInstance()->send({"gcdn", {{"ids", ValueVector{id}}}});
}
