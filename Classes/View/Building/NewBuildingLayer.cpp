/*
 * Runs the window of one building: a header with its level, running job and buttons, above a
 * hosted panel that depends on the building. updateBuilding stores the building's id and type, and
 * later steps look the building up again by that id, so they end quietly when it is gone. The
 * upgrading flag, set in updateBuildingUI, decides whether the buttons act on the running job or
 * start an upgrade or a demolish. Timers and notifications keep the header current, and a job that
 * has run out closes the window. While the demolish window is visible, it takes the taps first.
 */
#include "Classes/View/Building/NewBuildingLayer.h"

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Building/BuildingChildLayer.h"
#include "Classes/View/Building/BuildingChildLayerFactory.h"
#include "Classes/View/Building/BuildingPanelRows.h"
#include "Classes/View/Building/Coffers/BuildingGoldStoreLayer.h"
#include "Classes/View/Building/Details/BuildingDetailsPanel.h"
#include "Classes/View/Building/Details/NewBuildingDetailPopupLayer.h"
#include "Classes/View/Building/Upgrade/NewBuildingUpgradeLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Item/Boost/BoostLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/Text.h"

namespace {

// The item behind the left half of the demolish window: the owned count and the prices shown there
// are looked up by this id.
constexpr int32_t kDemolishItem = 1000030;
/// The tag, z-order and touch-chain priority of the hosted panel.
constexpr int32_t kChildLayerTag = 400;
constexpr float kChildLayerWidth = 640;
/// The band under the header that the panel leaves free for the window's own buttons.
constexpr float kChildLayerBottom = 150;
constexpr float kTitleSize = 24;
// Smaller than kTitleSize, for the help and free buttons of a running job and the item button of
// the demolish window.
constexpr float kJobTitleSize = 21;
/// The queue type of a building job in an alliance-help request.
constexpr int32_t kBuildingHelpQueue = 1;
/// The busy mark of a help request posts this at each of its ends, with the reply if there was one.
constexpr char kHelpAnswered[] = "NewBuildingLayerHelpAnswered";
/// Where the demolish window's recharge comes from, for analytics.
constexpr RechargeSource kDemolishRecharge = 3;

/// The texts of the job row by the building's status.
struct JobText {
    int32_t status;
    // The text takes three arguments in this order: the level, the building's name and the time
    // left.
    const char* key;
    /// What is added to the level shown.
    int32_t levelStep;
};
// An upgrade names the level it leads to, the other jobs the present one: at level 4 an upgrade
// shows 5, a removal shows 4.
constexpr JobText kJobTexts[] = {
    {Building::kRemoving, "140206", 0},
    {Building::kUpgrading, "140205", 1},
    {Building::kConstructing, "140202", 0},
};

// The result can still be null after the check, so setTitle and the visibility code test the
// pointer before using it.
engine::Button* buttonOf(engine::Widget* parent, std::string_view name) {
    engine::Button* button = ui_get_child_button(parent, name);
    VERIFY(button);
    return button;
}

// Runs again on every job refresh, so the text is set only when it differs. A size of 0 keeps the
// button's font size.
void setTitle(engine::Button* button, const std::string& key, float size = 0) {
    if (!button) return;
    const std::string text = tr(key);
    if (button->getTitleText() != text) button->setTitleText(text);
    if (size > 0) button->setTitleFontSize(size);
}

std::shared_ptr<Building> buildingOf(int32_t id) { return BuildingDataManager::getInstance()->getBuilding(id); }

// An item that the player has no record of counts as 0.
int32_t buildingOwnedCount(int32_t itemId) {
    const auto item = GameUser::getInstance()->getItem(itemId);
    return item ? item->getCount() : 0;
}

/// A price with thousands separators, and a fraction only where it has one.
std::string priceText(double price) { return num_to_english_text(price); }

/// The power that a demolish takes away, as its confirmations say.
std::string powerText(const BuildingConfig& config) {
    return num_to_english_text(static_cast<double>(config.getPower()));
}

}  // namespace

NewBuildingLayer* NewBuildingLayer::create() { return createScreen<NewBuildingLayer>(); }

NewBuildingLayer::~NewBuildingLayer() = default;

