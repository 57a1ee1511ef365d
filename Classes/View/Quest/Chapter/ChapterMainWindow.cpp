/*
 * Shows the current chapter's quests and rewards in the city and sends the player's claims, guides
 * and purchases on their way. Opening it hides the panels, starts to observe quest changes and
 * asks for the list; each change then runs refreshView, which fills the rows and panels again from
 * QuestDataManager. The refresh leaves status, guide and quest id on each row's button, and the
 * touch handler works from those values alone. It also decides whether the chapter's own claim and
 * its paid extra can be pressed.
 */
#include "Classes/View/Quest/Chapter/ChapterMainWindow.h"

#include <algorithm>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/PriceListConfig.h"
#include "Classes/Config/Quest/ChapterQuestDesc.h"
#include "Classes/Config/Quest/ChapterRewardDesc.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/PayController.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Guide/NewTutorialLayer.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Quest/Chapter/ChapterFlow.h"
#include "Classes/View/Recharge/PurchaseButtons.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/ListView.h"

namespace {

constexpr char kCityChapterLayout[] = "new/guide_003_1";
constexpr char kCityChapterPicture[] = "qiandao_bg_01";
// Sent in place of a quest's unique id to claim the reward of the chapter itself.
constexpr int32_t kCityChapterOwnReward = -1;
// Go and claim equal the quest statuses 0 and 1, which is why refreshView can store a status
// directly as the button's tag.
constexpr int32_t kCityChapterGo = 0;
constexpr int32_t kCityChapterClaim = 1;

/// 100 x progress / target, and 0 for a target of 0 or less.
float progressPercent(int32_t progress, const std::string& target) {
    // The target comes as text: 3 of "4" gives 75, and 9 of "4" would give 225 but is held at 100.
    const int32_t total = string_to_long(target);
    if (total <= 0) return 0;
    return std::clamp(100.0f * static_cast<float>(progress) / static_cast<float>(total), 0.0f, 100.0f);
}

}  // namespace

ChapterMainWindow::~ChapterMainWindow() = default;

bool ChapterMainWindow::init() {
    if (!UIWidget::init()) return false;
    if (!(root = loadLayout(this, kCityChapterLayout))) return false;
    setContentSize(root->getContentSize());
    observe(this, note::kChapterQuestDataChange, &ChapterMainWindow::onChapterQuestDataChange);
    // The panels stay hidden until a refresh finds the chapter's row, so the layout's placeholder
    // content does not show while the list is on its way.
    fill({Fill::hidden("Panel_2"), Fill::hidden("Panel_3"), Fill::hidden("Panel_4"), Fill::hidden("Image_1"),
          Fill::hidden("Image_2")});
    if (engine::Widget* panel = child("Panel_4")) {
        claimButton = ui_get_child_widget(panel, "Button_2");
        buyButton = ui_get_child_widget(panel, "Button_3");
    }
    VERIFY(claimButton);
    // The mark waits over the window's middle until the list comes, or gives up after 30 seconds.
    showBusy(root, note::kChapterQuestDataChange);
    // Asked last, when the observer and the waiting mark are both in place, so that the reply
    // finds them however soon it comes.
    UserManager::getInstance()->doGetChapterQuestList();
    return true;
}

void ChapterMainWindow::onChapterQuestDataChange(engine::Payload) { refreshView(); }

