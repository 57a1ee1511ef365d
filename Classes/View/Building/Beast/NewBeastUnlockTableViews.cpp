/*
 * Draws the beast unlock quests as a table of reused rows and runs the claiming of their rewards.
 * A row only shows a quest and passes its claim to the table, which keeps the state, because the
 * row may be given another quest before the answer comes. A claim is first in claimsOut while the
 * request is out, then in `flying` while the reward's icon travels, and its landing posts
 * kUiBeastUnlockQuestRewardGet so that the dialog recounts the items. Rows read that state
 * whenever they are drawn, so the table changes it before it refreshes them.
 */
#include "Classes/View/Building/Beast/NewBeastUnlockTableViews.h"

#include "Classes/Config/Beast/BeastUnlockQuestDesc.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/SuperBeastNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Printf.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Quest/QuestData.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Building/Beast/NewBeastCageUnlockListDialog.h"
#include "Classes/View/Guide/NewTutorialLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Recharge/SpecialBags.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Building/NewBuildingRequirementsWidget.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Animation/Easing.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr char kQuestRowLayout[] = "new/build_monster_15_1";
constexpr char kQuestIconPlaceholder[] = "icon_material_0000";
/// The purchasable quest's pack.
constexpr char kQuestPack[] = "unlock_pound3";
// Compared with std::string::size, so it counts bytes: a title in a script that takes several
// bytes a character gets the long look with fewer letters.
constexpr size_t kQuestLongTitle = 30;
constexpr float kQuestLongTitleWidth = 305;
constexpr int32_t kQuestLongTitleSize = 18;
constexpr engine::Color kQuestCountdownRed{255, 60, 60, 255};
// With kQuestReady and kQuestTaken, the values of a quest record's status: under way, reward to be
// claimed, reward taken.
constexpr int32_t kQuestStarted = 0;
/// The kind of quest that raises the building `para1` to the level `para2`.
constexpr int32_t kBuildingQuest = 1;
constexpr int32_t kQuestReady = 1;
constexpr int32_t kQuestTaken = 2;
constexpr float kQuestSecond = 1.0f;
constexpr int32_t kQuestFlyZOrder = 1000;
// One above kQuestFlyZ, so that the icon is drawn in front of the well that carries it.
constexpr float kQuestFlyIconZ = 11;
constexpr float kQuestFlyZ = 10;

// The list dialog closes on the value 1 and ignores others. The payload points at a local, so a
// receiver has to read it during the post and must not keep the pointer.
void postQuestLeads() {
    const int32_t value = 1;
    engine::NotificationCenter::getInstance()->post(note::kBeastUnlockClickItemNotice, &value);
}

/// The names that end the wait of one quest's claim and that its ends announce: each claim has its own, so that the
/// answer of one never ends another's wait.
std::string claimAnswered(int32_t questId) { return "beast_unlock_claim_answered_" + std::to_string(questId); }
std::string claimRefused(int32_t questId) { return "beast_unlock_claim_refused_" + std::to_string(questId); }
std::string claimUnanswered(int32_t questId) { return "beast_unlock_claim_unanswered_" + std::to_string(questId); }

}  // namespace

// ---- A quest -------------------------------------------------------------------------------------------------------

NewBeastLineItem* NewBeastLineItem::create() { return createNoThrow<NewBeastLineItem>(); }

bool NewBeastLineItem::init() {
    if (!UIWidget::init()) return false;
    if (!loadLayout(this, kQuestRowLayout)) return false;
    setContentSize({kRowWidth, ui_->getContentSize().height});
    // updateItem changes the label's look for long titles, so the layout's own look is saved here
    // to be put back when the row is reused for a short one.
    if (const auto* title = child<engine::Text>("Label_18")) {
        titleStyle = title->getStyle();
        titleFormat = title->getFormat();
        titleSize = title->getContentSize();
        titleAutoSize = title->isAutoSize();
    }
    return true;
}

