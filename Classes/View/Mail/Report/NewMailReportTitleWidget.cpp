/*
 * Fills the date, the time and the two title lines above a report, and turns a tap on an
 * underlined line into a jump to that place on the world map. updateTitle() splits the mails in
 * two: kinds known to senderAndTitleOf() take sender and title from their system mail data, and
 * the others are described by titleLinesOf() as a TitleLines value. A tap computes that value
 * again for the mail stored by the last updateTitle(), so the underlined line and the place it
 * opens come from one source.
 */
#include "Classes/View/Mail/Report/NewMailReportTitleWidget.h"

#include "Classes/Data/Mail/SystemMailTexts.h"

#include <optional>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Config/World/MonsterDesc.h"
#include "Classes/Config/World/TileDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Mail/BattleReport.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/Mail/MarchReports.h"
#include "Classes/Data/Mail/ScoutReport.h"
#include "Classes/Data/Mail/SystemMails.h"
#include "Classes/View/Mail/Report/ReportTexts.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Scene/DrawNode.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kTitleLayout[] = "new/mail_collection_detail_01_1";
constexpr char kTitleFirst[] = "Label_6";
constexpr char kTitleSecond[] = "Label_7";
// The tag under which a label's underline is found again, so that a redraw reuses the node instead
// of adding another.
constexpr int32_t kTitleUnderlineTag = 7777;
constexpr float kTitleUnderlineWidth = 2.0F;
constexpr char kCoordinatesKey[] = "900306";
// The one kind whose sender is a fixed text and is not taken from its mail data.
constexpr int32_t kTitleEventReportSubType = 49;

/// What the two lines of one mail show, and the place that a tap on the underlined one opens.
struct TitleLines {
    // A line that is left unset stays hidden, because updateTitle() hides both lines before it
    // fills them.
    std::optional<std::string> first;
    std::optional<std::string> second;
    /// The second line from the downloadable texts: the monster of a hunt.
    std::optional<LanguageDownloaderTextInfo> monster;
    // Null when no line is a link. It must point to kTitleFirst or kTitleSecond themselves, since
    // updateTitle() compares the pointer and not the characters.
    const char* underlined = nullptr;
    // The target as x, y and server id. Without it a tap is refused, even on an underlined line.
    std::optional<engine::Vec3> tile;
};

// The third coordinate carries the server id, the form that goToTile() receives.
engine::Vec3 tileAt(int32_t x, int32_t y, int32_t serverId) {
    return {static_cast<double>(x), static_cast<double>(y), static_cast<double>(serverId)};
}

std::string tagged(const std::string& tag, const std::string& name) { return taggedName(tag, name); }

std::string withName(const char* key, const std::string& name) { return ui_get_string_with_arg_1(key, name); }

// Follows the reader's choice: while the translation is showing, the title uses the translated
// topic too.
std::string topicOf(const MailData& mail) {
    return game::ui::removeEscapeChars(mail.isTranslateShowing() ? mail.getTranslatedTopic() : mail.getTopic());
}

/// A first line that names someone, and under it the place when the report gives its kingdom.
TitleLines namedWithPlace(const std::string& first, int32_t serverId, int32_t x, int32_t y) {
    TitleLines lines{.first = first};
    // Server id 0 means that the report gives no place. The second line, the underline and the
    // target then all stay unset, so there is nothing to tap.
    if (serverId == 0) return lines;
    lines.second = game::mail::placeText(kCoordinatesKey, serverId, x, y);
    lines.underlined = kTitleSecond;
    lines.tile = tileAt(x, y, serverId);
    return lines;
}

/// A place sentence on the first line at the mail's own tile, and a second line.
TitleLines placeFirst(const MailData& mail, const char* key, int32_t serverId, std::string second) {
    // The sentence and the tap target use the same coordinates and server id, so the map opens the
    // place that the line names.
    return {.first = game::mail::placeText(key, serverId, mail.getX(), mail.getY()),
            .second = std::move(second),
            .underlined = kTitleFirst,
            .tile = tileAt(mail.getX(), mail.getY(), serverId)};
}

