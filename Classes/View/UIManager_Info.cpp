// The toasts of results: the pop-window table says whether a result shows and in which form; the code adds the texts
// that need numbers, names and reward lines.

#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Equipment/CoreConfig.h"
#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/Equipment/PieceConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/PopWindowConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Config/World/SearchConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/TaskController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Plugin/ValueReads.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/UIManager.h"

namespace {

// The types of a pop-window row, numbered apart from the kinds of showInfo below: a row of type 1
// ends in kind 1, but one of type 3 in kind 0. The enum is unscoped so that its values compare
// with the row's plain integer.
enum ToastType : int32_t { kTextToast = 1, kNoToast = 2, kIconToast = 3 };
/// The kinds of UIManager::showInfo that this uses: the message window with its icon, and the queued toast.
constexpr int32_t kIconMessage = 0;
constexpr int32_t kQueuedToast = 1;

// Takes a finished text, not a key. It calls the showInfo of four arguments, which goes straight
// to the popup layer; the one of two arguments would search the table again.
void textToast(const std::string& text) { UIManager::getInstance()->showInfo("", text, "", kQueuedToast); }
void iconToast(const std::string& icon, const std::string& text) {
    UIManager::getInstance()->showInfo(icon, text, "", kIconMessage);
}

// The pointer leads into `data` and lasts no longer than it. Null means that the result came
// without details, which the caller must test.
const ValueMap* mapOf(const Value& data) { return data.isMap() ? &data.asValueMap() : nullptr; }

/// The reward lines of one toast: a text and an icon each.
class RewardLines {
public:
    // A non-empty override stands for the whole toast, whatever lines it holds; without one the
    // first line gives the icon.
    explicit RewardLines(std::string iconOverride = "") : iconOverride_(std::move(iconOverride)) {}

