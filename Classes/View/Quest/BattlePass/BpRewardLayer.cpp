/*
 * Lists the levels of the battle pass with their rewards, lets the player open a reward's details,
 * and stamps levels as they are claimed. The list's updateList combines the pass's level configs,
 * flag digits and reached level into records, rebuilds the table and scrolls to the first level
 * after the last claimed one. Each row picks the layout variant that has as many slots as the
 * level has rewards. Taps and claims travel as notifications: a row announces the tapped slot, and
 * hears when level rewards have been fetched.
 */
#include "Classes/View/Quest/BattlePass/BpRewardLayer.h"

#include <algorithm>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/View/Quest/BattlePass/BattlePassRewards.h"
#include "Classes/View/Quest/BattlePass/BattlepassLayer.h"
#include "Classes/View/ScreenHelpers.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/TableView.h"

namespace {

constexpr char kLevelRowLayout[] = "new/battle_pass_02_1";
constexpr char kLevelStamp[] = "seal";
constexpr float kLevelListBottom = 150;
constexpr uint8_t kLevelBlinkOpacity = 80;
constexpr float kLevelBlinkWait = 0.25f;
constexpr float kLevelBlinkFade = 0.75f;
const engine::Vec2 kLevelStampShift{2, -4.5f};

// Variants and the slots inside them differ by one zero: for 3 these give "Panel_03" and
// "Panel_003".
std::string levelVariant(int32_t slots) { return "Panel_0" + std::to_string(slots); }
std::string levelSlot(int32_t slot) { return "Panel_00" + std::to_string(slot); }

/// A highlight that blinks for as long as it shows.
void levelBlink(engine::Widget* mark, bool on) {
    if (!mark) return;
    // A reused row may still be blinking for an earlier level, and a second loop on top of it
    // would fight over the opacity.
    mark->stopAllActions();
    mark->setVisible(on);
    if (!on) return;
    // A fade that was cut off leaves the mark anywhere between 80 and 255, so the loop starts from
    // full again. One round takes 0.25 + 0.75 + 0.25 + 0.75 = 2 seconds.
    mark->setOpacity(255);
    mark->runAction(engine::repeatForever(
        engine::sequence(engine::delay(kLevelBlinkWait), engine::fadeTo(kLevelBlinkFade, kLevelBlinkOpacity),
                         engine::delay(kLevelBlinkWait), engine::fadeIn(kLevelBlinkFade))));
}

/// A level's state from its flag digit: what is reached and unclaimed can be claimed, and with the premium multiplier
/// a level claimed before it can be claimed again.
int32_t levelState(int32_t flag, bool reached, int32_t rewardTimes) {
    // A level not yet reached keeps its digit as it is. A level claimed in full passes both tests
    // below unchanged, so the multiplier does not open it again.
    if (!reached) return flag;
    if (flag == BpRewardItemWidget::kLocked) return BpRewardItemWidget::kClaimable;
    if (flag == BpRewardItemWidget::kClaimed && rewardTimes == BPRewardData::kRewardTimesAgain)
        return BpRewardItemWidget::kClaimable;
    return flag;
}

}  // namespace

// A row.

BpRewardItemWidget::~BpRewardItemWidget() = default;

bool BpRewardItemWidget::init() {
    if (!engine::Widget::init()) return false;
    // Each row hears the note, whichever level was claimed; onClickOK sorts out by the row's own
    // state whether to stamp.
    observe(this, note::kUiBattlePassLevelRewardGet, &BpRewardItemWidget::onClickOK);
    return true;
}

engine::Widget* BpRewardItemWidget::getShownVariant() const {
    for (int32_t slots = 1; layoutWidget && slots <= kMostSlots; ++slots) {
        // The variant on show is found by its visibility, which works because updateList hides all
        // of them before showReward shows one. Null means that the row has no layout or shows no
        // rewards.
        engine::Widget* variant = ui_get_child_widget(layoutWidget, levelVariant(slots));
        if (variant && variant->isVisible()) return variant;
    }
    return nullptr;
}

