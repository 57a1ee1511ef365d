// The rows of the system folder: the steward's head with the sender and title of each kind's mail description, the
// rank of a ranking reward, and the fixed captions of the forge, purchase and item notices.

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Mail/SystemMailTexts.h"
#include "Classes/View/Mail/Rows/MailOverviewItemWidget.h"

namespace {

constexpr char kSystemRowFrame[] = "player_bg_1";
// The head for the kinds that speak through a mail description. The forge, purchase and item
// notices set icons of their own instead.
constexpr char kSystemRowHead[] = "lord_aldrith_head";

/// The kinds whose event name, when they carry one, is their title.
constexpr int32_t kEventTitledKinds[] = {19, 20, 21, 22, 25, 26, 31, 32, 33, 34};

// A kind outside the list keeps the title of its description even when its view carries an event
// name.
bool systemTitledByEvent(int32_t subType) {
    return std::ranges::find(kEventTitledKinds, subType) != std::end(kEventTitledKinds);
}

/// The captions of an event reward report by its event type: the sender line, or none to keep the general one, and
/// the line of the rank or the step.
struct EventReportCaption {
    int32_t eventType;
    // Null keeps the general sender caption, which depends on rank or step and is therefore chosen
    // by the caller.
    const char* sender;
    const char* line;
};
// Searched by event type, not by position. Type 2, for example, has no row and gets the general
// line.
constexpr EventReportCaption kRankCaptions[] = {
    {1, nullptr, "132205"}, {3, "132224", "132225"}, {4, "132218", "132219"}};
constexpr EventReportCaption kStepCaptions[] = {
    {1, nullptr, "132202"}, {3, "132221", "132222"}, {4, "132215", "132216"}};

// The parameter accepts arrays of exactly three rows, so a row added to either table will not
// compile until this size, and with it the other table, is changed too.
EventReportCaption captionOf(const EventReportCaption (&captions)[3], int32_t eventType, const char* otherLine) {
    for (const EventReportCaption& caption : captions) {
        if (caption.eventType == eventType) return caption;
    }
    // The made-up row has no sender, so the caller falls back to its general caption as well. A
    // rank report of type 2 ends with sender "132203" and line "132204".
    return {eventType, nullptr, otherLine};
}

}  // namespace

// The View argument decides which mail description supplies sender and title. The mail's own view
// is built just to look for an event name, so a null view still leaves a complete row.
template <class View>
void MailOverviewItemWidget::setHeadSenderTitle(const MailData::Ptr& mail) {
    setIcon(kSystemRowHead);
    setPlainLine("Label_6", tr(getSystemMailSender<View>(mail)));
    const auto view = View::newInstance(mail);
    std::string eventName;
    // Decided at compile time for each View: a class without getEventName drops the branch, which
    // lets one template serve both sorts of view.
    if constexpr (requires { view->getEventName(); }) {
        if (view && systemTitledByEvent(mail->getSubType())) eventName = view->getEventName();
    }
    // An event name that is empty, or was never read, gives way to the description's title. Either
    // one is translated as a key.
    setPlainLine("Label_7", tr(eventName.empty() ? getSystemMailTitle<View>(mail) : eventName));
}

// Puts the player's rank into the content text of the description. It writes neither head nor
// title, so callers run setHeadSenderTitle first.
template <class View>
void MailOverviewItemWidget::setRankContent(const MailData::Ptr& mail) {
    const auto view = View::newInstance(mail);
    if (!view) return;
    // The description is held by a temporary that lives until the end of this statement; the
    // content is kept as a string of its own and stays valid after it.
    const std::string content = getMailDescContent(getMailDesc<View>(mail).get());
    doSetFirstLineWithEllipsis(
        rowLayout, mail,
        game::ui::getText(content, std::vector<std::string>{toThousandSeparatorString(view->getRank())}));
}

