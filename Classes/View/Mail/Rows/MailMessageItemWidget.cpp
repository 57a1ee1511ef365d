/*
 * Shows a message or a load-more button in one row, swapping between a layout built in `init` and
 * one built on first need. The height follows the text: `getItemHeight` measures it without a row,
 * on a layout shared by the process, and `updateItem` works it out again on the row's own label.
 * Both go through `setMessageText` and use the same sum, so a change to one belongs in the other
 * too, or the two heights differ.
 */
#include "Classes/View/Mail/Rows/MailMessageItemWidget.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Core/Singleton.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr engine::Color kMessageRowTint{150, 150, 150};

/// The message layout that measures texts, loaded once.
struct MessageRowTemplate {
    engine::Ref<engine::Widget> layout;
};

void setMessageText(engine::Widget* layout, const std::string& text) {
    engine::Text* label = ui_get_child_text(layout, "Label_9");
    if (!VERIFY(label)) return;
    // The width is set before the text because both callers read the label's height straight
    // afterwards, and that height depends on where lines wrap at 561.
    label->setTextAreaSize({MailMessageItemWidget::kTextWidth, 0});
    game::ui::setMultiLineText(label, text, {.raw = true});
}

}  // namespace

MailMessageItemWidget::~MailMessageItemWidget() = default;

bool MailMessageItemWidget::init() {
    if (!engine::Widget::init()) return false;
    createWidget(ui_, kMessageLayout);
    if (VERIFY(ui_)) {
        addChild(ui_);
        if (engine::Widget* frame = ui_get_child_widget(ui_, "Image_3")) frame->setColor(kMessageRowTint);
        fill({Fill::hidden("Image_10")});
        ui_->setContentSize({kRowWidth, kRowHeight});
    }
    setAnchorPoint({0, 0});
    setContentSize({kRowWidth, kRowHeight});
    return true;
}

float MailMessageItemWidget::getItemHeight(const Item& item) {
    if (item.type == kMore) return kMoreHeight;
    auto& shared = engine::processState<MessageRowTemplate>();
    if (!shared.layout) {
        engine::Widget* layout = nullptr;
        createWidget(layout, kMessageLayout);
        if (!VERIFY(layout)) return kRowHeight;
        shared.layout = layout;
    }
    // The shared label still holds the last text measured, so it is filled anew before each
    // reading. A label 60 high gives 94 + 60 = 154.
    setMessageText(shared.layout.get(), item.content);
    const engine::Text* label = ui_get_child_text(shared.layout.get(), "Label_9");
    return kRowHeight + (label ? label->getContentSize().height : 0);
}

void MailMessageItemWidget::updateItem(const Item& item) {
    item_ = item;
    if (ui_) ui_->setVisible(false);
    if (item.type == kMore) {
        if (!more_) {
            createWidget(more_, kMoreLayout);
            if (!VERIFY(more_)) return;
            more_->setEnabled(false);
            more_->setTouchEnabled(false);
            addChild(more_);
        }
        more_->setVisible(true);
        fill(more_, {Fill::key("Button_5", "B100176"), Fill::bright("Button_5", true)});
        setContentSize(more_->getContentSize());
        return;
    }
    if (more_) {
        // The pointer is cleared together with the removal, because `onClick` and the branch above
        // take a non-null `more_` for a live layout.
        more_->removeFromParent();
        more_ = nullptr;
    }
    if (!ui_) return;
    ui_->setVisible(true);
    fill({Fill::text("Label_6", tr(item.title.text)), Fill::text("Label_7", tr(item.title.timeText))});
    setMessageText(ui_, item.content);
    const engine::Text* label = ui_get_child_text(ui_, "Label_9");
    const float height = kRowHeight + (label ? label->getContentSize().height : 0);
    ui_->setContentSize({kRowWidth, height});
    setContentSize({kRowWidth, height});
}

bool MailMessageItemWidget::onClick(engine::Touch* touch) {
    if (!more_ || !more_->isVisible()) return false;
    engine::Widget* button = ui_get_child_widget(more_, "Button_5");
    if (!button || !ui_is_clicked(button, touch) || !button->isBright() || isBusy(button)) return false;
    // The mark goes up before the action runs, so that `isBusy` above turns away further taps.
    // With an empty `moreReply` no mark is set here.
    if (!moreReply.empty()) showBusy(button, moreReply);
    onMore();
    return true;
}
