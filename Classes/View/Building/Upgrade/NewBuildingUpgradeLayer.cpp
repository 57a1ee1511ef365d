/*
 * Runs the panel that constructs, upgrades or researches. An entry method looks its target up,
 * makes the command bar and the detail column on first use and stores a refresh closure in
 * doUpdateFunc, which notifications later rerun or replace. A refresh fills the detail column
 * first, since the bar is given the requirements that the column found, and lays both out last.
 * Taps on the bar return through callbacks to the click handlers, which check, ask for a
 * confirmation where one is due, send the request and may show the cost as spent once it went out.
 */
#include "Classes/View/Building/Upgrade/NewBuildingUpgradeLayer.h"

#include <cmath>
#include <string>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/GuideNames.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Science/ScienceConfig.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/Logic/SentRequests.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Building/Upgrade/BuildingUpgradeDetailLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Item/Boost/BoostLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Building/BuildingCommandWidget.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Sprite.h"

namespace {

// The panel hands this name to showBusy as the relay and observes it itself, so the reply to a
// cancel or an alliance help call ends in onResearchQueueUpdated.
constexpr char kQueueUpdated[] = "NewBuildingUpgradeLayerResearchQueueUpdated";
/// The relay of the busy mark when an instant research has been done.
constexpr char kInstantResearchDone[] = "NewBuildingUpgradeLayerInstantResearchDone";
constexpr char kCommandAnchor[] = "upgrade_command2";
constexpr int32_t kShowroomType = BuildingType::kShowroom;
constexpr int32_t kStrongholdType = BuildingType::kHeadquarters;
constexpr int32_t kInstantBuild = 1;
constexpr int32_t kInstantResearchQueue = 2;
// Equal to kInstantResearchQueue by value but not by use: this one goes to the alliance help call
// and the boost layer, the other to the text of the price dialog.
constexpr int32_t kResearchQueueType = 2;
// Taken off the column's height in both initDetailLayer and resetSize, so that the first layout
// and the later ones agree.
constexpr float kDetailBottom = 150;
constexpr int32_t kCommandZOrder = 500;
constexpr int32_t kDetailZOrder = 400;

/// The notifications whose posts refresh the panel, with the handler of each.
struct UpgradeObserved {
    const char* name;
    void (NewBuildingUpgradeLayer::*handler)(engine::Payload);
};
// init registers whatever stands here, so a new notification needs just a row. The handlers have
// to be public members, because the table names them from outside the class.
constexpr UpgradeObserved kUpgradeObserved[] = {
    {note::kUiPushItemList, &NewBuildingUpgradeLayer::onItemListUpdated},
    {note::kUiGoldStoreDataUpdated, &NewBuildingUpgradeLayer::onResourceUpdated},
    {note::kUiResourceUpdated, &NewBuildingUpgradeLayer::onResourceUpdated},
    {kInstantResearchDone, &NewBuildingUpgradeLayer::onResearchCompleted},
    {kQueueUpdated, &NewBuildingUpgradeLayer::onResearchQueueUpdated},
    {note::kUiCallAllianceHelpOk, &NewBuildingUpgradeLayer::onBuildingQueueUpdated},
    {note::kUiBuildingQueuesUpdated, &NewBuildingUpgradeLayer::onBuildingQueueUpdated},
};

MainScene* upgradeMainScene() { return UIManager::getInstance()->getMainScene(); }

// Closing may end the panel's life, so the callers use nothing but their own parameters, locals
// and captured copies after this call. Without a main scene neither layer is closed.
void closePanelAnd(void (MainScene::*close)()) {
    if (MainScene* scene = upgradeMainScene()) {
        scene->closeNewBuildingUpgradeLayer();
        (scene->*close)();
    }
}

/// Hands the amounts to the top bar, which shows them as spent.
void deduct(const ResourceAmounts& costs) { GameUser::getInstance()->setCutRssMaps({costs.begin(), costs.end()}); }

// A null row leaves the top bar as it is, which lets onUpgradeClicked pass on the next level's row
// without testing it.
void deductBuilding(const std::shared_ptr<BuildingConfig>& row) {
    if (!row) return;
    ResourceAmounts costs;
    row->getRssMap(costs);
    deduct(costs);
}

// The null test matters for onResearchClicked, which passes the next row on unchecked; the instant
// path has already returned without one.
void deductScience(const std::shared_ptr<ScienceConfig>& row) {
    if (!row) return;
    ResourceAmounts costs;
    row->getProductResource(costs);
    deduct(costs);
}

/// The stronghold's level at which its upgrade ends the new player's shield first asks for a confirmation.
bool endsShield(const Building& building, const DataConfig& shield) {
    // The comparison is for equality, so levels below and above do not ask. A configured value of
    // 6 gives floor(5) = 5, the level from which the upgrade leads to 6; a value of 6.5 gives
    // floor(5.5), again 5.
    return building.getItemId() == kStrongholdType &&
           building.getLevel() == static_cast<int32_t>(std::floor(shield.getValue(1) - 1));
}

/// What the detail column finds of the next level's requirements, the instant ones in the given scope.
BuildingCommandWidget::Requirements requirementsOf(const BuildingUpgradeDetailLayer& detail, int32_t scope) {
    // Reads what the last updateDetail left in the column, so it has to be called after that, or
    // the bar would be set up from the previous target's requirements.
    return {.instantOk = detail.isFullFillInstantUpgradeRequirements(scope),
            .full = detail.isFullFillUpgradeRequirements(),
            .neededResource = detail.needResourceId(),
            .canBuy = detail.canBuyItem()};
}

void confirmShieldEnd(std::function<void()> action) {
    // The action is moved into the dialog's callback and runs after this function has returned, so
    // it must own copies of what it needs and hold no references to the caller's locals.
    WindowController::getInstance()->showConfirmWindow("A10005", "A100022", engine::call(std::move(action)));
}

}  // namespace

