/*
 * Shows the bag: first tabs, second tabs and an item list that both of them filter, with a search
 * box, an alliance line and a banner shown when they apply. updateItems asks for the list; its
 * arrival loads the icon sheet, after which the tab bar is built and refreshView brings everything
 * in line with tab1Index and tab2Index. Both indices count from 1, and taps change them through
 * setTabs. A random city move hangs its own wait on dimLayer, which holds back taps until the move
 * is answered, refused or cancelled.
 */
#include "Classes/View/Item/Bag/ItemLayer.h"

#include "Classes/Config/Item/ItemTabConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Item/Bag/ItemTableViewLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/MenuBottomLayer.h"
#include "Classes/View/Recharge/RechargeBannerWidget.h"
#include "Classes/View/Toolkit/ItemPurchase.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/World/WorldMapLayer.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/TextField.h"

namespace {

constexpr char kBagTabBarLayout[] = "new/lords_new_200_1";
constexpr char kBagSearchLayout[] = "new/lords_new_56_1";
constexpr char kBagLoyaltyLayout[] = "new/lords_new_55_1";
constexpr char kBagSheetTexture[] = "plist/item-citybuff-0.pvr.ccz";
constexpr char kBagSheetPlist[] = "plist/item-citybuff-0.plist";
/// Relayed by the wait of a random move with the reply that ended it.
constexpr char kBagCityMoved[] = "ui_item_bag_city_moved";
/// The effect that opens the search tab.
constexpr int32_t kBagSearchEffect = 33;
constexpr int32_t kBagMostTabs = 6;
constexpr int32_t kBagSearchLength = 15;
/// What the search tab looks for while its box is empty.
constexpr char kBagEmptySearch[] = "default search text";
constexpr int32_t kBagListZOrder = 500;
// Both this and kBagResourceTab are second-tab types as getTab2Type() returns them, not positions
// in the row.
constexpr int32_t kBagChestTab = 4;
constexpr int32_t kBagResourceTab = 1;

// The number of tabs comes first, then the tab's place: the second of three tabs is "Panel_32".
std::string tab2PanelName(int32_t count, int32_t index) {
    return "Panel_" + std::to_string(count) + std::to_string(index);
}

/// The tutorial's button of this screen that the current step names, or nothing.
std::string bagGuidedButton() {
    const NewTutorialConfig::Ptr step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    if (!step || !step->isUILimit()) return "";
    // The second part of the area is the button's key; an area with fewer parts names no button.
    const std::vector<std::string> parts = getStringVectorFromRegex(step->getArea());
    if (parts.size() < 2) return "";
    for (const auto& info : NewTutorialConfig::tutorialUIButtonInfos()) {
        // The key must be listed for this screen's class, so a step that points at another
        // screen's button yields nothing here.
        if (info.key == parts[1] && info.screenClass == "ItemLayer") return parts[1];
    }
    return "";
}

}  // namespace

ItemLayer::~ItemLayer() { hideEditorBox(); }

bool ItemLayer::init() {
    setContentSize(visibleSize_);
    // Filled once, here; tab1Index is a position in this list, and its size decides which tab
    // panel is used.
    ItemTabConfig::getAllTab1Configs(tab1Configs);
    // Listens to the relay of this bag's own wait and not to the world's reply itself, so only a
    // move started from here closes the layers and shows the map.
    observe(this, kBagCityMoved, &ItemLayer::onRandomMoveCityUpdated);
    observe(this, note::kUiWorldMoveCityCancel, &ItemLayer::onWorldCityMoveCanceled);
    observe(this, note::kUiAllianceShopInventoryUpdated, &ItemLayer::onItemListUpdated);
    observe(this, note::kUiItemListUpdated, &ItemLayer::onItemListUpdated);
    observe(this, note::kUiPushItemList, &ItemLayer::onItemListUpdated);
    addUIMenu("200700");
    game::ui::addPanelFrame(this, rootWidget, visibleSize_);
    dimLayer = game::ui::addMask(this, visibleSize_);
    const float height = visibleSize_.height;
    // This is only the starting place, one line below the bars. resetSizeAndPosition moves the
    // search panel later, while the alliance line stays where init puts it.
    addPoolWidget(this, &poolWidgets_, searchPanel, kBagSearchLayout, {0, height - barsHeight() - kLineHeight});
    if (searchPanel) {
        if (auto* field = ui_get_child_textfield(searchPanel, "TextField_text")) {
            field->setContentSize({620, 40});
            searchBox = createEditBox(field, this, "league_9patch_14.png");
            if (searchBox) {
                searchBox->setMaxLength(kBagSearchLength);
                searchBox->setInputMode(engine::EditBox::InputMode::SingleLine);
                searchBox->setInputFlag(engine::EditBox::InputFlag::InitialCapsSentence);
                searchBox->setReturnKey(engine::EditBox::ReturnKey::Done);
                searchBox->setText("");
                searchBox->setName("EditBox_search");
                field->getParent()->addChild(searchBox);
                // Box and panel start hidden; showEditorBox reveals them when the search tab is
                // chosen.
                searchBox->setVisible(false);
            }
        }
        fill(searchPanel, {Fill::hidden("Image_bg")});
        searchPanel->setVisible(false);
    }
    addPoolWidget(this, &poolWidgets_, alliancePanel, kBagLoyaltyLayout, {0, height - barsHeight() - kLineHeight});
    game::ui::fillLoyaltyLine(alliancePanel);
    if (alliancePanel) alliancePanel->setVisible(false);
    return true;
}

