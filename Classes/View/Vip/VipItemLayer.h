#pragma once

#include <cstdint>
#include <memory>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImageLoader;
class ItemTableViewLayer;
namespace engine {
class ColorLayer;
class Texture;
}  // namespace engine

/// The items that give VIP points or VIP time, to buy and use, with the way from the shown VIP level to the next one
/// in the points view, and the player's alliance loyalty when some item sells for loyalty only.
class VipItemLayer : public TouchChainMiddleLayer {
public:
    enum VipItemType : int32_t { kVipPoints = 0, kVipTime = 1 };

    static VipItemLayer* create() { return createScreen<VipItemLayer>(); }
    ~VipItemLayer() override;

    bool init();
    /// Chooses the kind of items, retitles the screen and asks for the bag; while the bag is on its way, a second call
    /// only changes the kind.
    void changeViewFor(VipItemType kind);
    void onItemListUpdated(engine::Payload payload);
    void loadingResourceFinished(engine::Texture* texture);
    void doUpdateItemsView(bool reset);
    void showAlliance(int32_t offset);
    void hideAlliance();
    void initAlliance(int32_t offset);
    bool onClick(engine::Touch* touch) override;

    VipItemType getKind() const { return kind; }
    ItemTableViewLayer* getList() const { return list; }
    engine::Widget* getProgressPanel() const { return progressPanel; }
    engine::Widget* getTitlePanel() const { return titlePanel; }
    engine::Widget* getAlliancePanel() const { return alliancePanel; }
    bool isWaiting() const;

private:
    void onWaitEnded(engine::Payload payload);
    /// Fills the way to the next level; false when a level has no row.
    bool fillProgress();

    ItemTableViewLayer* list = nullptr;
    engine::Widget* root = nullptr;
    engine::Widget* titlePanel = nullptr;
    engine::Widget* progressPanel = nullptr;
    VipItemType kind = kVipPoints;
    engine::ColorLayer* mask = nullptr;
    std::shared_ptr<AsyncImageLoader> imageLoader;
    bool sheetLoaded = false;
    engine::Widget* alliancePanel = nullptr;
    PoolList pool;
};
