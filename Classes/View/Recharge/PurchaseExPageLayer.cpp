/*
 * Shows a purchase campaign as pages, one a tier, with a row of dots and a button that opens the
 * store or claims the tier's reward. buildPages makes pages whose contents are still empty;
 * turnedTo fills the current one and its neighbours through refreshView, which builds a page once.
 * From then on a page rereads the campaign at intervals of frames, and applyTierState sets both
 * its look and the action that onClick obeys. An update of the campaign throws the pages and dots
 * away and builds them anew, so pointers to them must not be kept across it.
 */
#include "Classes/View/Recharge/PurchaseExPageLayer.h"

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Dialog/Odds/ItemOddsDialog.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Rewards.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/Layout.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kPurchaseExTitle[] = "205005";
constexpr char kPurchaseExTierLayout[] = "new/vip_new_20_1";
constexpr char kPurchaseExDotLayout[] = "new/vip_new_21_1";
constexpr char kPurchaseExRewardRow[] = "new/vip_new_22_1";
constexpr int32_t kPurchaseExPagesZOrder = 500;
constexpr int32_t kPurchaseExOverZOrder = 2000;
constexpr float kPurchaseExPagesWidthShare = 0.8F;
constexpr float kPurchaseExFocusCancel = 100;
/// The rewards start under the resource bar, the tier's title and its target.
constexpr float kPurchaseExRewardsTop = 76 + 100;
/// The countdown of a tier whose time runs, and of one that has passed.
constexpr engine::Color kPurchaseExTimeColor{240, 122, 108};

// Compared with the campaign's status, which counts for its current tier alone; earlier and later
// tiers are judged by their index.
enum PurchaseExStatus : int32_t { kBelowTarget = 1, kClaimable = 2, kClaimed = 3 };

/// Reward lists name materials, gems, cores and pieces with their level, and frame the same kinds as the bag does.
constexpr game::ui::RewardSlot kPurchaseExRewardSlot{
    .plain = {0, 1, 3, 5}, .framed = {2, 4, 6, 7}, .levelNamed = {2, 3, 6, 7}, .wrapped = true};

void showPurchaseExTime(engine::Widget* panel, const std::string& text) {
    game::ui::fill(panel, {game::ui::Fill::text("Label_5", text)});
    if (engine::Text* label = ui_get_child_text(panel, "Label_5")) label->setTextColor(kPurchaseExTimeColor);
}

void registerPurchaseExScreens(ScreenRegistry& screens) {
    screens.add<PurchaseExPageLayer>(ScreenId::PurchaseExPageLayer);
}
// The value is never read: initialising it is what hands the registering function to the registry,
// before any code asks for the screen by its id.
[[maybe_unused]] const bool kPurchaseExScreensRegistered = ScreenRegistry::family(&registerPurchaseExScreens);

}  // namespace

namespace purchase_ex {

std::shared_ptr<PurchaseExData> currentCampaign() {
    // Starting from an empty campaign means that callers need no null check. Of several usable
    // entries the last one visited wins; entries with an empty key or no offer are passed over.
    auto campaign = std::make_shared<PurchaseExData>();
    for (const auto& [key, offer] : RechargeDataManager::getInstance()->getPurchaseExDatas()) {
        if (!key.empty() && offer) campaign = offer;
    }
    return campaign;
}

float tierPercent(int32_t purchase, int32_t target) {
    // A tier without a target shows an empty bar instead of dividing by zero. Otherwise 50 of 200
    // gives 25, and 300 of 200 gives 150, as nothing is capped here.
    if (target == 0) return 0;
    return static_cast<float>(purchase) / static_cast<float>(target) * 100.0F;
}

std::shared_ptr<RewardContent> tierReward(const PurchaseExData& campaign, int32_t tier) {
    const auto& rewards = campaign.getRewardContent();
    if (tier < 0 || static_cast<size_t>(tier) >= rewards.size()) return nullptr;
    return rewards[static_cast<size_t>(tier)];
}

}  // namespace purchase_ex

// The rewards of a tier.