// The order matters: the header must exist before its buttons are looked up and before its
// position gives the height for the hosted panel. No building is known yet; updateBuilding brings
// it later.
bool NewBuildingLayer::init() {
    if (!TouchChainMiddleLayer::init()) return false;
    addUIMenu("");

    const engine::Size size = getContentSize();
    game::ui::addPanelFrame(this, background, size);

    addPoolWidget(this, &poolWidgets_, headerPanel, "new/build_new_01_1", {0, getBuildingChildLayerHeight()});
    if (headerPanel) tutorialAnchors_["upgrade_command1"] = headerPanel;

    deconstructButton = buttonOf(headerPanel, "Button_14");
    setTitle(deconstructButton, "B100010", kTitleSize);
    // Button_15 is only the starting choice. updateBuildingQueue points actionButton at the yellow
    // or purple button when the job offers help or a free finish.
    actionButton = buttonOf(headerPanel, "Button_15");
    setTitle(actionButton, "B100006", kTitleSize);

    // The hosted panel gets what lies below the header, less the free band: a header at y = 800
    // leaves 800 - 150 = 650.
    childLayerHeight = (headerPanel ? headerPanel->getPositionY() : 0) - kChildLayerBottom;

    // An immediate and a normal upgrade share one handler, since both only call for a redraw from
    // the building's new data.
    observe(this, note::kBuildingUiUpgradeImmediateOk, &NewBuildingLayer::onBuildingSuccess);
    observe(this, note::kBuildingUiUpgradeOk, &NewBuildingLayer::onBuildingSuccess);
    observe(this, kHelpAnswered, &NewBuildingLayer::onHelpAnswered);
    observe(this, note::kUiBuildingQueuesUpdated, &NewBuildingLayer::onBuildingQueueUpdated);
    observe(this, note::kBuildingUiFreeOk, &NewBuildingLayer::onFreeSuccess);

    maskLayer = game::ui::addMask(this, size);

    // Two clocks run: update refreshes the job row on every second frame, updatePerSecond the
    // whole header.
    scheduleUpdate();
    schedule(&NewBuildingLayer::updatePerSecond, engine::Timing(1));
    return true;
}

// Without refresh, a window that already hosts a panel ignores the call, so it keeps its first
// building. With refresh the header and the panel's data are renewed, while the panel object
// itself stays, as initChildLayer creates it only once.
void NewBuildingLayer::updateBuilding(std::shared_ptr<Building> building, bool refresh) {
    if (!building || (!refresh && childLayer)) return;
    buildingId = building->getId();
    buildingType = building->getItemId();
    if (buildingType == BuildingType::kAvatarHall) UserManager::getInstance()->doGetImageResources();
    const auto desc = building->getBuildingDesc();
    if (!desc) return;
    // The top bar's title is the screen in front's: a refresh under another screen leaves it.
    if (isVisible()) setUIMenu(desc->getName());
    updateBuildingUI(building);
    initChildLayer(building);
    if (childLayer) childLayer->updateBuilding(building);
}

// Also runs once a second. It first resets Button_15 to its idle title; updateBuildingQueue then
// replaces that title if a job is running, so the two calls must keep this order.
void NewBuildingLayer::updateBuildingUI(std::shared_ptr<Building> building) {
    if (!building || !headerPanel) return;
    const auto desc = building->getBuildingDesc();
    const auto config = building->getBuildingConfig();
    if (!desc || !config) return;
    // The flag must be set before updateBuildingQueue, which returns at once unless it is 1.
    upgrading = isUpgrading(building) ? 1 : 0;
    fill(headerPanel, {Fill::shown("Panel_ProgressBar2", upgrading == 1), Fill::key("Button_15", "B100006")});
    updateBuildingQueue();

    const int32_t level = building->getLevel();
    const int32_t maxLevel = desc->getMaxLevel();
    // A level above the maximum counts as the top level too, so no upgrade is offered there.
    const bool atMax = level >= maxLevel;
    fill(headerPanel, {Fill::image("Image_8", desc->getIcon()), Fill::text("Label_lv", tr("140109", level)),
                       Fill::shown("Panel_max", atMax), Fill::hidden("Image_clock")});
    // A building whose destroy time is 0 cannot be demolished, but the button still appears during
    // a job, where it cancels.
    if (deconstructButton) deconstructButton->setVisible(upgrading == 1 || config->getDestroyTime() > 0);
    // The top level says so, unless a removal is under way.
    if (engine::Widget* maxPanel = ui_get_child_widget(headerPanel, "Panel_max")) {
        if (atMax && upgrading == 0) {
            fill(maxPanel, {Fill::key("Label_21", "140203"), Fill::shown("Image_22")});
        } else {
            fill(maxPanel, {Fill::hidden("Image_22")});
        }
    }
    // This shows whichever button updateBuildingQueue has just chosen; that method only hides the
    // rivals. At the top level the button stays hidden unless a job runs, because there is nothing
    // left to upgrade to.
    if (actionButton) actionButton->setVisible(!atMax || upgrading == 1);
}

