/*
 * Runs the page of one lord's hero: level, energy, equipment, portrait and the buttons that lead
 * on to other screens. updateHero asks the server and puts the page in a wait; the reply loads the
 * sprite sheets once, after which initWidgets builds the panels and doUpdateHero fills them. Later
 * replies only refill. Whether heroUid is the player's own decides which panels and buttons exist,
 * and buttons that do not apply are null, which the click handler relies on. One timer redraws
 * energy, another the countdowns, and each frame looks for changed boosts.
 */
#include "Classes/View/Lord/HeroInfoLayer.h"

#include <algorithm>
#include "Classes/View/Lord/PreSetListLayer.h"

#include <cmath>
#include <limits>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/GuideNames.h"
#include "Classes/Config/Hero/HeroConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/HeroNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Dialog/Hero/UnlockHeroDialogs.h"
#include "Classes/View/Guide/NewTutorialLayer.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Item/Purchase/ItemPurchaseLayer.h"
#include "Classes/View/Lord/HeroBodyFill.h"
#include "Classes/View/Lord/HeroBoostsLayer.h"
#include "Classes/View/Lord/HeroImageWidget.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UICamera.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/EventDispatcher.h"
#include "Engine/Scene/Events.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kHeroPageTitle[] = "160500";
constexpr char kHeroPageBackground[] = "new/general_4_1";
constexpr char kHeroPageBackgroundPicture[] = "general_5_640960";
constexpr char kHeroPageEnergy[] = "new/lords_new_07_1";
constexpr char kHeroPageEquipmentWide[] = "new/lords_new_36_1";
constexpr char kHeroPageEquipment[] = "new/lords_new_02_1";
constexpr char kHeroPageBody[] = "new/lords_new_01_1";
constexpr char kHeroPageTip[] = "new/lords_new_06_1";
constexpr char kHeroPageSheetIronsmith[] = "plist/ironsmith-0.pvr.ccz";
constexpr char kHeroPageSheetIronsmithPlist[] = "plist/ironsmith-0.plist";
/// The data-config row whose values give the hero level of the preset buttons (6) and the stronghold level of the
/// preset list (7).
constexpr char kHeroPagePresetRow[] = "max_num_8";
constexpr int32_t kHeroPagePresetLevelValue = 6;
constexpr int32_t kHeroPagePresetStrongholdValue = 7;
/// The building that changes the hero.
constexpr int32_t kHeroPageHallOfHeroes = 101000;
constexpr float kHeroPageBodyY = 155;
constexpr float kHeroPageWideScreen = 1.4F;
constexpr int32_t kHeroPageEnergyZOrder = 501;
/// How much taller than the presets' rows their glass is: its edge round them.
constexpr float kPresetFrameMargin = 12;
constexpr int32_t kHeroPageMaskZOrder = 9998;
// One above the mask, so the tip stays bright while the page behind it is dimmed.
constexpr int32_t kHeroPageTipZOrder = 9999;
constexpr uint8_t kHeroPageMaskOpacity = 200;
constexpr float kHeroPagePortraitBase = 150;
// Below the energy panel's 501 and above the placeholder's 498, so the picture covers the
// placeholder and the panel covers both.
constexpr int32_t kHeroPagePictureZOrder = 499;
constexpr int32_t kHeroPagePlaceholderZOrder = 498;
// The tip window's text area and the frame that grows with it.
constexpr float kHeroTipWidth = 520;
constexpr float kHeroTipMinHeight = 85;
constexpr float kHeroTipFrame = 185;
constexpr float kHeroTipButtonY = 150;
constexpr float kHeroTipArrowY = 68;
constexpr float kHeroTipHeightShare = 0.7F;

int32_t dataConfigValue(const char* row, int32_t index) {
    const auto config = ConfigManager::getInstance()->getDataConfig(row);
    // A missing row gives 0, which any level satisfies; a caller that must tell the two apart has
    // to look for the row itself, as presetButtonsShown does.
    return config ? static_cast<int32_t>(config->getValue(index)) : 0;
}

// Reads the player's own hero whatever lord the page shows. It is null without a hero, and the
// callers then do nothing.
std::shared_ptr<HeroConfig> ownHeroConfig() {
    const auto hero = GameUser::getInstance()->getGeneral();
    return hero ? HeroConfig::getHeroConfig(hero->getHeroId()) : nullptr;
}

}  // namespace

