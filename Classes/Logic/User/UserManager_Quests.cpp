/*
 * Sends the requests for quests, the battle pass, prizes, wheels, calendars, the puzzle game and
 * the tame-bull event. Nearly all are a command with the caller's arguments under its keys, and no
 * progress is held here. Two need more work: the puzzle result is signed with an MD5 digest before
 * it goes, and the tame-bull status picks its key by type and may be dropped if its text is not a
 * number. Answers are not handled in these methods.
 */
#include <charconv>
#include <optional>

#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/MD5.h"
#include "Secrets.h"

namespace {

// The tame-bull status types 0 and 1 carry a position, and type 2 a guide step.
constexpr int32_t kLastPositionType = 1;
constexpr int32_t kGuideType = 2;

/// A whole decimal number, or nothing.
std::optional<int32_t> parseDecimal(const std::string& text) {
    // Stays 0 if nothing is parsed, but that 0 does not get out, because the check below returns
    // nothing on an error.
    int32_t number = 0;
    // from_chars ignores the locale, skips no leading blanks and takes no plus sign, so " 7" and
    // "+7" are refused while "-7" is read.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The end must be the end of the text: "12a" parses 12 without an error but stops at the "a"
    // and is refused. Empty text and numbers beyond 32 bits, such as 99999999999, are refused as
    // well.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return number;
}

}  // namespace

void UserManager::doGetQuestList() { send("gql"); }

void UserManager::doQuestClaimReward(int32_t questDetailId) { send("gcr", {{"quest_detail_id", questDetailId}}); }

void UserManager::doDailyQuestCompleted(int32_t id) { send("dqc", {{"id", id}}); }

// Same key as the VIP claim below; the command decides which of the two rewards is asked for.
void UserManager::doDailyQuestReward(int32_t id) { send("dqr", {{"id", id}}); }

void UserManager::doDailyQuestRewardVip(int32_t id) { send("dqrbvf", {{"id", id}}); }

void UserManager::doGetDailyQuestList() { send("gdql"); }

void UserManager::doRefreshDailyQuest(int32_t type) { send("rdq", {{"type", type}}); }

void UserManager::doStartDailyQuest(int32_t id) { send("sdq", {{"id", id}}); }

void UserManager::doGetChapterQuestList() { send("gcql"); }

void UserManager::doGetChapterQuestReward(int32_t id) { send("cqdr", {{"id", id}}); }

void UserManager::doGetBattlePassInfo() { send("gbp"); }

// Both arguments go unchecked, and the ranking asked for depends on the pair.
void UserManager::doGetBattlePassRankList(int32_t leaderType, int32_t rankDateType) {
    send("gbprl", {{"leader_type", leaderType}, {"rank_date_type", rankDateType}});
}

void UserManager::doBuyBpShopItem(int32_t shopId, int32_t nums) { send("bbpi", {{"shop_id", shopId}, {"nums", nums}}); }

void UserManager::doGetBpTaskReward(int32_t id) { send("bpqr", {{"id", id}}); }

void UserManager::doGetBpLevelReward() { send("bplr"); }

void UserManager::doGetOnlinePrizeReward() { send("gopr"); }

void UserManager::doPrizeComplete() { send("opc"); }

void UserManager::doGetSecretPrizeReward(int32_t secretPrizeId) { send("gspr", {{"secret_prize_id", secretPrizeId}}); }

// rollTen is an int that is passed through as given, not a bool, so the caller chooses the number
// that is sent.
void UserManager::doRollZhuanpan(int32_t mode, int32_t rollTen) { send("zr", {{"mode", mode}, {"roll_ten", rollTen}}); }

void UserManager::doResetZhuanpan() { send("rzhrm"); }

void UserManager::doGetTreasureInfo() { send(cmd::kGetTreasureInfo); }

void UserManager::doRollTreasure(int32_t mode) { send("tr", {{"mode", mode}}); }

void UserManager::doGetTreasureLuckLog() { send("gtll"); }

void UserManager::doGetTreasureTimesReward(int32_t rewardIndex) { send("gttr", {{"reward_index", rewardIndex}}); }

void UserManager::doGetChristmasTreeInfo() { send("gcti"); }

