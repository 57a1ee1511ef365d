/*
 * Shows the player's captured hero: the captor and the captor's place, the time until release or
 * execution, a running poison, and buttons for what can be done about it. init only opens the 3D
 * camera, subscribes to notices and puts up a mask; the panels come from initWidgets. A hero
 * notice starts the loading of the sprite sheets the first time and refreshes the panels once they
 * exist. Meanwhile update drives the two time bars, and either of them can close the layer when
 * its state ends. The closing flag stops further work on a layer that is on its way out.
 */
#include "Classes/View/Lord/CapturedHeroInfoLayer.h"

#include <algorithm>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/Effect/CityBuffDesc.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Hero/HeroModelConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/HeroNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Lord/HeroBodyFill.h"
#include "Classes/View/Lord/HeroImageWidget.h"
#include "Classes/View/Lord/IdioctoniaLayer.h"
#include "Classes/View/Mail/Write/MailWriteLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kCapturedTitle[] = "160500";
constexpr char kCapturedBody[] = "new/lords_new_01_1";
constexpr char kCapturedBar[] = "new/build_new_15_1";
constexpr char kCapturedButtons[] = "new/lords_new_19_1";
constexpr char kCapturedPrisonSheet[] = "plist/prison-0.pvr.ccz";
constexpr char kCapturedPrisonPlist[] = "plist/prison-0.plist";
constexpr char kCapturedAutoRelease[] = "auto_release";
constexpr char kCapturedHemlock[] = "hemlock";
constexpr float kCapturedBodyY = 155;
// The drops are measured downwards from the lower edge of the resource menu, so a larger number
// places a panel lower.
constexpr float kCapturedReleaseDrop = 47;
constexpr float kCapturedPoisonDrop = 94;
constexpr float kCapturedButtonsDrop = 604;
constexpr float kCapturedPortraitBase = 248;
constexpr int32_t kCapturedPortraitZOrder = 498;
/// Any march on the captor's city.
constexpr auto kCapturedAnyMarch = static_cast<MarchType>(-1);

}  // namespace

// Pairs with openCamera3D in init.
CapturedHeroInfoLayer::~CapturedHeroInfoLayer() { HeroController::getInstance()->closeCamera3D(); }

// The picture callback captures this layer, so the style must not be used after the layer is
// destroyed.
HeroPortrait::Style CapturedHeroInfoLayer::portraitStyle() {
    return {.logEvent = "capturedHero",
            .mode = "arrest",
            .spineNotice = note::kUiSpineLockHeroDownloaded,
            .sprite3dNotice = note::kUiSpine3dLockHeroDownloaded,
            .loop = &HeroModelConfig::getAnimation7,
            .skeletonZOrder = kCapturedPortraitZOrder,
            .placeholderZOrder = kCapturedPortraitZOrder,
            .placeholderWhileDownloading = false,
            .makePicture = [this]() -> HeroImageWidget* {
                const auto captive = hero();
                HeroImageWidget* picture = HeroImageWidget::create();
                // Without a captive the picture is returned empty and is not added to this layer.
                if (!picture || !captive) return picture;
                addChild(picture, kCapturedPortraitZOrder);
                picture->showHeroImage(captive->getHead(), getUIResourceMenuHeight(), kCapturedPortraitBase);
                return picture;
            }};
}

bool CapturedHeroInfoLayer::init() {
    setContentSize(visibleSize_);
    HeroController::getInstance()->openCamera3D();
    visibleWidth = visibleSize_.width;
    visibleHeight = visibleSize_.height;
    observe(this, note::kUiHeroInfoUpdated, &CapturedHeroInfoLayer::onHeroUpdated);
    observe(this, note::kUiSpineLockHeroDownloaded, &CapturedHeroInfoLayer::onSpineLockHeroDownloadOk);
    observe(this, note::kUiSpine3dLockHeroDownloaded, &CapturedHeroInfoLayer::onSpine3dLockHeroDownloadOk);
    portrait.getModelLayer();
    addUIMenu(kCapturedTitle);
    waitMask = game::ui::addMask(this, visibleSize_);
    // Updates start before the panels exist, which is why both progress methods return early on a
    // null panel.
    scheduleUpdate();
    return true;
}

