/*
 * Shows the outcome of an unlock or a quality raise over the whole screen: the beast's name, its
 * animations, a text and, after an unlock, a list of its level's effects. The static show is
 * registered as a hook, so callers reach the window through ShowSuperBeastResult. show creates the
 * window and fills it through setMonsterIdAndType, which builds the panel first and hands the list
 * of effects to the scroll window. The destructor carries on the flow after an unlock by leading
 * to the beast's own screen.
 */
#include "Classes/View/Building/Beast/SuperBeastUpgradeResultWindow.h"

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Config/Beast/SuperBeastLevelConfig.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/BeastiaryData.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/SuperBeastResult.h"
#include "Classes/View/Building/Beast/SuperBeastLayer.h"
#include "Classes/View/Building/Beast/SuperBeastParts.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr char kResultPanel[] = "new/super_monster_bg_01_1";
constexpr char kResultEffectRow[] = "new/super_monster_bg_02_1";
/// The height that the panel's layout is made for; its upper widgets follow a taller or lower screen.
constexpr float kResultDesignHeight = 1136;
// Only these widgets are shifted by initWindows; a new one in the upper part of the layout must be
// named here to move along with them.
constexpr const char* kResultMovedWidgets[] = {"Image_bg01", "Image_3", "Label_6", "Button_4"};
constexpr int32_t kResultQualityZOrder = 401;
constexpr int32_t kResultIdleZOrder = 402;
constexpr float kResultListY = 170;
constexpr float kResultListHeight = 250;
constexpr int32_t kResultListPriority = 400;

[[maybe_unused]] const bool kResultProvided =
    provideHooks([] { ShowSuperBeastResult::provide(&SuperBeastUpgradeResultWindow::show); });

}  // namespace

// ---- The effect list -----------------------------------------------------------------------------------------------

SuperBeastUpgradeResultScrollWindow* SuperBeastUpgradeResultScrollWindow::create() {
    return createNoThrow<SuperBeastUpgradeResultScrollWindow>();
}

bool SuperBeastUpgradeResultScrollWindow::init() { return TouchChainNode::init(); }

// Must run before showEffect, which continues from the cursor set here. An actualHeight of 2 is
// just the two borders, the height of an empty list; with an area of 250 the cursor starts at 250
// and height is 251.
void SuperBeastUpgradeResultScrollWindow::initScrollView(float areaHeight) {
    topBorder = 1;
    bottomBorder = 1;
    width = game::ui::visibleSize().width;
    setScrollArea({width, areaHeight}, {0, 1});
    height = areaHeight + 1;
    cursor = areaHeight;
    actualHeight = 2;
    resize();
}

// Adds one row per effect downwards: from a cursor of 250, rows 40 high land at 210 and 170. The
// cursor is kept between calls, so a second call goes on below the first. The scroll range is
// updated once, after the last row.
void SuperBeastUpgradeResultScrollWindow::showEffect(const std::string& list) {
    for (const game::beast::EffectEntry& entry : game::beast::effectEntries(list, 2)) {
        const auto effect = EffectDesc::getEffectDesc(entry.id);
        engine::Widget* row = game::beast::addLayout(container, kResultEffectRow, engine::Vec2{});
        if (!row) continue;
        const float rowHeight = row->getContentSize().height;
        cursor -= rowHeight;
        actualHeight += rowHeight;
        row->setPosition({0, cursor});
        game::ui::fill(row, {Fill::text("Label_13", tr(effect->getName())),
                             Fill::text("Label_12", tr(effect->getEffectTextByValue(entry.values[0])))});
        ++rows;
    }
    resize();
}

// ---- The window ----------------------------------------------------------------------------------------------------

SuperBeastUpgradeResultWindow* SuperBeastUpgradeResultWindow::create() {
    return createNoThrow<SuperBeastUpgradeResultWindow>();
}

// The beast's data is set before the window is shown. The anchor and position come after
// showWindowInMiddle, so that they have the last word and the full-screen window starts at the
// lower left corner.
void SuperBeastUpgradeResultWindow::show(int32_t beastId, int32_t type) {
    SuperBeastUpgradeResultWindow* window = create();
    if (!window) return;
    window->setMonsterIdAndType(beastId, type);
    WindowController::getInstance()->showWindowInMiddle(window);
    window->setAnchorPoint({0, 0});
    window->setPosition({0, 0});
}

SuperBeastUpgradeResultWindow::~SuperBeastUpgradeResultWindow() {
    if (type != kUnlocked) return;
    // After an unlock the player goes from the unlock screen to the new beast's own screen.
    const int32_t id = monsterId;
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeSuperBeastUnlockLayer();
    // The action runs later, when this window no longer exists, so it captures the copied id and
    // not the window.
    queueMainSceneAction([id](MainScene& scene) {
        if (SuperBeastLayer* screen = scene.getSuperBeastLayer()) {
            scene.showSuperBeastLayer();
            screen->setMonsterId(id);
        }
    });
}

