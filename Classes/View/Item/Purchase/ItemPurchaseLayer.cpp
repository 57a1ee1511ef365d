/*
 * Offers the items of one purpose and keeps the panel above them current. updatePurchaseItems
 * stores the purpose and asks for the item list; the reply starts the loading of a texture sheet,
 * and once that is loaded doUpdatePurchaseItems builds the top panel, the loyalty strip and the
 * rows. Hero notifications move the experience or energy values on, and update() then runs the bar
 * towards them frame by frame, while a one-second timer counts down to full energy. The purpose,
 * firstShow and the two animating flags decide which path draws.
 */
#include "Classes/View/Item/Purchase/ItemPurchaseLayer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ItemPurchase.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Scene/Layer.h"

namespace {

constexpr char kPurchaseHeroLayout[] = "new/lords_new_04_1";
constexpr char kPurchaseHintLayout[] = "new/forge_new_20_1";
constexpr char kPurchaseLoyaltyLayout[] = "new/lords_new_55_1";
constexpr char kPurchaseSheetTexture[] = "plist/item-citybuff-0.pvr.ccz";
constexpr char kPurchaseSheetPlist[] = "plist/item-citybuff-0.plist";
constexpr int32_t kPurchaseListZOrder = 420;
constexpr float kPurchaseBottomBorder = 150;
constexpr float kPurchaseLoyaltyHeight = 50;
constexpr float kPurchaseHintGap = 60;
constexpr float kPurchaseHeroGap = 63;
/// How much of the gain one frame of the experience and the energy animations shows.
constexpr int64_t kPurchaseXpFrameStep = 5000;
constexpr int64_t kPurchaseEnergyFrameStep = 200;
// A recovery speed closer to zero than this counts as no recovery, since a computed double is
// seldom exactly zero.
constexpr double kPurchaseNoEnergySpeed = 0.000001;

/// What a purpose offers: its title, the view type of its items or the items themselves, and its top panel.
struct PurchasePurpose {
    const char* title;
    // 0 means that no view type is searched and the items list alone supplies the rows.
    int32_t viewType;
    std::vector<int32_t> items;
    // Null for a purpose without a top panel; the list then starts right under the resource bar.
    const char* topLayout;
    const char* hint;
};

// The row number is the PurchasedItem value, so rows and enum must keep the same order:
// kBuildingQueue is 9 and finds the tenth row, view type 50. The table is built on the first call
// and lives until the program ends, which keeps pointers into it valid.
const std::array<PurchasePurpose, 14>& purchasePurposes() {
    static const std::array<PurchasePurpose, 14> purposes = {{
        {"160502", 3, {}, kPurchaseHeroLayout, nullptr},
        {"160503", 5, {}, kPurchaseHeroLayout, nullptr},
        {"142307", 8, {}, kPurchaseHintLayout, "142308"},
        {"161009", 7, {}, nullptr, "161010"},
        {"141905", 0, {1000100}, nullptr, nullptr},
        {"160401", 0, {1000043}, nullptr, nullptr},
        {"301104", 0, {1030100, 1030101, 1030200, 1030201, 1030300, 1030301, 1031600, 1031601}, nullptr, nullptr},
        {"203400", 15, {}, nullptr, nullptr},
        {"205600", 16, {}, nullptr, nullptr},
        {"200602", 50, {}, nullptr, nullptr},
        {"200603", 51, {}, nullptr, nullptr},
        {"B100290", 19, {}, kPurchaseHintLayout, "142314"},
        {"B100291", 19, {}, kPurchaseHintLayout, "142314"},
        {"B100325", 20, {}, nullptr, nullptr},
    }};
    return purposes;
}

// Null for a purpose outside the table, which includes the -1 a new screen starts with, so callers
// test the result.
const PurchasePurpose* purchasePurpose(int32_t kind) {
    if (kind < 0 || kind >= static_cast<int32_t>(purchasePurposes().size())) return nullptr;
    return &purchasePurposes()[static_cast<size_t>(kind)];
}

// 50 of 200 gives 25. A maximum of 0, as before any hero data is read, gives 0 instead of a
// division by zero; the result is not clamped to 100.
float purchasePercent(int64_t value, int64_t maximum) {
    return maximum == 0 ? 0.0f : static_cast<float>(value) * 100.0f / static_cast<float>(maximum);
}

std::shared_ptr<General> purchaseHero() { return GameUser::getInstance()->getGeneral(); }

}  // namespace

