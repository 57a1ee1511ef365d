/*
 * Turns an offer's stock and the player's season gold into a range of counts, and keeps one chosen
 * count inside it whichever control changes it. updateCommand stores the shop id, which the stock,
 * price and cost lookups read, then fills the panel and resets the count. Slider and text field
 * events both end in showCount, which writes selectedCount back to the two controls and renews the
 * cost. A tap goes through onClick, which hands the shop id and the count to onBuyItemsClicked;
 * nothing here sends the purchase itself.
 */
#include "Classes/View/Quest/BattlePass/BpShopCommandWidget.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/BpShopConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/View/Quest/BattlePass/BattlePassRewards.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIPoolManager.h"

namespace {

constexpr char kBuyPanelLayout[] = "new/league_main_01_shop06_1";
constexpr char kBuyButton[] = "Button_5";

}  // namespace

bool BpShopCommandWidget::init() {
    if (!engine::Widget::init()) return false;
    layoutWidget = UIPoolManager::getInstance()->getWidget(kBuyPanelLayout);
    if (!VERIFY(layoutWidget)) return false;
    layoutWidget->setAnchorPoint(engine::anchors::kBottomLeft);
    layoutWidget->setPosition({0, 0});
    layoutWidget->setTouchEnabled(true);
    layoutWidget->setEnabled(true);
    addChild(layoutWidget);
    ui_ = layoutWidget;
    countField = child<engine::TextField>("TextField_16");
    if (countField) {
        countField->setEventCallback(
            [this](engine::TextField* sender, engine::TextField::EventType type) { onTextFieldEvent(sender, type); });
    }
    countSlider = child<engine::Slider>("Slider_15");
    if (countSlider) {
        countSlider->setEventCallback(
            [this](engine::Slider* sender, engine::Slider::EventType type) { onSliderPercentChanged(sender, type); });
    }
    setAnchorPoint(engine::anchors::kBottomLeft);
    setContentSize(layoutWidget->getContentSize());
    return true;
}

int32_t BpShopCommandWidget::getInventoryItemCount() const {
    const auto offer = BpShopConfig::getBpShopConfig(shopId);
    if (!offer) return 0;
    // A number of -1 means no limit. It comes out as kNoItem, the largest int32_t, so std::min in
    // getAffordableItemCount leaves the gold as the only limit.
    if (offer->getNum() == -1) return kNoItem;
    // No record for the offer means nothing was bought yet. With 10 on offer and 3 bought, 7
    // remain.
    for (const auto& bought : QuestDataManager::getInstance()->bpShopDatas) {
        if (bought && bought->getShopId() == shopId) return offer->getNum() - bought->getNums();
    }
    return offer->getNum();
}

// A free offer is limited by its stock alone.
int32_t BpShopCommandWidget::getAffordableItemCount() const {
    const auto offer = BpShopConfig::getBpShopConfig(shopId);
    const auto pass = QuestDataManager::getInstance()->bpRewardData;
    const int32_t stock = getInventoryItemCount();
    // Leaving early on a price of 0 also keeps the division below from dividing by zero.
    if (!offer || offer->getPrice() <= 0) return stock;
    const int32_t gold = pass ? pass->getMySeasonGold() : 0;
    // Only whole pieces count: 500 gold at a price of 200 pays for 2, so a stock of 3 gives 2 and
    // a stock of 1 gives 1.
    return std::min(stock, gold / offer->getPrice());
}

std::pair<int32_t, int32_t> BpShopCommandWidget::getItemCountRange() const {
    const int32_t most = getAffordableItemCount();
    VERIFY(most >= 0);
    return {most >= 1 ? 1 : 0, most};
}

void BpShopCommandWidget::updateCommand(int32_t id, AllianceShopMode shown) {
    // Stored before anything else, because the methods called below look the offer up by this
    // field.
    shopId = id;
    mode = shown;
    const auto offer = BpShopConfig::getBpShopConfig(shopId);
    if (!offer) return;
    itemId = offer->getItemId();
    updateItemDescription();
    logClick("buyCommand_show", std::to_string(itemId));
    updateBuyCommand();
}

void BpShopCommandWidget::updateItemDescription() {
    const auto desc = ItemDesc::getItemDesc(itemId);
    if (!desc) return;
    ImageDownloaderNode::downloadImage(layoutWidget, "Image_25", desc->getIconBg(), "", false);
    show_item_num_icon(layoutWidget, desc->getIconNum());
    LanguageDownloaderNode::setText(layoutWidget, "Label_6", desc->getName(), "", false);
    LanguageDownloaderNode::setText(layoutWidget, "Label_8", desc->getDescription(), desc->getDescription(), true);
}

void BpShopCommandWidget::initCommandWidget() {
    for (const char* name : {"Panel_10", "Panel_button1", "Panel_001", "Panel_002", "Panel_button2", "Panel_text1",
                             "Label_7", "Label_9", "Label_10", "Panel_35"})
        hide(name);
}