PurchaseExDescScrollView* PurchaseExDescScrollView::create(int32_t tier) {
    return createScreen<PurchaseExDescScrollView>(tier);
}

// The list still holds one reference to each copy that it gave out last, and they would outlive it
// without this.
PurchaseExDescScrollView::~PurchaseExDescScrollView() { releaseFlyWidgets(); }

bool PurchaseExDescScrollView::init() {
    fitScreenBetween(getUIResourceMenuHeight() + kPurchaseExRewardsTop, kBottomBorder);
    rowX = kRowX;
    actualHeight = topBorder + bottomBorder;
    // Rows are laid from the top down: each one lowers nextRowY by kRowHeight before it is placed
    // and raises actualHeight by the same amount, so resize comes after the rewards.
    nextRowY = height - topBorder - bottomBorder;
    const auto campaign = purchase_ex::currentCampaign();
    // A tier that the campaign gives no reward for shows an empty list.
    showReward(purchase_ex::tierReward(*campaign, tier));
    resize();
    return true;
}

void PurchaseExDescScrollView::showReward(const std::shared_ptr<RewardContent>& content) {
    rewardIcons.clear();
    if (!content) return;
    for (const RewardContent::RewardInfo& info : content->getRewardInfos()) {
        nextRowY -= kRowHeight;
        actualHeight += kRowHeight;
        engine::Widget* row = nullptr;
        addWidget(container, row, kPurchaseExRewardRow, {rowX, nextRowY});
        if (!row) continue;
        row->setAnchorPoint(engine::anchors::kBottomLeft);
        rows.push_back(row);
        const auto rules = info.type == RewardContent::RewardInfo::kItem ? ItemConfig::getItemConfig(info.id) : nullptr;
        const bool odds = rules && rules->showOddsDialog();
        game::ui::fill(row, {game::ui::Fill::shown("Button_more", odds)});
        // The tag carries the item's id to onClick, which passes over tags below 1; 0 therefore
        // means a row without odds.
        if (engine::Widget* more = ui_get_child_widget(row, "Button_more")) more->setTag(odds ? info.id : 0);
        // The icon's widget is kept with its picture, so that getFlyWidgets can later copy the
        // icons for the flight after a claim.
        if (engine::Widget* icon = game::ui::fillRewardSlot(row, info, kPurchaseExRewardSlot))
            rewardIcons[icon] = info.icon;
        game::ui::fill(row, {game::ui::Fill::text("Label_number", toThousandSeparatorString(info.count))});
        row->setVisible(true);
    }
}

game::ui::FlyWidgets PurchaseExDescScrollView::getFlyWidgets() {
    // The references in this vector end with the function, so the copies must be retained before
    // it returns.
    std::vector<engine::Ref<engine::Widget>> held;
    // The earlier copies are given back first; once flyWidgets is overwritten nobody could release
    // them.
    releaseFlyWidgets();
    flyWidgets = game::ui::copyFlyIcons(rewardIcons, held);
    // The copies stay alive, one reference each, until the next call or the list's end.
    for (const auto& [copy, picture] : flyWidgets) copy->retain();
    return flyWidgets;
}

void PurchaseExDescScrollView::releaseFlyWidgets() {
    for (const auto& [copy, picture] : flyWidgets) copy->release();
    flyWidgets.clear();
}

bool PurchaseExDescScrollView::onClick(engine::Touch* touch) {
    for (engine::Widget* row : rows) {
        engine::Widget* more = ui_get_child_widget(row, "Button_more");
        if (!more || more->getTag() < 1 || !ui_button_is_clicked(more, touch)) continue;
        ItemOddsDialog::showOdds(more->getTag(), 0);
        return true;
    }
    return false;
}

// A tier's page.

PurchaseExInfoWidget* PurchaseExInfoWidget::create(int32_t tier) { return createScreen<PurchaseExInfoWidget>(tier); }