// The flag is lowered here as well as set in updatePurchaseItems, so it cannot stay raised after
// an energy screen is gone.
ItemPurchaseLayer::~ItemPurchaseLayer() { UserDataManager::getInstance()->itemPurchaseShown = false; }

bool ItemPurchaseLayer::init() {
    setContentSize(visibleSize_);
    observe(this, note::kUiItemListUpdated, &ItemPurchaseLayer::onItemListUpdated);
    // A pushed item change takes the same route as the reply to a request, so the rows follow
    // both.
    observe(this, note::kUiPushItemList, &ItemPurchaseLayer::onItemListUpdated);
    observe(this, note::kUiHeroInfoUpdated, &ItemPurchaseLayer::onHeroInfoUpdated);
    addUIMenu("");
    game::ui::addPanelFrame(this, rootWidget, visibleSize_);
    dimLayer = game::ui::addMask(this, visibleSize_);
    // Starts the per-frame update(), without which the experience and energy bars would never
    // advance.
    scheduleUpdate();
    return true;
}

// The busy mark set in updatePurchaseItems is the only record of a running request. isBusy takes a
// non-const node, hence the cast.
bool ItemPurchaseLayer::isWaiting() const { return isBusy(const_cast<ItemPurchaseLayer*>(this)); }

void ItemPurchaseLayer::doWhenClose() {
    if (closeCallback) closeCallback();
}

void ItemPurchaseLayer::onExit() { TouchChainMiddleLayer::onExit(); }

std::string ItemPurchaseLayer::getTitle() const {
    const PurchasePurpose* about = purchasePurpose(purpose);
    return about ? about->title : "";
}

// Listed items come first, in the table's order, followed by every item of the view type. Ids
// without a description are left out, and an unknown purpose gives an empty list.
std::vector<ItemTableViewLayer::ShopItem> ItemPurchaseLayer::getShopItems() const {
    std::vector<ItemTableViewLayer::ShopItem> rows;
    const PurchasePurpose* about = purchasePurpose(purpose);
    if (!about) return rows;
    for (const int32_t id : about->items) {
        if (const auto desc = ItemDesc::getItemDesc(id)) ItemTableViewLayer::addShopItem(desc, rows);
    }
    if (about->viewType == 0) return rows;
    // With filter 12 the energy purpose searches view type 12 instead of 5; with -1 or 0 it stays
    // at 5. Other purposes ignore the filter.
    const bool filtered = (purpose == kHeroExperience || purpose == kHeroEnergy) && viewTypeFilter >= 1;
    const int32_t viewType = filtered ? viewTypeFilter : about->viewType;
    for (const auto& [id, desc] : ItemDesc::getItemDescs()) {
        if (desc && desc->containsViewType(viewType)) ItemTableViewLayer::addShopItem(desc, rows);
    }
    return rows;
}

void ItemPurchaseLayer::updatePurchaseItems(int32_t kind, int32_t filter, int32_t reservedValue,
                                            int64_t reservedValue2) {
    // Must come before the fields are written: a second call during a request would otherwise
    // change the purpose under the reply still to come.
    if (isWaiting()) return;
    purpose = kind;
    viewTypeFilter = filter;
    reserved = reservedValue;
    reserved2 = reservedValue2;
    showBusy(this, {.reply = note::kUiItemListUpdated}, dimLayer);
    setUIMenu(getTitle());
    UserDataManager::getInstance()->itemPurchaseShown = purpose == kHeroEnergy;
    // Makes the top panel show its values at once; there is no earlier value to animate from yet.
    firstShow = true;
    if (const auto hero = purchaseHero()) {
        if (purpose == kHeroExperience) {
            // Previous and current start equal, so the first hero update after this measures its
            // gain from what the player saw on opening.
            xpPrevious = xpCurrent = hero->getEXP();
            xpMax = hero->getExpMax();
        } else if (purpose == kHeroEnergy) {
            energyBase = energyCurrent = hero->getPhysical();
            energyMax = hero->getPhysicalMax();
        }
    }
    // Sent last, when the purpose, the baselines and the busy mark are all in place for the reply.
    UserManager::getInstance()->doGetItemList(-1);
}

