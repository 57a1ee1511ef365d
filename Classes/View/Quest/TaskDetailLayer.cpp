/*
 * Shows one city quest as a scrolling page with its tip, description, rewards and claim button.
 * The outer screen first loads two sprite sheets and keeps the wanted page as a pending action;
 * when they are in, it creates the content layer once and hands it the quest, or has it follow the
 * first recommended one. Each fill of the content lays the page out again from the top, because
 * the description's height moves everything under it. A claim marks the button busy, and the next
 * quest update then leads back to the quest list.
 */
#include "Classes/View/Quest/TaskDetailLayer.h"

#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/Quest/QuestDetail.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Quest/QuestWidgets.h"
#include "Classes/View/Quest/TaskLayer.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Events.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Text.h"

namespace {

/// Posted when a claim's wait ends without its answer: its refusal or its 30 seconds.
constexpr char kDetailClaimLost[] = "task_detail_claim_lost";
constexpr char kDetailTitle[] = "150200";
constexpr char kDetailTip[] = "new/mission_new_21_1";
constexpr char kDetailDescription[] = "new/mission_new_12_1";
constexpr char kDetailRewards[] = "new/mission_new_14_1";
constexpr char kDetailRewardRow[] = "new/mission_new_15_1";
constexpr char kDetailClaimPanel[] = "new/mission_new_06_1";
constexpr char kDetailItemSheetTexture[] = "plist/item-citybuff-0.pvr.ccz";
constexpr char kDetailItemSheetPlist[] = "plist/item-citybuff-0.plist";
// Data id of the hero experience row, by which a touch finds the row that opens the tip.
constexpr char kHeroXpRow[] = "heroxp";
constexpr int32_t kTaskDetailZOrder = 400;
constexpr int32_t kDetailMaskOpacity = 200;
/// Below the top of the area: the tip, and under it the description and the reward panel.
constexpr float kDetailTipDrop = 55;
constexpr float kDetailDescriptionHeight = 130;
constexpr float kDetailRewardsTop = 120;
constexpr float kDetailRewardsFrame = 65;
constexpr float kDetailClaimPanelY = 150;
constexpr int32_t kDetailCompleted = 1;

}  // namespace

// Amounts are raw here: the flag on the hero experience row tells the page to add the bonus when
// it writes the label. Badges stay empty except for items.
std::vector<QuestRewardRow> questRewardRows(const RewardContent& reward) {
    std::vector<QuestRewardRow> rows;
    if (reward.getEXP() > 0) rows.push_back({"hero_xp_icon", "", "900406", reward.getEXP(), true});
    if (reward.getPower() > 0) rows.push_back({"power_icon", "", "900410", reward.getPower(), false});
    for (const auto& [resource, amount] : reward.getResource()) {
        const auto tier = ResourceTierConfig::getResourceTierConfig(resource);
        // A resource without a tier entry has no icon or name to show, so it gets no row.
        if (amount > 0 && tier) rows.push_back({tier->getIcon(), "", tier->getName(), amount, false});
    }
    for (const RewardContent::ItemInfo& item : reward.getItemInfos()) {
        const auto desc = ItemDesc::getItemDesc(item.id);
        if (item.nums >= 1 && desc)
            rows.push_back({desc->getIconBg(), desc->getIconNum(), desc->getName(), item.nums, false});
    }
    return rows;
}

// The content.

TaskDetailInfoLayer::~TaskDetailInfoLayer() = default;

