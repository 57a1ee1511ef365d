#include "Classes/View/Rank/RankCategoryLayer.h"

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Logic/Rank/RankManager.h"
#include "Classes/Logic/SentRequests.h"
#include "Classes/View/Rank/RankCategoryWidget.h"
#include "Classes/View/Rank/RankLayer.h"
#include "Classes/View/Rank/YearRankCategoryLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Scene/Layer.h"

namespace {

constexpr char kCategoriesTitle[] = "203000";
constexpr char kCategoriesNewLayoutSwitch[] = "leaderboard_ui";
constexpr char kCategoriesBottomBar[] = "new/kingship_05_1";
/// Posted by the busy mark once the first places that were asked for have come.
constexpr char kCategoriesArrived[] = "ui_rank_categories_arrived";
/// Posted by the busy mark when the wait ends on a refusal or after 30 seconds.
constexpr char kCategoriesWaitEnded[] = "ui_rank_categories_wait_ended";
constexpr float kCategoriesBarY = 150;
/// The cards end over the bar.
constexpr float kCategoriesBarRoom = 95;
constexpr int32_t kCategoriesCardsPriority = 500;

}  // namespace

RankCategoryLayer::~RankCategoryLayer() = default;

bool RankCategoryLayer::init() {
    observe(this, kCategoriesArrived, &RankCategoryLayer::onFirstRankingListUpdated);
    observe(this, kCategoriesWaitEnded, &RankCategoryLayer::onWaitEnded);
    if (!initPanel(kCategoriesTitle, "203001", "203002")) return false;
    categoryTable->setVisible(false);
    newLayout = FunctionDesc::isOpen(kCategoriesNewLayoutSwitch);
    if (newLayout) {
        addPoolWidget(this, &pool, bottomBar, kCategoriesBottomBar, {0, kCategoriesBarY});
        if (!VERIFY(bottomBar)) return false;
        fill(bottomBar, {Fill::hidden("Panel_6"), Fill::hidden("Panel_7"), Fill::shown("Panel_8")});
        fill(ui_get_child_widget(bottomBar, "Panel_8"), {Fill::key("Label_9", "B100219")});
        const float cardsHeight = visibleSize_.height - listTop() - kCategoriesBarY - kCategoriesBarRoom;
        game::ui::addListLayer(this, topCategories, {visibleSize_.width, cardsHeight}, kCategoriesCardsPriority);
    }
    return true;
}

void RankCategoryLayer::updateCategory(RankTab chosen) {
    // The wait ends on the first places, a refusal or 30 seconds, and gives the tabs back; only the first places
    // refill the lists. The answers name no tab (an empty one lists no board): each answers the oldest request out,
    // so that the other tab's, answered late, neither ends this wait nor fills it.
    if (!startLoading(chosen, {.reply = note::kUiFirstRankListUpdated,
                               .okRelay = kCategoriesArrived,
                               .errorRelay = kCategoriesWaitEnded,
                               .timeoutRelay = kCategoriesWaitEnded}))
        return;
    if (newLayout) {
        if (topCategories) topCategories->setVisible(false);
    } else {
        categoryTable->setVisible(false);
    }
    RankManager::getInstance()->doGetFirstRankList(tab);
}

void RankCategoryLayer::onFirstRankingListUpdated(engine::Payload) {
    // The late first places of a tab left since fill nothing here; the tab shown asks for its own.
    if (const auto answered = requests::answeredRequest();
        answered && try_get_int_value(answered->params, "tab") != static_cast<int32_t>(tab))
        return;
    categoryTable->updateCategory(tab, false);
    if (!newLayout) {
        categoryTable->setVisible(true);
        return;
    }
    if (topCategories) {
        topCategories->setVisible(true);
        topCategories->updateCategory(tab, false);
    }
}

// Without an answer the lists of before come back, so that the screen is not left empty.
void RankCategoryLayer::onWaitEnded(engine::Payload) {
    const bool cards = newLayout && topCategories && bottomBar && bottomBar->isVisible();
    categoryTable->setVisible(!cards);
    if (topCategories) topCategories->setVisible(cards);
}

void RankCategoryLayer::chooseTab(RankTab chosen) {
    if (chosen == tab) return;
    updateCategory(chosen);
    if (!newLayout || !bottomBar) return;
    categoryTable->setVisible(false);
    if (topCategories) topCategories->setVisible(true);
    bottomBar->setVisible(true);
}

void RankCategoryLayer::showWholeTable() {
    categoryTable->setVisible(true);
    if (topCategories) topCategories->setVisible(false);
    bottomBar->setVisible(false);
}

bool RankCategoryLayer::onClick(engine::Touch* touch) {
    if (const auto chosen = tappedTab(touch)) {
        chooseTab(*chosen);
        return true;
    }
    if (newLayout && bottomBar && bottomBar->isVisible() && ui_child_is_clicked(bottomBar, "Panel_8", touch)) {
        showWholeTable();
        return true;
    }
    return false;
}

// The family's screens, hosted by the main scene.

namespace {

void registerRankScreens(ScreenRegistry& screens) {
    screens.add<RankCategoryLayer>(ScreenId::RankCategoryLayer);
    screens.add<YearRankCategoryLayer>(ScreenId::YearRankCategoryLayer);
    screens.add<RankLayer>(ScreenId::RankLayer);
}
[[maybe_unused]] const bool kRankScreensRegistered = ScreenRegistry::family(&registerRankScreens);

}  // namespace
