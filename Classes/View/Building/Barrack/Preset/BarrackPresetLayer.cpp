/*
 * Hosts the editor of one march preset: it builds the tab bar and the tabs, keeps the save and
 * reset buttons in step with the working copy, and sends the requests. After creation, setPresetId
 * must run, since it obtains the copy and builds the bars. Tabs change the shared copy and report
 * through onChange, which updates the save button. A paid save or reset goes through the item
 * dialog, then the spending step, then the request under a busy mark. The answer either closes the
 * editor or reloads it from the stored preset.
 */
#include "Classes/View/Building/Barrack/Preset/BarrackPresetLayer.h"

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Battle/MarchPresetDataManager.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/View/Building/Barrack/Preset/BarrackPresetTabs.h"
#include "Classes/View/Building/BuildingScreenClose.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/TabButtonWidget.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Sprite.h"

namespace {

constexpr char kPresetBarLayout[] = "new/march_new_03_1";
constexpr char kPresetTroopBackground[] = "march_bing_bg.png";
constexpr float kPresetBarY = 150;
constexpr int32_t kPresetContentZOrder = 500;
/// The player's effect that opens the beast tab.
constexpr int32_t kPresetBeastTabEffect = 25;
/// A preset's status: 1 saved, 2 open and blank.
constexpr int32_t kPresetSaved = 1;
constexpr int32_t kPresetBlank = 2;
/// The editor's own name for the preset list that answers its save or reset, relayed also when it comes late.
constexpr char kPresetEditorAnswered[] = "barrack_preset_editor_answered";

MarchPresetDataManager& presets() { return *MarchPresetDataManager::getInstance(); }

// An effect that is missing or has the value 0 leaves the tab out.
bool hasBeastTab() {
    const auto effect = EffectDataManager::getInstance()->getEffectData(kPresetBeastTabEffect);
    return effect && effect->getEffectValue() > 0;
}

// An item the player has no entry for counts as 0.
int32_t heldCount(int32_t itemId) {
    const auto item = GameUser::getInstance()->getItem(itemId);
    return item ? item->getCount() : 0;
}

void registerPresetScreens(ScreenRegistry& screens) { screens.add<BarrackPresetLayer>(ScreenId::BarrackPresetLayer); }

// Only the initializer matters: it hands the registration function to the registry during static
// initialization, and the value is not read afterwards.
[[maybe_unused]] const bool kPresetScreensRegistered = ScreenRegistry::family(&registerPresetScreens);

}  // namespace

BarrackPresetLayer* BarrackPresetLayer::create() { return createScreen<BarrackPresetLayer>(); }

// The working copy belongs to this editing session, so unsaved changes end with the editor and the
// next one starts from a fresh copy.
BarrackPresetLayer::~BarrackPresetLayer() { presets().clearFakeData(); }

bool BarrackPresetLayer::init() {
    if (!TouchChainMiddleLayer::init()) return false;
    setContentSize(visibleSize_);
    topBorder = getUIResourceMenuHeight();
    addUIMenu("140736");
    game::ui::addPanelFrame(this, background, visibleSize_);
    troopBackground = engine::Sprite::createWithSpriteFrameName(kPresetTroopBackground);
    if (troopBackground) {
        troopBackground->setAnchorPoint({0, 0});
        troopBackground->setPosition({0, kPresetBarY});
        // Hidden until the basic tab is chosen, the one tab that shows it.
        troopBackground->setVisible(false);
        addChild(troopBackground, game::ui::kPanelFrameZOrder + 1);
    }
    observe(this, note::kUiPresetInfoChange, &BarrackPresetLayer::onPresetDataUpdated);
    observe(this, kPresetEditorAnswered, &BarrackPresetLayer::onOwnRequestAnswered);
    return true;
}

// Also serves as the reload after a change of the stored preset, so the steps inside must bear
// repetition. Without a copy nothing is built.
void BarrackPresetLayer::setPresetId(int32_t id) {
    presetId = id;
    const auto copy = presets().getFakeData(presetId);
    if (!copy) return;
    initTabButtonWidget();
    // The bar is loaded once, however often the preset comes again.
    loadLayout(this, kPresetBarLayout, {0, kPresetBarY});
    // A blank preset has nothing to reset, so its left button is dimmed, and the right one carries
    // a different label.
    const bool blank = copy->getStatus() == kPresetBlank;
    fill({Fill::key("Button_left", "B100360"), Fill::key("Button_right", blank ? "B100117" : "B100259"),
          Fill::bright("Button_left", !blank)});
    // Comes after the bar is loaded, because the check returns early without it.
    onPresetDataChange();
}

