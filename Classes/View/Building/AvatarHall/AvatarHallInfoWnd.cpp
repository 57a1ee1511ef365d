/*
 * Shows one avatar in a popup and lets the player use it, stop using it or compose it. showWindow
 * takes the dialog from the main scene and gives it an id; showBuffWindow then works out the mode,
 * draws the preview and sets the buttons. The id and the mode stay in fields that later taps read
 * to choose between a use request and a compose request. A preview whose animation is not
 * downloaded yet is built again when the download's notification comes.
 */
#include "Classes/View/Building/AvatarHall/AvatarHallInfoWnd.h"

#include <cmath>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ArmatureDownloadController.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Building/AvatarHall/AvatarHallPopup.h"
#include "Classes/View/Building/AvatarHall/AvatarHallScrollView.h"
#include "Classes/View/Lord/LordHeadsLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr const char* kAniDownloaded = "ani_resource_downloaded";
constexpr const char* kWaitingIcon = "icon_material_0000";
/// The item that changes the hero's head.
constexpr int32_t kHeroHeadItem = 1000041;
// Types 0, 1, 2, 3 and 8 share this sheet; types 11 and 12 build their file names from the icon
// name.
constexpr const char* kAttackSheet = "ui/new/world_attack_ani_10.png";
constexpr const char* kAttackPlist = "ui/new/world_attack_ani_10.plist";
constexpr int32_t kRewardViewZOrder = 400;
constexpr float kBaseHeight = 285;
constexpr float kCloseButtonBase = 705;
// Scaled previews are brought to one of these heights whatever their own size; the second is for
// type 8.
constexpr float kArmatureHeight = 200;
constexpr float kMarchArmatureHeight = 170;

/// The types whose active avatar can be taken out of use here.
bool cancellable(int32_t type) {
    switch (type) {
        case 2:
        case 3:
        case 4:
        case 7:
        case 8:
        case 11:
        case 12: return true;
        default: return false;
    }
}

using game::ui::visibleSize;

int32_t ownedCount(int32_t itemId) {
    const auto item = GameUser::getInstance()->getItem(itemId);
    return item ? item->getCount() : 0;
}

// One owned item is enough, whatever the coins. With none owned the price decides, and an item
// without a config counts as out of reach.
bool affordable(int32_t itemId) {
    if (ownedCount(itemId) > 0) return true;
    const auto config = ItemConfig::getItemConfig(itemId);
    return config && hasEnoughCoins(config->getPrice());
}

ArmatureWidget* addArmature(engine::Widget* frame, const std::string& picture, const std::string& plist,
                            const std::string& file, const std::string& name, engine::Vec2 position) {
    if (!frame) return nullptr;
    auto* armature = ArmatureWidget::create(picture, plist, file, name, 1);
    if (!armature) return nullptr;
    // The position is the point on which the figure stands, so scaling it later leaves its lower
    // edge in place.
    armature->setAnchorPoint(engine::anchors::kMiddleBottom);
    armature->setPosition(position);
    frame->addChild(armature);
    return armature;
}

void scaleToHeight(ArmatureWidget* armature, float target) {
    if (!armature || !armature->getArmature()) return;
    const float h = armature->getArmature()->getContentSize().height;
    // An armature 400 high with a target of 200 gets scale 0.5. A height of zero keeps the scale
    // as it is, which avoids dividing by zero.
    if (h > 0) armature->setScale(target / h);
}

}  // namespace

// Turns using or cancelling an avatar into the fields of one request. A false result means that
// there is nothing to send, and the caller must then leave the request alone.
bool imageResourceRequestFor(int32_t type, int32_t id, bool use, ImageResourceRequest& out) {
    // The reset leaves defaults in the fields that the type does not set, whatever the caller's
    // object held before.
    out = {};
    switch (type) {
        case 2:
        // Cancelling is expressed as id 0 here, as it is for type 7.
        case 11: out.attackAni = use ? id : 0; return true;
        case 3:
            if (!use) return false;
            out.attackWinAni = id;
            return true;
        case 4:
            out.attackWinAni = 0;
            out.bannerId = id;
            // A banner keeps its id in both cases, and the status alone tells use from cancel.
            out.bannerStatus = use ? 1 : 0;
            return true;
        case 7: out.cityImage = use ? id : 0; return true;
        // The sign carries the choice: id 1205 is sent as 1205 to use it and as -1205 to cancel
        // it.
        case 8: out.marchImage = use ? id : -id; return true;
        default: return false;
    }
}

