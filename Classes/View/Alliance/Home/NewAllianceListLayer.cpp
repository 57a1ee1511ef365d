/*
 * Builds the rows of the alliance's features and keeps their badges current. updateList drives it:
 * initItems drops the old rows, describes the wanted ones as items and gives each a widget,
 * updateItems then fills the badges, and fitHeight measures the result. Items and widgets are tied
 * by slot: an item holds the address of its place in the widget table, so an empty slot makes
 * refreshes and taps pass it by. Between rebuilds, a main UI update refreshes the badges alone,
 * and taps run the action stored in the item.
 */
#include "Classes/View/Alliance/Home/NewAllianceListLayer.h"

#include <utility>

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Alliance/Home/AllianceManageQuitLayer.h"
#include "Classes/View/Alliance/Home/NewAlliancePopupLayer.h"
#include "Classes/View/Alliance/Member/NewAllianceMemberLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Switches.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Widget.h"

// init reads this once, so it has to be written before the list is created; a later write does not
// move a list that already stands.
int32_t NewAllianceListLayer::listTopBorder = 0;

namespace {

constexpr char kAllianceRowLayout[] = "new/league_main_00_view_04_1";

MainScene* allianceListScene() { return UIManager::getInstance()->getMainScene(); }

// Gives an empty string while there is no member info. The rows call it at the tap, not when they
// are built, so they pass on the alliance of that moment.
std::string ownAllianceId() {
    const auto member = AllianceDataManager::getInstance()->getMemberInfo();
    return member ? member->getAllianceId() : "";
}

GameUser& allianceListUser() { return *GameUser::getInstance(); }

}  // namespace

// The refresh closures point into widgets, which is destroyed before items; clearing here drops
// them while their slots still exist.
NewAllianceListLayer::~NewAllianceListLayer() { items.clear(); }

bool NewAllianceListLayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    observe(this, note::kUiMainUiUpdated, [this](engine::Payload) { updateItems(); });
    width = visible.width;
    height = visible.height;
    fitBetween(static_cast<float>(listTopBorder), kListBottomBorder);
    // No items exist yet, so this gives the height of the two borders alone; updateList measures
    // again once the rows are known.
    fitHeight();
    scheduleUpdate();
    return true;
}

void NewAllianceListLayer::fitHeight() {
    // Nine rows are unconditional, which makes 9 * 90 = 810 between the borders; with monster,
    // news and leave as well it is 12 * 90 = 1080.
    actualHeight = topBorder + bottomBorder + kRowHeight * static_cast<float>(items.size());
    resize();
}

void NewAllianceListLayer::updateList() {
    // The order matters: the badges need the row widgets, and the height counts the items that
    // initItems leaves.
    initItems();
    updateItems();
    fitHeight();
}

void NewAllianceListLayer::resetItems() {
    // Walks the whole table rather than the items, so a feature that is not added again leaves no
    // widget behind. The slots are nulled because the table outlives the removed rows.
    for (engine::Widget*& row : widgets) {
        if (row) row->removeFromParent();
        row = nullptr;
    }
    items.clear();
    actualHeight = topBorder + bottomBorder;
    resize();
}

void NewAllianceListLayer::addItem(Feature feature, const char* name, const char* icon, std::function<void()> click,
                                   std::function<int32_t()> count) {
    // Keeps the address of the slot, not the widget: the widget is made only after all items have
    // been added.
    AllianceListItem item{.widget = &widgets[feature], .name = name, .icon = icon, .click = std::move(click)};
    if (count) {
        // The slot is read at each refresh, so the closure never holds on to a row that has been
        // removed. A count of 0 hides both the badge and its number.
        item.refresh = [slot = item.widget, count = std::move(count)] {
            engine::Widget* row = *slot;
            if (!row) return;
            const int32_t n = count();
            game::ui::fill(row, {Fill::text("Label_6", toThousandSeparatorString(n)), Fill::shown("Image_5", n > 0),
                                 Fill::shown("Label_6", n > 0)});
        };
    } else {
        // An empty lambda rather than an empty function: updateItems calls refresh without testing
        // it, and calling an empty std::function throws.
        item.refresh = [] {};
    }
    items.push_back(std::move(item));
}