NewBuildingUpgradeLayer* NewBuildingUpgradeLayer::create() { return createScreen<NewBuildingUpgradeLayer>(); }

NewBuildingUpgradeLayer::~NewBuildingUpgradeLayer() = default;

bool NewBuildingUpgradeLayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    // Set before anything is placed: initCommand, initDetailLayer and resetSize all measure from
    // this size.
    setContentSize(size);
    // Notifications may come in before an entry method has run. doUpdateFunc starts as an empty
    // function, so a resource update then does nothing instead of calling an unset std::function.
    for (const UpgradeObserved& observed : kUpgradeObserved) observe(this, observed.name, observed.handler);
    game::ui::addPanelFrame(this, frame_, size);
    mask_ = game::ui::addMask(this, size);
    return true;
}

// The entries

void NewBuildingUpgradeLayer::updateConstruction(int32_t positionId, int32_t buildingType) {
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(buildingType);
    if (!desc) return;
    // onBuildingQueueUpdated consults this flag when it finds no building under buildingId_, and
    // so tells a construction from a research.
    constructing_ = true;
    addUIMenu(desc->getName());
    initCommand();
    initDetailLayer();
    // Copies the type and its lowest level, which is the one a construction starts at, so the
    // closure does not depend on the description. It may hold the bare this pointer because the
    // panel itself owns the closure.
    doUpdateFunc = [this, positionId, type = desc->getId(), minLevel = desc->getMinLevel()] {
        const auto row = BuildingConfig::getBuildingConfig(type, minLevel);
        detail_->updateDetail(kBuildingCommandConstruct, row);
        command_->setBuildingPositionId(positionId);
        command_->updateCommand(kBuildingCommandConstruct, row, requirementsOf(*detail_, 0));
        resetSize();
    };
    doUpdateFunc();
}

