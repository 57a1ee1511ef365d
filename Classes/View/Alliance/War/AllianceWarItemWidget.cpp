/*
 * Fills one row of the alliance war list with either a war panel or the closing info panel.
 * updateWarItem stores the index, war id and tab, then builds the panel that fits the id and
 * recycles the other, so a reused row can change its kind. The row keeps the id and not the war:
 * each refresh looks the war up again in AllianceDataManager and has to cope with its absence.
 * updateWarProgress runs at the end of a fill and also by itself, to move the bar and countdown
 * cheaply. Clicks go out through two callbacks that may be unset.
 */
#include "Classes/View/Alliance/War/AllianceWarItemWidget.h"

#include "Classes/Config/DurationText.h"
#include "Classes/Config/World/WonderBattleConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

/// Rally types of a war on a wonder.
constexpr int32_t kWarRowWonderRallies[] = {11, 15};
/// War types of a march on its way.
constexpr int32_t kWarRowMarchingTypes[] = {3, 5};
/// Room of the tabs over the list and of the bottom menu under it.
constexpr float kWarRowTabRoom = 100;
// This room and the tab room above equal kBottomRoom and kTabRoom of
// AllianceWarListTableViewLayer, which sets its borders from them. Change them together, or the
// closing row no longer fits the list area.
constexpr float kWarRowBottomRoom = 150;
constexpr float kWarRowTipLift = 100;

template <size_t N>
bool warRowIsOneOf(int32_t value, const int32_t (&values)[N]) {
    for (int32_t each : values) {
        if (each == value) return true;
    }
    return false;
}

// The client's clock shifted by the difference GameUser holds, so that it can be compared with the
// start and end times of wars.
int64_t warRowNow() { return client_timestamp() + GameUser::getInstance()->getTimeDiff(); }

/// Places the named child at x and answers where the next one starts.
int32_t warRowPlace(engine::Widget* side, const char* name, int32_t x, const std::string& picture) {
    // A missing icon hands x back unchanged, so whatever follows closes the gap.
    engine::Widget* icon = ui_get_child_widget(side, name);
    if (!icon) return x;
    game::ui::fill(side, {Fill::image(name, picture)});
    icon->setPositionX(static_cast<float>(x));
    // The width is taken after the picture is set and is scaled: an icon 40 wide at scale 0.5,
    // placed at 60, makes the next part start at 80.
    return x + static_cast<int32_t>(icon->getContentSize().width * icon->getScaleX());
}

}  // namespace

// Lays the side out from left to right with a running x that starts at the caption's width, so the
// caption's text must be set before this call. With a caption of 80, a rank icon of 30 and a VIP
// icon of 40, the icons stand at 80 and 110 and the name at 150; without a rank the VIP icon moves
// to 80 and the name to 120.
void fillAllianceWarSide(engine::Widget* side, const AllianceWarSide& who, const AllianceWarSideParts& parts) {
    engine::Widget* caption = ui_get_child_widget(side, parts.caption);
    if (!side || !caption) return;
    int32_t x = static_cast<int32_t>(caption->getContentSize().width);
    // A name passes through the language table too: a monster's side is named by its name's key.
    game::ui::fill(side, {Fill::key(parts.name, who.name), Fill::shown(parts.rankIcon, who.privilege >= 1),
                          Fill::shown(parts.vipIcon, who.vipStatus != 0)});
    // An icon that doesn't apply was hidden by the fill above and must not move x, hence the same
    // conditions again.
    if (who.privilege >= 1)
        x = warRowPlace(side, parts.rankIcon, x, ResourceController::getAlliancePrivilegeIcon(who.privilege));
    if (who.vipStatus != 0) x = warRowPlace(side, parts.vipIcon, x, ResourceController::getVipRankIcon(who.vipLevel));
    if (engine::Widget* name = ui_get_child_widget(side, parts.name)) name->setPositionX(static_cast<float>(x));
}

// The values are listed in the order of AllianceWarSide's fields. Three of them are int32_t, so
// reordering the struct would mix them up without a compile error.
AllianceWarSide attackerOf(const AllianceWarData& war) {
    return {taggedName(war.getAttackerAllianceShortName(), war.getAttackerName()), war.getAttackerPrivilege(),
            war.getAttackerVipStatus(), war.getAttackerVipLevel()};
}

AllianceWarSide defenderOf(const AllianceWarData& war) {
    return {taggedName(war.getDefenderAllianceShortName(), war.getDefenderName()), war.getDefenderPrivilege(),
            war.getDefenderVipStatus(), war.getDefenderVipLevel()};
}

bool AllianceWarItemWidget::init() {
    if (!engine::Widget::init()) return false;
    setAnchorPoint({0, 0});
    return true;
}

// Both panels are given back before the base class leaves the scene; which of them is in use
// depends on the last fill.
void AllianceWarItemWidget::onExit() {
    recycleWidget(&warPanel);
    recycleWidget(&infoPanel);
    UIWidget::onExit();
}

// Wars have a fixed height, and the closing row takes what they leave free. If the screen less the
// resource menu is 1000 high, free is 1000 - 100 - 75 - 150 = 675: under two wars (290) the row is
// 675 - 290 + 75 = 460 high, and under five (725) it falls back to the minimum of 75.
float AllianceWarItemWidget::getHeight(int32_t index, int32_t warId) {
    const float free = game::ui::visibleSize().height - getUIResourceMenuHeight() - kWarRowTabRoom - kInfoMinHeight -
                       kWarRowBottomRoom;
    if (warId != MORE_INFO_ID) return kRowHeight;
    const float above = static_cast<float>(index) * kRowHeight;
    return above < free ? free - above + kInfoMinHeight : kInfoMinHeight;
}