// The first call creates the loader and leaves the building to its callback. Calls before the
// sheet arrives add nothing, and later ones rebuild at once.
void ItemPurchaseLayer::onItemListUpdated(engine::Payload) {
    if (!imageLoader) {
        imageLoader =
            std::make_shared<AsyncImageLoader>(kPurchaseSheetTexture, kPurchaseSheetPlist,
                                               [this](engine::Texture* texture) { loadingResourceFinished(texture); });
    }
    if (sheetLoaded) doUpdatePurchaseItems();
}

void ItemPurchaseLayer::loadingResourceFinished(engine::Texture*) {
    sheetLoaded = true;
    doUpdatePurchaseItems();
}

void ItemPurchaseLayer::onHeroInfoUpdated(engine::Payload) {
    // From now on a change of the hero's values is animated instead of being shown at once.
    firstShow = false;
    updateTopWidget();
}

void ItemPurchaseLayer::initTopWidget() {
    const PurchasePurpose* about = purchasePurpose(purpose);
    if (topWidget || !about || !about->topLayout) return;
    // The string_view makes this a comparison of characters; two plain char pointers would be
    // compared by address.
    const bool hero = about->topLayout == std::string_view(kPurchaseHeroLayout);
    // With a height of 960 and a resource bar of 100, the hero panel goes to y 797 and the hint
    // panel to y 800.
    const float y = visibleSize_.height - getUIResourceMenuHeight() - (hero ? kPurchaseHeroGap : kPurchaseHintGap);
    addPoolWidget(this, &poolWidgets_, topWidget, about->topLayout, {0, y});
}

// The top panel has to exist before the list, because its height goes into the list's top border.
// A bar of 100, a panel of 63 and the loyalty strip of 50 give a border of 213.
void ItemPurchaseLayer::doUpdatePurchaseItems() {
    initTopWidget();
    updateTopWidget();
    float top = getUIResourceMenuHeight();
    if (topWidget) top += topWidget->getContentSize().height;
    if (!table) {
        table = ItemTableViewLayer::create();
        if (!VERIFY(table)) return;
        table->setAnchorPoint(engine::anchors::kBottomLeft);
        table->setPosition({0, 0});
        table->setBordersAndReset(top, kPurchaseBottomBorder);
        table->setLocalZOrder(kPurchaseListZOrder);
        table->setTouchChainPriority(kPurchaseListZOrder);
        table->setFavoriteEnabled(false);
        addChild(table);
        // Being a child only draws the table; it also needs its own place in the touch chain to
        // receive touches.
        addTouchChainNode(table);
        table->setVisible(true);
        table->setTouchChainEnabled(true);
        table->onShow();
    }
    const std::vector<ItemTableViewLayer::ShopItem> rows = getShopItems();
    // One row sold for alliance loyalty is enough to show the strip with the player's loyalty.
    const bool loyalty = std::ranges::any_of(rows, [](const ItemTableViewLayer::ShopItem& row) {
        return row.mode == ItemWidget::ButtonMode::AllianceBuyAndUse;
    });
    if (loyalty) {
        showAlliance(static_cast<int32_t>(top + kPurchaseLoyaltyHeight));
        top += kPurchaseLoyaltyHeight;
    } else {
        hideAlliance();
    }
    // The list is rebuilt only when its top moves; otherwise its rows stay where the player scrolled them.
    table->setTopBorder(static_cast<int32_t>(top));
    table->updateShopItems(rows, static_cast<int32_t>(top), true);
}