// Height of everything stacked above the list. Positions count from the bottom, so the panels
// subtract this from the visible height.
float ItemLayer::barsHeight() const {
    return getUIResourceMenuHeight() + RechargeBannerWidget::getBannerHeight() + getlordsNew200Height();
}

MainScene* ItemLayer::getMainScene() {
    auto* scene = dynamic_cast<MainScene*>(getParent());
    VERIFY(scene);
    return scene;
}

bool ItemLayer::isLoading() const { return isBusy(const_cast<ItemLayer*>(this)); }

// The wait of a city move hangs on dimLayer and the wait for the list on the bag itself, which is
// how this and isLoading tell the two apart.
bool ItemLayer::isMovingCity() const { return dimLayer && isBusy(dimLayer); }

void ItemLayer::updateItems(int32_t tab) {
    // While a list is awaited, a further call is dropped together with the tab it asks for.
    if (isLoading()) return;
    // Another first tab starts on its own first second tab.
    if (tab != tab1Index && tabBar) tab2Index = 1;
    // Set directly and not through setTabs, so nothing is redrawn before the list arrives.
    tab1Index = tab;
    // The wait goes up before the request is sent, so that the reply finds it in place.
    showBusy(this, {.reply = note::kUiItemListUpdated}, dimLayer);
    UserManager::getInstance()->doGetItemList(-1);
}

void ItemLayer::onItemListUpdated(engine::Payload) {
    if (!isVisible()) return;
    // The sheet is asked for once. Later updates go straight to the refresh, which ignores its
    // texture argument, so null will do.
    if (imageLoader) return loadingResourceFinished(nullptr);
    imageLoader = std::make_shared<AsyncImageLoader>(
        kBagSheetTexture, kBagSheetPlist, [this](engine::Texture* texture) { loadingResourceFinished(texture); });
}

void ItemLayer::loadingResourceFinished(engine::Texture*) {
    // Tried on each update until a banner can be shown, since it may become available after the
    // bag first opened.
    if (!banner && RechargeBannerWidget::canShowBanner()) banner = RechargeBannerWidget::addBanner(this);
    if (!tabBar) {
        addPoolWidget(this, &poolWidgets_, tabBar, kBagTabBarLayout, {0, visibleSize_.height - barsHeight()});
        // Does nothing when the second tab is already 1; the refresh below then does the first
        // drawing.
        setTabs(tab1Index, 1);
    }
    // The tabs are the same and only their items changed, so the list is asked to hold its
    // position. A change of tab passes false.
    refreshView(true);
    if (rootWidget) fill(rootWidget, {Fill::shown("Image_4")});
}

bool ItemLayer::indicesValid() const {
    return tab1Index >= 1 && tab2Index >= 1 && tab1Index <= static_cast<int32_t>(tab1Configs.size()) &&
           tab2Index <= static_cast<int32_t>(tab2Configs.size());
}

// Reads the list unchecked, as tab2Type does: call either only once indicesValid() has returned
// true.
int32_t ItemLayer::tab1Type() const { return tab1Configs[static_cast<size_t>(tab1Index - 1)]->getTab1Type(); }

int32_t ItemLayer::tab2Type() const { return tab2Configs[static_cast<size_t>(tab2Index - 1)]->getTab2Type(); }

