/*
 * Builds the head of a war's detail from three pooled panels, stacked with the header lowest, the
 * main panel above it and the attacker's panel on top. updateWarTitle looks up the war, fills both
 * sides, the place and the troops, and then sizes and stacks the panels; fillTarget handles the
 * target, which is either a player's side or a wonder. The id stored there is what
 * updateWarProgress and the button handlers use later. The owner reads the resulting content size
 * to place the head and whatever stands under it.
 */
#include "Classes/View/Alliance/War/AllianceWarTitleWidget.h"

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/World/WonderBattleConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Alliance/War/AllianceWarItemWidget.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

/// Rally types of a war over a wonder, and war types of a march on its way.
constexpr int32_t kTitleWonderRallies[] = {11, 15};
// These are compared with the war's getType, while the wonder list above is compared with
// getRallyType; the two sets of numbers are not interchangeable.
constexpr int32_t kTitleMarchingTypes[] = {3, 5};

/// How the head names the attacker's side and the target's.
constexpr AllianceWarSideParts kTitleAttacker{"Label_4", "Label_5", "Image_10", "Image_11"};
// The names are looked up in different panels: the attacker's in attackerPanel, the target's in
// mainPanel. The first label of each set is the one that updateWarTitle captions just before the
// side is filled.
constexpr AllianceWarSideParts kTitleTarget{"Label_3", "Label_9", "Image_15", "Image_16"};

// The array's length is deduced, so a type added to one of the lists above needs no other change.
template <size_t N>
bool titleIsOneOf(int32_t value, const int32_t (&values)[N]) {
    for (int32_t each : values) {
        if (each == value) return true;
    }
    return false;
}

/// The kingdom that players know the server by; a server without its row goes by its own id.
int32_t shownServerId(int32_t serverId) {
    const auto row = BattleServerConfig::getBattleServerConfig(serverId);
    return row ? row->getShowServerId() : serverId;
}

std::string troopsText(int32_t total, int32_t most) {
    return num_to_english_text(total) + "/" + num_to_english_text(most);
}

// A missing panel counts as no height, so the stacking sums still work.
float heightOf(const engine::Widget* panel) { return panel ? panel->getContentSize().height : 0; }

}  // namespace

bool AllianceWarTitleWidget::init() {
    if (!engine::Widget::init()) return false;
    addPoolWidget(this, &poolWidgets_, attackerPanel, kAttackerLayout);
    addPoolWidget(this, &poolWidgets_, mainPanel, kMainLayout);
    addPoolWidget(this, &poolWidgets_, headerPanel, kHeaderLayout);
    // Later methods use mainPanel and attackerPanel without a check, so a widget lacking one of
    // its panels must fail here.
    if (!attackerPanel || !mainPanel || !headerPanel) return false;
    setAnchorPoint({0, 0});
    fill(mainPanel, {Fill::hidden("Button_10")});
    initWidget(headerPanel);
    fill(headerPanel, {Fill::key("Label_6", "135171"), Fill::key("Label_7", "135172"), Fill::key("Label_8", "135173")});
    return true;
}

void AllianceWarTitleWidget::initWidget(engine::Widget* panel) {
    if (!panel) return;
    fill(panel, {Fill::hidden("Label_3"), Fill::hidden("Label_6"), Fill::hidden("Label_7"), Fill::hidden("Label_8")});
}

