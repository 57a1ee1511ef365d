// The popup layer's reward animations and the item detail tip.

#include <cmath>
#include <numbers>

#include "Classes/Config/Equipment/CoreConfig.h"
#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/Equipment/PieceConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Rewards.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/GetRewardTipsWidget.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/Text.h"

namespace {

// Stands in when flyDiamond is called with a resource id below 1.
constexpr int32_t kDiamonds = ResourceId::kDiamond;
// flyDiamond spaces the icons 72 degrees apart, which is 360 / 5. Change that step together with
// this count, or the burst no longer closes its circle.
constexpr int32_t kBurstIcons = 5;
constexpr int32_t kFlyingIconZOrder = 4000;
constexpr char kTipLayout[] = "new/common_item_detail_tips_1";
/// The widgets of the main menu that diamonds and resources fly to.
constexpr char kMenuDiamondButton[] = "Button_diamond";
constexpr char kMenuResourcePanel[] = "Panel_resource";
/// A name or a description longer than this is laid out over several lines.
constexpr size_t kShortText = 20;
constexpr float kTipTextWidth = 300;
// Leaves 10 on either side of a text wrapped at 300. refreshItemDetailInfoView also compares the
// bubble's width with this value to tell whether the bubble has been resized.
constexpr float kTipWidth = 320;

// The stages of an icon flight, in seconds. Move and fade start together, so the last stage lasts
// as long as the longer of the two: the ordinary flight takes 0.4 + 0.3 + 1.0 = 1.7 seconds, the
// fast one 0.3 + 0.1 + 0.5 = 0.9.
struct FlightTimes {
    float rise;
    float pause;
    float move;
    float fade;
};
constexpr FlightTimes kFlight{0.4f, 0.3f, 0.5f, 1.0f};
constexpr FlightTimes kFastFlight{0.3f, 0.1f, 0.4f, 0.5f};

// The result is in world space; callers convert it to the layer's space before they place
// anything.
engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

/// The node's centre moved by `offset`, both in the node's own space, on the screen: a node drawn at another scale,
/// such as a building of the zoomed city, is raised by its height as it is drawn.
engine::Vec2 centreMovedBy(const engine::Node* node, engine::Vec2 offset) {
    // For a node of 100 by 60 and an offset of {0, 60}, the point (50, 90) of the node is
    // converted. Drawn at half scale, that lies 30 above the centre on the screen and not 60.
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2) + offset);
}

/// The first node of that name under the node, depth-first.
engine::Node* findNamed(engine::Node* node, std::string_view name) {
    // The starting node itself is not compared. Each child is tested before its own subtree, and
    // the subtree before the next sibling, so with duplicate names the first in that order wins.
    for (engine::Node* child : node->getChildren()) {
        if (child->getName() == name) return child;
        if (engine::Node* found = findNamed(child, name)) return found;
    }
    return nullptr;
}

/// The height that a wrapped text of this height takes in the tip's bubble.
float bubbleExtra(float textHeight) { return game::ui::tipTextExtra(textHeight); }

/// A text of the tip that wraps at 300 points, aligned to its top left.
void wrapTipText(engine::Text* text, const std::string& string, bool raw) {
    game::ui::wrapTipText(text, string, kTipTextWidth, raw);
}

}  // namespace

// Icon flights

void PopupLayer::flyIcons(const game::ui::FlyWidgets& icons, const std::string& finishNotification) {
    startIconFlight(icons, finishNotification, false);
}

void PopupLayer::flyIconsFast(const game::ui::FlyWidgets& icons, const std::string& finishNotification) {
    startIconFlight(icons, finishNotification, true);
}

