#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Plugin/Value.h"
#include "Classes/View/Building/BuildingPanelRows.h"
#include "Engine/Core/NotificationCenter.h"

/// The gold mine's panel: the player's friends of the social network who also play, with their power, alliance, rank
/// and VIP level, and a gift of gold to one of them or to all, each friend again once a day. It links the account first
/// where it is not linked, and offers an invitation and the building's details.
class BuildingGoldMineLayer : public BankPanel {
public:
    static BuildingGoldMineLayer* create();
    ~BuildingGoldMineLayer() override;

    bool init();
    bool onClick(engine::Touch* touch) override;
    void updatePerSecond(float dt);

    void getFriendList();
    void updateMoreInfo();
    void updateGoldMine();

    void onGoldSendUpdated(engine::Payload payload);
    void onFBInviteSuccessed(engine::Payload payload);
    void onFBfriendInfoUpdated(engine::Payload payload);
    void onFBFriendsListUpdated(engine::Payload payload);

    const std::vector<engine::Widget*>& getFriendCells() const { return friendCells; }
    engine::Widget* getBottomBar() const { return bottomBar; }
    engine::Widget* getHeader() const { return header; }

private:
    /// Shows a cell ready for a gift, or waiting with the time left; whether it is ready.
    static bool applySendState(engine::Widget* cell);
    /// Sends gold to the friends, with the busy mark on the button that asked.
    void sendGold(const ValueVector& ids, engine::Widget* button);
    void fillInvitationCount();

    engine::Widget* header = nullptr;
    engine::Widget* bottomBar = nullptr;
    engine::Widget* emptyWidget = nullptr;
    std::vector<engine::Widget*> friendCells;
    std::map<std::string, ValueMap> facebookFriends;
    std::vector<ValueMap> friendRecords;
    float listHeight = 0;
};