void NewBuildingUpgradeLayer::updateUpgrade(int32_t buildingId) {
    const auto building = BuildingDataManager::getInstance()->getBuilding(buildingId);
    // A missing building and a missing description both end up as a null desc, so the single test
    // below covers the two.
    const auto desc = building ? building->getBuildingDesc() : nullptr;
    if (!desc) return;
    buildingId_ = buildingId;
    constructing_ = false;
    addUIMenu(desc->getName());
    initCommand();
    initDetailLayer();
    // Captures the id and not the building, so each run sees the present level and its next row.
    // If the building is gone by then, the run stops and the panel keeps what it last showed.
    doUpdateFunc = [this, buildingId] {
        const auto current = BuildingDataManager::getInstance()->getBuilding(buildingId);
        if (!current) return;
        const auto next = current->getNextConfig();
        detail_->updateDetail(kBuildingCommandUpgrade, next);
        const int32_t scope = current->getItemId() == kShowroomType ? 1 : 0;
        command_->updateCommand(kBuildingCommandUpgrade, next, requirementsOf(*detail_, scope));
        command_->setBuildingDataId(buildingId);
        resetSize();
    };
    doUpdateFunc();
}

void NewBuildingUpgradeLayer::updateResearch(int32_t scienceId) {
    const auto desc = ConfigManager::getInstance()->getScienceDesc(scienceId);
    if (!desc) return;
    // Remembered for onResearchQueueUpdated, which has no id of its own; updateResearchInfo does
    // not store its argument.
    scienceId_ = scienceId;
    constructing_ = false;
    addUIMenu(desc->getName());
    initCommand();
    initDetailLayer();
    updateResearchInfo(scienceId);
}

// Reached from updateResearch, from the relayed queue update and from
// updateResearchOnQueueFinished. The two init calls change nothing when the widgets exist, so
// repeated calls are cheap and mainly install a new closure.
void NewBuildingUpgradeLayer::updateResearchInfo(int32_t scienceId) {
    initCommand();
    initDetailLayer();
    doUpdateFunc = [this, scienceId] {
        detail_->updateDetail(kBuildingCommandResearch, scienceId);
        const auto queue = BuildingDataManager::getInstance()->getResearchQueueByTechId(scienceId);
        // A science without a queue and one whose queue is idle are treated alike: both get the
        // commands for starting a research. A busy queue shows its progress commands instead.
        if (queue && queue->isBusy()) {
            command_->updateResearchQueue(scienceId);
        } else {
            const ScienceInfoWrapper science = BuildingController::getScienceInfoWrapper(scienceId);
            // The next row is tested before its condition item is read, so a science without a
            // next row gets scope 0.
            const int32_t scope = science.nextConfig && !science.nextConfig->getConditionItem().empty() ? 1 : 0;
            command_->updateInstantResearchCommand(scienceId, requirementsOf(*detail_, scope));
        }
        resetSize();
    };
    doUpdateFunc();
}

// Layout

void NewBuildingUpgradeLayer::initCommand() {
    if (!command_) {
        command_ = BuildingCommandWidget::create();
        if (!command_) return;
        const float top = getContentSize().height - getUIResourceMenuHeight();
        // Positions count from the bottom edge. With a panel 1000 high, a resource menu of 100 and
        // a bar of 200, the bar's lower edge lies at 1000 - 100 - 200 = 700.
        command_->setPosition({0, top - command_->getContentSize().height});
        command_->setLocalZOrder(kCommandZOrder);
        addChild(command_);
        // The bar sends the ids along with the tap, so the handlers work from their arguments and
        // not from scienceId_ or buildingId_.
        command_->onConstructClicked = [this](int32_t position, int32_t type) { onConstructClicked(position, type); };
        command_->onInstantConstructClicked = [this](int32_t position, int32_t type) {
            onInstantConstructClicked(position, type);
        };
        command_->onUpgradeClicked = [this](int32_t id) { onUpgradeClicked(id); };
        command_->onInstantUpgradeClicked = [this](int32_t id) { onInstantUpgradeClicked(id); };
        command_->onResearchClicked = [this](int32_t id) { onResearchClicked(id); };
        command_->onInstantResearchClicked = [this](int32_t id) { onInstantResearchClicked(id); };
        command_->onResearchCancelClicked = [this](int32_t id) { onResearchCancelClicked(id); };
        command_->onResearchBoostClicked = [this](int32_t id) { onResearchBoostClicked(id); };
    }
    // Runs on each call, but try_emplace keeps an entry that is already there. A bar that could
    // not be made has returned above, so no null anchor is stored.
    tutorialAnchors_.try_emplace(kCommandAnchor, command_);
}

