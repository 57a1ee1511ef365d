/*
 * Shows a hero's skill tree and monster tree under a header with the points and, for heroes with
 * both kinds, two tabs. showTreesOf starts the image load, whose callback shows the player's own
 * trees directly or first requests another lord's hero data. The header is built before any tree,
 * because a tree's height is what the header leaves free. Each tree is created on its first
 * display and then only shown or hidden. A hero update redraws the current tab through the same
 * path.
 */
#include "Classes/View/Lord/SkillPageLayer.h"

#include "Classes/Config/Hero/HeroConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/SkillNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Lord/SkillTreeLayer.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/Text.h"

// Static, so one value is shared by all pages: initSkillPointPanel recomputes it and addTree reads
// it to size a tree.
int32_t SkillPageLayer::skillPointPanelHeight = 0;

namespace {

constexpr char kSkillPageBackground[] = "new/general_4_1";
constexpr char kSkillTabsLayout[] = "new/science_levelup_02_1";
constexpr char kSkillPointsLayout[] = "new/science_levelup_20_1";
constexpr engine::Color kChosenTabText{255, 255, 255, 255};
constexpr engine::Color kOtherTabText{70, 130, 180, 255};

}  // namespace

SkillPageLayer::~SkillPageLayer() = default;

bool SkillPageLayer::init() {
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    setContentSize(size);
    addUIMenu("160700");
    createWidget(pageBackground, kSkillPageBackground);
    if (pageBackground) {
        pageBackground->setAnchorPoint(engine::anchors::kBottomLeft);
        pageBackground->setPosition({});
        pageBackground->setContentSize(size);
        pageBackground->setVisible(true);
        pageBackground->setEnabled(false);
        pageBackground->setTouchEnabled(false);
        addChild(pageBackground, 1);
    }
    observe(this, note::kUiHeroInfoUpdated, &SkillPageLayer::onSkillDataUpdated);
    return true;
}

void SkillPageLayer::showTreesOf(const std::string& userId, int32_t hero) {
    uid = userId;
    heroId = hero;
    // The images are loaded once per page; a later call only replaces the stored ids.
    if (imagesLoader) return;
    imagesLoader = std::make_shared<AsyncImagesLoader>(
        std::vector<std::string>{"plist/hero-0.pvr.ccz", "plist/skill-0.pvr.ccz"},
        std::vector<std::string>{"plist/hero-0.plist", "plist/skill-0.plist"}, [this] { loadingResourceFinished(); });
}

void SkillPageLayer::loadingResourceFinished() {
    if (uid == GameUser::getInstance()->getId()) {
        showTreeLayer(false);
        return;
    }
    // Another lord's trees come with his hero's data.
    if (isBusy(this)) return;
    // The same notification that ends this wait also reaches onSkillDataUpdated, which then shows
    // the trees.
    showBusy(this, note::kUiHeroInfoUpdated);
    UserManager::getInstance()->doGetHeroInfo(uid);
}

void SkillPageLayer::initSkillPointPanel() {
    skillPointPanelHeight = 0;
    const auto hero = HeroConfig::getHeroConfig(heroId);
    // Leaves pointsPanel null, so the next showTreeLayer tries again.
    if (!hero) return;
    treeKinds = getIntVectorFromString(hero->getSkillType(), "|");
    // Two kinds, as in "0|1", start on tab 0. A single "1" selects the monster tree directly, with
    // no tabs. Anything else leaves currentTab as it was.
    if (treeKinds.size() == 2) {
        currentTab = 0;
    } else if (treeKinds.size() == 1 && (treeKinds[0] == 0 || treeKinds[0] == 1)) {
        currentTab = treeKinds[0];
    }
    const engine::Size size = getContentSize();
    const float top = size.height - getUIResourceMenuHeight();
    // Anchored at its bottom edge, so a panel's own height must be added to the total before it is
    // placed. With top at 1000, tabs 80 high and points 60 high, the tabs sit at 920 and the
    // points at 860, which is also the height a tree gets.
    auto place = [&](engine::Widget* panel) {
        panel->setAnchorPoint(engine::anchors::kMiddleBottom);
        panel->setPosition({size.width * 0.5f, top - static_cast<float>(skillPointPanelHeight)});
        addChild(panel, kHeaderZOrder);
    };
    if (treeKinds.size() == 2) {
        // A panel that already exists only adds its height, so a repeated call reaches the same
        // total without building a second one.
        if (tabPanel) {
            skillPointPanelHeight = static_cast<int32_t>(tabPanel->getContentSize().height);
        } else {
            createWidget(tabPanel, kSkillTabsLayout);
            if (tabPanel) {
                skillPointPanelHeight = static_cast<int32_t>(tabPanel->getContentSize().height);
                place(tabPanel);
                skillTab = ui_get_child_widget(tabPanel, "Panel_4");
                monsterTab = ui_get_child_widget(tabPanel, "Panel_5");
                if (skillTab) game::ui::fill(skillTab, {Fill::key("Label_14", "160701")});
                if (monsterTab) game::ui::fill(monsterTab, {Fill::key("Label_14", "160702")});
            }
        }
    }
    if (pointsPanel) {
        skillPointPanelHeight += static_cast<int32_t>(pointsPanel->getContentSize().height);
    } else {
        createWidget(pointsPanel, kSkillPointsLayout);
        if (pointsPanel) {
            skillPointPanelHeight += static_cast<int32_t>(pointsPanel->getContentSize().height);
            place(pointsPanel);
        }
    }
}