void ItemLayer::setTabs(int32_t tab1, int32_t tab2) {
    // Choosing the tabs already shown costs no redraw and does not reset the list's position.
    if (tab1 == tab1Index && tab2 == tab2Index) return;
    tab1Index = tab1;
    tab2Index = tab2;
    refreshView(false);
}

// Built anew on each refresh, because the second tabs depend on the first tab and the search tab
// depends on an effect whose value can change.
void ItemLayer::rebuildTab2Configs() {
    tab2Configs.clear();
    if (tab1Index < 1 || tab1Index > static_cast<int32_t>(tab1Configs.size())) return;
    const ItemTab1Config* current = tab1Configs[static_cast<size_t>(tab1Index - 1)].get();
    current->getAllTab2Configs(tab2Configs);
    const auto search = EffectDataManager::getInstance()->getEffectData(kBagSearchEffect);
    if (search && search->getEffectValue() == 1) {
        engine::Ref<ItemTab2Config> tab(ItemTab2Config::create());
        tab->setTab1Type(current->getTab1Type());
        tab->setTab2Type(kSearchTab);
        tab->setTab2Name("200708");
        // Added last, so the configured tabs keep their indices whether or not the search tab is
        // there.
        tab2Configs.push_back(tab);
    }
}

void ItemLayer::refreshView(bool holdPosition) {
    if (tab1Index < 1 || tab2Index < 1) return;
    // The order matters: this rebuilds tab2Configs, which indicesValid and tab2Type read, and
    // initShopLayer creates the table that resetSizeAndPosition then adjusts.
    refreshBtnStatus();
    initShopLayer();
    resetSizeAndPosition();
    if (!indicesValid() || !table) return;
    if (tab1Type() == kAllianceStoreTab) {
        showAlliance();
    } else {
        hideAlliance();
    }
    // A type below zero marks a tab that lists by text. showEditorBox fills the table through
    // onTextChange, so returning here keeps the plain listing from replacing the search result.
    if (tab2Type() < 0) {
        showEditorBox();
        return;
    }
    hideEditorBox();
    table->updateShopItems(tab2Type(), tab1Type(), ItemTableViewLayer::kEverything, holdPosition);
}

void ItemLayer::refreshBtnStatus() {
    if (tab1Index < 1 || tab2Index < 1 || tab1Index > static_cast<int32_t>(tab1Configs.size()) || !tabBar) return;
    rebuildTab2Configs();
    // The second tabs may have become fewer than tab2Index. The panels then stay as they are, and
    // refreshView stops at its own index check.
    if (tab2Index > static_cast<int32_t>(tab2Configs.size())) return;
    const auto tabs = static_cast<int32_t>(tab1Configs.size());
    const auto subTabs = static_cast<int32_t>(tab2Configs.size());
    // The layout holds one panel for each possible number of tabs. Four first tabs and three
    // second tabs use "Panel_4" and "Panel_b3", and the loop below hides the others.
    tab1Panel = ui_get_child_widget(tabBar, "Panel_" + std::to_string(tabs));
    tab2Panel = ui_get_child_widget(tabBar, "Panel_b" + std::to_string(subTabs));
    if (!VERIFY(tab1Panel && tab2Panel)) return;
    // The bar has panels for two to six tabs.
    for (int32_t i = 2; i <= kBagMostTabs; ++i) {
        game::ui::setVisible(tabBar, "Panel_" + std::to_string(i), i == tabs);
        game::ui::setVisible(tabBar, "Panel_b" + std::to_string(i), i == subTabs);
    }
    for (int32_t i = 1; i <= tabs; ++i) {
        // The chosen tab is the one whose button is bright.
        fill(tab1Panel,
             {Fill::key("Button_" + std::to_string(i), tab1Configs[static_cast<size_t>(i - 1)]->getTab1Name()),
              Fill::bright("Button_" + std::to_string(i), i == tab1Index)});
    }
    for (int32_t j = 1; j <= subTabs; ++j) {
        engine::Widget* panel = ui_get_child_widget(tab2Panel, tab2PanelName(subTabs, j));
        if (!VERIFY(panel)) continue;
        panel->setVisible(true);
        fill(panel, {Fill::key("Label_name", tab2Configs[static_cast<size_t>(j - 1)]->getTab2Name()),
                     Fill::shown("Image_pic", j == tab2Index)});
    }
    logClick(std::to_string(tab1Index) + "|" + std::to_string(tab2Index),
             tab1Configs[static_cast<size_t>(tab1Index - 1)]->getTab1Name() + "|" +
                 tab2Configs[static_cast<size_t>(tab2Index - 1)]->getTab2Name());
}

