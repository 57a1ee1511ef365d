/*
 * Shows one held captive with a hero picture, owner, countdown and command buttons. init builds
 * the panels and starts loading the jail sheet; setDataAndUpdate stores the captive's ids, and the
 * view is filled once both the data and the sheet have arrived. From then on the record is looked
 * up afresh through captive() for each refresh and tick. The hero appears as a 3D model if one can
 * be made, otherwise as a flat portrait. Notes about release and execution close the screen, while
 * a rename refreshes it.
 */
#include "Classes/View/Building/Prison/NewBuildingPrisonInfoLayer.h"

#include "Classes/Config/DurationText.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Hero/HeroModelConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/PrisonData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Building/BuildingScreenClose.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Item/Rename/ChangeNameLayer.h"
#include "Classes/View/Lord/HeroImageWidget.h"
#include "Classes/View/Mail/Write/MailWriteLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Model.h"

namespace {

using game::ui::Fill;

constexpr char kCaptiveProgressLayout[] = "new/build_new_15_1";
constexpr char kCaptiveCommandLayout[] = "new/build_new_16_1";
constexpr char kCaptiveNameLayout[] = "new/build_new_14_1";
constexpr char kPrisonSheetTexture[] = "plist/prison-0.pvr.ccz";
constexpr char kPrisonSheetPlist[] = "plist/prison-0.plist";
// The progress panel sits 52 below the resource menu, as its position is measured from the bottom.
constexpr float kCaptiveProgressDrop = 42 + 10;
constexpr float kCaptiveCommandDrop = 100;
constexpr float kCaptiveCommandLeft = 20;
constexpr float kCaptiveNameY = 150;
/// The portrait's band: under the resource bar and over the name panel.
constexpr float kCaptivePortraitBottom = 248;
constexpr int32_t kCaptivePortraitZOrder = 498;
constexpr char kCaptiveSpriteEvent[] = "NewBuildingPrison";
/// The rename screen's mode for a captive hero.
constexpr int32_t kRenameCaptiveMode = 2;

/// The command buttons and their captions.
struct CaptiveCommand {
    const char* button;
    const char* caption;
};
constexpr CaptiveCommand kCaptiveCommands[] = {
    {"Button_1", "B100048"}, {"Button_2", "B100087"}, {"Button_3", "B100128"},
    {"Button_4", "B100088"}, {"Button_5", "B100134"},
};

// Puts the alliance tag in brackets before the nickname: tag "ABC" and nickname "Rook" give
// "(ABC)Rook". Without a tag the nickname stands alone.
std::string captiveOwnerName(const PrisonData& captive) {
    const std::string& tag = captive.getAllianceShortName();
    return tag.empty() ? captive.getNickname() : "(" + tag + ")" + captive.getNickname();
}

}  // namespace

NewBuildingPrisonInfoLayer* NewBuildingPrisonInfoLayer::create() { return createScreen<NewBuildingPrisonInfoLayer>(); }

// Pairs with openCamera3D in init, so the camera stays open for the life of the screen.
NewBuildingPrisonInfoLayer::~NewBuildingPrisonInfoLayer() { HeroController::getInstance()->closeCamera3D(); }

