/*
 * Runs a draw of one card out of five: a tap on a card's back sends a roll to the server, and the
 * reply turns every card over. The tapped card is kept in tappedIndex, which pick writes and
 * onBigRewardRollOk reads to place the drawn prize. The reply brings the index of that prize and
 * the item for the toast, while the prizes on the faces come from the treasure data. The layout
 * has to be loaded by initWindow before a card can be found or tapped.
 */
#include "Classes/View/Dialog/Treasure/TreasureBigRewardDialog.h"

#include <string>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Dialog/Treasure/TreasureCard.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kCardBackSparkle[] = "ui/new/treasure_chest_p6.plist";
constexpr char kCardFaceSparkle[] = "ui/new/treasure_chest_p5.plist";
constexpr engine::Vec2 kCardSparklePlace{80, 80};

// The card's index is appended to a fixed prefix, so card 2 has its back in "Panel_32" and its
// face in "Panel_22".
std::string cardBack(int32_t index) { return "Panel_3" + std::to_string(index); }
std::string cardFace(int32_t index) { return "Panel_2" + std::to_string(index); }

}  // namespace

void TreasureBigRewardDialog::showWindow() {
    if (TreasureBigRewardDialog* dialog = getPopupLayer()) dialog->initWindow();
}

TreasureBigRewardDialog* TreasureBigRewardDialog::getPopupLayer() {
    return popupOf<TreasureBigRewardDialog>(ScreenId::TreasureBigRewardDialog);
}

void TreasureBigRewardDialog::closeLayer() { closeInScene(ScreenId::TreasureBigRewardDialog); }

bool TreasureBigRewardDialog::init() {
    observe(this, note::kUiRollTreasureOk, &TreasureBigRewardDialog::onBigRewardRollOk);
    return initFrame();
}

void TreasureBigRewardDialog::initWindow() {
    if (!loadWindow(kLayout, kHeightShare)) return;
    fill({Fill::key("Label_top", "207837")});
    for (int32_t i = 0; i < kCardCount; ++i) {
        const std::string index = std::to_string(i);
        engine::Widget* back = child(cardBack(i));
        engine::Widget* face = child(cardFace(i));
        // A card that lacks either side is skipped, and the others still get their sparkles.
        if (!VERIFY(back && face)) continue;
        game::treasure::addSparkle(back, "Panel_b3" + index, kCardBackSparkle, kCardSparklePlace);
        game::treasure::addSparkle(face, "Panel_p2" + index, kCardFaceSparkle, kCardSparklePlace);
        // Both holders start hidden; the face's one is shown again by showPrize, for the picked
        // card alone.
        fill(face, {Fill::hidden("Panel_p2" + index)});
        fill(back, {Fill::hidden("Panel_f3" + index)});
    }
}

bool TreasureBigRewardDialog::onClick(engine::Touch* touch) {
    if (!ui_) return false;
    // A tap outside the window ends here, so it neither closes the dialog nor picks a card.
    if (!ui_is_clicked(ui_, touch)) return true;
    if (onClicks(touch, {{"Button_close", "", [] { closeLayer(); }}})) return true;
    for (int32_t i = 0; i < kCardCount; ++i) {
        if (ui_is_clicked(child(cardBack(i)), touch)) {
            pick(i);
            return true;
        }
    }
    return false;
}

void TreasureBigRewardDialog::pick(int32_t index) {
    // One roll at a time: a second card waits until the first roll is answered or refused.
    for (int32_t i = 0; i < kCardCount; ++i) {
        if (isBusy(child(cardBack(i)))) return;
    }
    // Stored before the roll is sent, because the reply does not say which card was tapped.
    tappedIndex = index;
    showBusy(child(cardBack(index)), note::kUiRollTreasureOk, note::kUiRollTreasureError);
    UserManager::getInstance()->doRollTreasure(kGrandChestMode);
}

void TreasureBigRewardDialog::onBigRewardRollOk(engine::Payload payload) {
    const ValueMap& reply = paramsOf(payload);
    if (!containsKey(reply, "select") || !containsKey(reply, "mode")) return;
    // The mode tells the grand chest's roll from other rolls announced by the same notification.
    if (try_get_int_value(reply, "mode") != kGrandChestMode) return;
    // A reply that no card of this window asked for turns nothing over.
    if (tappedIndex < 0 || tappedIndex >= kCardCount || !ui_) return;
    const auto treasure = ActivityDataManager::getInstance()->getTreasureData();
    // Checked before any card turns, so without the prize list the cards stay face down and no
    // toast appears.
    if (!treasure || !treasure->getBigRewardContent()) return;
    const int32_t select = try_get_int_value(reply, "select");
    // The exchange keeps each prize on one card while select is 0 to 4. With card 1 tapped and
    // select 3, card 1 shows prize 3, card 3 shows prize 1, and cards 0, 2 and 4 show their own.
    // When select equals the tapped index, nothing is exchanged.
    for (int32_t i = 0; i < kCardCount; ++i) {
        fill({Fill::hidden(cardBack(i)), Fill::shown(cardFace(i))});
        // The picked card shows the drawn prize, and the card that held it shows the picked one's.
        const int32_t prize = i == tappedIndex ? select : i == select ? tappedIndex : i;
        showPrize(i, prize, i == tappedIndex);
    }
    // The toast names the item and amount of the reply itself, not those of the prize list.
    const int32_t itemId = try_get_int_value(reply, "item_id");
    UIManager::getInstance()->showInfo(ItemController::getItemIcon(itemId),
                                       tr("T400016", toThousandSeparatorString(try_get_int_value(reply, "item_nums")),
                                          tr(ItemController::getItemName(itemId, false))),
                                       ItemController::getItemIconNum(itemId), 0);
}

void TreasureBigRewardDialog::showPrize(int32_t index, int32_t prize, bool picked) {
    engine::Widget* face = child(cardFace(index));
    const auto treasure = ActivityDataManager::getInstance()->getTreasureData();
    if (!face || !treasure || !treasure->getBigRewardContent()) return;
    // Set before the range check below, so the picked card has its sparkle even when its prize is
    // beyond the list.
    fill(face, {Fill::shown("Panel_p2" + std::to_string(index), picked)});
    const auto& prizes = treasure->getBigRewardContent()->getItemInfos();
    if (prize < 0 || static_cast<size_t>(prize) >= prizes.size()) return;
    const RewardContent::ItemInfo& item = prizes[static_cast<size_t>(prize)];
    game::treasure::fillItemCard(face, item.id, item.nums, "Label_n");
    LanguageDownloaderNode::setText(face, "Label_name", ItemController::getItemName(item.id, false), "", false);
}
