#pragma once

#include <cstdint>
#include <string>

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

    /// Who stands behind the row, by the tab of `kind`: the alliance's flag in "Panel_group2", or the lord's portrait
    /// in "Panel_group1", fetched under the owner's name when it is an uploaded one. Both stay hidden for another tab.
    struct Holder {
        int32_t kind = 0;
        const std::string& flagBanner1;
        const std::string& flagBanner2;
        const std::string& flagBanner3;
        const std::string& customHead;
        int32_t head = 0;
    };
    void hideHolder();
    void showHolder(const Holder& holder, const char* owner);
    /// The same for a row of the lists, which carries these members under the same names.
    template <class Row>
    void showHolderOf(const Row& row, const char* owner) {
        showHolder({.kind = row.kind,
                    .flagBanner1 = row.flagBanner1,
                    .flagBanner2 = row.flagBanner2,
                    .flagBanner3 = row.flagBanner3,
                    .customHead = row.customHead,
                    .head = row.head},
                   owner);
    }

private:
    int32_t kind = 0;
    std::string customHead;
    bool withPortrait = false;
    bool pictureApplied = false;
};
