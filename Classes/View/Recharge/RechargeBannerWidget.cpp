/*
 * Slides the featured gift bags through a strip one cell wide and opens a window to buy the bag
 * that is tapped. updateBanner builds the cells, or waits for the gift-bag list and runs again
 * when it arrives; a repeating action then posts a notification that makes the same banner slide
 * by one cell. The index reached is kept in state shared by the process, so a later banner goes on
 * from there. The window keeps just the bag's id and fetches the bag again for each use, because
 * the store may have dropped it.
 */
#include "Classes/View/Recharge/RechargeBannerWidget.h"
#include "Classes/View/Recharge/PurchaseButtons.h"

#include <algorithm>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Controller/PayController.h"
#include "Classes/Controller/RechargeController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Recharge/RechargeBagItemsWidget.h"
#include "Classes/View/Recharge/RechargeRows.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Singleton.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/Layout.h"

namespace {

constexpr char kBannerCellLayout[] = "recharge_ad_1";
constexpr char kBannerFallbackBg[] = "bg_exchange_ad_6";
constexpr char kBannerFallbackIcon[] = "bg_exchange_ad_icon1";
constexpr char kRichBagWindowTop[] = "new/recharge_new02_1";
constexpr char kRichBagWindowBottom[] = "new/recharge_new03_1";
constexpr int32_t kBannerZOrder = 500;
// The least height over width for a banner: 640 by 960 is exactly 1.5 and has one, 768 by 1024 is
// about 1.33 and has none.
constexpr float kBannerMinRatio = 1.5F;
constexpr engine::Vec2 kBannerGoldPosition{0, 20};
constexpr float kBannerGoldSize = 30;
constexpr engine::Vec2 kRichBagWindowGoldPosition{158, 61};
constexpr engine::Size kRichBagWindowGrid{0, 168};
constexpr engine::Vec2 kRichBagWindowGridPosition{0, 190};
constexpr float kRichBagWindowWellMargin = 10;
/// The store was opened from the banner.
constexpr RechargeSource kBannerSource = 7;

/// The cell that the last banner slid to, for the next banner to start at.
struct BannerFront {
    int32_t index = 0;
};

bool isFeatured(const GiftBagData& bag) { return bag.getType() == 2 || bag.getType() == 3; }

// The sort is stable, so bags of one group keep the order of the data manager's container: groups
// 2, 1, 2 become 1, 2, 2 with the two of group 2 in their old order.
std::vector<std::shared_ptr<GiftBagData>> featuredBags() {
    std::vector<std::shared_ptr<GiftBagData>> bags;
    for (const auto& [id, bag] : RechargeDataManager::getInstance()->getGiftBagDatas()) {
        if (bag && isFeatured(*bag)) bags.push_back(bag);
    }
    std::ranges::stable_sort(bags, {}, [](const auto& bag) { return bag->getGroup(); });
    return bags;
}

bool holdsFeaturedBag() {
    const auto& bags = RechargeDataManager::getInstance()->getGiftBagDatas();
    return std::ranges::any_of(bags, [](const auto& entry) { return entry.second && isFeatured(*entry.second); });
}

/// What a cell shows of a bag's picture: the picture itself, or the banner's stand-in for a bag without one.
std::string bannerPicture(const std::string& picture, const char* standIn) {
    return picture.empty() ? standIn : picture;
}

std::string bannerTimeText(int64_t end) {
    return game::ui::getText("205701", std::vector<std::string>{getTimestampDeviationString(end, true)});
}

}  // namespace

// The banner.

bool RechargeBannerWidget::canShowBanner() {
    if (!FunctionDesc::getFunctionDesc("show_ad")) return false;
    // While the store's list is on its way, its featured bags may still come: a host keeps the banner's room, and
    // the banner fills it once they are known, so that nothing under it moves when they come.
    if (!holdsFeaturedBag() && RechargeDataManager::getInstance()->isGiftBagListKnown()) return false;
    const engine::Size visible = game::ui::visibleSize();
    // The width is tested first, so that a view without a size does not lead to a division by
    // zero.
    return visible.width > 0 && visible.height / visible.width >= kBannerMinRatio;
}

