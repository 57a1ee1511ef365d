// The hosted screens of the main scene: made on first use under their tags, shown over the rest and closed again.

#include <algorithm>
#include <array>

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/AudioController.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Chat/ChatDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Render/PictureSweep.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kSourcePath[] = "Classes/View/MainScene";

// Tags whose screens close in ways of their own.
constexpr int32_t kChatContactTag = screenTag(ScreenId::ChatContactLayer);
constexpr int32_t kChatTag = screenTag(ScreenId::ChatLayer);
constexpr int32_t kRechargeTag = screenTag(ScreenId::RechargeLayer);
constexpr int32_t kNewBuildingTag = screenTag(ScreenId::NewBuildingLayer);
constexpr int32_t kPurchaseExPageTag = screenTag(ScreenId::PurchaseExPageLayer);
constexpr int32_t kSoldierDismissTag = screenTag(ScreenId::SoldierDismissLayer);
constexpr int32_t kMaintenanceTag = screenTag(ScreenId::MaintainceInfoDialog);
constexpr int32_t kCommonPopupTag = screenTag(ScreenId::CommonPopupLayer);
// A close of the dismiss panel reveals only the building window that opened it; one of the common popup layer or of the
// recharge screen reveals only these screens and leaves the rest as it is.
constexpr std::array kUnderCommonPopup{
    screenTag(ScreenId::BuildingResearchLayer), screenTag(ScreenId::TempleInfoDialog),
    screenTag(ScreenId::AvatarHallInfoWnd),     screenTag(ScreenId::BlackMarketInfoWnd),
    screenTag(ScreenId::BeastEggUseDialog),     screenTag(ScreenId::MagicFormulaInfoWnd),
    screenTag(ScreenId::BeastEggUseLayer)};
constexpr std::array kUnderRecharge{screenTag(ScreenId::TempleInfoDialog),   screenTag(ScreenId::AvatarHallInfoWnd),
                                    screenTag(ScreenId::BlackMarketInfoWnd), screenTag(ScreenId::BeastEggUseDialog),
                                    screenTag(ScreenId::BeastEggUseLayer),   screenTag(ScreenId::BuyItemConfirmDialog),
                                    screenTag(ScreenId::BuyGemConfirmDialog)};
// Tags of layers that are not hosted screens but close like the plain dialogs.
constexpr std::array<std::pair<int32_t, uint32_t>, 2> kUnlistedTags{{{10021, kPlain}, {20112, kPlain | kKeep}}};

// The shop's sound, before a recharge screen opens.
constexpr int32_t kShopEffect = 35051;
// The chat channels whose lists a closing chat asks for again.
constexpr int32_t kRoomChannel = 2;
constexpr int32_t kPrivateChannel = 3;
// The widgets of the top menu that the mini-game leaves out.
constexpr std::array kMiniGameHiddenTopWidgets{"Image_2", "Label_5", "Label_6", "Label_8", "Button_4", "Button_3"};

bool contains(const auto& list, int32_t value) { return std::ranges::find(list, value) != list.end(); }

bool isUILayer(int32_t priority) {
    return priority >= MainScene::kFirstUILayerNumber && priority <= MainScene::kLastUILayerNumber;
}

// The call orders on one node: shown, hidden, and revealed under a closed screen.
void shown(TouchChainNode* node) {
    if (node) node->showInChain();
}

void hidden(TouchChainNode* node) {
    if (node) node->hideInChain();
}

void reveal(TouchChainNode* node) {
    node->onShow();
    node->setTouchChainEnabled(true);
    node->setVisible(true);
}

uint32_t flagsOfTag(int32_t tag) {
    for (const HostedScreen& row : hostedScreens()) {
        if (row.tag == tag) return row.flags;
    }
    for (const auto& [unlisted, flags] : kUnlistedTags) {
        if (unlisted == tag) return flags;
    }
    return 0;
}

