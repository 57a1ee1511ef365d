/*
 * Builds the guide window from its layout and keeps a ring of pages, refilling the same picture,
 * title and text for whichever page is current. init fills the page list and shows the first page;
 * the left and right buttons step currentPage_ round the ring and hand the result to showPage.
 */
#include "Classes/View/Window/TutorialWindowWidget.h"

#include <array>

namespace {

/// The page marks under the picture, one panel a page, each with its lit dot "Image_a".
constexpr std::array<const char*, 6> kPagePanels{"Panel_20", "Panel_21", "Panel_22",
                                                 "Panel_23", "Panel_24", "Panel_25"};

}  // namespace

bool TutorialWindowWidget::init() {
    if (!engine::Widget::init() || !loadLayout(this, kLayout)) return false;
    setContentSize(root()->getContentSize());
    pages_ = {
        {"302500", "302501", "player_q1"}, {"302502", "302503", "player_q2"}, {"302504", "302505", "player_q3"},
        {"302506", "302507", "player_q4"}, {"302508", "302509", "player_q5"}, {"302510", "302511", "player_q6"},
    };
    // The list must be filled by now: showPage divides by the page count.
    showPage(0);
    scheduleUpdate();
    return true;
}

void TutorialWindowWidget::showPage(int32_t index) {
    const auto count = static_cast<int32_t>(pages_.size());
    // Adding the count lifts a negative remainder into range: -1 of 6 stays -1, then becomes 5,
    // the last page; 6 becomes 0.
    currentPage_ = ((index % count) + count) % count;
    for (int32_t page = 0; page < count; ++page) {
        // The panels are read by page number, so pages_ may hold no more entries than kPagePanels.
        fill(child(kPagePanels[static_cast<size_t>(page)]), {Fill::shown("Image_a", page == currentPage_)});
    }
    const Info& page = pages_[static_cast<size_t>(currentPage_)];
    fill({Fill::image("Image_pic", page.image), Fill::key("Label_text", page.textKey),
          Fill::key("Label_top", page.titleKey)});
}

int32_t TutorialWindowWidget::nextPageIndex() {
    const auto count = static_cast<int32_t>(pages_.size());
    currentPage_ = (currentPage_ + count + 1) % count;
    return currentPage_;
}

int32_t TutorialWindowWidget::prevPageIndex() {
    const auto count = static_cast<int32_t>(pages_.size());
    // From page 0, (0 + 6 - 1) % 6 is 5.
    currentPage_ = (currentPage_ + count - 1) % count;
    return currentPage_;
}

bool TutorialWindowWidget::onClickAndClose(engine::Touch* touch) { return clicked("Button_close", touch); }

bool TutorialWindowWidget::onClickAndStay(engine::Touch* touch) {
    return onClicks(touch, {{"Button_left", "", [this] { showPage(prevPageIndex()); }},
                            {"Button_right", "", [this] { showPage(nextPageIndex()); }}});
}
