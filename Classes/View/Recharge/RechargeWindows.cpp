/*
 * Lays out and fills the store's windows, answers their taps and keeps their countdowns current.
 * The first-purchase window and the two result windows read their items first and then load the
 * picture sheet, whose callback runs doUpdate; that builds the layout on its first run and
 * afterwards refills it. The gift bag and purchase-score windows load their layout in init and
 * wait for updateBag or updateGoldStreak to give them content. Bags, the first-purchase gift and
 * the score are looked up again in their data managers at each use, so a refresh or a tap works on
 * what the managers hold at that moment.
 */
#include "Classes/View/Recharge/RechargeWindows.h"

#include <algorithm>

#include "Classes/Config/Alliance/AllianceGiftDesc.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Controller/PayController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Recharge/PurchaseButtons.h"
#include "Classes/View/Recharge/RechargeRows.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"

namespace {

using Info = RechargeBagItemsWidget::ItemInfo;

constexpr char kFirstPurchaseLayout[] = "new/recharge_new11_1";
constexpr char kRechargeBagLayout[] = "new/recharge_new07_1";
constexpr char kRechargeResultLayout[] = "new/recharge_new10_1";
constexpr char kUpsellLayout[] = "new/upsell_1_1";
constexpr char kGoldStreakWindowLayout[] = "new/recharge_new09_1";
constexpr char kUpsellMovement[] = "upsell";

constexpr float kFirstPurchaseRowHeight = 50;
constexpr size_t kFirstPurchaseRowsInView = 7;
// Equals seven rows of 50, so the grid height does not jump where the list stops growing and
// starts to scroll.
constexpr float kFirstPurchaseMaxGrid = 350;
constexpr float kFirstPurchaseFrame = 505;
constexpr engine::Vec2 kFirstPurchaseGridPosition{0, 140};
constexpr float kRechargeBagWindowCut = 200;
constexpr float kRechargeBagGridCut = 380;
constexpr engine::Vec2 kRechargeBagGridPosition{0, 107};
constexpr int32_t kResultRowsShown = 5;
constexpr float kResultFrame = 370;
constexpr float kRewardGridRow = 36;
constexpr float kResultPanelRow = 44;
constexpr engine::Vec2 kResultGridPosition{0, 164};
/// The room above the list for the title and the words of the result.
constexpr float kResultHeadRoom = 170;
constexpr engine::Vec2 kSuccessGoldPosition{120, 30};
constexpr float kAllianceButtonFontSize = 21;
constexpr float kUpsellHeight = 480;
constexpr float kUpsellArmatureLift = 50;
constexpr float kUpsellArmatureX = 320;
/// The recharge source of the store opened from the first-purchase offer.
constexpr RechargeSource kFirstPurchaseSource = 4;

// The client's clock corrected by the stored difference to the server, so that it can be compared
// with expiry times.
int64_t rechargeServerNow() { return client_timestamp() + GameUser::getInstance()->getTimeDiff(); }

std::string timeLeftText(int64_t end) { return game::ui::getText(getTimestampDeviationString(end, true)); }

}  // namespace

// The first-purchase offer.

bool FirstPurchaseWindowWidget::init() {
    if (!UIWidget::init()) return false;
    const auto gift = UserDataManager::getInstance()->getFirstPurchaseGiftData();
    // Read before the sheet is requested, because createWindow takes the grid's height from the
    // number of items. Without gift data the list stays empty.
    if (gift) items = RechargeBagItemsWidget::getItemInfosByReward(gift->getRewardContent(), false);
    loadResource();
    return true;
}

void FirstPurchaseWindowWidget::loadResource() {
    recharge::loadSheet(imageLoader, [this](engine::Texture*) { doUpdate(); });
}