bool TaskDetailInfoLayer::init() {
    observe(this, note::kUiQuestInfoUpdated, &TaskDetailInfoLayer::onTaskInfoUpdated);
    observe(this, note::kUiQuestListUpdated, &TaskDetailInfoLayer::onQuestListUpdated);
    // With the flag cleared, a later quest update refills the page, as long as the quest is still
    // held, instead of closing it.
    observe(this, kDetailClaimLost, [this](engine::Payload) { claimSent = false; });
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    topBorder = getUIResourceMenuHeight();
    bottomBorder = kBottomRoom;
    const float area = areaHeight();
    setContentSize({width, area});
    // The scroll area starts above the bottom room, which is kept for the claim panel.
    setScrollArea({width, area}, {0, bottomBorder});
    const float top = area - kDetailTipDrop;
    addPoolWidget(container, &poolWidgets_, tipWidget, kDetailTip, {0, top});
    addPoolWidget(container, &poolWidgets_, descriptionWidget, kDetailDescription, {0, top - kDetailDescriptionHeight});
    // Taken before any quest's text is written, since updateTask measures growth against this
    // height.
    if (engine::Text* label = descriptionWidget ? ui_get_child_text(descriptionWidget, "Label_5") : nullptr)
        descriptionRoom = label->getContentSize().height;
    // The 250 is the description's 130 plus the 120 down to the rewards; updateTask replaces this
    // place once the rows are known.
    addPoolWidget(container, &poolWidgets_, rewardsWidget, kDetailRewards, {0, top - 250});
    fill(rewardsWidget, {Fill::key("Label_4", "150201")});
    // Hung on the layer rather than in the scrolling container, so the button stays put while the
    // page moves.
    addWidget(this, claimPanel, kDetailClaimPanel, {0, kDetailClaimPanelY});
    if (claimPanel) {
        engine::Widget* claimRow = ui_get_child_widget(claimPanel, "Panel_4");
        fill(claimPanel, {Fill::hidden("Panel_5"), Fill::shown("Panel_4")});
        fill(claimRow, {Fill::key("Button_3", "B100058")});
        claimButton = ui_get_child_widget(claimRow, "Button_3");
    }
    game::quest::addHeroXpTip(this, bonusPopup, height * 0.5f);
    dimMask = game::ui::addMask(this, visible);
    if (dimMask) {
        dimMask->setOpacity(kDetailMaskOpacity);
        dimMask->setVisible(false);
    }
    actualHeight = topBorder + bottomBorder;
    resize();
    return true;
}

// A missing quest, table row or reward leaves the page as it was, quest id included, so the button
// keeps claiming the quest that is on display.
void TaskDetailInfoLayer::updateTask(const std::shared_ptr<QuestData>& quest) {
    if (!quest) return;
    const auto detail = QuestDetail::getQuestDetail(quest->getId());
    const auto reward = quest->getRewardContent();
    if (!detail || !reward) return;
    questId = quest->getId();
    fill(tipWidget, {Fill::key("Label_4", detail->getQuestTip())});

    const float area = areaHeight();
    float descriptionHeight = kDetailDescriptionHeight;
    // The description grows by what its text needs beyond the room that the layout gives it, however often the
    // page is filled: measured against the text's last height, a second fill would shrink it back over the rewards.
    if (engine::Text* label = descriptionWidget ? ui_get_child_text(descriptionWidget, "Label_5") : nullptr) {
        game::ui::fill(descriptionWidget, {Fill::image("Image_4", detail->getIcon())});
        game::ui::setMultiLineText(label, detail->getDescription());
        // With a room of 40, a text 100 high gives 130 + 60 = 190, while one 30 high leaves 130.
        descriptionHeight += std::max(0.0f, label->getContentSize().height - descriptionRoom);
        const engine::Size size{descriptionWidget->getContentSize().width, descriptionHeight};
        if (engine::Widget* back = ui_get_child_widget(descriptionWidget, "Image_2")) back->setContentSize(size);
        descriptionWidget->setContentSize(size);
        // The position is the lower edge, so a taller description has to be set lower to keep its
        // top in place.
        descriptionWidget->setPositionY(area - kDetailTipDrop - descriptionHeight);
    }

    resetRewardItems();
    const std::vector<QuestRewardRow> rewards = questRewardRows(*reward);
    const size_t count = rewards.size();
    for (size_t i = 0; i < count; ++i) {
        const QuestRewardRow& line = rewards[i];
        engine::Widget* row = nullptr;
        // Rows stack downwards by their index: with an area of 800 and a description of 130, the
        // first stands at 800 - 130 - 120 - 52 = 498 and the second at 446.
        addPoolWidget(container, &poolWidgets_, row, kDetailRewardRow,
                      {0, area - descriptionHeight - kDetailRewardsTop - kRewardRowHeight * static_cast<float>(i + 1)});
        // A row that fails to load leaves its gap, since the other places depend on the index and
        // not on the rows made.
        if (!VERIFY(row)) continue;
        row->setName("Reward_" + std::to_string(i + 1));
        rewardRows.push_back(row);
        game::ui::setImage(row, "Image_5", line.icon);
        show_item_num_icon(row, line.badge);
        fill(row, {Fill::key("Label_8", line.name), Fill::text("Label_9", toThousandSeparatorString(line.amount)),
                   Fill::shown("Image_7", i + 1 < count)});
        if (!line.heroXp) continue;
        row->setDataId(kHeroXpRow);
        // Overwrites the raw amount that the fill above put into the same label.
        game::quest::showBoostedHeroXp(row, "Label_9", line.amount);
        game::quest::fillHeroXpTip(bonusPopup, line.amount);
    }
    const float rewardsHeight = static_cast<float>(count) * kRewardRowHeight + kDetailRewardsFrame;
    if (rewardsWidget) {
        rewardsWidget->setContentSize({rewardsWidget->getContentSize().width, rewardsHeight});
        if (engine::Widget* back = ui_get_child_widget(rewardsWidget, "Image_3"))
            back->setContentSize({back->getContentSize().width, static_cast<float>(count) * kRewardRowHeight});
        rewardsWidget->setPositionY(area - kDetailTipDrop - descriptionHeight - rewardsHeight);
    }
    // The full height that can be scrolled, both borders included: three rows and a plain
    // description make 156 + 130 + 120 + 245 = 651 plus the top border.
    actualHeight =
        static_cast<float>(count) * kRewardRowHeight + descriptionHeight + topBorder + bottomBorder + kDetailRewardsTop;
    resize();

    engine::Widget* claimRow = claimPanel ? ui_get_child_widget(claimPanel, "Panel_4") : nullptr;
    if (quest->getStatus() == kDetailCompleted && quest->getClaimed() == 0) {
        claimable = 1;
        fill(claimRow, {Fill::key("Button_3", "B100058"), Fill::bright("Button_3", true)});
    } else {
        claimable = 0;
        fill(ui_get_child_widget(claimPanel, "Panel_5"), {Fill::key("Button_3", "B100058")});
        fill(claimRow, {Fill::bright("Button_3", false)});
    }
}