// Packs the tile as x, y and, in the third place, the captor's world server id. A float holds
// whole numbers exactly only up to 16,777,216, so larger coordinates or ids would lose digits.
engine::Vec3 CapturedHeroInfoLayer::captorTile(const General& captive) const {
    return {static_cast<float>(captive.getArresterX()), static_cast<float>(captive.getArresterY()),
            static_cast<float>(captive.getArresterWorldServerId())};
}

void CapturedHeroInfoLayer::onHeroUpdated(engine::Payload) {
    // The loader is made on the first notice only and kept, so later notices do not load the
    // sheets again.
    if (!imagesLoader) {
        imagesLoader =
            std::make_shared<AsyncImagesLoader>(std::vector<std::string>{hero::kHeroSheetTexture, kCapturedPrisonSheet},
                                                std::vector<std::string>{hero::kHeroSheetPlist, kCapturedPrisonPlist},
                                                [this] { loadingResourceFinished(); });
    }
    if (widgetsReady) doUpdateHero();
    // Asks for the captor's tile on every notice, as the captor's position may have changed with
    // the hero's data.
    if (const auto captive = hero()) WorldManager::getInstance()->doGetMapTiles({captorTile(*captive)});
}

void CapturedHeroInfoLayer::initWidgets() {
    // A second call must not build the panels twice.
    if (widgetsReady) return;
    // The height just below the resource menu, from which the bars and the buttons hang. At 1000
    // the release bar sits at 953 and the poison bar at 906.
    const float top = visibleHeight - getUIResourceMenuHeight();
    addWidget(this, mainPanel, kCapturedBody, {0, kCapturedBodyY});
    if (VERIFY(mainPanel)) {
        fill(mainPanel, {Fill::hidden("Panel_23"), Fill::shown("Panel_24"), Fill::bright("Button_4", false),
                         Fill::bright("Button_gold", false)});
    }
    // This switch picks the caption here and the deadline in updateReleaseProgress; the two must
    // agree.
    const bool autoRelease = FunctionDesc::isOpen(kCapturedAutoRelease);
    addWidget(this, releasePanel, kCapturedBar);
    if (VERIFY(releasePanel)) {
        releasePanel->setPositionY(top - kCapturedReleaseDrop);
        // Both time panels use the same layout, which holds three progress bars; each panel shows
        // one and hides the other two.
        fill(releasePanel, {Fill::shown("ProgressBar_2"), Fill::hidden("ProgressBar_1"), Fill::hidden("ProgressBar_3"),
                            Fill::key("Label_font1", autoRelease ? "141204" : "141205")});
    }
    addWidget(this, poisonPanel, kCapturedBar);
    if (VERIFY(poisonPanel)) {
        poisonPanel->setPositionY(top - kCapturedPoisonDrop);
        fill(poisonPanel, {Fill::shown("ProgressBar_3"), Fill::hidden("ProgressBar_2"), Fill::hidden("ProgressBar_1"),
                           Fill::key("Label_font1", "161204")});
        // Stays hidden until updatePoisonProgress finds a running buff. That method also reads the
        // visibility as a sign that a poison was seen, so showing the panel here would close the
        // layer of a hero who was never poisoned.
        poisonPanel->setVisible(false);
    }
    addWidget(this, buttonPanel, kCapturedButtons);
    if (VERIFY(buttonPanel)) {
        // On a short screen the bar keeps above the hero's body.
        const float bodyTop = mainPanel ? mainPanel->getPositionY() + mainPanel->getContentSize().height : 0;
        // With the top at 1000 the buttons go to 396. With the top at 700 they would go to 96, but
        // a body 300 high ends at 455, so 455 is used.
        buttonPanel->setPositionY(std::max(top - kCapturedButtonsDrop, bodyTop));
        fill(buttonPanel,
             {Fill::key("Button_21", "B100209"), Fill::key("Button_22", "B100210"), Fill::key("Button_24", "B100331")});
        mailButton = ui_get_child_widget(buttonPanel, "Button_21");
        attackButton = ui_get_child_widget(buttonPanel, "Button_22");
        bountyButton = ui_get_child_widget(buttonPanel, "Button_23");
        hemlockButton = ui_get_child_widget(buttonPanel, "Button_24");
        infoButton = ui_get_child_widget(buttonPanel, "Button_1");
        // The button goes away when the function has no row in the configuration.
        if (hemlockButton && !FunctionDesc::getFunctionDesc(kCapturedHemlock)) hemlockButton->setVisible(false);
    }
    addHeroJail(this);
    // Set last: from now on onHeroUpdated refreshes the panels directly.
    widgetsReady = true;
}

