/*
 * Shows a bubble with a name and a description above an icon, on a layer that the main scene owns.
 * The static entry points fetch that layer, switch it on, call initWindow to load the layout, and
 * then resolve the texts of an item or a reward. Both ways end in refreshView, which sizes the
 * bubble to its texts, places it over the anchor and sets the pointer. initWindow has to come
 * first, because the later steps do nothing without the loaded widget. Lifting a finger asks the
 * main scene to close the layer.
 */
#include "Classes/View/Item/Tips/ItemDetailsTipsLayer.h"

#include <cmath>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Rewards.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Touches.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Scene/Events.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kDetailsTipsLayout[] = "new/common_item_detail_tips_1";
constexpr int32_t kTipsZOrder = 9999;
/// Names and descriptions of this many bytes or more wrap.
constexpr size_t kTipsLongName = 20;
// Compared with <=, unlike the name's limit: a description of 20 bytes stays on one line and one
// of 21 wraps, while a name of 20 bytes already wraps.
constexpr size_t kTipsShortDescription = 20;
constexpr float kTipsNameWidth = 280;
// Both bubble widths are 20 more than the width at which their text wraps.
constexpr float kTipsNameBubbleWidth = 300;
constexpr float kTipsDescriptionWidth = 300;
constexpr float kTipsDescriptionBubbleWidth = 320;
/// Without an anchor the pointer stands as under an icon this wide.
constexpr float kTipsNoAnchorWidth = 80;
constexpr float kTipsPointerInset = 10;
// Height divided by width: 960 by 640 gives 1.5 and counts as tall, 1024 by 768 gives 1.33 and
// does not. The pointer is shown on tall screens only.
constexpr float kTipsTallScreen = 1.4f;

// The middle across and a little above the middle in height: 640 by 960 gives (320, 528).
engine::Vec2 tipsCentre(engine::Size size) { return {size.width * 0.5f, size.height * 0.55f}; }

}  // namespace

// More than a getter: it makes the layer visible and puts it back into the touch chain before
// returning it. The result is null when there is no main scene or the scene gives no layer.
ItemDetailsTipsLayer* ItemDetailsTipsLayer::getPopupLayer() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    ItemDetailsTipsLayer* layer = scene ? scene->getItemDetailsTipsLayer() : nullptr;
    if (!layer) return nullptr;
    layer->setVisible(true);
    layer->setTouchChainEnabled(true);
    layer->onShow();
    return layer;
}

void ItemDetailsTipsLayer::showRewardDetailInfo(const RewardContent::RewardInfo& reward, engine::Node* anchor,
                                                engine::Vec2 arrowPos, bool showArrow) {
    ItemDetailsTipsLayer* layer = getPopupLayer();
    if (!layer) return;
    layer->initWindow();
    layer->showItemDetailInfoByReward(reward, anchor, arrowPos, showArrow);
}

void ItemDetailsTipsLayer::showItemDetailInfo(int32_t itemId, engine::Node* anchor, engine::Vec2 arrowPos,
                                              bool showArrow) {
    ItemDetailsTipsLayer* layer = getPopupLayer();
    if (!layer) return;
    layer->initWindow();
    layer->showItemDetailInfoByItemId(itemId, anchor, arrowPos, showArrow);
}

bool ItemDetailsTipsLayer::init() {
    setContentSize(visibleSize_);
    setAnchorPoint(engine::anchors::kBottomLeft);
    setPosition({0, 0});
    setVisible(true);
    scheduleUpdate();
    listener = game::ui::swallowTouches(this);
    return true;
}

void ItemDetailsTipsLayer::update(float) {}

bool ItemDetailsTipsLayer::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void ItemDetailsTipsLayer::onTouchMoved(engine::Touch*, engine::Event*) {}

// Where the finger is lifted does not matter. Without a visible bubble nothing is closed.
void ItemDetailsTipsLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    if (isWindowShowing()) closeLayer();
}

bool ItemDetailsTipsLayer::onClick(engine::Touch*) { return true; }

bool ItemDetailsTipsLayer::isWindowShowing() { return tipWidget && tipWidget->isVisible(); }

void ItemDetailsTipsLayer::closeLayer() {
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeItemDetailsTipsLayer();
}

