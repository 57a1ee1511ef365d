/*
 * Shows how one auction ended: the item, and a sentence naming the winner and price or saying that
 * nobody won. showWindow passes the result to showBuffWindow, which raises a process-wide flag,
 * loads the layout, and sizes the window by the height of the sentence. The flag is read through
 * isShowing and falls in the destructor, which then sends kAuctionSuccess. Closing therefore only
 * has to remove the window; the state and the notification follow from its end.
 */
#include "Classes/View/Building/BlackMarket/BlackMarketItemAuctionResultPopupView.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Shop/AuctionConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/BlackMarketNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/View/Building/BlackMarket/BlackMarketCosts.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Core/Singleton.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr double kResultHeightShare = 0.55;
constexpr float kResultTextWidth = 550;
constexpr int32_t kResultTextPadding = 20;
constexpr int32_t kResultTextBase = 135;
constexpr int32_t kResultTextLift = 138;
constexpr float kResultBodyExtra = 365;

/// Whether a result shows: from its show until its window is gone.
struct ResultShowing {
    bool showing = false;
};

// The flag lives outside the window, so isShowing can answer when no window exists.
bool& resultShowing() { return engine::processState<ResultShowing>().showing; }

}  // namespace

// The flag falls before the notification goes out, so an observer that asks isShowing in its
// handler gets false and can show another result. Doing both here covers each way the window can
// go, not just closeLayer.
BlackMarketItemAuctionResultPopupView::~BlackMarketItemAuctionResultPopupView() {
    resultShowing() = false;
    notify(note::kAuctionSuccess);
}

void BlackMarketItemAuctionResultPopupView::showWindow(const BlackMarketItemAuctionResultInfo& info) {
    if (auto* popup = getPopupLayer()) popup->showBuffWindow(info);
}

BlackMarketItemAuctionResultPopupView* BlackMarketItemAuctionResultPopupView::getPopupLayer() {
    return popupOf<BlackMarketItemAuctionResultPopupView>(ScreenId::BlackMarketItemAuctionResultPopupView);
}

bool BlackMarketItemAuctionResultPopupView::isShowing() { return resultShowing(); }

void BlackMarketItemAuctionResultPopupView::closeLayer() {
    notify(note::kSetScrollviewTrue);
    closeInScene(ScreenId::BlackMarketItemAuctionResultPopupView);
}

bool BlackMarketItemAuctionResultPopupView::init() { return initFrame(); }

void BlackMarketItemAuctionResultPopupView::initWindow() {
    // Must be read before loadWindow, after which ui_ is set. It keeps a second result in the same
    // window from adding the backdrop again.
    const bool first = !ui_;
    if (!loadWindow("new/build_gongjiang_1", kResultHeightShare)) return;
    if (first) black_market::showBackdrop(ui_);
}

void BlackMarketItemAuctionResultPopupView::showBuffWindow(const BlackMarketItemAuctionResultInfo& info) {
    // Raised before the layout is loaded, so it holds even if loading fails; the destructor takes
    // it back in that case too.
    resultShowing() = true;
    initWindow();
    if (!ui_) return;
    ImageDownloaderNode::downloadImage(ui_, "Image_icon", ItemController::getItemIcon(info.getItemId()),
                                       "icon_material_0000");
    game::ui::setMultiLineText(ui_, "Label_name", ItemController::getItemName(info.getItemId(), true), {.raw = true});

    // A window that is filled again drops its old sentence first, or both texts would stand over
    // each other.
    if (sentence) sentence->removeFromParent();
    sentence = nullptr;
    createWidget(sentence, "new/font_new_2019_550_1");
    int32_t blockHeight = 0;
    if (sentence) {
        // An empty winner means that the item went to nobody; then the name, chips and price type
        // are not used.
        const std::string text = info.getWinner().empty()
                                     ? tr("144918")
                                     : tr("144919", info.getWinnerNickName(),
                                          toThousandSeparatorString(static_cast<long long>(info.getChip())),
                                          AuctionConfig::getAuctionName(info.getTypePrice()));
        if (auto* label = ui_get_child_text(sentence, "Label_text")) {
            game::ui::setMultiLineText(label, label->getContentSize(), text, {.raw = true});
            label->setTextAreaSize({kResultTextWidth, 0});
            label->setAnchorPoint(engine::anchors::kMiddle);
            label->setAutoSize(false);
            label->setPositionY(0);
            // Read after the text is set and wrapped to its fixed width, so a longer sentence
            // gives a taller block.
            blockHeight = static_cast<int32_t>(label->getContentSize().height) + kResultTextPadding;
        }
        sentence->setPosition({(game::ui::visibleSize().width - sentence->getContentSize().width) / 2,
                               static_cast<float>(blockHeight / 2 + kResultTextBase)});
        ui_->addChild(sentence);
    }
    fill({Fill::hidden("Button_yes"), Fill::hidden("Button_r")});
    // With a label 40 high, blockHeight is 60: the sentence stands at 30 + 138 = 168, and the
    // window below becomes 60 + 365 = 425 high. Without a sentence, blockHeight is 0 and the
    // window is 365 high.
    if (sentence) sentence->setPositionY(static_cast<float>(blockHeight / 2 + kResultTextLift));
    ui_->setContentSize({ui_->getContentSize().width, static_cast<float>(blockHeight) + kResultBodyExtra});
    fill({Fill::key("Button_yes", "B100033")});
}

// Takes every touch, also those outside the window, which neither close it nor go on from here.
// The close and the confirm button do the same.
bool BlackMarketItemAuctionResultPopupView::onClick(engine::Touch* touch) {
    if (!ui_ || !ui_is_clicked(ui_, touch)) return true;
    onClicks(touch, {{"Button_close", "", [] { closeLayer(); }}, {"Button_yes", "", [] { closeLayer(); }}});
    return true;
}
