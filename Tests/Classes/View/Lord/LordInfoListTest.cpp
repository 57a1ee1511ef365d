// The information list of a lord's page: titles, yearly ranks and camps of the lord shown, the city's buffs on the
// player's own page, and the statistics by tab, with the values written as their kind asks.

#include "Classes/Config/Effect/CityBuffDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/PlayerStatsConfig.h"
#include "Classes/Config/ReleasedIds.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Lord/LordInfoTableViewLayer.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

using Row = BoostItemWidget;

// Writes a row as one string, so a whole page can be compared as a list of strings. A trailing "*"
// stands for the alternate stripe, and a row type not handled here gives "?", which makes the
// comparison fail.
std::string describe(const Row::Info& info) {
    switch (info.type) {
        case Row::Type::Title: return "[" + info.title + "]";
        case Row::Type::Item: return info.name;
        case Row::Type::ItemWithValue: return info.name + "=" + info.value + (info.alternate ? "*" : "");
        case Row::Type::KingdomWarTitle: return "kingdom " + info.title + "@" + info.value;
        case Row::Type::BpBoardTitle: return "board " + std::to_string(info.boardId);
        case Row::Type::YearRank: return "rank " + info.value;
        case Row::Type::EventCamp: return "camp " + info.value;
        default: return "?";
    }
}

class LordInfoListTest : public test::AllianceViewTest {
protected:
    // Texts, statistic rows and released ids are all in place before the list is created in the
    // last line.
    LordInfoListTest() {
        LanguageConfig::getInstance()->loadText(
            "135073=Unranked\n160008=Buffs of {0}\n160009=Buff: {0}\n160010={0} left\n160308=Lasting\n"
            "160018=No buff\nli_shield=Shield\n",
            true);
        // Each tuple holds the tab's name and order, then the row's name, its order in the tab,
        // the key of its figure in the reply and the lock. Rows 4 and 5 are locked, and row 4 is
        // alone in its tab, so that tab has nothing to show where locked rows are left out.
        const std::pair<int32_t, std::tuple<const char*, int32_t, const char*, int32_t, const char*, int32_t>> stats[] =
            {
                {1, {"li_battle", 1, "li_rank", 1, "rank_kills", 0}},
                {2, {"li_battle", 1, "li_rate", 2, "win_rate", 0}},
                {3, {"li_battle", 1, "li_kills", 3, "kills", 0}},
                {4, {"li_secret", 2, "li_gold", 1, "gold", 1}},
                {5, {"li_battle", 1, "li_hidden", 4, "hidden", 1}},
            };
        ValueVector released;
        for (const auto& [id, row] : stats) {
            const auto& [typeName, typeOrder, name, order, key, lock] = row;
            PlayerStatsConfig::addPlayerStatsConfig({{"id", id},
                                                     {"type_name", typeName},
                                                     {"type_order", typeOrder},
                                                     {"name", name},
                                                     {"order", order},
                                                     {"key", key},
                                                     {"lock", lock}},
                                                    true);
            released.emplace_back(id);
        }
        ReleasedIds::set(Released::PlayerStats, released);
        list = add(LordInfoTableViewLayer::create());
    }

    // Entries in extra are written last, so they replace a default of the same key. The nickname
    // depends on whether the uid is the player's own.
    void lordReply(const std::string& uid, ValueMap extra = {}) {
        ValueMap reply{{"target_id", uid}, {"nickname", uid == me() ? "Aldric" : "Brann"}};
        for (auto& [key, value] : extra) reply[key] = value;
        GameUser::getInstance()->addLordInfo(reply);
    }
    static std::string me() { return GameUser::getInstance()->getId(); }

    // Reads the rows as they are at the moment of the call, so it has to follow the
    // updateLordInfo() whose result is checked.
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (const Row::Info& info : list->getRows()) out.push_back(describe(info));
        return out;
    }

    LordInfoTableViewLayer* list = nullptr;
};