bool NewBuildingPrisonInfoLayer::init() {
    if (!TouchChainMiddleLayer::init()) return false;
    setContentSize(visibleSize_);
    HeroController::getInstance()->openCamera3D();
    addUIMenu("N101500");
    observe(this, note::kBuildingUiCaptureReleased, &NewBuildingPrisonInfoLayer::onCaptureReleased);
    observe(this, note::kBuildingUiCaptureExecuted, &NewBuildingPrisonInfoLayer::onCaptureExeuted);
    observe(this, note::kBuildingUiCaptureNameChanged, &NewBuildingPrisonInfoLayer::onCaptureNameChanged);
    observe(this, note::kNewBuildingSpine3dDownloaded, &NewBuildingPrisonInfoLayer::onNewBuildingSpine3dDownloaded);
    addPoolWidget(this, &poolWidgets_, progressPanel, kCaptiveProgressLayout);
    if (progressPanel) {
        // Stays hidden until refreshView finds a held captive to show progress for.
        progressPanel->setVisible(false);
        progressPanel->setAnchorPoint({0, 0});
        progressPanel->setPositionY(visibleSize_.height - getUIResourceMenuHeight() - kCaptiveProgressDrop);
        fill(progressPanel,
             {Fill::hidden("ProgressBar_2"), Fill::hidden("ProgressBar_1"), Fill::hidden("Label_font2")});
    }
    addPoolWidget(this, &poolWidgets_, commandPanel, kCaptiveCommandLayout);
    if (commandPanel) {
        // Anchored at its top left corner, so the y given next is the panel's upper edge. With a
        // screen height of 1136 and a menu of 100, the progress panel lies at 1136 - 100 - 52 =
        // 984 and this edge at 984 - 100 = 884.
        commandPanel->setAnchorPoint({0, 1});
        commandPanel->setPosition(
            {kCaptiveCommandLeft, (progressPanel ? progressPanel->getPositionY() : 0) - kCaptiveCommandDrop});
        for (const CaptiveCommand& command : kCaptiveCommands)
            fill(commandPanel, {Fill::key(command.button, command.caption)});
    }
    addPoolWidget(this, &poolWidgets_, namePanel, kCaptiveNameLayout);
    if (namePanel) {
        namePanel->setAnchorPoint({0, 0});
        namePanel->setPosition({0, kCaptiveNameY});
        fill(namePanel, {Fill::key("Button_name", "B100049"), Fill::hidden("Panel_font")});
    }
    for (engine::Widget* panel : {progressPanel, commandPanel, namePanel}) {
        if (panel) buttonWidgets_.push_back(panel);
    }
    tryLoadingPlist();
    modelLayer = engine::Layer::create();
    if (modelLayer) {
        modelLayer->setPosition3D({0, 0, 0});
        addChild(modelLayer);
    }
    // Needed for update to be called each frame, which drives both the countdown and the bar.
    scheduleUpdate();
    return true;
}

// Gives null once the record is gone or its status is no longer Held, so callers have to check the
// result. Nothing keeps the record between calls, which lets a change of status show at the next
// tick.
std::shared_ptr<PrisonData> NewBuildingPrisonInfoLayer::captive() const {
    const auto found = BuildingDataManager::getInstance()->getPrisonData(captureUid);
    return found && found->getStatus() == PrisonStatus::Held ? found : nullptr;
}

// Keeps the ids and the nickname, not the record. If the sheet is still loading, the refresh is
// left to loadingResourceFinished, which reads the ids stored here.
void NewBuildingPrisonInfoLayer::setDataAndUpdate(const PrisonData& shown) {
    captureId = shown.getId();
    captureUid = shown.getCaptureUid();
    nickname = shown.getNickname();
    if (!resourcesLoading) refreshView();
}

void NewBuildingPrisonInfoLayer::tryLoadingPlist() {
    // The loader doubles as the mark that loading has begun, so a second call does nothing.
    if (sheetLoader) return;
    // Set before the loader is made, so that a callback arriving at once could still clear it and
    // not be overwritten.
    resourcesLoading = true;
    sheetLoader = std::make_shared<AsyncImageLoader>(
        kPrisonSheetTexture, kPrisonSheetPlist, [this](engine::Texture* texture) { loadingResourceFinished(texture); });
}

void NewBuildingPrisonInfoLayer::loadingResourceFinished(engine::Texture* /*texture*/) {
    // Cleared first, so that later calls of setDataAndUpdate refresh directly. The texture is not
    // looked at: the jail is drawn and the view filled whatever was delivered. Without data yet,
    // captive() is expected to find nothing and refreshView simply returns.
    resourcesLoading = false;
    drawJail();
    refreshView();
}

void NewBuildingPrisonInfoLayer::drawJail() {
    // The jail is added as a child of the screen, and a second call would stack another one on
    // top.
    if (jailDrawn) return;
    jailDrawn = true;
    addHeroJail(this);
}