// Whether the close of `tag` only reveals the node under it, of priority `under`.
bool revealsOnly(int32_t tag, int32_t under) {
    if (tag == kSoldierDismissTag) return under == kNewBuildingTag;
    if (tag == kCommonPopupTag) return contains(kUnderCommonPopup, under);
    return (flagsOfTag(tag) & kPlain) != 0;
}

// Whether the close of `tag` leaves the map and the menus as they are over a node that is no UI layer.
bool keepsScene(int32_t tag, int32_t under) {
    if (tag == kSoldierDismissTag) return under == kNewBuildingTag;
    if (tag == kCommonPopupTag) return contains(kUnderCommonPopup, under);
    if (tag == kRechargeTag) return contains(kUnderRecharge, under);
    return (flagsOfTag(tag) & kKeep) != 0;
}

const ScreenFactory* factoryOf(ScreenId id) { return ScreenRegistry::getInstance()->find(id); }

// Whether a feature has written the screen; a screen of a later one is only logged.
bool isWritten(ScreenId id) {
    if (factoryOf(id)) return true;
    engine::log("%s: no screen yet", hostedScreen(id).className);
    return false;
}

ScreenSteps& steps() { return ScreenRegistry::getInstance()->steps; }

// The step that hands the screen the show's arguments, if its feature has filled it.
template <class... Params, class... Args>
MainScene::ScreenStep bound(const ScreenSteps::Step<Params...>& step, Args... args) {
    return [&step, args...](TouchChainNode& node) {
        if (step) step(node, args...);
    };
}

// A widget of the node's layouts by name, depth-first.
engine::Widget* widgetUnder(engine::Node* node, std::string_view name) {
    for (engine::Node* child : node->getChildren()) {
        if (auto* widget = dynamic_cast<engine::Widget*>(child)) {
            if (engine::Widget* found = ui_get_child_widget(widget, name)) return found;
        }
    }
    return nullptr;
}

}  // namespace

// Getters

TouchChainNode* MainScene::find(ScreenId id) const {
    const ScreenFactory* factory = factoryOf(id);
    if (!factory) return nullptr;
    const int32_t tag = hostedScreen(id).tag;
    for (engine::Node* child : getChildren()) {
        auto* node = child->getTag() == tag ? dynamic_cast<TouchChainNode*>(child) : nullptr;
        if (node && factory->accepts(*node)) return node;
    }
    return nullptr;
}

TouchChainNode* MainScene::screen(ScreenId id) {
    if (TouchChainNode* found = find(id)) return found;
    if (!isWritten(id)) return nullptr;
    const HostedScreen& row = hostedScreen(id);
    TouchChainNode* node = factoryOf(id)->create();
    if (!node) {
        logFailedCheck(kSourcePath, row.creator, __LINE__);
        return nullptr;
    }
    makeRoomFor(row);
    node->setAnchorPoint({0, 0});
    node->setPosition(0, 0);
    node->setLocalZOrder(row.tag);
    node->setTouchChainPriority(row.tag);
    node->setTag(row.tag);
    node->setVisible(true);
    node->setTouchChainEnabled(true);
    addChild(node, row.tag, row.tag);
    addTouchChainNode(node);
    placeInDrawOrder(node, row.tag);
    node->showInChain();
    return node;
}

void MainScene::makeRoomFor(const HostedScreen& row) {
    // The chain holds one node of a priority; the screen that shares the tag gives way to the one being made.
    for (const HostedScreen& other : hostedScreens()) {
        if (other.tag != row.tag || other.id == row.id) continue;
        if (TouchChainNode* node = find(other.id)) {
            removeTouchChainNode(node);
            removeChild(node, true);
        }
    }
}

// Shows

bool MainScene::show(ScreenId id) {
    const ScreenFactory* factory = factoryOf(id);
    return show(id, factory ? factory->prepare : ScreenStep());
}

