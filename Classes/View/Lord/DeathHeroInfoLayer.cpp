/*
 * Shows the page of a dead hero, with the time left to revive him and the buttons to revive, to
 * recruit and to read an explanation. The first hero answer starts the loading of two picture
 * sheets; initWidgets then builds the panels once, and doUpdateHero fills them. From there the
 * frame tick keeps the revival bar current until the time is up. Reviving can be paid by item,
 * coins or loyalty, and the three meet in revive, which locks the button before sending. A
 * successful revival or recruitment closes the page and opens the hero's own.
 */
#include "Classes/View/Lord/DeathHeroInfoLayer.h"

#include <algorithm>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/HeroNames.h"
#include "Classes/Constants/Names/PresetNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/SkillNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Alliance/Home/NewAlliancePopupLayer.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Lord/HeroBodyFill.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Sprite.h"

namespace {

constexpr char kDeathTitle[] = "160500";
constexpr char kDeathBody[] = "new/lords_new_01_1";
constexpr char kDeathReviveBar[] = "new/lords_new_24_1";
constexpr char kDeathButtons[] = "new/lords_new_19_1";
constexpr char kDeathPicture[] = "death_new_02.png";
constexpr char kDeathPrisonSheet[] = "plist/prison-0.pvr.ccz";
constexpr char kDeathPrisonPlist[] = "plist/prison-0.plist";
constexpr char kDeathSecondHero[] = "second_hero";
constexpr float kDeathBodyY = 155;
// The two drops are measured down from the lower edge of the top bar.
constexpr float kDeathReviveDrop = 65;
constexpr float kDeathButtonsDrop = 615;
constexpr float kDeathButtonsFrame = 200;
constexpr float kDeathButtonsFrameY = 233;
/// Over the button bar, whose background frames it.
constexpr int32_t kDeathPictureZOrder = 501;

// Device clock plus the user's time difference, which makes it comparable with the hero's revive
// times: a clock of 1000 with a difference of -5 gives 995.
int64_t deathNow() { return client_timestamp() + GameUser::getInstance()->getTimeDiff(); }

bool secondHeroOpen() {
    // A missing row counts as closed, the same as any open value other than 1.
    const auto row = FunctionDesc::getFunctionDesc(kDeathSecondHero);
    return row && row->getOpen() == 1;
}

int32_t heldRevivals() {
    // An item the user has no entry for counts as none held.
    const auto held = GameUser::getInstance()->getItem(DeathHeroInfoLayer::kReviveItem);
    return held ? held->getCount() : 0;
}

}  // namespace

bool DeathHeroInfoLayer::init() {
    setContentSize(visibleSize_);
    addUIMenu(kDeathTitle);
    if (engine::Widget* page = game::ui::addPanelFrame(this, backgroundPanel, visibleSize_)) page->setVisible(true);
    waitMask = game::ui::addMask(this, visibleSize_);
    observe(this, note::kUiHeroInfoUpdated, &DeathHeroInfoLayer::onHeroUpdated);
    // An error is handled like an answer, so the page still gets built, from whatever hero data is
    // held.
    observe(this, note::kUiHeroInfoError, &DeathHeroInfoLayer::onHeroUpdated);
    observe(this, note::kUiReviveHeroOk, &DeathHeroInfoLayer::onReviveHeroUpdated);
    observe(this, note::kUiCloseDeathHeroInfoLayer, &DeathHeroInfoLayer::onCloseDeathHeroInfoLayer);
    observe(this, note::kHeroHeadsLayerRecruitHeroOK, &DeathHeroInfoLayer::onRecruitHeroOK);
    // Starts the frame ticks; they do nothing until the revival panel exists.
    scheduleUpdate();
    return true;
}

// The alliance's stock tells whether the revival item is sold for loyalty; a lord without an alliance has none to ask
// for, and the server would refuse him.
void DeathHeroInfoLayer::requestAlso() {
    if (AllianceDataManager::getInstance()->hasAlliance()) AllianceManager::getInstance()->doGetShopInventory();
}

void DeathHeroInfoLayer::onHeroUpdated(engine::Payload) {
    // The page is built once, from the first answer.
    if (imagesLoader) return;
    // The loader also serves as the mark that the page has been started, so it must not be reset
    // while the page lives. The sheets come first because the death picture is later looked up by
    // its frame name.
    imagesLoader = std::make_shared<AsyncImagesLoader>(
        std::vector<std::string>{hero::kHeroSheetTexture, kDeathPrisonSheet},
        std::vector<std::string>{hero::kHeroSheetPlist, kDeathPrisonPlist}, [this] { loadingResourceFinished(); });
}

