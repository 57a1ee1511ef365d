/*
 * Decides whether a request of the lord or a hero may go out, by reading the player's data and the
 * config tables. A check gives true, or ends in fail with the reason; it spends nothing and
 * changes only the validator's own fields. Three of the research checks begin with findNextLevel,
 * which leaves in row_ the row whose costs or prerequisites they then read. The name check needs a
 * length range set before it runs. Where a player may pay with an item or with diamonds, UseItem_
 * picks one of the two and the other is not tried.
 */
#include "Classes/Logic/Lord/LordValidators.h"

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/Hero/SkillDesc.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Science/ScienceConfig.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/Lord/LordDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Data/User/Village.h"

namespace {

constexpr char kBadItemConfig[] = "item config invalid";
// getItemId adds 1 to this for reset types other than 0, so the two items need consecutive ids.
constexpr int32_t kFirstResetItem = 1000050;
// Each default stands in on its own: a settings row with 0 and 16 gives the range 3 to 16.
constexpr int32_t kDefaultShortestName = 3;
constexpr int32_t kDefaultLongestName = 12;

ConfigManager& config() { return *ConfigManager::getInstance(); }

bool owns(int32_t itemId) {
    const auto item = GameUser::getInstance()->getItem(itemId);
    return item && item->getCount() >= 1;
}

bool hasDiamonds(double price) { return GameUser::getInstance()->getVillage()->getDiamond() >= price; }

}  // namespace

// A technology the player has no data for keeps the row that getScienceConfig gives for its id;
// otherwise the row after the player's level replaces it. The highest level is checked first, so
// that a finished technology is refused as such and not as a bad config.
bool TechValidator::findNextLevel() {
    const auto desc = config().getScienceDesc(TechId_);
    if (!desc) return fail("tech desc invalid");
    row_ = config().getScienceConfig(TechId_);
    if (!row_) return fail("tech config invalid");
    if (const auto tech = GameUser::getInstance()->getTechData(TechId_)) {
        if (tech->getLevel() >= desc->getMaxLevel()) return fail("tech level reach max");
        row_ = tech->getNextConfig();
        if (!row_) return fail("tech config invalid");
    }
    return true;
}

bool ResearchValidator::validate() {
    if (!findNextLevel()) return false;
    if (!row_->isPreTechsValid()) return fail("pre techs invalid");
    if (!row_->isPreBuildingsValid()) return fail("pre buildings invalid");
    return true;
}

bool ResearchResourceValidator::validate() {
    if (!findNextLevel()) return false;
    ResourceAmounts costs;
    row_->getProductResource(costs);
    const auto stock = GameUser::getInstance()->getResource();
    // An exact match is enough: a cost of 500 passes with a stock of 500 and fails with 499. The
    // first resource that falls short ends the check.
    for (const auto& [type, amount] : costs) {
        if (stock->getUserResource(type) < amount) return fail(kTooLittle);
    }
    return true;
}

bool ResearchImmediateResourceValidator::validate() {
    if (!findNextLevel()) return false;
    // Stored before the comparison, so that getDiamond gives the price even when the player cannot
    // pay it. If no next level is found, the earlier value stays.
    diamond_ = ItemConfig::diamondsForResourceAndTime(*row_);
    return hasDiamonds(diamond_) || fail(kTooFewDiamonds);
}

bool ResearchQueueValidator::validate() {
    const auto queue = BuildingDataManager::getInstance()->getResearchQueue(QueueId_);
    return (queue && !queue->isBusy()) || fail("research queue busy");
}

bool LearnSkillPointValidator::validate() {
    const std::string playerId = GameUser::getInstance()->getId();
    return validateOn([&](int32_t skillId) { return getSkillData(playerId, skillId); });
}

bool LearnSkillPointValidator::validatePreSet(int32_t presetId) {
    // A preset that the store does not have has no skills of its own to check against.
    const auto preset = LordDataManager::getInstance()->getPreSetData(presetId);
    if (!preset) return fail("preset invalid");
    return validateOn([&](int32_t skillId) { return preset->getSkillData(skillId); });
}

bool LearnSkillPointValidator::validateOn(const SkillLookup& skillOf) {
    const auto desc = config().getSkillDesc(SkillId_);
    if (!desc) return fail("skill desc invalid");
    // A skill that is not there counts as level -1, below a learned skill at level 0. A condition
    // of level 0 therefore still demands that the skill exists.
    const auto levelOf = [&](int32_t skillId) {
        const auto skill = skillOf(skillId);
        return skill ? skill->getLevel() : -1;
    };
    if (!desc->getCondition().empty() && !std::ranges::all_of(desc->getSkillConditions(), [&](const auto& condition) {
            return levelOf(condition.id) >= condition.level;
        }))
        return fail("skill condition invalid");
    if (levelOf(SkillId_) >= desc->getMaxLevel()) return fail("skill data reach max level");
    return true;
}

int32_t ResetSkillPointValidator::getItemId() const { return Type_ == 0 ? kFirstResetItem : kFirstResetItem + 1; }

bool ResetSkillPointValidator::validate() {
    const int32_t itemId = getItemId();
    if (UseItem_) return owns(itemId) || fail("item invalid");
    const auto row = ItemConfig::getItemConfig(itemId);
    if (!row) return fail(kBadItemConfig);
    return hasDiamonds(row->getPrice()) || fail(kTooFewDiamonds);
}

void ModifyNameValidator::setLengthRange(int32_t min, int32_t max) {
    VERIFY(1 <= min && min <= max);
    minLength_ = min;
    maxLength_ = max;
}

void ModifyNameValidator::setLengthRangeFromConfig() {
    const auto row = config().getDataConfig("max_num_5");
    const double min = row ? row->getValue(1) : 0;
    const double max = row ? row->getValue(2) : 0;
    setLengthRange(min > 0 ? static_cast<int32_t>(min) : kDefaultShortestName,
                   max > 0 ? static_cast<int32_t>(max) : kDefaultLongestName);
}

// Trimming changes Name_ itself, so after the check getName returns the text that was measured.
// The range starts as 0 to 0, which the VERIFY rejects until one of the setters has run.
bool ModifyNameValidator::validate() {
    VERIFY(1 <= minLength_ && minLength_ <= maxLength_);
    string_trim(&Name_);
    const int32_t length = countUtf8Characters(Name_);
    if (length < minLength_ || length > maxLength_) return fail("108514");
    if (UseItem_ && !owns(ItemId_)) return fail(kTooLittle);
    return true;
}

bool ModifyHeadValidator::validate() {
    if (UseItem_) return owns(ItemId_) || fail(kTooLittle);
    // A head without a positive price cannot be bought with diamonds; a price of 0 would otherwise
    // pass for any balance of 0 or more.
    const auto row = ItemConfig::getItemConfig(ItemId_);
    if (!row || row->getPrice() <= 0) return fail(kBadItemConfig);
    return hasDiamonds(row->getPrice()) || fail(kTooFewDiamonds);
}

// Counts the bytes that start a character by leaving out the continuation bytes 0x80 to 0xBF. The
// bytes 6E C3 A9 ("né") give 2: 6E and C3 count, A9 does not.
int32_t countUtf8Characters(std::string_view text) {
    return static_cast<int32_t>(std::ranges::count_if(text, [](char byte) {
        const auto value = static_cast<unsigned char>(byte);
        return value < 0x80 || value > 0xBF;
    }));
}