// Used for a hunt and for a failed hunt; View must offer the monster and the server of the battle.
template <class View>
std::optional<TitleLines> huntLines(const MailData::Ptr& mail) {
    const auto view = View::newInstance(mail);
    // A mail that cannot be read as View gives no monster either, so the single test below covers
    // both cases.
    const auto monster = view ? game::mail::reportMonster(view->getMonsterDesc(), view->getMonsterId()) : nullptr;
    if (!monster) return std::nullopt;
    // The server is derived from the owner's id here, while targetLines() starts from the
    // target's.
    TitleLines lines = placeFirst(*mail, "131300", view->getBattleLocaleServerId(mail->getOwnerServerId()), "");
    // placeFirst() sets a second line, here an empty one. It is cleared because the monster text
    // takes that label.
    lines.second.reset();
    // The arguments fill the template in this order: the level first, then the monster's name.
    lines.monster =
        LanguageDownloaderTextInfo{.templateKey = "131301",
                                   .packKey = monster->getName(),
                                   .arguments = {toThousandSeparatorString(monster->getLevel()), monster->getName()}};
    return lines;
}

// Shared by arrived, returned and failed reinforcements. The first line names the player who was
// to be helped, and the second gives that player's place.
template <class View>
std::optional<TitleLines> reinforceLines(const MailData::Ptr& mail, const char* key) {
    const auto view = View::newInstance(mail);
    if (!view) return std::nullopt;
    return namedWithPlace(withName(key, tagged(view->getBeAllianceShortname(), view->getBeNickname())),
                          view->getBeHelperServerId(), view->getBeHelperX(), view->getBeHelperY());
}

// Shared by the three peace shield kinds, whose first line is a fixed sentence and not a player's
// name.
template <class View>
std::optional<TitleLines> shieldLines(const MailData::Ptr& mail, const char* key) {
    const auto view = View::newInstance(mail);
    if (!view) return std::nullopt;
    return namedWithPlace(tr(key), view->getServerId(), view->getX(), view->getY());
}

// The place goes on the first line and the target player's name on the second. The coordinates are
// the mail's own, and the view translates the server id.
template <class View>
std::optional<TitleLines> targetLines(const MailData::Ptr& mail, const char* placeKey) {
    const auto view = View::newInstance(mail);
    if (!view) return std::nullopt;
    return placeFirst(*mail, placeKey, view->getBattleLocaleServerId(mail->getTargetServerId()),
                      withName("130901", tagged(view->getTargetAllianceShortName(), view->getTargetNickname())));
}