// Redraws the job row and chooses the action button by what the queue allows. It is called on
// every second frame as well as from updateBuildingUI, so it has to be cheap and repeatable.
void NewBuildingLayer::updateBuildingQueue() {
    if (upgrading != 1 || !headerPanel) return;
    const auto building = buildingOf(buildingId);
    const auto queue = building ? getQueue(building) : nullptr;
    const auto desc = building ? BuildingConfigManager::getInstance()->getBuildingDesc(building->getItemId()) : nullptr;
    if (!building || !desc) return;
    // A job whose queue has gone has ended too, whoever completed it.
    if (!queue || server_timestamp() >= queue->getEndTime()) return closeSelf();

    engine::Widget* row = ui_get_child_widget(headerPanel, "Panel_ProgressBar2");
    if (!row) return;
    // The lambda shows one of the three bars, hides the other two and remembers its name, so that
    // the percentage below goes to the bar in view. If no branch applies, the name stays
    // ProgressBar_20.
    const char* barName = "ProgressBar_20";
    const auto showBars = [&](const char* shown) {
        barName = shown;
        for (const char* name : {"ProgressBar_20", "ProgressBar_yellow", "ProgressBar_purple"}) {
            fill(row, {Fill::shown(name, std::string_view(name) == shown)});
        }
    };
    // Help comes before speed-up and speed-up before the free finish. onJobButton tests in the
    // same order, so a tap does what the button says; change both together.
    if (queue->canHelp()) {
        fill(headerPanel, {Fill::hidden("Button_15")});
        showBars("ProgressBar_yellow");
        actionButton = buttonOf(headerPanel, "Button_yellow");
        setTitle(actionButton, "B100008", kJobTitleSize);
    } else if (queue->canSpeedup()) {
        fill(headerPanel, {Fill::key("Button_15", "B100002"), Fill::hidden("Button_yellow")});
        showBars("ProgressBar_20");
        actionButton = buttonOf(headerPanel, "Button_15");
    } else if (queue->canFree()) {
        fill(headerPanel, {Fill::hidden("Button_15")});
        showBars("ProgressBar_purple");
        actionButton = buttonOf(headerPanel, "Button_purple");
        setTitle(actionButton, "B100007", kJobTitleSize);
    }
    fill(row, {Fill::percent(barName, queue->getCompletePercent())});

    // A status outside kJobTexts leaves the text empty, which clears the label instead of keeping
    // an old line.
    std::string text;
    for (const JobText& job : kJobTexts) {
        if (building->getStatus() != job.status) continue;
        text = tr(job.key, toThousandSeparatorString(building->getLevel() + job.levelStep), tr(desc->getName()),
                  getTimestampDeviationString(queue->getEndTime(), true));
    }
    fill(row, {Fill::text("Label_21", text)});
    // During a job Button_14 cancels instead of demolishing, so it is shown with another title,
    // whatever the building's destroy time.
    fill(headerPanel, {Fill::shown("Button_14")});
    setTitle(deconstructButton, "B100034");
}

