/*
 * Turns the data of an occupied world tile into the texts and pictures a city window shows about
 * its owner. A card is first gathered from the tile and the world controller, then written into a
 * widget tree by the fill routine, which gets its kingdom number and name from the small lookups
 * here. Two helpers stand apart from the card: one runs a window's action on the main thread and
 * logs the click, the other formats an amount with up to two decimals.
 */
#include "Classes/View/World/Window/City/CityWindowParts.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Building/AvatarHall/NewBuildingAvatarTableCell.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Widgets/Widget.h"

// Most values come straight from the tile, while the full alliance name, head icon and border are
// worked out by the world controller. Any nonzero VIP status counts as active, whatever the level
// is.
OwnerCard OwnerCard::ofTile(TileData& tile) {
    WorldController* world = WorldController::getInstance();
    return {.name = tile.getOccupiedName(),
            .allianceTag = tile.getOccupiedAllianceName(),
            .allianceFullName = world->getOccupiedAllianceFullName(tile),
            .customHead = tile.getCustomHead(),
            .head = tile.getHead(),
            .headIcon = world->getPlayerIcon(tile),
            .border = world->getPlayerBorder(tile),
            .power = tile.getPower(),
            .kills = tile.getKills(),
            .serverId = tile.getServerId(),
            .x = tile.getX(),
            .y = tile.getY(),
            .rank = tile.getPrivilege(),
            .vipLevel = tile.getVipLevel(),
            .vipActive = tile.getVipStatus() != 0};
}

namespace game::city {

using game::ui::Fill;

std::string ownerLabel(const OwnerCard& card) { return taggedName(card.allianceTag, card.name); }

// Maps a server id to the number players see. An id without a config row is shown as it is.
int32_t shownKingdom(int32_t serverId) {
    const auto row = BattleServerConfig::getBattleServerConfig(serverId);
    return row ? row->getShowServerId() : serverId;
}

// The server's own name is passed through tr, so it may be a text key. With no server data or an
// empty name, the numbered text is built from the shown kingdom instead.
std::string kingdomName(int32_t serverId) {
    const auto server = WorldDataManager::getInstance()->getWorldServerData(serverId);
    if (server && !server->getServerName().empty()) return tr(server->getServerName());
    return tr("300304", std::to_string(shownKingdom(serverId)));
}

std::string customHeadFile(const std::string& customHead) { return customHeadFileName(customHead); }

// A null root does nothing, and a null badgeRow skips only the badges and their layout.
// kingdomName gets the raw server id because it does its own mapping; passing the shown number
// would map it twice.
void fillOwnerCard(engine::Widget* root, engine::Widget* badgeRow, const OwnerCard& card,
                   const std::string& windowName) {
    if (!root) return;
    const std::string shown = std::to_string(shownKingdom(card.serverId));
    game::ui::fill(root, {Fill::key("Label_31", "300300"), Fill::text("Label_41", ownerLabel(card)),
                          Fill::text("Label_32", tr("300301", toThousandSeparatorString(card.power))),
                          Fill::text("Label_33", tr("300302", toThousandSeparatorString(card.kills))),
                          Fill::text("Label_34", tr("300303", card.allianceFullName)),
                          Fill::text("Label_35", kingdomName(card.serverId)),
                          Fill::text("Label_36", tr("300305", shown, std::to_string(card.x), std::to_string(card.y)))});
    // A name from the server becomes a file name: one that could leave the heads' folder shows the plain head.
    if (const std::string file = customHeadFile(card.customHead); !file.empty()) {
        // The root bears windowName only during the download call, then gets its former name back,
        // so code that knows the widget by that name is not disturbed.
        const std::string former = root->getName();
        root->setName(windowName);
        ImageDownloadController::downloadAndSetImage(ActivityDataManager::getInstance()->getCustomHeadCdnUrl(), file,
                                                     root, "Image_face");
        root->setName(former);
    } else {
        game::ui::setPlayerHead(root, "Image_face", card.head, card.headIcon);
    }
    game::ui::setPlayerBorder(root, "Image_face_kuang", card.head, card.border);
    if (!badgeRow) return;
    // A rank below 1 hides its badge, and no icon is requested for it. The VIP badge depends on
    // the active flag, not on the level.
    const bool ranked = card.rank >= 1;
    game::ui::fill(badgeRow, {Fill::shown("Image_30", ranked), Fill::shown("Image_31", card.vipActive)});
    if (ranked) game::ui::setImage(badgeRow, "Image_30", ResourceController::getAlliancePrivilegeIcon(card.rank));
    if (card.vipActive) game::ui::setImage(badgeRow, "Image_31", ResourceController::getVipRankIcon(card.vipLevel));
    // Comes after the texts and badge pictures are set, as those can change the widths being lined
    // up.
    game::ui::arrangeWidgetsHorizontally(badgeRow, {"Label_31", "Image_30", "Image_31", "Label_41"}, 0);
}

// The strings are captured by value, so the queued lambda does not depend on the caller's copies.
// The action runs before the log entry, and an empty action is still logged. Whatever the action
// itself captures must be valid when it runs.
void queueWindowAction(const std::string& windowName, const std::string& event, std::function<void()> action) {
    engine::Scheduler::getInstance()->runOnMainThread([windowName, event, action = std::move(action)] {
        if (action) action();
        VAZIZO::getInstance()->logEventByWebsocket({{"0", "click"}, {"1", windowName}, {"2", event}});
    });
}

std::string amountText(double amount) {
    // Infinity and NaN have no integer form, so they must be caught before the cast below.
    if (!std::isfinite(amount)) return "0";
    // Rounded to the cent first, so that a fraction that rounds up carries into the whole.
    const double cents = std::round(amount * 100) / 100;
    // For 2.999, cents is 3 and equals whole, so "3" is returned. For 12.5, whole is 12 and the
    // remaining 0.5 goes on to the fraction step.
    const double whole = std::trunc(cents);
    std::string text = toThousandSeparatorString(static_cast<long long>(whole));
    if (cents == whole) return text;
    char digits[16];
    // The difference is smaller than 1, so the text starts with a single "0", which the next line
    // skips to avoid "120.5".
    std::snprintf(digits, sizeof digits, "%.2f", std::abs(cents - whole));
    std::string fraction = digits + 1;  // ".50"
    while (!fraction.empty() && (fraction.back() == '0' || fraction.back() == '.')) fraction.pop_back();
    // Trimming turns ".50" into ".5" but leaves ".05" alone. If the C locale prints another
    // decimal mark, the fraction is dropped and only the whole part is returned.
    return fraction.empty() || fraction[0] != '.' ? text : text + fraction;
}

}  // namespace game::city