bool MainScene::show(ScreenId id, const ScreenStep& prepare, const ScreenStep& after) {
    if (!isWritten(id)) return false;
    const HostedScreen& row = hostedScreen(id);
    if (row.has(kClickSound)) AudioController::getInstance()->triggerClientAudioEffect(kShopEffect);
    TouchChainNode* node = screen(id);
    if (!node && row.has(kNeedsScreen)) return false;
    if (node && prepare) prepare(*node);
    notify(note::kUiOpenLayer);
    hideAll(node);
    reapplyMenus();
    shown(node);
    if (row.has(kHidesMenus)) {
        hidden(topBar_.node);
        hidden(menuBottomLayer_.node);
    }
    if (row.has(kHidesBottomMenu)) hidden(menuBottomLayer_.node);
    if (node && after) after(*node);
    return true;
}

void MainScene::reapplyMenus() {
    menuTopShowOrHide();
    shown(menuBottomLayer_.node);
    shown(popupLayer_.node);
    shown(guideLayer_.node);
}

void MainScene::showNewBuildingLayer(const std::shared_ptr<Building>& building, bool force) {
    if (!building) return;
    if (!BuildingController::getInstance()->checkBeforeOpenBuilding(building)) return;
    show(ScreenId::NewBuildingLayer, bound(steps().showNewBuildingLayer, building, force));
}

void MainScene::showBuildingHeadquartersBuffLayer() {
    VAZIZO::getInstance()->logEventByWebsocket(
        {{"0", "click"}, {"1", runtimeTypeName(typeid(*this))}, {"2", "showBattleInfoLayer"}});
    show(ScreenId::BuildingHeadquartersBuffLayer, bound(steps().showBuildingHeadquartersBuffLayer));
}

void MainScene::showBuildingHeadquartersBuffLayer(int32_t resourceType) {
    VAZIZO::getInstance()->logEventByWebsocket({{"0", "click"},
                                                {"1", runtimeTypeName(typeid(*this))},
                                                {"2", "showResourceLayer"},
                                                {"3", std::to_string(resourceType)}});
    show(ScreenId::BuildingHeadquartersBuffLayer, bound(steps().showBuildingHeadquartersBuffLayerOf, resourceType));
}

void MainScene::showItemLayer(int32_t tab) { show(ScreenId::ItemLayer, bound(steps().showItemLayer, tab)); }

void MainScene::showNewLordInfoLayer(const std::string& uid) {
    show(ScreenId::NewLordInfoLayer, bound(steps().showNewLordInfoLayerOf, uid));
}

void MainScene::showPurchaseExLayer() { show(ScreenId::RechargeLayer, bound(steps().showPurchaseExLayer)); }

void MainScene::showEventHistoryLayer() { show(ScreenId::NewEventEntranceLayer, bound(steps().showEventHistoryLayer)); }

void MainScene::showChatLayer() {
    if (!show(ScreenId::ChatLayer)) return;
    // Invisible only: the top menu keeps its touches and is not told.
    if (topBar_.node) topBar_.node->setVisible(false);
    hidden(menuBottomLayer_.node);
}

void MainScene::showChatContactLayer() {
    if (!isWritten(ScreenId::ChatContactLayer)) return;
    screen(ScreenId::ChatContactLayer);
    hidden(menuBottomLayer_.node);
}

void MainScene::showMiniGameScene(int32_t level, int32_t value) {
    if (!show(ScreenId::MiniGameScene, {}, bound(steps().showMiniGameScene, level, value))) return;
    hidden(menuBottomLayer_.node);
    if (!topBar_.node) return;
    for (const char* name : kMiniGameHiddenTopWidgets) {
        if (engine::Widget* widget = widgetUnder(topBar_.node, name); VERIFY(widget)) widget->setVisible(false);
    }
}

void MainScene::showNewAllianceCommentLayer(const std::string& allianceId) {
    show(ScreenId::NewAllianceCommentLayer, bound(steps().showNewAllianceCommentLayer, allianceId));
}

void MainScene::showNewAllianceCommentWriteLayer(const std::string& text) {
    show(ScreenId::NewAllianceCommentWriteLayer, bound(steps().showNewAllianceCommentWriteLayer, text));
}