// Needs the panels from initWidgets and a captive; without either it changes nothing.
void CapturedHeroInfoLayer::doUpdateHero() {
    const auto captive = hero();
    if (!captive || !mainPanel) return;
    heroui::fillLevelAndExperience(mainPanel, *captive);
    updateReleaseProgress();
    // The call above closes the layer when the hero is no longer captured or the release time has
    // passed, and there is nothing left to fill then.
    if (closing) return;
    if (buttonPanel) {
        // One test decides both the amount and the button's caption, so they cannot disagree: a
        // bounty of 0 shows the text for no offer.
        const bool offered = captive->getBounty() > 0;
        fill(buttonPanel, {Fill::key("Label_4", "161200"),
                           Fill::text("Label_5", offered ? num_to_english_text(captive->getBounty()) : tr("161201")),
                           Fill::key("Button_23", offered ? "B100354" : "B100211")});
    }
    // A nickname and a tag are the players' own words, shown as typed.
    const std::string captor =
        captive->getArresterAllianceShortName().empty()
            ? captive->getArresterNickname()
            : "(" + captive->getArresterAllianceShortName() + ")" + captive->getArresterNickname();
    // A kingdom without a row is shown by its own number.
    const auto server = BattleServerConfig::getBattleServerConfig(captive->getArresterWorldServerId());
    const int32_t shownServer = server ? server->getShowServerId() : captive->getArresterWorldServerId();
    fill(mainPanel, {Fill::text("Label_up", tr("161202", captor)),
                     Fill::text("Label_down", tr("161203", toThousandSeparatorString(shownServer),
                                                 toThousandSeparatorString(captive->getArresterX()),
                                                 toThousandSeparatorString(captive->getArresterY())))});
    if (auto* link = ui_get_child_text(mainPanel, "Label_down"))
        WorldController::getInstance()->addJumpHyperLink(link, captorTile(*captive), false);
    portrait.show(*captive);
}

// Runs from update and from doUpdateHero. With automatic release the bar counts to the release
// time, otherwise to the execution time.
void CapturedHeroInfoLayer::updateReleaseProgress() {
    const auto captive = hero();
    if (!releasePanel || !captive || closing) return;
    // Catches every way in which the captivity can end, also without automatic release.
    if (captive->getStatus() != hero::kCapturedStatus) {
        closeSelf();
        return;
    }
    const bool autoRelease = FunctionDesc::isOpen(kCapturedAutoRelease);
    // An execution value of 0 means there is no deadline to count to, so the bar is hidden.
    if (!autoRelease && captive->getExecute() == 0) {
        releasePanel->setVisible(false);
        return;
    }
    const int64_t end = autoRelease ? captive->getReleaseTime() : captive->getExecuteTime();
    const int64_t remaining = end - server_timestamp();
    const int64_t total = end - captive->getCaptureTime();
    // Captured at 1000 with the end at 5000, the time 4000 leaves 1000 of 4000 and gives 75
    // percent. Time past the end counts as 0 left, which holds the bar at 100, and a span of 0
    // gives 0 instead of a division by zero.
    const double percent =
        total == 0 ? 0
                   : static_cast<double>(total - std::max<int64_t>(remaining, 0)) * 100.0 / static_cast<double>(total);
    fill(releasePanel, {Fill::shown("ProgressBar_2"), Fill::percent("ProgressBar_2", static_cast<float>(percent)),
                        Fill::text("Label_font2", tr(getTimestampDeviationString(end, true)))});
    // Only the automatic release ends the view by the clock; after an execution deadline the layer
    // waits for the status to change.
    if (remaining <= 0 && autoRelease) closeSelf();
}