void BpRewardItemWidget::updateList(const ListInfo& entry) {
    info = entry;
    setName("Level_" + std::to_string(info.level));
    if (!loadRow(layoutWidget, kLevelRowLayout, false)) return;
    // The layout is kept between fills, so the variant and the stamp of the level shown before
    // have to be cleared here.
    for (int32_t slots = 1; slots <= kMostSlots; ++slots) hide(levelVariant(slots));
    hide("Panel_ef");
    if (engine::Widget* stampArea = child("Panel_ef")) stampArea->removeChildByTag(kStampTag);
    showReward(info.reward);
}

bool BpRewardItemWidget::fits() const {
    // The season gold needs a slot of its own, so it leaves room for one reward fewer.
    return info.seasonGold > 0 ? entryCount <= kMostSlots - 1 : entryCount <= kMostSlots;
}

void BpRewardItemWidget::showReward(const std::shared_ptr<RewardContent>& reward) {
    const auto entries = reward ? reward->getRewardInfos() : std::vector<RewardContent::RewardInfo>{};
    // Kept in a field because fits reads it here and again when a touch has to be matched to a
    // slot. A level with too many rewards shows no variant at all.
    entryCount = static_cast<int32_t>(entries.size());
    if (!fits()) return;
    const bool gold = info.seasonGold > 0;
    // Two rewards with gold make 3 slots: the variant "Panel_03", the rewards in slots 1 and 2,
    // the gold in slot 3. With nothing to give, slots is 0 and no variant is shown.
    const int32_t slots = entryCount + (gold ? 1 : 0);
    engine::Widget* variant = slots >= 1 ? child(levelVariant(slots)) : nullptr;
    if (!variant) return;
    variant->setVisible(true);
    const bool claimed = info.state == kClaimed || info.state == kClaimedInFull;
    fill(variant, {Fill::shown("Image_15", claimed), Fill::text("Label_16", tr("209008", std::to_string(info.level)))});
    levelBlink(ui_get_child_widget(variant, "Image_bg_2"), info.state == kClaimable);
    levelBlink(ui_get_child_widget(variant, "Image_bg_3"), info.specialLevel == 1);
    for (int32_t slot = 1; slot <= slots; ++slot) fill(variant, {Fill::hidden(levelSlot(slot))});
    for (int32_t slot = 1; slot <= entryCount; ++slot) {
        engine::Widget* cell = ui_get_child_widget(variant, levelSlot(slot));
        if (!cell) continue;
        const RewardContent::RewardInfo& entry = entries[static_cast<size_t>(slot - 1)];
        cell->setVisible(true);
        game::ui::fillRewardSlot(cell, entry, game::battle_pass::kRewardSlot);
        fill(cell, {Fill::text("Label_14", "x" + toThousandSeparatorString(entry.count))});
    }
    if (!gold) return;
    if (engine::Widget* cell = ui_get_child_widget(variant, levelSlot(slots))) {
        cell->setVisible(true);
        // This cell may have held a reward for an earlier level, so the gold sets the number, the
        // panel and the icon itself.
        show_item_num_icon(cell, "");
        fill(cell, {Fill::text("Label_14", "x" + toThousandSeparatorString(info.seasonGold)), Fill::hidden("Panel_eq"),
                    Fill::shown("Image_icon")});
        ImageDownloaderNode::downloadImage(cell, "Image_icon", game::battle_pass::kSeasonGoldIcon, "", false);
    }
}

bool BpRewardItemWidget::onTouchBegan(engine::Touch* touch, engine::Event*) {
    engine::Widget* variant = getShownVariant();
    if (!variant || !fits()) return false;
    const auto tapped = [&](int32_t slot) {
        engine::Widget* cell = ui_get_child_widget(variant, levelSlot(slot));
        return cell && cell->isVisible() && ui_child_is_clicked(cell, "Image_01", touch);
    };
    // The gold sits right after the rewards and is announced as index 0 with its amount, while
    // rewards count from 1 with an amount of 0. With two rewards and 500 gold, slot 3 sends index
    // 0 and 500, slot 2 sends index 2 and 0.
    if (info.seasonGold > 0 && tapped(entryCount + 1)) {
        notify(note::kUiBpRewardInfoShow,
               ValueMap{{"level", info.level}, {"index", 0}, {"seasongoldnum", info.seasonGold}});
        return true;
    }
    for (int32_t slot = 1; slot <= entryCount; ++slot) {
        if (!tapped(slot)) continue;
        notify(note::kUiBpRewardInfoShow, ValueMap{{"level", info.level}, {"index", slot}, {"seasongoldnum", 0}});
        return true;
    }
    return false;
}