// Runs once, from the first doUpdate; a layout that fails to load gives null, and the next
// doUpdate tries again.
engine::Widget* FirstPurchaseWindowWidget::createWindow() {
    if (!loadLayout(this, kFirstPurchaseLayout)) return nullptr;
    // Three items give a grid of 150 and a window of 150 + 505 = 655; seven or more give 350 and
    // 855, and the rest is reached by scrolling.
    const float gridHeight = items.size() < kFirstPurchaseRowsInView
                                 ? kFirstPurchaseRowHeight * static_cast<float>(items.size())
                                 : kFirstPurchaseMaxGrid;
    const engine::Size size{ui_->getContentSize().width, gridHeight + kFirstPurchaseFrame};
    ui_->setContentSize(size);
    setContentSize(size);
    bagItems = FirstRechargeBagItemsWidget::create({game::ui::visibleSize().width, gridHeight});
    if (bagItems) {
        bagItems->setPosition(kFirstPurchaseGridPosition);
        bagItems->setScrollEnabled(true);
        ui_->addChild(bagItems);
    }
    return ui_;
}

void FirstPurchaseWindowWidget::doUpdate() {
    // The sheet's callback comes here with no layout yet, so the window is built now; later calls
    // only refill it.
    if (!ui_ && !createWindow()) return;
    if (!items.empty() && bagItems) bagItems->updateBagItems(items);
    fill({Fill::key("Label_top", "205000"), Fill::lines("Label_ms", "205001"), Fill::key("Label_time1", "205002")});
    const auto gift = UserDataManager::getInstance()->getFirstPurchaseGiftData();
    if (!gift) return;
    const int32_t bought = gift->getDiamond();
    const int32_t required = gift->getDiamondMax();
    // A target of 0 shows an empty bar instead of dividing by zero. The cast comes before the
    // multiplication, so 150 of 600 gives 25 and nothing is lost to integer arithmetic.
    const double percent = required == 0 ? 0.0 : static_cast<double>(bought) * 100.0 / required;
    fill({Fill::text("Label_nm", game::ui::getText("205003", "%d|%d", bought, required)),
          Fill::percent("ProgressBar_1", static_cast<float>(percent)),
          Fill::text("Label_text1", game::ui::getText("205004", "%d", required)),
          Fill::key("Label_buy", gift->isClaimable() ? "B100058" : "B100265")});
    showTimeLeft();
    // Frame updates start only here, once the layout stands and there is a gift whose time can be
    // counted down.
    scheduleUpdate();
}

void FirstPurchaseWindowWidget::showTimeLeft() {
    const auto gift = UserDataManager::getInstance()->getFirstPurchaseGiftData();
    // After the expiry time the label is no longer written and keeps its last text; at the very
    // second of expiry it is still written.
    if (!ui_ || !gift || gift->getExpireTime() < rechargeServerNow()) return;
    fill({Fill::text("Label_time2", timeLeftText(gift->getExpireTime()))});
}

void FirstPurchaseWindowWidget::update(float) {
    // The counter is compared before it is raised, so the label is written on frames 0, 10, 20 and
    // so on, the first update included.
    if (frameCount++ % recharge::kCountdownFrames == 0) showTimeLeft();
}

// True asks for the window to close. The buy button closes it on the way to the store, or without
// opening the store if the gift data is gone.
bool FirstPurchaseWindowWidget::onClickAndClose(engine::Touch* touch) {
    if (!ui_) return false;
    if (clicked("Button_close", touch)) return true;
    if (!clicked("Button_buy", touch)) return false;
    const auto gift = UserDataManager::getInstance()->getFirstPurchaseGiftData();
    if (!gift) return true;
    // A reached target turns the same button into the claim button: the tap is declined here and
    // belongs to onClickAndStay, which keeps the window open for the reply.
    if (gift->isClaimable()) return false;
    openStore();
    return true;
}

void FirstPurchaseWindowWidget::openStore() {
    UIManager::getInstance()->showRechargeLayer();
    LogController::getInstance()->logRecharge(kFirstPurchaseSource);
    LogController::getInstance()->logOperation("first_purchase", "", "");
}

bool FirstPurchaseWindowWidget::onClickAndStay(engine::Touch* touch) {
    const auto gift = UserDataManager::getInstance()->getFirstPurchaseGiftData();
    // The counterpart of the test in onClickAndClose: the buy button is handled here only while
    // the gift is claimable, so one tap cannot both claim and open the store.
    if (!ui_ || !gift || !gift->isClaimable()) return false;
    return onClicks(touch, {{"Button_buy", "", [this] { claim(); }}});
}

