/*
 * Fills the table on the lord's information page with the rows of one lord. A refresh clears the
 * shared row list and then appends, in this order, kingdom titles, yearly ranks, event camps, city
 * buffs and statistics, before the table is shown again. Some of this data is kept for one owner
 * only, so it is added only when that owner is the lord asked for.
 */
#include "Classes/View/Lord/LordInfoTableViewLayer.h"

#include <algorithm>
#include <cstdio>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Effect/CityBuffDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/PlayerStatsConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Toolkit/WidgetUtil.h"

namespace {

using LordInfoRow = BoostItemWidget::Info;

/// Room above the list for the page's upper half.
constexpr float kLordInfoTopRoom = 280;
constexpr float kLordInfoBottom = 150;
constexpr float kLordInfoCell = 35;
constexpr char kLordInfoStatistics[] = "statistics";
constexpr char kLordInfoUnranked[] = "135073";
constexpr char kLordInfoBuffsTitle[] = "160007";
constexpr char kLordInfoBuffsOwner[] = "160008";
constexpr char kLordInfoBuffName[] = "160009";
constexpr char kLordInfoBuffLeft[] = "160010";
constexpr char kLordInfoBuffForever[] = "160308";
constexpr char kLordInfoNoBuff[] = "160018";
/// A buff this long (ten years) is shown as lasting for good.
constexpr int64_t kLordInfoLastingBuffMs = 315360000000;
// A buff section has a title, an owner row and at least one more, so three is its smallest
// complete size. The same number decides when the row for no buffs is needed and whether the
// section is listed at all.
constexpr size_t kLordInfoBuffRowsShown = 3;

/// The value of a statistic: a rank, or the number as the server holds it.
std::string statisticText(const ValueMap& statistics, const std::string& key) {
    // Read once for all cases below, including a key the map does not hold.
    const double number = try_get_double_value(statistics, key);
    // The key needs something after "rank", so "rank" alone is treated as a plain number. The
    // value is cut to a whole number, and below 1, as with 0 or 0.9, the unranked text is shown.
    if (key.size() >= 5 && key.starts_with("rank")) {
        const auto rank = static_cast<long long>(number);
        return rank < 1 ? tr(kLordInfoUnranked) : toThousandSeparatorString(rank);
    }
    const auto found = statistics.find(key);
    // Only values stored as floating point get two decimals, so 12.3456 becomes "12.35". The
    // stored type decides, not whether the number is whole: a double 3 reads "3.00".
    if (found != statistics.end() &&
        (found->second.getType() == Value::Type::Double || found->second.getType() == Value::Type::Float)) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", number);
        return text;
    }
    return num_to_english_text(number);
}

}  // namespace

bool LordInfoTableViewLayer::init() {
    fitVisibleScreen(kLordInfoCell, getUIResourceMenuHeight() + kLordInfoTopRoom, kLordInfoBottom);
    initTableView();
    return true;
}

void LordInfoTableViewLayer::updateLordInfo(const std::string& uid) {
    GameUser* user = GameUser::getInstance();
    const auto lord = user->getLordInfo(uid);
    // This comes before the rows are cleared, so an unknown lord leaves the former list standing.
    // It also guarantees the lord that addStatistics uses without a check of its own.
    if (!lord) return;
    rows.clear();

    for (const LordInfoKingdomTitle& held : lord->getKingdomTitles()) {
        LordInfoRow row;
        // A title type below 1 is a kingdom war title. From 1 up the type doubles as the board's
        // number, which is set only for those rows.
        row.type = held.titleType < 1 ? BoostItemWidget::Type::KingdomWarTitle : BoostItemWidget::Type::BpBoardTitle;
        row.title = std::to_string(held.kingdomTitle);
        row.value = std::to_string(held.worldServerId);
        if (held.titleType >= 1) row.boardId = held.titleType;
        rows.push_back(row);
    }
    // The ranks and camps are those of the last reply that carried them: another lord's are not this one's.
    const std::vector<YearUserRank> ranks =
        user->getYearUserRanksOwner() == uid ? user->getYearUserRanks() : std::vector<YearUserRank>{};
    for (const YearUserRank& rank : ranks) {
        LordInfoRow row;
        row.type = BoostItemWidget::Type::YearRank;
        row.value = std::to_string(rank.getImageResourceId());
        rows.push_back(row);
    }
    const std::vector<int32_t> camps = user->getMyCampsOwner() == uid ? user->getMyCamps() : std::vector<int32_t>{};
    for (const int32_t camp : camps) {
        LordInfoRow row;
        row.type = BoostItemWidget::Type::EventCamp;
        row.value = std::to_string(camp);
        rows.push_back(row);
    }
    const std::vector<LordInfoRow> buffs = getCityBuffInfos();
    // The buffs are always the player's own, so they are left out on another lord's page. The size
    // test drops the empty section that comes back when the player has no lord data.
    if (uid == user->getId() && buffs.size() >= kLordInfoBuffRowsShown)
        rows.insert(rows.end(), buffs.begin(), buffs.end());
    addStatistics(uid);

    showRows();
}

