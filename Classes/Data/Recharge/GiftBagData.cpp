/*
 * Fills a store offer from a server map and works out how many purchases remain under its limits.
 * The plain fields go through readFields(), while the nested gifts, items and reward are read
 * separately after it. The limit getters reduce three scopes to one number, and the text getter
 * then finds the scope that number came from to choose a message.
 */
#include "Classes/Data/Recharge/GiftBagData.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Data/Reward.h"
#include "Classes/Plugin/VAZIZO.h"

namespace {

// Zero and negative counts are skipped: {0, 50, 3} gives 3, and {0, 0, 0} gives 0.
int32_t smallestPositive(std::initializer_list<int32_t> counts) {
    int32_t smallest = 0;
    for (const int32_t count : counts) {
        if (count > 0 && (smallest == 0 || count < smallest)) smallest = count;
    }
    return smallest;
}

}  // namespace

void GiftBagData::AllianceGift::fromValueMap(const ValueMap& map) {
    giftId = try_get_int_value(map, "gift_id");
    giftType = try_get_int_value(map, "gift_type");
    count = try_get_int_value(map, "gift_nums");
}

void GiftBagData::Item::fromValueMap(const ValueMap& map) {
    itemId = try_get_int_value(map, "item_id");
    count = try_get_int_value(map, "item_nums");
}

void GiftBagData::fromValueMap(const ValueMap& map) {
    readFields(map);
    // A map without this list, or without "item", leaves the earlier list alone, whereas
    // rewardContent below is assigned each time and becomes null when the reward is absent or
    // empty.
    if (isValueVector(map, "alliance_gift")) record::convert(map.at("alliance_gift"), allianceGifts);
    if (isValueVector(map, "item")) record::convert(map.at("item"), items);
    rewardContent = readReward(map, "reward_content");
}

int32_t GiftBagData::getLimitedNum() const { return smallestPositive({NumGlobe_, NumServer_, NumSolo_}); }

int32_t GiftBagData::getLimitedAvailable() const {
    return smallestPositive({NumGlobeAvailable_, NumServerAvailable_, NumSoloAvailable_});
}

std::string GiftBagData::getLimitedAvailableText() const {
    const int32_t count = getLimitedAvailable();
    if (count == 0) return "";
    // A plain number, without thousands separators.
    const std::string left = std::to_string(count);
    // On a tie the overall scope wins, then the server: with 5 left both overall and per player,
    // the text is S100502.
    if (count == NumGlobeAvailable_) return tr("S100502", left);
    return tr(count == NumServerAvailable_ ? "S100501" : "S100500", left);
}

void VAZIZO::startPayment(const std::shared_ptr<GiftBagData>& giftBag) {
    // A null offer starts no payment.
    if (!giftBag) return;
    startPayment(giftBag->getId(), giftBag->getProductId(), giftBag->getGiftPushId(), giftBag->getDollar());
}