// Runs when the table fills a cell, when the table refreshes its rows and after an answered claim.
// The row may have shown another quest before, so what depends on the quest is set anew, and a
// null record changes nothing.
void NewBeastLineItem::updateItem(const std::shared_ptr<BeastUnlockQuestData>& record, int32_t row,
                                  engine::Vec2 flyTo) {
    if (!record) return;
    origin = flyTo;
    index = row;
    quest = record;
    taskId = record->getTaskId();
    questId = record->getId();
    desc = BeastUnlockQuestDesc::getBeastUnlockQuestDescByTaskId(taskId);
    if (!desc) return;
    questType = desc->getType();
    status = record->getStatus();
    endTime = QuestDataManager::getInstance()->beastUnlockTodayEndTime;
    // Stops the countdown of the quest shown before; showCountdown starts it again if this one
    // needs it.
    unschedule(&NewBeastLineItem::updatePerSecond);
    const int32_t progress = record->getParam();
    const int32_t total = desc->getTotal();

    ImageDownloaderNode::downloadImage(ui_, "Image_icon", desc->getIcon(), kQuestIconPlaceholder);
    // The row may now show another quest: the mark of the claim that it showed goes, the list keeps the wait, and
    // the row shows the mark again for a claim of its quest that still waits.
    RequestingSprite::removeRequestingSprite(child("Button_21"));
    if (list && list->isWaiting(questId))
        showBusy(child("Button_21"), BusyNotifications{.reply = claimAnswered(questId)});
    // Translated once without arguments to see whether the text has a place for the total, and
    // again with the total only if it does.
    std::string title = tr(desc->getName());
    if (title.find("{0}") != std::string::npos) title = tr(desc->getName(), toThousandSeparatorString(total));
    // A quest named "Train" with 500 of 900 done reads "Train(500/900)": 14 bytes, below the limit
    // of 30, so it keeps the normal look. The total gets thousands separators, the progress does
    // not.
    const std::string shown = string_printf("%s(%d/%s)", title, progress, toThousandSeparatorString(total));
    if (auto* label = child<engine::Text>("Label_18"); label && shown.size() >= kQuestLongTitle) {
        label->setFontSize(kQuestLongTitleSize);
        label->setAutoSize(false);
        label->setTextAreaSize({kQuestLongTitleWidth, 0});
        label->setAlignment(engine::TextAlign::Left);
        game::ui::setMultiLineText(label, shown, {.raw = true});
    } else {
        if (auto* label = child<engine::Text>("Label_18")) {
            // Undoes the small font, the fixed width and the wrapping that a long title may have
            // left on this reused row.
            label->setStyle(titleStyle);
            label->setFormat(titleFormat);
            label->setAutoSize(titleAutoSize);
            label->setContentSize(titleSize);
        }
        fill({Fill::text("Label_18", shown)});
    }
    if (!child("Label_55")) return;
    // The buttons and the countdown label are hidden together first, so the branches below only
    // need to show what belongs to their status.
    fill({Fill::hidden("Button_12"), Fill::hidden("Button_19"), Fill::hidden("Button_21"), Fill::hidden("Button_22"),
          Fill::hidden("Label_43")});
    if (questType != kBoughtQuest) {
        if (status == kQuestTaken) {
            fill({Fill::shown("Button_12"), Fill::bright("Button_21", false), Fill::key("Label_55", "144563")});
        } else if (status == kQuestReady) {
            // A claim of this quest that waits, or whose reward still flies, is not offered again.
            fill(
                {Fill::shown("Button_21"), Fill::bright("Button_21", !isClaiming()), Fill::key("Label_55", "B100058")});
        } else if (status == kQuestStarted) {
            fill({Fill::shown("Button_22"), Fill::key("Label_55", "B100071")});
        }
        // Every row that is not the bought quest asks this of the whole list, not of its own quest
        // alone.
        if (isCanShowNormalTaskCDTime()) showCountdown();
        return;
    }
    if (status == kQuestStarted) {
        // The pack's price shows once the store has named it.
        const auto price = game::store::specialBagPrice(kQuestPack);
        fill({Fill::shown("Label_55", price.has_value()), Fill::shown("Button_19"), Fill::bright("Button_19", true)});
        if (price) fill({Fill::text("Label_55", *price)});
    } else if (status == kQuestTaken) {
        // The bought quest starts its countdown as soon as it is taken, without waiting for the
        // normal quests.
        fill({Fill::shown("Button_12"), Fill::key("Label_55", "144562"), Fill::bright("Button_19", false)});
        showCountdown();
    }
}

void NewBeastLineItem::showCountdown() {
    fill({Fill::text("Label_43", tr("303307", getTimestampDeviationString(endTime, true)))});
    if (auto* label = child<engine::Text>("Label_43")) label->setTextColor(kQuestCountdownRed);
    schedule(&NewBeastLineItem::updatePerSecond, engine::Timing(kQuestSecond));
}

// True once every quest of the normal kind is taken: with 4 of them, 3 taken gives false and 4
// gives true. Quests of other kinds or without a config row are not counted, and with no normal
// quest at all 0 == 0 gives true.
bool NewBeastLineItem::isCanShowNormalTaskCDTime() {
    int32_t normal = 0;
    int32_t taken = 0;
    for (const auto& [id, record] : QuestDataManager::getInstance()->getBeastUnlockQuestDataMap()) {
        const auto row = BeastUnlockQuestDesc::getBeastUnlockQuestDescByTaskId(record->getTaskId());
        if (!row || row->getType() != kNormalQuest) continue;
        ++normal;
        if (record->getStatus() == kQuestTaken) ++taken;
    }
    return normal == taken;
}