void MainScene::showNewAllianceCaravanLayer(const std::string& memberId) {
    show(ScreenId::NewAllianceCaravanLayer, bound(steps().showNewAllianceCaravanLayer, memberId));
}

void MainScene::showNewAllianceSummaryLayer(const std::string& allianceId) {
    show(ScreenId::NewAllianceSummaryLayer, bound(steps().showNewAllianceSummaryLayer, allianceId));
}

void MainScene::showNewJoinAllianceLayer(bool joinBenefit) {
    show(ScreenId::NewJoinAllianceLayer, bound(steps().showNewJoinAllianceLayer, joinBenefit));
}

void MainScene::showItemUseResourceLayer(int32_t resourceType, double needed) {
    show(ScreenId::NewItemResourceUseLayer, bound(steps().showItemUseResourceLayer, resourceType, needed));
}

void MainScene::showWorldKingsPowerLayer(int32_t serverId) {
    show(ScreenId::WorldKingsPowerLayer, bound(steps().showWorldKingsPowerLayer, serverId));
}

void MainScene::showWorldKingdomCityLayer(int32_t serverId) {
    show(ScreenId::WorldKingdomCityLayer, bound(steps().showWorldKingdomCityLayer, serverId));
}

void MainScene::showGiftModeLayer(const std::string& giftKey, const std::string& value) {
    show(ScreenId::GiftModeLayer, bound(steps().showGiftModeLayer, giftKey, value));
}

void MainScene::showBlogLayer(const std::shared_ptr<BlogConfig>& entry) {
    show(ScreenId::SettingBlogLayer, bound(steps().showBlogLayer, entry));
}

void MainScene::showCasinoLotteryLayer(int32_t casinoType) {
    show(ScreenId::CasinoLotteryLayer, {}, bound(steps().showCasinoLotteryLayer, casinoType));
}

void MainScene::showGuideLayer() {
    getGuideLayer();
    shown(menuBottomLayer_.node);
    // The screen in front keeps away what it keeps away, as the barracks' open training panel the bottom menu.
    hideMenusFor(topUILayer(), true);
    shown(popupLayer_.node);
    shown(guideLayer_.node);
}

void MainScene::showItemLayerFromBottom() {
    if (TouchChainNode* open = find(ScreenId::ItemLayer)) return closeUILayersExcept(open);
    if (!isWritten(ScreenId::ItemLayer)) return;
    closeUILayers();
    showItemLayer(1);
}

void MainScene::showAllianceLayerFromBottom(bool joinBenefit) {
    if (TouchChainNode* open = find(ScreenId::NewAllianceLayer)) return closeUILayersExcept(open);
    const bool member = AllianceDataManager::getInstance()->hasAlliance();
    if (!isWritten(member ? ScreenId::NewAllianceLayer : ScreenId::NewJoinAllianceLayer)) return;
    closeUILayers();
    if (member) {
        showNewAllianceLayer();
    } else {
        showNewJoinAllianceLayer(joinBenefit);
    }
}

void MainScene::showMailLayerFromBottom() {
    if (TouchChainNode* open = find(ScreenId::NewMailLayer)) return closeUILayersExcept(open);
    if (!isWritten(ScreenId::NewMailLayer)) return;
    closeUILayers();
    if (TouchChainNode* mail = screen(ScreenId::NewMailLayer)) bound(steps().showMailLayerFromBottom)(*mail);
    showNewMailLayer();
}

void MainScene::showMoreLayerFromBottom() {
    if (TouchChainNode* open = find(ScreenId::SettingLayer)) return closeUILayersExcept(open);
    if (!isWritten(ScreenId::SettingLayer)) return;
    closeUILayers();
    showSettingLayer();
}

void MainScene::showMiniGameLayer() {
    if (!isWritten(ScreenId::MiniGameLayer)) return;
    TouchChainNode* node = screen(ScreenId::MiniGameLayer);
    notify(note::kUiOpenLayer);
    hideAll(node);
    reapplyMenus();
    shown(node);
    shown(topBar_.node);
    hidden(menuBottomLayer_.node);
}

