#pragma once

#include <cstdint>
#include <string>

#include "Classes/Config/RewardContent.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/Geometry.h"

namespace engine {
class Event;
class ImageView;
class Touch;
class TouchListener;
class Widget;
}  // namespace engine

/// The bubble with an item's or a reward's name and description over the icon that the player touched. It takes
/// every touch while it is open, and lifting the finger anywhere closes it.
class ItemDetailsTipsLayer : public TouchChainNodeLayer {
public:
    /// The pointer's side after the bubble was pushed to stay on the screen.
    static constexpr int32_t kArrowCentred = 0;
    static constexpr int32_t kPushedRight = 1;
    static constexpr int32_t kPushedLeft = 2;

    static ItemDetailsTipsLayer* create() { return createScreen<ItemDetailsTipsLayer>(); }

    /// Each does nothing without a main scene.
    static void showRewardDetailInfo(const RewardContent::RewardInfo& reward, engine::Node* anchor,
                                     engine::Vec2 arrowPos, bool showArrow);
    static void showItemDetailInfo(int32_t itemId, engine::Node* anchor, engine::Vec2 arrowPos, bool showArrow);
    static ItemDetailsTipsLayer* getPopupLayer();

    bool init();
    void update(float delta) override;
    void initWindow();
    void showBaseUIInit() { initWindow(); }
    void showItemDetailInfoByItemId(int32_t itemId, engine::Node* anchor, engine::Vec2 arrowPos, bool showArrow);
    void showItemDetailInfoByReward(const RewardContent::RewardInfo& reward, engine::Node* anchor,
                                    engine::Vec2 arrowPos, bool showArrow);
    void refreshView(const std::string& name, const std::string& descriptionKey, engine::Node* anchor,
                     engine::Vec2 arrowPos, bool showArrow);
    void closeLayer();
    bool isWindowShowing() override;
    bool onClick(engine::Touch* touch) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    engine::Widget* getTipWidget() const { return tipWidget; }
    int32_t getArrowSide() const { return arrowSide; }

private:
    engine::Widget* tipWidget = nullptr;
    engine::ImageView* background = nullptr;
    engine::ImageView* arrowUp = nullptr;
    engine::ImageView* arrowDown = nullptr;
    int32_t arrowSide = kArrowCentred;
    engine::TouchListener* listener = nullptr;
};
