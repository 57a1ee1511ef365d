#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/UIWidget.h"

/// Who stands on one side of a war, as a war row shows it.
struct AllianceWarSide {
    std::string name;
    int32_t privilege = 0;
    int32_t vipStatus = 0;
    int32_t vipLevel = 0;
};

/// The children that show one side of a war: its caption, the name, the rank icon and the VIP icon.
struct AllianceWarSideParts {
    const char* caption = "Label_11";
    const char* name = "Label_12";
    const char* rankIcon = "Image_15";
    const char* vipIcon = "Image_16";
};

/// Fills one side of a war (by default as a war row names its children): the icons that apply stand one after the
/// other behind the caption, and the name after them.
void fillAllianceWarSide(engine::Widget* side, const AllianceWarSide& who, const AllianceWarSideParts& parts = {});
/// The attacker and the defender of a war, named behind their alliances' tags.
AllianceWarSide attackerOf(const AllianceWarData& war);
AllianceWarSide defenderOf(const AllianceWarData& war);

/// One row of the alliance war list: a war, with both sides, the troops gathered, its kind and the time left; or the
/// closing row under the wars, with the tip of an empty list and the button to the war hall.
class AllianceWarItemWidget : public UIWidget {
public:
    /// The war id of the closing row.
    static constexpr int32_t MORE_INFO_ID = 2147483647;
    static constexpr char kWarLayout[] = "new/league_main_07_league_war02_1";
    static constexpr char kInfoLayout[] = "new/league_main_07_league_war05_1";
    static constexpr float kRowHeight = 145;
    static constexpr float kInfoMinHeight = 75;

    static AllianceWarItemWidget* create() { return createScreen<AllianceWarItemWidget>(); }

    void onExit() override;
    bool init();

    void updateWarItem(int32_t index, int32_t warId, WarTag tag, bool infoButton);
    /// The bar of the time gone and the time left.
    void updateWarProgress();
    /// The height of the row: a war's, or for the closing row the rest of the list area below `index` wars.
    static float getHeight(int32_t index, int32_t warId);
    bool onClick(engine::Touch* touch);

    std::function<void(int32_t warId)> onWarItemClicked;
    std::function<void()> onMoreInfoClicked;

    int32_t getIndex() const { return index; }
    int32_t getWarId() const { return warId; }
    WarTag getTab() const { return tab; }
    engine::Widget* getWarPanel() const { return warPanel; }
    engine::Widget* getInfoPanel() const { return infoPanel; }

private:
    void updateInfoRow(bool infoButton);
    void updateWarRow();
    void fillDefender(const AllianceWarData& war);

    engine::Widget* warPanel = nullptr;
    engine::Widget* infoPanel = nullptr;
    int32_t index = 0;
    int32_t warId = 0;
    WarTag tab = WarTag::kAttack;
};