void MainScene::closeMiniGameLayer() {
    close(ScreenId::MiniGameLayer);
    shown(menuBottomLayer_.node);
}

// Closes

void MainScene::close(ScreenId id) {
    if (!hostedScreen(id).has(kCloseAtOnce)) return closeLater(id);
    if (TouchChainNode* node = find(id)) closeChild(hostedScreen(id).tag, node);
}

void MainScene::doCloseLayerLater(int32_t tag) {
    VAZIZO::getInstance()->logEventByWebsocket(
        {{"0", "click"}, {"1", runtimeTypeName(typeid(*this))}, {"2", "layer_close"}, {"3", tag}});
    queueMainSceneAction([tag](MainScene& scene) { scene.doCloseLayer(tag); });
}

void MainScene::closeLater(ScreenId id) {
    const int32_t tag = hostedScreen(id).tag;
    VAZIZO::getInstance()->logEventByWebsocket(
        {{"0", "click"}, {"1", runtimeTypeName(typeid(*this))}, {"2", "layer_close"}, {"3", tag}});
    // The screen named, not the first child of its tag: two screens share some tags.
    queueMainSceneAction([id, tag](MainScene& scene) {
        if (TouchChainNode* node = scene.find(id)) scene.closeChild(tag, node);
    });
}

void MainScene::doCloseLayer(int32_t tag) {
    if (tag < 1) return;
    engine::Node* child = getChildByTag(tag);
    if (!child) return;
    if (auto* node = dynamic_cast<TouchChainNode*>(child)) return closeChild(tag, node);
    removeChild(child, true);
}

void MainScene::closeChild(int32_t tag, TouchChainNode* node) {
    if (tag < 1 || !node) return;
    // The pictures that only the screen showed go at the end of the frame.
    engine::PictureSweep::getInstance()->sweepAfterFrame();
    // Only this node leaves the chain: another screen of a shared tag is no part of the close.
    removeTouchChainNode(node);
    removeChild(node, true);
    if (!hasUILayers()) notify(note::kUiBackToMainLayer);
    const std::vector<engine::Ref<TouchChainNode>> opened = getOpenedTouchChainNodes();
    if (opened.empty()) return showMenuLayer();
    if ((flagsOfTag(tag) & kStopAfterClose) != 0) return;
    if (tag == kMaintenanceTag && (sceneMode_ == kWorldMapMode || sceneMode_ == kKingdomMapMode)) return;

    // The scene's own layers (the popup layer, the city's particles) may join the chain after a screen opened: the
    // screen that the closed one lay over is the last one still open, whatever joined after it.
    TouchChainNode* under = opened.back();
    if (TouchChainNode* screen = topUILayer()) under = screen;
    const int32_t priority = under->getTouchChainPriority();
    if (tag == kChatContactTag || tag == kChatTag) {
        if (priority != kChatContactTag && priority != kChatTag) {
            reveal(under);
            menuTopShowOrHide();
        }
    } else if (revealsOnly(tag, priority)) {
        reveal(under);
    } else {
        hideAll(nullptr);
        reveal(under);
        menuTopGoBack();
    }

    if (isUILayer(priority)) {
        if (tag != kSoldierDismissTag) shown(menuBottomLayer_.node);
        hideMenusFor(under, true);
        shown(popupLayer_.node);
        return;
    }
    if (!keepsScene(tag, priority)) showMenuLayer();
}

void MainScene::hideMenusFor(TouchChainNode* front, bool revealed) {
    if (!front) return;
    if (front->hidesBottomMenu(revealed)) hidden(menuBottomLayer_.node);
    if (front->hidesTopMenu(revealed)) hidden(topBar_.node);
}

TouchChainNode* MainScene::topUILayer() const {
    const std::vector<engine::Ref<TouchChainNode>> opened = getOpenedTouchChainNodes();
    const auto top = std::ranges::find_if(
        opened.rbegin(), opened.rend(), [](TouchChainNode* node) { return isUILayer(node->getTouchChainPriority()); });
    return top == opened.rend() ? nullptr : top->get();
}