    /// "900303" with the amount and the kind's name; nothing for an amount of 0 or less.
    void add(int64_t amount, const std::string& icon, const std::string& nameKey) {
        // Returning before both pushes keeps the two lists the same length, and lets callers offer
        // each field of a reward without testing it first.
        if (amount <= 0) return;
        icons_.push_back(icon);
        texts_.push_back(
            ui_get_string_with_arg_2("900303", toThousandSeparatorString(static_cast<long>(amount)), tr(nameKey)));
    }
    void addItem(int32_t id, int32_t count) {
        // An id without a description is skipped here, and a count of 0 or less is dropped by
        // add().
        const auto [found, desc] = get_reward_item_desc(id, count);
        if (found) add(count, desc.icon, desc.name);
    }
    // False until a line has been added. getIcon() and getString() demand it, so ask this first,
    // as showRewardLines() does.
    bool isValid() const { return !texts_.empty() && icons_.size() == texts_.size(); }
    std::string getIcon() const {
        VERIFY(isValid());
        if (!iconOverride_.empty()) return iconOverride_;
        return icons_.empty() ? std::string() : icons_.front();
    }
    std::string getString() const {
        VERIFY(isValid());
        std::string joined;
        // The separator goes before each line but the first, so lines A and B give "A, B".
        for (const std::string& text : texts_) joined += (joined.empty() ? "" : ", ") + text;
        return joined;
    }

private:
    std::vector<std::string> texts_;
    std::vector<std::string> icons_;
    std::string iconOverride_;
};

/// What a reward's value map names, with its icon and the key of its name.
struct RewardKind {
    const char* field;
    const char* icon;
    const char* nameKey;
};

constexpr RewardKind kWood{"wood", "icon_reward_wood", "900401"};
constexpr RewardKind kStone{"stone", "icon_reward_stone", "900400"};
constexpr RewardKind kIron{"iron", "icon_reward_iron", "900402"};
constexpr RewardKind kFood{"food", "icon_reward_food", "900403"};
constexpr RewardKind kGold{"gold", "icon_reward_gold", "900404"};
constexpr RewardKind kDiamond{"diamond", "gold_icon", "900405"};
constexpr RewardKind kExp{"exp", "icon_reward_exp", "900406"};
constexpr RewardKind kContribution{"alliance_contribution", "glory_icon", "900407"};
constexpr RewardKind kAlliancePoint{"alliance_point", "glory_icon", "900408"};
constexpr RewardKind kPoint{"point", "icon_vip_point", "900409"};
constexpr RewardKind kPower{"power", "icon_reward_power", "900410"};

// The order of `kinds` is the order of the lines in the text. Where the toast has no icon
// override, the first kind with an amount also gives the icon.
void addKinds(RewardLines& lines, const ValueMap& reward, std::initializer_list<RewardKind> kinds) {
    // A reward names only what it gives.
    const value_reads::OptionalReads eachKindOrNone;
    for (const RewardKind& kind : kinds) lines.add(try_get_int_value(reward, kind.field), kind.icon, kind.nameKey);
}

std::string content(const PopWindowConfig& row) { return tr(row.getContent()); }
std::string contentWith(const PopWindowConfig& row, const std::string& value) {
    return ui_get_string_with_arg_1(row.getContent(), value);
}

void showRewardLines(const PopWindowConfig& row, const RewardLines& lines) {
    // A reward in which nothing had an amount shows no toast, rather than a sentence with an empty
    // place in it.
    if (lines.isValid()) iconToast(lines.getIcon(), contentWith(row, lines.getString()));
}

// Text toasts

/// The building of the data's "id" when it stands in the given state and has a description.
Building::Ptr buildingIn(const ValueMap* data, int32_t status) {
    if (!data || !containsKey(*data, "id")) return nullptr;
    // The building is judged as it stands now and not as it was when the result was sent, so one
    // that has since left the expected state gives no toast.
    Building::Ptr building = BuildingDataManager::getInstance()->getBuilding(try_get_int_value(*data, "id"));
    // All failures give the same null, so callers need a single check and may then read the
    // description without another.
    if (!building || building->getStatus() != status || !building->getBuildingDesc()) return nullptr;
    return building;
}

/// "900308": how many were made, of which grade, of what.
template <class Config>
void showCombined(const PopWindowConfig& row, const ValueMap* data, const char* idField,
                  typename Config::Ptr (*find)(int32_t)) {
    // Both fields are needed to fill the line; without either of them no toast shows.
    if (!data || !isBaseType(*data, idField) || !isBaseType(*data, "compose_nums")) return;
    const typename Config::Ptr thing = find(try_get_int_value(*data, idField));
    if (!thing) return;
    // The color is shown one higher than it is stored: three pieces of color 4 give the arguments
    // 3, 5 and the piece's name. The finished line is then itself the argument of the row's text.
    const std::string line =
        ui_get_string_with_arg_3("900308", std::to_string(try_get_int_value(*data, "compose_nums")),
                                 toThousandSeparatorString(thing->getColor() + 1), tr(thing->getName()));
    textToast(contentWith(row, line));
}

void showTextToast(const std::string& name, const PopWindowConfig& row, const Value& value) {
    const ValueMap* data = mapOf(value);
    static const std::vector<std::string_view> kBuiltKeys{
        note::kBuildingUiConstructionImmediateOk, note::kBuildingUiUpgradeImmediateOk, note::kBuildingUiFreeOkInfo,
        note::kBuildingUiCompleteOk, note::kBuildingUiUpgradeOk};
    if (std::ranges::find(kBuiltKeys, name) != kBuiltKeys.end()) {
        // The text takes nothing from the building, which is looked up only to hold the toast back
        // unless it exists in state 0.
        if (buildingIn(data, 0)) textToast(content(row));
        return;
    }
    if (name == note::kBuildingUiRemoveCompleteOk || name == note::kBuildingUiBurnUpOk) {
        // This asks for state -1, where the results above ask for 0, and the text takes the
        // building's level and then its name.
        if (const Building::Ptr building = buildingIn(data, -1)) {
            textToast(ui_get_string_with_arg_2(row.getContent(), toThousandSeparatorString(building->getLevel()),
                                               tr(building->getBuildingDesc()->getName())));
        }
        // The return stands outside the test on purpose of the data: a result that lacks its
        // building must not fall through to the plain text below, whose places would stay
        // unfilled.
        return;
    }
    using Combine = void (*)(const PopWindowConfig&, const ValueMap*);
    // Built once, on the first call. The lambdas capture nothing and so convert to plain function
    // pointers, which gives the four template instances one signature. A new entry needs a config
    // class with Ptr, getColor() and getName(). The keys are only views, so the names behind them
    // must outlive the map.
    static const std::map<std::string_view, Combine> kCombined{
        {note::kUiMaterialComposeAnimationOk,
         [](const PopWindowConfig& r, const ValueMap* d) {
             showCombined<MaterialDesc>(r, d, "material_id", &MaterialDesc::getMaterialDesc);
         }},
        {note::kUiGemComposeAnimationOk,
         [](const PopWindowConfig& r, const ValueMap* d) {
             showCombined<GemConfig>(r, d, "gem_id", &GemConfig::getGemConfig);
         }},
        {note::kUiCoreComposeAnimationOk,
         [](const PopWindowConfig& r, const ValueMap* d) {
             showCombined<CoreConfig>(r, d, "core_id", &CoreConfig::getCoreConfig);
         }},
        {note::kUiPieceComposeAnimationOk,
         [](const PopWindowConfig& r, const ValueMap* d) {
             showCombined<PieceConfig>(r, d, "piece_id", &PieceConfig::getPieceConfig);
         }},
    };
    if (const auto combined = kCombined.find(name); combined != kCombined.end()) {
        combined->second(row, data);
        return;
    }
    if (name == note::kUiAllianceStockSuccess) {
        // The icon only has to be present; the toast shows the name alone, which arrives as a text
        // key and is translated first.
        if (data && containsKey(*data, "item_icon") && containsKey(*data, "item_name")) {
            textToast(contentWith(row, tr(try_get_string_value(*data, "item_name"))));
        }
        return;
    }
    if (name == note::kUiDoAllianceHelpOk && data) {
        // Without "help_times" a single help is assumed. A result with no data at all skips this
        // branch and ends in the plain text at the bottom.
        textToast(contentWith(row, std::to_string(try_get_int_value(*data, "help_times", 1))));
        return;
    }
    if (name == note::kUiSendGiftMessageUpdated && data) {
        const ItemDesc::Ptr item = ItemDesc::getItemDesc(try_get_int_value(*data, "item_id"));
        if (!containsKey(*data, "nickname") || !item) return;
        // The list keeps a "|" in the name, or an empty name, from shifting the item into the wrong place.
        textToast(game::ui::getText(row.getContent(), std::vector<std::string>{try_get_string_value(*data, "nickname"),
                                                                               game::ui::getText(item->getName())}));
        return;
    }
    if (name == note::kSearchNoTarget || name == "search_spawn_limit" || name == note::kSearchTargetKilled ||
        name == "search_cool_down") {
        const SearchConfig::Ptr search =
            data ? SearchConfig::getSearchConfig(try_get_int_value(*data, "search_id")) : nullptr;
        // The text has a place for the name of what was searched for, so nothing shows when the
        // data or the search's row is missing.
        if (search) textToast(contentWith(row, tr(search->getName())));
        return;
    }
    // Reached by results without a case of their own, and by the help and gift results when they
    // bring no data.
    textToast(content(row));
}

// Icon toasts

void showQuestReward(const PopWindowConfig& row, const ValueMap& reward) {
    // The fixed icon wins over those of the lines, so the order of the kinds decides only the
    // order of the text.
    RewardLines lines("quest_city_icon");
    addKinds(lines, reward, {kWood, kStone, kIron, kFood, kGold, kDiamond, kExp, kPower});
    showRewardLines(row, lines);
}

void showTaskReward(const PopWindowConfig& row, int32_t type, const ValueMap& reward) {
    // A reward names only what it gives.
    const value_reads::OptionalReads eachKindOrNone;
    RewardLines lines(TaskController::getTaskTypeIcon(type));
    // A map under "rss" replaces the five named resource fields: a reward with both "rss" and
    // "wood" shows only the former, so a resource is not listed from both forms.
    if (isValueMap(reward, "rss")) {
        for (const auto& [tier, amount] : try_get_value_map(reward, "rss")) {
            const int64_t count = amount.asLongLong();
            // The keys of "rss" are tier numbers as text, converted through Value. A tier without
            // a row is passed over, and the rest still show.
            const ResourceTierConfig::Ptr config = ResourceTierConfig::getResourceTierConfig(Value(tier).asInt());
            if (count != 0 && config) lines.add(count, config->getIcon(), config->getName());
        }
    } else {
        addKinds(lines, reward, {kWood, kStone, kIron, kFood, kGold});
    }
    // Read with either form of the resources. The text therefore runs resources first, then these,
    // then items.
    addKinds(lines, reward, {kExp, kContribution, kAlliancePoint, kPoint});
    forEachValueMapVector(reward, "item_array", [&](const ValueMap& item) {
        // An entry that lacks its id or its count is skipped without spoiling the others.
        if (containsKey(item, "id") && containsKey(item, "nums")) {
            lines.addItem(try_get_int_value(item, "id"), try_get_int_value(item, "nums"));
        }
    });
    showRewardLines(row, lines);
}

void showIconToast(const std::string& name, const PopWindowConfig& row, const Value& value) {
    const ValueMap* data = mapOf(value);
    if (name == note::kUiAllianceRaiseTeamRally || name == note::kUiAllianceBeTeamRallied) {
        // The sentence is about a player, so without a name there is no toast.
        if (data && isBaseType(*data, "nickname")) {
            iconToast(row.getIcon(), contentWith(row, try_get_string_value(*data, "nickname")));
        }
        return;
    }
    // With data but no reward map nothing shows, while a result without any data passes on to the
    // row's plain text at the end. The task rewards below follow the same rule.
    if (name == note::kUiQuestClaimRewardOk && data) {
        if (isValueMap(*data, "reward_content")) showQuestReward(row, try_get_value_map(*data, "reward_content"));
        return;
    }
    if (name == note::kUiTickTaskListRewardClaimed && data) {
        if (containsKey(*data, "type") && isValueMap(*data, "reward")) {
            showTaskReward(row, try_get_int_value(*data, "type"), try_get_value_map(*data, "reward"));
        }
        return;
    }
    iconToast(row.getIcon(), content(row));
}

// The two results that are read before the row's type

void showItemUsed(const PopWindowConfig& row, const ValueMap& data) {
    if (!isBaseType(data, "item_id")) return;
    const int32_t itemId = try_get_int_value(data, "item_id");
    // A reply without a count stands for one item used, which also keeps it out of the batch
    // window below.
    const int32_t count = try_get_int_value(data, "item_nums", 1);
    const ItemConfig::Ptr config = ItemConfig::getItemConfig(itemId);
    // During the new player's tutorial a chest opens no window here and goes on to the steps
    // below.
    if (config && config->getType() == ItemConfig::kChest && !NewTutorialConfig::isInNewUserTutorial()) {
        // A chest opens its own window of what it held, in place of the toast.
        ItemController::getInstance()->showUseSuccessWindow(data);
        return;
    }
    // A single item does not get the batch window: a count of 1 goes on to the toast, a count of 2
    // asks whether this item has such a window.
    if (count >= 2 && ItemController::showBatchUseResult(itemId)) {
        ItemController::getInstance()->showUseAllSuccessWindow(data);
        return;
    }
    const std::shared_ptr<RewardContent> reward =
        isValueMap(data, "reward_content") ? RewardContent::getRewardContent(try_get_value_map(data, "reward_content"))
                                           : nullptr;
    const ItemDesc::Ptr item = ItemDesc::getItemDesc(itemId);
    // The windows above have returned by now, so a missing description or an empty tip costs only
    // the toast.
    if (!item || item->getTips().empty() || !config) return;
    std::string text;
    // With a reward at hand, the tip's argument is the list of what came out. Without one, the
    // item is treated like any other below.
    if (config->isChest() && reward) {
        std::string lines;
        for (const RewardContent::RewardInfo& info : reward->getRewardInfos()) {
            lines += (lines.empty() ? "" : ", ") + info.getDescription();
        }
        text = ui_get_string_with_arg_1(item->getTips(), lines);
    } else if (tr(item->getTips()).find("{0}") == std::string::npos) {
        // In this branch `text` is still a key, which the tr() below turns into words; the other
        // two branches have already filled in their sentence.
        text = item->getTips();
    } else {
        text = ui_get_string_with_arg_1(item->getTips(), num_to_english_text(count) + " x " + item->getName());
    }
    // The row's type is read only here, so type 2 silences the toast but not the two windows
    // above. The icon toast shows the row's own text, and the tip built above goes into the text
    // toast alone.
    if (row.getType() == kTextToast) {
        textToast(tr(text));
    } else if (row.getType() == kIconToast) {
        iconToast(item->getIconBg(), content(row));
    }
}

void showAllianceGift(const PopWindowConfig& row, const ValueMap& data) {
    const ValueMap& gift = try_get_value_map(data, "gift_item");
    // An empty reward map is turned away like a missing one, before any reward is built from it.
    if (!isValueMap(gift, "reward_content") || try_get_value_map(gift, "reward_content").empty()) return;
    const std::shared_ptr<RewardContent> reward =
        RewardContent::getRewardContent(try_get_value_map(gift, "reward_content"));
    if (!reward) return;
    // There is no icon override, so the toast takes the icon of its first line: an item's if one
    // is listed, otherwise that of the contribution or the points.
    RewardLines lines;
    for (const RewardContent::ItemInfo& item : reward->getItemInfos()) {
        if (ItemDesc::getItemDesc(item.id)) lines.addItem(item.id, item.nums);
    }
    lines.add(reward->getAllianceContribution(), kContribution.icon, kContribution.nameKey);
    lines.add(reward->getAlliancePoint(), kAlliancePoint.icon, kAlliancePoint.nameKey);
    showRewardLines(row, lines);
}

// Results without an open row

/// The report results, by the status that the reply gives, with the fixed texts that show without a row.
struct ReportResult {
    int32_t status;
    const char* key;
    const char* fixedText;
};
// The keys serve twice: without the prefix they name the row to look up, and they also decide
// which names showSpecial() accepts. An entry added here is thus accepted under "ui_" and its key.
constexpr ReportResult kReportResults[] = {
    {0, "custom_avatar_report_success", "N604038"},
    {2, "custom_avatar_report_fail", "N604039"},
    {3, "custom_avatar_report_expired", "N604040"},
    {4, "custom_avatar_report_banning", "N604042"},
};
constexpr std::string_view kReportPrefix = "ui_";

// `name` must begin with the prefix, which showSpecial() has checked:
// "ui_custom_avatar_report_fail" gives the key "custom_avatar_report_fail".
void showReportResult(const std::string& name, const Value& value) {
    // The result's own name, without its prefix, unless the reply says otherwise: a failure is never told as a success.
    std::string key = name.substr(kReportPrefix.size());
    if (const ValueMap* data = mapOf(value)) {
        // A map without a status leaves the outcome open, so nothing shows. A value that is no map
        // is accepted, and the name alone decides.
        if (!containsKey(*data, "status")) return;
        const int32_t status = try_get_int_value(*data, "status");
        for (const ReportResult& result : kReportResults) {
            // A status of 3 under the success name turns the key into
            // "custom_avatar_report_expired". Status 0 never changes the key, so a name that tells
            // of a failure keeps doing so.
            if (result.status == status && status != 0) key = result.key;
        }
    }
    // This is a second lookup: showInfo() searched under the full name with its prefix, this one
    // goes by the key without it.
    const PopWindowConfig::Ptr row = PopWindowConfig::getPopWindowConfigByKey(key);
    if (row && row->getOpen() == 1 && row->getType() == kTextToast) {
        textToast(content(*row));
        return;
    }
    for (const ReportResult& result : kReportResults) {
        // Reached when the row is absent, closed or not of the text type, so that the player still
        // learns the outcome.
        if (key == result.key) textToast(tr(result.fixedText));
    }
}

// Takes the names that have no open row and those whose row has an unknown type. A name that
// neither test knows shows nothing.
void showSpecial(const std::string& name, const Value& value) {
    if (name == "UI_TIPS_TAME_BULLOX_NOENOUGH_RESOURCE") {
        textToast(tr("W100005"));
    } else if (name.starts_with(kReportPrefix) && std::ranges::any_of(kReportResults, [&](const ReportResult& result) {
                   // The prefix test has to come first, since substr() throws when the name is
                   // shorter than the offset.
                   return name.substr(kReportPrefix.size()) == result.key;
               })) {
        showReportResult(name, value);
    }
}

}  // namespace

