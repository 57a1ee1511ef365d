#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Plugin/Value.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

namespace engine {
class CallAction;
}  // namespace engine

class BuildingConfig;
class MainScene;
class PopupLayer;
class TouchChainNode;

/// The one object through which models, controllers and screens reach the main scene without holding it: it forwards
/// show, open and close requests to the scene and puts confirmations, warnings and toasts into its popup layer. Every
/// operation does nothing while there is no main scene.
class UIManager : public engine::Object, public engine::Singleton<UIManager> {
public:
    UIManager();
    ~UIManager() override;
    /// Brings up the UI managers of chat, tutorial and comments, which observe on their own.
    void init();

    MainScene* getMainScene() const { return mainScene_; }
    /// The main scene, or null while there is no UI manager or no scene.
    static MainScene* findMainScene() {
        const UIManager* manager = findInstance();
        return manager ? manager->mainScene_ : nullptr;
    }
    /// The main scene registers itself as it starts and every frame, and unregisters as it goes.
    void setMainScene(MainScene* scene) { mainScene_ = scene; }
    PopupLayer* getPopupLayer() const;

    // Popups
    void showConfirm(const std::string& text, double cost, engine::CallAction* confirm, engine::CallAction* cancel,
                     bool loyalty = false);
    void showWarning(const std::string& text);
    void showOutOfCoins(double cost);
    void showBackWindow();
    /// Kind 0 is the message window, 1 a queued toast, 2 an immediate toast; `count` is the badge's picture.
    void showInfo(const std::string& icon, const std::string& text, const std::string& count, int32_t kind);
    /// The toast of a result key.
    void showInfo(const std::string& name, const Value& data);

    // Screens
    void showPreSetEditLayer();
    void showLimitInviteLayer();
    void showZhuanpanLayer();
    void showBZhuanpanLayer();
    void showTreasureLayer();
    void showPurchaseExLayer();
    void showCheckinLayer();
    void showRechargeLayer();
    void showUpgradeBuildingShopLayer(int32_t itemId, int32_t count);
    /// The shop for the first required item of the level that the player lacks, if any.
    void showUpgradeBuildingShopLayer(const std::shared_ptr<BuildingConfig>& buildingLevel);
    /// Asks for the bag, and once it has come shows the shop of the items that give these resource kinds (1 wood,
    /// 2 iron, 3 food, 4 silver, 5 stone).
    void showResourceShop(const std::vector<int32_t>& resourceTypes);
    void showTaskDetailLayer(int32_t questId);
    void openLayer(TouchChainNode* node);
    void closeLayer(TouchChainNode* node);
    void closeLayer(int32_t tag);

    void onInfoUpdated(engine::Payload payload);
    void onMessageTipsUpdated(engine::Payload payload);
    /// The bag: the resource shop that was asked for opens.
    void onItemListUpdated(engine::Payload payload);

private:
    MainScene* mainScene_ = nullptr;
    std::vector<int32_t> resourceShopTypes_;
    /// When the resource shop was asked for, in server milliseconds; -1 while none is.
    int64_t resourceShopRequestTime_ = -1;
};

/// Whether the player's city has the diamonds; if not, the out-of-diamonds window opens.
bool hasEnoughCoins(double cost);
bool hasEnoughContribution(int64_t amount);
/// The confirmation line of a purchase at `price`, or at the store's price when it is below 1.
std::string getBuyItemConfirmString(int32_t itemId, double price);
/// The name of the queue in an instant-finish confirmation.
std::string getInstantQueueContent(double cost, int32_t queueType);