// Hosts the panel once per window; later calls return at once. The caller passes the building to
// the panel afterwards, also on refreshes.
void NewBuildingLayer::initChildLayer(std::shared_ptr<Building> building) {
    if (childLayer) return;
    BuildingChildLayer* layer = BuildingChildLayerFactory::getBuildingChildLayer(building);
    // A type without a panel of its own shows its details, so that the window is never empty.
    if (!layer) layer = BuildingDetailsPanel::create();
    // The panel has to be a touch-chain node as well, for its placement and its taps. Otherwise
    // childLayer stays unset and the window shows the header alone.
    auto* node = dynamic_cast<TouchChainNode*>(layer);
    if (!node) return;
    childLayer = layer;
    // The panel's own placement: it fills the window under the header, and its tag is its z-order and priority.
    node->setAnchorPoint({0, 0});
    node->setPosition({0, 0});
    node->setContentSize({kChildLayerWidth, childLayerHeight});
    node->setTouchChainPriority(kChildLayerTag);
    addChild(node, kChildLayerTag, kChildLayerTag);
    node->setVisible(true);
    node->setTouchChainEnabled(true);
    addTouchChainNode(node);
    // Comes last, when the panel already has its size, its parent and its place in the touch
    // chain.
    node->onShow();
}

// Searches all queues for a busy one with this building's id and returns the first match, or null.
// Idle queues are passed over even if they still carry the id.
std::shared_ptr<BuildingQueue> NewBuildingLayer::getQueue(std::shared_ptr<Building> building) {
    if (!building) return nullptr;
    for (const auto& [id, queue] : BuildingDataManager::getInstance()->getBuildingQueues()) {
        if (queue && queue->getBuildingId() == building->getId() && queue->isBusy()) return queue;
    }
    return nullptr;
}

// The kind of job is not looked at, so a removal or a construction counts here just like an
// upgrade.
bool NewBuildingLayer::isUpgrading(std::shared_ptr<Building> building) { return getQueue(building) != nullptr; }

void NewBuildingLayer::onBuildingClicked(std::shared_ptr<Building> building, std::string /*name*/) {
    updateBuilding(std::move(building), false);
}

void NewBuildingLayer::update(float /*delta*/) {
    // The counter is tested before it grows: at 4 the row is refreshed, at 5 the frame is skipped.
    if (frameCounter++ % 2 == 0) updateBuildingQueue();
}

void NewBuildingLayer::updatePerSecond(float /*delta*/) {
    // Until updateBuilding has stored an id there is nothing to draw.
    if (buildingId < 1) return;
    if (const auto building = buildingOf(buildingId)) updateBuildingUI(building);
}

void NewBuildingLayer::report(const std::string& action, ValueMap details) const {
    logBuildingClick(*this, action, std::move(details));
}

// An open demolish window uses up the key and is closed first. Otherwise the hosted panel decides,
// and without a panel the result is false.
bool NewBuildingLayer::closeOnBackKey() {
    if (!deconstructWindow || !deconstructWindow->isVisible()) return childLayer && childLayer->closeOwnOnBackKey();
    hideDeconstructWindow();
    report("deconstruct_window_close");
    return true;
}

bool NewBuildingLayer::onClick(engine::Touch* touch) {
    // While the demolish window is open, every tap ends here: inside it goes to its buttons, while
    // its close button or any place outside closes it. Nothing reaches the header beneath.
    if (deconstructWindow && deconstructWindow->isVisible()) {
        if (ui_is_clicked(deconstructWindow, touch) && !ui_child_is_clicked(deconstructWindow, "Button_close", touch)) {
            onDeconstructWindowClicked(touch);
        } else {
            closeOnBackKey();
        }
        return true;
    }
    return onClicks(headerPanel, touch,
                    {{"Button_14", "", [this] { cancelOrDemolish(); }},
                     {"Button_15", "", [this] { runJobOrUpgrade(); }},
                     {"Button_purple", "", [this] { runJobOrUpgrade(); }},
                     {"Button_yellow", "", [this] { runJobOrUpgrade(); }},
                     {"Button_16", "", [this] { upgradeUnlessLocked(); }},
                     {"Panel_icon", "", [this] { showDetails(); }}});
}

int32_t NewBuildingLayer::currentLevel() const {
    const auto building = buildingOf(buildingId);
    return building ? building->getLevel() : 0;
}

std::shared_ptr<BuildingQueue> NewBuildingLayer::currentJob() {
    const auto building = buildingOf(buildingId);
    return building ? getQueue(building) : nullptr;
}

