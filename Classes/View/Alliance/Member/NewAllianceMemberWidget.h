#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/UIWidget.h"

struct AllianceMemberTableInfo;
class AllianceMember;

namespace engine {
class NineSlice;
}

/// One row of the member list: the header of a rank (its icon and name) or one member (name, power, whether and since
/// when the member is away, the row's button and, on the player's own row, the button of the online-status setting).
class NewAllianceMemberWidget : public UIWidget {
public:
    static constexpr char kHeaderLayout[] = "new/league_main_06_leaguer_1";
    static constexpr char kMemberLayout[] = "new/league_main_03_Resource_help04_1";
    static constexpr float kRowWidth = 640;
    static constexpr float kHeaderHeight = 65;
    static constexpr float kMemberHeight = 51;
    static constexpr float kEdgeHeight = 8;
    /// Where the power stands when the online state is not shown.
    static constexpr float kPowerShift = 80;
    /// The member id of a header, which is no member's.
    static constexpr char kHeaderId[] = "-1";

    using Callback = std::function<void(engine::Widget* rowLayout)>;

    static NewAllianceMemberWidget* create() { return createScreen<NewAllianceMemberWidget>(); }
    ~NewAllianceMemberWidget() override;

    void onExit() override;
    bool init();

    void updateMember(const AllianceMemberTableInfo& row);
    void updateTop(const AllianceMemberTableInfo& row);
    void updateItem(const AllianceMemberTableInfo& row);
    /// Whether the row takes the tap: a header does; a member row passes it on after running its button.
    bool onClick(engine::Touch* touch);

    Callback clickCallback;
    Callback settingCallback;
    /// The list's mode (`NewAllianceMemberTableViewLayer::Mode`).
    int32_t mode = 0;

    engine::Widget* getHeaderLayout() const { return headerLayout; }
    engine::Widget* getMemberLayout() const { return memberLayout; }
    engine::NineSlice* getBackground() const { return background; }
    engine::NineSlice* getBottomEdge() const { return bottomEdge; }
    const std::string& getMemberId() const { return memberId; }

private:
    void showBackground(const AllianceMemberTableInfo& row);
    void showOnlineState(const AllianceMember& member);
    /// Whether the member keeps the online state from a viewer of the player's rank.
    bool isOnlineWithheld(const AllianceMember& member) const;
    void shiftPowerOnce();

    engine::Widget* headerLayout = nullptr;
    engine::Widget* memberLayout = nullptr;
    engine::NineSlice* background = nullptr;
    engine::NineSlice* bottomEdge = nullptr;
    std::string allianceId;
    int32_t rank = -1;
    std::string memberId;
    bool powerShifted = false;
};
