/*
 * Keeps a stack of menu entries, one for each screen that asked for the top bar, and draws the bar
 * from the entry on top. Screens reach the bar through static calls that find it in the main scene
 * and do nothing when it is absent. Pushing, retitling and going back change the stack and then
 * the title and visibility to match. The gold text is refreshed both by a resource notification
 * and by a frame counter. Taps on the back button close the top screen, behind a cloud animation
 * for the mini-game.
 */
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Guide/GuideButtons.h"

#include <cmath>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/Village.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Main/VillageGuideAnimationLayer.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Animation/ArmatureAnimation.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"

namespace {

// Initialising this constant registers the layer as the scene's top bar. Nothing reads the value,
// hence maybe_unused.
[[maybe_unused]] const bool kMenuTopRegistered = SceneLayerFactory<SceneTopBar>::use<UIMenuTopLayer>();

constexpr char kMenuTopLayout[] = "new/interface_new_06_1";
constexpr char kGoldArmature[] = "interface_new_02";
constexpr char kCloudsIn[] = "clouds_ani_01";
constexpr char kCloudsOut[] = "clouds_ani_02";
constexpr char kBackGuideArea[] = "button_menutop_back";
constexpr float kLongTitleFontSize = 24;
/// The gold is read again every this many frames.
constexpr int32_t kGoldRefreshFrames = 15;
constexpr int32_t kFrameCountLimit = 10000;
/// The gold's brief form starts here.
constexpr double kBriefGold = 1000000000;
/// Where the player opened the recharge store from: the top bar's gold button.
constexpr RechargeSource kTopBarGoldSource = 2;

/// The back button, the gold, its caption, the title and the background.
constexpr const char* kStandardItems[] = {"Image_2", "Button_4", "Label_5", "Label_6", "Label_8", "Button_3"};
/// The mini-game's own controls, which it shows itself.
constexpr const char* kMiniGameHiddenAtInit[] = {"Panel_2", "Button_box", "Button_box2", "Button_Reset"};
constexpr const char* kMiniGameHiddenOnShow[] = {"Button_return",  "Button_box", "Button_box2", "Button_Reset",
                                                 "Button_Ranking", "Image_time", "Image_18"};

}  // namespace

UIMenuTopLayer* UIMenuTopLayer::create() { return createScreen<UIMenuTopLayer>(); }

// Fails only when the layout is missing. A missing button or label does not stop the bar from
// being made, so code that uses these pointers has to check them for null.
bool UIMenuTopLayer::init() {
    setTouchChainEnabled(true);
    setRemoveableOnHide(false);
    addWidget(this, rootWidget, kMenuTopLayout);
    if (!VERIFY(rootWidget)) return false;
    ui_ = rootWidget;
    backButton = ui_get_child_button(rootWidget, "Button_3");
    goldButton = ui_get_child_button(rootWidget, "Button_4");
    goldCaptionText = ui_get_child_text(rootWidget, "Label_5");
    goldText = ui_get_child_text(rootWidget, "Label_6");
    titleText = ui_get_child_text(rootWidget, "Label_8");
    VERIFY(backButton && goldButton && goldCaptionText && goldText && titleText);
    if (goldCaptionText) game::ui::writeText(goldCaptionText, tr("200502"));
    for (const char* name : kMiniGameHiddenAtInit) game::ui::hide(rootWidget, name);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    setAnchorPoint(engine::anchors::kBottomLeft);
    // With the bottom-left anchor, y is the screen height less the bar's height: a bar 80 high on
    // a screen 1136 high sits at 1056, flush with the top edge.
    setPosition({0, visible.height - rootWidget->getContentSize().height});
    setContentSize(rootWidget->getContentSize());

    if (goldButton) {
        const engine::Size size = goldButton->getContentSize();
        goldArmature = game::ui::playArmature(goldButton, kGoldArmature, {size.width / 2, size.height / 2}, 0, "", 1);
        VERIFY(goldArmature);
    }
    observe(this, note::kUiResourceUpdated, &UIMenuTopLayer::onResourceUpdated);
    scheduleUpdate();
    return true;
}

UIMenuTopLayer* UIMenuTopLayer::find() {
    MainScene* scene = UIManager::findMainScene();
    return scene ? dynamic_cast<UIMenuTopLayer*>(scene->getUIMenuTopLayer()) : nullptr;
}

void UIMenuTopLayer::addUIMenu(const std::string& title, bool showBar, bool hideItems) {
    if (UIMenuTopLayer* bar = find()) bar->push({title, showBar, hideItems});
}

