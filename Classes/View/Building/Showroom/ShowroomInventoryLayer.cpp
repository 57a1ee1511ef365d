#include "Classes/View/Building/Showroom/ShowroomInventoryLayer.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Equipment/EquipmentData.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/View/Building/MagicHouse/MagicHouseInventoryLayers.h"
#include "Classes/View/Building/NewIronSmith/EquipmentItemWidget.h"
#include "Classes/View/Building/NewIronSmith/ItemContainerTableViewLayer.h"
#include "Classes/View/Building/Showroom/ShowroomUpgradeLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/ScreenHelpers.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr float kShowroomInventoryBottom = 150;
constexpr int32_t kShowroomGridZOrder = 401;
constexpr float kShowroomTipOffset = 200;
constexpr int32_t kShowroomTopQuality = 5;
constexpr float kShowroomCountdownStep = 1.0F;

/// The tab widgets and the tab each stands for.
constexpr std::pair<const char*, int32_t> kShowroomTabs[] = {{"Panel_1", -1}, {"Panel_2", 0}, {"Panel_3", 1},
                                                             {"Panel_4", 2},  {"Panel_5", 3}, {"Panel_6", 4}};

/// A piece that the showroom can still raise: below the top quality and not a core.
bool upgradeable(const EquipmentItemWidget::Info& record) {
    const auto piece = EquipmentDataManager::getInstance()->getEquipmentData(record.id);
    const auto config = piece ? EquipmentConfig::getEquipmentConfig(piece->getEquipmentId()) : nullptr;
    // A record whose piece or row cannot be found stays.
    if (!piece || !config) return true;
    return piece->getEquipmentQuality() < kShowroomTopQuality && config->getTypeCore() != 1;
}

}  // namespace

ShowroomInventoryLayer::~ShowroomInventoryLayer() { EquipmentDataManager::getInstance()->expiryCountdownCells.clear(); }

bool ShowroomInventoryLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    setContentSize(visible);
    observe(this, note::kUiEquipmentDataUpdated, &ShowroomInventoryLayer::onEquipmentDataUpdated);
    addUIMenu("144617");
    game::ui::addPanelFrame(this, background, visible);
    addPoolWidget(this, &poolWidgets_, tabBar, "new/forge_new_15_1",
                  {0, visible.height - getUIResourceMenuHeight() - kTabBarHeight});
    for (const auto& [name, tab] : kShowroomTabs) {
        if (engine::Widget* widget = ui_get_child_widget(tabBar, name)) tabs[tab] = widget;
    }
    updateTabButtons();
    maskLayer = game::ui::addMask(this, visible);
    schedule(&ShowroomInventoryLayer::updatePerSecond, kShowroomCountdownStep);
    return true;
}

void ShowroomInventoryLayer::updateInventory() {
    if (isBusy(this)) return;
    showBusy(this, {.reply = note::kUiEquipmentDataUpdated}, maskLayer);
    EquipmentManager::getInstance()->doGetEquipmentData();
}

void ShowroomInventoryLayer::onEquipmentDataUpdated(engine::Payload /*payload*/) {
    if (showAll) {
        showAll = false;
        changeTab(-1, true);
    } else {
        changeTab(currentTab, true);
    }
}

std::vector<int32_t> ShowroomInventoryLayer::getPlaces() const {
    return MagicHouseInventoryLayer::placesOf(currentTab);
}

void ShowroomInventoryLayer::updateTabButtons() {
    for (const auto& [tab, widget] : tabs) game::ui::fill(widget, {Fill::shown("Image_bt", tab == currentTab)});
}

void ShowroomInventoryLayer::changeTab(InventoryTab tab, bool force) {
    if (!force && tab == currentTab) return;
    // The grid's cells list their countdowns again as they are filled.
    EquipmentDataManager::getInstance()->expiryCountdownCells.clear();
    currentTab = tab;
    const engine::Size visible = game::ui::visibleSize();
    if (!itemList) {
        itemList = ItemContainerTableViewLayer<EquipmentItemWidget>::create();
        if (!itemList) return;
        itemList->clickCallback = [this](EquipmentItemWidget* cell) { onEquipmentItemClicked(cell); };
        itemList->setAnchorPoint({0, 0});
        itemList->setPosition({0, 0});
        itemList->setContentSize({visible.width, std::trunc(visible.height - getUIResourceMenuHeight() - kTabBarHeight -
                                                            kShowroomInventoryBottom)});
        itemList->setLocalZOrder(kShowroomGridZOrder);
        itemList->setTouchChainPriority(kShowroomGridZOrder);
        itemList->setVisible(true);
        itemList->setTouchChainEnabled(true);
        addChild(itemList);
        addTouchChainNode(itemList);
    }
    itemList->setCellHeight(kCellHeight);
    itemList->setTopBorder(static_cast<int32_t>(getUIResourceMenuHeight() + kTabBarHeight));
    std::vector<EquipmentPos> places;
    for (const int32_t place : getPlaces()) places.push_back(static_cast<EquipmentPos>(place));
    std::vector<EquipmentItemWidget::Info> records = EquipmentItemWidget::getInfos(places);
    std::erase_if(records, [](const EquipmentItemWidget::Info& record) { return !upgradeable(record); });
    itemList->updateItems(records, false);
    if (records.empty()) {
        itemList->setTip("141906", kShowroomTipOffset);
    } else {
        itemList->clearTip();
    }
}

bool ShowroomInventoryLayer::onClick(engine::Touch* touch) {
    for (const auto& [tab, widget] : tabs) {
        if (!ui_is_clicked(widget, touch)) continue;
        changeTab(tab, false);
        updateTabButtons();
        return true;
    }
    return false;
}

void ShowroomInventoryLayer::onEquipmentItemClicked(EquipmentItemWidget* cell) {
    const EquipmentItemWidget::Info* record = cell ? cell->getInfo() : nullptr;
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!record || record->id == 0 || !scene) return;
    if (auto* upgrade = scene->getShowroomUpgradeLayer()) upgrade->refreshview(record->id);
    scene->showShowroomUpgradeLayer();
}

void ShowroomInventoryLayer::updatePerSecond(float /*seconds*/) {
    const int64_t now = server_timestamp();
    // A countdown whose piece has gone is dropped, and the others go on; one that has run out shows its end once.
    std::erase_if(EquipmentDataManager::getInstance()->expiryCountdownCells, [now](engine::Node* node) {
        auto* layout = dynamic_cast<engine::Widget*>(node);
        const auto piece =
            layout ? EquipmentDataManager::getInstance()->getEquipmentData(static_cast<int32_t>(layout->getDataIndex()))
                   : nullptr;
        if (!piece) return true;
        game::ui::fill(layout,
                       {Fill::text("Label_time", tr(getTimestampDeviationString(piece->getExpirydate(), true)))});
        return now >= piece->getExpirydate();
    });
}
