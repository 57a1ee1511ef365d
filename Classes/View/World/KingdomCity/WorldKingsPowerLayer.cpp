/*
 * Shows the king's powers as a list under the kingdom's score and opens the screen of the power
 * that is tapped. The hub stores the kingdom and requests its power data; the notification that
 * follows refreshes the score panel and rebuilds the rows from the world data. Each row carries
 * its power's key, which a tap uses to find the power again, check its lock and open time, and
 * look up an opener in a fixed table. Rows whose power is not open yet count down on their own
 * one-second timer.
 */
#include "Classes/View/World/KingdomCity/WorldKingsPowerLayer.h"

#include <algorithm>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/World/KingdomCity/KingdomScorePanel.h"
#include "Classes/View/World/KingdomCity/WorldKindomBattleLayer.h"
#include "Classes/View/World/KingdomCity/WorldKindomScoreLayer.h"
#include "Classes/View/World/KingdomCity/WorldKingPowerRightsLayer.h"
#include "Classes/View/World/KingdomCity/WorldKingPowerTaxLayer.h"
#include "Classes/View/World/KingdomCity/WorldKingdomBuffLayer.h"
#include "Classes/View/World/KingdomCity/WorldKingsPowerMailLayer.h"
#include "Classes/View/World/KingdomCity/WorldModifyKingdomNameLayer.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/TableView.h"

namespace {

constexpr char kPowersTitle[] = "302200";
constexpr char kPowersTip[] = "302800";
// Serves as both the z-order and the touch priority of the list, so that drawing and touch
// handling stay in step.
constexpr int32_t kPowersListPriority = 400;
/// Between the tip and the score panel, and the panel and the list.
constexpr float kPowersGap = 20;

/// The alert of a power that cannot be used yet.
void refusePower() { WindowController::getInstance()->showAlertWindow("W10000", "W60042"); }

/// How each power's screen is opened: given its title, the cost times the ratio, the kingdom and the cooldown.
using PowerOpener = bool (*)(MainScene&, const std::string&, int32_t, int32_t, int32_t);
// Ties a key to the function that opens its screen. The openers share one signature so that they
// fit in one table, and each ignores the arguments its screen has no use for.
struct PowerScreen {
    KingPowerKey key;
    PowerOpener open;
};
// Each opener fetches its screen from the scene, gives up with false if there is none, and fills
// the screen before showing it. A new power needs a key in KingPowerKey and an entry here; without
// the entry its row can be tapped but opens nothing.
constexpr PowerScreen kPowerScreens[] = {
    {KingPowerKey::kRename,
     [](MainScene& scene, const std::string& name, int32_t cost, int32_t serverId, int32_t) {
         auto* screen = scene.getWorldModifyKingdomNameLayer();
         if (!screen) return false;
         screen->updateInfo(name, serverId, cost);
         scene.showWorldModifyKingdomNameLayer();
         return true;
     }},
    {KingPowerKey::kTax,
     [](MainScene& scene, const std::string& name, int32_t cost, int32_t serverId, int32_t) {
         auto* screen = scene.getWorldKingPowerTaxLayer();
         if (!screen) return false;
         screen->updateInfo(name, serverId, cost);
         scene.showWorldKingPowerTaxLayer();
         return true;
     }},
    {KingPowerKey::kLetter,
     [](MainScene& scene, const std::string& name, int32_t cost, int32_t serverId, int32_t) {
         auto* screen = scene.getWorldKingsPowerMailLayer();
         if (!screen) return false;
         screen->setOriginalMail(WorldKingsPowerMailLayer::kKingLetter, 0, name, cost, serverId);
         scene.showWorldKingsPowerMailLayer();
         return true;
     }},
    {KingPowerKey::kBuffs,
     [](MainScene& scene, const std::string& name, int32_t, int32_t serverId, int32_t) {
         auto* screen = scene.getWorldKingdomBuffLayer();
         if (!screen) return false;
         screen->updateKingdomBuff(name, serverId);
         scene.showWorldKingdomBuffLayer();
         return true;
     }},
    {KingPowerKey::kBattle,
     [](MainScene& scene, const std::string& name, int32_t cost, int32_t serverId, int32_t cooldown) {
         // Of these openers only this one passes the cooldown on.
         auto* screen = scene.getWorldKindomBattleLayer();
         if (!screen) return false;
         screen->refreshUIInfos(name, cost, serverId, cooldown);
         scene.showWorldKingomBattleLayer();
         return true;
     }},
    {KingPowerKey::kRights,
     [](MainScene& scene, const std::string& name, int32_t, int32_t, int32_t) {
         auto* screen = scene.getWorldKingPowerRightsLayer();
         if (!screen) return false;
         screen->updateInfo(name);
         scene.showWorldKingPowerRightsLayer();
         return true;
     }},
    {KingPowerKey::kScore,
     [](MainScene& scene, const std::string& name, int32_t, int32_t serverId, int32_t) {
         auto* screen = scene.getWorldKindomScoreLayer();
         if (!screen) return false;
         // The kingdom goes in through its own call, ahead of the update, which takes only the
         // title.
         screen->setKingdom(serverId);
         screen->updateLayer(name);
         scene.showWorldKingomScoreLayer();
         return true;
     }},
};

}  // namespace