// Closes the 3D camera that init opened, so the two calls stay paired over the life of the page.
HeroInfoLayer::~HeroInfoLayer() {
    TutorialUIManager::getInstance()->forceVillageScaleToStart();
    HeroController::getInstance()->closeCamera3D();
}

HeroPortrait::Style HeroInfoLayer::portraitStyle() {
    // The picture maker looks up heroUid when it is called and not when the style is built, so it
    // follows the page from one lord to the next. It captures the page itself and must not be used
    // after it.
    return {.logEvent = "HeroSprite",
            .mode = "",
            .spineNotice = note::kSpineHeroDownloaded,
            .sprite3dNotice = note::kSprite3dHeroDownloaded,
            .skeletonZOrder = kHeroPagePictureZOrder,
            .placeholderZOrder = kHeroPagePlaceholderZOrder,
            .makePicture = [this]() -> HeroImageWidget* {
                const auto hero = GameUser::getInstance()->getGeneral(heroUid);
                HeroImageWidget* picture = HeroImageWidget::create();
                if (!picture || !hero) return picture;
                addChild(picture, kHeroPagePictureZOrder);
                picture->showHeroImage(hero->getHead(), getUIResourceMenuHeight(), kHeroPagePortraitBase);
                return picture;
            }};
}

// Prepares what does not depend on the lord: notices, background, model layer, drag listener, mask
// and timers. The panels are left to initWidgets, since they need both a lord and the loaded
// sheets.
bool HeroInfoLayer::init() {
    setContentSize(visibleSize_);
    HeroController::getInstance()->openCamera3D();
    observe(this, note::kUiHeroInfoUpdated, &HeroInfoLayer::onHeroUpdated);
    // A failed request takes the same way as a successful one, so the page still gets built and
    // filled from the data at hand.
    observe(this, note::kUiHeroInfoError, &HeroInfoLayer::onHeroUpdated);
    observe(this, note::kUiEquipmentInlayGemOk, &HeroInfoLayer::onHeroUpdated);
    observe(this, note::kUiEquipmentRemoveGemOk, &HeroInfoLayer::onHeroUpdated);
    observe(this, note::kUiBeginEquipEquipment, &HeroInfoLayer::onBeginEquipOrUnequip);
    observe(this, note::kUiBeginUnequipEquipment, &HeroInfoLayer::onBeginEquipOrUnequip);
    observe(this, note::kUiEquipmentDecomposedOk, &HeroInfoLayer::onEquipmentDecomposed);
    observe(this, note::kSpineHeroDownloaded, &HeroInfoLayer::onSpineHeroDownloadOk);
    observe(this, note::kSprite3dHeroDownloaded, &HeroInfoLayer::onSpine3dHeroDownloadOk);
    addUIMenu(kHeroPageTitle);
    addWidget(this, backgroundPanel, kHeroPageBackground);
    if (VERIFY(backgroundPanel)) {
        backgroundPanel->setContentSize(visibleSize_);
        backgroundPanel->setLocalZOrder(1);
        backgroundPanel->setEnabled(false);
        backgroundPanel->setTouchEnabled(false);
        fill(backgroundPanel, {Fill::image("Image_123_0", kHeroPageBackgroundPicture)});
    }
    portrait.getModelLayer();
    setTouchChainEnabled(true);
    auto* listener = engine::TouchListener::create();
    listener->onBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    // Separate from onClick: this listener follows drags and only turns the portrait.
    engine::EventDispatcher::getInstance()->addListener(listener, this);
    waitMask = game::ui::addMask(this, visibleSize_, kHeroPageMaskZOrder);
    if (waitMask) {
        waitMask->setOpacity(kHeroPageMaskOpacity);
        waitMask->setVisible(false);
    }
    scheduleUpdate();
    schedule(&HeroInfoLayer::updatePerSecond, 1.0F);
    return true;
}

bool HeroInfoLayer::isSelf(const std::string& uid) const { return uid == GameUser::getInstance()->getId(); }

bool HeroInfoLayer::isSelfHero() const { return isSelf(heroUid); }

