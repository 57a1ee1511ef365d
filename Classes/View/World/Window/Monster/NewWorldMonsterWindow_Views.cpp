/*
 * Fills the world map's target window in one of three views: an older kind of monster, a dragon
 * monster, or a lord quest target. Each view's entry method first checks the tile's type, then
 * sets the tile, restores the base layout and writes its own texts over it. The older monster's
 * view ends in one of three panels (missing research, missing skill, or attack) and notes the
 * choice in actionState_. The other two views share one header method and finish by matching the
 * body to its background. Positions are worked out from the baselines in metrics_, so the order is
 * restore, set texts, measure, then place.
 */
#include <cstdio>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/Lord/LordQuest.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Config/Texts.h"
#include "Classes/Config/World/MonsterDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Quest/QuestData.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/World/Window/Monster/NewWorldMonsterWindow.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"

namespace {

/// The player's effect that sets how long an attack streak may grow.
constexpr int32_t kMonsterStreakLimitEffect = 6070;
// The slots are found by name, Panel_group2_1 to Panel_group2_5, so this count has to match the
// layout.
constexpr int32_t kMonsterDropSlots = 5;
constexpr size_t kLordQuestRewardSlots = 4;
constexpr char kMonsterPicture[] = "map_monster_10";
constexpr char kMonsterResourcePicture[] = "map_monster_12";
constexpr char kMonsterDropPicture[] = "icon_material_0000";
/// The animation that a lord quest's target shows when its own is not shipped.
constexpr char kLordQuestSheet[] = "ui/new/monster_00000.png";
// The sheet, this plist and the armature name below form one set; showLordQuestArt replaces all
// three together or none of them.
constexpr char kLordQuestSheetPlist[] = "ui/new/monster_00000.plist";
constexpr char kLordQuestArmature[] = "monster_0000";
constexpr float kResearchTitleSize = 20;
constexpr float kSkillNoteWidth = 520;
/// The streak header and the slider's hint wrap once they are this many bytes long; so do the drop caption and the
/// dragon's note.
constexpr size_t kMonsterCaptionWrap = 19;
constexpr size_t kMonsterHeaderWrap = 28;
constexpr size_t kMonsterHintWrap = 53;
// A header taller than this pushes the energy panel down by kMonsterEnergyShift, so that the extra
// line of text has room.
constexpr float kMonsterTallHeader = 52;
constexpr float kMonsterEnergyShift = 9;
constexpr float kMonsterTallHint = 43;
// Added in full both to the background's height and to the rise of the upper part while repeated
// attacks are still locked.
constexpr float kMonsterLockedSliderRoom = 9;
constexpr float kMonsterResearchRoom = 20;
// Serves two sums: it widens the room that a shown streak takes, and it is taken off the rise in
// layOutAttackPanel.
constexpr float kMonsterStreakGap = 3;

/// The kingdom's number as players know it; the server id where the kingdom has no row.
int32_t worldMonsterViewsShownKingdom(int32_t serverId) {
    const auto row = BattleServerConfig::getBattleServerConfig(serverId);
    return row ? row->getShowServerId() : serverId;
}

// An effect that the player does not have counts as 0. The skill check in
// showOriginTypeMonterWindow relies on this: a value below 1 means that the skill is missing.
int32_t worldMonsterViewsEffectValue(int32_t effectId) {
    const auto effect = EffectDataManager::getInstance()->getEffectData(effectId);
    return effect ? effect->getEffectValue() : 0;
}

// The third component is the server id, not a height. The player's city in showAttackPanel is
// built the same way, so that the march time and war zone calls get two points of one form.
engine::Vec3 tilePosition(const TileData& tile) {
    return {static_cast<float>(tile.getX()), static_cast<float>(tile.getY()), static_cast<float>(tile.getServerId())};
}

// Takes a value that is already in percent and keeps two decimals: 12.5 becomes "12.50%". Nothing
// is multiplied by 100 here.
std::string percentText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", value);
    return text;
}

}  // namespace