void NewAllianceListLayer::initItems() {
    // The order of the addItem calls below is the order on screen, from the top; the enum only
    // picks the slot.
    resetItems();
    // Each tap names its analytics event before the screen opens, as the rows of the layout editor did.
    auto opening = [this](const char* event, std::function<void(MainScene&)> open) {
        return [this, event, open = std::move(open)] {
            MainScene* scene = allianceListScene();
            if (!scene) return;
            logClick(event);
            open(*scene);
        };
    };
    // Asked while building, so a feature that opens or closes later shows or vanishes with the
    // next updateList.
    if (FunctionDesc::isOpen("alliance_monster")) {
        addItem(kMonster, "137800", "alliance_monster_icon",
                opening("allianceMonsterBtn_click", [](MainScene& scene) { scene.showNewAllianceMonsterLayer(); }),
                [] { return allianceListUser().getAllianceMonsterCount(); });
    }
    if (isNewAllianceNews()) {
        addItem(kNews, "137100", "league_news_icon",
                opening("allianceNewsBtn_click", [](MainScene& scene) { scene.showAllianceNewsLayer(); }),
                [] { return allianceListUser().getAllianceNewsCount(); });
    }
    addItem(kShop, "135007", "alliance_shop_icon", opening("allianceShopBtn_click", [](MainScene& scene) {
                // Asked at the tap, unlike the conditions for whole rows, so the choice of shop
                // follows the switch without a rebuild.
                if (FunctionDesc::isOpen("alliance_store_2")) {
                    scene.showItemLayer(2);
                } else {
                    scene.showNewAllianceShopLayer();
                }
            }));
    addItem(kComment, "135008", "comments_icon",
            opening("allianceCommentBtn_click",
                    [](MainScene& scene) { scene.showNewAllianceCommentLayer(ownAllianceId()); }),
            [] { return allianceListUser().getAllianceCommentsCount(); });
    // Does not go through opening, because the check has to come before the analytics event: a
    // refused tap shows its alert and logs nothing.
    addItem(kResourceHelp, "135009", "trade_icon", [this] {
        MainScene* scene = allianceListScene();
        if (!scene || !NewAlliancePopupLayer::canUseResourceHelp(true)) return;
        logClick("allianceResourceHelpBtn_click");
        if (NewAllianceMemberLayer* members = scene->getNewAllianceMemberLayer())
            members->updateResourceHelpMembers(ownAllianceId());
        scene->showNewAllianceMemberLayer();
    });
    addItem(kReinforce, "135010", "reinforce_icon", opening("allianceReinforceBtn_click", [](MainScene& scene) {
                // The member screen serves the resource help, reinforce and members rows; the
                // update call made before showing it decides which list it gets.
                if (NewAllianceMemberLayer* members = scene.getNewAllianceMemberLayer())
                    members->updateReinforceMembers(ownAllianceId());
                scene.showNewAllianceMemberLayer();
            }));
    addItem(kHelp, "135011", "alliance_help_icon",
            opening("allianceHelpBtn_click", [](MainScene& scene) { scene.showNewAllianceHelpLayer(); }),
            [] { return allianceListUser().getAllianceHelpTimes(); });
    addItem(kMembers, "135012", "members_icon", opening("allianceMemberBtn_click", [](MainScene& scene) {
                if (NewAllianceMemberLayer* members = scene.getNewAllianceMemberLayer())
                    members->updateMembers(ownAllianceId());
                scene.showNewAllianceMemberLayer();
            }));
    addItem(kWar, "135013", "war_icon",
            opening("allianceWarBtn_click", [](MainScene& scene) { scene.showNewAllianceWarLayer(); }),
            [] { return allianceListUser().getAllianceWarCount(); });
    addItem(kSummary, "135014", "stats_icon", opening("allianceSummaryBtn_click", [](MainScene& scene) {
                scene.showNewAllianceSummaryLayer(ownAllianceId());
            }));
    addItem(kManage, "135015", "manage_icon",
            opening("allianceManageBtn_click", [](MainScene& scene) { scene.showNewAllianceManageLayer(); }));
    const auto member = AllianceDataManager::getInstance()->getMemberInfo();
    // Missing member info counts as not being the leader, so the leave row is still offered then.
    if (!member || !member->isLeader()) {
        addItem(kLeave, "135016", "alliance_leave_icon", [this] {
            logClick("allianceLeaveBtn_click");
            AllianceManageQuitLayer::showWindow();
        });
    }

    const float contentHeight = height - topBorder - bottomBorder;
    // Rows are laid downwards from the top of the content: with a content height of 800 the first
    // has its bottom at 710, the second at 620.
    float bottom = contentHeight;
    for (const AllianceListItem& item : items) {
        bottom -= kRowHeight;
        // A reference to the slot, so that addWidget stores the new row in the table. If that
        // fails the row's place stays blank, as bottom has already moved on.
        engine::Widget*& row = *item.widget;
        addWidget(container, row, kAllianceRowLayout, {0, bottom});
        if (!VERIFY(row)) continue;
        row->setAnchorPoint(engine::anchors::kBottomLeft);
        row->setPosition({0, bottom});
        row->setVisible(true);
        game::ui::fill(row, {Fill::hidden("Image_5"), Fill::key("Label_7", item.name),
                             Fill::image("Image_3", item.icon), Fill::hidden("Label_6")});
    }
    // Set again on each rebuild, since the rows named before have been removed.
    tutorialAnchors_["button_alliance_help_item"] = widgets[kHelp];
    tutorialAnchors_["button_alliance_shop_item"] = widgets[kShop];
}

void NewAllianceListLayer::updateItems() {
    for (const AllianceListItem& item : items) {
        if (*item.widget) item.refresh();
    }
}

bool NewAllianceListLayer::onClick(engine::Touch* touch) {
    for (const AllianceListItem& item : items) {
        if (*item.widget && ui_is_clicked(*item.widget, touch)) {
            // The tap may close this list: the action runs from a copy.
            const std::function<void()> click = item.click;
            click();
            return true;
        }
    }
    return false;
}

void NewAllianceListLayer::update(float) {
    MainScene* scene = allianceListScene();
    if (!scene || !scrollView) return;
    // Runs each frame, so scrolling stops and resumes by itself as an enforced tutorial or a child
    // window comes and goes.
    scrollView->setTouchEnabled(!NewTutorialConfig::isInEnforcedTutorial() && !scene->isChildWindowShowing());
}
