/*
 * Draws one gift bag as a row: init() builds the layout once, and updateBag() can then refill the
 * same widget with another row. The row's ItemInfo is kept, and both the countdown and the click
 * handlers read it later, so a tick or a tap acts on the bag filled last. Taps leave through two
 * callbacks, which do nothing until the owner sets them.
 */
#include "Classes/View/Recharge/RechargeNormalBagWidget.h"

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Controller/PayController.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/View/Recharge/PurchaseButtons.h"
#include "Classes/View/Recharge/RechargeBagItemsWidget.h"
#include "Classes/View/Recharge/RechargeRows.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Scene/Director.h"
#include "Engine/Text/Label.h"

namespace {

constexpr char kNormalBagLayout[] = "new/recharge_new06_1";
constexpr engine::Vec2 kNormalBagGoldPosition{191, 490};
constexpr engine::Vec2 kNormalBagItemsPosition{0, 199};
constexpr float kNormalBagItemsHeight = 168;

}  // namespace

bool RechargeNormalBagWidget::init() {
    // A layout that does not load ends init here, because the steps below work on ui_ and its
    // children.
    if (!UIWidget::init() || !loadLayout(this, kNormalBagLayout)) return false;
    fill({Fill::key("Button_more", "B100219"), Fill::key("Label_buy", "B100019")});
    setAnchorPoint(engine::anchors::kBottomLeft);
    setContentSize(ui_->getContentSize());
    goldLabel = recharge::addGoldLabel(child("Panel_1"), kNormalBagGoldPosition);
    bagItems = RechargeBagItemsWidget::create(
        {engine::Director::getInstance()->getVisibleSize().width, kNormalBagItemsHeight});
    if (bagItems) {
        // The grid gets at most kShownEntries entries, so it is not made to scroll.
        bagItems->setScrollEnabled(false);
        bagItems->setPosition(kNormalBagItemsPosition);
        ui_->addChild(bagItems);
    }
    scheduleUpdate();
    return true;
}

void RechargeNormalBagWidget::updateBag(const ItemInfo& row) {
    const auto bag = RechargeDataManager::getInstance()->getGiftBagData(row.giftBagId);
    // An unknown bag returns before info changes, so the row keeps its earlier content and its
    // buttons go on acting on that content.
    if (!bag) return;
    info = row;
    recharge::fillGoldAndPrice(this, goldLabel, *bag);
    const bool named = LanguageConfig::getInstance()->hasString(bag->getName());
    fill({Fill::text("Label_top", game::ui::getText(named ? bag->getName() : "N33000")),
          Fill::text("Label_text1",
                     game::ui::getText(bag->getDesBonus(),
                                       std::vector<std::string>{toThousandSeparatorString(bag->getNumBonus())}))});
    // Written at once, since update() may be many frames away from its next refresh.
    updateTime();
    game::store::showPurchase(child("Button_buy"), bag->getProductId());
    std::vector<RechargeBagItemsWidget::ItemInfo> entries = RechargeBagItemsWidget::getItemInfos(row.giftBagId);
    // The size is checked because resize would also pad a shorter list with blank entries: 5
    // entries become 3, while 2 stay 2.
    if (entries.size() > kShownEntries) entries.resize(kShownEntries);
    if (bagItems) bagItems->updateBagItems(entries);
}

void RechargeNormalBagWidget::updateTime() {
    const auto bag = RechargeDataManager::getInstance()->getGiftBagData(info.giftBagId);
    if (!bag) return;
    fill({Fill::text("Label_14", game::ui::getText("202301") + getTimestampDeviationString(bag->getEndTime(), true))});
}

void RechargeNormalBagWidget::update(float) {
    // The counter is compared before it grows, so the first frame already refreshes the time, and
    // then one frame in kCountdownFrames does.
    if (frameCount++ % recharge::kCountdownFrames == 0) updateTime();
}

bool RechargeNormalBagWidget::onClick(engine::Touch* touch) {
    if (onClicks(touch, {{"Button_more", "", [this] { onMoreClicked(info); }},
                         {"Button_buy", "", [this] {
                              game::store::buyFrom(child("Button_buy"), info.productId,
                                                   [this] { onBuyClicked(info.giftBagId); });
                          }}}))
        return true;
    return bagItems && bagItems->clickOdds(touch);
}