/// The lines of every kind that is no system mail; none for a kind that shows only its date and time.
std::optional<TitleLines> titleLinesOf(const MailData::Ptr& mail) {
    // Returning no lines leaves just date and time in the title. That happens for an unknown kind
    // and also when the mail cannot be read as the view its kind expects.
    const MailData& m = *mail;
    switch (m.getSubType()) {
        case 1:
        // The first line stays unset and therefore hidden; the topic stands alone on the second.
        case 23: return TitleLines{.second = topicOf(m)};
        case 3: return TitleLines{.first = tr("131403")};
        case 4: {
            const auto view = ResGaterReport::newInstance(mail);
            // The tile's description is only checked for existence. Without it the title stays
            // empty although the text itself would not need it.
            if (!view || !TileDesc::getTileDesc(view->getResTileId())) return std::nullopt;
            return TitleLines{.first = tr("130007")};
        }
        case 5: {
            const auto view = ResourceHelpReport::newInstance(mail);
            if (!view) return std::nullopt;
            // The name comes from the mail's owner, but the place comes from the report's helper
            // fields.
            return namedWithPlace(withName("130501", tagged(m.getOwnerAllianceShortName(), m.getOwnerName())),
                                  view->getHelperServerId(), view->getHelperX(), view->getHelperY());
        }
        case 6: {
            const auto view = AssistReport::newInstance(mail);
            if (!view) return std::nullopt;
            return namedWithPlace(
                withName("130601", tagged(view->getHelperAllianceShortName(), view->getHelperNickname())),
                view->getHelperServerId(), view->getHelperX(), view->getHelperY());
        }
        case 7: return targetLines<ScoutReport>(mail, "130900");
        case 9: {
            const auto view = BeScoutReport::newInstance(mail);
            if (!view) return std::nullopt;
            const int32_t type = view->getType();
            // The place is set up first with an empty first line, which is then replaced by the
            // sentence for type 0 or 1. For any other type it is cleared, so the place stays
            // visible and tappable under a hidden first line.
            TitleLines lines = namedWithPlace("", view->getTargetServerId(), view->getTargetX(), view->getTargetY());
            if (type == 0 || type == 1) {
                lines.first = tr(type == 0 ? "130804" : "130805");
            } else {
                lines.first.reset();
            }
            return lines;
        }
        case 10: return TitleLines{.first = tr("130700"), .second = tr("130701")};
        case 11: {
            // The sentence is the line that is underlined and opens the map.
            const auto view = MarchErrorReport::newInstance(mail);
            if (!view) return std::nullopt;
            const int32_t serverId = view->getBattleLocaleServerId(m.getOwnerServerId());
            return TitleLines{.second = ui_get_string_with_arg_3("131201", toThousandSeparatorString(serverId),
                                                                 toThousandSeparatorString(m.getX()),
                                                                 toThousandSeparatorString(m.getY())),
                              .underlined = kTitleSecond,
                              .tile = tileAt(m.getX(), m.getY(), serverId)};
        }
        case 12: {
            const auto view = BattleReport::newInstance(mail);
            if (!view) return std::nullopt;
            const BattlePlayerInfo attacker = view->getAttackerInfo();
            const BattlePlayerInfo defender = view->getDefenderInfo();
            // The first line gives the battlefield; the second names the attacker first and then
            // the defender, as the text expects.
            return placeFirst(
                m, "131000", view->getBattleLocaleServerId(m.getTargetServerId()),
                ui_get_string_with_arg_2("131001", tagged(attacker.getAllianceShortName(), attacker.getName()),
                                         tagged(defender.getAllianceShortName(), defender.getName())));
        }
        case 13: return TitleLines{.first = tr("901101"), .second = m.getTitle()};
        case 14: return TitleLines{.first = tr("901100"), .second = topicOf(m)};
        case 15:
        case 18: return TitleLines{.first = m.getOwnerName(), .second = m.getTitle()};
        case 16: return TitleLines{.second = tr("131101")};
        case 24: return huntLines<AttackMonsterReport>(mail);
        case 30: {
            const auto view = GiftModeMail::newInstance(mail);
            if (!view) return std::nullopt;
            // Two sources are joined here: the description holds the sender and the title keys,
            // and the view holds the nickname that goes into the title.
            const auto desc = getMailDesc<GiftModeMail>(mail);
            if (!desc) return std::nullopt;
            return TitleLines{.first = tr(desc->getSender()),
                              .second = withName(desc->getTitle().c_str(), view->getNickname())};
        }
        case 36: return reinforceLines<ReinforceArrived>(mail, "130606");
        case 37: return reinforceLines<ReinforceReturn>(mail, "130608");
        case 38: {
            const auto view = ResourceHelpArrived::newInstance(mail);
            if (!view) return std::nullopt;
            return namedWithPlace(withName("130506", tagged(m.getOwnerAllianceShortName(), m.getOwnerName())),
                                  view->getTargetServerId(), view->getTargetX(), view->getTargetY());
        }
        case 39: return shieldLines<PeaceShieldOn>(mail, "131800");
        case 40: return shieldLines<PeaceShieldOff>(mail, "131801");
        case 41: return shieldLines<PeaceShieldReplace>(mail, "131808");
        case 42: {
            const auto view = EquipmentForgeDoneReward::newInstance(mail);
            if (!view) return std::nullopt;
            // The result is dropped, so the call matters only for what it leaves in the view; keep
            // it ahead of getEquipTypeCore().
            view->getEquipmentParams();
            return TitleLines{.first = tr(view->getEquipTypeCore() == 1 ? "131703" : "131702"), .second = tr("131701")};
        }
        case 43: return TitleLines{.first = tr("132001"), .second = tr("132002")};
        case 44: return TitleLines{.first = tr("131901"), .second = tr("131902")};
        case 45:
            // The view is made only to check that the mail can be read as this kind; nothing is
            // taken from it.
            if (!SendItemMail::newInstance(mail)) return std::nullopt;
            return TitleLines{.first = tr("132101")};
        case 46:
            if (!ReceiveItemMail::newInstance(mail)) return std::nullopt;
            return TitleLines{.first = tr("132104")};
        // A failed scout march shows the same two lines as a successful one of kind 7; the failure
        // itself is told in the body.
        case 50: return targetLines<ErrorScoutReport>(mail, "130900");
        case 51: return huntLines<ErrorAttackMonsterReport>(mail);
        // This shares the battle's place sentence, but the second line names the target alone,
        // since no fight took place.
        case 52: return targetLines<ErrorNoFightReport>(mail, "131000");
        case 53: {
            const auto view = ErrorResourceHelpReport::newInstance(mail);
            if (!view) return std::nullopt;
            // The sentence is the one of kind 38, though here the name comes from the report's own
            // fields and not from the mail's owner.
            return namedWithPlace(withName("130506", tagged(view->getBeAllianceShortname(), view->getBeNickname())),
                                  view->getTargetServerId(), view->getTargetX(), view->getTargetY());
        }
        case 54: return reinforceLines<ErrorReinforce>(mail, "130608");
        default: return std::nullopt;
    }
}

