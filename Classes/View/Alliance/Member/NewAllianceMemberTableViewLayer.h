#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/Alliance/Member/AllianceMemberRows.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Core/NotificationCenter.h"

class NewAllianceMemberLayer;

namespace engine {
class ColorLayer;
}

/// The scrolling list of the member screen: the members of an alliance by rank, the leader first and each rank's
/// strongest first. What a row's button does depends on the mode: the member window, a reinforcement, or resources.
class NewAllianceMemberTableViewLayer : public TableViewLayer {
public:
    enum Mode : int32_t { Normal = 0, Reinforce = 1, ResourceHelp = 2 };
    static constexpr float kBottomBorder = 150;
    static constexpr float kCellHeight = 104;

    static NewAllianceMemberTableViewLayer* create() { return createScreen<NewAllianceMemberTableViewLayer>(); }
    ~NewAllianceMemberTableViewLayer() override;

    bool init();
    bool onClick(engine::Touch* touch) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;

    /// Asks for the members and shows them when they come; nothing while an earlier request waits.
    void updateMembers(int32_t mode, const std::string& allianceId, float topBorder);
    void showMemberWindow(const std::string& memberId);
    void showMemberSettingWindow(const std::string& memberId);
    void showReinforceWindow(const std::string& memberId);
    void showResourceHelpWindow(const std::string& memberId);
    NewAllianceMemberLayer* getMemberLayer();

    void onItemClicked(engine::Widget* rowLayout);
    void onItemSettingClicked(engine::Widget* rowLayout);

    int32_t getMode() const { return mode; }
    const std::string& getAllianceId() const { return allianceId; }
    const std::vector<AllianceMemberTableInfo>& getRows() const { return rows; }
    engine::ColorLayer* getMask() const { return mask; }

private:
    void onMemberListUpdated(engine::Payload payload);
    void onTransferLeadershipUpdated(engine::Payload payload);
    void doUpdateMembers(const std::string& id);

    engine::ColorLayer* mask = nullptr;
    std::string allianceId;
    std::vector<AllianceMemberTableInfo> rows;
    int32_t mode = Normal;
    bool loadedOnce = false;
};
