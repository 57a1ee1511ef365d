/*
 * Passes requests from the rest of the game to the main scene and its popup layer, which come to
 * nothing while no scene is registered. The constructor subscribes to four notifications: result
 * events go to the two-argument showInfo, message tips become toasts or resource changes, and both
 * item list notices end in one handler. The resource shop takes two steps: showResourceShop stores
 * the kinds and the time and asks for the list, and that handler opens the shop if the list comes
 * in time. The free functions at the end test whether a purchase can be paid and build its texts.
 */
#include "Classes/View/UIManager.h"

#include "Classes/View/Chat/ChatUIManager.h"
#include "Classes/View/Item/Special/ResourceShopLayer.h"
#include "Classes/View/Item/Special/UpgradeBuildingShopLayer.h"
#include "Classes/View/Quest/TaskDetailLayer.h"

#include <cmath>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Alliance/Board/NewAllianceCommentLayer.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Lord/Comment/UserCommentLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/ScreenHelpers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Widget/RequestingSprite.h"

namespace {

/// The notification of each message tip that is a toast, by its type 1 to 7.
constexpr const char* kTipNotifications[] = {
    note::kUiAllianceHelpedByOthers,   note::kUiAllianceNewGift, note::kUiAllianceRaiseTeamRally,
    note::kUiAllianceBeTeamRallied,    note::kUiBeScouted,       note::kUiSendGiftMessageUpdated,
    note::kUiBeSendGiftMessageUpdated,
};
/// Tips of these types change the resources that the player sees added or cut.
constexpr int32_t kFirstResourceTip = 9;
// Inclusive, so 9 to 12 change resources, while type 8 lies between the two ranges and does
// nothing.
constexpr int32_t kLastResourceTip = 12;

// Types not listed here answer false, so a tip whose "type" is no integer is dropped rather than
// converted.
bool isInteger(const Value& value) {
    switch (value.getType()) {
        case Value::Type::Byte:
        case Value::Type::Integer:
        case Value::Type::Unsigned:
        case Value::Type::Long:
        case Value::Type::UnsignedLong: return true;
        default: return false;
    }
}

}  // namespace

UIManager::UIManager() {
    observe(this, note::kUiInfoEvent, &UIManager::onInfoUpdated);
    observe(this, note::kUiMessageTipsUpdated, &UIManager::onMessageTipsUpdated);
    // Both item list notices share a handler, so whichever arrives first answers a waiting shop
    // request.
    observe(this, note::kUiItemListUpdated, &UIManager::onItemListUpdated);
    observe(this, note::kUiPushItemList, &UIManager::onItemListUpdated);
}

UIManager::~UIManager() {
    // At shutdown the notification centre may be gone before this object, and then there is
    // nothing left to unsubscribe from.
    if (!engine::NotificationCenter::findInstance()) return;
    // These names mirror the constructor's; a subscription added there needs its line here.
    stopObserving(this, note::kUiInfoEvent);
    stopObserving(this, note::kUiMessageTipsUpdated);
    stopObserving(this, note::kUiItemListUpdated);
    stopObserving(this, note::kUiPushItemList);
}

void UIManager::init() {
    // The returned pointers are not needed: the calls are made so that each manager exists before
    // the first notification that it observes.
    ChatUIManager::getInstance();
    TutorialUIManager::getInstance();
    NewAllianceCommentUIManager::getInstance();
    UserCommentUIMananger::getInstance();
}

PopupLayer* UIManager::getPopupLayer() const { return mainScene_ ? mainScene_->getPopupLayer() : nullptr; }

// Popups

void UIManager::showConfirm(const std::string& text, double cost, engine::CallAction* confirm,
                            engine::CallAction* cancel, bool loyalty) {
    // Without a popup layer the call ends here, and neither `confirm` nor `cancel` is touched.
    if (PopupLayer* layer = getPopupLayer()) {
        layer->showConfirm(text, cost, confirm, cancel, loyalty);
    }
}

void UIManager::showWarning(const std::string& text) {
    if (PopupLayer* layer = getPopupLayer()) {
        layer->showWarning(text);
    }
}

void UIManager::showOutOfCoins(double cost) {
    if (PopupLayer* layer = getPopupLayer()) {
        // Rounded up so that a fractional price is not shown too low: 12.3 becomes 13, where the
        // cast alone would give 12.
        layer->showOutOfCoins(static_cast<int32_t>(std::ceil(cost)));
    }
}

void UIManager::showBackWindow() {
    if (PopupLayer* layer = getPopupLayer()) {
        layer->showBackWindow();
    }
}

