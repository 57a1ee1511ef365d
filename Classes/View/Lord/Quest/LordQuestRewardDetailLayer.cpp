/*
 * Lays out a set of rewards as rows of icons in a popup window over a mask. The static entry takes
 * the popup from the main scene, makes it visible and touchable, builds the window on first use
 * and then fills it with clones of one cell. The window is kept for later calls, so the old clones
 * are removed before new ones go in. Closing goes back through the main scene, whether the back
 * key or a touch asks for it.
 */
#include "Classes/View/Lord/Quest/LordQuestRewardDetailLayer.h"

#include <cmath>

#include "Classes/Constants/Guard.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"

namespace {

constexpr char kRewardCopyName[] = "reward_copy";
constexpr char kRewardIconDefault[] = "icon_item_0000";

}  // namespace

LordQuestRewardDetailLayer::~LordQuestRewardDetailLayer() = default;

bool LordQuestRewardDetailLayer::init() {
    setContentSize(visibleSize_);
    setAnchorPoint(engine::anchors::kBottomLeft);
    setPosition({0, 0});
    setVisible(true);
    mask = game::ui::addMask(this, visibleSize_);
    return true;
}

LordQuestRewardDetailLayer* LordQuestRewardDetailLayer::getPopupLayer() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    LordQuestRewardDetailLayer* popup = scene ? scene->getLordQuestRewardDetailLayer() : nullptr;
    if (!popup) return nullptr;
    popup->setVisible(true);
    popup->setTouchChainEnabled(true);
    popup->onShow();
    return popup;
}

// Does nothing when there is no main scene or popup. initWindow has to come before the fill, which
// returns at once without a window.
void LordQuestRewardDetailLayer::showRewardDetailInfo(const std::vector<RewardContent::RewardInfo>& rewards) {
    LordQuestRewardDetailLayer* popup = getPopupLayer();
    if (!popup) return;
    popup->initWindow();
    popup->showItemDetailInfoByReward(rewards);
}

void LordQuestRewardDetailLayer::initWindow() {
    if (!window) addWidget(this, window, kWindowLayout);
    if (!VERIFY(window)) return;
    window->setAnchorPoint(engine::anchors::kMiddle);
    window->setPosition({visibleSize_.width * 0.5f, visibleSize_.height * 0.55f});
    window->setLocalZOrder(game::ui::kWindowZOrder);
    window->setVisible(true);
}

void LordQuestRewardDetailLayer::showItemDetailInfoByReward(const std::vector<RewardContent::RewardInfo>& rewards) {
    // An empty list must stop here: the row count below would be 0, and rows - 1 on an unsigned
    // type would wrap to a huge background height.
    if (rewards.empty() || !window) return;
    game::ui::fill(window, {Fill::key("Label_1", "151020"), Fill::key("Label_2", "150303")});
    engine::Widget* panel = ui_get_child_widget(window, "Panel_2");
    engine::Widget* cell = ui_get_child_widget(window, "Panel_group");
    if (!VERIFY(panel) || !VERIFY(cell)) return;
    cell->setVisible(false);
    while (engine::Node* old = panel->getChildByName(kRewardCopyName)) old->removeFromParent();
    const engine::Size area = panel->getContentSize();
    const size_t count = rewards.size();
    const size_t perRow = std::min(count, kPerRow);
    // The gaps around the icons are equal, so a row of n icons has n + 1 of them. On a panel 500
    // wide, three rewards give (500 - 285) / 4 = 53.75, and x becomes 53, 202 and 351.
    const float spacing = (area.width - kIconSize * static_cast<float>(perRow)) / static_cast<float>(perRow + 1);
    for (size_t k = 0; k < count; ++k) {
        engine::Widget* copy = widget_clone(cell);
        if (!copy) continue;
        copy->setName(kRewardCopyName);
        copy->setVisible(true);
        const float x = std::trunc(spacing + (kIconSize + spacing) * static_cast<float>(k % perRow));
        // More than five rewards fill rows downward from the panel's height as read before the
        // resize below; a single row is centred instead, 47 being about half an icon.
        const float y = count > perRow ? area.height - kIconSize * static_cast<float>(k / perRow + 1)
                                       : std::trunc(area.height / 2) - 47;
        copy->setAnchorPoint(engine::anchors::kBottomLeft);
        copy->setPosition({x, y});
        panel->addChild(copy);
        const std::string& icon = rewards[k].icon;
        game::ui::setImage(copy, "Image_icon", icon.empty() ? kRewardIconDefault : icon);
    }
    // Rounds up: 5 rewards make one row, 6 make two.
    const size_t rows = (count + kPerRow - 1) / kPerRow;
    panel->setContentSize({area.width, kIconSize * static_cast<float>(rows)});
    if (engine::Widget* background = ui_get_child_widget(window, "Image_background")) {
        const engine::Size size = background->getContentSize();
        background->setContentSize({size.width, size.height + kIconSize * static_cast<float>(rows - 1)});
    }
}

void LordQuestRewardDetailLayer::closeLayer() {
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeLordQuestRewardDetailLayer();
}

bool LordQuestRewardDetailLayer::isWindowShowing() { return window && window->isVisible(); }

bool LordQuestRewardDetailLayer::closeOnBackKey() {
    if (!isWindowShowing()) return false;
    closeLayer();
    return true;
}

bool LordQuestRewardDetailLayer::onClick(engine::Touch* touch) {
    engine::Widget* frame = window ? ui_get_child_widget(window, "Image_bg") : nullptr;
    engine::Widget* close = window ? ui_get_child_widget(window, "Button_close") : nullptr;
    // Without a frame widget any touch closes the layer, so a window that failed to load cannot
    // trap the player.
    if ((close && ui_button_is_clicked(close, touch)) || !frame || !ui_is_clicked(frame, touch)) closeLayer();
    return true;
}