void ItemDetailsTipsLayer::initWindow() {
    // The layout is loaded once and kept. If loading fails tipWidget stays null, the show methods
    // return early, and the next call tries again.
    if (!tipWidget) addWidget(this, tipWidget, kDetailsTipsLayout);
    if (!tipWidget) return;
    tipWidget->setAnchorPoint({0.5f, 0.5f});
    tipWidget->setPosition(tipsCentre(getContentSize()));
    tipWidget->setLocalZOrder(kTipsZOrder);
    tipWidget->setVisible(true);
    background = ui_get_child_imageview(tipWidget, "Image_1");
    // This picture may be missing, and refreshView then skips it; without the background or the
    // lower arrow refreshView stops.
    arrowUp = ui_get_child_imageview(tipWidget, "Image_up");
    arrowDown = ui_get_child_imageview(tipWidget, "Image_down");
}

void ItemDetailsTipsLayer::showItemDetailInfoByItemId(int32_t itemId, engine::Node* anchor, engine::Vec2 arrowPos,
                                                      bool showArrow) {
    if (!tipWidget) return;
    std::string name = ItemController::getItemName(itemId, false);
    // This is passed on as a text key; refreshView looks up the text itself.
    const std::string description = ItemController::getItemDescription(itemId);
    fill(tipWidget, {Fill::text("Label_1", name)});
    if (ItemController::isItem(itemId)) name = game::ui::getText(name);
    refreshView(name, description, anchor, arrowPos, showArrow);
}

void ItemDetailsTipsLayer::showItemDetailInfoByReward(const RewardContent::RewardInfo& reward, engine::Node* anchor,
                                                      engine::Vec2 arrowPos, bool showArrow) {
    if (!tipWidget) return;
    // Both labels are emptied first, because the description is written below only when the reward
    // has one.
    fill(tipWidget, {Fill::text("Label_1", ""), Fill::text("Label_2", "")});
    const auto [name, description] = game::ui::rewardTipOf(reward);
    fill(tipWidget, {Fill::text("Label_1", name)});
    if (!description.empty()) fill(tipWidget, {Fill::text("Label_2", game::ui::getText(description))});
    refreshView(name, description, anchor, arrowPos, showArrow);
}