void NewBuildingUpgradeLayer::initDetailLayer() {
    // The column's height is computed from the bar's, so it cannot be made before the bar; an
    // existing column is kept.
    if (!command_ || detail_) return;
    detail_ = BuildingUpgradeDetailLayer::create();
    if (!detail_) return;
    const engine::Size size = getContentSize();
    detail_->setAnchorPoint({0, 0});
    detail_->setPosition({0, 0});
    detail_->setContentSize(
        {size.width, size.height - getUIResourceMenuHeight() - command_->getContentSize().height - kDetailBottom});
    game::ui::hangInChain(this, detail_, kDetailZOrder);
}

// Called at the end of a refresh because the bar's height is read anew here, after updateCommand
// has had its chance to change it. A bar that grows moves its lower edge down and shortens the
// column by the same amount.
void NewBuildingUpgradeLayer::resetSize() {
    if (!command_) return;
    const engine::Size size = getContentSize();
    const float menu = getUIResourceMenuHeight();
    const float bar = command_->getContentSize().height;
    command_->setPosition({0, size.height - menu - bar});
    initDetailLayer();
    if (!detail_) return;
    detail_->setContentSize({size.width, size.height - menu - bar - kDetailBottom});
    // The column receives the height taken from the top as a whole number: a menu of 100.5 and a
    // bar of 200 arrive as 300.
    detail_->arrangeWidgets(static_cast<int32_t>(menu + bar));
}

// The actions

void NewBuildingUpgradeLayer::onConstructClicked(int32_t positionId, int32_t type) {
    // The queue check comes first, so a refusal leaves the panel open and sends nothing.
    if (!BuildingController::getInstance()->checkIfCanUseBuildingQueue()) return;
    const bool sent = sends([&] { BuildingManager::getInstance()->doConstruct(positionId, type); });
    // The panel closes whether or not the request went out; the result decides only about the
    // deduction below.
    closePanelAnd(&MainScene::closeBuildingConstructionListLayer);
    if (!sent) return;
    if (const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(type))
        deductBuilding(BuildingConfig::getBuildingConfig(desc->getId(), desc->getMinLevel()));
}

// Makes no building queue check, unlike onConstructClicked, but needs the row before anything
// else, since the price is computed from it.
void NewBuildingUpgradeLayer::onInstantConstructClicked(int32_t positionId, int32_t type) {
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(type);
    const auto row = desc ? BuildingConfig::getBuildingConfig(desc->getId(), desc->getMinLevel()) : nullptr;
    if (!row) return;
    const auto gold = static_cast<int32_t>(ItemConfig::diamondsForResourceAndTime(row));
    if (!hasEnoughCoins(gold)) return;
    // Captures values and not the panel, because the dialog calls it later, when the panel may be
    // closed. The row is shared, so it stays alive until the action is gone.
    auto action = [positionId, type, row] {
        const bool sent = sends([&] { BuildingManager::getInstance()->doConstructImmediate(positionId, type); });
        closePanelAnd(&MainScene::closeBuildingConstructionListLayer);
        if (sent) deductBuilding(row);
    };
    UIManager::getInstance()->showConfirm(getInstantQueueContent(gold, kInstantBuild), gold,
                                          engine::call(std::move(action)), nullptr, false);
}