void NewWorldMonsterWindow::showDrops(const std::vector<int32_t>& items, bool withBadges) {
    // All slots are hidden first, because the previous target may have had more drops than this
    // one.
    for (int32_t slot = 1; slot <= kMonsterDropSlots; ++slot) hide("Panel_group2_" + std::to_string(slot));
    for (size_t i = 0; i < items.size(); ++i) {
        engine::Widget* slot = child("Panel_group2_" + std::to_string(i + 1));
        // Slot names count from 1 while the list counts from 0. An item whose slot the layout
        // lacks is skipped, so a longer list does no harm.
        if (!slot) continue;
        const int32_t item = items[i];
        const int32_t color = ItemController::getItemColor(item);
        // A negative colour means that the item has no quality frame: Image_18 is hidden here and
        // no background is looked up for it below.
        fill(slot, {Fill::shown("Image_5"), Fill::shown("Image_18", color >= 0)});
        slot->setVisible(true);
        ImageDownloaderNode::downloadImage(slot, "Image_6", ItemController::getItemIcon(item), kMonsterDropPicture);
        if (color >= 0) fill(slot, {Fill::image("Image_18", ResourceController::getQualityBackground(color))});
        show_item_num_icon(slot, withBadges ? ItemController::getItemIconNum(item) : std::string());
    }
}

void NewWorldMonsterWindow::showOriginTypeMonterWindow(TileData& tile) {
    // A tile of another type leaves the window untouched, as the checks at the start of the other
    // two views do.
    if (!tile.isOldMonsterType10()) return;
    dragonView_ = false;
    // Comes before the header is filled, because the place line reads serverId_, x_ and y_ rather
    // than the tile.
    setTile(tile.getId(), tile.getX(), tile.getY(), tile.getServerId());
    const auto desc = tile.getMonsterDesc();
    if (!desc) return;
    WorldDataManager::getInstance()->setOriginalTileType(MarchQueue::getMarchType(tile));
    // Runs before any text is set or size changed. The steps below shift panels and resize the
    // body, and without a fresh start the previous target's changes would remain.
    restoreLayout();
    hideLordQuestAnimation();

    // The header: the monster, its level and its place; its health.
    fill({Fill::hidden("Image_resources"), Fill::hidden("Image_resources_icon"), Fill::shown("Image_monster"),
          Fill::shown("Image_monster_icon"), Fill::shown("Image_3"), Fill::hidden("Image_18"), Fill::hidden("Label_18"),
          Fill::text("Label_1", game::ui::getText(std::to_string(tile.getLevel()))),
          Fill::text("Label_3",
                     game::ui::getText("300602", "%d|%d|%d", worldMonsterViewsShownKingdom(serverId_), x_, y_))});
    ImageDownloaderNode::downloadImage(ui_, "Image_monster_icon", desc->getIcon2(), kMonsterPicture);
    LanguageDownloaderNode::setText(ui_, "Label_2", tile.getTypeName());
    const int64_t health = tile.getMonsterHealth();
    const int64_t healthMax = tile.getMonsterHealthMax();
    // A maximum of zero gives 0 percent instead of a division by zero.
    const double percent = healthMax > 0 ? static_cast<double>(health) * 100 / static_cast<double>(healthMax) : 0;
    std::string healthText = percentText(percent);
    // A living monster must not read as dead. With 1 health of 1,000,000 the share is 0.0001,
    // which prints as "0.00%" and is raised to "0.01%"; the bar still gets the unrounded share.
    if (healthText == "0.00%" && health >= 1) healthText = "0.01%";
    fill({Fill::shown("ProgressBar_1"), Fill::percent("ProgressBar_1", static_cast<float>(percent)),
          Fill::text("Label_4", healthText)});
    setWrappedText("Label_5", game::ui::getText("300617"), kMonsterCaptionWrap);
    showDrops(desc->getIconRewards(), true);

    // The attack streak, and the room that it takes.
    const int32_t limit = worldMonsterViewsEffectValue(kMonsterStreakLimitEffect);
    const int32_t streak = tile.getMonsterAttackStreak();
    fill({Fill::key("Label_6", "300621"), Fill::hidden("Panel_Heroattack")});
    const bool streakShown = streak >= 1;
    if (streakShown) {
        fill({Fill::text("Label_14", game::ui::getText("300623", "%d|%d", streak, tile.getMonsterEffect())),
              Fill::shown("Panel_Heroattack")});
        // The buff's end time is written once the streak is at its limit, together with the other
        // header text. With a limit of 5, a streak of 4 gets text 300622 and a streak of 5 gets
        // 300624.
        if (streak >= limit) setText("Label_15", getTimestampDeviationString(tile.getMonsterBuffEndTime(), true));
        setWrappedText("Label_6", game::ui::getText(streak >= limit ? "300624" : "300622"), kMonsterHeaderWrap);
    }
    // Measured after the streak branch, which may have replaced the header with a longer text.
    if (auto* header = child("Label_6"); header && header->getContentSize().height > kMonsterTallHeader) {
        if (engine::Widget* energy = child("Panel_ProgressBar2"))
            energy->setPositionY(metrics_.energyY - kMonsterEnergyShift);
    }
    // A shown streak moves the panels below it down by its height and the gap. Without one, the
    // body shrinks by the streak's height instead: a body of 300 with a streak height of 40
    // becomes 260.
    const float streakRoom = metrics_.streakHeight + kMonsterStreakGap;
    if (streakShown) {
        if (engine::Widget* move = child("Panel_move")) move->setPositionY(metrics_.moveY - streakRoom);
        if (engine::Widget* large = child("Image_large")) large->setPositionY(metrics_.largeY - streakRoom);
    } else if (bodyPanel_) {
        bodyPanel_->setContentSize({metrics_.body.width, metrics_.body.height - metrics_.streakHeight});
    }
    updatePhysicalView();

    // What the player lacks to hunt it, if anything; a monster without a research entry asks for none.
    const ValueMap& research = tile.getMonsterResearch();
    // The first lack found decides the panel: research, then skill, then attack. Just the first
    // entry of the map is looked at; its key is the science id and its value the level needed.
    if (!research.empty()) {
        const auto& [science, required] = *research.begin();
        const int32_t scienceId = string_to_long(science);
        const auto tech = GameUser::getInstance()->getTechData(scienceId);
        // A science that the player has not begun counts as level 0. With level 3 required, level
        // 2 opens the research panel and level 3 goes on to the skill check.
        if ((tech ? tech->getLevel() : 0) < required.asInt()) return showResearchPanel(scienceId);
    }
    // The key of the first entry is an effect id; the value stored with it is not read.
    const ValueMap& skill = tile.getKillMonsterSkillRequired();
    if (!skill.empty() && worldMonsterViewsEffectValue(string_to_long(skill.begin()->first)) < 1)
        return showKillSkillNote(tile);
    showAttackPanel(tile);
}