// Looks the queue up afresh, as the flag can lag behind it. If the flag still says 1 but the queue
// has gone, neither branch runs and the tap has no effect.
void NewBuildingLayer::cancelOrDemolish() {
    const auto queue = currentJob();
    if (upgrading == 1 && queue) {
        confirmCancel(queue->getId(), currentLevel());
    } else if (upgrading == 0) {
        showDeconstructWindow();
        report("deconstruct", {{"3", buildingType}, {"4", currentLevel()}});
    }
}

void NewBuildingLayer::runJobOrUpgrade() {
    const auto queue = currentJob();
    if (upgrading == 1 && queue) {
        onJobButton(queue, currentLevel());
    } else if (upgrading == 0) {
        openUpgrade(currentLevel());
    }
}

void NewBuildingLayer::upgradeUnlessLocked() {
    // Unlike runJobOrUpgrade, this does nothing during a job.
    if (upgrading != 0) return;
    const auto building = buildingOf(buildingId);
    const auto next = building ? building->getNextConfig() : nullptr;
    // Only a next level that is marked as locked brings up the locked window. Without a next level
    // the upgrade panel opens as usual, and this route is not reported as a click on the upgrade
    // button.
    if (next && next->isLockForUpgrade()) {
        if (auto* window = GoldStoreLockedWindow::create()) {
            window->showWindow(next);
            WindowController::getInstance()->showWindowInMiddle(window);
        }
    } else {
        openUpgrade(currentLevel(), false);
    }
}

void NewBuildingLayer::showDetails() {
    report("buildingDetailInfoBtn_click", {{"3", "buildingId_" + std::to_string(buildingId)},
                                           {"4", "buildingItemId_" + std::to_string(buildingType)}});
    NewBuildingDetailPopupLayer::showBuildingDetailInfo(buildingId, buildingType);
}

// The type, id and level are copied, so the answer concerns the building that was asked about. The
// reference keeps this window alive until the callback is released, even if it has left the scene.
void NewBuildingLayer::confirmCancel(int32_t queueId, int32_t level) {
    const int32_t type = buildingType;
    const int32_t id = buildingId;
    engine::Ref<NewBuildingLayer> self(this);
    WindowController::getInstance()->showConfirmWindow(
        "A10005", "A1400100", engine::call([self, queueId, type, level, id] {
            // The job may have ended while the question was open; then there is nothing left to
            // cancel.
            if (!BuildingDataManager::getInstance()->getBuildingQueue(queueId)) return;
            BuildingManager::getInstance()->doCancelUpgrade(queueId);
            self->closeSelf();
            if (const auto building = buildingOf(id)) {
                if (const auto config = building->getBuildingConfig()) {
                    // The resource amounts of the building's present config are handed to GameUser
                    // once the cancel request has been sent.
                    ResourceAmounts amounts;
                    config->getRssMap(amounts);
                    GameUser::getInstance()->setAddRssMaps(amounts);
                }
            }
            self->report("CancelUpgrade", {{"3", type}, {"4", level}});
        }));
}

void NewBuildingLayer::onJobButton(const std::shared_ptr<BuildingQueue>& queue, int32_t level) {
    // The action goes under key 3 here, which moves the type and level to 4 and 5; the cancel and
    // upgrade reports have them under 3 and 4.
    const ValueMap details{{"4", buildingType}, {"5", level}};
    const auto withAction = [&details](const char* action) {
        ValueMap map = details;
        map["3"] = action;
        return map;
    };
    if (queue->canHelp()) {
        engine::Widget* help = ui_get_child_widget(headerPanel, "Button_yellow");
        // A second tap while the first request is still waiting must not send another.
        if (isBusy(help)) return;
        // The demolish button waits with it; every end of the wait brings both back.
        fill(headerPanel, {Fill::bright("Button_14", false)});
        // The busy mark is set before the request goes out, so that it is already listening for
        // the reply. A reply, an error and a timeout are all relayed as kHelpAnswered and end in
        // onHelpAnswered.
        showBusy(help, BusyNotifications{.reply = note::kUiCallAllianceHelpOk,
                                         .okRelay = kHelpAnswered,
                                         .errorRelay = kHelpAnswered,
                                         .timeoutRelay = kHelpAnswered});
        AllianceManager::getInstance()->doCallAllianceHelp(kBuildingHelpQueue, queue->getId());
        report("BuildingUpgrading", withAction("helpBtn_click"));
    } else if (queue->canSpeedup()) {
        if (MainScene* scene = getMainScene()) {
            if (auto* boostLayer = scene->getBoostLayer())
                boostLayer->updateBoostLayer(queue, UserManager::kConstructionQueue, "201800", false);
            scene->showBoostLayer();
        }
        report("BuildingUpgrading", withAction("boostBtn_click"));
    } else if (queue->canFree()) {
        BuildingManager::getInstance()->doFree(queue->getId());
        closeSelf();
        report("BuildingUpgrading", withAction("freeBtn_click"));
    }
}

