#pragma once

#include "Classes/Config/Table.h"

class RewardContent;

/// One reward of a casino's chest.
class CasinoChestContent {
public:
    /// The server defines the codes.
    enum class Type : int32_t {};

    RECORD(CasinoChestContent);
    FIELD(Type, Type, "type");
    PROPERTY(std::shared_ptr<RewardContent>, RewardContent);

    void fromValueMap(const ValueMap& map);
};

/// The chest that opens after enough attacks in a casino.
class CasinoChest {
public:
    /// The server defines the codes.
    enum class Status : int32_t {};

    RECORD(CasinoChest);
    FIELD(Status, Status, "status");
    FIELD(int32_t, Times, "times");
    PROPERTY(std::vector<std::shared_ptr<CasinoChestContent>>, Contents);

    void fromValueMap(const ValueMap& map);
};

/// A casino and the player's progress in it, as the server sends them.
class CasinoDesc : public TableRow<CasinoDesc> {
public:
    static constexpr TableSource kTable{.name = "casino", .loading = Loading::Preloaded};

    enum Model : int32_t { kBasic = 0, kAdvanced = 1, kSenior = 2 };
    /// `getType` of a timed event, with countdowns.
    static constexpr int32_t kTimedEvent = 1;

    RECORD(CasinoDesc);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Type, "type");
    FIELD(double, CostBasic, "cost_basic");
    FIELD(double, CostAdvance, "cost_advance");
    FIELD(double, CostSenior, "cost_senior");
    FIELD(int32_t, TypeChip, "type_chip");
    FIELD(int32_t, Group, "group");
    FIELD(int32_t, Order, "order");
    FIELD(int64_t, ReadyTime, "ready_time");
    FIELD(int64_t, StartTime, "start_time");
    FIELD(int64_t, EndTime, "end_time");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Description, "description");
    FIELD(std::string, Image, "image");
    FIELD(std::string, Background, "background_new");
    FIELD(std::string, JsonBasic, "json_basic_new");
    FIELD(std::string, JsonAdvance, "json_advance_new");
    FIELD(std::string, JsonSenior, "json_senior_new");
    FIELD(std::string, BackgroundPos, "casino_background_pos");
    FIELD(std::string, ArmaturePos, "casino_armature_pos");
    FIELD(int32_t, Status, "status");
    FIELD(int32_t, Model, "model");
    FIELD(int32_t, TimesMax, "times_max");
    FIELD(int32_t, Times, "times");
    FIELD(std::string, IconChip, "icon_chip");
    FIELD(int32_t, PrizeBasic, "prize_basic");
    FIELD(int32_t, PrizeAdvance, "prize_advance");
    FIELD(int32_t, PrizeSenior, "prize_senior");
    FIELD(int32_t, BuildingId, "building_id");
    FIELD(std::string, JsonMonster, "json_monster");
    PROPERTY(std::shared_ptr<CasinoChest>, CasinoChest);

    void fromValueMap(const ValueMap& row);

    double getCost() const { return ofModel(CostBasic_, CostAdvance_, CostSenior_); }
    std::string getJson() const { return ofModel(JsonBasic_, JsonAdvance_, JsonSenior_); }
    int32_t getPrizeId() const { return ofModel(PrizeBasic_, PrizeAdvance_, PrizeSenior_); }

    static void loadCasinoDesc() { table().load(); }
    static void addCasinoDesc(const ValueMap& row) { table().add(row); }
    /// Replaces all the casinos by the reply's.
    static void addCasinoDescs(const ValueMap& reply);
    static Ptr getCasinoDesc(int32_t id) { return table().find(id); }
    static List getCasinoDescs() { return sortedBy(table().list(), &CasinoDesc::getOrder); }

private:
    template <class T>
    T ofModel(const T& basic, const T& advanced, const T& senior) const {
        if (Model_ == kAdvanced) return advanced;
        return Model_ == kSenior ? senior : basic;
    }
};

/// A pool of casino prizes with their odds.
class CasinoPrizeDesc : public TableRow<CasinoPrizeDesc> {
public:
    static constexpr TableSource kTable = kPushedTable;

    RECORD(CasinoPrizeDesc);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, ItemBox, "item_box");
    FIELD(std::string, OddsBox, "odds_box");
    FIELD(std::string, NumBox, "num_box");

    // Entry i of each belongs to prize i. The odds are percents.
    std::vector<int32_t> itemList;
    std::vector<std::string> oddsList;
    std::vector<int32_t> numList;

    void fromValueMap(const ValueMap& row);

    static void addCasinoPrizeDesc(const ValueMap& row) { table().add(row); }
    /// Replaces all the pools by the reply's.
    static void addCasinoPrizeDescs(const ValueMap& reply);
    static Ptr getCasinoPrizeDesc(int32_t id) { return table().find(id); }
    static List getCasinoPrizeDescs() { return table().list(); }
};
