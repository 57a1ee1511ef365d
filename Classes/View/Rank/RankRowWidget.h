#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/Rank/RankRows.h"
#include "Classes/View/Widget/UIWidget.h"

namespace engine {
class Touch;
}  // namespace engine

/// What the leaderboard's rows and cards share: a layout that gives them their size, hung by the lower-left corner,
/// that answers a tap on itself; and, on the large rows and the cards, the portrait of the lord or the flag of the
/// alliance behind them.
class RankRowWidget : public UIWidget {
public:
    ~RankRowWidget() override;

    /// Shows the uploaded portrait once it has been stored, then stops asking.
    void doRefreshUISecs(float seconds);
    bool isPictureApplied() const { return pictureApplied; }

protected:
    /// Loads the layout and takes its size. A row that shows a portrait looks for the uploaded one from then on.
    bool initRow(const char* layout, bool withPortrait = false);
    /// Whether the touch lies on the loaded layout.
    bool tapped(engine::Touch* touch) const;

    /// Who stands behind the row, by the tab of the holder's kind: the alliance's flag in "Panel_group2", or the
    /// lord's portrait in "Panel_group1", fetched under the owner's name when it is an uploaded one. Both stay hidden
    /// for another tab.
    void hideHolder();
    void showHolder(const game::rank::Holder& holder, const char* owner);

private:
    int32_t kind = 0;
    std::string customHead;
    bool withPortrait = false;
    bool pictureApplied = false;
};
