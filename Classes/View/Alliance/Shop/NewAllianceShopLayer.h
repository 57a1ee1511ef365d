#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"

class AsyncImagesLoader;

namespace engine {
class Payload;
}

/// The shop's three ways in: the member shop, the alliance's rack and the shop's history.
class NewAllianceShopListLayer : public ScrollLayer {
public:
    static constexpr char kEntryLayout[] = "new/league_main_01_shop02_1";

    struct SNASLLShopInfo {
        engine::Widget** widget = nullptr;
        std::string icon;
        std::string textKey;
        std::function<void()> action;
    };

    static NewAllianceShopListLayer* create() { return createScreen<NewAllianceShopListLayer>(); }
    bool init();
    bool onClick(engine::Touch* touch) override;
    void initItems();

    const std::vector<SNASLLShopInfo>& getEntries() const { return entries; }

private:
    std::vector<SNASLLShopInfo> entries;
    engine::Widget* memberShopWidget = nullptr;
    engine::Widget* rackWidget = nullptr;
    engine::Widget* historyWidget = nullptr;
};

/// The alliance shop's entry page: the lord's loyalty, and the ways into the shop.
class NewAllianceShopLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kHeaderLayout[] = "new/league_main_01_shop01_1";
    static constexpr float kHeaderRoom = 82;

    static NewAllianceShopLayer* create() { return createScreen<NewAllianceShopLayer>(); }
    bool init();
    bool onClick(engine::Touch* touch) override;

    /// Loads the pictures once, then shows the loyalty; a lord without an alliance sees the page alone.
    void updateShop();
    void loadingResourceFinished();
    void onMemberInfoUpdated(engine::Payload payload);
    void updateContribution();

    engine::Widget* getHeader() const { return header; }
    NewAllianceShopListLayer* getList() const { return list; }
    bool hasLoader() const { return loader != nullptr; }

private:
    engine::Widget* root = nullptr;
    engine::Widget* header = nullptr;
    engine::Widget* infoButton = nullptr;
    NewAllianceShopListLayer* list = nullptr;
    std::shared_ptr<AsyncImagesLoader> loader;
};