using SenderAndTitle = void (*)(engine::Widget*, const MailData::Ptr&);

/// The system and official kinds, whose lines are the sender and title of their row of the table "mail".
SenderAndTitle senderAndTitleOf(int32_t subType) {
    // A null result also tells updateTitle() and onClickLocationLabel() that the mail is no system
    // mail. A new kind needs a case here and its MAIL_TITLE_KIND line at the end, or the linker
    // will miss the function.
    switch (subType) {
        case 2: return &setSenderAndTitle<GuideMailData>;
        case 19: return &setSenderAndTitle<SystemEventRewardMail>;
        case 20: return &setSenderAndTitle<SystemEventRankRewardMail>;
        case 21: return &setSenderAndTitle<SystemAllianceEventRewardMail>;
        case 22: return &setSenderAndTitle<SystemAllianceEventRankRewardMail>;
        case 25: return &setSenderAndTitle<ChallengeEventReward>;
        case 26: return &setSenderAndTitle<ChallengeEventRankReward>;
        case 27: return &setSenderAndTitle<KingdomTaxesMail>;
        case 28: return &setSenderAndTitle<KingdomBeTaxesMail>;
        case 29: return &setSenderAndTitle<AllianceTransferLeadershipMail>;
        case 31: return &setSenderAndTitle<KingdomEventUserReward>;
        case 32: return &setSenderAndTitle<KingdomEventUserRankReward>;
        case 33: return &setSenderAndTitle<KingdomEventAllianceReward>;
        case 34: return &setSenderAndTitle<KingdomEventAllianceRankReward>;
        case 35: return &setSenderAndTitle<FacebookInviteReward>;
        case 47: return &setSenderAndTitle<TreasureReward>;
        case 49: return &setSenderAndTitle<EventRewardReportMail>;
        default: return nullptr;
    }
}

/// The kinds whose title is their event's name when they have one.
bool titledByEvent(int32_t subType) {
    // Each of these kinds has its filler in senderAndTitleOf() as well. Being listed here is not
    // enough for the event's name to show; the name must also not be empty.
    switch (subType) {
        case 19:
        case 20:
        case 21:
        case 22:
        case 25:
        case 26:
        case 31:
        case 32:
        case 33:
        case 34:
        case 49: return true;
        default: return false;
    }
}