// A host that subtracts this height gives up no room when there is no banner.
float RechargeBannerWidget::getBannerHeight() { return canShowBanner() ? kBannerHeight : 0; }

RechargeBannerWidget* RechargeBannerWidget::addBanner(engine::Node* parent) {
    RechargeBannerWidget* banner = create();
    if (!banner || !parent) return nullptr;
    banner->updateBanner();
    banner->setLocalZOrder(kBannerZOrder);
    banner->setAnchorPoint(engine::anchors::kBottomLeft);
    // The anchor is the bottom left corner, so the banner's own height comes off too: its top edge
    // then meets the bottom of the space left for the resource menu.
    banner->setPosition({0, game::ui::visibleSize().height - getUIResourceMenuHeight() - getBannerHeight()});
    parent->addChild(banner);
    return banner;
}

std::vector<std::string> RechargeBannerWidget::picturesShown() {
    std::vector<std::string> shown;
    const auto add = [&shown](const std::string& picture, const char* standIn) {
        if (ImageDownloadController::isImageDownloaded(picture, false)) return;
        // As ImageDownloaderNode shows it until it comes: the shipped frame of its name, or else the stand-in.
        const bool shipped = engine::SpriteFrameCache::getInstance()->hasPicture(picture + ".png");
        std::string name = shipped ? picture : standIn;
        if (std::ranges::find(shown, name) == shown.end()) shown.push_back(std::move(name));
    };
    if (!canShowBanner()) return shown;
    for (const auto& bag : featuredBags()) {
        add(bannerPicture(bag->getAdBg(), kBannerFallbackBg), kBannerFallbackBg);
        add(bannerPicture(bag->getAdIcon(), kBannerFallbackIcon), kBannerFallbackIcon);
    }
    return shown;
}

bool RechargeBannerWidget::init() {
    if (!UIWidget::init()) return false;
    observe(this, note::kUiRechargeBannerUpdate, &RechargeBannerWidget::onRechargeBannerUpdate);
    return true;
}

void RechargeBannerWidget::onExit() {
    engine::NotificationCenter::getInstance()->removeObserver(this, note::kUiRechargeBannerUpdate);
    engine::NotificationCenter::getInstance()->removeObserver(this, note::kUiExchangeDataUpdated);
    // These are bare pointers to child widgets. With the list empty, the timer and the click
    // handler have no cell left to touch.
    cells.clear();
    UIWidget::onExit();
}

