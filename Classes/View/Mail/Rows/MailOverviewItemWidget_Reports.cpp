// The rows of the report folder and of the alliance folder: each kind's picture and lines, from its typed view.

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/World/MonsterDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Controller/MailController.h"
#include "Classes/Data/Mail/BattleReport.h"
#include "Classes/Data/Mail/MarchReports.h"
#include "Classes/Data/Mail/ScoutReport.h"
#include "Classes/Data/Mail/SystemMails.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Mail/Rows/MailOverviewItemWidget.h"
#include "Classes/View/Toolkit/KingdomTexts.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"

namespace {

// Both folders put this picture into Image_face_kuang before they look at the mail's kind, so even
// a row of an unknown kind has its frame.
constexpr char kReportRowFrame[] = "player_bg_1";

/// The caption of a battle by its title flag, for a battle and for a monster of the new kind, with the monster's icon.
struct TitleFlagRow {
    // A language key, written to Label_6 by the battle row and by both monster rows.
    const char* caption;
    // Read by the two monster rows alone; a battle row takes just the caption and keeps the icon
    // it has already set.
    const char* monsterIcon;
};
// The place in the table is the flag: flag 0 gives "131051" with "mail_battle_9", flag 6 gives
// "131042" with "mail_battle_7". A row put in the middle would shift the flags after it, and
// updateBattleItem also tests flags 2 and 3 by number.
constexpr TitleFlagRow kReportTitleFlags[] = {
    {"131051", "mail_battle_9"},  {"131052", "mail_battle_10"}, {"131053", "mail_battle_9"},
    {"131054", "mail_battle_10"}, {"131055", "mail_battle_9"},  {"131056", "mail_battle_10"},
    {"131042", "mail_battle_7"},
};

// Gives null for a flag outside the table, so callers must test the result. Flag 3 gives the row
// of "131054"; flags -1 and 7 give null. The size is cast to a signed type so that both
// comparisons are made between signed numbers.
const TitleFlagRow* titleFlagRow(int32_t flag) {
    return flag >= 0 && flag < static_cast<int32_t>(std::size(kReportTitleFlags)) ? &kReportTitleFlags[flag] : nullptr;
}

/// Monsters of this type caption their report by its title flag.
constexpr int32_t kNewMonsterType = 1;
/// A letter to the whole alliance, which has no view of its own.
constexpr int32_t kAllianceGroupMail = 23;

// A template because the report views it serves are separate classes that merely share these two
// getters. The name comes from the view, not from the owner fields of the mail.
template <class View>
std::string reportTargetName(const View& view) {
    return taggedName(view.getTargetAllianceShortName(), view.getTargetNickname());
}

// The same tagged form for one side of a battle, so that attacker and defender read alike in the
// lines of updateBattleItem.
std::string sideName(const BattlePlayerInfo& side) { return taggedName(side.getAllianceShortName(), side.getName()); }

/// The monster of a report, when the report describes one.
template <class View>
std::shared_ptr<MonsterDesc> reportMonster(View& view) {
    // The parameter is looked for before the description is asked for. Null can come from either
    // step, and both monster rows then stop before they write an icon or a line. The view must
    // hold its mail data, which is read here without a test.
    return containsKey(view.getMailData()->getParam(), "monster_cfg") ? view.getMonsterDesc() : nullptr;
}

}  // namespace