// Renewing the text is the only path that returns early and keeps the schedule; in the other cases
// the method unschedules itself. At an end time of 1000 the text is renewed at 999, while at 1000
// the label is hidden and the ticking stops.
void NewBeastLineItem::updatePerSecond(float /*seconds*/) {
    engine::Widget* label = child("Label_43");
    // The device's clock is corrected by the player's stored time difference before it is compared
    // with endTime.
    const int64_t now = client_timestamp() + GameUser::getInstance()->getTimeDiff();
    if (status == kQuestTaken && endTime > 0 && now < endTime && label) {
        if (label->isVisible()) {
            fill({Fill::text("Label_43", tr("303307", getTimestampDeviationString(endTime, true)))});
            return;
        }
    } else if (label) {
        label->setVisible(false);
    }
    unschedule(&NewBeastLineItem::updatePerSecond);
}

// Covers the request and the flight after it, so the button stays disabled from the click until
// the icon has landed.
bool NewBeastLineItem::isClaiming() const { return list && (list->isWaiting(questId) || list->isFlying(questId)); }

bool NewBeastLineItem::onClick(engine::Touch* touch) {
    // A touch on a row whose claim runs is taken and does nothing; it is no other row's.
    if (isClaiming()) return ui_ && ui_is_clicked(ui_, touch);
    return onClicks(touch, {{"Button_19", "",
                             [] {
                                 // The dialog comes back when the purchase window or the store closes.
                                 game::store::offerSpecialBag(kQuestPack, engine::call([] {
                                                                  queueMainSceneAction([](MainScene&) {
                                                                      NewBeastCageUnlockListDialog::showWindow();
                                                                  });
                                                              }));
                                 // Makes the quest dialog queue its own close; the action handed
                                 // over above brings it back later.
                                 postQuestLeads();
                             }},
                            {"Button_21", "",
                             [this] {
                                 // The button goes along so that the list can put the visible
                                 // waiting mark on it.
                                 if (list) list->claim(questId, child("Button_21"));
                             }},
                            {"Button_22", "", [this] { goThere(); }}});
}

// For a building quest without a guide of its own, with para1 "12" and para2 "5", the requirement
// is building 12 at level 5, and its getGoTo supplies the guide and the item to show. Text that is
// not a number becomes 0 through atoi.
void NewBeastLineItem::goThere() {
    if (!desc) return;
    // A quest of its own guide starts it; one that raises a building and names none leads to the building, or to where
    // it goes up, as a requirement of that building does.
    const NewBuildingRequirementsWidget::PreBuildingRequirement building(0, std::atoi(desc->getPara1().c_str()),
                                                                         std::atoi(desc->getPara2().c_str()));
    const auto [buildingGuide, buildingItemId] =
        desc->getTypeQuest() == kBuildingQuest ? building.getGoTo() : std::pair<int32_t, int32_t>{0, 0};
    // Tested before any layer is closed, so a quest that leads nowhere leaves the player's windows
    // as they are.
    if (desc->getGuideX().empty() && buildingGuide <= 0) return;
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    scene->closeUILayers();
    auto* guide = dynamic_cast<NewTutorialLayer*>(scene->getGuideLayer());
    if (!guide) return;
    if (desc->getGuideX().empty()) {
        guide->showGuideById(buildingGuide, buildingItemId);
    } else {
        guide->showTaskGuide(static_cast<int32_t>(std::strtol(desc->getGuideX().c_str(), nullptr, 10)));
    }
    postQuestLeads();
}

// Called by the list on its rows after an answer, whichever quest was answered, so the row has to
// check for itself whether its own reward is to fly.
void NewBeastLineItem::onClickOKCallback(engine::Payload /*payload*/) {
    // The answer re-read the quests: the row shows its own as the game now holds it, done once taken.
    const auto record = QuestDataManager::getInstance()->getBeastUnlockQuestDataByUniqueSqlId(questId);
    if (record) updateItem(record, index, origin);
    // The tag check keeps a further answer from restarting a flight that is already under way in
    // this row.
    if (list && list->isFlying(questId) && !getChildByTag(kFlyTag)) showGetRewardAni();
}