bool SuperBeastUpgradeResultWindow::init() {
    if (!AbstractWindowWidget::init()) return false;
    setContentSize(game::ui::visibleSize());
    return true;
}

// The guards keep the frame and panel from being built twice, but the lift is added to the
// widgets' present positions, so the layout is right for one call per window.
void SuperBeastUpgradeResultWindow::initWindows() {
    if (!background) game::ui::addPanelFrame(this, background, game::ui::visibleSize());
    if (!panel) panel = game::beast::addLayout(this, kResultPanel, engine::Vec2{0, 0});
    if (!panel) return;
    game::ui::fill(panel, {Fill::key("Button_7", "B100033")});
    // The difference is cut to whole units and may be negative: a screen 1280 high moves the
    // widgets up by 144, one 960 high moves them down by 176.
    const auto lift = static_cast<float>(static_cast<int32_t>(game::ui::visibleSize().height - kResultDesignHeight));
    for (const char* name : kResultMovedWidgets) {
        if (engine::Widget* moved = ui_get_child_widget(panel, name)) moved->setPositionY(moved->getPositionY() + lift);
    }
}

// beastId is used as the beast's type here, the key of the player's records. type is stored before
// the first return, so the destructor knows the kind of result even when the beast isn't found.
void SuperBeastUpgradeResultWindow::setMonsterIdAndType(int32_t beastId, int32_t resultType) {
    initWindows();
    type = resultType;
    const auto beast = BuildingDataManager::getInstance()->getBeastiaryData(beastId);
    if (!beast || !panel) return;
    // The config id depends on type and quality together, so it is worked out from the quality in
    // the record at this moment. The destructor later passes this id to the beast's screen.
    monsterId = SuperBeastConfig::getSuperBeastIdByTypeAndQuality(beastId, beast->getQuality());
    const auto row = SuperBeastConfig::getSuperBeastConfig(monsterId);
    if (!row) return;
    game::ui::fill(panel, {Fill::text("Label_6", tr(row->getName()))});
    // The check on qualityAnimation keeps a further call from stacking a second pair. An empty
    // animation name skips that part, and the idle animation is drawn in front of the quality one,
    // at 402 over 401.
    if (engine::Widget* place = ui_get_child_widget(panel, "Panel_position"); place && !qualityAnimation) {
        const engine::Vec2 middle{game::ui::visibleSize().width * 0.5f, 0};
        if (!row->getAniQuality().empty()) qualityAnimation = ArmatureWidget::create(row->getAniQuality());
        if (qualityAnimation) {
            qualityAnimation->play(game::beast::kIdleMovement, engine::ArmatureAnimation::kAsInData, 1);
            qualityAnimation->setPosition(middle);
            place->addChild(qualityAnimation, kResultQualityZOrder);
        }
        if (!row->getAniIdle().empty()) idleAnimation = ArmatureWidget::create(row->getAniIdle());
        if (idleAnimation) {
            idleAnimation->play(game::beast::kIdleMovement, engine::ArmatureAnimation::kAsInData, 1);
            idleAnimation->setPosition(middle);
            place->addChild(idleAnimation, kResultIdleZOrder);
        }
    }
    // A result of any other type leaves the text empty, and Label_9 is then set to that empty
    // text.
    std::string text;
    if (type == kQualityRaised) text = tr("144536");
    if (type == kUnlocked) {
        text = tr("144525");
        effects = SuperBeastUpgradeResultScrollWindow::create();
        if (effects) {
            // The list is a child of the window and not of the panel, so it needs an order one
            // above the panel's to be drawn over it.
            addChild(effects, panel->getLocalZOrder() + 1);
            effects->setPosition({0, kResultListY});
            effects->initScrollView(kResultListHeight);
            // The effects are those of the level that the beast has now; without a config for that
            // level the list stays empty.
            if (const auto level = SuperBeastLevelConfig::getSuperBeastLevelConfig(beastId, beast->getLevel(), true))
                effects->showEffect(level->getLevelEffects());
            effects->setTouchChainPriority(kResultListPriority);
            effects->setTouchChainEnabled(true);
        }
    }
    game::ui::setMultiLineText(panel, "Label_9", text, {.raw = true});
}

// Neither button has an action of its own here; what follows an unlock is left to the destructor,
// so it happens whichever button closes the window.
bool SuperBeastUpgradeResultWindow::onClickAndClose(engine::Touch* touch) {
    return panel && onClicks(panel, touch, {{"Button_4"}, {"Button_7"}});
}
