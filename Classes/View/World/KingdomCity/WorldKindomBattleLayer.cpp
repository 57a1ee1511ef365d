/*
 * Shows the kingdoms that a king can fight and starts the battle with the one he picks.
 * refreshUIInfos stores the cost and cooldown and requests the list; the update notifications then
 * run doAfterRequestRefreshUIKingInfos, which derives the kingdom's own phase, sets the panels and
 * timers and has the list rebuild its rows. A tapped row posts its index to the rows on stage, and
 * the matching one answers with its server id and index, which the layer keeps. The start button
 * then checks cooldown, score and choice, asks for confirmation and sends the request. Countdowns
 * compare end times in milliseconds with the server's clock and are redrawn once a second.
 */
#include "Classes/View/World/KingdomCity/WorldKindomBattleLayer.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Data/World/KingdomWarData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/KingdomTexts.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/World/KingdomCity/KingdomScorePanel.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/TableView.h"

namespace {

constexpr char kBattleTitle[] = "302200";
constexpr char kBattleBarLayout[] = "new/kingship_05_1";
// Serves both as the list's z-order and as its priority in the touch chain.
constexpr int32_t kBattleListPriority = 400;
constexpr float kBattleGap = 20;
constexpr float kBattleBarY = 150;
constexpr float kMapButtonFontSize = 21;
// Stands for "nothing chosen" in both the server id and the index, and is also what a payload
// without a number is read as.
constexpr int32_t kNoSelection = -1;

// An end of 0 or less means that there is no timer, and the end itself is exclusive: at the very
// millisecond of `end` the time has run out.
bool battleTimeRuns(int64_t end) { return end > 0 && server_timestamp() < end; }

/// The seconds of a phase in the data row "world_king2", in milliseconds; 0 without the row.
int64_t phaseMs(int32_t index) {
    const auto row = ConfigManager::getInstance()->getDataConfig("world_king2");
    // The value is cut to whole seconds before it is scaled, so 90.7 gives 90000. The widening
    // comes before the multiplication because 30 days are 2,592,000,000 ms, more than an int32_t
    // holds.
    return row ? static_cast<int64_t>(std::trunc(row->getValue(index))) * 1000 : 0;
}

/// The kingdom of the list's record, and its battle record; null unless both are there.
std::shared_ptr<KingdomBattleInfo> battleOf(const std::shared_ptr<KingdomWarData>& kingdom) {
    return kingdom ? kingdom->getKingdomBattleInfo() : nullptr;
}

// What is posted is the address of this call's own parameter, valid only until the function
// returns. A receiver has to copy the number out, as integerOf does, and not keep the pointer.
void postInteger(std::string_view name, int32_t value) {
    engine::NotificationCenter::getInstance()->post(name, &value);
}

// A payload that holds no number gives the fallback, so the selection handlers treat it as a
// cleared choice.
int32_t integerOf(engine::Payload payload, int32_t fallback) {
    const int32_t* value = payload.as<int32_t>();
    return value ? *value : fallback;
}

/// A button that cannot act is dimmed too, or the hit test would still let it through.
void enableBattleButton(engine::Widget* button, bool enabled) {
    // A layout without the button is tolerated, since callers may pass the result of a child
    // lookup straight in.
    if (!button) return;
    button->setEnabled(enabled);
    button->setBright(enabled);
}

}  // namespace

// Leaves `state` and `selectable` at their defaults, kFree and true; updateTitles sets them
// afterwards from the shield, status and battle type. `index` is the kingdom's place in the
// group's list, which start() uses to find it again. The designators have to keep the order in
// which the struct declares its fields.
KingdomBattleItemInfo KingdomBattleItemInfo::from(int32_t index, const KingdomWarData& kingdom,
                                                  const KingdomBattleInfo& battle) {
    return {.rowIndex = index,
            .serverId = kingdom.getServerId(),
            .worldServerId = battle.getKB_world_server_id(),
            .opponentServerId = battle.getKB_vs_world_server_id(),
            .status = battle.getKB_status(),
            .battleType = battle.getKB_battleType(),
            .statusEndTime = battle.getKB_status_end_time(),
            .shieldEndTime = battle.getKB_shield_end_time(),
            .kingAllianceId = kingdom.getKingAllianceId(),
            .kingUserId = kingdom.getKingUserId(),
            .kingHead = kingdom.getKingUserHead(),
            .kingAllianceTag = kingdom.getKingAllianceShortName(),
            .kingAllianceName = kingdom.getKingAllianceName(),
            .kingNickname = kingdom.getKingUserNickname(),
            .kingCustomHead = kingdom.getKingdomCustomHead(),
            .kingHeadline = kingdom.getKingHeadline()};
}