// Needs the feature to be open and more than one hero released. Both the label of the change
// button and what changeHero does hang on this answer, so they stay in step.
bool HeroInfoLayer::showBuildingLayer() const {
    const auto feature = FunctionDesc::getFunctionDesc("second_hero");
    return feature && feature->getOpen() == 1 && ConfigManager::getInstance()->getHeroReleaseIds().size() > 1;
}

uint16_t HeroInfoLayer::cameraMask() const { return uiCameraMask(); }

void HeroInfoLayer::updateHero(const std::string& uid) {
    // While a request is under way a further call is dropped whole, its lord included.
    if (isBusy(this)) return;
    if (widgetsReady && uid != heroUid) {
        // The order matters: initWidgets reads heroUid to tell the own page from another's, and
        // returns at once while widgetsReady is still true. On the very first call nothing is
        // built here, as the sheets are not loaded yet.
        heroUid = uid;
        widgetsReady = false;
        initWidgets();
    }
    heroUid = uid;
    // The page waits for this lord's hero: the own hero's level or equipment, or another lord's hero, that come
    // meanwhile leave the wait.
    showBusy(this,
             {.reply = note::kUiHeroInfoUpdated,
              .error = note::kUiHeroInfoError,
              .targetKey = note::kHeroInfoOwnerKey,
              // The server answers a request that names no lord with the player's own hero.
              .target = heroUid.empty() ? GameUser::getInstance()->getId() : heroUid},
             waitMask);
    // Equipment and gift bags are requested for the player's own hero only.
    if (isSelfHero()) EquipmentManager::getInstance()->doGetEquipmentData();
    UserManager::getInstance()->doGetHeroInfo(uid);
    if (isSelfHero()) UserManager::getInstance()->doGetSpecialGiftbag({"avatar", "frame"});
}

// The first reply starts the loading of the sheets and later ones find the loader in place. A
// reply that arrives during loading draws nothing, because loadingResourceFinished fills the page
// from the newest data anyway.
void HeroInfoLayer::onHeroUpdated(engine::Payload) {
    endSlotWait();
    if (!imagesLoader) {
        imagesLoader = std::make_shared<AsyncImagesLoader>(
            std::vector<std::string>{hero::kHeroSheetTexture, kHeroPageSheetIronsmith},
            std::vector<std::string>{hero::kHeroSheetPlist, kHeroPageSheetIronsmithPlist},
            [this] { loadingResourceFinished(); });
    }
    if (widgetsReady) doUpdateHero();
}

void HeroInfoLayer::loadingResourceFinished() {
    initWidgets();
    doUpdateHero();
}

bool HeroInfoLayer::presetButtonsShown() const {
    const auto hero = GameUser::getInstance()->getGeneral();
    // The row is looked up first because dataConfigValue answers 0 for a missing one, and every
    // level would pass that.
    return hero && ConfigManager::getInstance()->getDataConfig(kHeroPagePresetRow) &&
           hero->getLevel() >= dataConfigValue(kHeroPagePresetRow, kHeroPagePresetLevelValue);
}