void DeathHeroInfoLayer::initWidgets() {
    // A second call would add every panel again.
    if (widgetsReady) return;
    const float top = visibleSize_.height - getUIResourceMenuHeight();
    addWidget(this, mainPanel, kDeathBody, {0, kDeathBodyY});
    if (VERIFY(mainPanel)) {
        fill(mainPanel, {Fill::hidden("Panel_23"), Fill::hidden("Panel_24"), Fill::bright("Button_4", false),
                         Fill::bright("Button_gold", false)});
    }
    addWidget(this, revivePanel, kDeathReviveBar);
    if (VERIFY(revivePanel)) {
        revivePanel->setPositionY(top - kDeathReviveDrop);
        game::ui::setMultiLineText(revivePanel, "Label_down", "161400");
    }
    addWidget(this, buttonPanel, kDeathButtons);
    if (VERIFY(buttonPanel)) {
        // On a short screen the bar keeps above the hero's body.
        const float bodyTop = mainPanel ? mainPanel->getPositionY() + mainPanel->getContentSize().height : 0;
        // With a visible height of 1136 and a top bar of 100, top is 1036 and the bar would sit at
        // 421. If the body ends at 455, the larger value wins and the bar moves up to 455.
        buttonPanel->setPositionY(std::max(top - kDeathButtonsDrop, bodyTop));
        // The bar's background becomes the frame of the death picture over the buttons.
        if (engine::Widget* frame = ui_get_child_widget(buttonPanel, "Image_bg")) {
            frame->setContentSize({frame->getContentSize().width, kDeathButtonsFrame});
            frame->setPositionY(kDeathButtonsFrameY);
        }
        // The second button's label follows secondHeroOpen, the same test that decides in onClick
        // what the button does.
        fill(buttonPanel,
             {Fill::hidden("Button_23"), Fill::hidden("Button_24"), Fill::hidden("Panel_4"),
              Fill::key("Button_21", "B100214"), Fill::key("Button_22", secondHeroOpen() ? "B100156" : "B100215")});
        reviveButton = ui_get_child_widget(buttonPanel, "Button_21");
        recruitButton = ui_get_child_widget(buttonPanel, "Button_22");
        infoButton = ui_get_child_widget(buttonPanel, "Button_1");
    }
    deathSprite = engine::Sprite::createWithSpriteFrameName(kDeathPicture);
    if (VERIFY(deathSprite)) {
        // In the middle of its frame, which the top bar's height moves away from the middle of the page.
        const float frameY = buttonPanel ? buttonPanel->getPositionY() + kDeathButtonsFrameY : visibleSize_.height / 2;
        deathSprite->setPosition({visibleSize_.width / 2, frameY});
        addChild(deathSprite, kDeathPictureZOrder);
    }
    widgetsReady = true;
}

bool DeathHeroInfoLayer::canRevive() const {
    const auto dead = hero();
    // The end itself is already too late, and without a hero the answer is no.
    return dead && deathNow() < dead->getReviveEndTime();
}

void DeathHeroInfoLayer::doUpdateHero() {
    const auto dead = hero();
    // Needs the panels from initWidgets; called before them it does nothing.
    if (!dead || !mainPanel) return;
    heroui::fillLevelAndExperience(mainPanel, *dead);
    updateReviveProgress();
    if (reviveButton) reviveButton->setBright(canRevive());
}

void DeathHeroInfoLayer::updateReviveProgress() {
    const auto dead = hero();
    // Hiding the panel is also what stops the updates: once the time is up, later calls return
    // here.
    if (!revivePanel || !revivePanel->isVisible() || !dead) return;
    const int64_t end = dead->getReviveEndTime();
    const int64_t remaining = end - deathNow();
    const int64_t total = end - dead->getReviveStartTime();
    // The bar shows the time passed. With start 1000, end 1600 and now 1150, remaining is 450 and
    // total 600, so it stands at 25. Past the end, remaining is held at 0 and the bar stays at
    // 100. A total of 0 is caught first, as it would divide by zero.
    const double percent =
        total == 0 ? 0
                   : static_cast<double>(total - std::max<int64_t>(remaining, 0)) * 100.0 / static_cast<double>(total);
    fill(revivePanel, {Fill::shown("ProgressBar_3"), Fill::percent("ProgressBar_3", static_cast<float>(percent)),
                       Fill::text("Label_up", tr(getTimestampDeviationString(end, true)))});
    // From here on the time has run out: the button goes dark and the bar disappears.
    if (remaining > 0) return;
    if (reviveButton) reviveButton->setBright(false);
    revivePanel->setVisible(false);
}

void DeathHeroInfoLayer::update(float) {
    // Refreshes on every other frame, starting with the first if the counter begins even.
    if (frameCount++ % 2 == 0) updateReviveProgress();
}