void ItemLayer::initShopLayer() {
    // One table serves all tabs; a change of tab only gives it other items.
    if (table) return;
    table = ItemTableViewLayer::create();
    if (!VERIFY(table)) return;
    game::ui::hangListLayer(this, table, kBagListZOrder);
    table->setFavoriteEnabled(true);
    table->onShow();
}

void ItemLayer::resetSizeAndPosition() {
    if (!indicesValid() || !table) return;
    // Each line shown above the list pushes it down by one kLineHeight. On the search tab of the
    // alliance store both apply, so the list starts two lines lower and the search panel lands
    // under the alliance line instead of over it.
    int32_t extra = tab1Type() == kAllianceStoreTab ? static_cast<int32_t>(kLineHeight) : 0;
    if (tab2Type() < 0) extra += static_cast<int32_t>(kLineHeight);
    table->setTopAddHight(extra);
    if (searchPanel) searchPanel->setPositionY(visibleSize_.height - barsHeight() - static_cast<float>(extra));
}

void ItemLayer::onTextChange() {
    if (tab1Index < 1 || tab2Index < 1 || tab2Index > static_cast<int32_t>(tab2Configs.size()) || !table) return;
    if (tab1Index > static_cast<int32_t>(tab1Configs.size())) return;
    // An empty box searches for the placeholder text rather than listing every item.
    std::string text = searchBox ? searchBox->getText() : std::string();
    if (text.empty()) text = kBagEmptySearch;
    table->updateShopItems(tab2Type(), tab1Type(), text, false);
}

void ItemLayer::showEditorBox() {
    if (!table) return;
    if (searchPanel) searchPanel->setVisible(true);
    if (searchBox) searchBox->setVisible(true);
    // Searches at once, so the list matches whatever text the box still holds from before.
    onTextChange();
}

void ItemLayer::hideEditorBox() {
    if (!searchBox) return;
    // The keyboard is closed first, so that it does not stay open for a box that can no longer be
    // seen.
    searchBox->closeKeyboard();
    searchBox->setVisible(false);
    if (searchPanel) searchPanel->setVisible(false);
}

void ItemLayer::showAlliance() {
    if (!alliancePanel) return;
    alliancePanel->setVisible(true);
    // Filled again each time it is shown, because the loyalty may have changed since init.
    game::ui::fillLoyaltyLine(alliancePanel);
}

void ItemLayer::hideAlliance() {
    if (alliancePanel) alliancePanel->setVisible(false);
}

void ItemLayer::startRandomMoveCity() {
    // A second start during a running move would overwrite moveFrom, and without dimLayer there is
    // nothing to hang the wait on.
    if (isMovingCity() || !dimLayer) return;
    if (const auto village = GameUser::getInstance()->getVillage()) {
        // The starting point is kept now, because the village may already stand at its new place
        // when the reply comes. The third coordinate carries the world's server id, not a height.
        moveFrom = engine::Vec3(static_cast<float>(village->getX()), static_cast<float>(village->getY()),
                                static_cast<float>(GameUser::getInstance()->getWorldServerId()));
    }
    dimLayer->setVisible(true);
    // The move is sent from the confirmation, in a later tap than this wait's: its refusal is named here, so that a
    // refused move frees the bag at once.
    showBusy(dimLayer, {.reply = note::kWorldMoveCityOk, .okRelay = kBagCityMoved, .error = note::kUiUseItemError},
             dimLayer);
}

void ItemLayer::onRandomMoveCityUpdated(engine::Payload payload) {
    if (!isVisible()) return;
    const ValueMap& reply = paramsOf(payload);
    // A reply without both coordinates gives no place to go to, so the bag stays open.
    if (!containsKey(reply, "x") || !containsKey(reply, "y")) return;
    GameUser* user = GameUser::getInstance();
    // A reply that names no server means the user's own world.
    const engine::Vec3 to(static_cast<float>(try_get_int_value(reply, "x")),
                          static_cast<float>(try_get_int_value(reply, "y")),
                          static_cast<float>(try_get_int_value(reply, "server_id", user->getWorldServerId())));
    MainScene* scene = getMainScene();
    if (!user->getVillage() || !scene) return;
    // Copied before the layers close: the queued action below runs later and holds only these
    // values, so it does not depend on the bag still existing.
    const engine::Vec3 from = moveFrom;
    scene->closeUILayers();
    scene->switchToWorldMode(to);
    if (SceneWorldMap* world = scene->getWorldMapLayer()) world->goTo(to, false, false);
    queueMainSceneAction([from, to](MainScene& main) {
        if (auto* world = dynamic_cast<WorldMapLayer*>(main.getWorldMapLayer())) world->showMoveCity(from, to);
    });
}