// A row.

bool WorldKindomBattleItemWidget::init() {
    if (!engine::Widget::init() || !loadLayout(this, kLayout)) return false;
    setAnchorPoint(engine::anchors::kBottomLeft);
    setContentSize(ui_->getContentSize());
    return true;
}

// The row listens for selections only while it is on stage; onExit undoes this and also stops the
// countdown.
void WorldKindomBattleItemWidget::onEnter() {
    UIWidget::onEnter();
    observe(this, kSelect, &WorldKindomBattleItemWidget::onSelectNotification);
}

void WorldKindomBattleItemWidget::onExit() {
    stopObserving(this, kSelect);
    unschedule(&WorldKindomBattleItemWidget::doRefreshCoutDownUI);
    UIWidget::onExit();
}

// The visible mark is the only record of the choice; there is no flag beside it. Whatever hides
// "Image_3" therefore also deselects the row, and a layout without the mark counts as not
// selected.
bool WorldKindomBattleItemWidget::isSelected() const {
    const engine::Widget* mark = child("Image_3");
    return mark && mark->isVisible();
}

// Sets the ids, texts, pictures and countdown anew and drops the mark, so it can run repeatedly on
// the same widget. Only a kFree kingdom becomes selectable.
void WorldKindomBattleItemWidget::updateBattleItemInfo(const KingdomBattleItemInfo& info) {
    serverId_ = info.serverId;
    rowIndex_ = info.rowIndex;
    selectable_ = info.state == KingdomBattleItemInfo::kFree;
    const std::string kingdom = game::ui::kingdomName(info.serverId, "302821");
    const std::string kingName = game::kingdom::kingName(info.kingAllianceName, info.kingNickname);
    // Both panels get the names because showCountdown later shows just one of them. The label
    // names don't line up: "Label_5_0" holds the king in "Panel_10" but the kingdom in "Panel_11".
    fill(child("Panel_10"), {Fill::text("Label_5", kingdom), Fill::text("Label_5_0", kingName)});
    fill(child("Panel_11"), {Fill::text("Label_5_0", kingdom), Fill::text("Label_5_1", kingName)});

    // A running shield wins over the battle phase: a kingdom with status 1 and a shield counts
    // down the shield. Without a shield only status 1 has a countdown; status 2 shows none.
    if (battleTimeRuns(info.shieldEndTime)) {
        countdownKind_ = kShield;
        countdownEnd_ = info.shieldEndTime;
    } else if (info.status == 1) {
        countdownKind_ = kPhase;
        countdownEnd_ = info.statusEndTime;
    } else {
        countdownKind_ = kNone;
        countdownEnd_ = 0;
    }
    // The custom picture's name becomes part of the download address, so it is used only once
    // isSafeCustomHead accepts it. Otherwise the picture comes from the king's head number.
    if (game::kingdom::isSafeCustomHead(info.kingCustomHead)) {
        ImageDownloadController::downloadAndSetImage(ActivityDataManager::getInstance()->getCustomHeadCdnUrl(),
                                                     info.kingCustomHead + ".png", ui_, "Image_1");
    } else {
        game::ui::setPlayerHead(ui_, "Image_1", info.kingHead, "");
    }
    game::ui::setPlayerBorder(ui_, "Image_face_kuang", info.kingHead, "");

    // A free row shows only the frame "Image_2", a busy or fighting one adds "Image_4" over it,
    // and a blocked one shows neither.
    const bool blocked = info.state == KingdomBattleItemInfo::kBlocked;
    const bool busy = info.state == KingdomBattleItemInfo::kBusy || info.state == KingdomBattleItemInfo::kFighting;
    fill({Fill::shown("Image_4", busy), Fill::hidden("Image_3"), Fill::shown("Image_2", !blocked)});
    // Stops the timer of the previous contents before the early return below, or a row that no
    // longer counts would keep ticking.
    unschedule(&WorldKindomBattleItemWidget::doRefreshCoutDownUI);
    // This is the opponent in the kingdom's own battle: it is there to be seen, not chosen, so
    // only the plain names remain.
    if (!info.selectable) {
        fill({Fill::hidden("Image_2"), Fill::hidden("Image_3"), Fill::hidden("Image_4"), Fill::hidden("Panel_10"),
              Fill::shown("Panel_11")});
        countdownKind_ = kNone;
        return;
    }
    if (showCountdown()) schedule(&WorldKindomBattleItemWidget::doRefreshCoutDownUI, engine::Timing(1.0f));
}