// y is measured down from the top edge, while positions count up from the bottom: 213 on a height
// of 960 becomes 747. The strip stays hidden until showAlliance reveals it.
void ItemPurchaseLayer::initAlliance(int32_t y) {
    addPoolWidget(this, &poolWidgets_, allianceWidget, kPurchaseLoyaltyLayout,
                  {0, visibleSize_.height - static_cast<float>(y)});
    game::ui::fillLoyaltyLine(allianceWidget);
    if (allianceWidget) allianceWidget->setVisible(false);
}

void ItemPurchaseLayer::showAlliance(int32_t y) {
    if (!allianceWidget) initAlliance(y);
    // Creation may have failed, so the pointer is tested again before use.
    if (!allianceWidget) return;
    allianceWidget->setVisible(true);
    game::ui::fillLoyaltyLine(allianceWidget);
}

void ItemPurchaseLayer::hideAlliance() {
    if (allianceWidget) allianceWidget->setVisible(false);
}

// Both hero panels have children with these names, so the caller passes Panel_1 or Panel_2 rather
// than the whole top widget.
void ItemPurchaseLayer::showProgress(engine::Widget* panel, const std::string& text, int64_t value, int64_t maximum) {
    fill(panel, {Fill::text("Label_7", text), Fill::shown("ProgressBar_5"),
                 Fill::percent("ProgressBar_5", purchasePercent(value, maximum))});
}

void ItemPurchaseLayer::updateTopWidget() {
    if (!topWidget) return;
    const PurchasePurpose* about = purchasePurpose(purpose);
    if (purpose == kHeroExperience) {
        const auto hero = purchaseHero();
        if (!hero) return;
        fill(topWidget, {Fill::shown("Panel_1"), Fill::hidden("Panel_2")});
        // The old target becomes the starting point before the new value is read; swapping these
        // two lines would make every gain zero.
        xpPrevious = xpCurrent;
        xpCurrent = hero->getEXP();
        xpMax = hero->getExpMax();
        xpStep = 0;
        engine::Widget* panel = ui_get_child_widget(topWidget, "Panel_1");
        if (firstShow) {
            showProgress(panel,
                         xpCurrent < xpMax
                             ? tr("160501", num_to_english_text(double(xpCurrent)), num_to_english_text(double(xpMax)))
                             : tr("160504"),
                         xpCurrent, xpMax);
        } else {
            // Nothing is drawn here; update() moves the bar over the next frames.
            xpAnimating = true;
        }
        fill(panel, {Fill::text("Label_6", std::to_string(hero->getLevel()))});
    } else if (purpose == kHeroEnergy) {
        fill(topWidget, {Fill::shown("Panel_2"), Fill::hidden("Panel_1")});
        updateHeroEnergy();
    } else if (about && about->hint) {
        fill(topWidget, {Fill::key("Label_text", about->hint)});
    }
}

void ItemPurchaseLayer::updateHeroEnergy() {
    const auto hero = purchaseHero();
    if (purpose != kHeroEnergy || !hero) return;
    const double speed = HeroController::getInstance()->getActualEnergySpeed();
    // Without recovery there is no countdown to run, so the panel is drawn once and no timer is
    // started.
    if (std::abs(speed) < kPurchaseNoEnergySpeed) return recoverEnergy(0);
    // The animation runs from the energy shown before to the energy now.
    energyBase = energyCurrent;
    secondsUntilFull = static_cast<float>(HeroController::getInstance()->getSecondsUntilFullEnergy());
    // Reset together with secondsUntilFull, because the time shown is the difference of the two.
    secondsCounted = 0;
    energyMax = hero->getPhysicalMax();
    energyCurrent = HeroController::getInstance()->getRealtimePhysical();
    energyStep = 0;
    if (!firstShow && hero->getPhysical() < energyMax) energyAnimating = true;
    // The timer is registered under the name that showEnergyTime uses to stop it. The direct call
    // after it fills the panel without waiting a second.
    schedule(note::kRecoverEnergy, 1.0f, [this](float seconds) { recoverEnergy(seconds); });
    recoverEnergy(0);
}