// The screen brings itself up to date once the stamps have played; a row only stamps.
void BpRewardItemWidget::onClickOK(engine::Payload) {
    engine::Widget* variant = getShownVariant();
    engine::Widget* stampArea = child("Panel_ef");
    // The state is the one from the last fill, so the rows that could be claimed before the note
    // are the ones that stamp.
    if (info.state != kClaimable || !variant || !stampArea) return;
    levelBlink(ui_get_child_widget(variant, "Image_bg_2"), false);
    // Off the layout's place, not off the last stamp's: a row claimed again stamps where it stamped before.
    if (!stampHome) stampHome = stampArea->getPosition();
    stampArea->setPosition(*stampHome + kLevelStampShift);
    stampArea->setVisible(true);
    ArmatureWidget* stamp = ArmatureWidget::create(kLevelStamp);
    if (!stamp) return;
    // The tag is what updateList later finds the stamp by to remove it.
    stamp->setTag(kStampTag);
    stamp->setPosition(stampArea->getContentSize().toVec2() / 2);
    stampArea->addChild(stamp);
    stamp->play(kLevelStamp, -1, -1);
    engine::Widget* claimedMark = ui_get_child_widget(variant, "Image_15");
    stamp->runAction(engine::sequence(engine::delay(kStampSeconds), engine::call([claimedMark] {
                                          if (claimedMark) claimedMark->setVisible(true);
                                      })));
}

// The list.

bool BpRewardLayer::init() {
    // The first cell height of 1 is just a starting value; the table gets kRowHeight for each row
    // from tableCellSizeForIndex.
    initList(BattlepassLayer::jinduHeight(), BattlepassLayer::bottomHeight() + kLevelListBottom, kRowHeight, 1);
    return true;
}

void BpRewardLayer::updateList(int32_t) {
    const auto pass = QuestDataManager::getInstance()->bpRewardData;
    // Without pass data the rows already there are kept.
    if (!pass) return;
    items.clear();
    lastClaimedLevel = 0;
    const std::string flags = pass->getRewardFlag();
    const int32_t reached = pass->getLevel();
    size_t position = 0;
    for (const auto& config : pass->getBpRewardConfigs()) {
        // The flags go by place in the list: a level without its row still takes its digit.
        const size_t at = position++;
        if (!config) continue;
        // The character's digit becomes a number, '2' giving 2. Levels beyond the end of the flags
        // count as 0.
        const int32_t flag = at < flags.size() ? flags[at] - '0' : 0;
        const int32_t state = levelState(flag, config->level <= reached, pass->getRewardTimes());
        // The derived state is tested, not the flag: a level that can be claimed again does not
        // count as claimed, so the list does not scroll past it on its own account.
        if (state == BpRewardItemWidget::kClaimed || state == BpRewardItemWidget::kClaimedInFull)
            lastClaimedLevel = std::max(lastClaimedLevel, config->level);
        items.push_back({config->level, config->specialLevel, state, config->reward, config->seasonGold});
    }
    showItems(1);
    if (!tableView) return;
    // The row after the last claimed level comes to the top, as far as the list reaches.
    const float view = height - topBorder - bottomBorder;
    // The offset at which the first row is at the top; it is negative when the rows are higher
    // than the view.
    const float lowest = view - actualHeight;
    // Level n is taken as the nth row. If rows were 100 high, ten of them in a view of 600 would
    // give lowest -400, and a last claimed level of 3 would give -100, which puts the fourth row
    // on top.
    const float offset = lowest + static_cast<float>(lastClaimedLevel) * kRowHeight;
    // In the same example level 7 would give 300, which is held at 0, the end of the list. When
    // the rows are lower than the view, lowest is positive; taking the smaller of it and 0 keeps
    // the clamp's lower bound from passing its upper one.
    tableView->setContentOffset({tableView->getContentOffset().x, std::clamp(offset, std::min(lowest, 0.0f), 0.0f)});
}