// Turns Panel_button2 and Button_3 into a prompt that names the missing science, and hides the
// energy, hint and slider parts that belong to an attack. If the science has no description, the
// prompt is filled with an empty name.
void NewWorldMonsterWindow::showResearchPanel(int32_t scienceId) {
    actionState_ = kResearch;
    const auto science = ConfigManager::getInstance()->getScienceDesc(scienceId);
    fill({Fill::shown("Panel_button2"), Fill::shown("Button_3"), Fill::hidden("Panel_button1"),
          Fill::hidden("Image_16"), Fill::hidden("Image_17"), Fill::hidden("Label_16"), Fill::hidden("Label_17"),
          Fill::hidden("Panel_Slider1"), Fill::hidden("Label_19"),
          Fill::text("Label_9",
                     ui_get_string_with_arg_1("300609", science ? game::ui::getText(science->getName()) : "")),
          Fill::key("Button_3", "B100089")});
    // Button_3 is shared with the dragon and lord quest views, so showSharedHeader has to put back
    // both the title and the size changed here.
    if (auto* button = child<engine::Button>("Button_3")) button->setTitleFontSize(kResearchTitleSize);
    // Reads the body's present height, which the caller has already reduced if there is no streak.
    // A body of 260 gives a background of 280.
    const float height =
        (bodyPanel_ ? bodyPanel_->getContentSize().height : metrics_.body.height) + kMonsterResearchRoom;
    // Both backgrounds get the same size, so it does not matter which of them the current view
    // shows.
    for (const char* name : {"Image_monster", "Image_resources"}) {
        if (engine::Widget* back = child(name)) back->setContentSize({metrics_.monster.width, height});
    }
}