// Starting a flight replaces the one before it: the counters begin anew, and a finish notification
// still waiting is overwritten without being sent. The icons of the former flight keep flying to
// their end.
void PopupLayer::startIconFlight(const game::ui::FlyWidgets& icons, const std::string& finishNotification, bool fast) {
    const FlightTimes& times = fast ? kFastFlight : kFlight;
    flyFinishedCount_ = 0;
    flyExpectedCount_ = int32_t(icons.size());
    flyFinishNotification_ = finishNotification;
    // Each landing callback keeps the number of its own flight, which is how late icons of an
    // older flight are told apart.
    const int32_t flight = ++flyFlight_;
    const engine::Vec2 corner(getContentSize().width / 2 - 40, 40);
    for (const auto& [icon, image] : icons) {
        if (!icon) continue;
        // The icon arrives with its position in world space, so it is converted to the layer's
        // space before it becomes a child of the layer.
        icon->setPosition(convertToNodeSpace(icon->getPosition()));
        if (!finishNotification.empty()) icon->setGlobalZOrder(kFlyingIconZOrder);
        addChild(icon);
        // The picture is set only on image views, and only when it has been downloaded already;
        // otherwise the icon flies with the look it came with.
        if (auto* view = dynamic_cast<engine::ImageView*>(icon);
            view && ImageDownloadController::isImageDownloaded(image, false)) {
            ImageDownloadController::setImage(view, image);
        }
        icon->setVisible(true);
        // The icon rises 100 and grows to 1.2 times its size, pauses, then drops to the corner
        // while fading and shrinking. The scales multiply, so it ends at 1.2 * 0.2 = 0.24 of its
        // first size.
        icon->runAction(
            engine::sequence(engine::spawn(engine::ease(engine::Easing::SineOut, engine::moveBy(times.rise, {0, 100})),
                                           engine::scaleBy(times.rise, 1.2f)),
                             engine::delay(times.pause),
                             engine::spawn(engine::ease(engine::Easing::SineIn, engine::moveTo(times.move, corner)),
                                           engine::fadeOut(times.fade), engine::scaleBy(times.fade, 0.2f)),
                             engine::call([this, flight] {
                                 // Icons of a flight that a later one replaced land without counting for it.
                                 if (flight == flyFlight_) ++flyFinishedCount_;
                                 // Sent after the count has been raised, so that whoever checks
                                 // the counters on this notification sees this landing included.
                                 notify(note::kUiAfterFinishRewardIconCallback);
                             }),
                             engine::removeSelf()));
    }
}

void PopupLayer::onFlyIconFinishCallback(engine::Payload) {
    // Nothing happens until the last icon has landed: with three icons expected, counts of 1 and 2
    // return here and 3 goes on. The tests for values below 1 keep a finished flight, whose
    // counters are back at 0, from reporting again.
    if (flyFinishedCount_ < 1 || flyExpectedCount_ < 1 || flyFinishedCount_ < flyExpectedCount_) return;
    // The notification is taken out and the state cleared before it is sent. A listener may start
    // the next flight at once, and clearing afterwards would wipe that flight's counters.
    const std::string finished = std::move(flyFinishNotification_);
    flyFinishedCount_ = 0;
    flyExpectedCount_ = 0;
    flyFinishNotification_.clear();
    if (!finished.empty()) notify(finished);
}

// Diamond bursts

void PopupLayer::flyDiamond(engine::Node* from, int32_t amount, engine::Vec2 offset, int32_t resourceId) {
    if (!from) return;
    // An id below 1 means diamonds. The destination follows the argument and not tierId: an id of
    // 1 or more flies to the resource panel, the default to the diamond button.
    const int32_t tierId = resourceId < 1 ? kDiamonds : resourceId;
    const auto tier = ResourceTierConfig::getResourceTierConfig(tierId);
    if (!tier) return;
    const bool toResources = resourceId >= 1;
    // The start is computed once, before the loop, so that all icons of the burst leave from the
    // same point.
    const engine::Vec2 start = convertToNodeSpace(centreMovedBy(from, offset));
    const std::string icon = tier->getIcon();
    for (int32_t i = 0; i < kBurstIcons; ++i) {
        auto* sprite = engine::Sprite::create();
        ImageDownloaderNode::downloadImage(sprite, icon, icon);
        addChild(sprite);
        sprite->setScale(0.4f);
        // The icon stays invisible until the show step of its action, which follows its own delay;
        // otherwise the later icons would lie in a heap at the start.
        sprite->setVisible(false);
        sprite->setPosition(start);
        // The five angles are 200, 272, 344, 416 and 488 degrees, the last two being the same as
        // 56 and 128. The icons also start 0.05 seconds apart, the last one after 0.2.
        const float angle = float((200 + 72 * i) * std::numbers::pi / 180);
        if (engine::Action* flight = createDiamondFlyAction(sprite, angle, 90, 0.05f * i, toResources))
            sprite->runAction(flight);
        // Only the first icon carries the tip, so a burst announces its amount once. The half
        // second matches the time that this icon takes to burst outwards.
        if (i == 0) {
            // The node may go while the icons fly; the tip then rises from the middle of the screen.
            engine::Weak<engine::Node> anchor(from);
            sprite->runAction(engine::sequence(engine::delay(0.5f), engine::call([this, tierId, amount, anchor] {
                                                   showGetRewardTips(tierId, amount, anchor.get());
                                               })));
        }
    }
}

