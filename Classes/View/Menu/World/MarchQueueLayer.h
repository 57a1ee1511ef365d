#pragma once

#include <cstdint>
#include <unordered_map>

#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class ColorLayer;
class Touch;
class Widget;
}  // namespace engine

class MarchQueueItemWidget;

/// The full-screen list of the player's marches under way, one row each.
class MarchQueueLayer : public ScrollLayer {
public:
    /// Its tag, z-order and touch-chain priority in the main scene.
    static constexpr int32_t kNumber = 180;

    static MarchQueueLayer* create();
    bool init();

    /// Asks the server for the player's marches.
    void updateMarchQueues();
    void onMarchQueueUpdated(engine::Payload payload);
    void doUpdateTips(int32_t count);
    void doUpdateEmptyTips(int32_t count);
    void doUpdateMarchQueues();
    void doInitMarchQueues();
    void doInitTips();
    void doInitEmptyTips();

    void doFallback(int32_t marchId);
    void doGoTo(int32_t marchId);
    void doShowBoost(int32_t marchId);
    void doGoHome(int32_t marchId);
    void doCancel(int32_t marchId);
    void doInfo(int32_t marchId);

    bool onClick(engine::Touch* touch) override;

    const std::unordered_map<int32_t, MarchQueueItemWidget*>& getItemWidgets() const { return itemWidgets; }
    engine::Widget* getTipWidget() const { return tipWidget; }
    engine::Widget* getEmptyTipWidget() const { return emptyTipWidget; }
    engine::ColorLayer* getMaskLayer() const { return maskLayer; }

private:
    /// The spinner and the mask over the panel until the march list comes.
    void showRequesting();
    /// Asks, and on the player's yes covers the panel, runs the request and closes the panel.
    void confirmAndClose(int32_t marchId, const char* title, const char* message, void (*request)(int32_t));

    std::unordered_map<int32_t, MarchQueueItemWidget*> itemWidgets;
    engine::Widget* backgroundWidget = nullptr;
    engine::Widget* tipWidget = nullptr;
    engine::Widget* emptyTipWidget = nullptr;
    float tipHeight = 0;
    engine::ColorLayer* maskLayer = nullptr;
    /// The rows were made anew since the list was last laid out.
    bool rowsRebuilt = false;
};