// Explains which skill is missing. The note in Label_9 takes the place of the action button, and
// no button panel stays visible at the end.
void NewWorldMonsterWindow::showKillSkillNote(const TileData& tile) {
    actionState_ = kKillSkill;
    fill({Fill::shown("Panel_button2"), Fill::shown("Button_3"), Fill::hidden("Panel_button1"),
          Fill::hidden("Image_16"), Fill::hidden("Image_17"), Fill::hidden("Label_16"), Fill::hidden("Label_17"),
          Fill::hidden("Panel_Slider1"), Fill::hidden("Label_19")});
    if (auto* note = child<engine::Text>("Label_9")) {
        // The width is fixed before the text is set, so that the lines break at this width. With
        // the anchor at the top centre, a longer note grows downward.
        note->setContentSize({kSkillNoteWidth, note->getContentSize().height});
        note->setAnchorPoint({0.5f, 1});
        note->setAlignment(engine::TextAlign::Center);
        note->setVerticalAlignment(engine::TextVerticalAlign::Top);
        note->setVisible(true);
        game::ui::setMultiLineText(note, game::ui::getText("300608") + game::ui::getText(tile.getSkillTips()),
                                   {.raw = true});
    }
    fill({Fill::hidden("Button_3"), Fill::hidden("Panel_button2")});
    const float height =
        (bodyPanel_ ? bodyPanel_->getContentSize().height : metrics_.body.height) + kMonsterResearchRoom;
    for (const char* name : {"Image_monster", "Image_resources"}) {
        if (engine::Widget* back = child(name)) back->setContentSize({metrics_.monster.width, height});
    }
}