// One claim at a time: the button takes no tap while its mark turns.
void FirstPurchaseWindowWidget::claim() {
    engine::Widget* button = child("Button_buy");
    if (!button || isBusy(button)) return;
    // The mark goes up before the request is sent, so a second tap already meets isBusy. The
    // notifications name the reply that the button waits for and the one relayed on success.
    showBusy(button,
             BusyNotifications{.reply = note::kUiFirstPurchaseRewardClaimed, .okRelay = note::kUiCloseAllWindow});
    UserManager::getInstance()->doGetFirstPurchaseReward();
}

// One gift bag.

bool RechargeBagWindowWidget::init() {
    if (!UIWidget::init()) return false;
    setAnchorPoint(engine::anchors::kBottomLeft);
    if (!loadLayout(this, kRechargeBagLayout)) return false;
    fill({Fill::key("Label_1", "B100019")});
    const engine::Size visible = game::ui::visibleSize();
    // Window and grid both follow the screen's height. At 960 the window is 760 high and the grid
    // 580; the grid starts at 107 and ends at 687, which leaves 73 above it for the heading.
    const engine::Size size{ui_->getContentSize().width, visible.height - kRechargeBagWindowCut};
    ui_->setContentSize(size);
    setContentSize(size);
    bagItems = RechargeBagItemsWidget::create({visible.width, visible.height - kRechargeBagGridCut});
    if (bagItems) {
        bagItems->setPosition(kRechargeBagGridPosition);
        bagItems->setScrollEnabled(true);
        ui_->addChild(bagItems);
    }
    scheduleUpdate();
    return true;
}

void RechargeBagWindowWidget::updateBag(int32_t id, std::function<void()> buy) {
    const auto bag = RechargeDataManager::getInstance()->getGiftBagData(id);
    if (!bag) return;
    // Set before updateTime, which finds the bag through this id, as do later frames and the buy
    // button.
    giftBagId = id;
    // An empty function stands in for a missing one, so onBuy can be called without a test.
    onBuy = buy ? std::move(buy) : [] {};
    updateTime();
    if (bagItems) bagItems->updateBagItems(RechargeBagItemsWidget::getItemInfos(id));
    fill({Fill::text("Label_2", PayController::getInstance()->getLocalPrice(bag->getProductId(), bag->getDollar()))});
    game::store::showPurchase(child("Button_buy"), bag->getProductId());
}

void RechargeBagWindowWidget::updateTime() {
    // The bag is looked up on each write; if the store does not hold the id, the label stays as it
    // is. That also covers the frames between init and the first updateBag.
    if (const auto bag = RechargeDataManager::getInstance()->getGiftBagData(giftBagId))
        fill({Fill::text("Label_top", timeLeftText(bag->getEndTime()))});
}

void RechargeBagWindowWidget::update(float) {
    if (frameCount++ % recharge::kCountdownFrames == 0) updateTime();
}

bool RechargeBagWindowWidget::canBeClosed(engine::Touch* touch) { return onClicks(touch, {{"Button_close"}}); }

bool RechargeBagWindowWidget::onClick(engine::Touch* touch) {
    return onClicks(touch, {{"Button_buy", "", [this] {
                                 // Looked up at the moment of the tap, so a bag that has left the
                                 // store since the window was filled starts no purchase.
                                 if (const auto bag = RechargeDataManager::getInstance()->getGiftBagData(giftBagId))
                                     game::store::buyFrom(child("Button_buy"), bag->getProductId(), onBuy);
                             }}});
}

// What a purchase brought.

void RechargeResultWindowWidget::loadResource() {
    recharge::loadSheet(imageLoader, [this](engine::Texture* texture) { loadingResourceFinished(texture); });
}

void RechargeResultWindowWidget::loadingResourceFinished(engine::Texture*) { doUpdate(); }