// Duplicates the top entry so that a further screen can keep the same bar. Nothing is redrawn, as
// the new top equals the old one, and the matching goBack removes only the copy. An empty stack
// stays empty.
void UIMenuTopLayer::addUIMenuTopCopy() {
    if (UIMenuTopLayer* bar = find(); bar && bar->hasMenu()) bar->menus.push_back(bar->menus.back());
}

void UIMenuTopLayer::setUIMenu(const std::string& title) {
    if (UIMenuTopLayer* bar = find()) bar->retitle(title);
}

// The entry keeps the untranslated title, and translation happens whenever it is drawn. It has to
// be on the stack before showOrHide runs, because that reads the top entry.
void UIMenuTopLayer::push(MenuInfo entry) {
    const std::string text = tr(entry.title);
    // The length tested is that of the translated text, in bytes, not that of the key.
    if (titleText && text.size() >= kLongTitleBytes) {
        // The font is never set back: later, shorter titles keep it.
        titleText->setFontSize(kLongTitleFontSize);
        game::ui::setMultiLineText(titleText, titleText->getContentSize(), text, {.raw = true});
    }
    if (titleText) game::ui::writeText(titleText, text);
    menus.push_back(std::move(entry));
    showOrHide();
}

// Changes the top entry in place, so the stack depth stays the same and a later goBack to this
// entry shows the new title. The bar is made visible even if the entry was pushed with showBar
// off; that flag itself is left as it was.
void UIMenuTopLayer::retitle(const std::string& title) {
    if (menus.empty()) return;
    setVisible(true);
    setTouchChainEnabled(true);
    onShow();
    if (titleText) game::ui::writeText(titleText, tr(title));
    menus.back().title = title;
}

// Leaves the stack alone, so the bar can come back with its entries. The touch chain is switched
// off along with visibility, and the code that shows the bar again must switch both on.
void UIMenuTopLayer::hideBar() {
    setVisible(false);
    setTouchChainEnabled(false);
    onHide();
}

// Applies the top entry's flags to the bar; the title is written by the callers.
void UIMenuTopLayer::showOrHide() {
    if (menus.empty() || !menus.back().showBar) {
        hideBar();
        return;
    }
    setVisible(true);
    setTouchChainEnabled(true);
    onShow();
    // Set in both directions each time, since the previous entry may have hidden the items.
    // hideItems also covers the back button, while the bar itself remains visible.
    const bool itemsShown = !menus.back().hideItems;
    for (const char* name : kStandardItems) game::ui::setVisible(rootWidget, name, itemsShown);
    for (const char* name : kMiniGameHiddenOnShow) game::ui::hide(rootWidget, name);
}

// Drops the top entry and restores the one below. An entry with neither a title nor showBar counts
// as no bar, as does an empty stack, so calling this with nothing pushed merely hides the bar.
void UIMenuTopLayer::goBack() {
    if (!menus.empty()) menus.pop_back();
    if (!menus.empty() && (!menus.back().title.empty() || menus.back().showBar)) {
        showOrHide();
        if (titleText) game::ui::writeText(titleText, tr(menus.back().title));
    } else {
        hideBar();
    }
}

// A positive offset moves the bar down from its place at the top edge; zero restores the position
// set in init. The offset is absolute, so repeated calls do not add up.
void UIMenuTopLayer::changePos(float offset) {
    const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
    const float height = rootWidget ? rootWidget->getContentSize().height : 0;
    setPosition({0, visibleHeight - height - offset});
}

void UIMenuTopLayer::update(float) {
    // Runs from 1 to 10000 and then starts at 1 again, so it cannot overflow. The last refresh
    // before the wrap is at 9990 and the next at 15, a single gap of 25 frames instead of 15.
    frameCount = frameCount % kFrameCountLimit + 1;
    if (frameCount % kGoldRefreshFrames == 0) updateResource();
}

void UIMenuTopLayer::onResourceUpdated(engine::Payload) { updateResource(); }

void UIMenuTopLayer::updateResource() {
    const std::shared_ptr<Village> village = GameUser::getInstance()->getVillage();
    if (!village || !goldText) return;
    // Rounded down before the comparison, so 999999999.7 still gets thousand separators and the
    // brief form begins at exactly 1000000000.
    const double gold = std::floor(village->getDiamond());
    const auto whole = static_cast<long long>(gold);
    game::ui::writeText(goldText,
                        gold >= kBriefGold ? num_to_english_brief_text(whole) : toThousandSeparatorString(whole));
}

MainScene* UIMenuTopLayer::getMainScene() {
    auto* scene = dynamic_cast<MainScene*>(getParent());
    VERIFY(scene);
    return scene;
}