AvatarHallInfoWnd::~AvatarHallInfoWnd() = default;

void AvatarHallInfoWnd::showWindow(int32_t id) {
    if (AvatarHallInfoWnd* layer = getPopupLayer()) layer->showBuffWindow(id);
}

// This is more than a lookup: it shows the dialog, turns on its touches and runs onShow before the
// caller fills it. It gives null without a main scene or a dialog.
AvatarHallInfoWnd* AvatarHallInfoWnd::getPopupLayer() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return nullptr;
    AvatarHallInfoWnd* layer = scene->getAvatarInfoDialog();
    if (!layer) return nullptr;
    layer->setVisible(true);
    layer->setTouchChainEnabled(true);
    layer->onShow();
    return layer;
}

// Works through the main scene and needs no instance, so the close button's handler can call it
// without capturing the window.
void AvatarHallInfoWnd::closeLayer() {
    notify(note::kSetScrollviewTrue);
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeAvatarInfoDialog();
}

bool AvatarHallInfoWnd::init() {
    const engine::Size visible = visibleSize();
    setContentSize(visible);
    setAnchorPoint(engine::anchors::kBottomLeft);
    setPosition({});
    setVisible(true);
    mask = avatar_hall::addMask(this);
    observe(this, kAniDownloaded, &AvatarHallInfoWnd::onAniDownloadOK);
    return true;
}

void AvatarHallInfoWnd::initInfoState() {
    const auto config = AvatarHallConfig::getAvatarHallConfig(avatarId);
    if (!config) return;
    auto* buildings = BuildingDataManager::getInstance();
    const bool unlocked = buildings->isAvatarUnlock(avatarId);
    const bool active = buildings->isAvatarActive(avatarId);
    if (unlocked && active) {
        // An active avatar whose type cannot be cancelled is treated as merely unlocked, so it
        // never gets the cancel button.
        mode = cancellable(config->getType()) ? kInUse : kUnlocked;
    } else {
        mode = unlocked ? kUnlocked : kLocked;
    }
}

void AvatarHallInfoWnd::initWindow() {
    initInfoState();
    // The buttons are looked up when the window is first made; later calls reuse the window and
    // these pointers.
    if (!window) {
        avatar_hall::showWindow(this, window, "new/build_gongjiang_1", mask);
        useButton = ui_get_child_button(window, "Button_yes");
        cancelButton = ui_get_child_button(window, "Button_r");
        if (useButton) useButton->setBright(false);
    } else {
        avatar_hall::showWindow(this, window, "new/build_gongjiang_1", mask);
    }
}