// Rebuilds the hero picture and the panel texts from the current record. It leaves everything as
// it was if the captive is no longer held.
void NewBuildingPrisonInfoLayer::refreshView() {
    const auto held = captive();
    if (!held) return;
    // If the head has no avatar config, modelId keeps its earlier value.
    if (const auto avatar = AvatarHallConfig::getAvatarHallConfig(held->getHead())) modelId = avatar->getModelId();
    if (modelNode) {
        modelNode->removeAllChildren();
        modelNode = nullptr;
    }
    if (portrait) {
        portrait->removeFromParent();
        portrait = nullptr;
    }
    // The 3D model needs the feature open, the player's setting on, a config row for the model and
    // no earlier failure. modelFailed is not reset here, so after one failure the screen stays
    // with the portrait.
    if (FunctionDesc::isOpen("hero_image") && LocalDataManager::getInstance()->isHeroUse3d() &&
        HeroModelConfig::getHeroModelConfig(modelId) && !modelFailed) {
        showHeroSprite();
    } else {
        updateLordInfo(held->getHead());
    }
    if (progressPanel) {
        progressPanel->setVisible(true);
        fill(progressPanel,
             {Fill::shown("Label_font2"), Fill::shown("ProgressBar_2"), Fill::percent("ProgressBar_2", 0)});
    }
    // A starting state only: updatePerSecond below sets the button again from canExecute.
    if (commandPanel) fill(commandPanel, {Fill::bright("Button_5", true)});
    if (namePanel) {
        fill(namePanel, {Fill::shown("Panel_font"),
                         Fill::text("Label_font1", tr("141207", tr(held->getHeroName()), held->getLevel())),
                         Fill::text("Label_font3", tr("141201", captiveOwnerName(*held)))});
    }
    // Fills the time texts at once instead of up to a second later. It may also close the screen
    // if the time has run out, so it comes last.
    updatePerSecond();
}

void NewBuildingPrisonInfoLayer::updateLordInfo(int32_t head) {
    // Removes an existing portrait first, so that repeated calls from the fallback paths do not
    // leave two on the screen.
    if (portrait) portrait->removeFromParent();
    portrait = HeroImageWidget::create();
    if (!portrait) return;
    addChild(portrait, kCaptivePortraitZOrder);
    portrait->showHeroImage(head, getUIResourceMenuHeight(), kCaptivePortraitBottom);
}

// Tries to build the model, then to download its files, and falls back to the portrait. While a
// download runs the portrait stands in, and the download note brings control back here for a
// second try.
void NewBuildingPrisonInfoLayer::showHeroSprite() {
    HeroController* heroes = HeroController::getInstance();
    const auto row = HeroModelConfig::getHeroModelConfig(modelId);
    if (!row || !modelLayer) return;
    heroes->logHeroSprite(kCaptiveSpriteEvent, "load_Sprite_start");
    // Cleared so that the check further down cannot pass on an animation left from an earlier
    // model.
    animation = nullptr;
    modelNode = heroes->createSpriteModel(modelLayer, modelId, animation, "arrest");
    if (modelNode) {
        modelLayer->setCameraMask(kModelCameraMask, true);
        heroes->logHeroSprite(kCaptiveSpriteEvent, "load_Sprite_finish");
        // The field holds a first and a last frame: "10;45" plays frames 10 to 45 in a loop. With
        // fewer than two parts both become 0, which counts as no animation.
        const std::vector<std::string> frames = getStringVectorFromString(row->getAnimation7(), ";");
        const int32_t first = frames.size() >= 2 ? std::atoi(frames[0].c_str()) : 0;
        const int32_t last = frames.size() >= 2 ? std::atoi(frames[1].c_str()) : 0;
        heroes->logHeroSprite(kCaptiveSpriteEvent, "load_Animation_start");
        engine::Node* sprite = modelNode->getChildByName("heroSprite3D");
        if (last != 0 && animation && sprite) {
            sprite->runAction(
                engine::repeatForever(engine::AnimateModel::createWithFrames(animation, first, last, 30)));
        } else {
            // A missing animation is only logged. The model stays on the screen without moving,
            // and the portrait is not brought in.
            heroes->logHeroSprite(kCaptiveSpriteEvent, "load_Animation_fail");
        }
        heroes->logHeroSprite(kCaptiveSpriteEvent, "load_Sprite_end");
        return;
    }
    const auto held = captive();
    // The files are fetched once: a model that the download did not mend is not fetched for again.
    const auto download =
        modelFetched ? nullptr
                     : ImageDownloadController::downloadSprite3DResource(
                           row->getName(), splitAtAny(row->getResImg(), ";"), note::kNewBuildingSpine3dDownloaded);
    // A download has been started, so this is not yet a failure and modelFailed stays unset.
    // Setting modelFetched makes the next failed try go on to the final fallback.
    if (download) {
        modelFetched = true;
        if (held) updateLordInfo(held->getHead());
        return;
    }
    // Every file is there, or was fetched, and the model still cannot be made: the portrait stands in, and the model is
    // not tried again, which would come back here for ever.
    modelFailed = true;
    if (held) updateLordInfo(held->getHead());
}

