#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Plugin/Value.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

class CasinoDesc;
class CityBuffDesc;
class ItemConfig;
class ItemDesc;
class RewardContent;

/// Everything that can lie in the player's bag: which kind an id is, its name, picture, colour and count; the checks
/// before an item is used, the use-all question, the buy-and-use dialog, gift bags, casino tickets and the result
/// windows after a use.
class ItemController : public engine::Object, public engine::Singleton<ItemController> {
public:
    ItemController();
    ~ItemController();
    using Callback = std::function<void()>;

    void init();

    // The kinds of one id space, tested in this order.
    static bool isItem(int32_t id);
    static bool isMaterial(int32_t id);
    static bool isGem(int32_t id);
    static bool isEquipment(int32_t id);
    static bool isCore(int32_t id);
    static bool isPiece(int32_t id);

    static std::string getItemName(int32_t id, bool withQuality);
    static std::string getItemDescription(int32_t id);
    static std::string getItemIcon(int32_t id);
    static std::string getItemIconNum(int32_t id);
    static int32_t getItemColor(int32_t id);
    static int32_t getItemNum(int32_t id);
    static bool hasItem(int32_t id);

    static bool isEffectItem(int32_t id);
    static bool isEquipmentItem(int32_t id);
    static bool canShowMultipleChoiceWindow(int32_t id);
    static bool isNormalStoreItem(const std::shared_ptr<ItemConfig>& item);
    static bool isAllianceStoreItem(const std::shared_ptr<ItemConfig>& item);
    static bool isResourceItem(int32_t id);
    static bool isSpeedUpItem(int32_t id);
    static bool isExpItem(int32_t id);
    static bool isEnergyItem(int32_t id);
    static bool isBeastFood(int32_t id);
    static bool isEventCanSubmitToken(int32_t id);
    static bool showBatchUseResult(int32_t id);
    static bool isUseAll(int32_t kind);
    static int32_t getUseAllCount(int32_t id);
    static void getItemByIds(const std::vector<int32_t>& ids, std::vector<int32_t>& out);
    static void getItemByViewType(int32_t viewType, std::vector<int32_t>& out);

    void useItem(const std::shared_ptr<ItemConfig>& item, const Callback& ok, const Callback& cancel);
    void useCityBuff(const std::shared_ptr<ItemConfig>& item, const Callback& ok, const Callback& cancel, bool check);
    void checkMagicShieldItem(const Callback& ok);
    static bool isMagicShieldItem(int32_t itemId);
    void useAllItem(const std::shared_ptr<ItemConfig>& item, int32_t count);
    void showBuyItemConfigWnd(int32_t itemId, const Callback& use, int32_t count, const std::string& extra);
    /// The buy-and-use dialog for one `itemId`, whose use runs `send` while the player holds the item.
    void showBuyAndUse(int32_t itemId, Callback send);
    void showGiftMode(const std::string& userId, int32_t worldServerId, const std::string& nickname);
    void openCasinoMode(const std::shared_ptr<CasinoDesc>& casino);

    void openGiftPanel(int32_t itemId);
    static int32_t getGiftBagId(int32_t itemId);
    void getGiftBagFromServer(int32_t itemId);
    void showGiftBagLayer(int32_t itemId);
    /// The gift pack that the store's key table names under the key, or the store itself when it names none. Every
    /// button that sells a gift pack by its name opens it this way.
    void showGiftBagByKey(const std::string& key);
    void onGiftInfoBack(engine::Payload payload);

    void showUseSuccessWindow(const ValueMap& reply);
    void showUseAllSuccessWindow(const ValueMap& reply);
    void showMultipleChoiceWindow(const std::shared_ptr<ItemDesc>& desc, const std::shared_ptr<ItemConfig>& item,
                                  const std::shared_ptr<RewardContent>& reward, bool titled, int32_t count);
    void openCityBuffLayer();
    void openCityBuffItemListLayer(const std::shared_ptr<CityBuffDesc>& buff);

    int32_t getPendingGiftItemId() const { return pendingGiftItemId_; }

private:
    int32_t pendingGiftItemId_ = -1;
    int64_t giftRequestTime_ = -1;
};