// Builds the panels, or adapts those that exist to another lord. Does nothing while widgetsReady
// is set; updateHero clears it to force a new pass. Panels already made are kept and only placed
// again.
void HeroInfoLayer::initWidgets() {
    if (widgetsReady) return;
    // The running upper edge for the panels stacked under the menu. With top at 1000 and an energy
    // panel 120 high, that panel sits at 880 and the equipment hangs below 880; without an energy
    // panel the equipment moves up to 1000.
    float top = visibleSize_.height - getUIResourceMenuHeight();
    const bool own = isSelfHero();
    if (own) {
        if (!energyPanel) addWidget(this, energyPanel, kHeroPageEnergy);
        if (VERIFY(energyPanel)) {
            energyPanel->setLocalZOrder(kHeroPageEnergyZOrder);
            energyPanel->setPositionY(top - energyPanel->getContentSize().height);
            top -= energyPanel->getContentSize().height;
            fill(energyPanel, {Fill::hidden("Label_10"), Fill::key("Label_text1", "160508"),
                               Fill::key("Label_text2", "160508"), Fill::key("Label_text20", "B100313"),
                               Fill::hidden("Panel_20"), Fill::shown("Panel_10", presetButtonsShown())});
            energyButton = ui_get_child_widget(energyPanel, "Button_4");
            infoButton = ui_get_child_widget(energyPanel, "Button_12");
            presetOpenButton = ui_get_child_widget(energyPanel, "Button_1");
            presetCloseButton = ui_get_child_widget(energyPanel, "Button_2");
            presetEditButton = ui_get_child_widget(energyPanel, "Button_3");
            if (engine::Widget* frame = ui_get_child_widget(energyPanel, "Panel_20")) applyUICameraMask(frame);
        }
    } else {
        // Another lord's energy is not shown. The buttons are children of this panel, so their
        // pointers are cleared with it; otherwise onClick would test widgets that are gone.
        if (energyPanel) energyPanel->removeFromParent();
        energyPanel = energyButton = infoButton = presetOpenButton = presetCloseButton = presetEditButton = nullptr;
    }
    if (!equipmentPanel) {
        const bool wide = visibleSize_.height / visibleSize_.width < kHeroPageWideScreen;
        addWidget(this, equipmentPanel, wide ? kHeroPageEquipmentWide : kHeroPageEquipment);
        if (equipmentPanel) applyUICameraMask(equipmentPanel);
    }
    if (VERIFY(equipmentPanel)) {
        equipmentPanel->setPositionY(top - equipmentPanel->getContentSize().height);
        buildSlots();
        // The seventh place has two faces, weapon7 when open and weapon8 when locked. Another
        // lord's page shows the open one; on the own page doUpdateHero picks the face from the
        // hero's data.
        if (own) {
            lockedSlot = ui_get_child_widget(equipmentPanel, "weapon8");
        } else {
            fill(equipmentPanel, {Fill::shown("weapon7"), Fill::hidden("weapon8")});
            lockedSlot = nullptr;
        }
    }
    if (!mainPanel) {
        addWidget(this, mainPanel, kHeroPageBody, {0, kHeroPageBodyY});
        if (mainPanel) applyUICameraMask(mainPanel);
    }
    if (VERIFY(mainPanel) && own) {
        // A first value only: doUpdateHero replaces it with the button that fits the state of the
        // level.
        xpButton = ui_get_child_widget(mainPanel, "Button_4");
        boostsButton = ui_get_child_widget(mainPanel, "Button_1");
        skillButton = ui_get_child_widget(mainPanel, "Button_2");
        changeHeroButton = ui_get_child_widget(mainPanel, "Button_3");
    } else {
        // Null buttons are skipped by onClick, so another lord's page offers none of these
        // actions.
        xpButton = boostsButton = skillButton = changeHeroButton = nullptr;
    }
    widgetsReady = true;
    // Taken anew at the end of each build, a change of lord included.
    getHeroBoostDataSnapShot(oldBoosts);
}

// Fills the built panels from the stored hero and can be called again at will. It returns early
// when the hero is not known or the main panel is missing.
void HeroInfoLayer::doUpdateHero() {
    const auto hero = GameUser::getInstance()->getGeneral(heroUid);
    if (!hero || !mainPanel) return;
    const bool own = isSelfHero();
    const heroui::LevelUnlock unlock = heroui::fillLevelAndExperience(mainPanel, *hero);
    // Kept for openExperienceItems, which chooses between the unlock dialog and the item shop by
    // them.
    upgradeItemId = unlock.itemId;
    upgradeItemCount = unlock.count;
    upgradeLevel = unlock.level;
    if (own) xpButton = ui_get_child_widget(mainPanel, unlock.button);
    updateHeroEnergy();
    if (own && equipmentPanel) {
        for (EquipmentSlot& slot : slots) {
            // This slot and lockedSlot are switched in opposite directions, so exactly one of the
            // two faces is visible.
            if (slot.pos == kEquipmentPos7) slot.widget->setVisible(hero->pos7Unlocked);
        }
        if (lockedSlot) lockedSlot->setVisible(!hero->pos7Unlocked);
    }
    refreshSlots(*hero);
    if (!own) {
        // Points, skills and the other actions belong to the owner, so their panels are hidden and
        // only the portrait follows.
        fill(mainPanel, {Fill::hidden("Panel_21"), Fill::hidden("Panel_23"), Fill::hidden("Image_bg")});
        portrait.show(*hero);
        return;
    }
    fill(mainPanel, {Fill::key("Label_12", "B100048")});
    const auto config = HeroConfig::getHeroConfig(hero->getHeroId());
    if (!config) return;
    fill(mainPanel,
         {Fill::text("Label_qp", std::to_string(heroui::unspentPoints(*hero, config->getSkillType()))),
          Fill::key("Label_11", "B100079"), Fill::key("Label_14", showBuildingLayer() ? "B100356" : "B100049"),
          Fill::shown("Panel_21"), Fill::shown("Panel_23"), Fill::shown("Image_bg")});
    portrait.show(*hero);
}