// Builds the flight of one icon: wait, appear, burst outwards, fly to the menu, vanish. The angle
// is in radians. The result is null when there is no main scene, no menu or no target widget in
// it, so the caller must test it before running it.
engine::Action* PopupLayer::createDiamondFlyAction(engine::Sprite* sprite, float angle, int32_t radius, float delay,
                                                   int32_t toResources) {
    if (!sprite || radius < 1) return nullptr;
    MainScene* scene = UIManager::getInstance()->getMainScene();
    auto* menu = scene ? dynamic_cast<engine::Node*>(scene->getMenuLayer()) : nullptr;
    if (!menu) return nullptr;
    engine::Node* target = findNamed(menu, toResources ? kMenuResourcePanel : kMenuDiamondButton);
    if (!target) return nullptr;
    engine::Vec2 end = convertToNodeSpace(centreOf(target));
    if (toResources) end.x += 100;
    // At 200 degrees and a radius of 90 this comes to about (-84.6, -30.8), down and to the left.
    const engine::Vec2 burst(std::cos(angle) * float(radius), std::sin(angle) * float(radius));
    const engine::Vec2 start = sprite->getPosition();
    // The speed is such that the straight way from start to target would take 0.3 seconds; the way
    // from the burst point then takes its share of that. If start and target are 600 apart the
    // speed is 2000, and from a burst point 540 away the flight takes 0.27 seconds. A start on the
    // target gives speed 0, and the test avoids dividing by it.
    const float speed = start.distance(end) / 0.3f;
    const float flightTime = speed > 0 ? (start + burst).distance(end) / speed : 0;
    std::vector<engine::Action*> steps{engine::delay(delay), engine::show(), engine::moveBy(0.5f, burst),
                                       engine::moveTo(flightTime, end)};
    // Each diamond icon sends this on arrival, so the menu is told once per icon and not once per
    // burst. Flights to the resource panel send nothing.
    if (!toResources) steps.push_back(engine::call([] { notify(note::kUiMenuGoldAnimation); }));
    steps.push_back(engine::removeSelf());
    return engine::sequence(steps);
}

// Reward tips

void PopupLayer::showGetRewardTips(int32_t resourceId, int32_t amount, engine::Node* anchor) {
    // Adds the tip hidden and puts it at the end of rewardTips_; it does not start it.
    // updateRewardTips lets the tips rise in the order in which they were added.
    GetRewardTipsWidget* tip = GetRewardTipsWidget::create();
    if (!tip) return;
    tip->setData(resourceId, amount);
    tip->setAnchorPoint({0.5f, 0.5f});
    const engine::Size size = getContentSize();
    if (anchor) {
        // Raises the tip by the anchor's full height from its centre: for an anchor 60 high it
        // starts 30 above the top edge. Without an anchor it starts a quarter of the way up the
        // layer.
        tip->setPosition(convertToNodeSpace(centreMovedBy(anchor, {0, anchor->getContentSize().height})));
    } else {
        tip->setPosition({size.width / 2, size.height / 4});
    }
    tip->setVisible(false);
    addChild(tip);
    rewardTips_.emplace_back(tip);
}

// Moves the queue on by looking at the step of the front tip: a new one starts to rise, and one
// that has finished its moves starts to fade. The cast is sound because showGetRewardTips puts
// nothing but GetRewardTipsWidget into the list.
void PopupLayer::updateRewardTips() {
    if (rewardTips_.empty()) return;
    auto* first = static_cast<GetRewardTipsWidget*>(rewardTips_.front().get());
    if (first->getStep() == GetRewardTipsWidget::kNew) {
        first->runMoveAction();
    } else if (first->getStep() == GetRewardTipsWidget::kRising && first->getRunningMoves() == 0) {
        first->runDispearAction();
    }
    // Once the front tip fades, the next one need not wait for it to finish. It starts to rise,
    // and the front tip moves once more to keep ahead of it.
    if (first->getStep() == GetRewardTipsWidget::kFading && rewardTips_.size() >= 2) {
        auto* second = static_cast<GetRewardTipsWidget*>(rewardTips_[1].get());
        if (second->getStep() == GetRewardTipsWidget::kNew) {
            second->runMoveAction();
            first->runMoveAction();
        }
    }
    if (first->getStep() == GetRewardTipsWidget::kFinished) {
        // The reference keeps the tip alive between its removal from the list and its removal from
        // the layer.
        const engine::Ref<engine::Widget> done = rewardTips_.front();
        rewardTips_.erase(rewardTips_.begin());
        done->removeFromParent(true);
    }
}

// The item detail tip

