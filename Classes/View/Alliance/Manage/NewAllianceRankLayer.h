#pragma once

#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"

namespace engine {
class Widget;
}  // namespace engine

/// The alliance's privileges, a row each, with a mark under every rank that holds it.
class NewAllianceRankListLayer : public ScrollLayer {
public:
    static constexpr char kHeaderLayout[] = "new/league_main_09_administrate04_1";
    static constexpr char kRowLayout[] = "new/league_main_09_administrate05_1";
    static constexpr float kHeaderRoom = 60;
    static constexpr float kBottomRoom = 150;

    static NewAllianceRankListLayer* create() { return createScreen<NewAllianceRankListLayer>(); }
    bool init();
    bool onClick(engine::Touch* touch) override;

    engine::Widget* getHeader() const { return header; }
    const std::vector<engine::Widget*>& getRows() const { return rows; }

private:
    void addRows();

    engine::Widget* header = nullptr;
    std::vector<engine::Widget*> rows;
};

/// What each alliance rank may do: a read-only table of the rank table's privileges.
class NewAllianceRankLayer : public TouchChainMiddleLayer {
public:
    static NewAllianceRankLayer* create() { return createScreen<NewAllianceRankLayer>(); }
    bool init();
    bool onClick(engine::Touch* touch) override;

    NewAllianceRankListLayer* getList() const { return list; }

private:
    engine::Widget* root = nullptr;
    NewAllianceRankListLayer* list = nullptr;
};