// Fills the panel for an attack that the player may make, then settles whether the button is lit
// and whether the slider appears. It expects the caller to have shown or hidden Panel_Heroattack
// already, since the layout step at the end reads that state.
void NewWorldMonsterWindow::showAttackPanel(TileData& tile) {
    actionState_ = kAttack;
    const HeroController* heroes = HeroController::getInstance();
    const bool inTown = heroes->isGeneralInTown();
    // The first state that applies gives the text: outside comes before dead, and dead before
    // captured. If none applies, Label_9 is hidden even though the hero is not in town.
    const char* away = heroes->isGeneralOutside()     ? "300607"
                       : heroes->isGeneralDeath()     ? "300615"
                       : heroes->isGeneralCaputured() ? "300614"
                                                      : nullptr;
    if (!inTown && away) {
        fill({Fill::key("Label_9", away)});
    } else {
        hide("Label_9");
    }
    fill({Fill::hidden("Panel_button2"), Fill::shown("Panel_button1")});

    const int32_t energy = heroes->getRealtimePhysical();
    const int32_t cost = getAttackCost(tile);
    // A count of 0 or 1, or a negative one, is treated as a single attack, so the cost and the
    // slider never start from nothing.
    const int32_t count = attackCount_ < 2 ? 1 : attackCount_;
    const int32_t most = getMaxAttacks(energy, cost, count);
    GameUser* user = GameUser::getInstance();
    const auto village = user->getVillage();
    // Without a village the start point is a default vector, and the march time and bonus below
    // are worked out from that.
    const engine::Vec3 city =
        village ? engine::Vec3(static_cast<float>(village->getX()), static_cast<float>(village->getY()),
                               static_cast<float>(user->getWorldServerId()))
                : engine::Vec3();
    const engine::Vec3 target = tilePosition(tile);
    WorldController* world = WorldController::getInstance();
    const int32_t marchTime = world->getHeroMarchTime(city, target, 0);
    const float bonus = world->getTroopMarchBuff(true, MarchType::kAttackMonster, world->isInWarZone(city, target), 0);
    if (engine::Widget* panel = child("Panel_button1")) {
        // The cost is widened to 64 bits before the multiplication, so a large count cannot
        // overflow. A cost of 10 with a count of 5 shows 50.
        fill(panel, {Fill::text("Label_10", toThousandSeparatorString(int64_t{cost} * count)),
                     Fill::text("Label_13", game::ui::getText("300610", "%d", count)),
                     Fill::text("Label_11", ui_get_string_with_arg_1("300611", getTimeDiffDeviationString(marchTime))),
                     Fill::text("Label_12", percentText(bonus))});
    }
    // Three things must hold: the hero is in town, the energy covers one attack, and the
    // cross-server rules allow this target. The energy is compared with the cost of one attack,
    // not with the total in Label_10.
    const bool ready = inTown && energy >= cost && WorldCrossServerController::getInstance()->canAttackMonster(target);
    // Dimmed, the button still starts the attack: the controller's own checks then tell the player why not.
    fill({Fill::bright("Button_2", ready)});

    // Several attacks in a row open with the stronghold's level.
    const int32_t stronghold = BuildingController::getInstance()->getStrongholdLevel();
    const auto row = ConfigManager::getInstance()->getDataConfig("max_num_9");
    // If the row is missing, both levels are 0, so a stronghold of level 0 or more is not locked.
    const auto lowest = static_cast<int32_t>(row ? row->getValue(7) : 0);
    const auto highest = static_cast<int32_t>(row ? row->getValue(8) : 0);
    const bool locked = stronghold < highest;
    // There are three stages. With levels 5 and 8, a stronghold of level 4 gets an empty hint,
    // level 6 gets the text that names 8, and level 8 gets the text for the open slider.
    const std::string hint = stronghold < lowest ? std::string()
                             : !locked           ? game::ui::getText("300626")
                                                 : game::ui::getText("300625", "%d", highest);
    setWrappedText("Label_19", hint, kMonsterHintWrap);
    // The hint depends on ready alone, so a player who is still locked can read which level is
    // needed. The slider also needs the lock to be open.
    setVisible("Label_19", ready);
    const bool sliderShown = ready && !locked;
    setVisible("Panel_Slider1", sliderShown);
    if (sliderShown) {
        fill({Fill::text("Label_66", "")});
        attackSlider_ = child<engine::Slider>("Slider_67");
        if (attackSlider_) {
            attackSlider_->setVisible(true);
            attackSlider_->setEnabled(true);
            attackSlider_->setTouchEnabled(true);
            attackSlider_->setSwallowTouches(false);
            // Places the knob at the current count's share of the maximum, rounded down: 3 of 8
            // attacks is 37.5 percent and gives 37.
            attackSlider_->setPercent(static_cast<int32_t>(std::floor(count * 100.0 / most)));
            // The callback holds the window as a plain pointer, so the slider must not report a
            // change after the window is gone.
            attackSlider_->setEventCallback([this](engine::Slider* sender, engine::Slider::EventType event) {
                onSliderPercentChanged(sender, event);
            });
        }
    }
    // The streak flag is read back from the panel's visibility, because showAttackPanel is not
    // given it.
    layOutAttackPanel(ready, locked, sliderShown, ui_is_visible(ui_, "Panel_Heroattack"));
}