bool DeathHeroInfoLayer::onClick(engine::Touch* touch) {
    // The recruit's wait holds every touch.
    if (isBusy(this)) return false;
    if (isLit(reviveButton, touch)) {
        const auto item = ItemConfig::getItemConfig(kReviveItem);
        // The tap is used up even when the item has no configuration, and nothing opens.
        if (!item) return true;
        // An item sold in both stores is used from the bag after a confirmation, or leads to the
        // revival window if none is held. For other items the purchase window opens, and
        // reviveAfterBuying carries on from there.
        if (ItemController::isAllianceStoreItem(item) && ItemController::isNormalStoreItem(item)) {
            if (heldRevivals() >= 1) {
                NewAlliancePopupLayer::showUseItemConfirm(kReviveItem, engine::call([this] { reviveByItem(); }), false);
            } else {
                HeroController::getInstance()->showReviveHeroWindow();
            }
        } else {
            ItemController::getInstance()->showBuyItemConfigWnd(
                kReviveItem, [this] { reviveAfterBuying(); }, 1, "");
        }
        return true;
    }
    if (isLit(recruitButton, touch)) {
        // Without a general there is nobody to replace, and the tap is left unclaimed.
        if (!GameUser::getInstance()->getGeneral()) return false;
        // With the second hero open, a confirmation is enough and the present head is kept;
        // otherwise the player goes on to the layer of heads.
        if (secondHeroOpen()) {
            CommonPopupLayer::showHeroConfirm(
                "B100156", "A1601401", [this] { recruitWithSameHead(); }, "B100263");
        } else {
            HeroController::getInstance()->openHeroHeadsLayer(1, nullptr);
        }
        return true;
    }
    if (isLit(infoButton, touch)) {
        CommonPopupLayer::showHeroConfirm(
            "W1601400", "W1601401", [] {}, "B100033");
        return true;
    }
    return false;
}

void DeathHeroInfoLayer::reviveByItem() {
    revive([] { UserManager::getInstance()->doReviveHeroByItem(); });
}

// Takes a plain function pointer, so the lambdas passed in can't capture anything; they reach what
// they need through singletons.
void DeathHeroInfoLayer::revive(void (*send)()) {
    // The revive button waits, spent, for the revival's answer: a second tap offers the item or the purchase no
    // second time.
    if (!reviveButton || isBusy(reviveButton)) return;
    // The mark goes up before the request, so the button is already locked when the request
    // leaves.
    showBusy(reviveButton, BusyNotifications{.reply = note::kUiReviveHeroOk, .okRelay = note::kUiReviveHeroConfirmOk});
    send();
}

void DeathHeroInfoLayer::reviveAfterBuying() {
    // Uses an item if one is now in the bag. Otherwise coins are tried first and loyalty second:
    // at a price of 50 coins or 200 loyalty, a player with 60 coins is asked about coins only. If
    // neither can pay, no confirmation opens here.
    if (heldRevivals() >= 1) {
        reviveByItem();
        return;
    }
    const auto item = ItemConfig::getItemConfig(kReviveItem);
    if (!item) return;
    const std::string question = getBuyItemConfirmString(kReviveItem, 0);
    // The confirmation may outlive this page, so its callbacks check the weak pointer before they
    // touch it.
    engine::Weak<DeathHeroInfoLayer> self(this);
    if (item->getPrice() > 0 && hasEnoughCoins(item->getPrice())) {
        UIManager::getInstance()->showConfirm(
            question, item->getPrice(), engine::call([self] {
                if (self) self->revive([] { UserManager::getInstance()->doReviveHeroByCoin(); });
            }),
            nullptr, false);
        return;
    }
    if (item->getPriceAlliance() > 0 &&
        AllianceDataManager::getInstance()->checkAllianceBuy(static_cast<int32_t>(item->getPriceAlliance()), true)) {
        // A revival paid with loyalty is asked for as one.
        UIManager::getInstance()->showConfirm(
            question, item->getPriceAlliance(), engine::call([self] {
                if (self) self->revive([] { UserManager::getInstance()->doReviveHeroByLoyalty(); });
            }),
            nullptr, true);
    }
}

void DeathHeroInfoLayer::recruitWithSameHead() {
    const auto own = GameUser::getInstance()->getGeneral();
    if (!own) return;
    // The wait lies on the whole page, and onClick turns away taps as long as it lasts.
    showBusy(this, {.reply = note::kUiRecruitHeroOk, .okRelay = note::kHeroHeadsLayerRecruitHeroOK}, waitMask);
    UserManager::getInstance()->doRecruitHero(own->getHead());
}

void DeathHeroInfoLayer::onReviveHeroUpdated(engine::Payload) {
    // A page that is already closing ignores the answer, so the hero's page isn't opened a second
    // time.
    if (closing) return;
    closeSelf();
    HeroController::getInstance()->openSelfHeroInfoLayer();
}

void DeathHeroInfoLayer::onCloseDeathHeroInfoLayer(engine::Payload) { closeSelf(); }

void DeathHeroInfoLayer::onRecruitHeroOK(engine::Payload) {
    if (closing) return;
    closeSelf();
    // This page listens to the same notification, so sending it can lead back into closeSelf; the
    // closing test at the top covers only this handler.
    notify(note::kUiCloseDeathHeroInfoLayer);
    HeroController::getInstance()->openSelfHeroInfoLayer();
}