// The upgrade panel receives the building's id before it is shown. The click is reported only if
// logged is true.
void NewBuildingLayer::openUpgrade(int32_t level, bool logged) {
    if (MainScene* scene = getMainScene()) {
        if (NewBuildingUpgradeLayer* panel = scene->getNewBuildingUpgradeLayer()) panel->updateUpgrade(buildingId);
        scene->showNewBuildingUpgradeLayer();
    }
    if (logged) report("LevelUpBtn_click", {{"3", buildingType}, {"4", level}});
}

// Builds the window on first use and keeps it; later calls return at once, and hiding only changes
// its visibility.
void NewBuildingLayer::initDeconstructWindow() {
    if (deconstructWindow) return;
    addPoolWidget(this, &poolWidgets_, deconstructWindow, "new/build_new_19_1");
    if (!deconstructWindow) return;
    // The window's own placement: over the mask, in the middle of the screen, at the screen's scale.
    deconstructWindow->setLocalZOrder(game::ui::kWindowZOrder);
    deconstructWindow->setAnchorPoint({0.5f, 0.5f});
    const engine::Size size = getContentSize();
    deconstructWindow->setPosition(convertToNodeSpace({size.width / 2, size.height / 2}));
    // The inverse cancels this layer's own scale: at a layer scale of 0.8 the child gets 1.25, and
    // 0.8 * 1.25 = 1.
    deconstructWindow->setScale(1 / getScaleX(), 1 / getScaleY());
    deconstructWindow->setVisible(true);
}

// Refills all texts on each opening, because the owned count can have changed since the last time.
void NewBuildingLayer::showDeconstructWindow() {
    const auto building = buildingOf(buildingId);
    const auto config = building ? building->getBuildingConfig() : nullptr;
    if (!config) return;
    initDeconstructWindow();
    if (!deconstructWindow) return;
    fill(deconstructWindow, {Fill::key("Label_top", "140300")});

    // On the left the demolish item, owned or for sale; on the right the plain removal and its time.
    engine::Widget* left = ui_get_child_widget(deconstructWindow, "Panel_left");
    engine::Widget* right = ui_get_child_widget(deconstructWindow, "Panel_right");
    if (!left || !right) return;
    const int32_t owned = buildingOwnedCount(kDemolishItem);
    fill(left, {Fill::key("Label_name", "140301"), Fill::text("Label_number", tr("140302", owned)),
                Fill::key("Label_9", "140304"), Fill::shown("Panel_text", owned == 0)});
    // A price is shown only to a player without the item. A positive ordinary price wins; the
    // alliance price and its icon appear only where there is none.
    if (owned == 0) {
        const auto item = ItemConfig::getItemConfig(kDemolishItem);
        if (!item) return;
        fill(left, {Fill::key("Label_speed", "B100181")});
        if (item->getPrice() > 0) {
            fill(left, {Fill::text("Label_s", priceText(item->getPrice()))});
        } else if (item->getPriceAlliance() > 0) {
            fill(left, {Fill::image("Image_gold", "loyalty_icon"),
                        Fill::text("Label_s", priceText(item->getPriceAlliance()))});
        }
    } else {
        setTitle(buttonOf(left, "Button_l"), "B100020", kJobTitleSize);
    }
    fill(right,
         {Fill::key("Label_name", "140300"), Fill::key("Label_number", "140303"), Fill::key("Label_9", "140305"),
          Fill::key("Label_speed", "B100010"),
          Fill::text("Label_s", getTimeDiffDeviationString(static_cast<int64_t>(config->getActualDestroyTime())))});

    deconstructWindow->setVisible(true);
    maskLayer->setVisible(true);
    // The bottom bar belongs to the main scene and not to this layer, so it is shaded separately
    // from the mask.
    shadeBottomMenu(true);
}