// Sets the frame, then lets the subtype choose the view that reads the mail. Each view is built on
// the spot and lives for its own case; when newInstance gives null, that case writes nothing and
// the row has just its frame. Battles and monsters have too many variants for the switch and go to
// methods of their own, which build their views themselves.
void MailOverviewItemWidget::updateBattleReportItem(const MailData::Ptr& mail) {
    if (!mail) return;
    fill({Fill::image("Image_face_kuang", kReportRowFrame)});
    // The mail's own place serves the kinds whose view brings none: scouting, march error, injured
    // and the fight that did not happen. The scouted, camp and shield rows read their place from
    // the view instead.
    const int32_t x = mail->getX();
    const int32_t y = mail->getY();
    // The view turns the mail's server id into the one to show, so the id is not passed to a line
    // directly. Taking the base class lets one lambda serve several report types. The scouting
    // rows and the fight that did not happen use the target's server.
    const auto targetServer = [&](const BaseExtendMail& view) {
        return view.getBattleLocaleServerId(mail->getTargetServerId());
    };
    // The march error and injured rows go by the owner's server, not the target's.
    const auto ownServer = [&](const BaseExtendMail& view) {
        return view.getBattleLocaleServerId(mail->getOwnerServerId());
    };
    // The three notices of the peace shield: a caption, and the city's place when the notice names its kingdom.
    const auto shieldNotice = [&](const auto& shield, const char* caption) {
        setIcon("mail_battle_8");
        setKeyLine("Label_6", caption);
        hideLine("Label_7");
        // Here an id counts from 1 upward: with 0 or a negative id the place is hidden. The other
        // rows of this switch that can hide their place test for 0 alone.
        if (shield.getServerId() >= 1) {
            setCoordinateLine("Label_8", shield.getServerId(), shield.getX(), shield.getY());
        } else {
            hideLine("Label_8");
        }
    };
    switch (mail->getSubType()) {
        case MailSubType::kScout:
            if (const auto scout = ScoutReport::newInstance(mail)) {
                setIcon("mail_battle_1");
                // A report marked as not scouted shows the same caption, "130903", as the failed
                // scouting further down.
                setKeyLine("Label_6", scout->isUnscount() ? "130903" : "130902");
                setKeyLine("Label_7", "130901", {reportTargetName(*scout)});
                setCoordinateLine("Label_8", targetServer(*scout), x, y);
            }
            break;
        case MailSubType::kBeScouted:
            if (const auto scouted = BeScoutReport::newInstance(mail)) {
                setIcon("mail_battle_2");
                setKeyLine("Label_6", "130802");
                // Just the types 0 and 1 have a text; another type leaves Label_7 as it is.
                if (scouted->getType() == 0 || scouted->getType() == 1)
                    setKeyLine("Label_7", scouted->getType() == 0 ? "130804" : "130805");
                // Server id 0 stands for no place, and the line is hidden instead of showing
                // coordinates without a kingdom.
                if (scouted->getTargetServerId() != 0) {
                    setCoordinateLine("Label_8", scouted->getTargetServerId(), scouted->getTargetX(),
                                      scouted->getTargetY());
                } else {
                    hideLine("Label_8");
                }
            }
            break;
        case MailSubType::kOccupiedCamp:
            if (const auto camp = OccupiedCampReport::newInstance(mail)) {
                setIcon("mail_battle_3");
                setKeyLine("Label_6", "130709");
                setKeyLine("Label_7", "130701");
                if (camp->getToK() != 0) {
                    setCoordinateLine("Label_8", camp->getToK(), camp->getToX(), camp->getToY());
                } else {
                    hideLine("Label_8");
                }
            }
            break;
        case MailSubType::kMarchError:
            if (const auto error = MarchErrorReport::newInstance(mail)) {
                setIcon("mail_battle_4");
                setKeyLine("Label_6", "131200");
                hideLine("Label_7");
                // The place is part of the sentence here, not a coordinate line, so server, x and
                // y go in as arguments, in that order.
                setKeyLine("Label_8", "131201",
                           {toThousandSeparatorString(ownServer(*error)), toThousandSeparatorString(x),
                            toThousandSeparatorString(y)});
            }
            break;
        case MailSubType::kBattle: updateBattleItem(mail); break;
        case MailSubType::kInjured:
            if (const auto injured = InjuredReport::newInstance(mail)) {
                setIcon("mail_battle_5");
                setKeyLine("Label_6", "131101");
                setKeyLine("Label_7", "131102");
                setCoordinateLine("Label_8", ownServer(*injured), x, y);
            }
            break;
        case MailSubType::kAttackMonster: updateMonsterItem(mail); break;
        // These labels come from the view classes but share the switch with the MailSubType
        // values. Two kinds with the same number would not compile, so a new kind needs a number
        // of its own.
        case PeaceShieldOn::kSubType:
            if (const auto shield = PeaceShieldOn::newInstance(mail)) shieldNotice(*shield, "131800");
            break;
        case PeaceShieldOff::kSubType:
            if (const auto shield = PeaceShieldOff::newInstance(mail)) shieldNotice(*shield, "131801");
            break;
        case PeaceShieldReplace::kSubType:
            if (const auto shield = PeaceShieldReplace::newInstance(mail)) shieldNotice(*shield, "131808");
            break;
        case MailSubType::kErrorScout:
            if (const auto failed = ErrorScoutReport::newInstance(mail)) {
                setIcon("mail_battle_1");
                setKeyLine("Label_6", "130903");
                // Names the target as the scouting row does, but from its own view class, which is
                // why the two cases are not merged.
                setKeyLine("Label_7", "130901", {reportTargetName(*failed)});
                setCoordinateLine("Label_8", targetServer(*failed), x, y);
            }
            break;
        case MailSubType::kErrorAttackMonster: updateErrorMonsterItem(mail); break;
        case MailSubType::kErrorNoFight:
            if (const auto empty = ErrorNoFightReport::newInstance(mail)) {
                setIcon("mail_battle_6");
                setKeyLine("Label_6", "131059");
                setKeyLine("Label_7", "131057", {reportTargetName(*empty)});
                setCoordinateLine("Label_8", targetServer(*empty), x, y);
            }
            break;
        default: break;
    }
}