void UIManager::showInfo(const std::string& icon, const std::string& text, const std::string& count, int32_t kind) {
    if (PopupLayer* layer = getPopupLayer()) {
        layer->showInfo(icon, text, count, kind);
        // The message window is drawn by the scene's camera for popups.
        if (kind == 0) layer->setCameraMask(MainScene::kUICameraFlag, true);
    }
}

// Screens

void UIManager::showPreSetEditLayer() {
    if (mainScene_) mainScene_->showPreSetEditLayer();
}

void UIManager::showLimitInviteLayer() {
    if (mainScene_) mainScene_->showLimitInviteLayer();
}

void UIManager::showZhuanpanLayer() {
    if (mainScene_) mainScene_->showZhuanpanLayer();
}

void UIManager::showBZhuanpanLayer() {
    if (mainScene_) mainScene_->showBZhuanpanLayer();
}

void UIManager::showTreasureLayer() {
    if (mainScene_) mainScene_->showTreasureLayer();
}

void UIManager::showPurchaseExLayer() {
    if (mainScene_) mainScene_->showPurchaseExLayer();
}

void UIManager::showCheckinLayer() {
    if (mainScene_) mainScene_->showCheckinLayer();
}

void UIManager::showRechargeLayer() {
    // Logged before the scene is tested, so a request that finds no main scene is logged too.
    VAZIZO::getInstance()->logEventByWebsocket(
        {{"0", "click"}, {"1", runtimeTypeName(typeid(*this))}, {"2", "goldShop_popup"}});
    if (mainScene_) mainScene_->showRechargeLayer();
}

void UIManager::showUpgradeBuildingShopLayer(int32_t itemId, int32_t count) {
    if (!mainScene_) return;
    UpgradeBuildingShopLayer* shop = mainScene_->getUpgradeBuildingShopLayer();
    if (!shop) return;
    // The item is set before the shop is shown, so that it opens on the right one.
    shop->updateItems(itemId, count);
    mainScene_->showUpgradeBuildingShopLayer();
}

void UIManager::showUpgradeBuildingShopLayer(const std::shared_ptr<BuildingConfig>& buildingLevel) {
    if (!buildingLevel) return;
    const auto& user = *GameUser::getInstance();
    for (const BuildingConfig::PreItem& needed : buildingLevel->preItems) {
        const auto owned = user.getItem(needed.itemId);
        // An item that the player has none of may have no record, which counts as lacking. With 5
        // and 3 needed and 5 and 1 owned, the first item passes and the shop opens for the second
        // with 3, the full need and not the missing 2.
        if (!owned || owned->getCount() < needed.num) {
            showUpgradeBuildingShopLayer(needed.itemId, needed.num);
            return;
        }
    }
}

void UIManager::showResourceShop(const std::vector<int32_t>& resourceTypes) {
    resourceShopTypes_ = resourceTypes;
    // Set before the request goes out, so that an answer finds it waiting. A second request before
    // the answer replaces the kinds and restarts the time.
    resourceShopRequestTime_ = server_timestamp();
    UserManager::getInstance()->doGetItemList(-1);
}

void UIManager::onItemListUpdated(engine::Payload) {
    // A request that got no bag within the busy mark's time is given up, so that a later bag opens nothing.
    if (resourceShopRequestTime_ < 0 ||
        server_timestamp() - resourceShopRequestTime_ > RequestingSprite::kTimeoutSeconds * kMsPerSecond) {
        resourceShopRequestTime_ = -1;
        return;
    }
    // Cleared before anything opens, so that a request is answered once: the next list notice
    // finds -1 and stops above. The request is used up even when there is no scene to show the
    // shop.
    resourceShopRequestTime_ = -1;
    if (!mainScene_) return;
    std::vector<ResourceShopLayer::ResourceType> types;
    for (const int32_t type : resourceShopTypes_) types.push_back(static_cast<ResourceShopLayer::ResourceType>(type));
    if (ResourceShopLayer* shop = mainScene_->getResourceShopLayer()) {
        shop->updateItems(types);
        mainScene_->showResourceShopLayer();
    }
}

void UIManager::showTaskDetailLayer(int32_t questId) {
    const auto quest = QuestDataManager::getInstance()->getQuestData(questId);
    // An unknown quest opens nothing, so the layer is never handed a null quest.
    if (!quest || !mainScene_) return;
    if (TaskDetailLayer* detail = mainScene_->getTaskDetailLayer()) detail->updateTask(quest);
    mainScene_->showTaskDetailLayer();
}