// Shows the first running poison buff and closes the layer once a poison that was shown has run
// out. State 1 means a buff is running, 2 that the buffs looked at are not.
void CapturedHeroInfoLayer::updatePoisonProgress() {
    if (!poisonPanel || closing) return;
    const auto poison = CityBuffDesc::getCityBuffDesc(kPoisonBuff);
    if (!poison) {
        poisonPanel->setVisible(false);
        return;
    }
    const int64_t now = server_timestamp();
    for (const int32_t type : poison->getStatusIds()) {
        const auto buff = EffectDataManager::getInstance()->getCityBuffDataByType(type);
        if (buff && now < buff->getEndTime()) {
            const int64_t span = buff->getEndTime() - buff->getStartTime();
            // A buff from 1000 to 3000 stands at 25 percent at 1500.
            const double percent = span == 0 ? 0 : static_cast<double>(now - buff->getStartTime()) * 100.0 / span;
            fill(poisonPanel,
                 {Fill::shown("ProgressBar_3"), Fill::percent("ProgressBar_3", static_cast<float>(percent)),
                  Fill::text("Label_font2", tr(getTimestampDeviationString(buff->getEndTime(), true)))});
            // Overrides the 2 that earlier types may have left: if only the third type runs, the
            // state goes 2, 2, 1 and the method returns before the closing test.
            poisonState = 1;
            poisonPanel->setVisible(true);
            return;
        }
        poisonState = 2;
    }
    // The panel is visible only after a buff has been seen running, so a hero without poison does
    // not trigger this.
    if (poisonState == 2 && poisonPanel->isVisible()) closeSelf();
}

void CapturedHeroInfoLayer::update(float) {
    // Works on every second call. Both bars are computed from the server clock and not from the
    // frame time, so the skipped calls cost no accuracy.
    if (frameCount++ % 2 != 0) return;
    updateReleaseProgress();
    updatePoisonProgress();
}

// The first hit wins and true marks the tap as used. A hit button uses up the tap even when the
// captive or the scene is missing and nothing opens.
bool CapturedHeroInfoLayer::onClick(engine::Touch* touch) {
    const auto captive = hero();
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (isLit(mailButton, touch)) {
        if (captive && scene) {
            // The captor is set as the receiver before the mail layer is shown.
            if (MailWriteLayer* mail = scene->getMailWriteLayer())
                mail->setReceiveLordInfo({{captive->getArresterUID(), captive->getArresterNickname()}});
            scene->showMailWriteLayer();
        }
        return true;
    }
    if (isLit(attackButton, touch)) {
        if (captive) WorldController::getInstance()->showOccupyAndCheckShield(captorTile(*captive), kCapturedAnyMarch);
        return true;
    }
    if (isLit(bountyButton, touch)) {
        CommonPopupLayer::showBounty();
        return true;
    }
    if (isLit(infoButton, touch)) {
        // The popup only informs, so its confirm action is empty.
        CommonPopupLayer::showHeroConfirm(
            "W1601200", "W1601201", [] {}, "B100033");
        return true;
    }
    if (isLit(hemlockButton, touch)) {
        if (scene) {
            // Refreshed before it is shown, so that it opens with current contents.
            if (auto* hemlock = scene->getIdioctoniaLayer<IdioctoniaLayer>()) hemlock->updateLayer();
            scene->showIdioctoniaLayer();
        }
        return true;
    }
    // A tap on the line with the captor's coordinates leads to that tile on the map.
    if (mainPanel && ui_child_is_clicked(mainPanel, "Label_down", touch)) {
        if (captive) WorldController::getInstance()->goToTile(captorTile(*captive));
        return true;
    }
    return false;
}