// Draws one of two layouts. Without a title flag the row shows the place, both names and the title
// made by MailController; with a flag it shows the flag's caption, the opponent and the place.
void MailOverviewItemWidget::updateBattleItem(const MailData::Ptr& mail) {
    const auto report = BattleReport::newInstance(mail);
    if (!report) return;
    setIcon("mail_battle_6");
    const BattlePlayerInfo attacker = report->getAttackerInfo();
    const BattlePlayerInfo defender = report->getDefenderInfo();
    // Worked out once for both layouts: the first writes it into Label_6, the second into the
    // coordinate line of Label_8.
    const int32_t server = report->getBattleLocaleServerId(mail->getTargetServerId());
    const int32_t flag = report->getTitleFlag();
    // A flag of -1 means that the report has no title flag. This branch fills all three lines
    // itself and returns, so nothing below may be relied on for such a report.
    if (flag == -1) {
        setKeyLine("Label_6", "131000",
                   {std::to_string(game::ui::shownServerId(server)), std::to_string(mail->getX()),
                    std::to_string(mail->getY())});
        setKeyLine("Label_7", "131001", {sideName(attacker), sideName(defender)});
        setKeyLine("Label_8", MailController::getBattleReportTitle(report));
        return;
    }
    // Hidden before the tests below, because they may all fail: a player whose id matches neither
    // side gets no opponent line.
    hideLine("Label_7");
    if (const TitleFlagRow* row = titleFlagRow(flag)) setKeyLine("Label_6", row->caption);
    // With these two flags the defender is named whoever is looking, so the player's own id is not
    // consulted.
    if (flag == 2 || flag == 3) {
        setKeyLine("Label_7", "131057", {sideName(defender)});
    } else {
        // The player's own side names the other; a player on both sides sees the attacker, the second test.
        const std::string& player = GameUser::getInstance()->getId();
        if (attacker.getUid() == player) setKeyLine("Label_7", "131057", {sideName(defender)});
        if (defender.getUid() == player) setKeyLine("Label_7", "131057", {sideName(attacker)});
    }
    setCoordinateLine("Label_8", server, mail->getX(), mail->getY());
}