void NewBuildingUpgradeLayer::onUpgradeClicked(int32_t buildingId) {
    if (!BuildingController::getInstance()->checkIfCanUseBuildingQueue()) return;
    const auto building = BuildingDataManager::getInstance()->getBuilding(buildingId);
    const auto shield = ConfigManager::getInstance()->getDataConfig("shield_new");
    if (!building || !shield) return;
    const bool confirm = endsShield(*building, *shield);
    // Type, level and the shield decision are fixed at the tap, so a change while the dialog is
    // open does not alter the notification or the deduction.
    auto upgrade = [buildingId, confirm, type = building->getItemId(), level = building->getLevel()] {
        // The id names the level being built towards: type 7 at level 4 posts start_build_7_5. It
        // is posted before the request and does not depend on its result.
        notify(guide::trigger::kNotification,
               {{"id", "start_build_" + std::to_string(type) + "_" + std::to_string(level + 1)}});
        const auto before = BuildingDataManager::getInstance()->getBuilding(buildingId);
        // Read before the request goes out, so the deducted cost belongs to the level being
        // started even if sending changes the building.
        const auto next = before ? before->getNextConfig() : nullptr;
        const bool sent = sends([&] { BuildingManager::getInstance()->doUpgrade(buildingId); });
        closePanelAnd(&MainScene::closeNewBuildingLayer);
        // After the shield's confirmation nothing is shown as spent.
        if (sent && !confirm) deductBuilding(next);
    };
    if (confirm) return confirmShieldEnd(std::move(upgrade));
    upgrade();
}

void NewBuildingUpgradeLayer::onInstantUpgradeClicked(int32_t buildingId) {
    const auto building = BuildingDataManager::getInstance()->getBuilding(buildingId);
    const auto shield = ConfigManager::getInstance()->getDataConfig("shield_new");
    const auto next = building ? building->getNextConfig() : nullptr;
    if (!building || !shield || !next) return;
    // Serves both the shield's dialog and the price dialog, and in either case shows the cost as
    // spent, where onUpgradeClicked leaves it out after the shield's confirmation.
    auto action = [buildingId, next] {
        const bool sent = sends([&] { BuildingManager::getInstance()->doUpgradeImmediate(buildingId); });
        closePanelAnd(&MainScene::closeNewBuildingLayer);
        if (sent) deductBuilding(next);
    };
    const auto gold = static_cast<int32_t>(ItemConfig::diamondsForResourceAndTime(next));
    if (endsShield(*building, *shield)) return confirmShieldEnd(std::move(action));
    if (!hasEnoughCoins(gold)) return;
    UIManager::getInstance()->showConfirm(getInstantQueueContent(gold, kInstantBuild), gold,
                                          engine::call(std::move(action)), nullptr, false);
}

void NewBuildingUpgradeLayer::onResearchClicked(int32_t scienceId) {
    const auto idle = BuildingDataManager::getInstance()->getIdleResearchQueue();
    // The next row is fetched ahead of the request, so the cost shown is that of the research just
    // started. With no idle queue the request carries queue id 0.
    const ScienceInfoWrapper science = BuildingController::getScienceInfoWrapper(scienceId);
    if (sends([&] { UserManager::getInstance()->doResearch(scienceId, idle ? idle->getId() : 0); }))
        deductScience(science.nextConfig);
}

void NewBuildingUpgradeLayer::onInstantResearchClicked(int32_t scienceId) {
    const ScienceInfoWrapper science = BuildingController::getScienceInfoWrapper(scienceId);
    if (!science.nextConfig) return;
    const auto gold = static_cast<int32_t>(ItemConfig::diamondsForResourceAndTime(*science.nextConfig));
    if (!hasEnoughCoins(gold)) return;
    // This action needs the panel for its busy mark, so it holds a weak handle: if the panel has
    // gone while the dialog was open, get returns null and nothing is sent.
    engine::Weak<NewBuildingUpgradeLayer> panel(this);
    auto action = [panel, scienceId, next = science.nextConfig] {
        NewBuildingUpgradeLayer* self = panel.get();
        if (!self || self->isSelfRequesting()) return;
        // The mark goes up before the request, so it is in place when the reply comes. The relay
        // then leads to onResearchCompleted, which closes the panel.
        self->showBusy(self, {.reply = note::kUiResearchCompleteOk, .okRelay = kInstantResearchDone}, self->mask_);
        // A request that its checks refused leaves nothing to wait for.
        if (!sends([&] { UserManager::getInstance()->doResearchImmediate(scienceId); })) {
            return RequestingSprite::removeRequestingSprite(self, self->mask_);
        }
        deductScience(next);
    };
    UIManager::getInstance()->showConfirm(getInstantQueueContent(gold, kInstantResearchQueue), gold,
                                          engine::call(std::move(action)), nullptr, false);
}

