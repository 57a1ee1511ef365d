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
#include "Classes/Data/User/UserDataManager.h"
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
#include "Classes/View/Widget/CreateNoThrow.h"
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
constexpr size_t kQuestLongTitle = 30;
constexpr float kQuestLongTitleWidth = 305;
constexpr int32_t kQuestLongTitleSize = 18;
constexpr engine::Color kQuestCountdownRed{255, 60, 60, 255};
constexpr int32_t kQuestStarted = 0;
constexpr int32_t kQuestReady = 1;
constexpr int32_t kQuestTaken = 2;
constexpr float kQuestSecond = 1.0f;
constexpr int32_t kQuestFlyZOrder = 1000;
constexpr float kQuestFlyIconZ = 11;
constexpr float kQuestFlyZ = 10;

void postQuestLeads() {
    const int32_t value = 1;
    engine::NotificationCenter::getInstance()->post(note::kBeastUnlockClickItemNotice, &value);
}

int32_t& claimingQuest() { return UserDataManager::getInstance()->beastQuestRewardId; }

}  // namespace

// ---- A quest -------------------------------------------------------------------------------------------------------

NewBeastLineItem* NewBeastLineItem::create() { return createNoThrow<NewBeastLineItem>(); }

bool NewBeastLineItem::init() {
    if (!UIWidget::init()) return false;
    if (!loadLayout(this, kQuestRowLayout)) return false;
    setContentSize({kRowWidth, ui_->getContentSize().height});
    observe(this, note::kUiBeastClickGetrewardStatusUpdated, &NewBeastLineItem::onClickOKCallback);
    observe(this, note::kBeastUnlockClaimFailed, &NewBeastLineItem::onClaimFailed);
    return true;
}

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
    unschedule(&NewBeastLineItem::updatePerSecond);
    const int32_t progress = record->getParam();
    const int32_t total = desc->getTotal();

    ImageDownloaderNode::downloadImage(ui_, "Image_icon", desc->getIcon(), kQuestIconPlaceholder);
    std::string title = tr(desc->getName());
    if (title.find("{0}") != std::string::npos) title = tr(desc->getName(), toThousandSeparatorString(total));
    const std::string shown = string_printf("%s(%d/%s)", title, progress, toThousandSeparatorString(total));
    if (auto* label = child<engine::Text>("Label_18"); label && shown.size() >= kQuestLongTitle) {
        label->setFontSize(kQuestLongTitleSize);
        label->setAutoSize(false);
        label->setTextAreaSize({kQuestLongTitleWidth, 0});
        label->setAlignment(engine::TextAlign::Left);
        game::ui::setMultiLineText(label, shown, {.raw = true});
    } else {
        fill({Fill::text("Label_18", shown)});
    }
    if (!child("Label_55")) return;
    fill({Fill::hidden("Button_12"), Fill::hidden("Button_19"), Fill::hidden("Button_21"), Fill::hidden("Button_22"),
          Fill::hidden("Label_43")});
    if (questType != kBoughtQuest) {
        if (status == kQuestTaken) {
            fill({Fill::shown("Button_12"), Fill::bright("Button_21", false), Fill::key("Label_55", "144563")});
        } else if (status == kQuestReady) {
            // A claim of this quest that is still out, or whose reward still flies, is not offered again.
            fill({Fill::shown("Button_21"), Fill::bright("Button_21", claimingQuest() != questId),
                  Fill::key("Label_55", "B100058")});
        } else if (status == kQuestStarted) {
            fill({Fill::shown("Button_22"), Fill::key("Label_55", "B100071")});
        }
        if (isCanShowNormalTaskCDTime()) showCountdown();
        return;
    }
    if (status == kQuestStarted) {
        // The pack's price shows once the store has named it.
        const auto price = game::store::specialBagPrice(kQuestPack);
        fill({Fill::shown("Label_55", price.has_value()), Fill::shown("Button_19"), Fill::bright("Button_19", true)});
        if (price) fill({Fill::text("Label_55", *price)});
    } else if (status == kQuestTaken) {
        fill({Fill::shown("Button_12"), Fill::key("Label_55", "144562"), Fill::bright("Button_19", false)});
        showCountdown();
    }
}

void NewBeastLineItem::showCountdown() {
    fill({Fill::text("Label_43", tr("303307", getTimestampDeviationString(endTime, true)))});
    if (auto* label = child<engine::Text>("Label_43")) label->setTextColor(kQuestCountdownRed);
    schedule(&NewBeastLineItem::updatePerSecond, engine::Timing(kQuestSecond));
}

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