void PurchaseExInfoWidget::refreshView() {
    // Called whenever the page or a neighbour is turned to, but it builds only once. If the panel
    // fails to load, built stays false and the next turn tries again.
    if (built) return;
    const engine::Size visible = game::ui::visibleSize();
    menuHeight = getUIResourceMenuHeight();
    panelHeight = visible.height - menuHeight - kBottomMargin - kTopGap - kPanelMargin;
    const auto campaign = purchase_ex::currentCampaign();
    // With panelHeight put in, the y comes to kBottomMargin + kPanelMargin whatever the screen's
    // height: the panel keeps its distance from the bottom and takes up the height that remains
    // under the menu.
    addWidget(this, panel, kPurchaseExTierLayout,
              {(visible.width - kPanelWidth) * 0.5F, visible.height - menuHeight - panelHeight - kTopGap});
    if (!VERIFY(panel)) return;
    panel->setLocalZOrder(kPurchaseExOverZOrder);
    panel->setEnabled(true);
    panel->setTouchEnabled(true);
    panel->setContentSize({kPanelWidth, panelHeight});
    ui_ = panel;
    showPurchaseExTime(panel, game::ui::getText("205006", std::vector<std::string>{getTimestampDeviationString(
                                                              campaign->getEndTime(), true)}));
    const auto& golds = campaign->getGolds();
    // Tiers count from 0, and one past the end of the list gets a target of 0.
    const int32_t target = tier < static_cast<int32_t>(golds.size()) ? golds[static_cast<size_t>(tier)] : 0;
    fill({Fill::text("Label_15", game::ui::getText("205008", std::vector<std::string>{std::to_string(target)})),
          Fill::shown("Image_lock")});
    if (child("ProgressBar_16")) {
        fill({Fill::bright("Button_16", true)});
        applyTierState(*campaign, true);
    }
    descList = PurchaseExDescScrollView::create(tier);
    if (descList) {
        descList->setAnchorPoint(engine::anchors::kBottomLeft);
        descList->setLocalZOrder(kPurchaseExOverZOrder);
        addChild(descList);
        descList->setVisible(true);
        descList->setTouchChainEnabled(true);
        descList->onShow();
    }
    built = true;
    scheduleUpdate();
}

void PurchaseExInfoWidget::update(float) {
    if (!built) return;
    // The first frame after the build refreshes at once, then one frame in every kRefreshFrames.
    if (frameCount++ % kRefreshFrames == 0) updateTime();
}

void PurchaseExInfoWidget::updateTime() {
    // With no campaign left the whole layer is closed. The return matters, because closing may
    // take this page away with it.
    if (RechargeDataManager::getInstance()->getPurchaseExDatas().empty()) {
        if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closePurchaseExLayer();
        return;
    }
    if (!panel) return;
    const auto campaign = purchase_ex::currentCampaign();
    // The countdown is written before the tier's state, which replaces it on a tier that has
    // passed.
    showPurchaseExTime(panel, game::ui::getText("205006", std::vector<std::string>{getTimestampDeviationString(
                                                              campaign->getEndTime(), true)}));
    if (!child("ProgressBar_16")) return;
    fill({Fill::bright("Button_16", true)});
    applyTierState(*campaign, false);
}