// Works in a fixed order: the name sets the bubble's width, the width decides how far the bubble
// is pushed from the screen's edges, and the description then sets the final height. Without an
// anchor the bubble stays at tipsCentre.
void ItemDetailsTipsLayer::refreshView(const std::string& name, const std::string& descriptionKey, engine::Node* anchor,
                                       engine::Vec2 arrowPos, bool showArrow) {
    if (!tipWidget) return;
    auto* nameLabel = ui_get_child_text(tipWidget, "Label_1");
    auto* descriptionLabel = ui_get_child_text(tipWidget, "Label_2");
    if (!VERIFY(nameLabel && descriptionLabel && background && arrowDown)) return;
    const float width = getContentSize().width;
    const float height = getContentSize().height;
    engine::Vec2 pos = tipsCentre(getContentSize());
    const bool tall = height / width >= kTipsTallScreen;
    const std::string descriptionText = game::ui::getText(descriptionKey);

    // A long name wraps, and the bubble grows to hold it.
    const bool wrapped = name.size() >= kTipsLongName;
    float nameHeight = 0;
    if (wrapped) {
        const float formerHeight = background->getContentSize().height;
        // Has to be read before the wrap: until then the label's height is that of the unwrapped
        // text, and it serves as the height of one line.
        const float lineHeight = nameLabel->getContentSize().height;
        game::ui::wrapTipText(nameLabel, name, kTipsNameWidth, true);
        nameHeight = nameLabel->getContentSize().height;
        // A wrapped height of 48 over a line height of 24 makes 2 lines. A line height of 0 counts
        // as one line instead of dividing by zero.
        const float lines = lineHeight > 0 ? std::ceil(nameHeight / lineHeight) : 1;
        const float extra = game::ui::tipTextExtra(nameHeight);
        // With 2 lines of 24, an extra of 30 and a former height of 100 the bubble becomes 24 + 30
        // + 50 = 104 high; with a single line it would be 80.
        background->setContentSize(
            {kTipsNameBubbleWidth, (lines >= 2 ? lineHeight + extra : extra) + formerHeight / 2});
    }
    // Read after the name has been handled, since a wrapped name has just changed the width.
    const float bubbleWidth = background->getContentSize().width;

    // Over the anchor, pushed sideways to stay on the screen.
    float anchorWidth = kTipsNoAnchorWidth;
    float pointerX = width * 0.5f;
    if (anchor) {
        anchorWidth = std::trunc(anchor->getContentSize().width);
        const float anchorHeight = std::trunc(anchor->getContentSize().height);
        // The anchor can hang under another parent, so its anchor point goes through world space
        // into this layer's coordinates.
        const engine::Vec2 at = convertToNodeSpace(anchor->convertToWorldSpace(anchor->getAnchorPointInPoints()));
        pointerX = at.x;
        pos = {at.x, at.y + anchorHeight - 5};
        // A bubble 300 wide over x 100 moves its centre to 100 + |150 - 100| = 150, with its left
        // edge at 0. On a screen 640 wide an anchor at 600 overshoots by 600 + 150 - 640 = 110, so
        // the centre moves to 490 and the right edge to 640.
        if (bubbleWidth > at.x) {
            pos.x = at.x + std::abs(bubbleWidth / 2 - at.x);
            arrowSide = kPushedRight;
        } else if (at.x + bubbleWidth / 2 > width) {
            pos.x = at.x - (at.x + bubbleWidth / 2 - width);
            arrowSide = kPushedLeft;
        }
        tipWidget->setPosition(pos);
    }
    // Whole-number division: an anchor 81 wide gives 40.
    const float halfAnchor = static_cast<float>(static_cast<int32_t>(anchorWidth) / 2);
    // The pointer goes against the push, back towards the anchor. For an anchor 80 wide that is 30
    // to the right when the bubble was pushed left, and 30 to the left when it was pushed right.
    const float shift = arrowSide == kPushedLeft    ? halfAnchor - kTipsPointerInset
                        : arrowSide == kPushedRight ? kTipsPointerInset - halfAnchor
                                                    : 0;

    nameLabel->enableOutline(engine::colors::kBlack, 1);
    if (arrowUp) arrowUp->setVisible(false);
    arrowDown->setVisible(tall && showArrow && anchor);

    // Measures the looked-up text, not its key. This branch leaves the bubble's size alone and
    // returns.
    if (descriptionText.size() <= kTipsShortDescription) {
        descriptionLabel->setVisible(true);
        game::ui::writeText(descriptionLabel, descriptionText);
        arrowDown->setPositionX(arrowDown->getPositionX() + shift);
        if (bubbleWidth == kTipsDescriptionBubbleWidth && wrapped && descriptionKey.empty())
            arrowDown->setPositionY(arrowDown->getPositionY() + 5);
        tipWidget->setPosition(pos);
        return;
    }

    // A long description wraps below the name, and the bubble grows again.
    const float formerHeight = background->getContentSize().height;
    if (wrapped) descriptionLabel->setPositionY(descriptionLabel->getPositionY() + 26 - nameHeight);
    descriptionLabel->setVisible(true);
    game::ui::wrapTipText(descriptionLabel, descriptionKey, kTipsDescriptionWidth, false);
    const float extra = game::ui::tipTextExtra(descriptionLabel->getContentSize().height);
    background->setContentSize({kTipsDescriptionBubbleWidth, extra + formerHeight / 2});
    // The bubble rises by half of the added height less 5: an extra of 60 lifts it by 25. It must
    // be moved before the pointer is placed, as the conversion below goes through the arrow's
    // parent and so depends on where the bubble stands.
    tipWidget->setPosition({pos.x, pos.y + extra / 2 - 5});
    // The pointer stands under the touched point, or under the anchor's middle; both are points of this layer.
    const float x = arrowPos == engine::Vec2() ? pointerX + anchorWidth / 2 : arrowPos.x;
    // An arrowPos of (0, 0) stands for no touched point. The x is converted from this layer into
    // the arrow's parent, while the y is taken straight from the background's position and height.
    arrowDown->setPosition({arrowDown->getParent()->convertToNodeSpace(convertToWorldSpace({x, 0})).x,
                            background->getPositionY() - background->getContentSize().height - 3.8f});
}