void AvatarHallInfoWnd::showBuffWindow(int32_t id) {
    VAZIZO::getInstance()->logEventByWebsocket({{"0", Value("click")},
                                                {"1", Value(runtimeTypeName(typeid(*this)))},
                                                {"2", Value("avatarHallInfoWindow_show")},
                                                {"3", Value("avatarId_" + std::to_string(id))}});
    avatarId = id;
    // This comes before the rest because it sets the mode that chooses the buttons and makes the
    // window that the lookups below search.
    initWindow();
    const auto config = AvatarHallConfig::getAvatarHallConfig(id);
    if (!config || !window) return;
    // Both names go into fields because buildPreview reads them, now and again after a download,
    // when this call is long over.
    animationName = config->getJson();
    iconName = config->getIcon();
    buildPreview(true);
    game::ui::setMultiLineText(window, "Label_name", config->getName());

    engine::Widget* block = nullptr;
    auto* listArea = ui_get_child_widget(window, "Panel_ScrollView");
    float d = 0;
    float listHeight = listArea ? listArea->getContentSize().height : 0;
    if (!config->getTips().empty()) {
        createWidget(block, "new/font_new_2019_550_1");
        if (block) {
            if (auto* text = ui_get_child_text(block, "Label_text")) {
                text->setContentSize({550, text->getContentSize().height});
                // The width is fixed and no height is given, so the height read below follows from
                // the wrapped text.
                text->setTextAreaSize({550, 0});
                game::ui::setMultiLineText(text, config->getDescriptionText(), {.raw = true});
                // Centred on the block's lower edge, which is placed at the middle of the text's band.
                text->setAnchorPoint(engine::anchors::kMiddle);
                text->setPosition({block->getContentSize().width / 2, 0});
                // The band is the text plus 20, rounded down: a text 73.5 high gives 93. A list
                // area of 400 then has 307 left.
                d = std::floor(text->getContentSize().height + 20);
            }
            window->addChild(block);
            // The halving is done in whole numbers: for a band of 93 the block stands at 95 + 46 =
            // 141.
            block->setPosition({(visibleSize().width - block->getContentSize().width) * 0.5f,
                                95 + static_cast<float>(static_cast<int32_t>(d) / 2)});
        }
        listHeight -= d;
    }
    // This is the window's height for an unlocked or used avatar, 93 + 285 = 378 in the example
    // above; the locked mode returns before using it.
    const float e = d + kBaseHeight;
    // The window is reused and may still show the last avatar's button, so both are hidden before
    // the mode fills in its own.
    fill(window, {Fill::hidden("Button_yes"), Fill::hidden("Button_r")});
    if (mode == kInUse && cancelButton) fill(window, {Fill::key("Button_r", "B100034")});
    if (mode == kLocked) {
        // For a locked avatar the tips move above the material list: with 307 left for the list
        // and a band of 93, the block stands at 307 + 46 + 98 = 451.
        if (block) block->setPositionY(listHeight + static_cast<float>(static_cast<int32_t>(d) / 2) + 98);
        // The list view is made for the first locked avatar and then kept, so this block runs once
        // as long as creation succeeds.
        if (!rewardView && listArea) {
            rewardView = AvatarHallScrollView::create();
            if (rewardView) {
                rewardView->setAnchorPoint(engine::anchors::kBottomLeft);
                rewardView->setPosition({});
                rewardView->setContentSize({listArea->getContentSize().width, listHeight});
                rewardView->setLocalZOrder(kRewardViewZOrder);
                listArea->addChild(rewardView);
                rewardView->setTouchChainPriority(kRewardViewZOrder);
                rewardView->setTouchChainEnabled(true);
                // A material bought from the list lights the compose button as soon as the items come.
                rewardView->onRewardsChanged = [this] {
                    // The mode is tested when the callback runs, since the reused window may by
                    // then show an avatar that is not locked.
                    if (mode == kLocked && useButton) useButton->setBright(rewardView->canActive());
                };
            }
        }
        if (useButton) fill(window, {Fill::key("Button_yes", "B100153")});
        if (rewardView) {
            // The kept view may have been made beside tips of another length, so the height is
            // passed again for each avatar.
            rewardView->initScrollView(static_cast<int32_t>(listHeight));
            rewardView->showReward(id);
            if (useButton) useButton->setBright(rewardView->canActive());
        }
        return;
    }
    if (mode == kUnlocked && useButton) {
        // imageResourceRequestFor has no request for type 12, so no use button is offered.
        if (config->getType() == 12) {
            fill(window, {Fill::hidden("Button_yes")});
        } else {
            fill(window, {Fill::key("Button_yes", "B100020"), Fill::bright("Button_yes", true)});
        }
    }
    // The close button keeps its distance from the top edge; the layout's own sticking is undone by placing it last.
    auto* close = ui_get_child_widget(window, "Button_close");
    // The position is read before the resize, because the resize may move the button.
    const float closeY = close ? close->getPositionY() : 0;
    window->setContentSize({window->getContentSize().width, e});
    // A button laid out at y 700 stands 5 under the base of 705; in a window 378 high it goes to
    // 378 + 700 - 705 = 373, again 5 under the edge.
    if (close) close->setPositionY(e + closeY - kCloseButtonBase);
}

// Puts a busy mark on the frame and starts the download. Both use the same notification, which
// ends the mark and also reaches onAniDownloadOK. The mark comes first, so that a notification
// posted at once still finds it.
void AvatarHallInfoWnd::waitFor(engine::Widget* frame, engine::Vec2 position, const std::string& name) {
    if (!frame) return;
    showBusy(frame, kAniDownloaded);
    if (engine::Node* mark = frame->getChildByTag(RequestingSprite::kTag)) mark->setPosition(position);
    ArmatureDownloadController::downloadArmature(name, kAniDownloaded, 1);
}