// The build leaves the second button as laid out for a later tier and below the target; a refresh sets it in full.
void PurchaseExInfoWidget::applyTierState(const PurchaseExData& campaign, bool firstBuild) {
    // The page's tier is compared with the campaign's current one, both counted from 0. With the
    // current index at 2, tier 3 is still to come and tier 1 is over, neither with an action,
    // while tier 2 goes by the status.
    const int32_t current = campaign.getPurchaseExIndex();
    const int32_t status = campaign.getStatus();
    const auto& golds = campaign.getGolds();
    const int32_t target = tier < static_cast<int32_t>(golds.size()) ? golds[static_cast<size_t>(tier)] : 0;
    // A claim waits for its reply, an error, 30 seconds, or the campaign moving on from the state it was sent in.
    if (claimedIndex >= 0 && (current != claimedIndex || status != claimedStatus)) clearClaim();
    if (tier > current) {
        action = Action::None;
        fill({Fill::hidden("Image_lock"), Fill::hidden("Label_15"), Fill::hidden("ProgressBar_16"),
              Fill::hidden("Label_16"), Fill::key("Label_17", "205011"), Fill::key("Button_16", "B100305"),
              Fill::bright("Button_16", false)});
        if (!firstBuild) hide("Button_17");
    } else if (tier < current) {
        action = Action::None;
        fill({Fill::hidden("Image_lock"), Fill::hidden("Label_15"), Fill::hidden("ProgressBar_16"),
              Fill::hidden("Label_16"), Fill::key("Label_17", "205009"), Fill::key("Button_16", "B100247"),
              Fill::bright("Button_16", false), Fill::hidden("Button_17")});
        // Written over the countdown that the caller has just set, so it has to stay after that;
        // the claimed current tier below keeps its countdown.
        showPurchaseExTime(panel, game::ui::getText("205010"));
    } else if (status == kClaimed) {
        action = Action::None;
        fill({Fill::hidden("Image_lock"), Fill::hidden("Label_15"), Fill::hidden("ProgressBar_16"),
              Fill::hidden("Label_16"), Fill::key("Label_17", "205009"), Fill::key("Button_16", "B100247"),
              Fill::bright("Button_16", false), Fill::hidden("Button_17")});
    } else if (status == kClaimable) {
        // The claim has a button of its own: Button_16 goes and Button_17 takes its place, and
        // onClick listens to the one that the action names.
        action = Action::Claim;
        fill({Fill::hidden("Image_lock"), Fill::hidden("Label_15"), Fill::hidden("ProgressBar_16"),
              Fill::hidden("Label_16"), Fill::key("Label_17", "205009"), Fill::hidden("Button_16"),
              Fill::key("Button_17", "B100058")});
    } else if (status == kBelowTarget) {
        // With 50 bought of a target of 200 the bar stands at 25 percent and the text is given 50
        // and 200.
        action = Action::OpenStore;
        fill({Fill::shown("Image_lock"), Fill::shown("Label_15"),
              Fill::percent("ProgressBar_16", purchase_ex::tierPercent(campaign.getPurchase(), target)),
              Fill::text("Label_16",
                         game::ui::getText("205007", std::vector<std::string>{std::to_string(campaign.getPurchase()),
                                                                              std::to_string(target)})),
              Fill::hidden("Label_17"), Fill::key("Button_16", "B100281"), Fill::bright("Button_16", true)});
        if (!firstBuild) hide("Button_17");
    } else {
        // A status outside the three leaves the labels and the action as they were.
        fill({Fill::bright("Button_16", true)});
    }
}

void PurchaseExInfoWidget::clearClaim() {
    // -1 stands for no claim under way, which no index counted from 0 can equal; applyTierState
    // tests for it before it compares.
    claimedIndex = -1;
    claimedStatus = -1;
    if (engine::Widget* button = child("Button_17")) RequestingSprite::removeRequestingSprite(button);
}

bool PurchaseExInfoWidget::onClick(engine::Touch* touch) {
    if (!panel) return false;
    // Only the button of the current action is tried, so a dimmed button starts nothing. A tap
    // that it does not take goes on to the reward list.
    if (action == Action::OpenStore && onClicks(touch, {{"Button_16", "", [this] { openStore(); }}})) return true;
    if (action == Action::Claim && onClicks(touch, {{"Button_17", "", [this] { claim(); }}})) return true;
    return descList && descList->onClick(touch);
}

void PurchaseExInfoWidget::openStore() const {
    const auto campaign = purchase_ex::currentCampaign();
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->showRechargeLayer();
    // The event counts tiers from 1: the current index 0 is sent as 1.
    VAZIZO::getInstance()->logEventByWebsocket(
        {{"0", "click"}, {"1", "PurchaseExInfoWidget"}, {"2", "fromPage"}, {"3", campaign->getPurchaseExIndex() + 1}});
}

