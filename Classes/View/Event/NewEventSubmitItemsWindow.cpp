/*
 * Lets the player choose with a slider how many of an owned item to hand in for points, and uses
 * that many on confirmation. Once init has found the widgets, setData supplies the item, its
 * points and the owned count. Each slider move goes through countAt to setSubmitCount, which
 * stores the count and rewrites the texts, and submit later sends that stored count.
 */
#include "Classes/View/Event/NewEventSubmitItemsWindow.h"

#include "Classes/Config/Event/ScoreDesc.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Text.h"

bool NewEventSubmitItemsWindow::init() {
    if (!engine::Widget::init()) return false;
    body_ = loadLayout(this, kLayout);
    if (!VERIFY(body_)) return false;
    setContentSize(body_->getContentSize());
    engine::Widget* cancelPanel = child("Panel_a");
    engine::Widget* confirmPanel = child("Panel_b");
    if (!VERIFY(cancelPanel && confirmPanel)) return false;
    // Both panels name their button Button_1 and their label Label_t, so each is looked up within
    // its own panel and not in the whole window.
    cancelButton_ = ui_get_child_widget(cancelPanel, "Button_1");
    confirmButton_ = ui_get_child_widget(confirmPanel, "Button_1");
    slider_ = child<engine::Slider>("Slider_1");
    if (!VERIFY(cancelButton_ && confirmButton_ && slider_)) return false;
    fill(cancelPanel, {Fill::key("Label_t", "B100034")});
    fill(confirmPanel, {Fill::key("Label_t", "A600000")});
    fill({Fill::key("Label_top", "2000107")});
    return true;
}

// Needs a successful init, as it uses slider_. The name, points and owned count are stored before
// setSubmitCount, which reads all three; the choice starts at everything owned.
void NewEventSubmitItemsWindow::setData(const std::shared_ptr<ScoreDesc>& desc, const int32_t& ownedCount) {
    if (!VERIFY(desc)) return;
    ownedCount_ = ownedCount;
    itemId_ = desc->getViewParam();
    itemName_ = desc->getName();
    if (const auto item = ItemDesc::getItemDesc(itemId_)) {
        // The second name stands in for an empty first one; if both are empty, the name from the
        // score description remains.
        const std::string name = item->getName().empty() ? item->getName2() : item->getName();
        if (!name.empty()) itemName_ = name;
    }
    pointsPerItem_ = desc->getPoint();
    setSubmitCount(ownedCount_);
    slider_->setTouchEnabled(true);
    slider_->setSwallowTouches(true);
    slider_->setEventCallback(
        [this](engine::Slider* slider, engine::Slider::EventType type) { onSliderPercentChanged(slider, type); });
}

int32_t NewEventSubmitItemsWindow::countAt(float percent, int32_t owned) {
    // Rounds down, then lifts 0 to 1: 33 percent of 250 is 82.5 and gives 82, 1 percent of 30 is
    // 0.3 and gives 1. In double the product is exact, so 100 percent gives the full owned count.
    const auto count = static_cast<int32_t>(static_cast<double>(percent) * owned / 100.0);
    return count == 0 ? 1 : count;
}

void NewEventSubmitItemsWindow::setSubmitCount(int32_t count) {
    chosenCount_ = count;
    const std::string chosen = toThousandSeparatorString(chosenCount_);
    fill({Fill::text("Label_19", tr("2000204", chosen, toThousandSeparatorString(ownedCount_)))});
    engine::Widget* panel = child("Panel_1");
    auto* text = child<engine::Text>("Label_18");
    if (!VERIFY(panel && text)) return;
    // Panel and text go back to their fixed sizes first, as this runs on every slider move and the
    // growth would otherwise add up. The panel then grows by what the text gained: from 40 to 60
    // makes it 20 taller.
    panel->setContentSize({kPanelWidth, kPanelHeight});
    text->setAutoSize(false);
    text->setTextAreaSize({kTextWidth, kTextHeight});
    const float before = text->getContentSize().height;
    // Widened before multiplying, since 100,000 items at 50,000 points make 5,000,000,000, more
    // than an int32_t holds.
    const int64_t points = static_cast<int64_t>(chosenCount_) * pointsPerItem_;
    game::ui::setMultiLineText(
        text, tr("2000106", chosen, tr(itemName_), toThousandSeparatorString(static_cast<long long>(points))),
        {.raw = true});
    panel->setContentSize({panel->getContentSize().width, kPanelHeight + text->getContentSize().height - before});
    // The body is wider than the window's inside: it stands in the middle of the window, overhanging both sides alike.
    if (engine::Node* window = panel->getParent())
        panel->setPositionX((window->getContentSize().width - panel->getContentSize().width) / 2);
    // The wider text stays in the middle of the window.
    text->setAnchorPoint({0.5f, text->getAnchorPoint().y});
    if (engine::Node* parent = text->getParent()) text->setPositionX(parent->getContentSize().width / 2);
}

void NewEventSubmitItemsWindow::onSliderPercentChanged(engine::Slider* slider, engine::Slider::EventType type) {
    if (type != engine::Slider::EventType::PercentChanged || !slider) return;
    setSubmitCount(countAt(static_cast<float>(slider->getPercent()), ownedCount_));
}

bool NewEventSubmitItemsWindow::onClickAndClose(engine::Touch* touch) {
    if (clicked("Button_close", touch)) {
        logClick("closeBtn_click");
        return true;
    }
    // A cancel or confirm button that is not bright ignores the touch. Closing and cancelling
    // return true without submitting; confirming submits first.
    if (cancelButton_ && cancelButton_->isBright() && ui_is_clicked(cancelButton_, touch)) {
        logClick("cancelBtn_click");
        return true;
    }
    if (confirmButton_ && confirmButton_->isBright() && ui_is_clicked(confirmButton_, touch)) {
        logClick("submitBtn_click");
        submit();
        return true;
    }
    return false;
}

void NewEventSubmitItemsWindow::submit() {
    UserManager::getInstance()->doUseItem(itemId_, chosenCount_, false);
    // Sent straight after the use call, and only if the window's origin is this same notification
    // name.
    if (origin_ == note::REFRESH_ISCAN_UPDATE_SCROL) notify(note::REFRESH_ISCAN_UPDATE_SCROL);
}
