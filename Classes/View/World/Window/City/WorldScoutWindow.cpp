/*
 * Fills the scout confirmation from a tile and sends the scout when the player agrees. showWindow
 * stores the tile's place and the cost, writes the texts, and then either asks for the march
 * penalty or goes straight to onGetMarchDebuffBack, which writes the march time from the stored
 * place and penalty. A tap on the confirm button hands the stored tile id and cost to
 * WorldController on a later main-thread pass.
 */
#include "Classes/View/World/Window/City/WorldScoutWindow.h"

#include <string>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Logic/Battle/BattleManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/World/Window/City/CityWindowParts.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr engine::Color kScoutShort{255, 0, 0, 255};
constexpr engine::Color kScoutAffordable{100, 200, 255, 255};

/// What the player holds of what the scout effect spends.
double scoutMeans(int32_t effect) {
    // Every effect other than contribution is measured in gold, so callers should ask only about
    // the two effects that showWindow tests. A missing member record or village counts as 0, which
    // makes any positive cost show as too high.
    if (effect == WorldScoutWindow::kContributionEffect) {
        const auto member = AllianceDataManager::getInstance()->getMemberInfo();
        return member ? member->getContribution() : 0;
    }
    const auto village = GameUser::getInstance()->getVillage();
    return village ? village->getGold() : 0;
}

}  // namespace

bool WorldScoutWindow::init() {
    addPoolWidget(this, &poolWidgets_, ui_, kLayout);
    // Without the layout there is nothing to fill, so creation stops before the observer is
    // registered.
    if (!ui_) return false;
    setContentSize(ui_->getContentSize());
    // Registered before showWindow can send its request, so that the reply finds a listener.
    observe(this, note::kUiGetMarchDebuffOk, &WorldScoutWindow::onGetMarchDebuffBack);
    return true;
}

void WorldScoutWindow::showWindow(TileData& tile) {
    // Must come first: getTileId() below and the march time in onGetMarchDebuffBack both read what
    // is stored here.
    setTile(tile.getId(), tile.getX(), tile.getY(), tile.getServerId());
    const std::string shown = std::to_string(game::city::shownKingdom(tile.getServerId()));
    fill({Fill::key("Label_top", "300500"), Fill::key("Label_1", "300505"),
          Fill::text("Label_2", tr("300501", shown, shown, std::to_string(tile.getX()), std::to_string(tile.getY()))),
          Fill::lines("Label_4", "300502"), Fill::key("Label_5", "300503"), Fill::lines("Label_6", "300504"),
          Fill::key("Button_1", "B100034"), Fill::key("Label_9", "300500"), Fill::image("Image_15", "scout_icon")});

    const int32_t effect = tile.getScoutEffectId();
    // Replaces the general scout picture set above; an effect without a description keeps that
    // picture.
    if (const auto desc = EffectDesc::getEffectDesc(effect)) fill({Fill::image("Image_15", desc->getIcon())});
    scoutCost_ = tile.getScoutEffectValue();
    fill({Fill::text("Label_7", toThousandSeparatorString(scoutCost_))});
    if (effect == kGoldEffect || effect == kContributionEffect) {
        if (auto* cost = child<engine::Text>("Label_7")) {
            cost->setVisible(true);
            // The comparison is strict, so holding exactly the cost counts as enough: with a cost
            // of 500, 499 gives the red colour and 500 the blue one.
            cost->setTextColor(scoutMeans(effect) < scoutCost_ ? kScoutShort : kScoutAffordable);
        }
    }
    if (effect == kContributionEffect) fill({Fill::image("Image_30", "loyalty_icon")});

    // The march penalty of scouting this lord, when there is a lord and a kind of scout for the tile.
    const int32_t scoutType = tile.getOccupied().empty() ? -1 : BattleManager::getInstance()->getScoutType(getTileId());
    if (scoutType >= 0) {
        WorldManager::getInstance()->doGetMarchDebuff(tile.getOccupied(), scoutType);
    } else {
        // With no lord on the tile or no scout type there is no request to wait for, so the time
        // is written at once with the penalty held now.
        onGetMarchDebuffBack(nullptr);
    }
}

void WorldScoutWindow::onGetMarchDebuffBack(engine::Payload payload) {
    if (payload) {
        const ValueMap& reply = paramsOf(payload);
        // A reply without a percentage leaves both the penalty and the time already shown as they
        // were.
        if (!valuemap_contains_key(reply, "percent")) return;
        marchPenalty_ = static_cast<float>(try_get_double_value(reply, "percent"));
    }
    GameUser* user = GameUser::getInstance();
    const auto village = user->getVillage();
    if (!village) return;
    // The third coordinate carries the server id, not a height, so the march time can take both
    // worlds into account.
    const engine::Vec3 from(static_cast<float>(village->getX()), static_cast<float>(village->getY()),
                            static_cast<float>(user->getWorldServerId()));
    const engine::Vec3 to(static_cast<float>(x_), static_cast<float>(y_), static_cast<float>(serverId_));
    const int32_t seconds = WorldController::getInstance()->getScoutMarchTime(from, to, marchPenalty_);
    fill({Fill::text("Label_8", tr(getTimeDiffDeviationString(seconds)))});
}

bool WorldScoutWindow::onCloseClick(engine::Touch* touch) {
    return clicked("Button_close", touch) || clicked("Button_1", touch);
}

// The task copies the tile id and the cost instead of capturing the window, because it runs after
// this method has returned and the window may be gone by then. The cast drops any fraction of the
// cost.
bool WorldScoutWindow::onClick(engine::Touch* touch) {
    if (!clicked("Button_2", touch)) return false;
    const int64_t tileId = getTileId();
    const auto cost = static_cast<int32_t>(scoutCost_);
    engine::Scheduler::getInstance()->runOnMainThread(
        [tileId, cost] { WorldController::getInstance()->scout(tileId, cost); });
    return true;
}