void NewBuildingPrisonInfoLayer::update(float delta) {
    secondsSinceUpdate += delta;
    if (secondsSinceUpdate >= 1.0F) {
        // Starts again from zero and drops the excess: a frame that brings the sum to 1.4 gives
        // one tick, and the 0.4 is not carried over.
        secondsSinceUpdate = 0;
        updatePerSecond();
    }
    // The bar moves on every second frame, starting with the first, which is smoother than the
    // text's one step a second at half the work of each frame.
    if (frameCount++ % 2 == 0) updateProgress();
}

void NewBuildingPrisonInfoLayer::updatePerSecond() {
    const auto held = captive();
    if (!held || !progressPanel) return;
    const int64_t left = held->getDiffTime(PrisonStatus::Held);
    const int64_t total = held->getTotalTime(PrisonStatus::Held);
    // With no time left, or no total, the screen closes only if the record shows a release time.
    // Otherwise the texts are still brought up to date.
    if (!(left >= 1 && total > 0) && held->isShowReleaseTime()) return close();
    fill(progressPanel, {Fill::text("Label_font2", tr(getTimeDiffDeviationString_1(left)))});
    if (commandPanel) fill(commandPanel, {Fill::bright("Button_5", held->canExecute())});
    // The execution time is tested first, so it wins if the record reports both. In that case the
    // panel is visible only while getExecute holds.
    if (held->isShowExecuteTime()) {
        fill(progressPanel, {Fill::key("Label_font1", "141205")});
        progressPanel->setVisible(held->getExecute());
    } else if (held->isShowReleaseTime()) {
        fill(progressPanel, {Fill::key("Label_font1", "141204")});
    } else {
        fill(progressPanel, {Fill::hidden("Label_font1")});
        if (!held->canExecute()) progressPanel->setVisible(false);
    }
}

void NewBuildingPrisonInfoLayer::updateProgress() {
    // A hidden panel is skipped before the record is looked up, which spares that work on the
    // frames where nothing would be seen.
    if (!progressPanel || !progressPanel->isVisible()) return;
    const auto held = captive();
    if (!held) return;
    const int64_t left = held->getDiffTime(PrisonStatus::Held);
    const int64_t total = held->getTotalTime(PrisonStatus::Held);
    // Both must be positive, which also rules out a division by zero. With 900 left of 3600 the
    // bar shows (1 - 0.25) * 100 = 75; once nothing is left it keeps its last value.
    if (left > 0 && total > 0)
        fill(progressPanel,
             {Fill::percent("ProgressBar_2", (1 - static_cast<float>(left) / static_cast<float>(total)) * 100)});
}

void NewBuildingPrisonInfoLayer::close() { closeToBuildingWindow(ScreenId::NewBuildingPrisonInfoLayer); }

void NewBuildingPrisonInfoLayer::onCaptureReleased(engine::Payload /*payload*/) { close(); }
void NewBuildingPrisonInfoLayer::onCaptureExeuted(engine::Payload /*payload*/) { close(); }
// The captive stays held after a rename, so the view is filled again, whereas release and
// execution end the screen.
void NewBuildingPrisonInfoLayer::onCaptureNameChanged(engine::Payload /*payload*/) { refreshView(); }

