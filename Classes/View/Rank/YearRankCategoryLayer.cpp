#include "Classes/View/Rank/YearRankCategoryLayer.h"

#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Logic/Rank/RankManager.h"
#include "Classes/Logic/SentRequests.h"
#include "Classes/View/Rank/RankCategoryWidget.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"

namespace {

constexpr char kYearCategoriesTitle[] = "206600";
constexpr char kYearExplanationLayout[] = "new/league_main_07_league_war05_1";
/// Posted by the busy mark once the yearly first places that were asked for have come.
constexpr char kYearCategoriesArrived[] = "ui_year_rank_categories_arrived";
/// Posted by the busy mark when the wait ends on a refusal or after 30 seconds.
constexpr char kYearCategoriesWaitEnded[] = "ui_year_rank_categories_wait_ended";
constexpr float kYearExplanationBottom = 150;

}  // namespace

YearRankCategoryLayer::~YearRankCategoryLayer() = default;

bool YearRankCategoryLayer::init() {
    observe(this, kYearCategoriesArrived, &YearRankCategoryLayer::onFirstRankingListUpdated);
    observe(this, kYearCategoriesWaitEnded, &YearRankCategoryLayer::onWaitEnded);
    if (!initPanel(kYearCategoriesTitle, "206601", "206602")) return false;
    addCacheWidget(this, explanationWidget, kYearExplanationLayout);
    if (!VERIFY(explanationWidget)) return false;
    // Centred across the panel, standing half its height over the bottom room.
    const engine::Size size = explanationWidget->getContentSize();
    explanationWidget->setPosition({(visibleSize_.width - size.width) / 2, kYearExplanationBottom + size.height / 2});
    fill(explanationWidget, {Fill::key("Button_2", "B100191")});
    return true;
}

void YearRankCategoryLayer::updateCategory(RankTab chosen) {
    if (!startLoading(chosen, {.reply = note::kUiYearFirstRankListUpdated,
                               .okRelay = kYearCategoriesArrived,
                               .errorRelay = kYearCategoriesWaitEnded,
                               .timeoutRelay = kYearCategoriesWaitEnded}))
        return;
    categoryTable->setVisible(false);
    RankManager::getInstance()->doGetYearFirstRankList(tab);
}

void YearRankCategoryLayer::onFirstRankingListUpdated(engine::Payload) {
    // The late first places of a tab left since fill nothing here; the tab shown asks for its own.
    if (const auto answered = requests::answeredRequest();
        answered && try_get_int_value(answered->params, "tab") != static_cast<int32_t>(tab))
        return;
    categoryTable->setVisible(true);
    categoryTable->updateCategory(tab, true);
}

// Without an answer the list of before comes back, so that the screen is not left empty.
void YearRankCategoryLayer::onWaitEnded(engine::Payload) { categoryTable->setVisible(true); }

bool YearRankCategoryLayer::onClick(engine::Touch* touch) {
    if (const auto chosen = tappedTab(touch)) {
        if (*chosen != tab) updateCategory(*chosen);
        return true;
    }
    if (explanationWidget && ui_is_clicked(explanationWidget, touch)) {
        WindowController::getInstance()->showAlertWindow("W10017", "W60077", nullptr, {.buttonText = "B100033"});
        return true;
    }
    return false;
}