KingsPowerTitleInfo KingsPowerTitleInfo::from(const KingPowerConfigData& config) {
    return {.id = config.getId(),
            .order = config.getOrder(),
            .key = config.getKey(),
            .lock = config.getLock(),
            .cost = config.getCost(),
            .cdTime = config.getCdTime(),
            .icon = config.getIcon(),
            .name = config.getName(),
            .openTime = config.getOpenTime()};
}

// The cost is a separate argument because power.cost is still the amount before the score ratio;
// passing that field on would show too low a price for a ratio above 1.
bool openKingPowerScreen(MainScene& scene, const KingsPowerTitleInfo& power, int32_t cost, int32_t serverId) {
    // KingPowerKey has a fixed underlying type, so casting an unknown key is well defined; it just
    // matches no entry, and the check against the end keeps it from being dereferenced.
    const auto screen = std::ranges::find(kPowerScreens, static_cast<KingPowerKey>(power.key), &PowerScreen::key);
    return screen != std::end(kPowerScreens) && screen->open(scene, power.name, cost, serverId, power.cdTime);
}

// A row.

bool WorldKingsPowerTitleWidget::init() {
    if (!engine::Widget::init()) return false;
    if (!loadLayout(this, kLayout)) return false;
    setAnchorPoint(engine::anchors::kBottomLeft);
    // The row takes the size of its loaded layout, so the layout has to be loaded first.
    setContentSize(ui_->getContentSize());
    return true;
}

// May be called again on the same row for another power, so both outcomes set the timer: an open
// power stops one left from before, a waiting one starts it.
void WorldKingsPowerTitleWidget::updateInfo(const KingsPowerTitleInfo& info) {
    openTime_ = info.openTime;
    name_ = info.name;
    fill({Fill::hidden("Label_8"), Fill::image("Image_icon", info.icon)});
    if (showOpenState()) {
        unschedule(&WorldKingsPowerTitleWidget::updatePerSecond);
    } else {
        schedule(&WorldKingsPowerTitleWidget::updatePerSecond, engine::Timing(1.0f));
    }
}

// Each branch hides the labels that the other fills, so a row can switch looks without leftovers.
// With an open time of 5000 the row still waits at 4999 and is open at 5000; an open time of 0 is
// open at once.
bool WorldKingsPowerTitleWidget::showOpenState() {
    const int64_t now = server_timestamp();
    if (openTime_ > 0 && now < openTime_) {
        fill({Fill::hidden("Label_name"), Fill::key("Label_9", name_),
              Fill::text("Label_8_0", tr("302814", getTimestampDeviationString(openTime_, true)))});
        return false;
    }
    fill({Fill::key("Label_name", name_), Fill::hidden("Label_9"), Fill::hidden("Label_8_0")});
    return true;
}

void WorldKingsPowerTitleWidget::updatePerSecond(float) {
    // The timer ends itself on the first tick at which the power is open, which has by then also
    // switched the row to its open look.
    if (showOpenState()) unschedule(&WorldKingsPowerTitleWidget::updatePerSecond);
}

// The list.

bool WorldKingsPowerTableViewLayer::init() {
    fitVisibleScreen(kRowHeight, getUIResourceMenuHeight(), kBottomBorder);
    return true;
}

void WorldKingsPowerTableViewLayer::updateTitles(int32_t serverId) {
    serverId_ = serverId;
    const WorldDataManager* world = WorldDataManager::getInstance();
    // Read together with the rows on every refresh, so that the price computed at a tap belongs to
    // the same data as the list.
    scoreRatio_ = world->getKingdomScoreRatio();
    rows_.clear();
    for (const auto& config : world->getKingPowerConfigs()) {
        // Empty entries are left out, so a row's index may differ from its position in the world
        // data.
        if (config) rows_.push_back(KingsPowerTitleInfo::from(*config));
    }
    // The height follows the rows that were kept: 7 of them give 7 * 115 = 805.
    reloadRows(kRowHeight * static_cast<float>(rows_.size()));
}