void RechargeBannerWidget::updateBanner() {
    // A built banner is not built twice, and a waiting one does not register its observer again.
    if (!cells.empty() || waitsForBags) return;
    if (!holdsFeaturedBag() && !RechargeDataManager::getInstance()->isGiftBagListKnown()) {
        waitsForBags = true;
        observe(this, note::kUiExchangeDataUpdated, &RechargeBannerWidget::onGiftBagsKnown);
        return;
    }
    // The cells slide through a window of one cell: those beside it are not drawn.
    engine::Layout* strip = engine::Layout::create();
    strip->setClippingEnabled(true);
    strip->setAnchorPoint(engine::anchors::kBottomLeft);
    addChild(strip);
    for (const auto& bag : featuredBags()) {
        engine::Widget* cell = game::ui::createWidget(strip, kBannerCellLayout, {0, 0});
        if (!cell) continue;
        setContentSize(cell->getContentSize());
        strip->setContentSize(cell->getContentSize());
        cells.push_back(cell);
        // onClick reads the tag back to open the bag, and updatePerSecond reads the data index for
        // the countdown, so the banner need not hold the bag itself.
        cell->setTag(bag->getId());
        cell->setDataIndex(bag->getEndTime());
        ImageDownloaderNode::downloadImage(cell, "Image_bg", bannerPicture(bag->getAdBg(), kBannerFallbackBg),
                                           kBannerFallbackBg);
        ImageDownloaderNode::downloadImage(cell, "Image_icon", bannerPicture(bag->getAdIcon(), kBannerFallbackIcon),
                                           kBannerFallbackIcon);
        fill(cell, {Fill::key("Label_left", "205700"), Fill::text("Label_right", bannerTimeText(bag->getEndTime())),
                    Fill::key("Label_buy", "B100280"),
                    Fill::text("Label_number",
                               PayController::getInstance()->getLocalPrice(bag->getProductId(), bag->getDollar()))});
        // One line, which shrinks to its room: a long name would otherwise run over the time above it and the gold
        // below.
        LanguageDownloaderNode::setText(cell, "Label_text", bag->getName(), bag->getName(), false);
        if (engine::Widget* panel = ui_get_child_widget(cell, "Panel_text")) {
            if (engine::Label* gold = recharge::addGoldLabel(panel, kBannerGoldPosition)) {
                gold->setFontSize(kBannerGoldSize);
                gold->setString(toThousandSeparatorString(bag->getDiamond()));
            }
        }
    }
    // The saved index may come from a banner with more cells: a saved 4 with three cells gives
    // min(4, 2) = 2. With no cells, the inner max keeps the bound at 0 instead of -1.
    front = std::min(engine::processState<BannerFront>().index, std::max(0, static_cast<int32_t>(cells.size()) - 1));
    updateBannerPosition();
    // Each banner slides on its own cycle and answers only its own call, so that two banners alive never step twice.
    runAction(engine::repeatForever(engine::sequence(
        engine::delay(kStaySeconds),
        engine::call([this] { engine::NotificationCenter::getInstance()->post(note::kUiRechargeBannerUpdate, this); }),
        engine::delay(kSlideSeconds))));
    schedule(&RechargeBannerWidget::updatePerSecond, engine::Timing(1.0F));
}

// The flag has to fall before updateBanner is called, or its first test would return at once. If
// the list is still unknown and no featured bag has come, that call starts the wait anew.
void RechargeBannerWidget::onGiftBagsKnown(engine::Payload) {
    engine::NotificationCenter::getInstance()->removeObserver(this, note::kUiExchangeDataUpdated);
    waitsForBags = false;
    updateBanner();
}

// Puts the front cell at 0, those before it one width to the left and those after it one width to
// the right; the clamp stacks the cells of a side in one place, a single slide away from view.
void RechargeBannerWidget::updateBannerPosition() {
    const auto count = static_cast<int32_t>(cells.size());
    if (count == 0) return;
    const int32_t k = std::min(front, count - 1);
    for (int32_t i = 0; i < count; ++i) {
        engine::Widget* cell = cells[static_cast<size_t>(i)];
        cell->setPositionX(cell->getContentSize().width * static_cast<float>(std::clamp(i - k, -1, 1)));
    }
    // From the last cell the slide wraps to the first, which must then wait on the right. With
    // three cells and front 2, the offsets -1, -1, 0 become 1, -1, 0. The test for k >= 1 leaves a
    // lone cell in view.
    if (k == count - 1 && k >= 1) cells.front()->setPositionX(cells.front()->getContentSize().width);
}

void RechargeBannerWidget::onRechargeBannerUpdate(engine::Payload payload) {
    const auto* sender = payload.as<RechargeBannerWidget>();
    // A payload without a sender moves any banner that hears it; one with a sender moves that
    // banner alone.
    if (sender && sender != this) return;
    const auto count = static_cast<int32_t>(cells.size());
    if (count < 2) return;
    // moveBy is relative, so the cells are put exactly in place first; an offset left by the slide
    // before would otherwise add up.
    updateBannerPosition();
    const int32_t k = std::min(front, count - 1);
    engine::Widget* shown = cells[static_cast<size_t>(k)];
    // With three cells and front 2, cell 2 slides out, cell 0 slides in and front becomes 0.
    engine::Widget* next = cells[static_cast<size_t>(k + 1 < count ? k + 1 : 0)];
    shown->runAction(engine::moveBy(kSlideSeconds, {-shown->getContentSize().width, 0}));
    next->runAction(engine::moveBy(kSlideSeconds, {-next->getContentSize().width, 0}));
    front = k + 1 >= count ? 0 : k + 1;
    engine::processState<BannerFront>().index = front;
}