// "Panel_10" and "Panel_11" exclude each other: the first has the names with the time left, the
// second the names alone. The result tells the caller whether a timer is still needed.
bool WorldKindomBattleItemWidget::showCountdown() {
    const bool counting = countdownKind_ != kNone && battleTimeRuns(countdownEnd_);
    fill({Fill::shown("Panel_10", counting), Fill::shown("Panel_11", !counting)});
    if (counting) {
        const std::string left = getTimestampDeviationString(countdownEnd_, true);
        fill(child("Panel_10"), {Fill::text("Label_5_1", tr(countdownKind_ == kShield ? "302823" : "302819", left))});
    }
    return counting;
}

void WorldKindomBattleItemWidget::doRefreshCoutDownUI(float) {
    // The tick that finds the end passed has already switched to the plain panel, so nothing is
    // left to redraw.
    if (!showCountdown()) unschedule(&WorldKindomBattleItemWidget::doRefreshCoutDownUI);
}

// A tap on a visible "Image_4" is consumed without effect. A tap on a row that can't be chosen, or
// outside its frame, returns false and is left to others.
bool WorldKindomBattleItemWidget::onClick(engine::Touch* touch) {
    if (!ui_) return false;
    engine::Widget* blocked = child("Image_4");
    if (blocked && blocked->isVisible() && ui_is_clicked(blocked, touch)) return true;
    engine::Widget* frame = child("Image_2");
    if (!selectable_ || !frame || !frame->isVisible() || !ui_is_clicked(frame, touch)) return false;
    logClick("kingdomBattleSelect_click", std::to_string(serverId_));
    clickSelectOneItem(!isSelected());
    return true;
}

// Changes nothing on the row itself. The index goes out to the listening rows, this one included,
// and onSelectNotification does the marking, which is how the previously chosen row learns to drop
// its mark.
void WorldKindomBattleItemWidget::clickSelectOneItem(bool) { postInteger(kSelect, rowIndex_); }

// Rows with another index clear their mark, so one choice replaces the last. The matching row
// toggles: a first tap on row 2 posts its server id and then 2, a second tap posts -1 twice.
void WorldKindomBattleItemWidget::onSelectNotification(engine::Payload payload) {
    if (integerOf(payload, kNoSelection) != rowIndex_) {
        fill({Fill::hidden("Image_3")});
        return;
    }
    // Has to be read before the fill below, which changes the very mark that isSelected tests.
    const bool chosen = !isSelected();
    fill({Fill::shown("Image_3", chosen), Fill::hidden("Image_4")});
    // The id and the index are posted one after the other so that the layer's pair stays about the
    // same kingdom.
    postInteger(kSelectedServer, chosen ? serverId_ : kNoSelection);
    postInteger(kSelectedIndex, chosen ? rowIndex_ : kNoSelection);
}

// The list.

bool WorldKindomBattleTableViewLayer::init() {
    fitVisibleScreen(kRowHeight, getUIResourceMenuHeight() + 10, kBottomBorder);
    observe(this, note::kUiKingBattleListUpdated, &WorldKindomBattleTableViewLayer::onBattleItemListUpdated);
    return true;
}