void BarrackPresetLayer::initTabButtonWidget() {
    if (tabBar) return;
    tabBar = TabButtonWidget::create();
    if (!tabBar) return;
    addChild(tabBar, kPresetContentZOrder);
    // The buttons follow the order of the tab constants. The beast tab is optional and stands
    // last, so leaving it out does not shift the others.
    engine::RefVector<TabButtonInfo> tabs{TabButtonInfo::create("140737"), TabButtonInfo::create("140738")};
    if (hasBeastTab()) tabs.push_back(TabButtonInfo::create("140739"));
    tabBar->setTabButtons(std::move(tabs));
    tabBar->onTableButtonSelected = [this](int32_t tab, int32_t /*subTab*/) { onTableButtonSelected(tab); };
    tabBar->setTableButtonSelect(kBasicTab, -1);
    // Placed by its lower edge, below the menu, using the full height. The border grows only by
    // the height of the shown part, which may differ.
    tabBar->setPosition({0, visibleSize_.height - topBorder - tabBar->getTotalH()});
    topBorder += tabBar->getShowPartTotalH();
    // A basic tab built by the selection above received a border without the bar. Now that the bar
    // is counted, the tab gets the final value and lays out its parts; tabs chosen later are
    // created with the final border.
    if (basicTab) basicTab->setTopBorder(static_cast<int32_t>(topBorder));
}

void BarrackPresetLayer::onTableButtonSelected(int32_t tab) {
    // Each tab is made on its first choice and kept, with what it holds, while another is shown.
    const auto showTab = [this](auto*& slot, auto make) {
        // The slot is a reference to the member, so a created tab is kept there. If creation
        // fails, the slot stays null and the next choice tries again.
        if (!slot) {
            slot = make();
            if (!slot) return;
            slot->onChange = [this] { onPresetDataChange(); };
            // Computed before the tab joins the chain, so it counts the nodes already there: with
            // two of them the priority is 503, and the next tab gets 504.
            slot->setTouchChainPriority(kPresetContentZOrder + static_cast<int32_t>(getTouchChainNodes().size()) + 1);
            addChild(slot, kPresetContentZOrder);
            addTouchChainNode(slot);
        }
        slot->setVisible(true);
    };
    const auto hideTab = [](auto* slot) {
        if (slot) slot->setVisible(false);
    };
    const int32_t border = static_cast<int32_t>(topBorder);
    // An unknown tab number leaves the current tab on screen, because this check stands before
    // anything is hidden.
    if (tab < kBasicTab || tab > kBeastTab) return;
    if (troopBackground) troopBackground->setVisible(false);
    if (tab == kBeastTab) {
        hideTab(basicTab), hideTab(troopsTab);
        showTab(monsterTab, [border] { return BarrackPresetMonsterTabView::create(border); });
    } else if (tab == kTroopsTab) {
        hideTab(monsterTab), hideTab(basicTab);
        showTab(troopsTab, [border] { return BarrackPresetTroopsTabView::create(border); });
    } else {
        hideTab(monsterTab), hideTab(troopsTab);
        showTab(basicTab, [this, border] { return BarrackPresetBasicTabView::create(presetId, border); });
        if (troopBackground) troopBackground->setVisible(true);
    }
}

void BarrackPresetLayer::onPresetDataChange() {
    const auto copy = presets().getFakeData(-1);
    if (!copy || !ui_) return;
    // Sums the shares of the troops: 40 and 60 give 100. With no troops the sum is 0, and the
    // button stays dim even if the name or icon has changed.
    int32_t total = 0;
    for (const auto& [id, share] : copy->getTroops()) total += share;
    fill({Fill::bright("Button_right", total >= 1 && presets().isFakeDataChange())});
}

// The bottom bar comes first, then the tab bar, then the tab on show. Hidden tabs are kept alive,
// so each is checked for visibility before it may take the touch.
bool BarrackPresetLayer::onClick(engine::Touch* touch) {
    if (ui_ && onClicks(touch, {{"Button_left", "", [this] { reset(); }}, {"Button_right", "", [this] { save(); }}}))
        return true;
    if (tabBar && tabBar->onClick(touch)) return true;
    if (basicTab && basicTab->isVisible() && basicTab->onClick(touch)) return true;
    if (monsterTab && monsterTab->isVisible() && monsterTab->onClick(touch)) return true;
    return troopsTab && troopsTab->isVisible() && troopsTab->onClick(touch);
}