// Returns true only when one of the two buttons took the tap.
bool UIMenuTopLayer::onClick(engine::Touch* touch) {
    MainScene* scene = dynamic_cast<MainScene*>(getParent());
    if (scene) {
        // Done before any hit test, so a tap outside the bar also clears the building name.
        if (auto* city = dynamic_cast<VillageLayer*>(scene->getVillageLayer())) city->clearCityBuildingNameUI();
    }
    // While the cartoon plays, the tap is passed to it and the bar's own buttons stay out of
    // reach, whether or not the guide layer is found.
    if (UserDataManager::getInstance()->bullGuideCartoonPlaying) {
        if (VillageGuideAnimationLayer* guide = VillageGuideAnimationLayer::findInCity(); guide && guide->isVisible()) {
            guide->onClick(touch);
        }
        return false;
    }
    if (!isVisible() || !ui_get_rect(this).contains(convertToNodeSpaceAR(touch->getLocation())) ||
        !ui_is_clicked(rootWidget, touch)) {
        return false;
    }
    if (backButton && ui_button_is_clicked(backButton, touch)) {
        logClick("BackBtn_click");
        onBack();
        return true;
    }
    if (goldButton && ui_button_is_clicked(goldButton, touch)) {
        logClick("GoldBtn_click");
        TutorialUIManager::getInstance()->finishTutorialGoTo();
        UIManager::getInstance()->showRechargeLayer();
        LogController::getInstance()->logRecharge(kTopBarGoldSource);
        LogController::getInstance()->logOperation("purchase", "", "");
        return true;
    }
    return false;
}

// Closes the top screen but does not pop the stack itself; that is left to goBack. The title key
// of the top entry decides between closing at once and closing behind the clouds.
void UIMenuTopLayer::onBack() {
    MainScene* scene = getMainScene();
    if (!scene) return;
    if (menus.empty() || menus.back().title != kMiniGameTitle) {
        TutorialUIManager::getInstance()->finishTutorialGoTo();
        scene->closeTopUILayer();
        engine::TextureCache::getInstance()->removeUnusedTextures();
        return;
    }
    // The mini-game leaves behind the clouds; a tap while they already cover the screen does nothing more.
    ArmatureWidget* clouds = scene->getCloudsArmature();
    // Visibility doubles as the busy flag: it is set here and cleared only when the closing
    // movement has ended.
    if (!clouds || clouds->isVisible()) return;
    clouds->setVisible(true);
    clouds->play(kCloudsIn);
    // The callback runs later, when a movement ends, and the clouds may be gone by then, so it
    // holds them weakly and gives up if they are. The scene is likewise fetched anew.
    engine::Weak<ArmatureWidget> weakClouds(clouds);
    clouds->getAnimation()->setMovementEventCallFunc(
        [weakClouds](engine::Armature*, engine::MovementEvent event, const std::string& movement) {
            ArmatureWidget* cloudsNow = weakClouds.get();
            if (event != engine::MovementEvent::Complete || !cloudsNow) return;
            // The first movement has finished covering the screen, so the mini-game is closed now,
            // out of sight. Playing the second movement brings this same callback back for the
            // other branch, which hides the clouds.
            if (movement.find(kCloudsIn) != std::string::npos) {
                TutorialUIManager::getInstance()->finishTutorialGoTo();
                if (MainScene* current = UIManager::getInstance()->getMainScene()) current->closeTopUILayer();
                engine::TextureCache::getInstance()->removeUnusedTextures();
                cloudsNow->play(kCloudsOut);
            } else if (movement.find(kCloudsOut) != std::string::npos) {
                cloudsNow->setVisible(false);
            }
        });
}

// Offers the back button to the guide only when the second part of the current guide area names
// it; a shorter area gives null and leaves index untouched.
engine::Widget* UIMenuTopLayer::getUIButton(int32_t* index) {
    const std::vector<std::string> area = uiLimitedGuideArea();
    if (area.size() < 2 || area[1].find(kBackGuideArea) == std::string::npos) return nullptr;
    if (index) *index = 0;
    return backButton;
}

bool UIMenuTopLayer::onGuideClick(engine::Touch* touch) {
    int32_t index = 0;
    // When the guide is not pointing at the back button, the base class handles the tap.
    if (!backButton || getUIButton(&index) != backButton) return TouchChainNodeLayer::onGuideClick(touch);
    if (!backButton->isVisible() || !ui_is_clicked(backButton, touch)) return false;
    // The close is queued for the main scene instead of being run inside the touch handler, and
    // the tap is reported as handled straight away.
    queueMainSceneAction([](MainScene& scene) { scene.closeMiniGameLayer(); });
    return true;
}