// Rebuilds the rows from the world data. Without a group, an own record or any kingdoms the list
// ends up empty, yet it is still reloaded so that old rows vanish.
void WorldKindomBattleTableViewLayer::updateTitles(int32_t serverId) {
    serverId_ = serverId;
    rows_.clear();
    const auto group = WorldDataManager::getInstance()->getKingdomBattleInfoGroupData();
    const auto own = group ? group->getMyKingdomBattleInfo() : nullptr;
    // decltype only names the getter's return type and doesn't call it, so a null group yields an
    // empty list of the right type.
    const auto kingdoms =
        group ? group->getKingdomBattleWarDataVecs() : decltype(group->getKingdomBattleWarDataVecs()){};
    if (own && !kingdoms.empty()) {
        const int32_t type = own->getKB_battleType();
        // While the kingdom is in a battle, the type tells which side is its own: with type 0 the
        // opponent is kingdoms[1], with type 1 it is kingdoms[0].
        if (own->getKB_status() != 0 && (type == 0 || type == 1)) {
            // The two sides of the kingdom's own battle: only the other one shows.
            const size_t other = type == 0 ? 1 : 0;
            // The size test comes first because `other` may be 1, which a list of one kingdom
            // doesn't have.
            const auto battle = kingdoms.size() >= 2 ? battleOf(kingdoms[other]) : nullptr;
            if (battle) {
                KingdomBattleItemInfo row =
                    KingdomBattleItemInfo::from(static_cast<int32_t>(other), *kingdoms[other], *battle);
                // Makes the widget take its plain form, with neither frame nor countdown.
                row.selectable = false;
                row.state = battleTimeRuns(row.shieldEndTime) || row.status != 0 ? KingdomBattleItemInfo::kFighting
                                                                                 : KingdomBattleItemInfo::kFree;
                rows_.push_back(row);
            }
        } else {
            for (size_t index = 0; index < kingdoms.size(); ++index) {
                const auto battle = battleOf(kingdoms[index]);
                // A kingdom without a battle record gets no row, but the index still counts it.
                // With records for kingdoms 0 and 2 only, the table has two rows whose rowIndex is
                // 0 and 2.
                if (!battle) continue;
                KingdomBattleItemInfo row =
                    KingdomBattleItemInfo::from(static_cast<int32_t>(index), *kingdoms[index], *battle);
                row.state = battleTimeRuns(row.shieldEndTime) ? KingdomBattleItemInfo::kBlocked
                            : row.status != 0                 ? KingdomBattleItemInfo::kFighting
                                                              : KingdomBattleItemInfo::kFree;
                // A battle type other than -1 overrides the state chosen above: a kingdom with
                // status 2 and type 0 ends as kBlocked, not kFighting. So kFighting remains only
                // for type -1.
                if (row.battleType != -1) row.state = KingdomBattleItemInfo::kBlocked;
                rows_.push_back(row);
            }
        }
    }
    // The content height follows the row count: three kingdoms need 3 * 135 = 405.
    reloadRows(kRowHeight * static_cast<float>(rows_.size()));
}

// Redraws the rows as they stand and keeps the scroll position. New data gets in through
// updateTitles, which the layer calls on the same notification.
void WorldKindomBattleTableViewLayer::onBattleItemListUpdated(engine::Payload) {
    if (tableView) resetTableViewAndHoldPosition();
}

int32_t WorldKindomBattleTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(rows_.size());
}

engine::Widget* WorldKindomBattleTableViewLayer::createItem(int32_t) { return WorldKindomBattleItemWidget::create(); }

engine::TableViewCell* WorldKindomBattleTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    auto* row = prepareRow<WorldKindomBattleItemWidget>(table, index, rows_, &cell);
    if (!VERIFY(row)) return cell;
    const KingdomBattleItemInfo& info = rows_[static_cast<size_t>(index)];
    // The data index carries the world server id here, not the position in the table; the row's
    // own index travels inside `info`.
    row->setDataIndex(info.worldServerId);
    row->setDataId(info.kingUserId);
    row->setName("Row_" + std::to_string(info.serverId));
    row->updateBattleItemInfo(info);
    return cell;
}

bool WorldKindomBattleTableViewLayer::onClick(engine::Touch* touch) {
    return clickShownRows<WorldKindomBattleItemWidget>(touch);
}

// The panel.