void BarrackPresetLayer::reset() {
    const auto copy = presets().getFakeData(-1);
    if (copy && copy->getStatus() == kPresetBlank) return;
    // The dialog answers later, and this reference keeps the editor alive until its callbacks are
    // gone.
    engine::Ref<BarrackPresetLayer> self(this);
    ItemController::getInstance()->showBuyItemConfigWnd(
        kResetItem, [self] { self->spendItemThen(kResetItem, [self] { self->sendReset(); }); }, 1, "");
}

void BarrackPresetLayer::save() {
    const auto copy = presets().getFakeData(-1);
    if (!copy) return;
    // The first save of a blank preset is free and skips the item dialog. A status other than
    // blank or saved does nothing.
    if (copy->getStatus() == kPresetBlank) return sendSave(*copy);
    if (copy->getStatus() != kPresetSaved) return;
    // The copy as it is now is what the item saves, whatever the tabs do meanwhile.
    engine::Ref<BarrackPresetLayer> self(this);
    ItemController::getInstance()->showBuyItemConfigWnd(
        kSaveItem, [self, kept = *copy] { self->spendItemThen(kSaveItem, [self, kept] { self->sendSave(kept); }); }, 1,
        "");
}

// Runs the request at once when at least one item is held. Otherwise the item needs a known price
// that the player can pay, and the request waits for the confirmation; cancelling it sends
// nothing.
void BarrackPresetLayer::spendItemThen(int32_t itemId, std::function<void()> send) {
    if (heldCount(itemId) >= 1) return send();
    const auto item = ItemConfig::getItemConfig(itemId);
    if (!item || !hasEnoughCoins(item->getPrice())) return;
    UIManager::getInstance()->showConfirm(getBuyItemConfirmString(itemId, 0), item->getPrice(),
                                          engine::call(std::move(send)), nullptr);
}

void BarrackPresetLayer::sendReset() {
    engine::Widget* button = child("Button_left");
    // A request still under way on this button blocks a second one.
    if (isBusy(button)) return;
    // The busy mark is set before the request goes out, so it is in place when the answer comes. A
    // successful answer is relayed under the editor's own name, which leads to
    // onOwnRequestAnswered.
    showBusy(button, BusyNotifications{.reply = note::kUiMarchPresetAnswered, .okRelay = kPresetEditorAnswered});
    BuildingManager::getInstance()->doPresetReset(presetId);
}

void BarrackPresetLayer::sendSave(const MarchPresetData& copy) {
    engine::Widget* button = child("Button_right");
    if (isBusy(button)) return;
    showBusy(button, BusyNotifications{.reply = note::kUiMarchPresetAnswered, .okRelay = kPresetEditorAnswered});
    // Every field comes from the passed copy and not from the manager, whose copy may have changed
    // while the dialog was open.
    BuildingManager::getInstance()->doPresetUpdate(copy.getPresetsId(), copy.getName(), copy.getIcon(),
                                                   copy.getHeroId(), copy.getTroops(), copy.getMonster());
}

void BarrackPresetLayer::onOwnRequestAnswered(engine::Payload /*payload*/) {
    // Looks at the stored preset, not at the working copy. One that is not saved, as after a
    // reset, keeps the editor open, and onPresetDataUpdated reloads it.
    const auto stored = presets().getPreSetData(presetId);
    if (stored && stored->getStatus() == kPresetSaved) closeToBuildingWindow(ScreenId::BarrackPresetLayer);
}

void BarrackPresetLayer::onPresetDataUpdated(engine::Payload /*payload*/) {
    const auto stored = presets().getPreSetData(presetId);
    if (!stored) return;
    // A saved preset closes the editor only as the answer of its own save or reset, however late that comes; a list
    // that another screen asked for meanwhile leaves the edit as it is.
    if (stored->getStatus() == kPresetSaved) return;
    // The order matters: the old copy goes first, setPresetId then asks for a new one, and the
    // tabs refresh last because they read that new copy. Hidden tabs are refreshed too, as they
    // keep their widgets.
    presets().clearFakeData();
    setPresetId(presetId);
    if (monsterTab) monsterTab->refreshUI();
    if (troopsTab) troopsTab->refreshUI();
    if (basicTab) basicTab->refreshUI();
}