void PurchaseExInfoWidget::claim() {
    engine::Widget* button = child("Button_17");
    // While the mark of an earlier claim is on the button, a further tap sends no second request.
    if (!button || isBusy(button)) return;
    const auto campaign = purchase_ex::currentCampaign();
    // The state that the claim is sent in is noted before the request. If it goes out at index 1
    // with status 2, a later refresh that reads status 3 or index 2 ends the wait.
    claimedIndex = campaign->getPurchaseExIndex();
    claimedStatus = campaign->getStatus();
    showBusy(button, BusyNotifications{.reply = note::kUiGetPurchaseExRewardOk});
    UserManager::getInstance()->doGetPurchaseExReward();
    MainScene* scene = UIManager::getInstance()->getMainScene();
    PopupLayer* popups = scene ? scene->getPopupLayer() : nullptr;
    // The icons fly at the tap, without waiting for the reply. They are copies, so the list keeps
    // its own.
    if (popups && descList) popups->flyIcons(descList->getFlyWidgets(), "");
}

// The pages.

// The pages stand over the whole height: a view of no height would hide their texts from every look at the screen.
engine::Size PurchaseExPageLayer::pageViewSize() const {
    return {kPurchaseExPagesWidthShare * visibleSize_.width, visibleSize_.height};
}

bool PurchaseExPageLayer::init() {
    setContentSize(visibleSize_);
    observe(this, note::kUiGetPurchaseExRewardOk, &PurchaseExPageLayer::onGetReward);
    observe(this, note::kUiPurchaseExUpdatedAgain, &PurchaseExPageLayer::onPurchaseExListUpdated);
    addUIMenu(kPurchaseExTitle);
    game::ui::addPanelFrame(this, root, visibleSize_);
    const auto campaign = purchase_ex::currentCampaign();
    pageView = engine::PageView::create();
    pageView->setAnchorPoint(engine::anchors::kBottomLeft);
    pageView->setEventCallback(
        [this](engine::PageView* sender, engine::PageView::EventType type) { onPageViewEvent(sender, type); });
    // The view takes 0.8 of the screen's width, 512 of 640 for example. Without clipping the
    // neighbouring pages can be seen beside it, and turnedTo fills those as well.
    pageView->setClippingEnabled(false);
    addChild(pageView, kPurchaseExPagesZOrder);
    buildPages(static_cast<int32_t>(campaign->getGolds().size()));
    scrollToPage(campaign->getPurchaseExIndex());
    pageView->setContentSize(pageViewSize());
    pageView->setChildFocusCancelOffset(kPurchaseExFocusCancel);
    addWidget(this, dotTemplate, kPurchaseExDotLayout);
    // The template itself is never shown; buildDots makes a visible clone of it for each dot, so
    // it must be loaded before that call.
    if (dotTemplate) dotTemplate->setVisible(false);
    buildDots(pageCount);
    return true;
}

void PurchaseExPageLayer::buildPages(int32_t count) {
    // The old pages go with their contents, and a claim's noted state is lost with them.
    pageView->removeAllPages();
    pageCount = count;
    for (int32_t tier = 0; tier < count; ++tier) {
        engine::Layout* page = engine::Layout::create();
        page->setContentSize({visibleSize_.width, 0});
        if (PurchaseExInfoWidget* content = PurchaseExInfoWidget::create(tier)) {
            // getPage finds the content again by this tag. A page whose content could not be
            // created is still added, so that page numbers and tiers stay in step.
            content->setTag(kPageTag);
            page->addChild(content);
        }
        pageView->addPage(page);
    }
}

// A dot a tier, 28 points apart and centred under the pages.
void PurchaseExPageLayer::buildDots(int32_t count) {
    for (engine::Widget* dot : dots) dot->removeFromParent();
    dots.clear();
    if (!dotTemplate) return;
    // The first dot stands half a spacing inside the centred row. On a width of 640 three dots
    // take 84 points, so x starts at 14 + 278 = 292, and 320 and 348 follow.
    int32_t x = static_cast<int32_t>(kDotSpacing * 0.5F + (visibleSize_.width - kDotSpacing * count) * 0.5F);
    for (int32_t i = 0; i < count; ++i, x += static_cast<int32_t>(kDotSpacing)) {
        engine::Widget* dot = widget_clone(dotTemplate);
        if (!dot) continue;
        dot->setAnchorPoint(engine::anchors::kMiddleBottom);
        dot->setPosition({static_cast<float>(x), kDotsY});
        game::ui::fill(dot, {Fill::shown("point_1")});
        dot->setVisible(true);
        dots.push_back(dot);
        addChild(dot, kPurchaseExOverZOrder);
    }
}

