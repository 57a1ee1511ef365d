/*
 * Pairs the items of a roll reply with numbered cards by position and puts a turning frame on the
 * first card whose item is the activity's key item. showBuffWindow calls initWindow first, which
 * loads the layout and replaces the frame, so every showing starts with an unattached one. The
 * reply is read during the call and not kept.
 */
#include "Classes/View/Dialog/Treasure/TreasureTenRewardDialog.h"

#include <string>

#include "Classes/Config/RewardContent.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/View/Dialog/Treasure/TreasureCard.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kTenRewardMarker[] = "treasure_casino_chest1_kuang";
constexpr char kTenRewardMarkerMovement[] = "rotate";
constexpr char kTenRewardSparkle[] = "ui/new/treasure_chest_p3.plist";
constexpr engine::Vec2 kTenRewardSparklePlace{60, 60};

}  // namespace

void TreasureTenRewardDialog::showWindow(const ValueMap& reply) {
    if (TreasureTenRewardDialog* dialog = getPopupLayer()) dialog->showBuffWindow(reply);
}

TreasureTenRewardDialog* TreasureTenRewardDialog::getPopupLayer() {
    return popupOf<TreasureTenRewardDialog>(ScreenId::TreasureTenRewardDialog);
}

void TreasureTenRewardDialog::closeLayer() { closeInScene(ScreenId::TreasureTenRewardDialog); }

bool TreasureTenRewardDialog::init() { return initFrame(); }

void TreasureTenRewardDialog::initWindow() {
    if (!loadWindow(kLayout, kHeightShare)) return;
    // A window shown again keeps one frame and one sparkle to a card.
    if (marker) marker->removeFromParent();
    // The member's Ref keeps the frame alive while no card holds it; it stays unattached when no
    // item matches.
    marker = ArmatureWidget::create(kTenRewardMarker);
}

void TreasureTenRewardDialog::showBuffWindow(const ValueMap& reply) {
    initWindow();
    if (!ui_) return;
    // The captions are written before the reply is checked, so they appear even for a reply
    // without "reward_content".
    fill({Fill::key("Label_top", "207810"), Fill::key("Label_text", "207705")});
    if (!containsKey(reply, "reward_content")) return;
    const auto content = RewardContent::getRewardContent(try_get_value_map(reply, "reward_content"));
    const auto treasure = ActivityDataManager::getInstance()->getTreasureData();
    if (!content || !treasure) return;
    const auto& items = content->getItemInfos();
    bool marked = false;
    // Beyond the ten cards a win has no card to show it.
    for (size_t i = 0; i < items.size() && i < static_cast<size_t>(kCardCount); ++i) {
        // Names follow the position: item 3 fills "Panel_23", and its frame would go into
        // "Panel_at3".
        const std::string index = std::to_string(i);
        engine::Widget* card = child("Panel_2" + index);
        if (!VERIFY(card)) continue;
        game::treasure::fillItemCard(card, items[i].id, items[i].nums, "Label_n");
        if (engine::Widget* sparkle = ui_get_child_widget(card, "Panel_particle")) sparkle->removeAllChildren();
        game::treasure::addSparkle(card, "Panel_particle", kTenRewardSparkle, kTenRewardSparklePlace);
        // The card is already filled here, so skipping costs only the frame. If items 2 and 5 both
        // match, only card 2 is framed, as a node has one parent.
        if (marked || !marker || items[i].id != treasure->getDKey()) continue;
        if (engine::Widget* holder = ui_get_child_widget(card, "Panel_at" + index); VERIFY(holder)) {
            holder->addChild(marker);
            marker->setAnchorPoint({0, 0});
            marker->play(kTenRewardMarkerMovement);
            marked = true;
        }
    }
}

bool TreasureTenRewardDialog::onClick(engine::Touch* touch) {
    if (!ui_) return false;
    if (!ui_is_clicked(ui_, touch)) return true;
    return onClicks(touch, {{"Button_close", "", [] { closeLayer(); }}});
}