// The order of the tests matters. March results are looked up under another key and so come before
// the search by name; a row must then be open; and the used item and the alliance gift go ahead of
// the switch because they choose their form themselves.
void UIManager::showInfo(const std::string& name, const Value& data) {
    if (name == note::kUiMarchQueuesUpdated) {
        const ValueMap* map = mapOf(data);
        if (!map || !containsKey(*map, "complete_marchtype")) return;
        // The key is the march type written as text, so a type of 3 looks for the row "3". A type
        // without a row shows nothing.
        const PopWindowConfig::Ptr row =
            PopWindowConfig::getPopWindowConfigByKey(std::to_string(try_get_int_value(*map, "complete_marchtype")));
        if (row) textToast(content(*row));
        return;
    }
    const PopWindowConfig::Ptr row = PopWindowConfig::getPopWindowConfigByKey(name);
    if (!row || row->getOpen() != 1) {
        // A closed row silences a result, except for the few names that showSpecial() knows.
        showSpecial(name, data);
        return;
    }
    if (name == note::kUiUseItemOk || name == note::kUiAllianceGiftRewardOk) {
        // Both results are built from their details, so a value that is no map ends here without a
        // toast.
        if (const ValueMap* map = mapOf(data)) {
            if (name == note::kUiUseItemOk) {
                showItemUsed(*row, *map);
            } else {
                showAllianceGift(*row, *map);
            }
        }
        return;
    }
    switch (row->getType()) {
        case kTextToast: showTextToast(name, *row, data); break;
        case kNoToast: break;
        case kIconToast: showIconToast(name, *row, data); break;
        // A type outside 1 to 3 is treated like a missing row.
        default: showSpecial(name, data); break;
    }
}