void NewBuildingPrisonInfoLayer::onNewBuildingSpine3dDownloaded(engine::Payload /*payload*/) {
    if (portrait) {
        portrait->removeFromParent();
        portrait = nullptr;
    }
    showHeroSprite();
}

bool NewBuildingPrisonInfoLayer::onClick(engine::Touch* touch) {
    if (commandPanel &&
        onClicks(commandPanel, touch,
                 {{"Button_1", "", [this] { HeroController::getInstance()->openLordSkillLayer(captureUid, 0); }},
                  {"Button_2", "", [this] { HeroController::getInstance()->openHeroInfoLayer(captureUid); }},
                  {"Button_3", "", [this] { writeToOwner(); }},
                  {"Button_4", "", [this] { releaseCaptive(); }},
                  {"Button_5", "", [this] { executeCaptive(); }}}))
        return true;
    // The name panel is asked only if the command panel did not take the touch.
    return namePanel && onClicks(namePanel, touch, {{"Button_name", "", [this] { rename(); }}});
}

void NewBuildingPrisonInfoLayer::writeToOwner() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    // Works from the uid and nickname stored by setDataAndUpdate, so it does not need the record.
    // The receiver is set before the mail screen is shown.
    if (auto* editor = scene->getMailWriteLayer()) editor->setReceiveLordInfo({{captureUid, nickname}});
    scene->showMailWriteLayer();
}

void NewBuildingPrisonInfoLayer::releaseCaptive() {
    // The reference is copied into the queued action and the confirm callback, and keeps this
    // screen alive until both have been dropped.
    engine::Ref<NewBuildingPrisonInfoLayer> self(this);
    queueMainSceneAction([self](MainScene&) {
        WindowController::getInstance()->showConfirmWindow(
            "A10005", "A20010", engine::call([self] {
                engine::Widget* button = ui_get_child_widget(self->commandPanel, "Button_4");
                // Checked when the player confirms, not when the window opens, so a request begun
                // in between stops a second one.
                if (!button || self->isBusy(button)) return;
                // Marked busy before the request goes out, so that another confirmation is turned
                // away by the check above.
                self->showBusy(button, note::kBuildingUiCaptureReleased);
                BuildingManager::getInstance()->releaseCapture(self->captureId);
            }));
    });
}

void NewBuildingPrisonInfoLayer::executeCaptive() {
    engine::Widget* button = ui_get_child_widget(commandPanel, "Button_5");
    if (!button || isBusy(button)) return;
    showBusy(button, note::kBuildingUiCaptureExecuted);
    // Requests name the captive by captureId, whereas captureUid serves for looking up the record,
    // the hero screens and mail.
    BuildingManager::getInstance()->executeCapture(captureId);
}

void NewBuildingPrisonInfoLayer::rename() {
    engine::Ref<NewBuildingPrisonInfoLayer> self(this);
    ItemController::getInstance()->showBuyItemConfigWnd(
        kRenameItem,
        [self] {
            const auto held = GameUser::getInstance()->getItem(kRenameItem);
            // A player who already holds the item skips the price checks. Otherwise each check
            // applies only if the item is sold in that way, and a failed one ends the rename.
            if (!held || held->getCount() < 1) {
                const auto item = ItemConfig::getItemConfig(kRenameItem);
                if (!item) return;
                const UserDataManager* sales = UserDataManager::getInstance();
                if (sales->isOnSaleItem(kRenameItem) && !hasEnoughCoins(item->getPrice())) return;
                if (sales->isAllianceSaleItem(kRenameItem) && !AllianceDataManager::getInstance()->checkAllianceBuy(
                                                                  static_cast<int32_t>(item->getPriceAlliance()), true))
                    return;
            }
            // Takes a copy of the id alone, so this queued step does not depend on the screen
            // still existing.
            queueMainSceneAction([id = self->captureId](MainScene& scene) {
                ChangeNameLayer* rename = scene.getChangeNameLayer();
                if (!rename) return;
                // The captive's id and the mode are set before the rename screen is shown, so that
                // it opens for this captive.
                rename->captureId = id;
                rename->setMode(static_cast<ChangeNameLayer::Mode>(kRenameCaptiveMode));
                scene.showChangeNameLayer();
            });
        },
        1, "");
}
