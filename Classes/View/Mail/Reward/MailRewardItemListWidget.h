#pragma once

#include <string>
#include <vector>

#include "Classes/Plugin/Value.h"
#include "Classes/View/Mail/Report/ReportListWidgets.h"
#include "Classes/View/Toolkit/FlyWidgets.h"
#include "Engine/Core/Object.h"

/// The rewards of a system or tutorial mail, a row each: icon, quality frame, number badge, name and count. It hands
/// out floating copies of its icons for the flight of a collection.
class MailRewardItemListWidget : public ReportListSection {
public:
    static constexpr float kBaseHeight = 75;
    static constexpr float kRowStep = 45;
    static constexpr float kLowestY = 15;

    struct RewardRow {
        std::string icon;
        /// A language key or a finished text.
        std::string name;
        int32_t count = 0;
        /// Empty for none.
        std::string numberIcon;
        /// Below 0: no frame.
        int32_t quality = -1;
    };
    using Rows = std::vector<RewardRow>;

    static MailRewardItemListWidget* create() { return createScreen<MailRewardItemListWidget>(); }
    bool init();

    /// Shows the rows; the two leading strings are taken and not shown. `gray` dims the icons of collected rewards.
    void refreshShowInfo(const std::string& text, const std::string& key, const Rows& rows, bool gray);
    void refreshShowInfo(const std::string& text, const std::string& key, const ValueMap& rewardMap, bool gray);
    /// Copies of the icons, hidden, where the icons stand on the screen; they live until the next call.
    game::ui::FlyWidgets getFlyWidgets();

    /// The rows of a reward map as the server sends it: resource tiers under "rss", or else the five plain
    /// resources, then the items under "item"; sorted by icon, the greatest first.
    static Rows getRewardRows(const ValueMap& rewardMap);

    /// The rows go back to the pool as the list leaves the stage, and their icons with them: a list off the stage
    /// has nothing to fly.
    void onExit() override;

private:
    void showRow(engine::Widget* row, const RewardRow& reward, bool gray);

    game::ui::FlyWidgets flyWidgets;
    engine::RefVector<engine::Widget> flyCopies;
    game::ui::FlyWidgets iconWidgets;
};