void UserManager::doGetChristmasTreeReward() { send("ctr"); }

void UserManager::doGetCheckinData() { send("gc"); }

// Needs both ids, whereas unlocking below takes the calendar's id alone.
void UserManager::doGetCalendarReward(int32_t calendarId, int32_t paraId) {
    send("car", {{"calendar_id", calendarId}, {"para_id", paraId}});
}

void UserManager::doUnlockCalendar(int32_t calendarId) { send("cu", {{"calendar_id", calendarId}}); }

void UserManager::doSetCityMiniEventSt(int32_t eventId, int32_t eventStatus) {
    send("scmes", {{"event_id", eventId}, {"event_status", eventStatus}});
}

void UserManager::doGetCityMiniEventInfo() { send("gcmei"); }

void UserManager::doGetFreeEnergyReward() { send("gfer"); }

void UserManager::doGetBeastUnlockQuestList() { send("gbuq"); }

void UserManager::doGetBeastUnlockQuestReward(int32_t id) { send("dbuqr", {{"id", id}}); }

// Signs the result: the secret, puzzle, time and timestamp are joined in a fixed order and hashed.
// Puzzle 3, time 40 and timestamp 1000 end the text with "&ps=3&pt=40&t=1000". Changing a name,
// the order or a number's format changes the digest, so both sides must agree on the text.
void UserManager::doFinishPuzzleGame(int32_t puzzleSelectId, int32_t passTime, int64_t timestamp, int32_t mapId) {
    // The map is not signed.
    const MD5 signature(
        fmt::format("k={}&ps={}&pt={}&t={}", secrets::kPuzzleSecret, puzzleSelectId, passTime, timestamp));
    // The signed values are sent exactly as they were hashed, with the digest under "s", so that
    // the digest can be computed again from the request. The secret itself stays out of it.
    send("pgr", {{"puzzle_select_id", puzzleSelectId},
                 {"pass_time", passTime},
                 {"timestamp", timestamp},
                 {"s", signature.md5()},
                 {"map_id", mapId}});
}

void UserManager::doGetPuzzleGameReward(int32_t puzzleSelectId) {
    send("gpgd", {{"puzzle_select_id", puzzleSelectId}});
}

void UserManager::doGetPuzzleGameRank(int32_t puzzleSelectId, const std::string& targetRank) {
    ValueMap params{{"puzzle_select_id", puzzleSelectId}};
    // An empty rank leaves the key out altogether instead of sending an empty text.
    if (!targetRank.empty()) params.emplace("target_rank", targetRank);
    send("gpgr", std::move(params));
}

void UserManager::doGetTameBullOXDataInfo() { send("goi"); }

// The meaning of `value` follows the type: 0 and 1 send it as text under "pos", 2 sends it as a
// number under "guide", and another type, such as 3, sends the type alone and ignores the value.
void UserManager::doCatchTameBullOXMode(int32_t type, const std::string& value) {
    ValueMap params{{"type", type}};
    // The lower bound matters: without it a type of -1 would be sent with a position.
    if (type >= 0 && type <= kLastPositionType) {
        params.emplace("pos", value);
    } else if (type == kGuideType) {
        const auto guide = parseDecimal(value);
        // A guide step that is no whole number cancels the request; "4" is sent as 4, while "4x"
        // sends nothing and the caller is not told.
        if (!guide) return;
        params.emplace("guide", *guide);
    }
    send("sots", std::move(params));
}

void UserManager::doAfterTameBullOXTraining(int32_t trainType) { send("ot", {{"train_type", trainType}}); }

void UserManager::doAfterTameBullOXProductResource(int32_t proResource) {
    send("sopr", {{"pro_resource", proResource}});
}

void UserManager::doGetHarvestTameBullOXReward() { send("or"); }

void UserManager::doGetLordQuestGroupInfo() { send("guli"); }

void UserManager::doLordQuestUpgradeWithRes() { send("luwcr"); }

void UserManager::doLordQuestGetReward(int32_t id) { send("dlqr", {{"id", id}}); }

void UserManager::doGotoLordQuestRefreshInfo(int32_t id) { send("rmgt", {{"id", id}}); }
