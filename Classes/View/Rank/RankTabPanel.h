#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "Classes/Config/RankDesc.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/BusyNotifications.h"

class RankCategoryTableViewLayer;

namespace engine {
class ColorLayer;
class Widget;
}  // namespace engine

/// What both leaderboard category screens are made of: the panel's frame, the header with the lords' and the
/// alliances' tabs, the category table under it, and the mask that takes the taps while the first places load.
class RankTabPanel : public TouchChainMiddleLayer {
public:
    static constexpr char kHeaderLayout[] = "new/ranking_new_01_1";

    /// Both captions of a tab, the one it wears when chosen and the other.
    void setTabName(engine::Widget* tabPanel, const std::string& key);
    /// Lights the chosen tab.
    void updateTab();

    RankTab getTab() const { return tab; }
    bool isLoading() { return isBusy(this); }
    RankCategoryTableViewLayer* getCategoryTable() const { return categoryTable; }
    engine::Widget* getTabPanel(RankTab which) const { return tabPanels[static_cast<size_t>(which)]; }

protected:
    /// The frame, the titled header with its captioned tabs, the table (`listBottom` above the lower edge) and the
    /// hidden mask.
    bool initPanel(const std::string& titleKey, const std::string& playersKey, const std::string& alliancesKey);
    /// The tab under the touch, if any.
    std::optional<RankTab> tappedTab(const engine::Touch* touch) const;
    /// Chooses the tab and starts the wait for its first places, unless one is on its way: false then.
    bool startLoading(RankTab chosen, const BusyNotifications& wait);
    /// The height that the header and the top bar leave.
    float listTop() const;

    engine::Widget* rootWidget = nullptr;
    engine::Widget* headerWidget = nullptr;
    std::array<engine::Widget*, 2> tabPanels{};
    RankCategoryTableViewLayer* categoryTable = nullptr;
    engine::ColorLayer* dimMask = nullptr;
    RankTab tab = RankTab::Player;
};