// The flag is set once and stays, so the list is requested once but later list updates still move
// the page to the first recommended quest.
void TaskDetailInfoLayer::updateRecommanded() {
    if (recommendedMode) return;
    recommendedMode = true;
    showBusy(this, {.reply = note::kUiQuestListUpdated}, dimMask);
    UserManager::getInstance()->doGetQuestList();
}

void TaskDetailInfoLayer::onQuestListUpdated(engine::Payload) {
    if (!recommendedMode) return;
    const auto& recommended = QuestDataManager::getInstance()->getRecommendQuests();
    if (!recommended.empty()) updateTask(recommended.front());
}

void TaskDetailInfoLayer::onTaskInfoUpdated(engine::Payload) {
    // The claim's answer, or a late one after its wait: a quest that the game no longer holds has been claimed, and
    // its page gives way to the list rather than offer the claim again.
    const auto quest = QuestDataManager::getInstance()->getQuestData(questId);
    // Two ways lead out: the awaited answer to a claim, and an update after which the shown quest
    // is gone. Otherwise the update refills the page.
    if (claimSent || !quest) {
        claimSent = false;
        MainScene* scene = UIManager::getInstance()->getMainScene();
        if (!scene) return;
        // The list is refreshed and shown before this page closes, and the handler then returns
        // without touching the page again.
        if (TaskLayer* quests = scene->getTaskLayer()) quests->updateTask();
        scene->showTaskLayer();
        scene->closeTaskDetailLayer();
        return;
    }
    updateTask(quest);
}

// The tip opens on the press, not on the click: it stands at the finger's height until onClick or
// a scroll hides it.
bool TaskDetailInfoLayer::touchesBegan(const engine::Touches& touches, engine::Event* event) {
    ScrollLayer::touchesBegan(touches, event);
    if (touches.empty() || !bonusPopup) return true;
    const engine::Touch* touch = touches.front();
    for (engine::Widget* row : rewardRows) {
        if (row->getDataId() != kHeroXpRow || !ui_child_is_clicked(row, "Label_9", touch)) continue;
        bonusPopup->setPositionY(convertToNodeSpace(touch->getLocation()).y);
        bonusPopup->setVisible(true);
        break;
    }
    return true;
}