// The title with title_type 0 becomes a kingdom row made of its kingdom_title and server, 3 and
// 12. The one with title_type 7 becomes a board row numbered by that type, not by its
// kingdom_title 8. Figures are written by kind: 1234 as 1,234 and the rate 12.5 as 12.50.
TEST_F(LordInfoListTest, AnotherLordsPageShowsHisTitlesAndOnlyTheStatisticsThatAreNotLocked) {
    ValueMap statistics{{"rank_kills", 1234}, {"win_rate", 12.5}, {"kills", 12500}, {"gold", 9}};
    lordReply("other",
              {{"statistics", statistics},
               {"kingdom_titles",
                ValueVector{Value(ValueMap{{"kingdom_title", 3}, {"world_server_id", 12}, {"title_type", 0}}),
                            Value(ValueMap{{"kingdom_title", 8}, {"world_server_id", 12}, {"title_type", 7}})}}});
    list->updateLordInfo("other");
    // No buffs on another lord's page; the secret tab has only a locked row, so no title either.
    EXPECT_EQ(shown(), (std::vector<std::string>{"kingdom 3@12", "board 7", "[li_battle]", "li_rank=1,234*",
                                                 "li_rate=12.50", "li_kills=12,500*"}));

    // A rank of 0 reads as Unranked. The empty title list removes both title rows, so index 1 is
    // now the first statistic and four rows remain: the tab's title and its three open statistics.
    statistics["rank_kills"] = 0;
    lordReply("other", {{"statistics", statistics}, {"kingdom_titles", ValueVector{}}});
    list->updateLordInfo("other");
    EXPECT_EQ(shown()[1], "li_rank=Unranked*");
    EXPECT_EQ(list->numberOfCellsInTableView(nullptr), 4);

    // Without a record of the lord the rows stay.
    list->updateLordInfo("nobody");
    EXPECT_EQ(list->getRows().size(), 4U);
}

// The reply carries only gold, yet the own page lists every statistic: a missing figure counts as
// 0, which a rank shows as Unranked and the rate as a plain 0. The heading 160007 appears as its
// bare key, as the fixture loads no text for it.
TEST_F(LordInfoListTest, TheOwnPageShowsTheCityBuffsAndTheLockedStatistics) {
    lordReply(me(), {{"statistics", ValueMap{{"gold", 9}}}});
    list->updateLordInfo(me());
    EXPECT_EQ(shown(),
              (std::vector<std::string>{"[160007]", "Buffs of Aldric", "No buff", "[li_battle]", "li_rank=Unranked*",
                                        "li_rate=0", "li_kills=0*", "li_hidden=0", "[li_secret]", "li_gold=9*"}));

    // The buff's name is found through its status: "1300" here matches the buff_type 1300 of the
    // three buffs below.
    CityBuffDesc::addCityBuffDesc({{"id", 1}, {"name", "li_shield"}, {"status", "1300"}});
    // The client's clock and the difference to the server's are in milliseconds, while the buffs'
    // start and end times are in seconds.
    const int64_t now = (client_timestamp() + GameUser::getInstance()->getTimeDiff()) / 1000;
    auto& effects = *EffectDataManager::getInstance();
    // Three ends for the same kind of buff: one hour ahead is shown as a countdown, 315360000
    // seconds (3650 days) ahead as Lasting, and one second ago not at all.
    effects.addCityBuffData({{"id", 1}, {"buff_type", 1300}, {"starttime", now - 1}, {"endtime", now + 3600}});
    effects.addCityBuffData(
        {{"id", 2}, {"buff_type", 1300}, {"starttime", now - 1}, {"endtime", now + 315360000}});
    effects.addCityBuffData({{"id", 3}, {"buff_type", 1300}, {"starttime", now - 9}, {"endtime", now - 1}});
    const auto buffs = list->getCityBuffInfos();
    // Two heading rows and the two running buffs; the assert also guards the indexes 2 and 3
    // below. The pattern takes an hour digit of 0 or 1, since the hour left may already have
    // ticked from 1:00:00 to 0:59:59.
    ASSERT_EQ(buffs.size(), 4U);
    // The first buff row is unstriped; the passed buff is not listed.
    EXPECT_THAT(describe(buffs[2]), testing::MatchesRegex("Buff: Shield=0[01]:[0-9]{2}:[0-9]{2} left"));
    EXPECT_EQ(describe(buffs[3]), "Buff: Shield=Lasting*");
}

TEST_F(LordInfoListTest, YearlyRanksAndCampsAreTakenOnlyFromAReplyForTheLordShown) {
    GameUser& user = *GameUser::getInstance();
    lordReply("other");
    // The rank row shows the image_resource_id, 501, and not the rank 2. Ranks and camps are each
    // stored next to the id of the lord they were asked for, and both owners have to match the
    // lord shown.
    user.setYearUserRanks({Value(ValueMap{{"type", 1}, {"rank", 2}, {"image_resource_id", 501}})});
    user.setYearUserRanksOwner("other");
    user.setMyCamps({Value(4)});
    user.setMyCampsOwner("other");
    list->updateLordInfo("other");
    EXPECT_EQ(shown(), (std::vector<std::string>{"rank 501", "camp 4"}));

    // The ranks and camps of "other" are still stored, but their owner no longer matches. This
    // reply has no titles or statistics either, so the page ends up with no rows.
    lordReply("third");
    list->updateLordInfo("third");
    EXPECT_TRUE(shown().empty());
}

}  // namespace
