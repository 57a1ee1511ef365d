// The sections of the detail body that belong to one kind of building: the barracks' troops and training figures,
// and what inviting friends pays at the gold mine.

#include <algorithm>
#include <cmath>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/InviteConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/View/Building/Details/NewBuildingDetailPopupLayer.h"
#include "Classes/View/Building/Details/NewBuildingDetailScrollLayer.h"
#include "Classes/View/Building/InvitationBlock.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"

using game::ui::setMultiLineText;
using game::ui::writeText;

namespace {

// Height of one text row; the rows below pass it to placeBlock, so nextTop drops by this much for
// each row that is placed.
constexpr float kLineHeight = 32;
/// The resource tier type of food, which the troops eat.
constexpr int32_t kFoodTierType = 3;

bool isBarracks(int32_t type) { return type == BuildingType::kBarracks || type == BuildingType::kSecondBarracks; }

/// The training figures of each barracks: its texts and its two effects.
struct BarracksFigures {
    int32_t buildingType;
    // In the order of the values array in updateBarrackInfo2, which pairs keys[i] with values[i];
    // both must change together.
    const char* keys[3];
    // Its percent is shown by itself in the first text and also enters the time saving of the
    // second.
    int32_t effectA;
    // Its percent is not shown by itself; it is added to that of effectA in the second text.
    int32_t effectB;
};
// updateBarrackInfo2 looks a building up here by its type. A type without an entry gets no
// training section, so a further barracks needs a row here as well as a place in isBarracks.
constexpr BarracksFigures kBarracksFigures[] = {
    {BuildingType::kBarracks, {"140728", "140729", "140730"}, 3000, 10027},
    {BuildingType::kSecondBarracks, {"140748", "140749", "140750"}, 3005, 10074},
};

// An effect without data counts as 0 percent, which leaves the training formula at its neutral
// value.
double buildingDetailSectionsEffectPercent(int32_t effectId) {
    const auto effect = EffectDataManager::getInstance()->getEffectData(effectId);
    return effect ? effect->getEffectPercent() : 0;
}

std::string withArg(const std::string& key, const std::string& value) {
    return game::ui::getText(key, std::vector<std::string>{value});
}

/// The troops' upkeep of food.
double foodUpkeep() {
    const auto resource = GameUser::getInstance()->getResource();
    if (!resource) return 0;
    // The search stops at the first entry whose resource tier has the food type and gives that
    // amount. Ids without a tier configuration are passed over, and 0 stands for no user resources
    // or no food entry.
    for (const auto& [id, amount] : resource->getRealKeepup()) {
        const auto tier = ResourceTierConfig::getResourceTierConfig(id);
        if (tier && tier->getType() == kFoodTierType) return amount;
    }
    return 0;
}

int32_t troopLevel(const BarrackData& troop) {
    const auto desc = ConfigManager::getInstance()->getArmDesc(troop.getSoldierId());
    return desc ? desc->getLevel() : 0;
}

}  // namespace

// Lays out the troop section from nextTop downwards: description, totals, then a two-column list
// with one row for each entry of soldierDatas. Each part moves nextTop, so the order of the calls
// is the order on screen.
void NewBuildingDetailScrollLayer::updateBarrackInfo1() {
    if (!isBarracks(buildingType)) return;
    moveDown(15);
    // The block is placed with height 0 because its real height is known only once the text is
    // set. What the label gained is then added to a fixed 62: a label that grows from 20 to 70
    // moves nextTop down by 50 + 52 + 10 = 112.
    engine::Widget* block = placeBlock("new/details_new_13_1", 0);
    if (engine::Text* label = block ? ui_get_child_text(block, "Label_name") : nullptr) {
        const float before = label->getContentSize().height;
        setMultiLineText(label, "140719");
        moveDown(label->getContentSize().height - before + 52 + 10);
    }
    addSectionHeader(tr("140720"));
    const int32_t total = BarrackData::getAllCount(0);
    const auto line = [this](const std::string& text) {
        if (engine::Widget* row = placeBlock("new/details_new_07_1", kLineHeight)) {
            game::ui::setText(row, "Label_left", text);
        }
    };
    line(withArg("140721", toThousandSeparatorString(static_cast<long long>(std::llround(total)))));
    line(withArg("140722", toThousandSeparatorString(static_cast<long long>(std::llround(foodUpkeep())))));
    // Without troops the section ends after the two totals, and soldierDatas is left as it was.
    if (total < 1) return;
    // Must run before the loop below, which reads the list that this call filters and sorts.
    initSoldierData();
    addSectionHeader(tr("140723"));
    const auto pair = [this](const std::string& left, const std::string& right) {
        if (engine::Widget* row = placeBlock("new/details_new_08_1", kLineHeight)) {
            game::ui::setText(row, "Label_left", left);
            game::ui::setText(row, "Label_right", right);
        }
    };
    // The first pair holds the column captions; the troop rows follow in the same layout so that
    // the columns line up.
    pair(tr("140724"), tr("140725"));
    for (const auto& troop : soldierDatas) {
        const auto desc = ConfigManager::getInstance()->getArmDesc(troop->getSoldierId());
        // A troop without description is still listed, under its bare id.
        const std::string name = desc ? tr(desc->getName()) : std::to_string(troop->getSoldierId());
        // The cast widens the first operand, so the sum is formed in 64 bits.
        const auto count = static_cast<long long>(troop->getSoldierNums()) + troop->getMilitaryNums();
        pair(game::ui::getText("140726", std::vector<std::string>{name, toThousandSeparatorString(count)}),
             toThousandSeparatorString(troop->getTotalUnkeepOfThis()));
    }
}