// Null tells the caller to stop: either the frame is missing or a download has been started. The
// frames are switched before that check, so the busy mark stands in the large frame that the
// figure will use.
engine::Widget* AvatarHallInfoWnd::openLargeFrame(const std::string& armature, bool checkPresence) {
    for (const char* name : {"Image_icon", "Image_tbg", "Image_14"}) game::ui::hide(window, name);
    game::ui::show(window, "Image_tbg_0");
    auto* large = ui_get_child_widget(window, "Image_tbg_0");
    if (!large) return nullptr;
    if (checkPresence && !ArmatureDownloadController::isArmatureDownloaded(armature, 1)) {
        waitFor(large, {large->getContentSize().width * 0.5f, large->getContentSize().height * 0.5f}, armature);
        return nullptr;
    }
    return large;
}

// The call from showBuffWindow checks for the animation and may end in a wait; the one after the
// download passes false and draws straight away. The type picks the frame, the files and the
// movement. A type that needs an animation name but has none falls through to the plain icon at
// the end.
void AvatarHallInfoWnd::buildPreview(bool checkPresence) {
    const auto config = AvatarHallConfig::getAvatarHallConfig(avatarId);
    if (!config || !window) return;
    const int32_t type = config->getType();
    auto* small = ui_get_child_widget(window, "Image_tbg");
    if ((type == 2 || type == 3 || type == 8) && !animationName.empty()) {
        auto* large = openLargeFrame(animationName, checkPresence);
        if (!large) return;
        const float x = large->getContentSize().width * 0.5f - 3;
        auto* armature = addArmature(large, kAttackSheet, kAttackPlist, "world_attack_ani_1", animationName, {x, 0});
        scaleToHeight(armature, type == 8 ? kMarchArmatureHeight : kArmatureHeight);
        if (armature) {
            // Types 2 and 3 play movements with fixed names, while type 8 derives its own: the
            // name "dragon" plays "dragon_225".
            armature->play(type == 3 ? "world_fire_ani" : type == 8 ? animationName + "_225" : "world_attack_ani");
        }
        return;
    }
    if ((type == 0 || type == 1) && !animationName.empty()) {
        game::ui::hide(window, "Image_icon");
        game::ui::hide(window, "Image_14");
        if (!small) return;
        const float x = small->getContentSize().width * 0.5f - 4;
        if (checkPresence && !ArmatureDownloadController::isArmatureDownloaded(animationName, 1)) {
            return waitFor(small, {x, 118}, animationName);
        }
        // Unlike the figures in the large frame, this one keeps its own scale.
        if (auto* armature =
                addArmature(small, kAttackSheet, kAttackPlist, "world_attack_ani_1", animationName, {x, 78})) {
            armature->play(animationName);
        }
        return;
    }
    if (type == 10) {
        auto* activity = ActivityDataManager::getInstance();
        // Type 10 shows the custom head from the activity data instead of the icon in the config.
        ImageDownloadController::setImage(window, "Image_icon", activity->getCustomHeadUsed());
        return;
    }
    if ((type == 11 || type == 12) && !animationName.empty() && !iconName.empty()) {
        // Here the icon name stands for the armature and its files, and the animation name is only
        // the movement to play. An icon name "wing" loads ui/new/wing0.png and ui/new/wing0.plist,
        // so both names must be present.
        auto* large = openLargeFrame(iconName, checkPresence);
        if (!large) return;
        const float x = large->getContentSize().width * 0.5f - 3;
        auto* armature = addArmature(large, "ui/new/" + iconName + "0.png", "ui/new/" + iconName + "0.plist", iconName,
                                     iconName, {x, 0});
        scaleToHeight(armature, kArmatureHeight);
        if (armature) armature->play(animationName);
        return;
    }
    ImageDownloaderNode::downloadImage(window, "Image_icon", config->getAvatarHallIcon(), kWaitingIcon);
}

void AvatarHallInfoWnd::onAniDownloadOK(engine::Payload /*payload*/) {
    const auto config = AvatarHallConfig::getAvatarHallConfig(avatarId);
    if (!config) return;
    // The cases are the types whose preview can wait for a download. The notification is not tied
    // to an avatar here, so the one now shown decides.
    switch (config->getType()) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 8:
        case 11:
        case 12: buildPreview(false); break;
        default: break;
    }
}