bool WorldKindomBattleLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    setContentSize(visible);
    const float top = getUIResourceMenuHeight();
    addUIMenu(kBattleTitle);
    game::ui::addPanelFrame(this, background_, visible);
    float headerHeight = 0;
    // addTipWidget reports the header's height, which places the score panel below and later the
    // list's top border, so these calls have to keep their order.
    addTipWidget(this, header_, &headerHeight, {0, visible.height - top}, "302815");
    game::kingdom::addScorePanel(this, progressPanel_, {0, visible.height - top - headerHeight - kBattleGap});
    if (!header_ || !progressPanel_) return false;
    fill(progressPanel_, {Fill::hidden("Image_9"), Fill::text("Label_7", ""), Fill::hidden("Label_7")});

    addWidget(this, bottomBar_, kBattleBarLayout, {0, kBattleBarY});
    startPanel_ = ui_get_child_widget(bottomBar_, "Panel_6");
    cooldownPanel_ = ui_get_child_widget(bottomBar_, "Panel_7");
    mapPanel_ = ui_get_child_widget(bottomBar_, "Panel_8");
    startButton_ = ui_get_child_widget(startPanel_, "Button_b");
    mapButton_ = ui_get_child_widget(mapPanel_, "Button_b");
    // The refresh and click handlers use these panels without testing them again, so a layout that
    // lacks one fails here.
    if (!startPanel_ || !cooldownPanel_ || !mapPanel_ || !startButton_ || !mapButton_) return false;
    fill(startPanel_, {Fill::shown("Panel_6"), Fill::key("Label_9", "B100135")});
    // The start stays dimmed until a refresh has read the kingdom's record and found a kingdom to
    // fight.
    enableBattleButton(startButton_, false);
    fill(cooldownPanel_, {Fill::key("Label_9", "B100135"), Fill::text("Label_10", "")});
    cooldownPanel_->setVisible(false);
    mapPanel_->setVisible(false);
    fill(mapPanel_, {Fill::key("Button_b", "B100379")});
    // The font size belongs to Button, not to Widget, hence the cast; a widget of another type
    // keeps its size.
    if (auto* button = dynamic_cast<engine::Button*>(mapButton_)) button->setTitleFontSize(kMapButtonFontSize);

    const float panelHeight = progressPanel_->getContentSize().height;
    list_ = WorldKindomBattleTableViewLayer::create();
    if (!list_) return false;
    list_->setLocalZOrder(kBattleListPriority);
    list_->setTouchChainPriority(kBattleListPriority);
    addChild(list_);
    addTouchChainNode(list_);
    // The rows begin below all that stands above them: with a header of 60, a menu of 100 and a
    // panel of 120, the border is 60 + 100 + 120 + 20 = 300.
    list_->setTopBorder(static_cast<int32_t>(headerHeight + top + panelHeight + kBattleGap));

    // Either list notification runs the same full refresh. The two after them come from the rows
    // and carry the chosen server id and index.
    observe(this, note::kUiKingBattleListUpdated, &WorldKindomBattleLayer::onKingdomBattleRefresh);
    observe(this, note::kUiKingGobattleListUpdated, &WorldKindomBattleLayer::onKingdomBattleRefresh);
    observe(this, WorldKindomBattleItemWidget::kSelectedServer, &WorldKindomBattleLayer::onSelectedBattleItemServerId);
    observe(this, WorldKindomBattleItemWidget::kSelectedIndex, &WorldKindomBattleLayer::onSelectedBattleItemIndexId);
    return true;
}

void WorldKindomBattleLayer::onExit() {
    // Both timers end with the panel's time on stage; a later refresh schedules them again if
    // their ends still lie ahead.
    unschedule(&WorldKindomBattleLayer::doRefreshProgressUI);
    unschedule(&WorldKindomBattleLayer::doRefreshCDTimesSecs);
    TouchChainMiddleLayer::onExit();
}

// The values are stored before the request goes out, because the refresh that follows its answer
// needs the server id and the cooldown.
void WorldKindomBattleLayer::refreshUIInfos(const std::string& title, int32_t requiredScore, int32_t serverId,
                                            int32_t cooldownSeconds) {
    addUIMenu(title);
    title_ = title;
    kingdomServerId_ = serverId;
    requiredScore_ = requiredScore;
    cooldownSeconds_ = cooldownSeconds;
    game::ui::setText(bottomBar_, "Label_n", toThousandSeparatorString(static_cast<long long>(requiredScore)));
    WorldManager::getInstance()->doGetKingdomBattleInfoList(serverId);
}