// Sizes the attack view from the metrics_ baselines and not from current positions, so calling it
// again with the same flags gives the same result. The texts must be set beforehand, because the
// hint's height is measured here.
void NewWorldMonsterWindow::layOutAttackPanel(bool ready, bool locked, bool sliderShown, bool streakShown) {
    auto* hint = child("Label_19");
    engine::Widget* slider = child("Panel_Slider1");
    // A hint of more than one line would run into the slider, so the slider drops by the hint's
    // full height: from a baseline of 100, a hint 50 high puts it at 50.
    if (hint && slider && hint->getContentSize().height >= kMonsterTallHint) {
        hint->setAnchorPoint({0.5f, 0.5f});
        if (auto* text = dynamic_cast<engine::Text*>(hint)) {
            text->setAlignment(engine::TextAlign::Center);
            text->setVerticalAlignment(engine::TextVerticalAlign::Center);
        }
        slider->setPositionY(metrics_.sliderY - hint->getContentSize().height);
    }
    // As showAttackPanel passes the flags, a shown slider means not locked, so at most one of the
    // first two rooms is above zero.
    const float lockedRoom = locked ? kMonsterLockedSliderRoom : 0;
    const float sliderRoom = ready && sliderShown ? metrics_.slider.height : 0;
    const float streakRoom = streakShown ? metrics_.streakHeight : 0;
    // With a monster height of 300, a slider of 60 and a streak of 40, the background becomes 400.
    // Locked and without a streak it becomes 309.
    const float backHeight = lockedRoom + sliderRoom + streakRoom + metrics_.monster.height;
    for (const char* name : {"Image_monster", "Image_resources"}) {
        if (engine::Widget* back = child(name)) back->setContentSize({metrics_.monster.width, backHeight});
    }
    // The upper part and the body rise by half the room that the well gains, which grows both ways.
    const float rise = lockedRoom + sliderRoom / 2 - kMonsterStreakGap;
    if (engine::Widget* upper = child("Panel_1")) upper->setPositionY(rise + metrics_.upperY);
    if (engine::Widget* large = child("Image_large")) {
        large->setContentSize({metrics_.large.width, lockedRoom + metrics_.large.height + sliderRoom});
        // Sets the position anew from the baseline, with the same streak offset that
        // showOriginTypeMonterWindow used; the offset is not applied twice.
        large->setPositionY(metrics_.largeY - (streakShown ? metrics_.streakHeight + kMonsterStreakGap : 0));
    }
    if (bodyPanel_) {
        // Replaces the body height that showOriginTypeMonterWindow set, so that body and
        // background end at the same height.
        bodyPanel_->setContentSize({metrics_.large.width, backHeight});
        bodyPanel_->setPositionY(rise + metrics_.bodyY);
    }
}

// Gives the dragon and lord quest views a common start. It has to run before their own fills,
// because it hides parts such as Label_9 that those views then write to.
void NewWorldMonsterWindow::showSharedHeader(TileData& tile) {
    setTile(tile.getId(), tile.getX(), tile.getY(), tile.getServerId());
    WorldDataManager::getInstance()->setOriginalTileType(MarchQueue::getMarchType(tile));
    restoreLayout();
    // What an earlier view of another kind showed stays hidden: its health, its notes and its slider.
    fill({Fill::shown("Image_resources"),
          Fill::shown("Image_resources_icon"),
          Fill::shown("Panel_group3"),
          Fill::shown("Panel_move"),
          Fill::shown("Label_6"),
          Fill::shown("Panel_button2"),
          Fill::shown("Button_3"),
          Fill::shown("Image_16"),
          Fill::hidden("Image_17"),
          Fill::hidden("Image_monster"),
          Fill::hidden("Image_monster_icon"),
          Fill::hidden("Panel_Heroattack"),
          Fill::hidden("Panel_button1"),
          Fill::hidden("ProgressBar_1"),
          Fill::hidden("Image_3"),
          Fill::hidden("Label_4"),
          Fill::hidden("Label_19"),
          Fill::hidden("Label_9"),
          Fill::hidden("Panel_Slider1"),
          Fill::text("Label_1", game::ui::getText(std::to_string(tile.getLevel()))),
          Fill::text("Label_3",
                     game::ui::getText("300602", "%d|%d|%d", worldMonsterViewsShownKingdom(serverId_), x_, y_)),
          Fill::shown("Image_18"),
          Fill::shown("Label_18")});
    // The research panel gave the button its own title.
    if (auto* button = child<engine::Button>("Button_3")) {
        // The title and size kept in the two members are written back on each call, whichever view
        // came before.
        button->setTitleText(actionButtonTitle_);
        button->setTitleFontSize(actionButtonTitleSize_);
    }
    if (auto* text = child<engine::Text>("Label_18")) {
        text->setAnchorPoint({0.5f, 0.5f});
        text->setAlignment(engine::TextAlign::Center);
        text->setVerticalAlignment(engine::TextVerticalAlign::Center);
    }
    setWrappedText("Label_5", game::ui::getText("300617"), kMonsterCaptionWrap);
}

