#pragma once

#include <cstdint>
#include <functional>
#include <string>

class TileData;

namespace engine {
class Widget;
}  // namespace engine

/// What the card of a city's or camp's owner shows: name and tag, head and border, badges, figures and the place.
struct OwnerCard {
    std::string name;
    std::string allianceTag;
    std::string allianceFullName;
    /// The name of an uploaded head, which the custom-head server serves as that name and ".png".
    std::string customHead;
    int32_t head = 0;
    std::string headIcon;
    std::string border;
    int64_t power = 0;
    int64_t kills = 0;
    int32_t serverId = 0;
    int32_t x = 0;
    int32_t y = 0;
    /// The alliance rank, whose badge shows from 1 on.
    int32_t rank = 0;
    int32_t vipLevel = 0;
    bool vipActive = false;

    /// The card of the tile's occupant, as the tile tells of it.
    static OwnerCard ofTile(TileData& tile);
};

namespace game::city {

/// "(TAG)name", or the name alone.
std::string ownerLabel(const OwnerCard& card);
/// The number by which players know the kingdom; the server id itself where no battle-server row says otherwise.
int32_t shownKingdom(int32_t serverId);
/// The kingdom's own name where the server list gives one, else "Kingdom {0}" with its shown number.
std::string kingdomName(int32_t serverId);
/// The file of an uploaded head, or empty for a name that could leave the folder of heads.
std::string customHeadFile(const std::string& customHead);

/// Fills the owner's card into the window's root: the texts, the head and border, and the rank and VIP badges lined up
/// after the caption in `badgeRow`. While the uploaded head is being fetched the root carries `windowName`, under
/// which the picture downloader files it (and drops it once the window has told it that it closed).
void fillOwnerCard(engine::Widget* root, engine::Widget* badgeRow, const OwnerCard& card,
                   const std::string& windowName);

/// Runs the action on the main thread's next turn, after the window layer has closed the window that queued it, and
/// then tells analytics that `windowName`'s button `event` was pressed. The action holds ids, never the window.
void queueWindowAction(const std::string& windowName, const std::string& event, std::function<void()> action);

/// The amount written with thousands separators and, when it has one, its fraction: 1,250 or 1.5.
std::string amountText(double amount);

}  // namespace game::city
