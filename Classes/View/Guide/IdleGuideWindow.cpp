#include "Classes/View/Guide/IdleGuideWindow.h"

#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Constants/Names/TutorialNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ui/Images.h"
#include "Classes/Constants/ui/Text.h"
#include "Classes/Constants/ui/WidgetUtil.h"
#include "Classes/Constants/ui/Widgets.h"
#include "Classes/Plugin/Extension/LanguageDownloaderNode.h"

namespace {

constexpr const char* kPortrait = "lord_quilvar.png";
constexpr float kTextPollSeconds = 1.0f;

bool hasText(const std::string& key) { return LanguageConfig::getInstance()->hasString(key); }

}  // namespace

IdleGuideWindow::~IdleGuideWindow() {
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
    if (!layout_) return;
    switch (row_->getTypeShow()) {
        case IdleGuideShowType::Dialogue: return updateDialogue();
        case IdleGuideShowType::Reward:
        case IdleGuideShowType::Gift: return updateReward();
        default: return;
    }
}

void IdleGuideWindow::initWindow() {
    if (layout_) return;
    addWidget(this, layout_, kLayout);
    if (!layout_) return;
    game::ui::setImage(layout_, "Image_w", kPortrait);
    setContentSize(layout_->getContentSize());
}

void IdleGuideWindow::updateDialogue() {
    engine::Widget* story = ui_get_child_widget(layout_, "Panel_2");
    if (story) story->setVisible(true);
    if (engine::Widget* reward = ui_get_child_widget(layout_, "Panel_3")) reward->setVisible(false);
    if (hasText(row_->getContent())) return showDialogueText();
    LanguageDownloaderNode::setText(story, "Label_text1", row_->getContent(), row_->getContent(), true);
    schedule(&IdleGuideWindow::updateDialogueText, kTextPollSeconds);
}

void IdleGuideWindow::updateDialogueText(float) {
    if (row_ && hasText(row_->getContent())) showDialogueText();
}

void IdleGuideWindow::showDialogueText() {
    engine::Widget* story = ui_get_child_widget(layout_, "Panel_2");
    // The scrolling text box shows the whole story; until it exists the panel's own label carries the text.
    // TODO(AllianceNewsAnnouncementScrollLayer): once per window create(), add as child, show, enable, onShow(), then
    // updateLayer(text, layout height - 356, 56, 300, 120, (239, 0), white) and hide "Panel_2" / "Label_text1".
    if (!textShown_ && story) game::ui::setText(story, "Label_text1", row_->getContent());
    textShown_ = true;
    unschedule(&IdleGuideWindow::updateDialogueText);
}

void IdleGuideWindow::updateReward() {
    engine::Widget* reward = ui_get_child_widget(layout_, "Panel_3");
    if (reward) reward->setVisible(true);
    if (engine::Widget* story = ui_get_child_widget(layout_, "Panel_2")) story->setVisible(false);
    LanguageDownloaderNode::setText(reward, "Label_text1", row_->getContent(), row_->getContent(), true);
    engine::Widget* itemBox = ui_get_child_widget(layout_, "Panel_11");
    if (itemBox) itemBox->setVisible(false);
    const auto& content = row_->getRewardContent();
    const auto& items = content ? content->getItemInfos() : std::vector<RewardContent::ItemInfo>{};
    if (!items.empty()) {
        if (const ItemDesc::Ptr item = ItemDesc::getItemDesc(items.front().id)) {
            if (itemBox) itemBox->setVisible(true);
            game::ui::setImage(layout_, "Image_icon", item->getIconBg());
            show_item_num_icon(ui_get_child_widget(layout_, "Image_icon"), item->getIconNum());
            LanguageDownloaderNode::setText(layout_, "Label_name", item->getName(), item->getName(), false);
        }
    }
    game::ui::setButtonText(reward ? reward : layout_, "Button_ok", row_->getButton());
}

bool IdleGuideWindow::onClickAndClose(engine::Touch* touch) {
    if (!isVisible() || !row_) return false;
    if (row_->isDialogue()) return true;
    return ui_is_clicked(ui_get_child_widget(layout_, "Button_close"), touch) ||
           ui_is_clicked(ui_get_child_widget(layout_, "Button_ok"), touch);
}

bool IdleGuideWindow::onClickAndStay(engine::Touch*) { return false; }