void MailOverviewItemWidget::updateSystemItem(const MailData::Ptr& mail) {
    if (!mail) return;
    fill({Fill::image("Image_face_kuang", kSystemRowFrame)});
    // Hidden for all kinds at the start; the finished purchase and the event report write their
    // third line afterwards.
    hideLine("Label_8");
    // The notices of the kingdom and the alliance repeat their sender, cut to one line, under the title.
    const auto senderLine = [&]<class View>(View*) {
        setHeadSenderTitle<View>(mail);
        setFirstLineWithEllipsis(rowLayout, mail, getSystemMailSender<View>(mail));
    };
    // For notices whose texts depend on nothing in the mail, so no view is built.
    const auto fixed = [&](const char* icon, const char* sender, const char* title) {
        setIcon(icon);
        setKeyLine("Label_6", sender);
        setKeyLine("Label_7", title);
    };
    switch (mail->getSubType()) {
        case GuideMailData::kSubType: setHeadSenderTitle<GuideMailData>(mail); break;
        case SystemEventRewardMail::kSubType: setHeadSenderTitle<SystemEventRewardMail>(mail); break;
        case SystemEventRankRewardMail::kSubType:
            setHeadSenderTitle<SystemEventRankRewardMail>(mail);
            setRankContent<SystemEventRankRewardMail>(mail);
            break;
        case SystemAllianceEventRewardMail::kSubType: setHeadSenderTitle<SystemAllianceEventRewardMail>(mail); break;
        case SystemAllianceEventRankRewardMail::kSubType:
            setHeadSenderTitle<SystemAllianceEventRankRewardMail>(mail);
            setRankContent<SystemAllianceEventRankRewardMail>(mail);
            break;
        case ChallengeEventReward::kSubType: setHeadSenderTitle<ChallengeEventReward>(mail); break;
        case ChallengeEventRankReward::kSubType:
            setHeadSenderTitle<ChallengeEventRankReward>(mail);
            setRankContent<ChallengeEventRankReward>(mail);
            break;
        case KingdomTaxesMail::kSubType: senderLine(static_cast<KingdomTaxesMail*>(nullptr)); break;
        case KingdomBeTaxesMail::kSubType: senderLine(static_cast<KingdomBeTaxesMail*>(nullptr)); break;
        case AllianceTransferLeadershipMail::kSubType:
            senderLine(static_cast<AllianceTransferLeadershipMail*>(nullptr));
            break;
        case GiftModeMail::kSubType: updateGiftModeItem(mail); break;
        case KingdomEventUserReward::kSubType: setHeadSenderTitle<KingdomEventUserReward>(mail); break;
        case KingdomEventUserRankReward::kSubType:
            setHeadSenderTitle<KingdomEventUserRankReward>(mail);
            setRankContent<KingdomEventUserRankReward>(mail);
            break;
        case KingdomEventAllianceReward::kSubType: setHeadSenderTitle<KingdomEventAllianceReward>(mail); break;
        case KingdomEventAllianceRankReward::kSubType:
            setHeadSenderTitle<KingdomEventAllianceRankReward>(mail);
            setRankContent<KingdomEventAllianceRankReward>(mail);
            break;
        case FacebookInviteReward::kSubType: setHeadSenderTitle<FacebookInviteReward>(mail); break;
        case EquipmentForgeDoneReward::kSubType: fixed("mail_league_6", "901101", "131701"); break;
        case PurchaseDoneReward::kSubType:
            fixed("mail_mian_9", "132001", "132002");
            setKeyLine("Label_8", "132003");
            break;
        case PurchaseExDoneReward::kSubType: fixed("mail_mian_8", "131901", "131902"); break;
        case SendItemMail::kSubType:
            // The icon does not depend on the view and is set first, so it shows even when the
            // view cannot be built.
            setIcon("mail_mian_10");
            if (const auto sent = SendItemMail::newInstance(mail)) {
                setKeyLine("Label_6", "132101");
                setKeyLine("Label_7", "132102", {sent->getNickname()});
            }
            break;
        case ReceiveItemMail::kSubType:
            setIcon("mail_mian_11");
            if (const auto received = ReceiveItemMail::newInstance(mail)) {
                setKeyLine("Label_6", "132104");
                setKeyLine("Label_7", "132105", {received->getNickname()});
            }
            break;
        case TreasureReward::kSubType: setHeadSenderTitle<TreasureReward>(mail); break;
        case EventRewardReportMail::kSubType: updateEventRewardReportItem(mail); break;
        default: break;
    }
}

// Does not use setHeadSenderTitle, because this title takes the giver's nickname as an argument.
// That needs both the description and the view; without either, head and sender line are still
// written.
void MailOverviewItemWidget::updateGiftModeItem(const MailData::Ptr& mail) {
    setIcon(kSystemRowHead);
    const auto desc = getMailDesc<GiftModeMail>(mail);
    const auto gift = GiftModeMail::newInstance(mail);
    if (desc && gift) {
        setPlainLine("Label_6", tr(desc->getSender()));
        setKeyLine("Label_7", desc->getTitle(), {gift->getNickname()});
    }
    setFirstLineWithEllipsis(rowLayout, mail, getSystemMailSender<GiftModeMail>(mail));
}

// Reads the mail's parameters directly. A report without "is_rank" counts as a step report, and an
// absent number shows as 0.
void MailOverviewItemWidget::updateEventRewardReportItem(const MailData::Ptr& mail) {
    setIcon(kSystemRowHead);
    const ValueMap& params = mail->getParam();
    const bool rank = try_get_bool_value(params, "is_rank", false);
    const int32_t eventType = try_get_int_value(params, "event_type", 0);
    // One flag chooses the parameter here and the table below, so the number always matches its
    // caption.
    const int32_t number = try_get_int_value(params, rank ? "rank" : "step", 0);
    const EventReportCaption caption =
        rank ? captionOf(kRankCaptions, eventType, "132204") : captionOf(kStepCaptions, eventType, "132201");
    setKeyLine("Label_6", caption.sender ? caption.sender : (rank ? "132203" : "132200"));
    setKeyLine("Label_8", caption.line, {std::to_string(number)});
    setPlainLine("Label_7", tr(try_get_string_value(params, "event_name", "")));
}