void HeroInfoLayer::updateHeroEnergy() {
    if (!isSelfHero() || !energyPanel) return;
    // Stops the running timer first, because this method is called on each refresh, and because
    // the branch without recovery must leave no timer behind.
    unschedule(&HeroInfoLayer::recoverEnergy);
    const double speed = HeroController::getInstance()->getActualEnergySpeed();
    // With practically no recovery there is no time to count down: the values are drawn once and
    // no timer is started.
    if (std::fabs(speed) < std::numeric_limits<float>::epsilon()) {
        energyTotal = 0;
        energyElapsed = 0;
        recoverEnergy(0);
        return;
    }
    // From the energy now, not the stored energy of the last update: the time since it has already brought some back.
    energyTotal = static_cast<float>(HeroController::getInstance()->getSecondsUntilFullEnergy());
    energyElapsed = 0;
    schedule(&HeroInfoLayer::recoverEnergy, 1.0F);
    // Draws at once; the timer's own first call comes only after a second.
    recoverEnergy(0);
}

// Redraws the energy bar and the time left. The energy comes fresh from the controller on each
// call, while the countdown runs on energyElapsed, which is held at energyTotal so that it stops
// at zero.
void HeroInfoLayer::recoverEnergy(float dt) {
    const auto hero = GameUser::getInstance()->getGeneral();
    if (!energyPanel || !hero) return;
    energyElapsed = std::min(energyElapsed + dt, energyTotal);
    const int32_t current = HeroController::getInstance()->getRealtimePhysical();
    const int32_t max = hero->getPhysicalMax();
    // A maximum of 0 gives an empty bar instead of a division by zero; 45 of 60 gives 75.
    const float percent = max == 0 ? 0 : static_cast<float>(current * 100.0 / max);
    // Whole seconds, rounded down: a total of 90.5 after 30 seconds leaves 60.5 and shows 60.
    const auto left = static_cast<int64_t>(std::clamp(std::trunc(energyTotal - energyElapsed), 0.0F, energyTotal));
    fill(energyPanel, {Fill::text("Label_9", tr("160501", current, max)), Fill::shown("ProgressBar_5"),
                       Fill::percent("ProgressBar_5", percent),
                       Fill::text("Label_10", current < max ? getTimeDiffDeviationString(left) : tr("160504"))});
}

void HeroInfoLayer::updatePerSecond(float) {
    refreshCountdowns();
    // Asked again each second because the hero can reach the required level while the page is
    // open.
    if (energyPanel) fill(energyPanel, {Fill::shown("Panel_10", presetButtonsShown())});
}

void HeroInfoLayer::update(float) { showBoostChanges(); }

