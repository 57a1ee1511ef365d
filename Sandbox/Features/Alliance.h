#pragma once

#include <string>
#include <vector>

#include "Sandbox/Context.h"

// What the other features need of the alliances (Alliance.cpp).

namespace sandbox::alliance {

/// The id of the player's alliance, empty without one.
std::string allianceOf(Context& c);
/// Refuses the command unless the player's rank in the own alliance has the privilege of the "rank" table.
void requirePrivilege(Context& c, int32_t privilege);
/// The player's rank in the alliance (1 to 5; 5 leads), 0 without one.
int64_t rankOf(Context& player);
/// Adds the player to an alliance as a newcomer, as joining an open one does.
void enlist(Context& player, const std::string& allianceId);
/// Takes back what waits for the lord from the alliance that has put him on its blacklist: his applications to it and
/// its invitations of him.
void turnAway(Context& officer, const std::string& allianceId, const std::string& uid);
/// The player's alliance record, refusing a player without one.
Json& ownAlliance(Context& c);
/// The alliance's profile as the player sees it, as its page and the lists show it; refuses an unknown id.
Json profileOf(Context& c, const std::string& allianceId);
/// What the card of the player's alliance shows in chat: its flag, names, leader, members and power; refuses a player
/// without an alliance.
Json cardOf(Context& c);
/// The same card of the alliance of that id as it stands now; null when no alliance has the id.
Json cardOf(Context& c, const std::string& allianceId);
/// Adds to the player's alliance loyalty, or takes from it with a negative amount, never below none.
void giveLoyalty(Context& player, int64_t amount);
/// Tells the player how they stand in their alliance, as the push "pai" does after a change.
void tell(Context& player);
/// The id of the alliance that the world was seeded with under that short name, whatever it is called now; empty when
/// it is gone.
std::string seeded(Context& c, const std::string& foundedAs);
/// Makes a letter from an alliance, named by its "owner_aid", speak for that alliance as it stands: its name, tag and
/// leader, and for an invitation the leader, power, members and banners that the letter shows. False when no alliance
/// has the id.
bool signLetter(Context& recipient, Json& letter);
/// Adds an entry of that kind of the news table to the player's alliance's news, with the values that its text shows,
/// and for the news of a kingdom title the title ("kingdom_title_id") whose icon it shows.
void writeNews(Context& c, int32_t kind, Json localParams, int64_t kingdomTitle = 0);
/// 1 when anyone may join the alliance at once, 0 when it takes applications or the id names none.
int64_t isOpen(Context& c, const std::string& allianceId);
/// The alliance's banner, "banner1" to "banner3", each 0 for an unknown id.
Json bannerOf(Context& c, const std::string& allianceId);
/// The alliance's full name, empty for an unknown id.
std::string nameOf(Context& c, const std::string& allianceId);
/// What the lord of `uid` is called now, from his own record; for a lord unknown here, the name that a record `kept`.
std::string lordName(Context& c, const std::string& uid, const Json& kept = Json());
/// The alliance's tag, empty for an unknown id.
std::string shortNameOf(Context& c, const std::string& allianceId);
/// The ids of the players in an alliance, the leader among them; none for an unknown id.
std::vector<std::string> membersOf(Context& c, const std::string& allianceId);
/// What a lord's tiles on the world map tell of the lord's alliance: its id, tag and name, whether anyone may join it,
/// and the lord's rank in it; nothing for a lord without one.
Json ownerOnMap(Context& owner);

}  // namespace sandbox::alliance