// Undoes the three steps that end showDeconstructWindow. If the window was never built, mask and
// bar are left alone.
void NewBuildingLayer::hideDeconstructWindow() {
    if (!deconstructWindow) return;
    deconstructWindow->setVisible(false);
    maskLayer->setVisible(false);
    shadeBottomMenu(false);
}

bool NewBuildingLayer::hidesBottomMenu(bool /*revealed*/) { return childLayer && childLayer->keepsBottomMenuAway(); }

void NewBuildingLayer::shadeBottomMenu(bool shaded) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (SceneBottomMenu* menu = scene ? scene->getMenuBottomLayer() : nullptr)
        menu->shade(shaded, game::ui::kMaskOpacity);
}

void NewBuildingLayer::onExit() {
    // Closed over its demolish window, the window takes the shade of the bar along.
    if (maskLayer && maskLayer->isVisible()) shadeBottomMenu(false);
    TouchChainMiddleLayer::onExit();
}

void NewBuildingLayer::onDeconstructWindowClicked(engine::Touch* touch) {
    // Both halves of the window name their button alike.
    if (!onClicks(ui_get_child_widget(deconstructWindow, "Panel_left"), touch,
                  {{"Button_l", "", [this] { demolishWithItem(); }}})) {
        onClicks(ui_get_child_widget(deconstructWindow, "Panel_right"), touch,
                 {{"Button_l", "", [this] { confirmDemolish(); }}});
    }
}

void NewBuildingLayer::demolishWithItem() {
    const auto building = buildingOf(buildingId);
    const auto config = building ? building->getBuildingConfig() : nullptr;
    const auto item = ItemConfig::getItemConfig(kDemolishItem);
    if (!config || !item) return;
    // The alliance price counts only without an ordinary one. Prices of 300 and 500 give gems =
    // 300 and alliancePrice = 0; prices of 0 and 500 give gems = 0 and alliancePrice = 500.
    const double gems = item->getPrice() > 0 ? item->getPrice() : 0;
    const double alliancePrice = gems == 0 && item->getPriceAlliance() > 0 ? item->getPriceAlliance() : 0;
    const auto village = GameUser::getInstance()->getVillage();
    // With gems at 0 this test passes, and the alliance check further down decides. The comparison
    // with 0 is exact because the value is set to a literal 0.
    const bool affordable =
        buildingOwnedCount(kDemolishItem) >= 1 || gems == 0 || (village && village->getDiamond() >= gems);
    if (!affordable) {
        hideDeconstructWindow();
        UIManager::getInstance()->showRechargeLayer();
        LogController::getInstance()->logRecharge(kDemolishRecharge);
        reportDeconstruct("notEnoughGoldBtn_click");
        return;
    }
    if (alliancePrice > 0 &&
        !AllianceDataManager::getInstance()->checkAllianceBuy(static_cast<int32_t>(alliancePrice), true)) {
        return;
    }
    engine::Ref<NewBuildingLayer> self(this);
    WindowController::getInstance()->showConfirmWindow("A200114", tr("A200115", powerText(*config)),
                                                       engine::call([self] { self->confirmInstantDemolish(); }));
}

void NewBuildingLayer::confirmDemolish() {
    const auto building = buildingOf(buildingId);
    const auto config = building ? building->getBuildingConfig() : nullptr;
    // The item's row must exist for either half, as the window's prices come from it.
    if (!config || !ItemConfig::getItemConfig(kDemolishItem)) return;
    engine::Ref<NewBuildingLayer> self(this);
    WindowController::getInstance()->showConfirmWindow("A200008", tr("A200009", powerText(*config)),
                                                       engine::call([self] { self->demolish(false); }));
}