// Lets one filler serve views with and without an event name.
template <class View>
std::string eventNameOf(const std::shared_ptr<View>& view) {
    // The test is made at compile time, so for a view without getEventName() the call is not
    // compiled at all and the result is empty. A null view gives an empty name too.
    if constexpr (requires { view->getEventName(); }) {
        return view ? view->getEventName() : "";
    } else {
        return "";
    }
}

}  // namespace

// Fills both lines for one system kind. Sender, event name and title are all text keys at this
// point and become text through tr().
template <class View>
void setSenderAndTitle(engine::Widget* root, const MailData::Ptr& mail) {
    if (!root || !mail) return;
    const int32_t subType = mail->getSubType();
    const std::string sender = getSystemMailSender<View>(mail);
    game::ui::fill(
        root, {game::ui::Fill::text(kTitleFirst, subType == kTitleEventReportSubType ? tr("901100") : tr(sender))});
    const std::string event = eventNameOf(View::newInstance(mail));
    // The event's name replaces the title only when the kind is listed and the name is there. A
    // listed mail without a name falls back to its ordinary title, and an unlisted kind keeps that
    // title even if its view has an event name.
    if (titledByEvent(subType) && !event.empty()) {
        game::ui::fill(root, {game::ui::Fill::text(kTitleSecond, tr(event))});
    } else {
        const std::string title = getSystemMailTitle<View>(mail);
        game::ui::fill(root, {game::ui::Fill::text(kTitleSecond, tr(title))});
    }
}

NewMailReportTitleWidget::~NewMailReportTitleWidget() = default;

bool NewMailReportTitleWidget::init() {
    if (!UIWidget::init()) return false;
    root = loadLayout(this, kTitleLayout);
    if (!root) return false;
    setAnchorPoint({0, 0});
    // The widget takes over the layout's size, because NewMailReportLayer places the title and
    // sizes the body by this height.
    setContentSize(root->getContentSize());
    if (auto* second = child<engine::Text>(kTitleSecond)) second->setFontName(game::ui::kSystemFont);
    return true;
}

// An id that the mailbox does not hold leaves the title as it was.
void NewMailReportTitleWidget::updateTitle(int32_t mailId) {
    if (const MailData::Ptr found = MailDataManager::getInstance()->getMailData_(mailId)) updateTitle(found);
}

void NewMailReportTitleWidget::updateTitle(const MailData::Ptr& shown) {
    if (!shown || !child(kTitleSecond)) return;
    // The widget is reused from mail to mail. Hiding both lines first keeps the previous mail's
    // text from showing when the new kind fills just one line or none.
    fill({Fill::text("Label_3", getDate(*shown)), Fill::text("Label_4", getTime(*shown)), Fill::hidden(kTitleFirst),
          Fill::hidden(kTitleSecond)});
    // Stored before the system kinds return, so that a later tap is judged by the mail on display
    // and not by an earlier one.
    mail = shown;
    // Other kinds leave an older battle report in place. That has no effect on them, because the
    // tap looks at this member only for battle mail.
    if (shown->getSubType() == MailSubType::kBattle) battleReport = BattleReport::newInstance(shown);
    if (const SenderAndTitle fillSystemMail = senderAndTitleOf(shown->getSubType())) {
        fillSystemMail(root, shown);
        return;
    }
    const std::optional<TitleLines> lines = titleLinesOf(shown);
    if (!lines) return;
    if (lines->first) fill({game::ui::Fill::text(kTitleFirst, *lines->first)});
    if (lines->second) fill({game::ui::Fill::text(kTitleSecond, *lines->second)});
    if (lines->monster) {
        // The label was hidden above and its text is set by another class here, so it has to be
        // shown explicitly.
        show(kTitleSecond);
        LanguageDownloaderNode::setText(root, kTitleSecond, *lines->monster);
    }
    // A link on the first line needs that line to be set. For the second line no test is needed,
    // because the code that underlines it also gives it a text.
    if (lines->underlined && (lines->underlined != kTitleFirst || lines->first))
        drawBattleLabelDowbLine(child<engine::Text>(lines->underlined));
}