void RechargeBannerWidget::updatePerSecond(float) {
    // The end time comes from the cell, so the countdown goes on even when the store has dropped
    // the bag.
    for (engine::Widget* cell : cells) fill(cell, {Fill::text("Label_right", bannerTimeText(cell->getDataIndex()))});
}

bool RechargeBannerWidget::onClick(engine::Touch* touch) {
    for (engine::Widget* cell : cells) {
        if (!ui_child_button_is_clicked(cell, "Button_a", touch)) continue;
        openBag(cell->getTag());
        return true;
    }
    return false;
}

// The buttons are tried first, since a hit there opens the bag; a touch elsewhere on the banner is
// still reported as taken.
bool RechargeBannerWidget::takesTouch(engine::Touch* touch) { return onClick(touch) || ui_is_clicked(this, touch); }

void RechargeBannerWidget::openBag(int32_t id) {
    LogController::getInstance()->logRecharge(kBannerSource, id);
    RechargeRichBagWindow* window = RechargeRichBagWindow::create();
    if (!window) return;
    window->updateBagWindowImmediately(id);
    // The window leaves the purchase to its opener: onClickAndStay hands this callback the bag id
    // through buyFrom.
    window->onBuyClicked = [](int32_t bagId) {
        RechargeController::getInstance()->buyProduct(bagId);
        VAZIZO::getInstance()->logEventByWebsocket(
            {{"0", "click"}, {"1", "RechargeBannerWidget"}, {"2", "libao_buy_start"}, {"3", bagId}});
    };
    WindowController::getInstance()->showWindowInMiddle(window);
    // Anchor and position are set after the window is shown, so that they replace any placement
    // made there.
    window->setAnchorPoint(engine::anchors::kBottomLeft);
    window->setPosition({0, 0});
    window->setHideable(false);
}

// The rich-bag window.

bool RechargeRichBagWindow::init() {
    if (!UIWidget::init()) return false;
    setAnchorPoint(engine::anchors::kBottomLeft);
    scheduleUpdate();
    return true;
}

void RechargeRichBagWindow::updateBagWindowImmediately(int32_t id) {
    // An unknown id leaves the window with the bag it had.
    if (!RechargeDataManager::getInstance()->getGiftBagData(id)) return;
    giftBagId = id;
    recharge::loadSheetNow();
    doUpdateBagWindow();
}

// The order matters: the bottom part takes the height that the top part leaves, and stacking needs
// both.
void RechargeRichBagWindow::doUpdateBagWindow() {
    updateTopWidget(true);
    updateBottomWidget(true);
    arrangeWidgets();
}

void RechargeRichBagWindow::updateTopWidget(bool) {
    const auto bag = RechargeDataManager::getInstance()->getGiftBagData(giftBagId);
    if (!bag) return;
    // Built on the first call and refilled on later ones. If the layout does not load, topRoot
    // stays null and the next call tries again.
    if (!topRoot) {
        addWidget(this, topRoot, kRichBagWindowTop);
        if (!topRoot) return;
        goldLabel = recharge::addGoldLabel(ui_get_child_widget(topRoot, "Panel_down"), kRichBagWindowGoldPosition);
        closeButton = ui_get_child_widget(ui_get_child_widget(topRoot, "Panel_top"), "Button_close");
    }
    recharge::fillRichBagTop(topRoot, goldLabel, *bag, recharge::BagTexts::Pack);
    fill(ui_get_child_widget(topRoot, "Panel_top"), {Fill::shown("Button_close")});
    updateTime();
}

