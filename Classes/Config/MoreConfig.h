#pragma once

#include "Classes/Config/Table.h"
#include "Classes/Constants/Hook.h"

/// An entry of the "more" menu. Its key selects what it does.
class MoreConfig : public TableRow<MoreConfig> {
public:
    enum Action : int32_t {
        kYearRanks = 10,
        kLimitInvite = 20,
        kRecallFriends = 30,
        kRecallReward = 40,
        kHelp = 100,
        kFeedback = 200,
        kAccount = 300,
        kAnnals = 320,
        kProfile = 400,
        kHero = 500,
        kAcademy = 600,
        kBarracks = 700,
        kForge = 800,
        kWall = 900,
        kCasino = 1000,
        kGoldMine = 1100,
        kGoldStore = 1200,
        kMarches = 1300,
        kOptions = 1400,
        kLanguage = 1410,
        kRanks = 1500,
        kNews = 1600,
        kNotifications = 1700,
        kSearch = 1800,
        kBlacklist = 1900,
        kGiftCode = 1910,
        kEditCity = 2000,
        kTerms = 2100,
        kPrivacy = 2200,
        kVideo = 2300,
        kChangeServer = 9000,
        kRestart = 9100,
        kMiniGame = 9200,
    };

    static constexpr TableSource kTable{.name = "more", .required = "id"};

    RECORD(MoreConfig);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Icon, "icon");
    FIELD(std::string, Name, "name");
    FIELD(int32_t, Order, "order");
    FIELD(int32_t, Key, "key");

    bool isShow() const;
    /// False while the building that the entry leads to is missing.
    bool isActive() const;
    void doWhenClick() const;
    /// The building type that an entry leads to, or 0.
    static int32_t buildingOf(int32_t key);

    static void loadMoreConfig() { table().load(); }
    static void addMoreConfig(const ValueMap& row, bool replace) { table().addOrRefill(row, replace); }
    static Ptr getMoreConfig(int32_t id) { return table().find(id); }
    /// The released entries that are shown, in their order.
    static List getMoreConfigs();
};

/// What selecting an entry does, a flow across screens that the controllers' floor gives
/// (Controller/MoreEntryFlow.cpp). False when the selection stopped short.
struct MoreEntrySelected : Hook<MoreEntrySelected, bool(const MoreConfig& entry)> {};