void PopupLayer::setItemDetailBaseUiView() {
    // The former tip is closed first, so at most one is open. Each tip is also built anew from the
    // layout, on which refreshItemDetailInfoView relies when it moves widgets relative to where
    // they stand.
    closeItemDetailInfoView();
    createWidget(itemDetailTip_, kTipLayout);
    if (!itemDetailTip_) return;
    itemDetailTip_->setName(kItemDetailTipName);
    addChild(itemDetailTip_);
    const engine::Size size = getContentSize();
    itemDetailTip_->setAnchorPoint({0.5f, 0.5f});
    itemDetailTip_->setPosition({size.width / 2, size.height * 0.55f});
    itemDetailTip_->setLocalZOrder(kDialogZOrder);
    itemDetailTip_->setVisible(true);
    itemDetailBackground_ = ui_get_child_imageview(itemDetailTip_, "Image_1");
    // The order matters: refreshItemDetailInfoView takes index 0 as the up arrow and index 1 as
    // the down arrow.
    const char* arrows[] = {"Image_up", "Image_down", "Image_left", "Image_right"};
    for (size_t i = 0; i < std::size(arrows); ++i)
        itemDetailArrows_[i] = ui_get_child_imageview(itemDetailTip_, arrows[i]);
}

void PopupLayer::closeItemDetailInfoView() {
    // May be called with no tip open. The background and arrow pointers refer to children of the
    // tip, so they are cleared along with it, and the side is reset so that one anchor's push does
    // not carry over to the next tip.
    if (itemDetailTip_) itemDetailTip_->removeFromParent(true);
    itemDetailTip_ = nullptr;
    itemDetailBackground_ = nullptr;
    for (engine::ImageView*& arrow : itemDetailArrows_) arrow = nullptr;
    itemDetailSide_ = 0;
}

void PopupLayer::showItemDetailInfoByItemId(int32_t itemId, engine::Node* anchor, engine::Vec2 arrow, bool down,
                                            int32_t side) {
    setItemDetailBaseUiView();
    std::string name;
    std::string description;
    name = ItemController::getItemName(itemId, false);
    fill(itemDetailTip_, {Fill::text("Label_1", name)});
    if (ItemController::isItem(itemId)) name = game::ui::getText(name);
    description = ItemController::getItemDescription(itemId);
    refreshItemDetailInfoView(name, description, anchor, arrow, down, side);
}

// The side is not used here: refreshItemDetailInfoView gets 0, and the arrow is placed from the
// bubble's own push or from the point given.
void PopupLayer::showItemDetailInfoByReward(const RewardContent::RewardInfo& reward, engine::Node* anchor,
                                            engine::Vec2 arrow, bool down, int32_t /*side*/) {
    setItemDetailBaseUiView();
    if (!itemDetailTip_) return;
    fill(itemDetailTip_, {Fill::text("Label_1", ""), Fill::text("Label_2", "")});
    const auto [name, description] = game::ui::rewardTipOf(reward);
    fill(itemDetailTip_, {Fill::text("Label_1", name)});
    if (!description.empty()) fill(itemDetailTip_, {Fill::text("Label_2", game::ui::getText(description))});
    refreshItemDetailInfoView(name, description, anchor, arrow, down, 0);
}