void AllianceWarTitleWidget::updateWarTitle(int32_t id) {
    const auto war = AllianceDataManager::getInstance()->getAllianceWarData(id);
    if (!war) return;
    // Stored only once the war is found: for an unknown id the texts, the progress and the buttons
    // all stay with the war shown before.
    warId = id;
    fill(mainPanel, {Fill::key("Button_8", "B100071"), Fill::key("Button_9", "B100200")});
    fill(attackerPanel, {Fill::shown("Panel_2"), Fill::key("Label_4", "135168")});
    fillAllianceWarSide(attackerPanel, attackerOf(*war), kTitleAttacker);
    // This caption must be set before fillTarget runs, which measures the label's width to place a
    // wonder's name.
    fill(mainPanel, {Fill::key("Label_3", "135169")});
    fillTarget(id);
    fill(mainPanel, {Fill::key("Label_4", "135170"),
                     Fill::text("Label_8", tr("135178", toThousandSeparatorString(shownServerId(war->getEndServerId())),
                                              toThousandSeparatorString(war->getEndX()),
                                              toThousandSeparatorString(war->getEndY())))});
    // A defence shows the defenders' troops and a reinforce button, dimmed for the player who
    // leads the defence; an attack shows the attackers' troops and no such button.
    const bool defence = war->getWarTag() == WarTag::kDefense;
    if (defence) {
        fill(mainPanel, {Fill::text("Label_5", troopsText(war->getDefenderTroopsTotal(), war->getDefenderTroopsMax())),
                         Fill::shown("Button_9"), Fill::bright("Button_9", !war->isDefenseLeader())});
    } else {
        fill(mainPanel, {Fill::text("Label_5", troopsText(war->getAttackerTroopsTotal(), war->getAttackerTroopsMax())),
                         Fill::hidden("Button_9")});
    }
    // Set on each fill, as one widget may show a defence and then an attack. The stacking below
    // reads this height, so it has to come first.
    mainPanel->setContentSize({mainPanel->getContentSize().width, defence ? kDefenceHeight : kAttackHeight});
    fill(mainPanel, {Fill::key("Label_16", titleIsOneOf(war->getType(), kTitleMarchingTypes) ? "135179" : "135167")});
    updateWarProgress();
    const float header = heightOf(headerPanel);
    const float main = heightOf(mainPanel);
    // With a header 40 high, a defence puts the main panel at 40 and the attacker's panel at 40 +
    // 250 = 290; an attacker's panel 100 high makes the whole head 390.
    mainPanel->setPositionY(header);
    attackerPanel->setPositionY(header + main);
    setContentSize({attackerPanel->getContentSize().width, header + main + heightOf(attackerPanel)});
}

void AllianceWarTitleWidget::fillTarget(int32_t id) {
    const auto war = AllianceDataManager::getInstance()->getAllianceWarData(id);
    if (!war) return;
    if (!titleIsOneOf(war->getRallyType(), kTitleWonderRallies)) {
        fillAllianceWarSide(mainPanel, defenderOf(*war), kTitleTarget);
        return;
    }
    // A wonder without its row names no target, rather than the one of an earlier war.
    const auto wonder = WonderBattleConfig::getWonderBattleConfig(war->getWonderId());
    fill(mainPanel, {Fill::text("Label_9", wonder ? tr(wonder->getName()) : ""), Fill::hidden("Image_15"),
                     Fill::hidden("Image_16")});
    engine::Widget* caption = ui_get_child_widget(mainPanel, "Label_3");
    engine::Widget* name = ui_get_child_widget(mainPanel, "Label_9");
    if (caption && name) {
        // The cast drops the fraction of the width: a caption 83.6 wide puts the name at 83 + 7 =
        // 90.
        name->setPositionX(static_cast<float>(static_cast<int32_t>(caption->getContentSize().width) + kWonderNameGap));
    }
}

// Works on the stored war, so the detail screen can call it every few frames without refilling the
// rest of the head. A war that has gone leaves the bar as it was.
void AllianceWarTitleWidget::updateWarProgress() {
    const auto war = AllianceDataManager::getInstance()->getAllianceWarData(warId);
    if (!war) return;
    const int64_t now = client_timestamp() + GameUser::getInstance()->getTimeDiff();
    fill(mainPanel, {Fill::shown("ProgressBar_14"),
                     Fill::percent("ProgressBar_14",
                                   static_cast<float>(elapsedPercent(now, war->getStartTime(), war->getEndTime()))),
                     Fill::text("Label_17", getTimestampDeviationString(war->getEndTime(), true))});
}

bool AllianceWarTitleWidget::onClick(engine::Touch* touch) {
    // The handlers read warId at the tap, and so act on the war last filled. Both callbacks are
    // called unchecked: an owner may replace them, but an empty std::function would throw here.
    return onClicks(mainPanel, touch,
                    {{"Button_8", "", [this] { onGotoButtonClicked(warId); }},
                     {"Button_9", "", [this] { onReinforceButtonClicked(warId); }}});
}