void AvatarHallInfoWnd::sendUse(bool use) {
    const auto config = AvatarHallConfig::getAvatarHallConfig(avatarId);
    ImageResourceRequest request;
    // A type without a request for this choice ends here and nothing is sent.
    if (!config || !imageResourceRequestFor(config->getType(), avatarId, use, request)) return;
    UserManager::getInstance()->doSetImageResources(config->getType(), request.head, request.attackAni,
                                                    request.attackWinAni, request.bannerId, request.bannerStatus,
                                                    request.cityImage, "", request.marchImage, request.useCustomHead);
}

// The callback captures nothing, because useOrCompose closes the window right after this call;
// what it needs comes from the singletons.
void AvatarHallInfoWnd::useLordHead() {
    ItemController::getInstance()->showBuyItemConfigWnd(
        LordInfo::kHeadItem,
        [] {
            // Items and coins are checked when the callback runs, as they may have changed since
            // the window was opened.
            if (!affordable(LordInfo::kHeadItem)) return;
            engine::Scheduler::getInstance()->runOnMainThread([] {
                MainScene* scene = UIManager::getInstance()->getMainScene();
                if (!scene) return;
                // Existing heads are brought up to date before their layer is shown.
                if (LordHeadsLayer* heads = scene->getLordHeadsLayer()) heads->updateHeads();
                scene->showLordHeadsLayer();
            });
        },
        1, "");
}

// Returns false only when the player has no general. A head already worn brings an alert and still
// returns true, so the window closes after it.
bool AvatarHallInfoWnd::useHeroHead() {
    const auto hero = GameUser::getInstance()->getGeneral();
    if (!hero) return false;
    if (hero->getHead() == avatarId || BuildingDataManager::getInstance()->isAvatarActive(avatarId)) {
        WindowController::getInstance()->showAlertWindow("W10011", "W20035");
        return true;
    }
    // The id is copied because the callback may run after the window has closed, when its fields
    // can no longer be read.
    const int32_t id = avatarId;
    ItemController::getInstance()->showBuyItemConfigWnd(
        kHeroHeadItem,
        [id] {
            // An owned item is used first, and the flag passed on is true; with none owned, enough
            // coins send the same request with false.
            if (ownedCount(kHeroHeadItem) > 0) {
                UserManager::getInstance()->doModifyHeroHead(id, true);
            } else if (affordable(kHeroHeadItem)) {
                UserManager::getInstance()->doModifyHeroHead(id, false);
            }
        },
        1, "");
    return true;
}

bool AvatarHallInfoWnd::onClick(engine::Touch* touch) {
    // A tap outside the window counts as taken, so it does nothing here and is not passed on.
    if (!window || !ui_is_clicked(window, touch)) return true;
    // The reward list gets the tap before the window's own buttons.
    if (rewardView && rewardView->onClick(touch)) return true;
    // The handler writes to this local by reference, so it must run before onClicks returns. A tap
    // that hits no button leaves it true.
    bool taken = true;
    onClicks(window, touch,
             {{"Button_close", "", [] { closeLayer(); }},
              {"Button_r", "cancelUse_click", [this] { cancelUse(); }},
              {"Button_yes", "", [this, &taken] { taken = useOrCompose(); }}});
    return taken;
}

void AvatarHallInfoWnd::cancelUse() {
    // The request reads the avatar's id from this window, so it is sent before the window closes.
    sendUse(false);
    closeLayer();
}

// The result says whether the tap is taken. Apart from the two early returns, each path ends by
// closing the window, after its request has read the fields.
bool AvatarHallInfoWnd::useOrCompose() {
    const auto config = AvatarHallConfig::getAvatarHallConfig(avatarId);
    if (!config) return true;
    if (mode == kUnlocked) {
        logClick("useBtn_click");
        switch (config->getType()) {
            case 0:
            case 1:
            // Types 0, 1 and 10 lead to the lord's heads by way of an item, so no image request is
            // sent for them from here.
            case 10: useLordHead(); break;
            case 9:
                // A hero's head that cannot be worn leaves the window as it is, and the tap goes on.
                if (!useHeroHead()) return false;
                break;
            default: sendUse(true); break;
        }
    } else if (mode == kLocked) {
        logClick("composeBtn_click");
        BuildingManager::getInstance()->doAvatarCompose(avatarId);
    }
    closeLayer();
    return true;
}