std::string NewMailReportTitleWidget::getDate(const MailData& shown) {
    return game::mail::mailDate(shown.getDateTime());
}

std::string NewMailReportTitleWidget::getTime(const MailData& shown) {
    return game::mail::mailTime(shown.getDateTime());
}

// Draws the line under a link. The text must already be set, since the line takes its length from
// the rendered width.
void NewMailReportTitleWidget::drawBattleLabelDowbLine(engine::Text* label) {
    if (!label) return;
    auto* line = label->getChildByTag<engine::DrawNode>(kTitleUnderlineTag);
    if (!line) {
        line = engine::DrawNode::create(kTitleUnderlineWidth);
        line->setTag(kTitleUnderlineTag);
        label->addChild(line);
    }
    // Removes the line of the previous text, which may have been longer.
    line->clear();
    // The line runs along y = 0 of the label: a text rendered 180 wide is underlined from 0 to
    // 180.
    line->drawLine({0, 0}, {label->getRenderedSize().width, 0}, engine::colors::kWhite);
}

// Before the first updateTitle() there is no mail, and the tap is not taken.
bool NewMailReportTitleWidget::onClick(engine::Touch* touch) { return mail && onClickLocationLabel(touch, mail); }

// Opens the world map when the tap hits the underlined line, and returns true only then. System
// kinds have no place and are turned away first, by the same test that updateTitle() uses.
bool NewMailReportTitleWidget::onClickLocationLabel(engine::Touch* touch, const MailData::Ptr& shown) {
    if (!shown || senderAndTitleOf(shown->getSubType())) return false;
    if (shown->getSubType() == MailSubType::kBattle && !battleReport) return false;
    // Nothing about the link is stored when the title is drawn; the lines are worked out anew from
    // the mail, so no old target can be left behind.
    const std::optional<TitleLines> lines = titleLinesOf(shown);
    if (!lines || !lines->underlined || !lines->tile) return false;
    engine::Widget* label = child(lines->underlined);
    // A hidden label must not react, so visibility is tested as well as the position of the touch.
    if (!label || !label->isVisible() || !ui_child_is_clicked(root, lines->underlined, touch)) return false;
    label->setEnabled(true);
    label->setTouchEnabled(true);
    WorldController::getInstance()->goToTile(*lines->tile);
    return true;
}

// The body of setSenderAndTitle() stands in this source file, so other source files can link only
// to the instantiations made here. The list matches the cases of senderAndTitleOf().
#define MAIL_TITLE_KIND(View) template void setSenderAndTitle<View>(engine::Widget*, const MailData::Ptr&);
MAIL_TITLE_KIND(GuideMailData)
MAIL_TITLE_KIND(SystemEventRewardMail)
MAIL_TITLE_KIND(SystemEventRankRewardMail)
MAIL_TITLE_KIND(SystemAllianceEventRewardMail)
MAIL_TITLE_KIND(SystemAllianceEventRankRewardMail)
MAIL_TITLE_KIND(ChallengeEventReward)
MAIL_TITLE_KIND(ChallengeEventRankReward)
MAIL_TITLE_KIND(KingdomTaxesMail)
MAIL_TITLE_KIND(KingdomBeTaxesMail)
MAIL_TITLE_KIND(AllianceTransferLeadershipMail)
MAIL_TITLE_KIND(KingdomEventUserReward)
MAIL_TITLE_KIND(KingdomEventUserRankReward)
MAIL_TITLE_KIND(KingdomEventAllianceReward)
MAIL_TITLE_KIND(KingdomEventAllianceRankReward)
MAIL_TITLE_KIND(FacebookInviteReward)
MAIL_TITLE_KIND(TreasureReward)
MAIL_TITLE_KIND(EventRewardReportMail)
#undef MAIL_TITLE_KIND