// Takes the height from Image_resources, the background of the dragon and lord quest views, and
// keeps the body's own width. Both views call it last.
void NewWorldMonsterWindow::fitBodyToBack() {
    engine::Widget* back = child("Image_resources");
    if (back && bodyPanel_) bodyPanel_->setContentSize({metrics_.body.width, back->getContentSize().height});
}

void NewWorldMonsterWindow::showDragNewTypeMonsterWindow(TileData& tile) {
    if (!tile.isDraMonsterType13()) return;
    dragonView_ = true;
    const auto desc = tile.getMonsterDesc();
    if (!desc) return;
    showSharedHeader(tile);
    hideLordQuestAnimation();
    ImageDownloaderNode::downloadImage(ui_, "Image_resources_icon", desc->getIcon2(), kMonsterResourcePicture);
    LanguageDownloaderNode::setText(ui_, "Label_2", tile.getTypeName());
    setText("Label_18", ui_get_string_with_arg_1("303400", toThousandSeparatorString(desc->getPower())));
    showDrops(desc->getIconRewards(), true);
    setWrappedText("Label_6", game::ui::getText("303403"), kMonsterHeaderWrap);
    updatePhysicalView();

    const auto village = GameUser::getInstance()->getVillage();
    // Without a village the player counts as having killed no level at all.
    const int32_t killed = village ? village->getKilledMonsterLevel() : 0;
    bool allowed = true;
    // The player must already have beaten the level that this monster builds on. With 4 beaten and
    // 7 required, the note names level 5, the next one to beat, and the button stays dim.
    if (killed < desc->getFormerCreatureLevel()) {
        fill({Fill::text("Label_9", ui_get_string_with_arg_1("303401", toThousandSeparatorString(killed + 1)))});
        allowed = false;
    }
    const int32_t need = desc->getEnergy();
    const int32_t energy = HeroController::getInstance()->getRealtimePhysical();
    // Lack of energy takes precedence: the note about the level is dropped, while the button is
    // dimmed for either reason.
    if (energy < need) hide("Label_9");
    if (engine::Widget* panel = child("Panel_button2")) {
        fill(panel, {Fill::text("Label_16", toThousandSeparatorString(need)), Fill::key("Label_17", "303402")});
    }
    fill({Fill::bright("Button_3", energy >= need && allowed)});
    fitBodyToBack();
}

// The art string comes in two forms. One that contains ".png" is a still picture, downloaded under
// its name without the ending; any other is the name of an animation, which then takes the place
// of the still picture.
void NewWorldMonsterWindow::showLordQuestArt(const std::string& art) {
    if (art.find(".png") != std::string::npos) {
        hideLordQuestAnimation();
        show("Image_resources_icon");
        const std::vector<std::string> parts = splitAtAny(art, ".");
        if (parts.size() >= 2)
            ImageDownloaderNode::downloadImage(ui_, "Image_resources_icon", parts[0], kMonsterResourcePicture);
        return;
    }
    // A later target of another art gets its own animation, not the first one's.
    if (lordQuestAnimation_ && lordQuestArt_ != art) hideLordQuestAnimation();
    // An animation of the same art is kept and shown again. For another art, this rebuild depends
    // on hideLordQuestAnimation having cleared the pointer.
    if (!lordQuestAnimation_) {
        std::string sheet = kLordQuestSheet;
        std::string plist = kLordQuestSheetPlist;
        std::string armature = kLordQuestArmature;
        // The sheet's name is the art with "0.png" added, so "monster_0000" leads to
        // "ui/new/monster_00000.png". Just the picture is looked for; the plist is expected to lie
        // beside it.
        if (!art.empty() && engine::FileUtils::getInstance()->isFileExist("ui/new/" + art + "0.png")) {
            sheet = "ui/new/" + art + "0.png";
            plist = "ui/new/" + art + "0.plist";
            armature = art;
        }
        engine::Widget* picture = child("Image_resources_icon");
        lordQuestAnimation_ = ArmatureWidget::create(sheet, plist, armature, art, 0);
        if (lordQuestAnimation_ && picture && picture->getParent()) {
            lordQuestAnimation_->setAnchorPoint({0.5f, 0.5f});
            // The picture's position is relative to its own parent, but the animation is added to
            // ui_. Going through world coordinates puts it on the same spot.
            lordQuestAnimation_->setPosition(
                ui_->convertToNodeSpace(picture->getParent()->convertToWorldSpace(picture->getPosition())));
            ui_->addChild(lordQuestAnimation_);
            // Keeps the art that was asked for, even if the default sheet stands in for it, so
            // that the same target does not rebuild its animation each time.
            lordQuestArt_ = art;
        } else {
            // With no animation or no place for it, the pointer is cleared and the next call tries
            // again.
            lordQuestAnimation_ = nullptr;
        }
    }
    if (lordQuestAnimation_) lordQuestAnimation_->setVisible(true);
    hide("Image_resources_icon");
}

