/*
 * Offers two ways to the unlock items: buying the pack or working through the quests. The window
 * is drawn at once from what the store already knows, then the packs are requested, and their
 * arrival draws it again with the price. Either choice closes the dialog; after a purchase attempt
 * a queued action opens it anew, and the news that the beastiary is unlocked closes it for good.
 */
#include "Classes/View/Building/Beast/NewBeastCageUnlockDialog.h"

#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Recharge/GiftBagData.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Building/Beast/NewBeastCageUnlockListDialog.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Recharge/RechargeLayer.h"
#include "Classes/View/Recharge/SpecialBags.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr char kCageOfferLayout[] = "new/build_monster_14_1";
constexpr char kCageOfferBag[] = "unlock_pound2";
constexpr char kCageQuestBag[] = "unlock_pound3";
constexpr double kCageOfferShare = 0.55;

}  // namespace

NewBeastCageUnlockDialog* NewBeastCageUnlockDialog::showWindow() {
    auto* dialog = popupOf<NewBeastCageUnlockDialog>(ScreenId::NewBeastCageUnlockDialog);
    if (dialog) dialog->initWindow();
    return dialog;
}

void NewBeastCageUnlockDialog::closeLayer() { closeInScene(ScreenId::NewBeastCageUnlockDialog); }

bool NewBeastCageUnlockDialog::init() {
    if (!initFrame()) return false;
    observe(this, note::kUnlockBeastiaryOk, &NewBeastCageUnlockDialog::onUnlockBeastiaryOK);
    observe(this, note::kExchangeGiftBagDataBack, &NewBeastCageUnlockDialog::onRefreshSpecialGiftInfoBack);
    return true;
}

// Safe to call again on an open dialog is not assumed here: showWindow runs it for whatever
// popupOf returns, and it repeats both the drawing and the request.
void NewBeastCageUnlockDialog::initWindow() {
    if (!loadWindow(kCageOfferLayout, kCageOfferShare)) return;
    refreshView();
    // The buttons work meanwhile; the price comes with the packs.
    showBusy(this, note::kExchangeGiftBagDataBack);
    // The second pack has no label in this dialog; the quest rows of the list that openQuests
    // shows take the price of their purchasable quest from it.
    UserManager::getInstance()->doGetSpecialGiftbag({kCageOfferBag, kCageQuestBag});
    setContentSize(ui_->getContentSize());
}

void NewBeastCageUnlockDialog::refreshView() {
    // No price stands until the pack is known.
    const auto price = game::store::specialBagPrice(kCageOfferBag);
    fill({Fill::shown("Label_7", price.has_value()), Fill::key("Label_5", "144500"), Fill::key("Label_10", "144560"),
          Fill::key("Label_11", "144561"), Fill::key("Label_9", "B100071")});
    if (price) fill({Fill::text("Label_7", *price)});
}

void NewBeastCageUnlockDialog::onUnlockBeastiaryOK(engine::Payload /*payload*/) { closeLayer(); }

void NewBeastCageUnlockDialog::onRefreshSpecialGiftInfoBack(engine::Payload /*payload*/) {
    // The mark was put on the dialog itself, not on ui_, so it has to be taken off the same node.
    RequestingSprite::removeRequestingSprite(this);
    refreshView();
}

// Returns true whatever was touched, so a touch beside the buttons is taken as well.
bool NewBeastCageUnlockDialog::onClick(engine::Touch* touch) {
    onClicks(touch, {{"Button_12", "closeBtn_click", [] { closeLayer(); }},
                     {"Button_6", "buyBtn_click", [this] { buy(); }},
                     {"Button_8", "questBtn_click", [this] { openQuests(); }}});
    return true;
}

// The action captures nothing of this dialog, which closes at the end of this method: it calls the
// static showWindow later. A known pack opens its own purchase window; otherwise the store opens
// with the action as its after-close callback.
void NewBeastCageUnlockDialog::buy() {
    // The offer comes back when the purchase window or the store closes.
    engine::CallAction* reopen = engine::call([] { queueMainSceneAction([](MainScene&) { showWindow(); }); });
    if (const auto bag = game::store::specialBag(kCageOfferBag)) {
        CommonPopupLayer::showRechargeRichBag(bag->getId(), reopen);
    } else {
        RechargeLayer::setAfterCloseFuncCallback(reopen);
        UIManager::getInstance()->showRechargeLayer();
    }
    closeLayer();
}

void NewBeastCageUnlockDialog::openQuests() {
    NewBeastCageUnlockListDialog::showWindow();
    closeLayer();
}
