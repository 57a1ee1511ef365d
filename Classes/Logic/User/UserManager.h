#pragma once

#include "Classes/Logic/FeatureManager.h"

/// Sends the player's general requests: items and boosts, the store, the bank and the black market, the profile and
/// settings, chat, contacts and comments, quests, activities and mini-games, and the lord's skills, heroes and
/// research.
class UserManager : public FeatureManager<UserManager> {
public:
    void init();
};