// Must run before loadResource, since the window is sized from these items when it is built. For a
// map without reward content, getItemInfosByReward receives a null reward, not an empty one.
void RechargeResultWindowWidget::readItems(const ValueMap& map, bool onlyType14, bool giftsToo) {
    rewardId = try_get_int_value(map, "reward_id");
    const ValueMap rewardMap =
        containsKey(map, "reward_content") ? try_get_value_map(map, "reward_content") : ValueMap{};
    std::shared_ptr<RewardContent> reward;
    if (!rewardMap.empty()) {
        reward = std::make_shared<RewardContent>();
        reward->fromValueMap(rewardMap);
    }
    items = RechargeBagItemsWidget::getItemInfosByReward(reward, onlyType14);
    if (!giftsToo) return;
    forEachValueMapVector(map, "alliance_gift", [&](const ValueMap& gift) {
        const int32_t id = try_get_int_value(gift, "gift_id");
        const int32_t count = try_get_int_value(gift, "gift_nums");
        // An entry needs a positive id and a positive count: id 12 with a count of 0 adds no row.
        // An id without a description row is left out too, as there would be no icon or name to
        // show.
        if (id < 1 || count < 1) return;
        if (const auto row = AllianceGiftDesc::getAllianceGiftDesc(id))
            items.push_back({Info::kAllianceGift, row->getIcon(), row->getName(), count, 0, 0, {}});
    });
}

engine::Widget* RechargeResultWindowWidget::createWindow() {
    if (!loadLayout(this, kRechargeResultLayout)) return nullptr;
    // With eight items the list is five rows high and scrolls to the other three; with none it has
    // no height.
    const int32_t shown = std::clamp(static_cast<int32_t>(items.size()), 0, kResultRowsShown);
    // The list is as high as the rows that it shows, and the window holds it under its head.
    const float gridHeight = RechargeBagItemsWidget::kRowHeight * static_cast<float>(shown);
    // The subclass proposes a height, and the list sets the minimum: 164 below it, 170 above it
    // and its rows. A window with no rows is therefore at least 334 high.
    const float height = std::max(windowHeight(ui_->getContentSize().height, shown),
                                  kResultGridPosition.y + gridHeight + kResultHeadRoom);
    const engine::Size size{ui_->getContentSize().width, height};
    ui_->setContentSize(size);
    setContentSize(size);
    bagItems = RechargeBagItemsWidget::create({game::ui::visibleSize().width, gridHeight});
    if (bagItems) {
        bagItems->setPosition(kResultGridPosition);
        bagItems->setScrollEnabled(true);
        ui_->addChild(bagItems);
    }
    // The panel takes the list's height and position, so the two stay aligned for any number of
    // rows.
    if (engine::Widget* panel = child("Panel_g")) {
        panel->setContentSize({panel->getContentSize().width, gridHeight});
        panel->setPosition(kResultGridPosition);
    }
    return ui_;
}

bool RechargeResultWindowWidget::onClickAndClose(engine::Touch* touch) {
    return ui_ && onClicks(touch, {{"Button_close"}, {"Button_k"}});
}

void RechargeRewardWindowWidget::showRechargeReward(const ValueMap& map) {
    level = try_get_int_value(map, "level");
    // Takes the whole reward and the alliance gifts as well. The order matters: items first, then
    // the sheet, whose callback builds the window around them.
    readItems(map, false, true);
    loadResource();
}

float RechargeRewardWindowWidget::windowHeight(float, int32_t shown) const {
    // Three rows give 370 + 108 = 478; the layout's own height plays no part here.
    return kResultFrame + kRewardGridRow * static_cast<float>(shown);
}

void RechargeRewardWindowWidget::doUpdate() {
    if (!ui_ && !createWindow()) return;
    if (!items.empty() && bagItems) bagItems->updateBagItems(items);
    // The layout is shared with RechargeSuccessWindowWidget, so each of the two shows its own
    // panel and hides the other's.
    fill({Fill::shown("Panel_2"), Fill::hidden("Panel_3"), Fill::key("Label_4", "202305"),
          Fill::key("Button_close", "B100220")});
    fill(child("Panel_2"),
         {Fill::key("Label_text1", "202303"), Fill::text("Label_text2", game::ui::getText("202315", "%d", level)),
          Fill::key("Label_text3", "202304")});
}

void RechargeSuccessWindowWidget::rechargeSuccess(const ValueMap& map, bool onlyAllianceGifts) {
    allianceGiftOnly = onlyAllianceGifts;
    gold = try_get_int_value(map, "diamond");
    // The flag drives both filters in opposite directions: the alliance window takes only type 14
    // from the reward and skips the gift list, while the ordinary one takes the whole reward and
    // adds the gifts.
    readItems(map, allianceGiftOnly, !allianceGiftOnly);
    loadResource();
}

