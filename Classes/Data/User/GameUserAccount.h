#pragma once

#include "Classes/Data/User/GameUser.h"

// Only GameUser's own sources see what its Account holds, so that the many includers of GameUser.h need not make
// these maps.

struct GameUser::Account {
    RecordMap<MarchQueue> marches;
    RecordMap<MarchQueue> lordQuestMarches;
    RecordMap<TrainingQueue> trainingQueues;
    RecordMap<TrapQueue> trapQueues;
    RecordMap<Item> items;
    RecordMap<Item> timedItems;
    RecordMap<BarrackData> troops;
    RecordMap<TrapData> traps;
    RecordMap<TechData> techs;
    RecordMap<ExchangeItemData> exchangeItems;
    RecordMap<BlacklistData> blacklist;
    RecordMap<LordInfo, std::string> lords;
    RecordMap<General, std::string> generals;
    RecordMap<UserCommentList, std::string> commentBoards;
    RecordMap<UserCommentList, std::string> commentThreads;
    std::shared_ptr<HospitalQueue> hospitalQueue;
    std::shared_ptr<HospitalData> hospital;
    std::shared_ptr<AuctionData> auction;
    std::shared_ptr<BlackMarketStatusData> blackMarketStatus;
    std::shared_ptr<VipData> vip;
};