void WorldKindomBattleLayer::onKingdomBattleRefresh(engine::Payload) { doAfterRequestRefreshUIKingInfos(); }

// Does nothing until the kingdom's own record and at least one kingdom are there, so an early
// notification leaves the panel as it was. After that it can run any number of times, since each
// timer is stopped before it may be started again.
void WorldKindomBattleLayer::doAfterRequestRefreshUIKingInfos() {
    if (!list_ || !progressPanel_ || !bottomBar_) return;
    const auto group = WorldDataManager::getInstance()->getKingdomBattleInfoGroupData();
    const auto own = group ? group->getMyKingdomBattleInfo() : nullptr;
    if (!own) return;
    const auto kingdoms = group->getKingdomBattleWarDataVecs();
    if (kingdoms.empty()) return;
    // Held so that later ticks and taps work on the same records that this refresh has drawn.
    group_ = group;
    ownRecord_ = own;

    // Counts the kingdoms that can't be fought, by the same tests that updateTitles uses for its
    // states. With three kingdoms, one shielded and one in battle, the count is 2, and as 2 < 3
    // the start may light up. A kingdom without a record isn't counted.
    blockedCount_ = static_cast<int32_t>(std::ranges::count_if(kingdoms, [](const auto& kingdom) {
        const auto battle = battleOf(kingdom);
        return battle && (battleTimeRuns(battle->getKB_shield_end_time()) || battle->getKB_battleType() != -1 ||
                          battle->getKB_status() != 0);
    }));

    // Sets the state, its end and its full length together, since the progress bar needs all three
    // to agree. Column 0 of the data row is the shield's length, and columns 1 and 2 those of the
    // phases with the same number.
    switch (own->getKB_status()) {
        case 0:
            if (battleTimeRuns(own->getKB_shield_end_time())) {
                ownState_ = kShielded;
                phaseEnd_ = own->getKB_shield_end_time();
                phaseDuration_ = phaseMs(0);
            } else {
                ownState_ = kIdle;
                phaseEnd_ = 0;
                phaseDuration_ = 0;
            }
            break;
        case 1:
            ownState_ = kPhaseOne;
            phaseEnd_ = own->getKB_status_end_time();
            phaseDuration_ = phaseMs(1);
            break;
        case 2:
            ownState_ = kPhaseTwo;
            phaseEnd_ = own->getKB_status_end_time();
            phaseDuration_ = phaseMs(2);
            break;
        // Another status leaves state, end and length as the last refresh set them.
        default: break;
    }

    // A shielded kingdom may start as well; start() then asks an additional question first. In
    // either phase the map button takes the start's place.
    const bool mayStart = ownState_ == kIdle || ownState_ == kShielded;
    startPanel_->setVisible(mayStart);
    mapPanel_->setVisible(!mayStart);
    // The shield shares its header text with the first phase; idle and the second phase have their
    // own.
    const char* header = ownState_ == kIdle ? "302815" : ownState_ == kPhaseTwo ? "302825" : "302824";
    game::ui::setMultiLineText(header_, "Label_3", header);
    progressPanel_->setVisible(true);
    fill(progressPanel_, {Fill::shown("Label_7")});
    if (mayStart) fill(progressPanel_, {Fill::key("Label_7", "302816")});
    // A rebuilt list shows no choice, so none is kept; the start stays lit, and its tap asks for a target.
    selectedServerId_ = kNoSelection;
    selectedIndex_ = kNoSelection;
    enableBattleButton(startButton_, mayStart && blockedCount_ < static_cast<int32_t>(kingdoms.size()));

    unschedule(&WorldKindomBattleLayer::doRefreshProgressUI);
    // Draws at once rather than after the first second. It relies on the phase end set above, and
    // an idle kingdom's end of 0 leads straight to the finished branch.
    doRefreshProgressUI(0);
    if (ownState_ != kIdle && battleTimeRuns(phaseEnd_)) {
        schedule(&WorldKindomBattleLayer::doRefreshProgressUI, engine::Timing(1.0f));
    }
    list_->updateTitles(kingdomServerId_);

    unschedule(&WorldKindomBattleLayer::doRefreshCDTimesSecs);
    cooling_ = battleTimeRuns(cooldownEnd());
    cooldownPanel_->setVisible(cooling_);
    if (cooling_) {
        doRefreshCDTimesSecs(0);
        schedule(&WorldKindomBattleLayer::doRefreshCDTimesSecs, engine::Timing(1.0f));
    }
}