bool TaskDetailInfoLayer::touchesMoved(const engine::Touches& touches, engine::Event* event) {
    const bool taken = ScrollLayer::touchesMoved(touches, event);
    if (isMoving() && bonusPopup) bonusPopup->setVisible(false);
    return taken;
}

bool TaskDetailInfoLayer::onClick(engine::Touch* touch) {
    if (bonusPopup) bonusPopup->setVisible(false);
    if (!claimButton || !ui_is_clicked(claimButton, touch)) return false;
    // A tap on the button is taken even when nothing can be claimed, but then sends nothing.
    if (claimable == 1) onClaimButtonClicked(questId);
    return true;
}

// The busy mark is the guard: a refused claim or 30 seconds give the button back for another try, and the page no
// longer closes on the next answer that is not the claim's.
void TaskDetailInfoLayer::onClaimButtonClicked(int32_t id) {
    if (isBusy(claimButton)) return;
    // Set before the request goes out, so the answer is recognised as the claim's.
    claimSent = true;
    showBusy(claimButton,
             BusyNotifications{
                 .reply = note::kUiQuestInfoUpdated, .errorRelay = kDetailClaimLost, .timeoutRelay = kDetailClaimLost});
    UserManager::getInstance()->doQuestClaimReward(id);
}

void TaskDetailInfoLayer::resetRewardItems() {
    for (engine::Widget* row : rewardRows) {
        // The row leaves the pool's list first; once removed from its parent it may be freed, and
        // the pool would be left with a dead pointer.
        std::erase(poolWidgets_, row);
        row->removeFromParent();
    }
    rewardRows.clear();
}

// The screen.

TaskDetailLayer::~TaskDetailLayer() = default;

bool TaskDetailLayer::init() {
    setContentSize(visibleSize_);
    addUIMenu(kDetailTitle);
    game::ui::addPanelFrame(this, rootWidget, visibleSize_);
    return true;
}

// The action holds its own share of the quest, which keeps it alive until the sheets are in. A
// second call before then replaces the action, so the last quest asked for is shown.
void TaskDetailLayer::updateTask(const std::shared_ptr<QuestData>& quest) {
    const auto show = [this, quest] {
        initInfoLayer();
        if (infoLayer) infoLayer->updateTask(quest);
    };
    if (sheetsLoaded) {
        show();
        return;
    }
    tryLoadingPlist();
    pendingShow = show;
}

void TaskDetailLayer::updateRecommanded() {
    const auto show = [this] {
        initInfoLayer();
        if (infoLayer) infoLayer->updateRecommanded();
    };
    if (sheetsLoaded) {
        show();
        return;
    }
    tryLoadingPlist();
    pendingShow = show;
}

void TaskDetailLayer::tryLoadingPlist() {
    sheetsLoaded = false;
    sheetLoader = std::make_shared<AsyncImagesLoader>(
        std::vector<std::string>{game::quest::kTaskSheetTexture, kDetailItemSheetTexture},
        std::vector<std::string>{game::quest::kTaskSheetPlist, kDetailItemSheetPlist},
        [this] { loadingResourceFinished(); });
}

void TaskDetailLayer::loadingResourceFinished() {
    sheetsLoaded = true;
    pendingShow();
}

// Called before each fill; only the first call creates the layer, so later quests reuse it with
// its observers and tip.
void TaskDetailLayer::initInfoLayer() {
    if (infoLayer) return;
    infoLayer = TaskDetailInfoLayer::create();
    if (!VERIFY(infoLayer)) return;
    infoLayer->setAnchorPoint(engine::anchors::kBottomLeft);
    infoLayer->setPosition({0, 0});
    infoLayer->setContentSize({visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight()});
    game::ui::hangInChain(this, infoLayer, kTaskDetailZOrder);
    infoLayer->onShow();
}

// Works once the screen hangs directly under the main scene; under any other parent it gives null.
MainScene* TaskDetailLayer::getMainScene() {
    auto* scene = dynamic_cast<MainScene*>(getParent());
    VERIFY(scene);
    return scene;
}