PurchaseExInfoWidget* PurchaseExPageLayer::getPage(int32_t index) const {
    // An index outside the pages gives null, which lets turnedTo ask for the neighbours of the
    // first and last page without checking.
    if (!pageView || index < 0 || index >= pageView->getPageCount()) return nullptr;
    engine::Widget* page = pageView->getPage(index);
    return page ? dynamic_cast<PurchaseExInfoWidget*>(page->getChildByTag(kPageTag)) : nullptr;
}

void PurchaseExPageLayer::refreshPageIndex() { scrollToPage(purchase_ex::currentCampaign()->getPurchaseExIndex()); }

void PurchaseExPageLayer::scrollToPage(int32_t index) {
    if (pageView) pageView->scrollToPage(index);
}

void PurchaseExPageLayer::onPageViewEvent(engine::PageView*, engine::PageView::EventType) {
    turnedTo(pageView->getCurrentPageIndex());
}

void PurchaseExPageLayer::turnedTo(int32_t current) {
    // Page indices count from 0, while the indicators and the logged page count from 1.
    updateIndicators(current + 1);
    for (const int32_t page : {current, current - 1, current + 1}) updatePageView(page);
}

void PurchaseExPageLayer::updateIndicators(int32_t page) {
    // The dots are checked as well as the page count, since a turn can be handled while there are
    // none yet.
    if (page > pageCount || page < 1 || static_cast<size_t>(page - 1) >= dots.size()) return;
    for (size_t i = 0; i < dots.size(); ++i)
        game::ui::fill(dots[i], {Fill::shown("point_1_light", i == static_cast<size_t>(page - 1))});
    // A page is logged when it differs from the one logged last, so a rebuild that returns to the
    // same page adds no event.
    if (page == lastPage) return;
    VAZIZO::getInstance()->logEventByWebsocket(
        {{"0", "click"}, {"1", runtimeTypeName(typeid(*this))}, {"2", "Page_show"}, {"3", page}});
    lastPage = page;
}

void PurchaseExPageLayer::updatePageView(int32_t index) {
    if (PurchaseExInfoWidget* content = getPage(index)) content->refreshView();
}

void PurchaseExPageLayer::onGetReward(engine::Payload) {
    // Only the message is shown here. The same notification is the reply that the claim's busy
    // mark waits for, and the pages take their new state from the campaign.
    WindowController::getInstance()->showAlertWindow("W10018", "W20048", nullptr, {.buttonText = "B100033"});
}

// Every update rebuilds the pages and the dots with them, so that each tier has its dot and no dot stands for none.
void PurchaseExPageLayer::onPurchaseExListUpdated(engine::Payload) {
    if (!pageView) return;
    const auto campaign = purchase_ex::currentCampaign();
    // buildPages comes first because it sets pageCount, which the dots and the indicators go by.
    buildPages(static_cast<int32_t>(campaign->getGolds().size()));
    pageView->setCurrentPageIndex(campaign->getPurchaseExIndex());
    pageView->setContentSize(pageViewSize());
    pageView->setChildFocusCancelOffset(kPurchaseExFocusCancel);
    buildDots(pageCount);
    for (engine::Widget* dot : dots) game::ui::fill(dot, {Fill::hidden("point_1_light")});
    // Called directly, since the new pages are empty until they are filled and the new dots are
    // all unlit. An index outside the dots leaves them so.
    turnedTo(pageView->getCurrentPageIndex());
}

bool PurchaseExPageLayer::onClick(engine::Touch* touch) {
    // The tap goes to the current page alone, even where a neighbour can be seen at the side.
    PurchaseExInfoWidget* content = pageView ? getPage(pageView->getCurrentPageIndex()) : nullptr;
    return content && content->onClick(touch);
}