void NewBeastLineItem::updatePerSecond(float /*seconds*/) {
    engine::Widget* label = child("Label_43");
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

bool NewBeastLineItem::onClick(engine::Touch* touch) {
    // The claim in progress is the store's, not the mark's: a row that the table recycles keeps no mark.
    engine::Widget* claim = child("Button_21");
    if (isBusy(claim) || claimingQuest() == questId) return true;
    return onClicks(
        touch, {{"Button_19", "",
                 [] {
                     // The dialog comes back when the purchase window or the store closes.
                     game::store::offerSpecialBag(
                         kQuestPack, engine::call([] {
                             queueMainSceneAction([](MainScene&) { NewBeastCageUnlockListDialog::showWindow(); });
                         }));
                     postQuestLeads();
                 }},
                {"Button_21", "",
                 [this, claim] {
                     // The reply uses the claim up: the button stays dim through the reward's flight.
                     fill({Fill::bright("Button_21", false)});
                     showBusy(claim, BusyNotifications{.reply = note::kUiBeastClickGetrewardStatusUpdated,
                                                       .afterError = note::kBeastUnlockClaimFailed,
                                                       .afterTimeout = note::kBeastUnlockClaimFailed});
                     UserManager::getInstance()->doGetBeastUnlockQuestReward(questId);
                     claimingQuest() = questId;
                 }},
                {"Button_22", "", [this] {
                     if (!desc || desc->getGuideX().empty()) return;
                     MainScene* scene = UIManager::getInstance()->getMainScene();
                     if (!scene) return;
                     scene->closeUILayers();
                     auto* guide = dynamic_cast<NewTutorialLayer*>(scene->getGuideLayer());
                     if (!guide) return;
                     guide->showTaskGuide(static_cast<int32_t>(std::strtol(desc->getGuideX().c_str(), nullptr, 10)));
                     postQuestLeads();
                 }}});
}

void NewBeastLineItem::onClickOKCallback(engine::Payload /*payload*/) {
    if (status == kQuestTaken && questType == kNormalQuest)
        fill({Fill::shown("Button_12"), Fill::key("Label_55", "144563"), Fill::hidden("Button_21"),
              Fill::bright("Button_21", false)});
    if (questId == claimingQuest()) showGetRewardAni();
}

void NewBeastLineItem::onClaimFailed(engine::Payload /*payload*/) {
    // A refused or unanswered claim lets another one start.
    if (questId != claimingQuest()) return;
    claimingQuest() = -1;
    if (status == kQuestReady) fill({Fill::bright("Button_21", true)});
}

void NewBeastLineItem::showGetRewardAni() {
    engine::Widget* icon = child("Image_icon");
    engine::Widget* well = child("Image_16");
    if (!icon || !well || questId != claimingQuest()) return;
    if (engine::Node* earlier = getChildByTag(kFlyTag)) earlier->removeFromParent();
    const engine::Vec2 target = convertToNodeSpace(origin);
    engine::Widget* flyWell = well->clone();
    engine::Widget* flyIcon = icon->clone();
    if (!flyWell || !flyIcon) return;
    flyWell->removeAllChildren();
    flyIcon->setPosition({flyWell->getContentSize().width * 0.5f, flyWell->getContentSize().height * 0.5f});
    flyIcon->setGlobalZOrder(kQuestFlyIconZ);
    flyWell->addChild(flyIcon, kQuestFlyZOrder);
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
    const engine::Vec2 end{game::ui::visibleSize().width * 0.5f - 40, target.y + 245};
    flyWell->runAction(
        engine::sequence({engine::spawn({engine::ease(engine::Easing::SineOut, engine::moveBy(kRise, rise)),
                                         engine::scaleBy(kRise, kRiseScale)}),
                          engine::delay(kPause),
                          engine::spawn({engine::ease(engine::Easing::SineIn, engine::moveTo(kFly, end)),
                                         engine::fadeOut(kFade), engine::scaleBy(kShrink, kShrinkScale)}),
                          engine::call([flyWell] {
                              claimingQuest() = -1;
                              notify(note::kUiBeastUnlockQuestRewardGet);
                              flyWell->removeAllChildren();
                              flyWell->removeFromParent();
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
    return true;
}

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
        row->updateItem(quests[index], index, origin);
    }
    return cell;
}
