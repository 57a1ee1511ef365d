#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/ScrollLayer.h"

namespace engine {
class Widget;
}

/// The alliance's features at the foot of the alliance home, a row each with its icon, its name and, for some, a
/// badge with a count; a tap opens the feature's screen.
class NewAllianceListLayer : public ScrollLayer {
public:
    /// The features, each at its own place in the widget table whatever the order of the rows.
    enum Feature : int32_t {
        kNews = 0,
        kMonster,
        kShop,
        kComment,
        kResourceHelp,
        kReinforce,
        kHelp,
        kMembers,
        kWar,
        kSummary,
        kManage,
        kLeave,
        kFeatureCount
    };
    static constexpr float kRowHeight = 90;
    static constexpr float kListBottomBorder = 150;

    /// One row: the slot of its widget, its name's text key, its icon, and what a tap and a badge refresh do.
    struct AllianceListItem {
        engine::Widget** widget = nullptr;
        std::string name;
        std::string icon;
        std::function<void()> click;
        std::function<void()> refresh;
    };

    /// The height of what the home shows over the list, which the home writes before it makes the list.
    static int32_t listTopBorder;

    static NewAllianceListLayer* create() { return createScreen<NewAllianceListLayer>(); }
    ~NewAllianceListLayer() override;

    bool init();
    /// Builds every row anew, refreshes the badges and fits the scroll height to the rows.
    void updateList();
    void initItems();
    void updateItems();
    void resetItems();
    bool onClick(engine::Touch* touch) override;
    void update(float delta) override;

    const std::vector<AllianceListItem>& getItems() const { return items; }
    engine::Widget* getRow(Feature feature) const { return widgets[feature]; }

private:
    void addItem(Feature feature, const char* name, const char* icon, std::function<void()> click,
                 std::function<int32_t()> count = {});
    void fitHeight();

    std::vector<AllianceListItem> items;
    std::array<engine::Widget*, kFeatureCount> widgets{};
};
