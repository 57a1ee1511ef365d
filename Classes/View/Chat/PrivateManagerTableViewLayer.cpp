/*
 * Offers two tappable rows for the open private chat and leaves the work to ChatLayer. init stacks
 * both rows, updateView decides from the stored channel name whether the second one shows, and
 * onClick turns the tapped row's tag into a ChatLayer call. The result of the name check is kept
 * only as the row's visibility, so updateView has to run again when the open room or the stored
 * name changes.
 */
#include "Classes/View/Chat/PrivateManagerTableViewLayer.h"

#include <algorithm>

#include "Classes/Constants/Guard.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/View/Chat/ChatLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"

namespace {

constexpr char kPrivateManagerRowLayout[] = "new/mail_chat_10_1";
constexpr int32_t kPrivateManagerZOrder = 500;

}  // namespace

bool PrivateManagerTableViewLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    // The rows start under the window's tab bar, where that is taller than the top border.
    height = visible.height - std::max(0.0F, ChatLayer::chatTabButtonHeight - kTopBorder);
    fitBetween(kTopBorder, 0);
    createWidget(removeContactRow, kPrivateManagerRowLayout);
    // A missing layout leaves an empty panel; updateView then returns at once, because the second
    // row is null too.
    if (!VERIFY(removeContactRow)) return true;
    removeContactRow->setAnchorPoint(engine::anchors::kBottomLeft);
    removeContactRow->setLocalZOrder(kPrivateManagerZOrder);
    removeContactRow->setVisible(true);
    removeContactRow->setEnabled(false);
    removeContactRow->setTouchEnabled(false);
    const float rowHeight = removeContactRow->getContentSize().height;
    removeContactRow->setPosition({0, height - kTopBorder - rowHeight});
    game::ui::fill(removeContactRow, {Fill::key("Label_left", "B100285")});
    container->addChild(removeContactRow, kPrivateManagerZOrder, kRemoveContactTag);
    leaveCustomChannelRow = widget_clone(removeContactRow);
    if (VERIFY(leaveCustomChannelRow)) {
        // With height 1000 and rows 80 high, the first row lies at 1000 - 110 - 80 = 810 and this
        // one at 730.
        leaveCustomChannelRow->setPosition({0, removeContactRow->getPositionY() - rowHeight});
        game::ui::fill(leaveCustomChannelRow, {Fill::key("Label_left", "206011")});
        container->addChild(leaveCustomChannelRow, kPrivateManagerZOrder, kLeaveCustomChannelTag);
    }
    // Counts both rows even while the second is hidden, so updateView need not resize.
    actualHeight = 2 * rowHeight;
    resize();
    return true;
}

// Prefers the parent and otherwise asks the main scene; null when neither gives a chat window.
ChatLayer* PrivateManagerTableViewLayer::getChatLayer() {
    if (auto* chat = dynamic_cast<ChatLayer*>(getParent())) return chat;
    MainScene* scene = UIManager::getInstance()->getMainScene();
    return scene ? scene->getChatLayer() : nullptr;
}

void PrivateManagerTableViewLayer::updateView() {
    if (!leaveCustomChannelRow) return;
    // Partners are told apart by the name the chat shows, as the custom channel stores it.
    const std::string stored = LocalDataManager::getInstance()->getUserDefinedRoomName();
    const bool custom = getChatLayer() && !stored.empty() && stored == ChatLayer::getCurrentRoomName();
    leaveCustomChannelRow->setVisible(custom);
}

bool PrivateManagerTableViewLayer::onClick(engine::Touch* touch) {
    for (const auto& child : container->getChildren()) {
        auto* row = dynamic_cast<engine::Widget*>(child.get());
        // The hidden second row is still in the container, so without the visibility test it could
        // be tapped while it is not on offer.
        if (!row || !row->isVisible() || !ui_is_clicked(row, touch)) continue;
        ChatLayer* chat = getChatLayer();
        if (!chat) return true;
        if (row->getTag() == kLeaveCustomChannelTag) chat->removeUserDefineChannel();
        if (row->getTag() == kRemoveContactTag) chat->removeContact();
        return true;
    }
    return false;
}
