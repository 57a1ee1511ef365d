#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "Classes/View/Building/BuildingChildLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImagesLoader;

/// The four ways out of the blacksmith's window, under the description of the building: forging, combining, the
/// equipment and the gems and materials.
class BuildingIronSmithItemsLayer : public ScrollLayer {
public:
    /// The entries from the top down.
    enum class ItemMode : int32_t { Crafting = 0, Combine = 1, Equipment = 2, GemMaterials = 3 };
    static constexpr float kBottomBorder = 150;
    static constexpr float kEntryHeight = 115;

    static BuildingIronSmithItemsLayer* create() { return createScreen<BuildingIronSmithItemsLayer>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;
    void updateItems();
    /// Lays the list out again below a top border of `top` points.
    void setTopBorder(float top);

    const std::map<ItemMode, engine::Widget*>& getEntries() const { return entries; }
    engine::Widget* getTipWidget() const { return tipWidget; }

private:
    void open(ItemMode mode) const;

    engine::Widget* tipWidget = nullptr;
    float tipHeight = 0;
    std::map<ItemMode, engine::Widget*> entries;
};

/// The blacksmith's window: the running forge job with its progress, cancel and speed-up, over the list of the
/// forge's screens.
class BuildingIronSmithLayer : public TouchChainMiddleLayer, public BuildingChildLayer {
public:
    /// How far the list moves down while the job's panel shows.
    static constexpr float kQueuePanelHeight = 80;

    static BuildingIronSmithLayer* create() { return createScreen<BuildingIronSmithLayer>(); }
    ~BuildingIronSmithLayer() override;

    bool onClick(engine::Touch* touch) override;
    bool init();
    void update(float seconds) override;
    void updateBuilding(std::shared_ptr<Building> building) override;

    void loadingResourceFinished();
    void onForgeQueueUpdated(engine::Payload payload);
    void onOpenInvenTory(engine::Payload payload);
    void onCancelForgeSuccess(engine::Payload payload);

    static bool hasForgeQueue();
    void updateForgeQueue();
    void initQueueWidget();
    void updateQueueProgress();

    /// What the cancellation's confirmation does: sends it, unless one is waiting or no job runs.
    void cancelForge();

    BuildingIronSmithItemsLayer* getEntriesLayer() const { return entriesLayer; }
    engine::Widget* getQueueWidget() const { return queueWidget; }
    engine::Widget* getCancelButton() const { return cancelButton; }
    engine::Widget* getSpeedUpButton() const { return speedUpButton; }

private:
    /// The top of the list: under the header, and under the job's panel while it shows.
    static float listTop(bool jobShown);

    BuildingIronSmithItemsLayer* entriesLayer = nullptr;
    engine::Widget* queueWidget = nullptr;
    engine::Widget* cancelButton = nullptr;
    engine::Widget* speedUpButton = nullptr;
    std::shared_ptr<AsyncImagesLoader> imageLoader;
    uint64_t frameCounter = 0;
    /// The forged piece's dialog asked for the inventory; it opens once the list exists.
    bool openInventoryPending = false;
};