void ItemPurchaseLayer::showEnergyTime() {
    const auto hero = purchaseHero();
    if (!hero || !topWidget) return;
    engine::Widget* panel = ui_get_child_widget(topWidget, "Panel_2");
    if (hero->getPhysical() >= hero->getPhysicalMax()) {
        fill(panel, {Fill::key("Label_8", "160504")});
        unschedule(note::kRecoverEnergy);
        return;
    }
    // Of 90 seconds with 30 counted, 60 are left. The inner max keeps the upper bound at 0 or
    // more, since std::clamp is undefined when its upper bound lies below the lower one.
    const float left = std::clamp(secondsUntilFull - secondsCounted, 0.0f, std::max(secondsUntilFull, 0.0f));
    fill(panel, {Fill::text("Label_8", getTimeDiffDeviationString(static_cast<int64_t>(left)))});
}

void ItemPurchaseLayer::recoverEnergy(float seconds) {
    const auto hero = purchaseHero();
    if (purpose != kHeroEnergy || !hero || !topWidget) return;
    // Time is counted even while the bar is animating, so the countdown is right when drawing
    // resumes. The early return below leaves the label and bar to update() until then.
    secondsCounted = std::min(secondsCounted + seconds, secondsUntilFull);
    if (energyAnimating) return;
    const int64_t now = HeroController::getInstance()->getRealtimePhysical();
    showProgress(ui_get_child_widget(topWidget, "Panel_2"), tr("160501", now, hero->getPhysicalMax()), now,
                 hero->getPhysicalMax());
    showEnergyTime();
}

// The frame time is ignored: the animations advance by a fixed amount per frame, so their length
// depends on the frame rate.
void ItemPurchaseLayer::update(float) { updateDoHeroXpOrEnergyIncreasingAction(); }

void ItemPurchaseLayer::updateDoHeroXpOrEnergyIncreasingAction() {
    if (!topWidget) return;
    if (xpAnimating && purpose == kHeroExperience) {
        engine::Widget* panel = ui_get_child_widget(topWidget, "Panel_1");
        if (xpCurrent < xpMax) {
            if (xpCurrent < xpPrevious) return;
            xpStep += kPurchaseXpFrameStep;
            int64_t shown = xpPrevious + xpStep;
            // From 1000 to 13000 the frames show 6000 and 11000; the third step of 15000 exceeds
            // the gain of 12000, so the exact target is shown and the animation ends. A gain of
            // zero ends on the first frame.
            if (xpStep >= xpCurrent - xpPrevious) {
                shown = xpCurrent;
                xpPrevious = xpCurrent;
                xpStep = 0;
                xpAnimating = false;
            }
            showProgress(panel, tr("160501", num_to_english_text(double(shown)), num_to_english_text(double(xpMax))),
                         shown, xpMax);
        } else {
            xpAnimating = false;
            showProgress(panel, tr("160504"), xpCurrent, xpMax);
        }
    }
    const auto hero = purchaseHero();
    if (energyAnimating && purpose == kHeroEnergy && hero) {
        engine::Widget* panel = ui_get_child_widget(topWidget, "Panel_2");
        // Energy grows while the screen is open, so the target is the energy of this moment.
        const int64_t target = HeroController::getInstance()->getRealtimePhysical();
        const int64_t maximum = hero->getPhysicalMax();
        // From 100 to 450 the bar shows 300, then 450. When the target has reached the maximum or
        // fallen below the start, it is shown at once instead.
        if (target < energyMax && target >= energyBase) {
            energyStep += kPurchaseEnergyFrameStep;
            int64_t shown = energyBase + energyStep;
            if (energyStep >= target - energyBase) {
                shown = target;
                energyBase = target;
                energyStep = 0;
                energyAnimating = false;
            }
            showProgress(panel, tr("160501", shown, maximum), shown, maximum);
        } else {
            energyAnimating = false;
            showProgress(panel, tr("160501", target, maximum), target, maximum);
        }
        // recoverEnergy skips the time label during the animation, so it is refreshed here.
        showEnergyTime();
    }
}

// Handles the loyalty strip alone; the list takes its touches through its own node in the chain.
bool ItemPurchaseLayer::onClick(engine::Touch* touch) { return game::ui::clickLoyaltyLine(allianceWidget, touch); }