void AllianceWarItemWidget::updateWarItem(int32_t rowIndex, int32_t id, WarTag tag, bool infoButton) {
    index = rowIndex;
    warId = id;
    tab = tag;
    if (warId == MORE_INFO_ID) {
        updateInfoRow(infoButton);
    } else {
        updateWarRow();
    }
}

void AllianceWarItemWidget::updateInfoRow(bool infoButton) {
    recycleWidget(&warPanel);
    addCacheWidget(this, infoPanel, kInfoLayout);
    if (!infoPanel) return;
    const float h = getHeight(index, MORE_INFO_ID);
    // Index 0 means that no war stands above this row, so the tip for an empty list shows in that
    // case alone.
    fill(infoPanel, {Fill::key("Label_4", "135177"), Fill::shown("Label_4", index == 0),
                     Fill::key("Button_2", "B100191"), Fill::shown("Button_2", infoButton)});
    if (engine::Widget* tip = ui_get_child_widget(infoPanel, "Label_4")) tip->setPositionY(h * 0.5f + kWarRowTipLift);
    setContentSize({game::ui::visibleSize().width, h});
}

void AllianceWarItemWidget::updateWarRow() {
    recycleWidget(&infoPanel);
    addCacheWidget(this, warPanel, kWarLayout);
    if (!warPanel) return;
    // The size is set before the war is looked up, so the row keeps its place in the table even
    // when the war is gone.
    setContentSize(warPanel->getContentSize());
    const auto war = AllianceDataManager::getInstance()->getAllianceWarData(warId);
    // A war that has left the model keeps the row as it stood, and the row shows it no further.
    if (!war) {
        warPanel->setVisible(false);
        return;
    }
    // An earlier fill may have hidden the panel for a war that was gone.
    warPanel->setVisible(true);
    engine::Widget* attacker = ui_get_child_widget(warPanel, "Panel_2");
    // The caption comes first because fillAllianceWarSide measures its width.
    fill(attacker, {Fill::key("Label_11", "135165")});
    fillAllianceWarSide(attacker, attackerOf(*war));
    fillDefender(*war);
    // The tab decides whose troops are counted: the defender's for kDefense, the attacker's for
    // kAttack.
    if (tab == WarTag::kAttack || tab == WarTag::kDefense) {
        const bool defence = tab == WarTag::kDefense;
        const int32_t total = defence ? war->getDefenderTroopsTotal() : war->getAttackerTroopsTotal();
        const int32_t most = defence ? war->getDefenderTroopsMax() : war->getAttackerTroopsMax();
        fill(warPanel, {Fill::text("Label_10", num_to_english_text(total) + "/" + num_to_english_text(most))});
    }
    fill(warPanel, {Fill::key("Label_13", warRowIsOneOf(war->getType(), kWarRowMarchingTypes) ? "135179" : "135167")});
    updateWarProgress();
}

// Rally types 11 and 15 show the wonder's name in place of a defending player. Without a config
// for the wonder, the caption alone is filled.
void AllianceWarItemWidget::fillDefender(const AllianceWarData& war) {
    engine::Widget* defender = ui_get_child_widget(warPanel, "Panel_3");
    fill(defender, {Fill::key("Label_11", "135166")});
    if (!warRowIsOneOf(war.getRallyType(), kWarRowWonderRallies)) {
        fillAllianceWarSide(defender, defenderOf(war));
        return;
    }
    const auto wonder = WonderBattleConfig::getWonderBattleConfig(war.getWonderId());
    if (!wonder) return;
    fill(defender, {Fill::key("Label_12", wonder->getName()), Fill::hidden("Image_15"), Fill::hidden("Image_16")});
    engine::Widget* caption = ui_get_child_widget(defender, "Label_11");
    engine::Widget* name = ui_get_child_widget(defender, "Label_12");
    // Both icons are hidden for a wonder, so the name follows the caption directly.
    if (caption && name) name->setPositionX(static_cast<float>(static_cast<int32_t>(caption->getContentSize().width)));
}

// Does nothing without a war panel or once the war has left the model, so a timer may call it at
// any moment.
void AllianceWarItemWidget::updateWarProgress() {
    if (!warPanel) return;
    const auto war = AllianceDataManager::getInstance()->getAllianceWarData(warId);
    if (!war) return;
    fill(warPanel,
         {Fill::percent("ProgressBar_6",
                        static_cast<float>(elapsedPercent(warRowNow(), war->getStartTime(), war->getEndTime()))),
          Fill::shown("ProgressBar_6"), Fill::text("Label_14", getTimestampDeviationString(war->getEndTime(), true))});
}

bool AllianceWarItemWidget::onClick(engine::Touch* touch) {
    // A hidden war panel takes no click. A hit on a visible one counts as handled even if no
    // callback is set.
    if (warPanel && warPanel->isVisible() && ui_is_clicked(warPanel, touch)) {
        if (onWarItemClicked) onWarItemClicked(warId);
        return true;
    }
    if (infoPanel && infoPanel->isVisible() && ui_child_is_clicked(infoPanel, "Button_2", touch)) {
        if (onMoreInfoClicked) onMoreInfoClicked();
        return true;
    }
    return false;
}