// Reads the item's row again, as this runs from a callback. The ordinary price is tried first,
// then the alliance price, and the demolish starts only when that question is confirmed.
void NewBuildingLayer::confirmInstantDemolish() {
    const auto item = ItemConfig::getItemConfig(kDemolishItem);
    if (!item) return;
    engine::Ref<NewBuildingLayer> self(this);
    const std::string text = getBuyItemConfirmString(kDemolishItem, 0);
    if (item->getPrice() > 0 && hasEnoughCoins(static_cast<int64_t>(item->getPrice()))) {
        UIManager::getInstance()->showConfirm(text, item->getPrice(), engine::call([self] {
                                                  self->demolish(true);
                                                  self->reportDeconstruct("EnoughGoldBtn_click");
                                              }),
                                              nullptr, false);
    } else if (item->getPriceAlliance() > 0 && AllianceDataManager::getInstance()->checkAllianceBuy(
                                                   static_cast<int32_t>(item->getPriceAlliance()), true)) {
        UIManager::getInstance()->showConfirm(text, item->getPriceAlliance(), engine::call([self] {
                                                  self->demolish(true);
                                                  self->reportDeconstruct("EnoughAlliancePriceBtn_click");
                                              }),
                                              nullptr, true);
    }
}

// Both routes meet here after their confirmations. The controller's check comes first, so that a
// building which may not be destroyed gets neither the prison's question nor a request.
void NewBuildingLayer::demolish(bool instant) {
    if (!BuildingController::getInstance()->checkIfCanDestoryBuilding(buildingId)) return;
    const int32_t id = buildingId;
    engine::Ref<NewBuildingLayer> self(this);
    // Kept as a function so that it can run at once or after the prison's extra question. It
    // therefore holds its own reference to the window and a copy of the id.
    const auto send = [self, id, instant] {
        if (instant) {
            BuildingManager::getInstance()->doBurnUp(id);
        } else if (BuildingController::getInstance()->checkIfCanUseBuildingQueue()) {
            BuildingManager::getInstance()->doRemove(id);
        } else {
            return;
        }
        self->closeSelf();
    };
    if (buildingType == BuildingType::kPrison) {
        confirmPrison(send);
    } else {
        send();
    }
}

void NewBuildingLayer::confirmPrison(std::function<void()> confirm) {
    // The prison's own question waits until the confirmation that led here has closed.
    engine::Scheduler::getInstance()->runOnMainThread([confirm = std::move(confirm)] {
        WindowController::getInstance()->showConfirmWindow("A200112", "A200113", engine::call(confirm));
    });
}

void NewBuildingLayer::reportDeconstruct(const std::string& action) const {
    VAZIZO::getInstance()->logEventByWebsocket({{"0", "click"}, {"1", "DeconstructWindow"}, {"2", action}});
}

void NewBuildingLayer::onBuildingSuccess(engine::Payload /*payload*/) {
    // A hidden window skips this redraw; onBuildingQueueUpdated has no such test and refreshes
    // under another screen too.
    if (!isVisible() || buildingId <= 0) return;
    if (const auto building = buildingOf(buildingId)) updateBuilding(building, true);
}

void NewBuildingLayer::onHelpAnswered(engine::Payload payload) {
    // A relay without a reply, as after a timeout, has no map and counts as not helped.
    const auto* reply = payload.as<ValueMap>();
    endHelpRequest(reply && try_get_bool_value(*reply, "flag"));
}

void NewBuildingLayer::endHelpRequest(bool helped) {
    // Whatever the answer, the buttons take taps again; only a granted help swaps the help button for the speed-up.
    fill(headerPanel,
         {Fill::bright("Button_14", true), Fill::bright("Button_15", true), Fill::bright("Button_yellow", true)});
    if (helped) fill(headerPanel, {Fill::shown("Button_15"), Fill::hidden("Button_yellow")});
}

void NewBuildingLayer::onBuildingQueueUpdated(engine::Payload /*payload*/) {
    if (const auto building = buildingOf(buildingId)) updateBuilding(building, true);
}

void NewBuildingLayer::onFreeSuccess(engine::Payload /*payload*/) { closeSelf(); }

// Goes through UIManager and not through the parent, so it also works from callbacks that run
// after this layer has been taken out of the scene.
void NewBuildingLayer::closeSelf() {
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeNewBuildingLayer();
}

// Gives null if the layer has no parent or its parent is not the main scene, so callers have to
// test the result.
MainScene* NewBuildingLayer::getMainScene() {
    if (!VERIFY(getParent())) return nullptr;
    return dynamic_cast<MainScene*>(getParent());
}
