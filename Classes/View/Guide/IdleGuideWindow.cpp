/*
 * Shows one idle-hint row, either as a scrolling story or as a reward panel. updateIdleGuide
 * stores the row, loads the layout on first use and picks the panel by the row's show type. A
 * story whose text is not in the language data yet is polled for and moves into the scrolling box
 * once it arrives. Later rows reuse the same layout and box.
 */
#include "Classes/View/Guide/IdleGuideWindow.h"

#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Constants/Names/TutorialNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/View/Alliance/News/AllianceNewsLayer.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/Widgets.h"

namespace {

constexpr const char* kPortrait = "lord_quilvar";
constexpr float kTextPollSeconds = 1.0f;
// Where the story scrolls: below the portrait's band, beside the portrait.
constexpr float kStoryTopGap = 356;
constexpr float kStoryBottom = 56;
constexpr float kStoryWidth = 300;
constexpr float kStoryHeight = 120;
constexpr engine::Vec2 kStoryPosition{239, 0};

bool hasText(const std::string& key) { return LanguageConfig::getInstance()->hasString(key); }

}  // namespace

IdleGuideWindow::~IdleGuideWindow() {
    // Sent from the destructor, so it does not depend on how the window was closed. findInstance
    // keeps it from being sent when the notification center no longer exists.
    if (engine::NotificationCenter::findInstance()) notify(note::kUiIdleGuideClose);
}

bool IdleGuideWindow::init() { return engine::Widget::init(); }

void IdleGuideWindow::updateIdleGuide(IdleGuideDesc::Ptr row) {
    row_ = std::move(row);
    doUpdateIdleGuide();
}

void IdleGuideWindow::doUpdateIdleGuide() {
    if (!row_) return;
    initWindow();
    if (!root()) return;
    switch (row_->getTypeShow()) {
        case IdleGuideShowType::Dialogue: return updateDialogue();
        case IdleGuideShowType::Reward:
        case IdleGuideShowType::Gift: return updateReward();
        default: return;
    }
}

void IdleGuideWindow::initWindow() {
    // A second row finds the root already loaded and does not load it again. The caller checks
    // root() afterwards, because loading can fail.
    if (root() || !loadLayout(this, kLayout)) return;
    fill({Fill::image("Image_w", kPortrait)});
    setContentSize(root()->getContentSize());
}

void IdleGuideWindow::updateDialogue() {
    fill({Fill::shown("Panel_2"), Fill::hidden("Panel_3")});
    if (hasText(row_->getContent())) return showDialogueText();
    LanguageDownloaderNode::setText(child("Panel_2"), "Label_text1", row_->getContent(), row_->getContent(), true);
    // Runs until showDialogueText unschedules it, so the story appears within about a second of
    // its text arriving.
    schedule(&IdleGuideWindow::updateDialogueText, kTextPollSeconds);
}

void IdleGuideWindow::updateDialogueText(float) {
    if (row_ && hasText(row_->getContent())) showDialogueText();
}

void IdleGuideWindow::showDialogueText() {
    // The scrolling text box shows the whole story, in the place of the panel's own label.
    if (!story_) {
        story_ = AllianceNewsAnnouncementScrollLayer::create();
        // Returning here leaves Panel_2 visible, and a running poll tries again at its next tick.
        if (!story_) return;
        addChild(story_);
        story_->setVisible(true);
        story_->setTouchChainEnabled(true);
        story_->onShow();
    }
    // With a layout 1136 high, the first number passed on is 1136 - 356 = 780.
    const float height = ui_ ? ui_->getContentSize().height : getContentSize().height;
    story_->updateLayer(tr(row_->getContent()), height - kStoryTopGap, kStoryBottom, kStoryWidth, kStoryHeight,
                        kStoryPosition, engine::colors::kWhite);
    fill({Fill::hidden("Panel_2")});
    textShown_ = true;
    unschedule(&IdleGuideWindow::updateDialogueText);
}

void IdleGuideWindow::updateReward() {
    engine::Widget* reward = child("Panel_3");
    fill({Fill::shown("Panel_3"), Fill::hidden("Panel_2"), Fill::hidden("Panel_11")});
    fill(reward, {Fill::key("Button_ok", row_->getButton())});
    LanguageDownloaderNode::setText(reward, "Label_text1", row_->getContent(), row_->getContent(), true);
    const auto& content = row_->getRewardContent();
    // The conditional yields a temporary vector, which the const reference keeps alive to the end
    // of the method.
    const auto& items = content ? content->getItemInfos() : std::vector<RewardContent::ItemInfo>{};
    const ItemDesc::Ptr item = items.empty() ? nullptr : ItemDesc::getItemDesc(items.front().id);
    // Panel_11 was hidden above, so a row without a known first item keeps just its text and
    // button.
    if (!item) return;
    fill({Fill::shown("Panel_11"), Fill::image("Image_icon", item->getIconBg())});
    show_item_num_icon(child("Image_icon"), item->getIconNum());
    LanguageDownloaderNode::setText(root(), "Label_name", item->getName(), item->getName(), false);
}

bool IdleGuideWindow::onClickAndClose(engine::Touch* touch) {
    if (!isVisible() || !row_) return false;
    // A story closes on a tap anywhere, a reward only on one of its two buttons.
    if (row_->isDialogue()) return true;
    return ui_is_clicked(child("Button_close"), touch) || ui_is_clicked(child("Button_ok"), touch);
}

bool IdleGuideWindow::onClickAndStay(engine::Touch*) { return false; }