// Flies a copy of the icon, not the icon itself, so the row stays complete meanwhile. The copy is
// a child of the row, hence the conversions into the row's space.
void NewBeastLineItem::showGetRewardAni() {
    engine::Widget* icon = child("Image_icon");
    engine::Widget* well = child("Image_16");
    if (!icon || !well || !list || !list->isFlying(questId)) return;
    if (engine::Node* earlier = getChildByTag(kFlyTag)) earlier->removeFromParent();
    const engine::Vec2 target = convertToNodeSpace(origin);
    engine::Widget* flyWell = well->clone();
    engine::Widget* flyIcon = icon->clone();
    if (!flyWell || !flyIcon) return;
    // Only the well's own picture is wanted; the icon is added back as a separate clone so that it
    // can be centred and given its own draw order.
    flyWell->removeAllChildren();
    flyIcon->setPosition({flyWell->getContentSize().width * 0.5f, flyWell->getContentSize().height * 0.5f});
    flyIcon->setGlobalZOrder(kQuestFlyIconZ);
    flyWell->addChild(flyIcon, kQuestFlyZOrder);
    // Through world space, because the icon and the flying copy have different parents; the flight
    // thus starts where the icon stands.
    flyWell->setPosition(convertToNodeSpace(icon->getParent()->convertToWorldSpace(icon->getPosition())));
    flyWell->setTag(kFlyTag);
    flyWell->setGlobalZOrder(kQuestFlyZ);
    addChild(flyWell);
    constexpr float kRise = 0.2f;
    constexpr float kPause = 0.1f;
    constexpr float kFly = 0.3f;
    constexpr float kFade = 0.4f;
    constexpr float kShrink = 0.5f;
    constexpr float kRiseScale = 1.2f;
    constexpr float kShrinkScale = 0.1f;
    const engine::Vec2 rise{40, 100};
    // Only the target's height is used; the horizontal end comes from the screen's width. With a
    // visible width of 640 and target.y at 100 the point is (280, 345).
    const engine::Vec2 end{game::ui::visibleSize().width * 0.5f - 40, target.y + 245};
    // Steps that run together last as long as the longest, so the flight takes 0.2 + 0.1 + 0.5 =
    // 0.8 seconds before the final call. The scales multiply: 1.2 * 0.1 leaves the copy at 0.12 of
    // its size.
    flyWell->runAction(
        engine::sequence({engine::spawn({engine::ease(engine::Easing::SineOut, engine::moveBy(kRise, rise)),
                                         engine::scaleBy(kRise, kRiseScale)}),
                          engine::delay(kPause),
                          engine::spawn({engine::ease(engine::Easing::SineIn, engine::moveTo(kFly, end)),
                                         engine::fadeOut(kFade), engine::scaleBy(kShrink, kShrinkScale)}),
                          engine::call([flyWell, owner = list, claimed = questId] {
                              flyWell->removeAllChildren();
                              flyWell->removeFromParent();
                              owner->onRewardFlown(claimed);
                          })}));
}

// ---- The list ------------------------------------------------------------------------------------------------------

NewBeastBottomTableView* NewBeastBottomTableView::create(float width, float height) {
    return createNoThrow<NewBeastBottomTableView>(width, height);
}

bool NewBeastBottomTableView::init(float width, float height) {
    if (!UIWidget::init()) return false;
    const engine::Size size{width, height};
    setContentSize(size);
    setAnchorPoint({0, 0});
    if (tableView) tableView->removeFromParent();
    tableView = game::ui::topDownTable(this, size);
    if (!tableView) return false;
    addChild(tableView);
    tableView->reloadData();
    // Holds one invisible node for each claimed quest, tagged with the quest's id. They belong to
    // the table and not to the rows, so a wait outlives the scrolling away or reuse of its row.
    claimWaits = engine::Node::create();
    addChild(claimWaits);
    observe(this, note::kUiBeastClickGetrewardStatusUpdated, &NewBeastBottomTableView::onClaimAnswered);
    return true;
}

engine::Node* NewBeastBottomTableView::claimWait(int32_t questId) const {
    return claimWaits ? claimWaits->getChildByTag(questId) : nullptr;
}

// The busy mark on the quest's node is itself the record of the wait, so this turns false when the
// mark ends by answer, refusal or timeout. The node stays for a later claim.
bool NewBeastBottomTableView::isWaiting(int32_t questId) const { return isBusy(claimWait(questId)); }