// Called by updateLordInfo once the lord is known to exist. A lord without a statistics entry gets
// no rows at all, while an entry that is not a map counts as an empty one, so its rows are still
// listed.
void LordInfoTableViewLayer::addStatistics(const std::string& uid) {
    const auto lord = GameUser::getInstance()->getLordInfo(uid);
    const ValueMap& source = lord->getOrginalValueMap();
    const auto found = source.find(kLordInfoStatistics);
    if (found == source.end()) return;
    const ValueMap statistics = found->second.getType() == Value::Type::Map ? found->second.asValueMap() : ValueMap{};
    const bool own = uid == GameUser::getInstance()->getId();

    std::vector<PlayerStatsConfig::List> groups;
    PlayerStatsConfig::getAllPlayerStatsConfigs(groups);
    for (const PlayerStatsConfig::List& group : groups) {
        std::vector<LordInfoRow> shown;
        bool stripe = false;
        for (const auto& statistic : group) {
            // Statistics with lock 1 are shown to their owner only.
            if (!statistic || (!own && statistic->getLock() == 1)) continue;
            // The title waits for the first statistic that may be shown, so a group hidden in full
            // leaves no lone title behind.
            if (shown.empty()) shown.push_back(BoostItemWidget::makeTitle(statistic->getTypeName(), "Panel_2"));
            // Striping starts afresh in each group: the first row is striped, the second is not.
            stripe = !stripe;
            shown.push_back(BoostItemWidget::makeItem(
                statistic->getName(), statisticText(statistics, statistic->getKey()), "Panel_1", stripe));
        }
        rows.insert(rows.end(), shown.begin(), shown.end());
    }
}

// Gives either nothing, without an own lord, or a section of at least three rows.
std::vector<BoostItemWidget::Info> LordInfoTableViewLayer::getCityBuffInfos() const {
    std::vector<LordInfoRow> section;
    GameUser* user = GameUser::getInstance();
    const auto own = user->getLordInfo();
    if (!own) return section;
    section.push_back(BoostItemWidget::makeTitle(kLordInfoBuffsTitle, "Panel_2"));
    section.push_back(BoostItemWidget::makeItem(tr(kLordInfoBuffsOwner, own->getNickname()), "Panel_3", true));

    // The client's clock is corrected by the user's time difference before it is compared with the
    // buffs' end times.
    const int64_t now = client_timestamp() + user->getTimeDiff();
    // The owner row above is striped, so the flag starts as true and the first buff row comes out
    // plain.
    bool stripe = true;
    for (const auto& [id, buff] : EffectDataManager::getInstance()->getCityBuffDatas()) {
        // Buffs that never started or have run out are passed over; one that ends exactly now
        // counts as over.
        if (!buff || buff->getStartTime() < 1 || buff->getEndTime() <= now) continue;
        // A buff gets a row for each description that lists its type, so one buff may give several
        // rows or none.
        for (const auto& [descId, desc] : CityBuffDesc::getCityBuffDescs()) {
            if (!desc || std::ranges::find(desc->getStatusIds(), buff->getType()) == desc->getStatusIds().end())
                continue;
            // The whole span from start to end is measured, not the time left, so a lasting buff
            // keeps its text however long it has been running.
            const bool lasting = buff->getEndTime() - buff->getStartTime() >= kLordInfoLastingBuffMs;
            const std::string left = lasting
                                         ? tr(kLordInfoBuffForever)
                                         : tr(kLordInfoBuffLeft, getTimestampDeviationString(buff->getEndTime(), true));
            stripe = !stripe;
            section.push_back(
                BoostItemWidget::makeItem(tr(kLordInfoBuffName, tr(desc->getName())), left, "Panel_1", stripe));
        }
    }
    // Only the title and the owner row are there, two in all, so no buff was listed and the row
    // that says so makes the third.
    if (section.size() < kLordInfoBuffRowsShown)
        section.push_back(BoostItemWidget::makeItem(tr(kLordInfoNoBuff), "Panel_3", false));
    return section;
}

engine::TableViewCell* LordInfoTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    // With five rows the valid indexes are 0 to 4. The check comes before the base class builds
    // the cell for the index.
    VERIFY(index >= 0 && static_cast<size_t>(index) < rows.size());
    return BoostRowsTableViewLayer::tableCellAtIndex(table, index);
}