void MainScene::removeUILayer(TouchChainNode* node) {
    // Kept until the end: removing it from the scene would otherwise free it while its own handler may still run.
    const engine::Ref<TouchChainNode> closing(node);
    removeTouchChainNode(node);
    removeChild(node, true);
    menuTopGoBack();
}

void MainScene::closeTopUILayer() {
    TouchChainNode* top = topUILayer();
    if (!top) {
        notify(note::kUiBackToMainLayer);
        return showMenuLayer();
    }
    const int32_t priority = top->getTouchChainPriority();
    if (priority == kChatContactTag || priority == kChatTag) return;
    {
        const engine::Ref<TouchChainNode> closing(top);
        removeTouchChainNode(top);
        top->doWhenClose();
        top->hideInChain();
        removeChild(top, true);
        menuTopGoBack();
    }
    if (!hasUILayers()) return showMenuLayer();
    top = topUILayer();
    if (top && closesAlong(priority, top->getTouchChainPriority())) {
        removeUILayer(top);
        if (!hasUILayers()) return showMenuLayer();
        top = topUILayer();
    }
    notify(note::kUiOpenLayer);
    hideAll(top);
    reapplyMenus();
    shown(top);
    hideMenusFor(top, false);
}

bool MainScene::closesAlong(int32_t closed, int32_t under) {
    return closed == kPurchaseExPageTag && under == kRechargeTag;
}

void MainScene::closeUILayersExcept(TouchChainNode* keep) {
    if (!hasUILayers()) return;
    const int32_t kept = keep ? keep->getTouchChainPriority() : 0;
    const std::vector<engine::Ref<TouchChainNode>> opened = getOpenedTouchChainNodes();
    std::vector<engine::Ref<TouchChainNode>> closing;
    for (auto node = opened.rbegin(); node != opened.rend(); ++node) {
        const int32_t priority = (*node)->getTouchChainPriority();
        if (!isUILayer(priority)) continue;
        if (priority == kept) break;
        closing.push_back(*node);
    }
    for (TouchChainNode* node : closing) removeUILayer(node);
    notify(note::kUiOpenLayer);
    hideAll(keep);
    reapplyMenus();
    shown(keep);
}

bool MainScene::closeHostedScreen(TouchChainNode* node) {
    if (!node) return false;
    for (const HostedScreen& row : hostedScreens()) {
        if (row.tag != node->getTouchChainPriority() || find(row.id) != node) continue;
        close(row.id);
        return true;
    }
    return false;
}

bool MainScene::closeMenusOwnOnBackKey() {
    for (TouchChainNode* menu : {menuLayer_.node, menuBottomLayer_.node, topBar_.node}) {
        if (menu && menu->isVisible() && menu->closeOnBackKey()) return true;
    }
    return false;
}