// Takes the member pointer by reference, so a tree is made once and found again on later calls.
// The header must have been measured by then, or the tree would reach up beneath it. The priority
// serves both as touch order and as z-order.
void SkillPageLayer::addTree(SkillTreeLayer*& tree, int32_t priority) {
    if (tree) return;
    tree = createTree();
    if (!tree) return;
    tree->setAnchorPoint(engine::anchors::kBottomLeft);
    tree->setPosition({});
    tree->setContentSize(
        {kTreeWidth, getContentSize().height - getUIResourceMenuHeight() - static_cast<float>(skillPointPanelHeight)});
    tree->setTouchChainPriority(priority);
    addChild(tree, priority);
    addTouchChainNode(tree);
    tree->showInChain();
}

void SkillPageLayer::initSkillTreeLayer() { addTree(skillTreeLayer, kSkillTreePriority); }

void SkillPageLayer::initMonsterTreeLayer() { addTree(monsterTreeLayer, kMonsterTreePriority); }

// keepPoints is true only for a data update; the first display and a tab change pass false.
void SkillPageLayer::showTreeLayer(bool keepPoints) {
    if (!pointsPanel) initSkillPointPanel();
    if (currentTab == 1) {
        showMonsterTreeLayer(keepPoints);
    } else {
        showSkillTreeLayer(keepPoints);
    }
}

void SkillPageLayer::showSkillTreeLayer(bool keepPoints) { showTree(SkillTreeLayer::kSkillTree, keepPoints); }

void SkillPageLayer::showMonsterTreeLayer(bool keepPoints) { showTree(SkillTreeLayer::kMonsterTree, keepPoints); }

void SkillPageLayer::markTab(engine::Widget* tab, bool chosen) {
    if (!tab) return;
    game::ui::fill(tab, {Fill::shown("Image_5", chosen), Fill::shown("Image_6", !chosen)});
    if (auto* label = tab->findWidget<engine::Text>("Label_14"))
        label->setTextColor(chosen ? kChosenTabText : kOtherTabText);
}

void SkillPageLayer::showTree(int32_t kind, bool keepPoints) {
    // With no points stored for this kind, the page is left unchanged and no tree is created.
    const std::optional<int32_t> stored = treePoints(kind);
    if (!stored) return;
    const bool monster = kind == SkillTreeLayer::kMonsterTree;
    // Tabs exist only for heroes with both kinds, so only then is there anything to mark.
    if (treeKinds.size() == 2) {
        markTab(skillTab, !monster);
        markTab(monsterTab, monster);
    }
    const int32_t points = *stored;
    if (pointsPanel) {
        game::ui::fill(pointsPanel,
                       {Fill::text("Label_13", game::ui::getText(monster ? "160704" : "160703", "%s",
                                                                 toThousandSeparatorString(points).c_str()))});
    }
    if (monster) {
        initMonsterTreeLayer();
    } else {
        initSkillTreeLayer();
    }
    SkillTreeLayer* shown = monster ? monsterTreeLayer : skillTreeLayer;
    SkillTreeLayer* other = monster ? skillTreeLayer : monsterTreeLayer;
    if (!shown) return;
    game::ui::setChainLayerShown(shown, true);
    // The other tree is hidden, not removed, so switching back reuses it.
    game::ui::setChainLayerShown(other, false);
    // With keepPoints the tree receives -1 in place of the count, while the label above has
    // already been given the real number.
    showTreeIn(shown, currentTab, keepPoints ? -1 : points);
}

bool SkillPageLayer::onClick(engine::Touch* touch) {
    if (!tabPanel) return false;
    if (skillTab && ui_is_clicked(skillTab, touch)) {
        // A tap on the tab already open is consumed without redrawing its tree.
        if (currentTab == 1) {
            currentTab = 0;
            showSkillTreeLayer(false);
        }
        return true;
    }
    if (monsterTab && ui_is_clicked(monsterTab, touch)) {
        if (currentTab != 1) {
            currentTab = 1;
            showMonsterTreeLayer(false);
        }
        return true;
    }
    return false;
}

void SkillPageLayer::onSkillDataUpdated(engine::Payload) {
    // A hidden page skips the update and does not redraw its trees.
    if (!isVisible()) return;
    showTreeLayer(true);
}