void RechargeRichBagWindow::updateBottomWidget(bool) {
    const auto bag = RechargeDataManager::getInstance()->getGiftBagData(giftBagId);
    if (!bag) return;
    // Read before addWidget sets bottomRoot, because the grid further down is created on this same
    // first pass.
    const bool first = !bottomRoot;
    if (first) {
        addWidget(this, bottomRoot, kRichBagWindowBottom);
        if (!bottomRoot) return;
        fill(bottomRoot, {Fill::key("Button_more", "B100219"), Fill::key("Label_buy", "B100019")});
        buyButton = ui_get_child_widget(bottomRoot, "Button_buy");
    }
    recharge::fillRichBagBottom(bottomRoot, *bag, recharge::BagTexts::Pack);
    game::store::showPurchase(buyButton, bag->getProductId());
    const engine::Size visible = game::ui::visibleSize();
    const engine::Size old = bottomRoot->getContentSize();
    const float topHeight = topRoot ? topRoot->getContentSize().height : 0;
    // The bottom part fills what the top leaves. With a screen 1136 high, a top of 400 and a
    // layout of 600, it becomes 736 and grows by 136, so the grid is made 168 + 136 = 304 high. On
    // later calls the old height is already the stretched one, which is why growth is used on the
    // first pass alone.
    bottomRoot->setContentSize({old.width, visible.height - topHeight});
    const float growth = bottomRoot->getContentSize().height - old.height;
    fill(bottomRoot, {Fill::hidden("Button_more")});
    if (first) {
        bagItems = RechargeBagItemsWidget::create({visible.width, kRichBagWindowGrid.height + growth});
        if (bagItems) {
            bagItems->setScrollEnabled(true);
            bagItems->setPosition(kRichBagWindowGridPosition);
            bottomRoot->addChild(bagItems);
        }
    }
    // The contents' well frames their grid, which stands higher than the list's well begins.
    if (engine::Widget* well = ui_get_child_widget(bottomRoot, "Panel_000"); well && bagItems) {
        // The well reaches 10 beyond the grid at both ends: it starts at 190 - 10 = 180, and a
        // grid of 304 gives it a height of 324.
        well->setPositionY(kRichBagWindowGridPosition.y - kRichBagWindowWellMargin);
        well->setContentSize(
            {well->getContentSize().width, bagItems->getContentSize().height + 2 * kRichBagWindowWellMargin});
    }
    if (bagItems) bagItems->updateBagItems(RechargeBagItemsWidget::getItemInfos(giftBagId));
}

void RechargeRichBagWindow::arrangeWidgets() { recharge::stackRichBag(this, topRoot, bottomRoot); }

void RechargeRichBagWindow::updateTime() {
    const auto bag = RechargeDataManager::getInstance()->getGiftBagData(giftBagId);
    // update can run before a bag has been set, when the top part does not exist yet.
    if (!topRoot || !bag) return;
    fill(ui_get_child_widget(topRoot, "Panel_top"),
         {Fill::text("Label_2", game::ui::getText(getTimestampDeviationString(bag->getEndTime(), true)))});
}

void RechargeRichBagWindow::update(float) {
    // The counter is tested before it is raised, so the first frame already refreshes the time,
    // and after that one frame in every kCountdownFrames does.
    if (frameCount++ % recharge::kCountdownFrames == 0) updateTime();
}

// Reports a hit on the close button; the closing itself is left to the caller.
bool RechargeRichBagWindow::onClickAndClose(engine::Touch* touch) {
    return topRoot && onClicks(ui_get_child_widget(topRoot, "Panel_top"), touch, {{"Button_close"}});
}

bool RechargeRichBagWindow::onClickAndStay(engine::Touch* touch) {
    // Taps that miss the buy button, or come before the bottom part is built, are reported as not
    // taken.
    if (!bottomRoot || !onClicks(bottomRoot, touch, {{"Button_buy"}})) return false;
    // A bag that the store has dropped since is not bought; the tap is still taken.
    if (const auto bag = RechargeDataManager::getInstance()->getGiftBagData(giftBagId))
        game::store::buyFrom(buyButton, bag->getProductId(), [this] { onBuyClicked(giftBagId); });
    return true;
}