void NewWorldMonsterWindow::showNewLordQuestRescueOrMiniGameWindow(TileData& tile) {
    if (!tile.isNewLordQuestType()) return;
    lordQuestView_ = true;
    const auto quest =
        tile.getLordQuestId() >= 1 ? LordQuest::getLordQuestDescByLordQuestId(tile.getLordQuestId()) : nullptr;
    // An id below 1 is not looked up and counts as no quest; the window then keeps what it showed
    // before.
    if (!quest) return;
    showSharedHeader(tile);
    showLordQuestArt(quest->getLQ_ObjectArt());
    // A target has no streak: the line that a monster's view wrote there stays empty.
    fill({Fill::key("Label_2", quest->getLQ_QuestName()), Fill::key("Label_18", quest->getLQ_QuestDes()),
          Fill::text("Label_6", "")});

    // The reward of the player's last quest on this target.
    std::shared_ptr<RewardContent> reward;
    if (const auto group = QuestDataManager::getInstance()->lordQuestInfoGroupData) {
        // The search does not stop at a match, so if two entries carry this quest's id, the later
        // one supplies the reward.
        for (const auto& entry : group->getLordQuestVecs()) {
            if (entry && entry->getLordQuestId() == tile.getLordQuestId()) reward = entry->rewardContent;
        }
    }
    for (int32_t slot = 1; slot <= kMonsterDropSlots; ++slot) hide("Panel_group2_" + std::to_string(slot));
    const std::vector<RewardContent::RewardInfo> rewards =
        reward ? reward->getRewardInfos() : std::vector<RewardContent::RewardInfo>{};
    // All five slots were hidden, but at most four are filled: with six rewards the first four
    // appear and the fifth slot stays hidden.
    for (size_t i = 0; i < rewards.size() && i < kLordQuestRewardSlots; ++i) {
        engine::Widget* slot = child("Panel_group2_" + std::to_string(i + 1));
        if (!slot) continue;
        const RewardContent::RewardInfo& info = rewards[i];
        slot->setVisible(true);
        fill(slot, {Fill::shown("Image_5"), Fill::shown("Image_18", info.color >= 0)});
        ImageDownloaderNode::downloadImage(slot, "Image_6", info.icon, kMonsterDropPicture);
        if (info.color >= 0)
            fill(slot, {Fill::image("Image_18", ResourceController::getQualityBackground(info.color))});
        show_item_num_icon(slot, std::string());
    }
    updatePhysicalView();

    fill({Fill::key("Label_9", "151018")});
    // The note is kept for the boss type and hidden for the other lord quest targets.
    if (tile.getType() != TileData::kLordQuestBoss) hide("Label_9");
    const int32_t stamina = quest->getLQ_Stamina();
    if (engine::Widget* panel = child("Panel_button2")) {
        fill(panel, {Fill::text("Label_16", toThousandSeparatorString(stamina)), Fill::key("Label_17", "151019")});
    }
    // Having exactly the stamina needed is enough: 10 of 10 lights the button, 9 dims it.
    fill({Fill::bright("Button_3", HeroController::getInstance()->getRealtimePhysical() >= stamina)});
    fitBodyToBack();
}
