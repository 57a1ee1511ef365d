#include "Classes/Logic/User/UserManager.h"

#include "Classes/Constants/Notify.h"
#include "Classes/Logic/Chat/ChatHandlers.h"
#include "Classes/Logic/Quest/QuestHandlers.h"
#include "Classes/Logic/User/UserHandlers.h"

void UserManager::init() {
    addUserReplies(replies_);
    addItemReplies(replies_);
    addStoreReplies(replies_);
    addBankReplies(replies_);
    addChatUserReplies(replies_);
    addQuestUserReplies(replies_);

    observe(this, "google_play_payment_ok",
            [this](engine::Payload payload) { doGooglePlayPurchaseSuccess(payload.as<ValueMap>()); });
    observe(this, "google_play_payment_error",
            [this](engine::Payload payload) { doGooglePlayPurchaseError(payload.as<ValueMap>()); });
    observe(this, "apple_payment_ok",
            [this](engine::Payload payload) { doApplePurchaseSuccess(payload.as<ValueMap>()); });
    observe(this, "apple_payment_error",
            [this](engine::Payload payload) { doApplePurchaseError(payload.as<ValueMap>()); });

    // The replies of the lord and hero model: effects and buffs
    // TODO(GetEffectListHandler): replies_.add<GetEffectListHandler>("egel");
    // TODO(EchoFinishBuffHandler): replies_.add<EchoFinishBuffHandler>("effb");
    // TODO(GetKingdomBuffHandler): replies_.add<GetKingdomBuffHandler>("egkb");
    // TODO(BuffListHandler): replies_.add<BuffListHandler>("pbl");
    // Heroes and lords
    // TODO(GetLordInfoHandler): replies_.add<GetLordInfoHandler>("egu");
    // TODO(LordUpgradeWithResHandler): replies_.add<LordUpgradeWithResHandler>("eluwcr");
    // TODO(GetHeroInfoHandler): replies_.add<GetHeroInfoHandler>("eghi");
    // TODO(ReviveHeroHandler): replies_.add<ReviveHeroHandler>("erhe");
    // TODO(RecruitHeroHandler): replies_.add<RecruitHeroHandler>("erher");
    // TODO(GetPreSetsDataHandler): replies_.add<GetPreSetsDataHandler>("egpd");
    // TODO(HeroListHandler): replies_.add<HeroListHandler>("eghl");
    // TODO(HeroUnlockHandler): replies_.add<HeroUnlockHandler>("euh");
    // TODO(HeroActiveHandler): replies_.add<HeroActiveHandler>("eah");
    // TODO(GeneralUpgradeHandler): replies_.add<GeneralUpgradeHandler>("pgl");
    // Skill points
    // TODO(ResetSkillPointHandler): replies_.add<ResetSkillPointHandler>("ersp");
    // TODO(LearnSkillPointHandler): replies_.add<LearnSkillPointHandler>("elsp");
    // TODO(LearnPreSetSkillPointHandler): replies_.add<LearnPreSetSkillPointHandler>("eplsp");
    // Profile changes
    // TODO(ModifyHeadHandler): replies_.add<ModifyHeadHandler>("emuh");
    // TODO(ModifyNicknameHandler): replies_.add<ModifyNicknameHandler>("emun");
    // TODO(ModifyUserHeadlinesHandler): replies_.add<ModifyUserHeadlinesHandler>("emuhl");
    // TODO(GetImageResHandler): replies_.add<GetImageResHandler>("egir");
    // TODO(CheckUserNameHandler): replies_.add<CheckUserNameHandler>("ecn");
    // TODO(ModifyHeroHeadHandler): replies_.add<ModifyHeroHeadHandler>("emhh");
    // TODO(ModifyHeroNameHandler): replies_.add<ModifyHeroNameHandler>("emhn");
    // TODO(ComposeImageResHandler): replies_.add<ComposeImageResHandler>("ecir");
    // Research
    // TODO(ResearchHandler): replies_.add<ResearchHandler>("er");
    // TODO(ResearchImmediateHandler): replies_.add<ResearchImmediateHandler>("eri");
    // TODO(ResearchCompleteHandler): replies_.add<ResearchCompleteHandler>("erc");
    // TODO(CancelResearchHandler): replies_.add<CancelResearchHandler>("ecr");

    // The replies of the events, quests and activities model: the check-in calendar
    // TODO(GetCheckinDataHandler): replies_.add<GetCheckinDataHandler>("egc");
    // TODO(GetCalendarRewardHandler): replies_.add<GetCalendarRewardHandler>("ecar");
    // TODO(UnlockCalendarHandler): replies_.add<UnlockCalendarHandler>("ecu");
    // Prize wheel
    // TODO(GetZhuanpanRollHandler): replies_.add<GetZhuanpanRollHandler>("ezr");
    // TODO(GetZhuanpanResetHandler): replies_.add<GetZhuanpanResetHandler>("erzhrm");
    // TODO(GetZhuanpanInfoHandler): replies_.add<GetZhuanpanInfoHandler>("egzi");
    // Treasure rolls
    // TODO(GetTreasureInfoHandler): replies_.add<GetTreasureInfoHandler>("egti");
    // TODO(GetTreasureRollHandler): replies_.add<GetTreasureRollHandler>("etr");
    // TODO(GetTreasureLuckLogHandler): replies_.add<GetTreasureLuckLogHandler>("egtll");
    // TODO(GetTreasureTimesHandler): replies_.add<GetTreasureTimesHandler>("egttr");
    // The puzzle
    // TODO(GetPuzzleGameRewardHandler): replies_.add<GetPuzzleGameRewardHandler>("epgr");
    // TODO(GetPuzzleGameRewardInfoHandler): replies_.add<GetPuzzleGameRewardInfoHandler>("egpgd");
    // TODO(GetPuzzleGameRankHandler): replies_.add<GetPuzzleGameRankHandler>("egpgr");
    // TODO(GetPuzzleGameInfoHandler): replies_.add<GetPuzzleGameInfoHandler>("egpgi");
    // Other activities
    // TODO(GetChristmasTreeRewardHandler): replies_.add<GetChristmasTreeRewardHandler>("egcti");
    // TODO(GetFreeEnergyRewardHandler): replies_.add<GetFreeEnergyRewardHandler>("egfer");
    // TODO(GetAdRewardHandler): replies_.add<GetAdRewardHandler>("ear");
}