float RechargeSuccessWindowWidget::windowHeight(float layoutHeight, int32_t shown) const {
    // The layout already has room for one row, so it keeps its height for none or one. Two rows
    // give 370 + 44 = 414, five give 370 + 176 = 546.
    return shown >= 2 ? kResultFrame + kResultPanelRow * static_cast<float>(shown - 1) : layoutHeight;
}

void RechargeSuccessWindowWidget::doUpdate() {
    // Noted before createWindow sets ui_, because the gold label is created in code and must be
    // added only on the run that builds the window; a later refill would otherwise stack a second
    // one.
    const bool first = !ui_;
    if (!ui_ && !createWindow()) return;
    engine::Widget* panel = child("Panel_3");
    if (first && !allianceGiftOnly && panel) {
        goldLabel = recharge::addGoldLabel(panel, kSuccessGoldPosition);
        if (goldLabel) goldLabel->setString(toThousandSeparatorString(gold));
    }
    if (!items.empty() && bagItems) bagItems->updateBagItems(items);
    fill({Fill::shown("Panel_3"), Fill::hidden("Panel_2")});
    fill(panel, {Fill::key("Label_text1", "202303")});
    if (allianceGiftOnly) {
        fill(panel, {Fill::hidden("Image_gold"), Fill::hidden("Label_text2"), Fill::shown("Panel_19")});
        fill(child("Panel_19"), {Fill::key("Label_22", "135149"), Fill::image("Image_21", "icon_alliance_gift")});
        // The alliance window swaps the close button for Button_g, whose tap onClickAndClose turns
        // into a visit to the alliance layer.
        fill({Fill::lines("Label_4", "135148"), Fill::hidden("Button_close"), Fill::key("Button_g", "B100063")});
        if (auto* button = child<engine::Button>("Button_g")) button->setTitleFontSize(kAllianceButtonFontSize);
    } else {
        // A purchase that brought gold alone lists nothing under its gold: no heading of an empty list.
        if (items.empty()) {
            fill(panel, {Fill::hidden("Label_text2")});
        } else {
            fill(panel, {Fill::key("Label_text2", "202304")});
        }
        fill({Fill::key("Label_4", "202305"), Fill::key("Button_close", "B100220")});
    }
}

bool RechargeSuccessWindowWidget::onClickAndClose(engine::Touch* touch) {
    // Handled ahead of the base class, which knows only the two closing buttons. Without a main
    // scene there is nowhere to go, so the tap is not taken and the window stays.
    if (ui_ && clicked("Button_g", touch)) {
        MainScene* scene = UIManager::getInstance()->getMainScene();
        if (!scene) return false;
        scene->showAllianceLayerFromBottom(true);
        return true;
    }
    return RechargeResultWindowWidget::onClickAndClose(touch);
}

// The follow-up offer.

bool UpsellWindowWidget::init() {
    if (!UIWidget::init()) return false;
    // Each follow-up offer listens for the shared confirmation, which is how a single answer
    // reaches all of them.
    observe(this, note::kUiCloseThisWindowOk, &UpsellWindowWidget::onConfirmDid);
    return true;
}

// Unlike the result windows, this one fills itself at once, without waiting for the store's sheet.
void UpsellWindowWidget::showRechargeReward(const ValueMap& map) {
    descriptionKey = try_get_string_value(map, "up_des");
    animationName = try_get_string_value(map, "up_json");
    discount = try_get_int_value(map, "up_discount");
    nameKey = try_get_string_value(map, "up_name");
    giftBagId = try_get_int_value(map, "up_id");
    // A push without the bag offers the one that the store already holds, if it does.
    giftBag = containsKey(map, "up_gift_bag") ? try_get_value_map(map, "up_gift_bag") : ValueMap{};
    doUpdate();
}