void ItemLayer::onWorldCityMoveCanceled(engine::Payload) {
    // isMovingCity looks for this very wait, so removing it lets the bag take taps again.
    if (isMovingCity()) RequestingSprite::removeRequestingSprite(dimLayer, dimLayer);
}

void ItemLayer::onHide() {
    TouchChainMiddleLayer::onHide();
    // A list that arrives while the bag is away is asked for again when it opens.
    RequestingSprite::removeRequestingSprite(this, dimLayer);
}

void ItemLayer::onExit() {
    MenuBottomLayer::unhighlightBottomTabs();
    TouchChainMiddleLayer::onExit();
}

bool ItemLayer::onClick(engine::Touch* touch) {
    // Reports the tap as taken without acting on it, so the tabs cannot change while the move is
    // pending.
    if (isMovingCity()) return true;
    if (tabBar && tab1Panel) {
        for (int32_t i = 1; i <= static_cast<int32_t>(tab1Configs.size()); ++i) {
            // The current tab is passed over, so a tap on it starts no refresh and goes on to the
            // checks below.
            if (i == tab1Index || !ui_child_is_clicked(tab1Panel, "Button_" + std::to_string(i), touch)) continue;
            // Another first tab has its own set of second tabs, so the old second index would mean
            // nothing there; it starts again at 1.
            setTabs(i, 1);
            return true;
        }
    }
    if (tabBar && tab2Panel) {
        const auto subTabs = static_cast<int32_t>(tab2Configs.size());
        for (int32_t j = 1; j <= subTabs; ++j) {
            if (j == tab2Index || !ui_child_is_clicked(tab2Panel, tab2PanelName(subTabs, j), touch)) continue;
            setTabs(tab1Index, j);
            return true;
        }
    }
    if (searchBox && searchBox->isVisible() && searchPanel && ui_is_clicked(searchPanel, touch)) {
        searchBox->openKeyboard();
    }
    if (banner && banner->takesTouch(touch)) return true;
    return game::ui::clickLoyaltyLine(alliancePanel, touch);
}

// Finds the widget that the current tutorial step points at. Null means that the step names no
// button of this bag, or that the tabs are not built or lack that button.
engine::Widget* ItemLayer::getUIButton(int32_t* index) {
    const std::string name = bagGuidedButton();
    if (name.empty() || !indicesValid() || !tab1Panel || !tab2Panel) return nullptr;
    // Searches by type because a tab's place can differ between first tabs, and the panel's name
    // depends on both that place and the number of tabs.
    const auto tab2Of = [&](int32_t type) -> engine::Widget* {
        const auto subTabs = static_cast<int32_t>(tab2Configs.size());
        for (int32_t j = 1; j <= subTabs; ++j) {
            if (tab2Configs[static_cast<size_t>(j - 1)]->getTab2Type() == type) {
                return ui_get_child_widget(tab2Panel, tab2PanelName(subTabs, j));
            }
        }
        return nullptr;
    };
    engine::Widget* button = nullptr;
    if (name == "button_item_myitem") {
        for (int32_t i = 1; i <= static_cast<int32_t>(tab1Configs.size()); ++i) {
            if (tab1Configs[static_cast<size_t>(i - 1)]->getTab1Type() == kMyItemsTab) {
                button = ui_get_child_widget(tab1Panel, "Button_" + std::to_string(i));
            }
        }
    } else if (name == "button_item_chest") {
        // Only the second tabs of the current first tab are searched, so this yields nothing while
        // a first tab without a chest tab is open.
        button = tab2Of(kBagChestTab);
    } else if (name == "button_item_myitem_rss") {
        button = tab2Of(kBagResourceTab);
    }
    // Written only when a button was found; otherwise the caller's value stays as it was. Callers
    // may pass null if they do not need it.
    if (button && index) *index = 1;
    return button;
}