// The seconds are widened before scaling, as a cooldown of 30 days in milliseconds exceeds an
// int32_t. Without a record the result is 0, which battleTimeRuns takes as no cooldown.
int64_t WorldKindomBattleLayer::cooldownEnd() const {
    return ownRecord_ ? ownRecord_->getKB_last_open_time() + static_cast<int64_t>(cooldownSeconds_) * 1000 : 0;
}

void WorldKindomBattleLayer::doRefreshProgressUI(float) {
    // Reached when the phase has run out and also for an idle kingdom. The bar keeps its last
    // value and the timer stops.
    if (!battleTimeRuns(phaseEnd_)) {
        fill(progressPanel_, {Fill::hidden("Label_7")});
        if (ownState_ == kIdle) fill(progressPanel_, {Fill::key("Label_7", "302816")});
        unschedule(&WorldKindomBattleLayer::doRefreshProgressUI);
        return;
    }
    const int64_t left = phaseEnd_ - server_timestamp();
    const std::string time = getTimestampDeviationString(phaseEnd_, true);
    int64_t value = 0;
    // The phases fill the bar while the shield drains it. With a length of 100000 ms and 25000
    // left, a phase passes on 75000 and a shield 25000.
    switch (ownState_) {
        case kPhaseOne:
            value = phaseDuration_ - left;
            fill(progressPanel_, {Fill::text("Label_7", tr("302818", time))});
            break;
        case kPhaseTwo:
            value = phaseDuration_ - left;
            fill(progressPanel_, {Fill::text("Label_7", tr("302819", time))});
            break;
        case kShielded:
            value = left;
            fill(progressPanel_, {Fill::text("Label_7", tr("302817", time))});
            break;
        default: break;
    }
    fill(progressPanel_,
         {Fill::percent("ProgressBar_8", static_cast<float>(game::kingdom::wholePercent(value, phaseDuration_)))});
}

void WorldKindomBattleLayer::doRefreshCDTimesSecs(float) {
    if (!ownRecord_) return;
    const int64_t end = cooldownEnd();
    const std::string left = getTimestampDeviationString(end, true);
    // Ends the cooldown as soon as the text would read zero, even if a fraction of a second
    // remains, so the panel never shows "00:00:00".
    if (battleTimeRuns(end) && left != "00:00:00") {
        cooldownPanel_->setVisible(true);
        enableBattleButton(ui_get_child_widget(cooldownPanel_, "Button_b"), false);
        fill(cooldownPanel_, {Fill::key("Label_9", "B100135"), Fill::text("Label_10", left)});
        return;
    }
    // onClick ignores the start while this flag is set, so clearing it lets taps through again.
    cooling_ = false;
    cooldownPanel_->setVisible(false);
    unschedule(&WorldKindomBattleLayer::doRefreshCDTimesSecs);
}

// The id is kept even when the start panel is hidden; only the button's look depends on the panel.
void WorldKindomBattleLayer::onSelectedBattleItemServerId(engine::Payload payload) {
    selectedServerId_ = integerOf(payload, kNoSelection);
    if (!startPanel_ || !startPanel_->isVisible()) return;
    // Undoing a choice dims the start, whereas a refresh leaves it lit without one.
    if (selectedServerId_ == kNoSelection) {
        enableBattleButton(startButton_, false);
    } else if (!cooldownPanel_->isVisible()) {
        // Lit under the same condition as in the refresh: at least one listed kingdom isn't
        // blocked. While the cooldown panel shows, the button is left as it is.
        enableBattleButton(
            startButton_,
            blockedCount_ < static_cast<int32_t>(group_ ? group_->getKingdomBattleWarDataVecs().size() : 0));
    }
}