bool MainScene::closeFrontOnBackKey() {
    // Over the menus, front first: each dialog and window closes alone. The popup layer's windows and the tutorial
    // are not the scene's to close here.
    for (const engine::Ref<TouchChainNode>& node : getTouchChainNodes()) {
        const int32_t priority = node->getTouchChainPriority();
        if (priority <= kMenuBottomLayerNumber) break;
        if (priority == kPopupLayerNumber || priority == kGuideLayerNumber || !node->isVisible()) continue;
        // The layer of the small shared windows stays on when it shows none.
        if (priority == screenTag(ScreenId::CommonPopupLayer) && !node->isWindowShowing()) continue;
        if (node->closeOnBackKey() || closeHostedScreen(node.get())) return true;
    }
    TouchChainNode* top = topUILayer();
    // Over the bare map, what the menus show over it of their own, as an invitation's card, closes before the
    // question whether to leave comes.
    if (!top) return closeMenusOwnOnBackKey();
    if (top->closeOnBackKey()) return true;
    // A window that the screen shows over itself and that the back key does not close must be answered: the screen
    // under it stays, as under the popup layer's windows without a cross.
    if (top->isVisible() && top->isWindowShowing()) return true;
    const auto isChat = [](const TouchChainNode* node) {
        return node->getTouchChainPriority() == kChatContactTag || node->getTouchChainPriority() == kChatTag;
    };
    if (isChat(top)) {
        // The contacts and the chat close one at a time while both are shown; the last of them asks for the chat lists
        // again. One of them that waits hidden behind the other is no step of its own.
        const auto shownChat = [this](ScreenId id) {
            const TouchChainNode* node = find(id);
            return node && node->isVisible();
        };
        if (shownChat(ScreenId::ChatLayer) && shownChat(ScreenId::ChatContactLayer)) {
            close(top->getTouchChainPriority() == kChatTag ? ScreenId::ChatLayer : ScreenId::ChatContactLayer);
        } else {
            closeChatLayer();
        }
        return true;
    }
    closeTopUILayer();
    // The chat lists are asked for again after every back; a chat screen under the closed one stays.
    if (!find(ScreenId::ChatLayer) && !find(ScreenId::ChatContactLayer)) closeChatLayer();
    return true;
}

void MainScene::closeChatLayer() {
    UserManager* users = UserManager::getInstance();
    users->doGetMessageList(kPrivateChannel, "", "");
    users->doGetMessageList(kRoomChannel, "", "");
    const LocalDataManager* local = LocalDataManager::getInstance();
    const std::string room = local->getUserDefinedRoomId();
    switch (local->getUserDefinedRoomType()) {
        case kPrivateChannel:
            ChatDataManager::getInstance()->clearPrivateMessageDatas();
            users->doGetMessageList(kPrivateChannel, "", room);
            break;
        case kRoomChannel:
            ChatDataManager::getInstance()->clearRoomChatMessageDatas();
            users->doGetMessageList(kRoomChannel, room, "");
            break;
        default: break;
    }
    close(ScreenId::ChatLayer);
    close(ScreenId::ChatContactLayer);
}

void MainScene::closeMiniGameScene() {
    close(ScreenId::MiniGameScene);
    shown(menuBottomLayer_.node);
}

void MainScene::closePurchaseExLayer() {
    close(ScreenId::RechargeLayer);
    close(ScreenId::PurchaseExPageLayer);
}

bool MainScene::isMailWriteLayerVisbile() const {
    const TouchChainNode* write = find(ScreenId::MailWriteLayer);
    return write && write->isVisible();
}

// The top menu, which the scene makes on its first frame

void MainScene::menuTopShowOrHide() {
    if (topBar_) topBar_->showOrHide();
}

void MainScene::menuTopGoBack() {
    if (topBar_) topBar_->goBack();
}

// The world map's menus around a search

void MainScene::hideWorldMapAllMenu() {
    if (menuLayer_) menuLayer_->hideWorldMapAllMenu();
    if (menuBottomLayer_) menuBottomLayer_->hideWorldMapAllMenu();
    if (SceneWorldMap* map = getWorldMapLayer()) map->showAllScreen();
}

void MainScene::searchHideAllMenu() {
    if (menuLayer_) {
        menuLayer_->setShowMenuFlag(false);
        menuLayer_->hideWorldMapAllMenu();
        menuLayer_->hideWorldMapZoomButton();
    }
    if (menuBottomLayer_) menuBottomLayer_->hideWorldMapAllMenu();
    if (SceneWorldMap* map = getWorldMapLayer()) map->showAllScreen();
}

void MainScene::searchShowAllMenu() {
    if (menuLayer_) {
        menuLayer_->setShowMenuFlag(true);
        menuLayer_->showWorldMapAllMenu();
    }
    if (menuBottomLayer_) {
        shown(menuBottomLayer_.node);
        menuBottomLayer_->showWorldMapAllMenu();
    }
    if (worldMapLayer_) worldMapLayer_->showNormalScreen();
}
