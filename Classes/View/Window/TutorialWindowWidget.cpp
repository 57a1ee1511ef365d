#include "Classes/View/Window/TutorialWindowWidget.h"

#include <array>

#include "Classes/Constants/Guard.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"

namespace {

constexpr std::array<const char*, 6> kPagePanels{"Panel_20", "Panel_21", "Panel_22",
                                                 "Panel_23", "Panel_24", "Panel_25"};

}  // namespace

bool TutorialWindowWidget::init() {
    if (!engine::Widget::init()) return false;
    addWidget(this, layout_, kLayout);
    if (!layout_) return false;
    setContentSize(layout_->getContentSize());
    for (const char* name : kPagePanels) pagePanels_.push_back(ui_get_child_widget(layout_, name));
    pages_ = {
        {"302500", "302501", "player_q1"}, {"302502", "302503", "player_q2"}, {"302504", "302505", "player_q3"},
        {"302506", "302507", "player_q4"}, {"302508", "302509", "player_q5"}, {"302510", "302511", "player_q6"},
    };
    showPage(0);
    scheduleUpdate();
    return true;
}

void TutorialWindowWidget::showPage(int32_t index) {
    const auto count = static_cast<int32_t>(pages_.size());
    currentPage_ = ((index % count) + count) % count;
    for (engine::Widget* panel : pagePanels_) {
        engine::Widget* dot = ui_get_child_widget(panel, "Image_a");
        if (VERIFY(dot)) dot->setVisible(false);
    }
    engine::Widget* dot = ui_get_child_widget(pagePanels_[currentPage_], "Image_a");
    if (VERIFY(dot)) dot->setVisible(true);
    const Info& page = pages_[currentPage_];
    game::ui::setImage(layout_, "Image_pic", page.image);
    if (VERIFY(ui_get_child_text(layout_, "Label_text"))) game::ui::setText(layout_, "Label_text", page.textKey);
    if (VERIFY(ui_get_child_text(layout_, "Label_top"))) game::ui::setText(layout_, "Label_top", page.titleKey);
}

int32_t TutorialWindowWidget::nextPageIndex() {
    const auto count = static_cast<int32_t>(pages_.size());
    currentPage_ = (currentPage_ + count + 1) % count;
    return currentPage_;
}

int32_t TutorialWindowWidget::prevPageIndex() {
    const auto count = static_cast<int32_t>(pages_.size());
    currentPage_ = (currentPage_ + count - 1) % count;
    return currentPage_;
}

bool TutorialWindowWidget::onClickAndClose(engine::Touch* touch) {
    return ui_child_button_is_clicked(layout_, "Button_close", touch);
}

bool TutorialWindowWidget::onClickAndStay(engine::Touch* touch) {
    if (ui_child_button_is_clicked(layout_, "Button_left", touch)) {
        showPage(prevPageIndex());
        return true;
    }
    if (ui_child_button_is_clicked(layout_, "Button_right", touch)) {
        showPage(nextPageIndex());
        return true;
    }
    return false;
}