void UpsellWindowWidget::doUpdate() {
    if (!ui_) {
        if (!loadLayout(this, kUpsellLayout)) return;
        const engine::Size size{ui_->getContentSize().width, kUpsellHeight};
        ui_->setContentSize(size);
        setContentSize(size);
    }
    // The discount is the argument of the description text, whose key came with the push, as did
    // the title's.
    fill({Fill::key("Label_top", nameKey), Fill::text("Label_tex", game::ui::getText(descriptionKey, "%d", discount)),
          Fill::key("Button_left", "B100320"), Fill::key("Button_right", "B100090")});
    // The animation comes by its name from the server: one that could reach beyond its folder is not fetched.
    if (customHeadFileName(animationName).empty()) return;
    // The animation is placed from the right button's upper edge, so without that button none is
    // created. A button at y 60 and 70 high puts it at 60 + 70 + 50 = 180.
    engine::Widget* right = child("Button_right");
    ArmatureWidget* armature = right ? ArmatureWidget::create(animationName) : nullptr;
    if (!armature) return;
    armature->play(kUpsellMovement, -1, -1);
    const engine::Rect box = right->getBoundingBox();
    armature->setPosition({kUpsellArmatureX, box.origin.y + box.size.height + kUpsellArmatureLift});
    ui_->addChild(armature, ui_->getLocalZOrder() + 1);
}

bool UpsellWindowWidget::onClickAndClose(engine::Touch* touch) {
    return ui_ && onClicks(touch, {{"Button_right", "", [this] { takeOffer(); }}});
}

void UpsellWindowWidget::takeOffer() {
    auto* store = RechargeDataManager::getInstance();
    // A bag that came with the push is handed to the store before the lookup, which goes by the
    // pushed id; in the other order a new bag would not be found. If the store still has none, the
    // offer closes and nothing opens.
    if (!giftBag.empty()) store->addGiftBagData(giftBag);
    if (store->getGiftBagData(giftBagId)) CommonPopupLayer::showRechargeRichBag(giftBagId, nullptr);
}

// Declining the offer asks first; the confirmation closes every follow-up offer on show.
bool UpsellWindowWidget::onClickAndStay(engine::Touch*) {
    WindowController::getInstance()->showConfirmWindow(
        "A10000", "A20003", engine::call([] {
            // The confirmation reaches the windows as a notification, sent from a task on the main
            // thread instead of from within the dialog's action. Each observing offer then closes
            // itself in onConfirmDid.
            engine::Scheduler::getInstance()->runOnMainThread([] { notify(note::kUiCloseThisWindowOk); });
        }),
        {.okText = "B100320", .cancelText = "B100034"});
    return true;
}

void UpsellWindowWidget::onConfirmDid(engine::Payload) { doCloseWindow(); }

// The purchase score.

bool GoldStreakWindowWidget::init() {
    // The layout has to be loaded before the next lines, which take the window's size from it.
    if (!UIWidget::init() || !loadLayout(this, kGoldStreakWindowLayout)) return false;
    setAnchorPoint(engine::anchors::kBottomLeft);
    setContentSize(ui_->getContentSize());
    scheduleUpdate();
    return true;
}

void GoldStreakWindowWidget::updateGoldStreak(bool week) {
    // Without score data neither the texts nor the weekly flag change.
    if (!RechargeDataManager::getInstance()->getPurchaseScore()) return;
    // Set first, because updateTime and updateProgress at the end read the flag to choose the
    // score.
    weekly = week;
    const std::string needed = recharge::streakNeededText(weekly);
    fill({Fill::shown("Label_time", weekly), Fill::key("Label_top", "202306"),
          Fill::text("Label_text1", recharge::streakLevelText(weekly)),
          needed.empty() ? Fill::hidden("Label_text2") : Fill::text("Label_text2", needed),
          Fill::key("Label_text3", weekly ? "202311" : "202309")});
    // Writes the time at once, so the label does not wait for the next tenth frame after a switch
    // to the weekly score.
    updateTime();
    updateProgress();
}

void GoldStreakWindowWidget::updateTime() {
    // The overall score has no deadline on show, so its frames pass without writing the hidden
    // label.
    if (weekly && RechargeDataManager::getInstance()->getPurchaseScore())
        fill({Fill::text("Label_time", recharge::streakTimeText())});
}

void GoldStreakWindowWidget::updateProgress() {
    if (child("ProgressBar_2")) fill({Fill::percent("ProgressBar_2", recharge::streakPercent(weekly))});
}

void GoldStreakWindowWidget::update(float) {
    if (frameCount++ % recharge::kCountdownFrames == 0) updateTime();
}

bool GoldStreakWindowWidget::canBeClosed(engine::Touch* touch) { return onClicks(touch, {{"Button_close"}}); }