void ChapterMainWindow::refreshView() {
    TutorialUIManager::getInstance()->forceUpdateTutorial();
    QuestDataManager* data = QuestDataManager::getInstance();
    const int32_t grade = data->getCurrentChapterQuestGrade();
    const auto chapter = ChapterRewardDesc::getChapterRewardDesc(grade);
    if (!chapter) return;
    // The buttons are collected anew on every refresh; without this a second refresh would list
    // the same button twice, and one whose quest is done would remain.
    questButtons.clear();
    fill({Fill::key("Label_top", chapter->getName()), Fill::shown("Image_1"), Fill::shown("Panel_2")});
    ImageDownloaderNode::downloadImage(root, "Image_1", chapter->getImage(), kCityChapterPicture, false);

    engine::Widget* rows = child("Panel_2");
    // Only a quest in progress (status 0) turns this off. Statuses 2, 1, 2 leave the chapter ready
    // although one quest still waits for its claim; 2, 0, 2 do not.
    bool ready = true;
    int32_t t = 0;
    for (const auto& row : ChapterQuestDesc::getChapterQuestsDesc(grade)) {
        ++t;
        const auto quest = data->getChapterQuestDataByQuestId(row->getId(), grade);
        // The row number is appended to the panel's name, counting from 1: the third quest is
        // drawn in "Panel_23".
        engine::Widget* line = rows ? ui_get_child_widget(rows, "Panel_2" + std::to_string(t)) : nullptr;
        // Comes before the skip below, so a quest in progress holds the chapter back even if the
        // layout has no line for it.
        if (quest && quest->getStatus() == 0) ready = false;
        if (!quest || !line) continue;
        const int32_t status = quest->getStatus();
        // Both buttons and the done label are hidden first, and the status then brings back at
        // most one of them, so nothing of an earlier status remains after a refresh.
        fill(line, {Fill::key("Label_1", row->getName()),
                    Fill::text("Label_3", std::to_string(quest->getParam()) + "/" + row->getPara2()),
                    Fill::percent("ProgressBar_1", progressPercent(quest->getParam(), row->getPara2())),
                    Fill::hidden("Button_1"), Fill::hidden("Button_4"), Fill::hidden("Label_2")});
        engine::Widget* button = nullptr;
        if (status == 2) {
            fill(line, {Fill::key("Label_2", "208201")});
        } else if (status == kCityChapterClaim) {
            fill(line, {Fill::key("Button_4", "B100058")});
            button = ui_get_child_widget(line, "Button_4");
        } else if (status == kCityChapterGo) {
            fill(line, {Fill::key("Button_1", "B100071")});
            button = ui_get_child_widget(line, "Button_1");
        }
        if (!button) continue;
        // These three values are all that onClickAndClose knows of the quest: what to do, which
        // guide to show and which unique id to claim.
        button->setTag(status);
        button->setDataId(row->getGuideX());
        button->setDataIndex(quest->getId());
        questButtons.push_back(button);
    }
    readyForReward = ready;

    fill({Fill::shown("Panel_3")});
    engine::Widget* rewards = child("Panel_3");
    fill(rewards, {Fill::key("Label_4", "208200")});
    auto* lockedList = dynamic_cast<engine::ListView*>(ui_get_child_widget(rewards, "ListView_1"));
    auto* readyList = dynamic_cast<engine::ListView*>(ui_get_child_widget(rewards, "ListView_2"));
    engine::Widget* itemTemplate = lockedList ? ui_get_child_widget(lockedList, "Panel_d") : nullptr;
    // Taken on the first refresh only. The template comes from the locked list but serves both
    // lists, whichever of them is filled.
    if (itemTemplate && !templateItem_) {
        // The template leaves the list, which refills from it.
        templateItem_ = itemTemplate;
        // The Ref has to hold the item before it is removed, since the parent's hold may be the
        // last one.
        itemTemplate->removeFromParent();
    }
    engine::Widget* claimPanel = child("Panel_4");
    if (ready) {
        fill({Fill::shown("Panel_4")});
        fill(rewards, {Fill::shown("ListView_2"), Fill::hidden("ListView_1")});
        fill(claimPanel, {Fill::key("Button_2", "B100058")});
        const auto price = PriceListConfig::getPriceListConfig(chapter->getProductId());
        // The extra needs a nonzero amount, a price row for its product and the button itself; if
        // one is missing, the claim button stands alone.
        if (chapter->getMoreNum() != 0 && price && buyButton) {
            // Kept in members because the purchase starts later, from a touch, when the chapter's
            // row is no longer at hand.
            buyExchange = chapter->getMoreExchange();
            buyProduct = chapter->getProductId();
            buyPrice = price->getDollar();
            buyButton->setTag(buyExchange);
            buyButton->setDataId(buyProduct);
            fill(claimPanel,
                 {Fill::text("Label_5", tr("208202", chapter->getMoreNum())),
                  Fill::text("Button_3", PayController::getInstance()->getLocalPrice(buyProduct, buyPrice))});
            game::store::showPurchase(buyButton, buyProduct);
        } else {
            // The button is looked up only in init, so after this the window offers no purchase
            // again, and the touch handler sees null and starts none.
            buyButton = nullptr;
            fill(claimPanel, {Fill::hidden("Label_5"), Fill::hidden("Button_3")});
            // With the buy button gone, the claim button moves to the middle: x = 300 in a panel
            // 600 wide.
            if (claimButton && claimPanel) claimButton->setPositionX(claimPanel->getContentSize().width / 2);
        }
    } else {
        fill({Fill::hidden("Panel_4")});
        fill(rewards, {Fill::shown("ListView_1"), Fill::hidden("ListView_2")});
    }
    const auto reward = data->getChapterRewardContent();
    // Without reward content an empty list is passed, which still clears the rows of an earlier
    // refresh.
    game::chapter::fillDigitRewardList(ready ? readyList : lockedList, templateItem_.get(),
                                       reward ? reward->getRewardInfos() : std::vector<RewardContent::RewardInfo>{});
}

// Quest buttons are tried first, then the close button, then the claim panel. A hit on a quest
// button returns true even when there is no tutorial layer to show its guide.
bool ChapterMainWindow::onClickAndClose(engine::Touch* touch) {
    for (engine::Widget* button : questButtons) {
        if (!ui_is_clicked(button, touch) || !button->isVisible()) continue;
        // The data index holds the unique id that refreshView put there, not the row's place in
        // the list.
        const auto uniqueId = static_cast<int32_t>(button->getDataIndex());
        if (button->getTag() == kCityChapterClaim) {
            UserManager::getInstance()->doGetChapterQuestReward(uniqueId);
        } else if (button->getTag() == kCityChapterGo) {
            if (NewTutorialLayer* tutorial = game::chapter::tutorialLayer())
                tutorial->showGuideById(string_to_long(button->getDataId()), 0);
        }
        return true;
    }
    engine::Widget* claimPanel = child("Panel_4");
    // The claim panel's buttons are tested only while readyForReward holds, so a touch over the
    // hidden panel cannot claim the chapter.
    return onClicks(touch, {{"Button_close"}}) ||
           (readyForReward &&
            onClicks(
                claimPanel, touch,
                {{"Button_2", "", [] { UserManager::getInstance()->doGetChapterQuestReward(kCityChapterOwnReward); }},
                 {"Button_3", "", [this] {
                      if (buyButton) startBuy();
                  }}}));
}

// The purchase itself sits in the callback handed to buyFrom, and reads the exchange, product and
// price saved by the last refresh that offered the extra.
void ChapterMainWindow::startBuy() {
    game::store::buyFrom(buyButton, buyProduct, [this] {
        VAZIZO::getInstance()->startCashBuy(std::to_string(buyExchange), buyProduct, buyPrice);
    });
}
