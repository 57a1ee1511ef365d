#pragma once

#include <memory>
#include <vector>

#include "Classes/Config/Alliance/AllianceManageConfig.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"

namespace engine {
class Widget;
}  // namespace engine

/// The rows of the management menu: the released entries that the player's rank sees, in their order; a tap hands
/// the entry's key to the alliance controller, which opens its screen.
class NewAllianceManageListLayer : public ScrollLayer {
public:
    static constexpr char kRowLayout[] = "new/league_main_09_administrate01_1";
    static constexpr float kRowHeight = 75;
    static constexpr float kBottomMargin = 150;

    static NewAllianceManageListLayer* create() { return createScreen<NewAllianceManageListLayer>(); }
    bool init();
    bool onClick(engine::Touch* touch) override;

    const std::vector<engine::Widget*>& getRows() const { return rows; }

private:
    std::vector<engine::Widget*> rows;
    AllianceManageConfig::List configs;
    float resourceBarHeight = 0;
    float bottomMargin = kBottomMargin;
};

/// The officers' entry to the alliance settings.
class NewAllianceManageLayer : public TouchChainMiddleLayer {
public:
    static NewAllianceManageLayer* create() { return createScreen<NewAllianceManageLayer>(); }
    bool init();
    bool onClick(engine::Touch*) override { return false; }

    NewAllianceManageListLayer* getList() const { return list; }

private:
    NewAllianceManageListLayer* list = nullptr;
    engine::Widget* background = nullptr;
};