void NewBuildingUpgradeLayer::onResearchCancelClicked(int32_t scienceId) {
    const auto queue = BuildingDataManager::getInstance()->getResearchQueueByTechId(scienceId);
    if (!queue) return;
    engine::Weak<NewBuildingUpgradeLayer> panel(this);
    auto action = [panel, queueId = queue->getId()] {
        NewBuildingUpgradeLayer* self = panel.get();
        if (!self) return;
        // The queue update that answers the cancel is relayed to onResearchQueueUpdated, which
        // builds the research view again, now from the changed queue.
        self->showBusy(self, {.reply = note::kUiResearchQueuesUpdated, .okRelay = kQueueUpdated}, self->mask_);
        UserManager::getInstance()->doCancelResearch(queueId);
    };
    WindowController::getInstance()->showConfirmWindow("A10005", "A20009", engine::call(std::move(action)));
}

void NewBuildingUpgradeLayer::onResearchBoostClicked(int32_t scienceId) {
    const auto queue = BuildingDataManager::getInstance()->getResearchQueueByTechId(scienceId);
    if (!queue) return;
    // Help comes before speeding up: a queue that allows both asks the alliance, and the boost
    // layer opens when help is no longer possible.
    if (queue->canHelp()) {
        showBusy(this, {.reply = note::kUiResearchQueuesUpdated, .okRelay = kQueueUpdated}, mask_);
        AllianceManager::getInstance()->doCallAllianceHelp(kResearchQueueType, queue->getId());
    } else if (queue->canSpeedup()) {
        if (MainScene* scene = upgradeMainScene()) {
            if (auto* boostLayer = scene->getBoostLayer())
                boostLayer->updateBoostLayer(queue, UserManager::QueueType(kResearchQueueType), "201801", false);
            scene->showBoostLayer();
        }
    }
}

// Notifications

void NewBuildingUpgradeLayer::onItemListUpdated(engine::Payload) { doUpdateFunc(); }

void NewBuildingUpgradeLayer::onResourceUpdated(engine::Payload) { doUpdateFunc(); }

void NewBuildingUpgradeLayer::onBuildingQueueUpdated(engine::Payload) {
    // Goes through updateUpgrade and so sets the title and the closure anew. When a science is
    // shown and no building is found, neither branch applies and the panel stays as it is.
    if (BuildingDataManager::getInstance()->getBuilding(buildingId_)) {
        updateUpgrade(buildingId_);
    } else if (constructing_) {
        // A construction lists the busy queues while none is idle: a queue that ends leaves the list.
        doUpdateFunc();
    }
}

void NewBuildingUpgradeLayer::onResearchQueueUpdated(engine::Payload) { updateResearchInfo(scienceId_); }

void NewBuildingUpgradeLayer::onResearchCompleted(engine::Payload) {
    if (MainScene* scene = upgradeMainScene()) scene->closeNewBuildingUpgradeLayer();
}

bool NewBuildingUpgradeLayer::isSelfRequesting() { return isBusy(this); }

bool NewBuildingUpgradeLayer::onClick(engine::Touch* touch) {
    // Returning true uses the tap up, so that a second request cannot be started from the bar
    // while one is waiting. Otherwise the bar decides, and without a bar the tap counts as not
    // handled.
    if (isSelfRequesting()) return true;
    return command_ && command_->onClick(touch);
}
