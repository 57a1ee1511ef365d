#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Constants/Hook.h"
#include "Classes/Plugin/Value.h"

/// What the platform facades ask of the game and hand to it, which stands on the floors above: the player's names and
/// standing, the texts of keys and the feature switches, and what the device keeps for the player.
/// `Logic/GameCalls.cpp` gives them.
namespace facade {

// The player
struct PlayerId : Hook<PlayerId, std::string()> {};
struct PlayerName : Hook<PlayerName, std::string()> {};
struct PlayerServerId : Hook<PlayerServerId, int32_t()> {};
/// What support tags a conversation with.
struct SupportStanding {
    double purchaseSum = 0;
    int32_t worldServerId = 0;
    int32_t originalServerId = 0;
};
struct Standing : Hook<Standing, SupportStanding()> {};

// The tables
struct TextOf : Hook<TextOf, std::string(const std::string& key)> {};
/// The numbers of a feature switch that is open, empty when it is closed or missing.
struct OpenFeatureNumbers : Hook<OpenFeatureNumbers, std::vector<int32_t>(const std::string& feature)> {};

// What the device keeps, and the events that change it
struct EnvironmentSetting
    : Hook<EnvironmentSetting, std::string(const std::string& productionKey, const std::string& testKey)> {};
struct KeepAdid : Hook<KeepAdid, void(const std::string& adid)> {};
struct KeepIdfa : Hook<KeepIdfa, void(const std::string& idfa)> {};
struct KeepPushToken : Hook<KeepPushToken, void(const std::string& token)> {};
struct KeepAttribution : Hook<KeepAttribution, void(const std::string& info)> {};
/// A purchase's payload, kept until the store's receipt is sent.
struct PurchaseStarted : Hook<PurchaseStarted, void(const std::string& payload)> {};
/// A Facebook profile has come: its "user_id" links the account, its "myfbname" and "mypic" are kept.
struct FacebookProfile : Hook<FacebookProfile, void(const ValueMap& profile)> {};
/// A friend invitation went out; the server hears of the request.
struct FacebookInviteSent : Hook<FacebookInviteSent, void(const std::string& requestId)> {};
/// The requests that the player has, by their ids.
struct FacebookRequests : Hook<FacebookRequests, void(const ValueVector& requestIds)> {};
struct UserValueMap : Hook<UserValueMap, ValueMap(const std::string& name)> {};
struct KeepUserValueMap : Hook<KeepUserValueMap, void(const std::string& name, const ValueMap& map)> {};

}  // namespace facade