// Consumes every touch it is given, whether or not something was hit. An open tip window comes
// first and takes the touch alone: a tap beside it closes it and does not reach the buttons
// underneath.
bool HeroInfoLayer::onClick(engine::Touch* touch) {
    if (!UIManager::getInstance()->getMainScene()) return true;
    if (tipWindow && tipWindow->isVisible()) {
        if (ui_is_clicked(tipWindow, touch)) {
            onTipWindowClicked(touch);
        } else {
            hideTipWindow();
            logClick("tip_hide");
        }
        return true;
    }
    // The null test lets the chain below run unchanged on another lord's page, where these buttons
    // are null.
    const auto pressed = [touch](engine::Widget* button) { return button && ui_button_is_clicked(button, touch); };
    if (pressed(xpButton)) {
        openExperienceItems();
    } else if (pressed(energyButton)) {
        openEnergyItems();
    } else if (pressed(infoButton)) {
        showHeroTips();
    } else if (pressed(presetOpenButton)) {
        openPresetList();
    } else if (pressed(presetCloseButton)) {
        closePresetList();
    } else if (pressed(presetEditButton)) {
        UIManager::getInstance()->showPreSetEditLayer();
        logClick("preSetEditBtn_click");
    } else if (pressed(boostsButton)) {
        openBoosts();
    } else if (pressed(skillButton)) {
        // Tested before the slots, so where the locked face lies over a slot the tap explains the
        // lock instead of opening the slot.
        openSkills();
    } else if (lockedSlot && ui_is_clicked(lockedSlot, touch)) {
        showTipWindow("W10000", "W1600901");
        logClick("lockedSlot_click", "W1600901");
    } else if (const auto slot = std::ranges::find_if(
                   slots, [touch](const EquipmentSlot& each) { return ui_is_clicked(each.widget, touch); });
               slot != slots.end()) {
        clickSlot(*slot);
    } else if (changeHeroButton && ui_is_clicked(changeHeroButton, touch)) {
        changeHero();
    }
    return true;
}

void HeroInfoLayer::openExperienceItems() {
    // Set by doUpdateHero from the level's unlock terms. Either value being non-zero means the
    // level must be unlocked with items first, so the dialog takes the place of the experience
    // shop.
    if (upgradeItemId != 0 || upgradeItemCount != 0) {
        UnlockHeroLevelDialog::showWindow(upgradeItemId, upgradeItemCount, upgradeLevel);
        return;
    }
    const auto config = ownHeroConfig();
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!config || !scene) return;
    // The shop is given its goods before it is shown; the hero's own configuration decides which
    // experience items those are.
    if (ItemPurchaseLayer* purchase = scene->getItemPurchaseLayer())
        purchase->updatePurchaseItems(ItemPurchaseLayer::kHeroExperience, config->getViewType1(), -1, -1);
    scene->showItemPurchaseLayer();
    logClick("xpBtn_click", {"PurchasedItem", "0"});
}

void HeroInfoLayer::openEnergyItems() {
    const auto config = ownHeroConfig();
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!config || !scene) return;
    // Works as openExperienceItems does, but with the second view type of the hero's
    // configuration.
    if (ItemPurchaseLayer* purchase = scene->getItemPurchaseLayer())
        purchase->updatePurchaseItems(ItemPurchaseLayer::kHeroEnergy, config->getViewType2(), -1, -1);
    scene->showItemPurchaseLayer();
    logClick("energyBtn_click", {"PurchasedItem", "1"});
}

void HeroInfoLayer::showHeroTips() {
    const auto config = ownHeroConfig();
    if (!config) return;
    showTipWindow("W1600502", tr(config->getTips()));
    logClick("tip_show");
}

// Checks the stronghold level, then swaps the open button for the close button and shows the frame
// with the list in it. A missing configuration row gives a requirement of 0, which does not hold
// anyone back.
void HeroInfoLayer::openPresetList() {
    const int32_t required = dataConfigValue(kHeroPagePresetRow, kHeroPagePresetStrongholdValue);
    if (BuildingController::getInstance()->getStrongholdLevel() < required) {
        const std::string text = tr("W50006", required);
        WindowController::getInstance()->showAlertWindow("W10000", text, nullptr, {.buttonText = "B100033"});
        logClick("preSetOpenBtn_click_false", text);
        return;
    }
    fill(energyPanel, {Fill::hidden("Button_1"), Fill::shown("Button_2"), Fill::shown("Panel_20")});
    initPreSetListView();
    if (auto* list = dynamic_cast<PreSetListLayer*>(presetList)) {
        list->refreshView();
        list->setVisible(true);
    }
    // Comes after refreshView because the frame takes its height from the list's actual height.
    fitPresetFrame();
    logClick("preSetOpenBtn_click");
}