void BpShopCommandWidget::updateBuyCommand() {
    const int32_t remaining = getInventoryItemCount();
    const int32_t affordable = getAffordableItemCount();
    // Hiding comes first, since it covers parts that the buy mode shows again right after.
    // Panel_text1 stays hidden for an unlimited offer, where remaining is only the kNoItem marker.
    initCommandWidget();
    fill({Fill::shown("Panel_button1"), Fill::shown("Panel_001"), Fill::shown("Panel_10"),
          Fill::shown("Panel_text1", remaining != kNoItem), Fill::key("Label_17", "B100189")});
    fill(child("Panel_001"), {Fill::image("Image_19", game::battle_pass::kSeasonGoldIcon)});
    if (engine::Widget* body = child("Panel_1")) body->setContentSize({body->getContentSize().width, kBodyHeight});
    updateCommandStatus(affordable > 0);
    updateSelectedItemCount(1);
}

void BpShopCommandWidget::updateCommandStatus(bool enabled) {
    // The button is dimmed but not disabled here; onClick tests its brightness before it buys.
    fill({Fill::bright(kBuyButton, enabled)});
    for (engine::Widget* control :
         {static_cast<engine::Widget*>(countField), static_cast<engine::Widget*>(countSlider)}) {
        if (!control) continue;
        control->setEnabled(enabled);
        control->setTouchEnabled(enabled);
    }
}

void BpShopCommandWidget::showCount(int32_t percent) {
    // Callers set selectedCount first, as the field and the cost are both read from it. The
    // percent is passed in because the two callers measure it from different starting points.
    if (countField) countField->setString(toThousandSeparatorString(selectedCount));
    if (countSlider) countSlider->setPercent(percent);
    updateConsume();
}

void BpShopCommandWidget::updateSelectedItemCount(int32_t count) {
    const auto [least, most] = getItemCountRange();
    // std::clamp needs its bounds in order, so the upper one is raised to least if the range ever
    // comes out reversed.
    selectedCount = std::clamp(count, least, std::max(least, most));
    // Measured from least: count 3 in a range of 1 to 5 gives 50. A range of a single count would
    // divide by zero, so it gives 0.
    const int32_t percent =
        most > least ? static_cast<int32_t>(static_cast<double>(selectedCount - least) / (most - least) * 100) : 0;
    showCount(percent);
}

void BpShopCommandWidget::updateConsume() {
    const auto offer = BpShopConfig::getBpShopConfig(shopId);
    if (!offer) return;
    // Widened before the multiplication: 2,000,000 pieces at 2,000 cost 4,000,000,000, which does
    // not fit 32 bits.
    const int64_t cost = selectedCount > 0 ? int64_t{selectedCount} * offer->getPrice() : 0;
    fill({Fill::text("Label_20", toThousandSeparatorString(static_cast<long long>(cost)))});
}

void BpShopCommandWidget::onSliderPercentChanged(engine::Slider* sender, engine::Slider::EventType type) {
    if (!sender || type != engine::Slider::EventType::PercentChanged) return;
    const auto [least, most] = getItemCountRange();
    // Fractions are cut off: at 50 percent in a range of 1 to 4 the count is 1 + 1 = 2, and
    // updateSelectedItemCount then sets the slider to 33, the percent of that count.
    const auto count = least + static_cast<int32_t>(std::trunc(sender->getPercent() / 100.0 * (most - least)));
    updateSelectedItemCount(count);
}

// A typed count keeps between nothing and what can be bought: a negative one is nothing, which buys nothing.
void BpShopCommandWidget::onTextFieldEvent(engine::TextField* sender, engine::TextField::EventType type) {
    // Deleting is left alone because showCount rewrites the field, which would put text back while
    // the player is erasing it.
    if (!sender || type == engine::TextField::EventType::DeletedBackward || !countSlider) return;
    const int32_t most = getItemCountRange().second;
    const int64_t typed = fromThousandSeparatorString64(sender->getString());
    // Clamped while still 64 bits wide, so a typed 3,000,000,000 becomes the most that can be
    // bought instead of wrapping in the cast.
    selectedCount = static_cast<int32_t>(std::clamp<int64_t>(typed, std::min(0, most), std::max(0, most)));
    showCount(most >= 1 ? static_cast<int32_t>(static_cast<double>(selectedCount) / most * 100) : 0);
}

bool BpShopCommandWidget::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (countField && ui_is_clicked(countField, touch)) countField->setString("0");
    return true;
}

void BpShopCommandWidget::setCommandEnabled(bool enabled) {
    for (engine::Widget* part : {static_cast<engine::Widget*>(this), layoutWidget,
                                 static_cast<engine::Widget*>(countSlider), child(kBuyButton), child("Button_6")}) {
        if (!part) continue;
        part->setEnabled(enabled);
        part->setTouchEnabled(enabled);
        part->setBright(enabled);
    }
    // The loop brightens the buy button along with the rest, so the status is worked out again to
    // dim it when nothing can be bought.
    if (enabled && layoutWidget) updateCommandStatus(getAffordableItemCount() > 0);
}

bool BpShopCommandWidget::isBuying() {
    engine::Widget* button = child(kBuyButton);
    return button && isBusy(button);
}

bool BpShopCommandWidget::onClick(engine::Touch* touch) {
    engine::Widget* button = child(kBuyButton);
    if (button && ui_is_clicked(button, touch)) {
        // A tap on the button is taken even when it buys nothing. The busy mark is only read in
        // this class, so the handler of onBuyItemsClicked has to set it to hold off a second
        // purchase.
        if (selectedCount > 0 && itemId != kNoItem && button->isBright() && !isBuying())
            onBuyItemsClicked(button, shopId, selectedCount);
        return true;
    }
    engine::Widget* body = child("Panel_1");
    return body && ui_is_clicked(body, touch);
}
