#pragma once

#include <cstdint>
#include <memory>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

class ArmatureWidget;
class AsyncImageLoader;
class RechargeItemsTableViewLayer;

namespace engine {
class CallAction;
class ColorLayer;
class Texture;
}  // namespace engine

/// The store: the player's gold in its header, the list of gift bags and gold offers, and the hint that the list
/// scrolls, shown until the player has seen it once. It is also the way in to the purchase-extra page.
class RechargeLayer : public TouchChainMiddleLayer {
public:
    /// The hint takes every tap for this many frames of its animation.
    static constexpr int64_t kHintFrames = 37;

    static RechargeLayer* create() { return createScreen<RechargeLayer>(); }
    /// Runs the action when the player next closes the store, opening it if need be.
    static void setAfterCloseFuncCallback(engine::CallAction* action);
    ~RechargeLayer() override;

    bool init();
    /// Asks for the offers again; the first time, once the store's pictures have loaded.
    void updateRechargeList();
    /// Asks for the purchase-extra campaign, and opens its page when there is one.
    void updatePurchaseExList();
    void setAfterCloseFunc(engine::CallAction* action);

    bool onClick(engine::Touch* touch) override;
    bool touchesMoved(const engine::Touches& touches, engine::Event* event) override;
    void update(float seconds) override;
    bool hidesBottomMenu(bool revealed) override;
    bool hidesTopMenu(bool revealed) override;

    RechargeItemsTableViewLayer* getTableView() const { return tableView; }
    bool isHintShown() const;

private:
    void onExchangeListUpdated(engine::Payload payload);
    void onPurchaseCredited(engine::Payload payload);
    void onRechargeListArrived(engine::Payload payload);
    void onPurchaseExListUpdated(engine::Payload payload);
    void onImageDownloaded(engine::Payload payload);
    void loadingResourceFinished(engine::Texture* texture);
    void loadingResourceFinishedPEX(engine::Texture* texture);
    void addHeader();
    void requestRechargeList(bool afterPurchase = false);
    void requestPurchaseExList();
    void doUpdateRechargeList();
    void doUpdatePurchaseExList();
    void updateGold();
    void dismissHint();
    void close();

    RechargeItemsTableViewLayer* tableView = nullptr;
    engine::Widget* header = nullptr;
    engine::Widget* background = nullptr;
    engine::Widget* closeButton = nullptr;
    /// Takes the screen's taps while the offers are on their way.
    engine::Node* waitMask = nullptr;
    engine::ColorLayer* hintLayer = nullptr;
    std::shared_ptr<AsyncImageLoader> imageLoader;
    std::shared_ptr<AsyncImageLoader> imageLoaderPEX;
    bool imageLoaded = false;
    /// The list asked for lastly follows a purchase, not an opening: it keeps its place and logs no visit.
    bool refreshAfterPurchase = false;
    bool imageLoadedPEX = false;
    engine::Widget* hintTip = nullptr;
    engine::Widget* hintButton = nullptr;
    ArmatureWidget* hintArmature = nullptr;
    int64_t hintFrames = 0;
    engine::CallAction* afterClose = nullptr;
};
