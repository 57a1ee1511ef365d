#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Forward.h"

class AsyncImageLoader;

/// The grid of the hero's portraits, three to a row; the chosen one is raised and marked.
class HeroHeadsItemsLayer : public ScrollLayer {
public:
    static constexpr float kBottomInset = 245;
    static constexpr float kRowHeight = 280;
    static constexpr float kTopRoom = 16;
    static constexpr size_t kHeadsPerRow = 3;
    static constexpr float kPictureWidth = 162;
    static constexpr float kPictureHeight = 194;
    static constexpr float kChosenScale = 1.1f;
    static constexpr float kScaleSeconds = 0.3f;
    /// Before a portrait is chosen.
    static constexpr int32_t kNoHead = 2147483647;

    static HeroHeadsItemsLayer* create() { return createScreen<HeroHeadsItemsLayer>(); }
    ~HeroHeadsItemsLayer() override;

    bool init();
    void update(float dt) override;
    bool onClick(engine::Touch* touch) override;

    /// Lays the portraits out and chooses the hero's own.
    void updateHeads();
    void selectHead(int32_t number, bool animate);
    engine::Widget* getHeadWidget(int32_t number) const;
    void shrinkHead(int32_t number, bool animate);
    void enlargeHead(int32_t number, bool animate);

    int32_t getSelectedHead() const { return selectedHead; }
    const std::vector<engine::Widget*>& getHeadWidgets() const { return headWidgets; }
    size_t getPendingCount() const { return pendingHeads.size(); }

private:
    /// Shows the portrait of the head at `index` when it is there; false while it is still on its way.
    bool showPicture(size_t index);

    std::map<int32_t, engine::Widget*> headPanels;
    int32_t selectedHead = kNoHead;
    std::vector<engine::Widget*> headWidgets;
    std::vector<int32_t> pendingHeads;
    std::vector<engine::Widget*> rows;
};

/// The hero's portraits to choose from, and the button that either gives the hero the chosen one, with a Hero
/// Portrait or its price, or recruits a new hero with it.
class HeroHeadsLayer : public TouchChainMiddleLayer {
public:
    enum Mode : int32_t { kChangeHead = 0, kRecruit = 1 };
    static constexpr int32_t kHeadItem = 1000041;
    static constexpr int32_t kListPriority = 400;
    static constexpr int32_t kMaskZOrder = 9998;
    static constexpr float kBodyY = 150;

    static HeroHeadsLayer* create() { return createScreen<HeroHeadsLayer>(); }
    ~HeroHeadsLayer() override;

    bool init();
    bool onClick(engine::Touch* touch) override;

    /// Loads the portraits' sheet and then lays the grid out, once.
    void updateHeads(Mode mode);
    void loadingResourceFinished(engine::Texture* texture);
    void doChangeHead();
    void doRecruit();
    /// Sends the recruit of a new hero with this portrait and waits for it behind the mask.
    void sendRecruit(int32_t head);
    int32_t getItemCount() const;
    int32_t getItemPrice() const;
    void onRecruitHeroOK(engine::Payload payload);
    /// Runs when a change of portrait is started.
    void setOnHeadChanged(std::function<void()> callback) { onHeadChanged = std::move(callback); }

    HeroHeadsItemsLayer* getItemsLayer() const { return itemsLayer; }
    engine::Widget* getConfirmButton() const { return confirmButton; }
    Mode getMode() const { return mode; }

private:
    /// The confirm button is lit once a portrait is chosen.
    void update(float dt) override;

    std::function<void()> onHeadChanged;
    HeroHeadsItemsLayer* itemsLayer = nullptr;
    engine::Widget* backgroundPanel = nullptr;
    engine::Widget* bodyPanel = nullptr;
    engine::Widget* confirmButton = nullptr;
    Mode mode = kChangeHead;
    engine::ColorLayer* waitMask = nullptr;
    std::shared_ptr<AsyncImageLoader> imageLoader;
};
