/*
 * Drives the war list screen: a tab is chosen, the list is requested from AllianceManager, and the
 * notifications that follow redraw the rows. The first request waits for the loader's callback; a
 * later one goes out directly. The chosen tab is kept in one field that the tab bar, the request
 * and the redraw share, so it is set before they run. The subscription made along with a request
 * lasts until the destructor ends it.
 */
#include "Classes/View/Alliance/War/NewAllianceWarLayer.h"

#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Alliance/War/AllianceWarListTableViewLayer.h"
#include "Classes/View/Alliance/War/AllianceWarTabWidget.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Scene/Layer.h"

namespace {

constexpr char kWarSheetTexture[] = "plist/league-0.pvr.ccz";
constexpr char kWarSheetPlist[] = "plist/league-0.plist";
constexpr const char* kWarListNotifications[] = {note::kUiAllianceWarDataAdded, note::kUiAlllianeWarDataDeleted,
                                                 note::kUiAllianceWarDataUpdated, note::kUiGetAllianceWarOk};

void registerAllianceWarScreens(ScreenRegistry& screens) {
    // The screen always opens on the attack tab.
    screens.add(
        ScreenId::NewAllianceWarLayer,
        ScreenFactory{
            .create = []() -> TouchChainNode* { return NewAllianceWarLayer::create(); },
            .accepts = [](TouchChainNode& node) { return dynamic_cast<NewAllianceWarLayer*>(&node) != nullptr; },
            .prepare =
                [](TouchChainNode& node) { dynamic_cast<NewAllianceWarLayer&>(node).updateWars(WarTag::kAttack); },
        });
}
[[maybe_unused]] const bool kAllianceWarScreensRegistered = ScreenRegistry::family(&registerAllianceWarScreens);

}  // namespace

NewAllianceWarLayer::~NewAllianceWarLayer() {
    // The manager may already be gone when the screen is destroyed, hence the lookup that can give
    // null.
    if (AllianceManager* alliances = AllianceManager::findInstance()) alliances->doUnsubscribeWarListUI();
}

bool NewAllianceWarLayer::init() {
    if (!engine::Layer::init()) return false;
    setContentSize(visibleSize_);
    for (const char* name : kWarListNotifications) observe(this, name, &NewAllianceWarLayer::onWarListUpdated);
    observe(this, note::kUiAllianceWarListRefresh, &NewAllianceWarLayer::onWarListRefresh);
    addUIMenu(kTitle);
    game::ui::addPanelFrame(this, root, visibleSize_);
    overlay = game::ui::addMask(this, visibleSize_);
    tabBar = AllianceWarTabWidget::create();
    if (tabBar) {
        tabBar->setLocalZOrder(kTabZOrder);
        tabBar->setPositionY(visibleSize_.height - getUIResourceMenuHeight() - kTabRoom);
        tabBar->showTab(tab);
        tabBar->updateTab();
        // The bar only reports the tap; onTabClicked decides whether the tab really changes.
        tabBar->onTabClicked = [this](WarTag tag) { onTabClicked(tag); };
        addChild(tabBar);
    }
    return true;
}

void NewAllianceWarLayer::updateWars(WarTag tag) {
    // The load callback carries no tag and reads this field when it fires, so it asks for the tab
    // chosen last.
    tab = tag;
    // The loader is made on the first call and kept, so a later change of tab starts no second
    // load.
    if (loader) {
        doUpdateWars(tag);
        return;
    }
    loader = std::make_shared<AsyncImageLoader>(kWarSheetTexture, kWarSheetPlist,
                                                [this](engine::Texture* texture) { onResourceLoaded(texture); });
}

void NewAllianceWarLayer::onResourceLoaded(engine::Texture*) { doUpdateWars(tab); }

// The mark ends on the list, a refusal, 30 seconds or the close; the pushes that come meanwhile redraw all the same.
void NewAllianceWarLayer::doUpdateWars(WarTag tag) {
    // A request made during a wait keeps the running mark instead of putting a second one on top.
    if (!isBusy(this)) showBusy(this, {.reply = note::kUiGetAllianceWarOk}, overlay);
    tab = tag;
    if (tabBar) tabBar->showTab(tab);
    AllianceManager::getInstance()->doGetAllianceWarList(0, static_cast<int32_t>(tag));
    AllianceManager::getInstance()->doSubscribeWarListUI();
}

// Every change of the wars redraws; only the list's own reply ends its wait.
void NewAllianceWarLayer::onWarListUpdated(engine::Payload) {
    // The list is made on the first update. Its height is the y of the tab bar: with 960 visible
    // and a menu of 60, both come to 960 - 60 - 100 = 800.
    if (!list) {
        game::ui::addListLayer(this, list,
                               {visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight() - kTabRoom},
                               kListPriority);
    }
    if (list) list->updateWars(tab, true);
    if (tabBar) tabBar->updateTab();
    notify(note::kUiAllianceWarShowed);
}

void NewAllianceWarLayer::onWarListRefresh(engine::Payload) { doUpdateWars(tab); }

void NewAllianceWarLayer::onTabClicked(WarTag tag) {
    // A tap on the tab already shown sends nothing; asking again for the same tab is left to
    // onWarListRefresh.
    if (tag != tab) updateWars(tag);
}

bool NewAllianceWarLayer::onClick(engine::Touch* touch) { return tabBar && tabBar->onClick(touch); }