int32_t WorldKingsPowerTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(rows_.size());
}

engine::Widget* WorldKingsPowerTableViewLayer::createItem(int32_t) { return WorldKingsPowerTitleWidget::create(); }

engine::TableViewCell* WorldKingsPowerTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    auto* row = prepareRow<WorldKingsPowerTitleWidget>(table, index, rows_, &cell);
    if (!row) return cell;
    const KingsPowerTitleInfo& info = rows_[static_cast<size_t>(index)];
    // The row stores the power's key, not its index; onClick reads it back and openPower searches
    // by it.
    row->setDataIndex(info.key);
    row->updateInfo(info);
    return cell;
}

bool WorldKingsPowerTableViewLayer::onClick(engine::Touch* touch) {
    // Rows that are hidden are passed over, so a tap cannot land on one that the player does not
    // see.
    for (engine::Widget* row : shownRows<engine::Widget>()) {
        if (!row->isVisible() || !ui_is_clicked(row, touch)) continue;
        openPower(static_cast<int32_t>(row->getDataIndex()));
        return true;
    }
    return false;
}

void WorldKingsPowerTableViewLayer::openPower(int32_t key) {
    const auto row = std::ranges::find(rows_, key, &KingsPowerTitleInfo::key);
    // A key that is not in the rows still goes through with an empty name and a cost of 0, and
    // without the lock and time checks.
    KingsPowerTitleInfo power{.key = key};
    if (row != rows_.end()) {
        // The time is checked against the server clock at the tap itself, not against what the row
        // shows, which can lag by up to a second.
        if (row->isLocked() || row->isWaiting(server_timestamp())) {
            refusePower();
            return;
        }
        power = *row;
    }
    logClick("kingPower_" + std::to_string(key) + "_click");
    MainScene* scene = UIManager::getInstance()->getMainScene();
    // The cost is multiplied by the ratio here and nowhere later: a cost of 200 with a ratio of 3
    // reaches the screen as 600.
    if (scene) openKingPowerScreen(*scene, power, power.cost * scoreRatio_, serverId_);
}

// The hub.

bool WorldKingsPowerLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    setContentSize(visible);
    // Here top is the height of the menu, measured downwards, so positions subtract it from the
    // visible height while the list's border adds it.
    const float top = getUIResourceMenuHeight();
    addUIMenu(kPowersTitle);
    game::ui::addPanelFrame(this, background_, visible);
    float tipHeight = 0;
    addTipWidget(this, tip_, &tipHeight, {0, visible.height - top}, kPowersTip);
    game::kingdom::addScorePanel(this, scorePanel_, {0, visible.height - top - tipHeight - kPowersGap});
    // Without a score panel the list simply moves up by the panel's height.
    const float panelHeight = scorePanel_ ? scorePanel_->getContentSize().height : 0;

    list_ = WorldKingsPowerTableViewLayer::create();
    if (!list_) return false;
    list_->setLocalZOrder(kPowersListPriority);
    list_->setTouchChainPriority(kPowersListPriority);
    addChild(list_);
    addTouchChainNode(list_);
    // Everything above the list is summed into its border: a menu of 100, a tip of 60, a panel of
    // 120 and the gap of 20 give 300. It therefore comes after the tip and the panel, whose
    // heights it needs.
    list_->setTopBorder(static_cast<int32_t>(top + tipHeight + panelHeight + kPowersGap));

    observe(this, note::kUiKingPowerInfoUpdated, &WorldKingsPowerLayer::onKingdPowerUpdate);
    return true;
}

void WorldKingsPowerLayer::updateInfo(int32_t serverId) {
    // Stored before the request, because the reply's handler takes the kingdom from here and
    // ignores the payload.
    serverId_ = serverId;
    WorldManager::getInstance()->doGetKingPowerInfo(serverId);
}

void WorldKingsPowerLayer::onKingdPowerUpdate(engine::Payload) { doUpdateInfo(); }

// Works from the world data alone, so it can be repeated at any time; the rows are replaced, not
// added to.
void WorldKingsPowerLayer::doUpdateInfo() {
    game::kingdom::showScore(scorePanel_);
    if (list_) list_->updateTitles(serverId_);
}

bool WorldKingsPowerLayer::onClick(engine::Touch* touch) {
    // While busy the tap is swallowed here. Otherwise only the help of the score panel is handled,
    // as the rows are reached through the list's own place in the touch chain.
    if (isBusy(this)) return true;
    return game::kingdom::clickedScoreHelp(scorePanel_, touch);
}