// Resizes the glass to its list while keeping its upper edge in place, whatever its anchor. A
// frame 300 high at y 500 with anchor 0.5 has its top at 650; for a list 200 high it becomes 212
// high and moves to 650 - 106 = 544.
void HeroInfoLayer::fitPresetFrame() {
    auto* list = dynamic_cast<PreSetListLayer*>(presetList);
    engine::Widget* frame = energyPanel ? ui_get_child_widget(energyPanel, "Panel_20") : nullptr;
    if (!list || !frame) return;
    const engine::Size size = frame->getContentSize();
    const float anchor = frame->getAnchorPoint().y;
    const float top = frame->getPositionY() + size.height * (1 - anchor);
    // A long list is cut at kListHeight, so the frame stops growing there.
    const float height = std::min(PreSetListLayer::kListHeight, list->getActualHeight()) + kPresetFrameMargin;
    frame->setContentSize({size.width, height});
    frame->setPositionY(top - height * (1 - anchor));
}

void HeroInfoLayer::closePresetList() {
    fill(energyPanel, {Fill::hidden("Button_2"), Fill::hidden("Panel_20"), Fill::shown("Button_1")});
    // The list is hidden and kept; the next opening refreshes it instead of making a new one.
    if (presetList) presetList->setVisible(false);
    logClick("preSetCloseBtn_click");
}

// Creates the list at the first opening only. It is placed relative to the energy panel, so that
// panel must already stand in its final position.
void HeroInfoLayer::initPreSetListView() {
    if (presetList || !energyPanel) return;
    auto* list = PreSetListLayer::create();
    if (!list) return;
    list->setAnchorPoint({0, 0});
    list->setContentSize({PreSetListLayer::kListWidth, PreSetListLayer::kListHeight});
    // One above the energy panel both in drawing and in touch priority, so the list is seen and
    // touched before the panel under it.
    list->setLocalZOrder(energyPanel->getLocalZOrder() + 1);
    list->setTouchChainPriority(energyPanel->getLocalZOrder() + 1);
    list->setTouchChainEnabled(true);
    addChild(list);
    addTouchChainNode(list);
    list->setPosition({energyPanel->getPositionX() + energyPanel->getContentSize().width / 2 - 25,
                       energyPanel->getPositionY() - 412});
    list->setCameraMask(cameraMask());
    presetList = list;
}

void HeroInfoLayer::openBoosts() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    if (auto* boosts = scene->getHeroBoostsLayer<HeroBoostsLayer>()) boosts->updateBoosts();
    scene->showHeroBoostsLayer();
    logClick("boostBtn_click");
}

void HeroInfoLayer::openSkills() {
    HeroController::getInstance()->openLordSkillLayer(heroUid, 0);
    // Tells the guide that the skill screen was opened, after the request to open it.
    notify(guide::trigger::kNotification, {{"id", Value(guide::trigger::kFirstOpenSkillUI)}});
    logClick("skillButton_click");
}

// Leads to one of two places, in step with the button's label: the item shop when the hall is not
// on offer, otherwise the hall's own building page. If the hall has not been built yet, an alert
// says so.
void HeroInfoLayer::changeHero() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    if (!showBuildingLayer()) {
        if (ItemPurchaseLayer* purchase = scene->getItemPurchaseLayer())
            purchase->updatePurchaseItems(ItemPurchaseLayer::kViewType15, -1, -1, -1);
        scene->showItemPurchaseLayer();
        logClick("changeHeroBtn_click", {"PurchasedItem", "7"});
        return;
    }
    const auto building = BuildingDataManager::getInstance()->getBuildingByType(kHeroPageHallOfHeroes);
    if (!building) {
        WindowController::getInstance()->showAlertWindow("W10000", "W1600504", nullptr, {.buttonText = "B100033"});
        logClick("changeHeroBtn_click_false", "W1600504");
        return;
    }
    scene->showNewBuildingLayer(building, false);
    logClick("changeHeroBtn_click", "HallofHeroesList_show");
}