// Sizes and places a tip just built by setItemDetailBaseUiView, in this order: wrap the name,
// place the bubble over the anchor, then fit the description. It must run once per tip, since
// several positions are changed relative to their present value and a second run would add the
// shifts again.
void PopupLayer::refreshItemDetailInfoView(const std::string& name, const std::string& description,
                                           engine::Node* anchor, engine::Vec2 arrow, bool down, int32_t side) {
    if (!itemDetailTip_) return;
    auto* nameLabel = ui_get_child_text(itemDetailTip_, "Label_1");
    auto* descriptionLabel = ui_get_child_text(itemDetailTip_, "Label_2");
    engine::ImageView* background = itemDetailBackground_;
    engine::ImageView* downArrow = itemDetailArrows_[1];
    if (!VERIFY(nameLabel && descriptionLabel && background && downArrow)) return;

    const float W = getContentSize().width;
    const float H = getContentSize().height;
    // The down arrow shows only on tall screens: 960 by 640 gives 1.5 and counts as tall, 1024 by
    // 768 gives about 1.33 and does not.
    const bool tall = H / W >= 1.4f;
    engine::Vec2 at(W / 2, 0.55f * H);
    const std::string descriptionText = game::ui::getText(description);

    // A long name wraps, and the bubble grows to hold it.
    const bool longName = name.size() >= kShortText;
    float nameHeight = 0;
    if (longName) {
        // The height of a single line has to be read before wrapping, because afterwards the label
        // reports the height of the whole block.
        const float lineHeight = nameLabel->getContentSize().height;
        wrapTipText(nameLabel, name, true);
        nameHeight = nameLabel->getContentSize().height;
        const float lines = lineHeight > 0 ? std::ceil(nameHeight / lineHeight) : 1;
        const float extra = bubbleExtra(nameHeight);
        const float formerHeight = background->getContentSize().height;
        // With a line height of 24, an extra of 40 and a former height of 100, a name of two lines
        // gives 24 + 40 + 50 = 114.
        background->setContentSize({kTipWidth, (lines >= 2 ? lineHeight + extra : extra) + formerHeight / 2});
    }

    // Over the anchor, pushed sideways to stay on the screen.
    float bubbleWidth = background->getContentSize().width;
    // Used when there is no anchor, which makes half the anchor 40.
    int32_t anchorWidth = 80;
    engine::Vec2 centre = at;
    if (anchor) {
        anchorWidth = int32_t(anchor->getContentSize().width);
        const int32_t anchorHeight = int32_t(anchor->getContentSize().height);
        centre = convertToNodeSpace(centreOf(anchor));
        at = {centre.x, centre.y + float(anchorHeight) - 5};
        if (bubbleWidth > centre.x) {
            at.x = centre.x + std::abs(bubbleWidth / 2 - centre.x);
            itemDetailSide_ = 1;
        } else if (bubbleWidth / 2 + centre.x > W) {
            // On a layer 640 wide, a bubble of 320 over a centre at 560 would reach 80 past the
            // edge. It moves to 480, and its right side then ends exactly at 640.
            at.x = centre.x - std::abs(bubbleWidth / 2 + centre.x - W);
            itemDetailSide_ = 2;
        }
        itemDetailTip_->setPosition(at);
    }
    const int32_t halfAnchor = anchorWidth / 2;
    // The arrow goes against the push so that it keeps pointing at the anchor: for an anchor 80
    // wide, a bubble pushed right (side 1) shifts its arrow by -30, and one pushed left (side 2)
    // by 30.
    const auto shiftOfSide = [halfAnchor](int32_t s) {
        return float(s == 2 ? halfAnchor - 10 : s == 1 ? 10 - halfAnchor : 0);
    };
    float shift = shiftOfSide(itemDetailSide_);

    nameLabel->enableOutline(engine::colors::kBlack, 1);
    if (itemDetailArrows_[0]) itemDetailArrows_[0]->setVisible(false);
    downArrow->setVisible(tall && down && anchor);

    // The length is that of the translated text, in bytes and not characters: in UTF-8 seven
    // Chinese characters already make 21. A text of exactly 20 bytes is short as a description but
    // long as a name.
    if (descriptionText.size() <= kShortText) {
        descriptionLabel->setVisible(true);
        game::ui::writeText(descriptionLabel, descriptionText);
        downArrow->setPositionX(downArrow->getPositionX() + shift);
        if (background->getContentSize().width == kTipWidth && longName && description.empty())
            downArrow->setPositionY(downArrow->getPositionY() + 5);
        itemDetailTip_->setPosition(at);
        return;
    }

    // A long description wraps below the name, and the bubble grows again.
    if (longName) descriptionLabel->setPositionY(descriptionLabel->getPositionY() - (nameHeight - 26));
    descriptionLabel->setVisible(true);
    wrapTipText(descriptionLabel, description, false);
    const float extra = bubbleExtra(descriptionLabel->getContentSize().height);
    // The present height may already include the growth for a long name. If that left it at 114,
    // an extra of 60 gives 60 + 57 = 117.
    background->setContentSize({kTipWidth, extra + background->getContentSize().height / 2});
    // The tip is anchored at its middle, so a taller bubble also grows downwards over the anchor.
    // Raising it makes up for that: an extra of 60 lifts it by 25.
    itemDetailTip_->setPosition({at.x, at.y + extra / 2 - 5});

    // The resize may have changed the width, so the side and the arrow's shift are worked out
    // again from the anchor's centre.
    bubbleWidth = background->getContentSize().width;
    if (bubbleWidth > centre.x) {
        itemDetailSide_ = 1;
        shift = shiftOfSide(1);
    } else if (bubbleWidth / 2 + centre.x > W) {
        itemDetailSide_ = 2;
        shift = shiftOfSide(2);
    }

    float x = side == 2   ? centre.x - float(halfAnchor)
              : side == 1 ? centre.x + float(halfAnchor)
                          : shift + background->getPositionX() + bubbleWidth / 2 - 30;
    // A point given by the caller overrides the computed place, but only its x is used. {0, 0}
    // means that none was given.
    if (arrow != engine::Vec2()) x = arrow.x;
    downArrow->setPosition({x, background->getPositionY() - background->getContentSize().height - 3.8f});
}