// The place and the monster's line are the same for each report; the caption is then chosen in
// three steps: the title flag of a new monster, then the "131317" caption, then the general text
// with level and name.
void MailOverviewItemWidget::updateMonsterItem(const MailData::Ptr& mail) {
    const auto report = AttackMonsterReport::newInstance(mail);
    // One test covers both failures: no report, or a report that describes no monster. The report
    // may be used freely once the monster is known to exist.
    const auto monster = report ? reportMonster(*report) : nullptr;
    if (!monster) return;
    setIcon("mail_battle_7");
    setCoordinateLine("Label_8", report->getBattleLocaleServerId(mail->getOwnerServerId()), mail->getX(), mail->getY());
    // The name in the description is a language key, so it is translated before it goes in as an
    // argument.
    setKeyLine("Label_7", "131301", {std::to_string(monster->getLevel()), tr(monster->getName())});
    const int32_t flag = report->getTitleFlag();
    // With flag 1, for example, the caption becomes "131052" and the icon set above is replaced by
    // "mail_battle_10". A new monster with flag -1 goes on to the captions below.
    if (report->getDraNewMonsterType() == kNewMonsterType && flag != -1) {
        if (const TitleFlagRow* row = titleFlagRow(flag)) {
            setKeyLine("Label_6", row->caption);
            setIcon(row->monsterIcon);
        }
        return;
    }
    if (report->getCirt() >= 1) return setKeyLine("Label_6", "131317");
    // The monster's name goes in twice: as the bare key in packKey, and translated as the second
    // argument of the text.
    LanguageDownloaderNode::setText(
        rowLayout, "Label_6",
        LanguageDownloaderTextInfo{
            .templateKey = "131302",
            .packKey = monster->getName(),
            .arguments = {toThousandSeparatorString(monster->getLevel()), tr(monster->getName())}},
        false);
}

// Follows updateMonsterItem, but writes its general caption first and lets the title flag replace
// it.
void MailOverviewItemWidget::updateErrorMonsterItem(const MailData::Ptr& mail) {
    const auto report = ErrorAttackMonsterReport::newInstance(mail);
    const auto monster = report ? reportMonster(*report) : nullptr;
    if (!monster) return;
    setIcon("mail_battle_7");
    setCoordinateLine("Label_8", report->getBattleLocaleServerId(mail->getOwnerServerId()), mail->getX(), mail->getY());
    setKeyLine("Label_7", "131301", {std::to_string(monster->getLevel()), tr(monster->getName())});
    // Stands before the flag is looked at, so a monster of another type, or a flag without a row,
    // keeps this caption and the icon above.
    setKeyLine("Label_6", "131318");
    if (report->getDraNewMonsterType() != kNewMonsterType) return;
    // No separate test for -1 is needed, since titleFlagRow gives null for it.
    if (const TitleFlagRow* row = titleFlagRow(report->getTitleFlag())) {
        setKeyLine("Label_6", row->caption);
        setIcon(row->monsterIcon);
    }
}

// The alliance folder