void HeroInfoLayer::showTipWindow(const std::string& title, const std::string& text) {
    // Built at the first use and kept afterwards; later calls only change its texts.
    if (!tipWindow) {
        addWidget(this, tipWindow, kHeroPageTip);
        if (!VERIFY(tipWindow)) return;
        tipWindow->setLocalZOrder(kHeroPageTipZOrder);
        tipWindow->setAnchorPoint({0.5F, 0.5F});
        tipWindow->setPosition({visibleSize_.width / 2, visibleSize_.height * kHeroTipHeightShare});
        applyUICameraMask(tipWindow);
        // The mask gets the same camera as the tip and the panels, so that it is drawn together
        // with them.
        if (waitMask) waitMask->setCameraMask(cameraMask(), true);
    }
    fill(tipWindow, {Fill::text("Label_5", tr(title)), Fill::key("Button_3", "B100033")});
    if (engine::Text* label = ui_get_child_text(tipWindow, "Label_4")) {
        label->setVisible(true);
        // A height of 0 lets the label grow with its text, so that the real height can be measured
        // below.
        label->setTextAreaSize({kHeroTipWidth, 0});
        label->setString(tr(text));
        const float textHeight = label->getContentSize().height;
        if (textHeight < kHeroTipMinHeight) {
            label->setTextAreaSize({kHeroTipWidth, kHeroTipMinHeight});
        } else {
            if (engine::Widget* frame = ui_get_child_widget(tipWindow, "Image_2"))
                frame->setContentSize({frame->getContentSize().width, textHeight + kHeroTipFrame});
            if (engine::Widget* button = ui_get_child_widget(tipWindow, "Button_3"))
                button->setPositionY(kHeroTipButtonY - textHeight);
            if (engine::Widget* arrow = ui_get_child_widget(tipWindow, "Image_down2"))
                arrow->setPositionY(kHeroTipArrowY - textHeight);
        }
    }
    tipWindow->setVisible(true);
    if (waitMask) waitMask->setVisible(true);
}

void HeroInfoLayer::hideTipWindow() {
    if (tipWindow) tipWindow->setVisible(false);
    // The mask is shared with the wait for the server, so closing the tip must not uncover a page
    // that is still busy.
    if (waitMask && !isBusy(this)) waitMask->setVisible(false);
}

bool HeroInfoLayer::isSelfWindowShowing() { return tipWindow && tipWindow->isVisible(); }

// Uses up the back key only when there is a tip to close; false leaves the key to close the page
// itself.
bool HeroInfoLayer::closeOnBackKey() {
    if (!isSelfWindowShowing()) return false;
    hideTipWindow();
    logClick("tip_hide");
    return true;
}

void HeroInfoLayer::onTipWindowClicked(engine::Touch* touch) {
    // Inside the window only its button closes it; other taps there are swallowed by onClick
    // without effect.
    if (!ui_child_button_is_clicked(tipWindow, "Button_3", touch)) return;
    hideTipWindow();
    logClick("tip_hide");
}

// Finds the widget that the running tutorial step points at. It is null when no step limits the
// screen, when the step names another screen class, or when its key is not one of the two handled
// here.
engine::Widget* HeroInfoLayer::getUIButton(int32_t* flag) {
    const NewTutorialConfig::Ptr step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    const NewTutorialConfig::TutorialUIButtonInfo* info = step && step->isUILimit() ? step->getUIButtonInfo() : nullptr;
    if (!info || info->screenClass != runtimeClassName(typeid(*this))) return nullptr;
    if (info->key == "button_open_skill") {
        MainScene* scene = UIManager::getInstance()->getMainScene();
        auto* guide = scene ? dynamic_cast<NewTutorialLayer*>(scene->getGuideLayer()) : nullptr;
        if (!guide || !mainPanel) return nullptr;
        // Done before the button is handed over, and only for this step; without a guide layer the
        // step gets no button.
        guide->fixCameraLayerZOder();
        if (flag) *flag = 1;
        return ui_get_child_widget(mainPanel, "Button_2");
    }
    if (info->key == "button_hero_weapon") {
        if (flag) *flag = 1;
        // The first slot built stands for the hero's weapon, so the order in which buildSlots
        // fills the list matters here.
        return equipmentPanel && !slots.empty() ? slots.front().widget : nullptr;
    }
    return nullptr;
}

bool HeroInfoLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Gives the first move something to measure from; without it the portrait would jump by the
    // distance from the previous drag.
    lastTouchX = touch->getLocation().x;
    return true;
}

void HeroInfoLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const float x = touch->getLocation().x;
    // Turns by the distance since the last event, not since the start: moving from 100 to 112
    // turns by 12, and going on to 115 by a further 3.
    portrait.turn(x - lastTouchX);
    lastTouchX = x;
}