void UIManager::openLayer(TouchChainNode* node) {
    if (node && mainScene_) mainScene_->openLayer(node);
}

void UIManager::closeLayer(TouchChainNode* node) {
    // A screen's priority is also its tag, so the close goes by number and the pointer is not used
    // after this line.
    if (node) closeLayer(node->getTouchChainPriority());
}

void UIManager::closeLayer(int32_t tag) {
    if (!mainScene_) return;
    mainScene_->doCloseLayerLater(tag);
}

// Notifications

void UIManager::onInfoUpdated(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    // Only the presence of `data` is tested here. Whether it is a map is left to showInfo, since a
    // toast with a fixed text needs no map.
    if (!containsKey(params, "name") || !containsKey(params, "data")) return;
    showInfo(valuemap_safe_get(params, "name").asString(), valuemap_safe_get(params, "data"));
}

void UIManager::onMessageTipsUpdated(engine::Payload payload) {
    const ValueMap& tip = paramsOf(payload);
    const Value& type = valuemap_safe_get(tip, "type");
    if (!isInteger(type)) return;
    const int32_t kind = type.asInt();
    const Value& params = valuemap_safe_get(tip, "params");
    // Types count from 1 and the table from 0, so type 5 posts entry 4, kUiBeScouted; reordering
    // the table changes what a tip says. Parameters that are no map are replaced by an empty
    // value, and the notification still goes out.
    if (kind >= 1 && kind <= static_cast<int32_t>(std::size(kTipNotifications))) {
        postInfoEvent(kTipNotifications[kind - 1], params.isMap() ? params : Value());
    } else if (kind >= kFirstResourceTip && kind <= kLastResourceTip && params.isMap()) {
        std::map<int32_t, double> amounts;
        for (const auto& [id, amount] : try_get_value_map(params.asValueMap(), "rss")) {
            amounts[string_to_long(id)] = amount.asDouble();
        }
        // The direction comes from `symbol` and not from the sign of the amounts; a text other
        // than "+" counts as a cut.
        if (try_get_string_value(params.asValueMap(), "symbol") == "+") {
            GameUser::getInstance()->setAddRssMaps(amounts);
        } else {
            GameUser::getInstance()->setCutRssMaps(amounts);
        }
    }
}

// Purchases

bool hasEnoughCoins(double cost) {
    // A cost below 1 counts as free and passes even without a village.
    if (cost < 1) return true;
    const auto village = GameUser::getInstance()->getVillage();
    if (village && village->getDiamond() >= cost) return true;
    // A failed test opens the window itself, so the caller only has to stop. At a cost of 12.3, 12
    // diamonds fail and the window asks for 13.
    UIManager::getInstance()->showOutOfCoins(cost);
    return false;
}

bool hasEnoughContribution(int64_t amount) {
    const auto member = AllianceDataManager::getInstance()->getMemberInfo();
    // A missing member record counts as 0, so an amount of 0 passes and 1 fails. Unlike
    // hasEnoughCoins, a failure opens no window.
    return (member ? member->getContribution() : 0) >= amount;
}

std::string getBuyItemConfirmString(int32_t itemId, double price) {
    const auto desc = ItemDesc::getItemDesc(itemId);
    const auto config = ItemConfig::getItemConfig(itemId);
    if (!desc || !config) return "";
    const bool normal = config->isSoldInStore();
    const bool alliance = config->isSoldInAllianceStore();
    // Only an item sold in the alliance store alone gets "A20012"; one sold in both stores or in
    // neither gets "A20011".
    const char* key = !normal && alliance ? "A20012" : "A20011";
    double amount = price;
    // A price of 50 is used as it stands, even for an item that no store sells. A price of 0 asks
    // for the store's own, where the normal store goes before the alliance store and an item sold
    // in neither gives an empty text.
    if (price < 1) {
        if (!normal && !alliance) return "";
        amount = normal ? config->getPrice() : config->getPriceAlliance();
    }
    return ui_get_string_with_arg_2(key, toThousandSeparatorString(amount), desc->getName());
}

std::string getInstantQueueContent(double, int32_t queueType) {
    // A type without an entry, such as 5, 7 or 8, gives an empty string.
    static constexpr std::pair<int32_t, const char*> kQueueNames[] = {
        {1, "901000"}, {2, "901001"}, {3, "901002"}, {4, "901003"}, {6, "901004"}, {9, "901005"},
    };
    for (auto [type, key] : kQueueNames) {
        if (type == queueType) return tr(key);
    }
    return "";
}