void WorldKindomBattleLayer::onSelectedBattleItemIndexId(engine::Payload payload) {
    selectedIndex_ = integerOf(payload, kNoSelection);
}

// While the panel is busy, taps are swallowed, so a second tap can't start anything on top of the
// first.
bool WorldKindomBattleLayer::onClick(engine::Touch* touch) {
    if (isBusy(this)) return true;
    if (game::kingdom::clickedScoreHelp(progressPanel_, touch, "302820")) return true;
    if (startButton_ && startPanel_->isVisible() && ui_button_is_clicked(startButton_, touch)) {
        logClick("kingdomBattleStart_click");
        // start() reads ownRecord_ without testing it, so this check is its precondition. A tap
        // during the cooldown is consumed without a message.
        if (!cooling_ && ownRecord_) start();
        return true;
    }
    if (mapButton_ && mapPanel_->isVisible() && ui_button_is_clicked(mapButton_, touch)) {
        logClick("kingdomBattleMap_click");
        if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
            scene->closeUILayers();
            scene->switchToServerMapMode();
        }
        WorldManager::getInstance()->fromBattleUI = false;
        return true;
    }
    return false;
}

// The checks run in order, cooldown, score, target, and the first that fails shows its alert and
// ends the attempt. A score equal to the cost is enough.
void WorldKindomBattleLayer::start() {
    WindowController* windows = WindowController::getInstance();
    // Tested again although onClick looked at cooling_: that flag falls once the text reads zero,
    // which may be a fraction of a second before the real end.
    if (battleTimeRuns(cooldownEnd())) {
        windows->showAlertWindow("W10000", "302830");
        return;
    }
    if (WorldDataManager::getInstance()->getKingdomScore() < requiredScore_) {
        windows->showAlertWindow("W10000", "W40066");
        return;
    }
    if (selectedServerId_ == kNoSelection) {
        windows->showAlertWindow("W10000", "302829");
        return;
    }
    const auto kingdoms =
        group_ ? group_->getKingdomBattleWarDataVecs() : decltype(group_->getKingdomBattleWarDataVecs()){};
    // The sign is tested before the cast, as -1 would turn into a huge unsigned number. An index
    // that doesn't fit only leaves the name empty; the request goes by the server id.
    const bool listed = selectedIndex_ >= 0 && static_cast<size_t>(selectedIndex_) < kingdoms.size();
    const std::string name =
        listed && kingdoms[static_cast<size_t>(selectedIndex_)]
            ? game::kingdom::kingName(kingdoms[static_cast<size_t>(selectedIndex_)]->getKingAllianceName(),
                                      kingdoms[static_cast<size_t>(selectedIndex_)]->getKingUserNickname())
            : "";
    // The kingdom's own shield is still running, so one more window shows the time left on it, and
    // only its yes leads on to the usual confirmation.
    if (ownRecord_->getKB_status() == 0 && battleTimeRuns(ownRecord_->getKB_shield_end_time())) {
        // The window may outlive this panel, so the callback holds a weak reference and does
        // nothing once the panel is gone. The name is captured by value because it is local to
        // this call.
        const engine::Weak<WorldKindomBattleLayer> self(this);
        windows->showConfirmLeftWindow("A10005", tr("A40024", getTimestampDeviationString(phaseEnd_, true)),
                                       engine::call([self, name] {
                                           if (self.get()) self->confirmStart(name);
                                       }));
        return;
    }
    confirmStart(name);
}

void WorldKindomBattleLayer::confirmStart(const std::string& kingName) {
    // Weak for the same reason as in start(): a yes after the panel has gone sends no request.
    const engine::Weak<WorldKindomBattleLayer> self(this);
    WindowController::getInstance()->showConfirmWindow("A10005", tr("A40025", kingName), engine::call([self] {
                                                           if (WorldKindomBattleLayer* layer = self.get()) {
                                                               WorldManager::getInstance()->doSetStartKingdomBattle(
                                                                   layer->kingdomServerId_, layer->selectedServerId_,
                                                                   layer->requiredScore_);
                                                           }
                                                       }));
}