void NewBuildingDetailScrollLayer::initSoldierData() {
    // Starting from an empty list keeps troops from being doubled when the content is built again.
    soldierDatas.clear();
    for (const auto& [id, troop] : GameUser::getInstance()->getBarrackDatas()) {
        if (troop && troop->getSoldierNums() != 0) soldierDatas.push_back(troop);
    }
    // Unlocked types first; each group by troop level, then id. A troop without description counts as level 0, so
    // the order stays strict.
    std::ranges::stable_sort(soldierDatas, [](const auto& a, const auto& b) {
        // The greater-than puts the larger getUnlock value first, while level and id below sort
        // upwards.
        if (a->getUnlock() != b->getUnlock()) return a->getUnlock() > b->getUnlock();
        const int32_t levelA = troopLevel(*a);
        const int32_t levelB = troopLevel(*b);
        if (levelA != levelB) return levelA < levelB;
        return a->getSoldierId() < b->getSoldierId();
    });
}

// Shows three training figures for a barracks: the bonus of effectA, the time saved by both
// effects together, and the training maximum. It depends on buildingType alone and does not need
// updateBarrackInfo1 to have run.
void NewBuildingDetailScrollLayer::updateBarrackInfo2() {
    const auto figures = std::ranges::find(kBarracksFigures, buildingType, &BarracksFigures::buildingType);
    if (figures == std::end(kBarracksFigures)) return;
    addSectionHeader(tr("140727"));
    const double a = buildingDetailSectionsEffectPercent(figures->effectA);
    const double b = buildingDetailSectionsEffectPercent(figures->effectB);
    int32_t trainingMax = 0;
    // The first troop type whose location is this building supplies the id for the training
    // maximum; the search then stops. With no such type the figure stays 0.
    for (const auto& [id, arm] : ArmDesc::table().all()) {
        if (arm && arm->getLocation() == buildingType) {
            trainingMax = Building::getTrainingMax(arm->getId());
            break;
        }
    }
    // The second value turns a speed bonus into time saved: with a = 50 and b = 50 the speed is
    // 0.5 + 1 + 0.5 = 2, so 1 - 1/2 gives 50%. With both at 0 it is 0%. The first value drops its
    // fraction, so 12.9 is shown as 12%.
    const std::string values[] = {
        std::to_string(static_cast<int64_t>(a)) + "%",
        std::to_string(truncateToInt64(roundUpWhole((1 - 1 / (a / 100 + 1 + b / 100)) * 100))) + "%",
        toThousandSeparatorString(trainingMax),
    };
    for (size_t i = 0; i < std::size(values); ++i) {
        if (engine::Widget* row = placeBlock("new/details_new_07_1", kLineHeight)) {
            game::ui::setText(row, "Label_left", withArg(figures->keys[i], values[i]));
        }
    }
}

void NewBuildingDetailScrollLayer::updateGoldMineInfo() {
    if (buildingType != BuildingType::kGoldMine) return;
    const auto& invitations = InviteConfig::getInviteConfigs();
    // Without invitations the whole section is left out, the Facebook panel included.
    if (invitations.empty()) return;
    for (const auto& [id, invitation] : invitations) {
        if (!invitation) continue;
        engine::Widget* block = invitation_block::add(container, *invitation, true);
        // A block that cannot be made ends the section here, before the panel and its button are
        // added.
        if (!VERIFY(block)) return;
        // The position is the block's lower edge, so its height is taken off first: with nextTop
        // at 500 and a height of 120 it stands at 380, and nextTop then moves to 380 for the next
        // one.
        block->setPositionY(nextTop - block->getContentSize().height);
        moveDown(block->getContentSize().height);
    }
    engine::Widget* panel = game::ui::createWidget(container, "fb_invitation_12_1", engine::Vec2{0, 0});
    if (!VERIFY(panel)) return;
    // Set from nextTop like the blocks above, but nextTop is not moved afterwards; just
    // actualHeight grows below. A block placed after this one would therefore start at the panel's
    // top edge and cover it.
    panel->setPositionY(nextTop - panel->getContentSize().height);
    facebookButton = ui_get_child_button(panel, "Button_facebook");
    // Needs facebookButton to be set already, as it returns at once without a button.
    refreshFacebookTitle();
    NewBuildingDetailPopupLayer::setUnlinkBtn(facebookButton);
    actualHeight += panel->getContentSize().height;
}

// The title depends on whether the local data holds a linked Facebook account, so it has to be
// called again when that changes. Other buildings and a missing button are ignored.
void NewBuildingDetailScrollLayer::refreshFacebookTitle() {
    if (buildingType != BuildingType::kGoldMine || !facebookButton) return;
    facebookButton->setVisible(true);
    const bool linked = !LocalDataManager::getInstance()->getUserLinkedFBAccount().empty();
    game::ui::setButtonText(facebookButton, linked ? "B100308" : "B100264");
}

void NewBuildingDetailScrollLayer::updateRewardItem(engine::Widget* row, const RewardContent::RewardInfo& info) {
    invitation_block::fillRewardRow(row, info);
}