// Ignored while the same quest waits or its reward flies, so a second press sends no second
// request. Different quests can be claimed side by side.
void NewBeastBottomTableView::claim(int32_t questId, engine::Widget* button) {
    if (!claimWaits || isWaiting(questId) || isFlying(questId)) return;
    engine::Node* wait = claimWait(questId);
    if (!wait) {
        wait = engine::Node::create();
        claimWaits->addChild(wait, 0, questId);
    }
    // A refusal ends the claim; a claim unanswered in time is given back, and its answer still ends it if it comes.
    observe(this, claimRefused(questId), [this, questId](engine::Payload) {
        // Once refused, the quest must not be taken for an answered claim if a later answer shows
        // it taken.
        claimsOut.erase(questId);
        refreshRows();
    });
    // The id stays in claimsOut after a timeout: the redrawn button can be pressed again, yet a
    // late answer is still matched to the claim.
    observe(this, claimUnanswered(questId), [this](engine::Payload) { refreshRows(); });
    showBusy(wait, BusyNotifications{.reply = claimAnswered(questId),
                                     .errorRelay = claimRefused(questId),
                                     .timeoutRelay = claimUnanswered(questId)});
    // This mark only keeps the state and the time limit, so it is not to be seen; the one on the
    // button is for the player.
    RequestingSprite::hideRequestingSprite(wait);
    // What the player sees wait: the row's button, as long as the row shows this quest.
    showBusy(button, BusyNotifications{.reply = claimAnswered(questId)});
    // Entered before the request goes out, so the answer finds the claim however soon it comes.
    claimsOut.insert(questId);
    UserManager::getInstance()->doGetBeastUnlockQuestReward(questId);
}

// With claims 3 and 7 out and an answer that shows 7 taken and 3 still ready, 7 moves to `flying`
// and 3 goes on waiting. A claim whose record is gone ends as well, but without a flight.
void NewBeastBottomTableView::onClaimAnswered(engine::Payload) {
    // An answer holds every quest as the server now has it: the claims whose quest it shows taken were answered.
    const QuestDataManager& store = *QuestDataManager::getInstance();
    for (auto claimed = claimsOut.begin(); claimed != claimsOut.end();) {
        const auto record = store.getBeastUnlockQuestDataByUniqueSqlId(*claimed);
        if (record && record->getStatus() != kQuestTaken) {
            ++claimed;
            continue;
        }
        // Copied first, because erase invalidates the iterator that the id is read through.
        const int32_t questId = *claimed;
        claimed = claimsOut.erase(claimed);
        // Marked as flying before the wait is ended, so isClaiming has no gap in which the reward
        // would be offered again.
        if (record) flying.insert(questId);
        notify(claimAnswered(questId));
    }
    // After the loop, so that the rows are drawn from the settled state of all claims.
    for (NewBeastLineItem* row : game::ui::tableRows<NewBeastLineItem>(tableView)) row->onClickOKCallback({});
}

// Erased before the post: the dialog answers it by refilling the table, and the rows must then
// find the claim finished.
void NewBeastBottomTableView::onRewardFlown(int32_t questId) {
    flying.erase(questId);
    notify(note::kUiBeastUnlockQuestRewardGet);
}

// Redraws the present rows in place without a reload, so the table's cells stay as they are. A row
// whose quest has no record any more is left alone.
void NewBeastBottomTableView::refreshRows() {
    for (NewBeastLineItem* row : game::ui::tableRows<NewBeastLineItem>(tableView)) {
        const auto record = QuestDataManager::getInstance()->getBeastUnlockQuestDataByUniqueSqlId(row->getQuestId());
        if (record) row->updateItem(record, row->getIndex(), origin);
    }
}

// An empty list is ignored and the present rows stay; otherwise the quests are replaced in the
// order given, and ids without a record are dropped.
void NewBeastBottomTableView::updateItems(const std::vector<int32_t>& ids, engine::Vec2 flyTo) {
    if (ids.empty()) return;
    origin = flyTo;
    quests.clear();
    const QuestDataManager& store = *QuestDataManager::getInstance();
    for (const int32_t id : ids) {
        if (const auto record = store.getBeastUnlockQuestDataByUniqueSqlId(id)) quests.push_back(record);
    }
    if (tableView) tableView->reloadData();
}

engine::Size NewBeastBottomTableView::tableCellSizeForIndex(engine::TableView* /*table*/, int32_t /*index*/) {
    return {NewBeastLineItem::kRowWidth, kRowHeight};
}

int32_t NewBeastBottomTableView::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<int32_t>(quests.size());
}

engine::TableViewCell* NewBeastBottomTableView::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    if (auto* row = game::ui::tableRow<NewBeastLineItem>(table, index, quests, &cell)) {
        row->setCustomTag(quests[index]->getId());
        // Has to come before updateItem, which asks the list whether this quest's claim waits or
        // flies.
        row->setList(this);
        row->updateItem(quests[index], index, origin);
    }
    return cell;
}