void MailOverviewItemWidget::updateAllianceItem(const MailData::Ptr& mail) {
    // As in the report folder, the frame comes first and the subtype then picks the view. Kinds
    // that show a person call setSenderHead, the others set an icon.
    if (!mail) return;
    fill({Fill::image("Image_face_kuang", kReportRowFrame)});
    // Built from the mail itself, and used where the sender is the one to name: resource help, its
    // arrival and the alliance letter. The other notices take their name from the view.
    const std::string sender = taggedName(mail->getOwnerAllianceShortName(), mail->getOwnerName());
    // The reinforcement notices: icon, two captions and the reinforced player's city.
    const auto reinforcement = [&](const auto& view, const char* icon, const char* caption, const char* line) {
        setIcon(icon);
        setKeyLine("Label_6", caption);
        setKeyLine("Label_7", line, {taggedName(view.getBeAllianceShortname(), view.getBeNickname())});
        // An id of 0 means that the notice carries no city, and no coordinates are written.
        if (view.getBeHelperServerId() != 0)
            setCoordinateLine("Label_8", view.getBeHelperServerId(), view.getBeHelperX(), view.getBeHelperY());
    };
    switch (mail->getSubType()) {
        case MailSubType::kInviteAlliance:
            setSenderHead(mail);
            setKeyLine("Label_6", "131402");
            setKeyLine("Label_7", "131401");
            // The invitation names the alliance in full, not by the short name that tags a player.
            setKeyLine("Label_8", "131405", {mail->getOwnerAllianceName()});
            break;
        case MailSubType::kResourceHelp:
            if (const auto help = ResourceHelpReport::newInstance(mail)) {
                setIcon("mail_league_1");
                setKeyLine("Label_6", "130500");
                setKeyLine("Label_7", "130501", {sender});
                if (help->getHelperServerId() != 0)
                    setCoordinateLine("Label_8", help->getHelperServerId(), help->getHelperX(), help->getHelperY());
            }
            break;
        case MailSubType::kAssist:
            if (const auto assist = AssistReport::newInstance(mail)) {
                setIcon("mail_league_2");
                setKeyLine("Label_6", "130600");
                // The helper named here comes from the view, not from the mail's owner.
                setKeyLine("Label_7", "130601",
                           {taggedName(assist->getHelperAllianceShortName(), assist->getHelperNickname())});
                if (assist->getHelperServerId() != 0)
                    setCoordinateLine("Label_8", assist->getHelperServerId(), assist->getHelperX(),
                                      assist->getHelperY());
            }
            break;
        case kAllianceGroupMail:
            setSenderHead(mail);
            // Sender and topic are written as plain lines, because they are finished texts and not
            // language keys.
            setPlainLine("Label_6", sender);
            setPlainLine("Label_7", topicOf(*mail));
            // The message in one line, as a letter's row shows it: written whole, the label would shrink it
            // past reading and still cut it off.
            setFirstLineWithEllipsis(rowLayout, mail);
            setMessageCount(mail);
            break;
        case ReinforceArrived::kSubType:
            if (const auto view = ReinforceArrived::newInstance(mail))
                reinforcement(*view, "mail_league_4", "130605", "130606");
            break;
        case ReinforceReturn::kSubType:
            if (const auto view = ReinforceReturn::newInstance(mail))
                reinforcement(*view, "mail_league_5", "130607", "130608");
            break;
        case ErrorReinforce::kSubType:
            // Differs from the returned reinforcement in its caption alone, "130609" instead of
            // "130607"; icon and second line are the same.
            if (const auto view = ErrorReinforce::newInstance(mail))
                reinforcement(*view, "mail_league_5", "130609", "130608");
            break;
        case ResourceHelpArrived::kSubType:
            if (const auto arrived = ResourceHelpArrived::newInstance(mail)) {
                setIcon("mail_league_3");
                setKeyLine("Label_6", "130505");
                setKeyLine("Label_7", "130506", {sender});
                if (arrived->getTargetServerId() != 0)
                    setCoordinateLine("Label_8", arrived->getTargetServerId(), arrived->getTargetX(),
                                      arrived->getTargetY());
            }
            break;
        case ErrorResourceHelpReport::kSubType:
            if (const auto failed = ErrorResourceHelpReport::newInstance(mail)) {
                setIcon("mail_league_3");
                setKeyLine("Label_6", "130507");
                // The same text as for arrived resources, but it is filled with the player from
                // the view where the arrival names the sender.
                setKeyLine("Label_7", "130506",
                           {taggedName(failed->getBeAllianceShortname(), failed->getBeNickname())});
                if (failed->getTargetServerId() != 0)
                    setCoordinateLine("Label_8", failed->getTargetServerId(), failed->getTargetX(),
                                      failed->getTargetY());
            }
            break;
        default: break;
    }
}
