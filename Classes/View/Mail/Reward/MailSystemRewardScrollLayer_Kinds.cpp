// What each kind of system reward mail fills in: the sender and text, the rewards and the action button; the
// receipts, item mails and forge notices add panels of their own.

#include <algorithm>

#include "Classes/Config/Alliance/AllianceGiftDesc.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/MailDesc.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Mail/SystemMailTexts.h"
#include "Classes/Data/Mail/SystemMails.h"
#include "Classes/View/Mail/Report/ReportListWidgets.h"
#include "Classes/View/Mail/Report/ReportTexts.h"
#include "Classes/View/Mail/Reward/MailSystemRewardLayer.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Core/Color.h"
#include "Engine/Widgets/Text.h"

namespace {

// Goes beside each sender that showSender draws, the shop as well as the system, because callers
// hand over only the sender's text.
constexpr char kSystemSenderHead[] = "lord_aldrith_head";
constexpr char kRewardPanelLayout[] = "new/mail_battlereport_view_01_1";
constexpr char kKindsRewardRowLayout[] = "new/mail_battlereport_view_07_1";
constexpr char kReportNoteLayout[] = "new/mail_battlereport_view_02_1";
constexpr char kEffectRowLayout[] = "new/mail_forge_new_03_1";
constexpr char kEquipmentPlaceholder[] = "icon_material_0000";
constexpr char kSystemSender[] = "901100";
constexpr char kShopSender[] = "901101";
constexpr float kRewardPanelWidth = 640;
// Height of a panel with one row. showRewardRows adds kRewardRowStep for each further row, so
// three rows give 120 + 2 * 45 = 210.
constexpr float kRewardPanelHeight = 120;
constexpr float kRewardRowStep = 45;
// Position of the last row from the panel's bottom edge. Earlier rows stack above it, so a longer
// list makes the panel taller without moving this row.
constexpr float kRewardRowLowest = 17;
constexpr float kMailSystemRewardScrollKindsRewardIconWidth = 70;
// Starting gift id in getAllianceEventRewardInfo, kept when no view supplies one; the gift lookup
// still runs with it.
constexpr int32_t kNoAllianceGift = 2147483647;

// Translates the sender key that the kind's view type yields. An empty key gives an empty text
// directly, without asking tr for it.
template <class View>
std::string rewardMailSender(const MailData::Ptr& mail) {
    const std::string sender = getSystemMailSender<View>(mail);
    return sender.empty() ? "" : tr(sender);
}
// Comes back untranslated, unlike the sender: updateUiTreasureReward passes it through tr, while
// updateUiFbInviteEventReward uses it as the key of a text with arguments.
template <class View>
std::string rewardMailContent(const MailData::Ptr& mail) {
    return getSystemMailContent<View>(mail);
}
// An empty optional means that no view could be made from the mail, which keeps a missing rank
// apart from a rank of zero. drawEventTexts then writes no body.
template <class View>
std::optional<int32_t> rewardMailRank(const MailData::Ptr& mail) {
    const auto view = View::newInstance(mail);
    return view ? std::optional<int32_t>(view->getRank()) : std::nullopt;
}
// Writes both outputs or neither: when no view can be made, the caller's starting gift and empty
// reward map stand.
template <class View>
void readAllianceReward(const MailData::Ptr& mail, int32_t* gift, ValueMap* reward) {
    if (const auto view = View::newInstance(mail)) {
        *gift = view->getAllianceGiftId();
        *reward = view->getRewardContent();
    }
}

/// The event rewards: who sends them, the text (with the rank for the rank kinds) and where the button goes.
struct EventRewardKind {
    int32_t subType;
    std::string (*sender)(const MailData::Ptr&);
    // Null for the kinds whose text has no rank. drawEventTexts tests this pointer first and the
    // returned optional second, so the two kinds of "no rank" stay distinct.
    std::optional<int32_t> (*rank)(const MailData::Ptr&);
    const char* bodyKey;
    const char* buttonKey;
    // Decides two things in drawKind: the rewards come from getAllianceEventRewardInfo instead of
    // getRewardContent, and the button is bright only while the player has an alliance.
    bool alliance;
};
// drawKind consults this table before its switch, so a subtype listed here never reaches a case
// there. The sender and rank readers are template instances for each view type, which lets one
// function draw all ten kinds. A new row with the alliance flag also needs a case in
// getAllianceEventRewardInfo, or its gift and rewards are never read from the mail.
const EventRewardKind kEventRewardKinds[] = {
    {19, &rewardMailSender<SystemEventRewardMail>, nullptr, "130090", "B100350", false},
    {20, &rewardMailSender<SystemEventRankRewardMail>, &rewardMailRank<SystemEventRankRewardMail>, "130092", "B100251",
     false},
    {21, &rewardMailSender<SystemAllianceEventRewardMail>, nullptr, "130094", "B100350", true},
    {22, &rewardMailSender<SystemAllianceEventRankRewardMail>, &rewardMailRank<SystemAllianceEventRankRewardMail>,
     "130095", "B100251", true},
    {25, &rewardMailSender<ChallengeEventReward>, nullptr, "130090", "B100350", false},
    {26, &rewardMailSender<ChallengeEventRankReward>, &rewardMailRank<ChallengeEventRankReward>, "130092", "B100251",
     false},
    {31, &rewardMailSender<KingdomEventUserReward>, nullptr, "130090", "B100350", false},
    {32, &rewardMailSender<KingdomEventUserRankReward>, &rewardMailRank<KingdomEventUserRankReward>, "130092",
     "B100251", false},
    {33, &rewardMailSender<KingdomEventAllianceReward>, nullptr, "130094", "B100350", true},
    {34, &rewardMailSender<KingdomEventAllianceRankReward>, &rewardMailRank<KingdomEventAllianceRankReward>, "130095",
     "B100251", true},
};

// The result points into the static table, so callers may keep it and must not free it. Null, as
// for subtype 23, sends drawKind on to its switch.
const EventRewardKind* eventRewardKind(int32_t subType) {
    const auto found = std::ranges::find(kEventRewardKinds, subType, &EventRewardKind::subType);
    return found == std::end(kEventRewardKinds) ? nullptr : &*found;
}

/// The reward map of each kind that reads its own.
/// The event reward report's keys by event kind: {not a rank, a rank}; kind 1 differs with and without a gift.
struct EventReportKeys {
    int32_t eventType;
    // Smallest gift id that the row accepts. getEventReportText checks it only when it is
    // positive, so 0 and INT32_MIN both accept any gift.
    int32_t giftFrom;
    const char* stepKey;
    const char* rankKey;
};
// The search stops at the first row that fits, so the stricter row of kind 1 has to stand before
// the open one. Gift 5 stops at {1, 1}; gift 0 passes over it and stops at {1, INT32_MIN}. In the
// reverse order the open row would take both. A kind without a row, such as 2, gets no text.
constexpr EventReportKeys kEventReportKeys[] = {
    {0, 0, "132206", "132207"}, {1, 1, "132208", "132210"}, {1, INT32_MIN, "132211", "132209"},
    {3, 0, "132223", "132226"}, {4, 0, "132217", "132220"},
};

struct PlainRewardResource {
    const char* key;
    const char* icon;
    const char* name;
};
// The order here does not reach the screen, since getRewardVector sorts the rows by icon name
// afterwards.
constexpr PlainRewardResource kReceiptResources[] = {
    {"wood", "icon_reward_wood", "900401"},       {"iron", "icon_reward_iron", "900402"},
    {"food", "icon_reward_food", "900403"},       {"gold", "icon_reward_gold", "900404"},
    {"diamond", "icon_reward_diamond", "900405"},
};

// Draws icons of different sizes at the same width of 35: one 70 wide is scaled by 0.5, one 140
// wide by 0.5 * 70 / 140 = 0.25. Call it after the image is set, as it works from the current
// width. A width of zero is left alone, which also avoids the division.
void scaleRewardIcon(engine::Widget* row) {
    engine::Widget* icon = game::ui::getWidget(row, "Image_6");
    if (!icon) return;
    const float width = icon->getContentSize().width;
    if (width > 0)
        icon->setScale(width == kMailSystemRewardScrollKindsRewardIconWidth
                           ? 0.5F
                           : 0.5F * kMailSystemRewardScrollKindsRewardIconWidth / width);
}

}  // namespace

ValueMap MailSystemRewardScrollLayer::getRewardContent(const MailData::Ptr& mail) {
    return getRewardContentOfKind(mail);
}

std::vector<MailSystemRewardScrollLayer::RewardItem> MailSystemRewardScrollLayer::getRewardVector(
    const ValueMap& rewardMap) {
    std::vector<RewardItem> rows;
    if (rewardMap.empty()) return rows;
    for (const PlainRewardResource& resource : kReceiptResources) {
        // The key's presence decides, not the amount: a resource listed with 0 still gets a row.
        if (rewardMap.count(resource.key))
            rows.push_back({resource.icon, resource.name, try_get_int_value(rewardMap, resource.key)});
    }
    // Items sit in a nested map from id to count, with the id as text. A key that does not begin
    // with a number reads as 0. Items without a description are dropped, so the list can be
    // shorter than the map.
    for (const auto& [key, value] : try_get_value_map(rewardMap, "item")) {
        const auto [found, desc] =
            get_reward_item_desc(static_cast<int32_t>(std::strtol(key.c_str(), nullptr, 10)), value.asInt());
        if (found) rows.push_back({desc.icon, desc.name, desc.count});
    }
    // Compares the icon names as text, so "icon_reward_wood" comes before "icon_reward_iron" and
    // "icon_reward_diamond" after both, with items mixed in by the same rule. The sort is not
    // stable: rows that share an icon have no fixed order between them.
    std::ranges::sort(rows, [](const RewardItem& a, const RewardItem& b) { return a.icon > b.icon; });
    return rows;
}

// A known gift wins and gives a single row with a count of 1; the reward map is read too but then
// not used. The flag only tells that there was a mail, so it can be true while the rows are empty,
// when neither the gift nor the map leads to anything.
std::pair<MailRewardItemListWidget::Rows, bool> MailSystemRewardScrollLayer::getAllianceEventRewardInfo(
    const MailData::Ptr& mail) {
    if (!mail) return {{}, false};
    int32_t gift = kNoAllianceGift;
    ValueMap reward;
    switch (mail->getSubType()) {
        case 21: readAllianceReward<SystemAllianceEventRewardMail>(mail, &gift, &reward); break;
        case 22: readAllianceReward<SystemAllianceEventRankRewardMail>(mail, &gift, &reward); break;
        case 33: readAllianceReward<KingdomEventAllianceReward>(mail, &gift, &reward); break;
        case 34: readAllianceReward<KingdomEventAllianceRankReward>(mail, &gift, &reward); break;
        // Read in place because this view calls its gift getter getGiftId, where
        // readAllianceReward needs getAllianceGiftId.
        case 49:
            if (const auto view = EventRewardReportMail::newInstance(mail)) {
                gift = view->getGiftId();
                reward = view->getRewardContent();
            }
            break;
        default: break;
    }
    MailRewardItemListWidget::Rows rows;
    if (const auto desc = AllianceGiftDesc::getAllianceGiftDesc(gift)) {
        rows.push_back({desc->getIcon(), desc->getName(), 1, "", -1});
        return {rows, true};
    }
    if (const auto content = RewardContent::getRewardContent(reward)) {
        for (const auto& info : content->getRewardInfos())
            rows.push_back({info.icon, info.name, info.count, info.extra, info.color});
    }
    return {rows, true};
}

// The description's content serves both as the template and as the fallback, returned unfilled
// when the mail gives no view. Without a description the template is an empty text.
std::string MailSystemRewardScrollLayer::getGuideText(const MailData::Ptr& mail) {
    const auto desc = getMailDesc<GuideMailData>(mail);
    const std::string fallback = desc ? desc->getContent() : "";
    const auto view = GuideMailData::newInstance(mail);
    if (!view) return fallback;
    // A text with more arguments than it has room for shows its key's own text.
    if (view->getStrParams().size() > game::mail::kTemplateArguments) return fallback;
    return game::mail::templatedText(fallback, view->getStrParams(), view->getStrParamTypes());
}

// For event kind 0, step 3 fills "3" into text 132206, while rank 2 fills "2" into 132207. A mail
// without a view and a kind without a row both give nothing, and drawEventReport then does not
// call setContent.
std::optional<std::string> MailSystemRewardScrollLayer::getEventReportText(const MailData::Ptr& mail) {
    const auto view = EventRewardReportMail::newInstance(mail);
    if (!view) return std::nullopt;
    const int32_t gift = view->getGiftId();
    for (const EventReportKeys& keys : kEventReportKeys) {
        if (keys.eventType != view->getEventType()) continue;
        // Kind 1 has two rows: with a gift (1 and more) first, then without one.
        if (keys.giftFrom > 0 && gift < keys.giftFrom) continue;
        const bool rank = view->isRank();
        return ui_get_string_with_arg_1(rank ? keys.rankKey : keys.stepKey,
                                        std::to_string(rank ? view->getRank() : view->getStep()));
    }
    return std::nullopt;
}

// Turns the panel visible again because drawForge hides it. Without a content panel the sender is
// simply not shown.
void MailSystemRewardScrollLayer::showSender(const std::string& senderText) {
    if (!contentPanel) return;
    contentPanel->setVisible(true);
    game::ui::fill(contentPanel, {Fill::image("Image_3", kSystemSenderHead), Fill::text("Label_4", senderText)});
}

// The upgrade, compensation and GM notices share this and differ only in the sender key. The body
// follows the mail's translation state, so the mail has to be redrawn after that state changes.
void MailSystemRewardScrollLayer::drawNotice(const MailData::Ptr& mail, const std::string& senderKey) {
    showSender(tr(senderKey));
    setContent(
        game::ui::removeEscapeChars(mail->isTranslateShowing() ? mail->getTranslatedMessage() : mail->getMessage()));
}

// The subtype comes from the caller, not from the mail, so it has to match the kind of mail passed
// in: it selects the view type that reads the sender and rank. When the rank cannot be read, the
// sender is still shown but the body is not written.
void MailSystemRewardScrollLayer::drawEventTexts(const MailData::Ptr& mail, int32_t subType) {
    const EventRewardKind* kind = eventRewardKind(subType);
    if (!kind) return;
    showSender(kind->sender(mail));
    if (!kind->rank) {
        setContent(tr(kind->bodyKey));
    } else if (const auto rank = kind->rank(mail)) {
        setContent(ui_get_string_with_arg_1(kind->bodyKey, toThousandSeparatorString(*rank)));
    }
}

// Each text function takes a fixed number of arguments, so the parameter count picks the function,
// and the indexes are used only once the size is known. With any count other than two or three the
// body is not written.
void MailSystemRewardScrollLayer::updateUiFbInviteEventReward(const MailData::Ptr& mail) {
    showSender(rewardMailSender<FacebookInviteReward>(mail));
    const auto view = FacebookInviteReward::newInstance(mail);
    if (!view) return;
    const ValueVector& params = view->getStrParams();
    const std::string content = rewardMailContent<FacebookInviteReward>(mail);
    if (params.size() == 3) {
        setContent(ui_get_string_with_arg_3(content, params[0].asString(), params[1].asString(), params[2].asString()));
    } else if (params.size() == 2) {
        setContent(ui_get_string_with_arg_2(content, params[0].asString(), params[1].asString()));
    }
}

void MailSystemRewardScrollLayer::updateUiTreasureReward(const MailData::Ptr& mail) {
    showSender(rewardMailSender<TreasureReward>(mail));
    setContent(tr(rewardMailContent<TreasureReward>(mail)));
}

// Tries the event table first and then the switch; a subtype found in neither changes nothing. The
// cursor y goes only to the kinds that place panels themselves (42 to 46 and 49), while the rest
// fill their panels without placing them. hasEvent mostly settles whether the go-to button is
// bright.
void MailSystemRewardScrollLayer::drawKind(const MailData::Ptr& mail, bool hasEvent, float* y) {
    const int32_t subType = mail->getSubType();
    // A lambda rather than a value, so the alliance is looked up only for alliance kinds, and
    // there only when hasEvent is already true.
    const auto hasAlliance = [] { return AllianceDataManager::getInstance()->hasAlliance(); };
    if (const EventRewardKind* kind = eventRewardKind(subType)) {
        drawEventTexts(mail, subType);
        if (kind->alliance) {
            updateAllianceReward(getAllianceEventRewardInfo(mail));
            showGoToButton(kind->buttonKey, hasEvent && hasAlliance());
        } else {
            updateReward(getRewardContent(mail));
            showGoToButton(kind->buttonKey, hasEvent);
        }
        return;
    }
    switch (subType) {
        case 2: {
            showSender(tr(kSystemSender));
            setContent(getGuideText(mail));
            // Read once, because the same map fills the list and decides whether there is a button
            // at all: a guide mail without rewards gets none.
            const ValueMap reward = getRewardContent(mail);
            updateReward(reward);
            if (!reward.empty()) showGoToButton("B100330", true);
            return;
        }
        // An attachment takes precedence over a reply. A mail of subtype 14 that has both shows
        // the collect button, and the feedback button appears only when the attachment is empty.
        // Subtype 13 without an attachment gets no button.
        case 13:
        case 14: {
            if (subType == 13) {
                updateUiUpgrade(mail);
            } else {
                updateUiCopensate(mail);
            }
            const ValueMap& attachment = mail->getAttachment();
            updateAttachment(attachment);
            if (!attachment.empty()) {
                showCollectButton(mail->getAttached() == 1);
            } else if (subType == 14 && try_get_int_value(mail->getParam(), "reply") == 1) {
                showFeedbackButton();
            }
            return;
        }
        case 15: updateUiGm(mail); return;
        // The button is bright here whether or not there is an event, unlike subtype 47, which
        // uses the same key but follows hasEvent.
        case 35:
            updateUiFbInviteEventReward(mail);
            updateReward(getRewardContent(mail));
            showGoToButton("B100330", true);
            return;
        case 47:
            updateUiTreasureReward(mail);
            updateReward(getRewardContent(mail));
            showGoToButton("B100330", hasEvent);
            return;
        case 49: drawEventReport(mail, y); return;
        case 42: drawForge(mail, hasEvent, y); return;
        case 43: drawPurchase(mail, false, hasEvent, y); return;
        case 44: drawPurchase(mail, true, hasEvent, y); return;
        case 45: drawItemMail(mail, false, y); return;
        case 46: drawItemMail(mail, true, y); return;
        default: return;
    }
}

void MailSystemRewardScrollLayer::drawEventReport(const MailData::Ptr& mail, float* y) {
    const auto view = EventRewardReportMail::newInstance(mail);
    if (!view) return;
    showSender(tr(kSystemSender));
    if (const auto text = getEventReportText(mail)) setContent(*text);
    if (contentPanel) {
        // The calls to place set the order of the stack, so the text has to be placed here, before
        // the note that belongs under it. contentPlaced records that this drawing has already
        // dealt with the panel.
        place(contentPanel, y);
        contentPlaced = true;
    }
    // This call receives the container as the parent, so no addChild follows as in addRewardPanel.
    // Listing the note in kindPanels is what lets the next drawing remove it.
    if (engine::Widget* note = game::ui::createWidget(container, "mail_battlereport_view_02_1", engine::Vec2{0, 0})) {
        game::mail::prepareReportNode(note);
        game::ui::fill(note, {Fill::key("Label_3", "132214")});
        place(note, y);
        kindPanels.push_back(note);
    }
    // Event kind 0 shows its plain reward map; other kinds go through the alliance lookup, where a
    // known gift replaces the map.
    if (view->getEventType() == 0) {
        updateReward(getRewardContent(mail));
    } else {
        updateAllianceReward(getAllianceEventRewardInfo(mail));
    }
    // Membership alone makes either button bright, as hasEvent is not handed to this method.
    const bool hasAlliance = AllianceDataManager::getInstance()->hasAlliance();
    if (view->isRank()) {
        showGoToHistoryButton("B100251", hasAlliance);
    } else {
        showGoToButton("B100350", hasAlliance);
    }
}

// The receipts and item mails

engine::Widget* MailSystemRewardScrollLayer::addRewardPanel(const std::string& headingKey) {
    engine::Widget* panel = nullptr;
    createWidget(panel, kRewardPanelLayout);
    // Callers stop on null as well, so without the panel they show neither rewards nor a button,
    // though the sender and body are already drawn.
    if (!panel) return nullptr;
    game::mail::prepareReportNode(panel);
    container->addChild(panel);
    kindPanels.push_back(panel);
    game::ui::fill(panel, {Fill::key("Label_3", headingKey), Fill::hidden("Label_4")});
    // Handed back attached but not yet placed: callers add the rows and set the size first, then
    // call place.
    return panel;
}

// Row i stands count - 1 - i steps above the lowest position, so three rows lie at 107, 62 and 17
// with the first on top. A row whose layout cannot be created leaves its slot blank and the others
// keep their places.
void MailSystemRewardScrollLayer::showRewardRows(engine::Widget* panel, const std::vector<RewardItem>& rewards) {
    const size_t count = rewards.size();
    for (size_t i = 0; i < count; ++i) {
        engine::Widget* row = nullptr;
        createWidget(row, kKindsRewardRowLayout);
        if (!row) continue;
        game::mail::prepareReportNode(row, {0, kRewardRowLowest + kRewardRowStep * static_cast<float>(count - 1 - i)});
        panel->addChild(row);
        game::ui::fill(row, {Fill::image("Image_6", rewards[i].icon), Fill::hidden("Image_12"),
                             Fill::text("Label_8", std::to_string(rewards[i].count))});
        scaleRewardIcon(row);
        LanguageDownloaderNode::setText(row, "Label_7", rewards[i].name, rewards[i].name, true);
    }
    // The count is unsigned, so subtracting 1 from zero would wrap to a huge number. An empty list
    // gets the same height of 120 as a single row.
    const float rows = static_cast<float>(count > 0 ? count - 1 : 0);
    panel->setContentSize({kRewardPanelWidth, kRewardPanelHeight + kRewardRowStep * rows});
}

void MailSystemRewardScrollLayer::drawPurchase(const MailData::Ptr& mail, bool extra, bool hasEvent, float* y) {
    std::string body = tr("132004");
    if (extra) {
        // The type is read before anything is drawn, so a mail without a view returns with the
        // panels untouched.
        const auto view = PurchaseExDoneReward::newInstance(mail);
        if (!view) return;
        const int32_t kind = view->getPurchaseExType();
        // Another type has no words of its own, and shows none rather than those of the mail read before it.
        body = kind == 1 ? tr("131904") : kind == 0 ? tr("131903") : "";
    }
    showSender(tr(kShopSender));
    // The rewards go into a panel of their own below, so the shared list is hidden.
    if (rewardList) rewardList->setVisible(false);
    setContent(body);
    if (contentPanel) {
        place(contentPanel, y);
        contentPlaced = true;
    }
    engine::Widget* panel = addRewardPanel(extra ? "131905" : "132005");
    if (!panel) return;
    showRewardRows(panel, getRewardVector(getRewardContent(mail)));
    place(panel, y);
    showGoToButton("B100330", hasEvent);
}

// Sent and received mails have separate view types, so the three values are copied into locals
// first and one drawing serves both. A mail without a view returns before any panel changes.
void MailSystemRewardScrollLayer::drawItemMail(const MailData::Ptr& mail, bool received, float* y) {
    std::string nickname;
    int32_t itemId = 0;
    int32_t itemCount = 0;
    if (received) {
        const auto view = ReceiveItemMail::newInstance(mail);
        if (!view) return;
        nickname = view->getNickname();
        itemId = view->getItemId();
        itemCount = view->getItemNum();
    } else {
        const auto view = SendItemMail::newInstance(mail);
        if (!view) return;
        nickname = view->getNickname();
        itemId = view->getItemId();
        itemCount = view->getItemNum();
    }
    showSender(tr(kShopSender));
    if (rewardList) rewardList->setVisible(false);
    std::string body = ui_get_string_with_arg_1(received ? "132106" : "132103", nickname);
    // The giver's own words are added only when there are any. With the message "Hi" the body is
    // text 132106, an empty line, text 132107 and then "Hi" on its own line.
    if (received && !mail->getMessage().empty())
        body += "\n\n" + ui_get_string_with_arg_1("132107", nickname) + "\n" + mail->getMessage();
    setContent(body);
    if (contentPanel) {
        place(contentPanel, y);
        contentPlaced = true;
    }
    engine::Widget* panel = addRewardPanel("132108");
    if (!panel) return;
    engine::Widget* row = nullptr;
    // Built by hand instead of through showRewardRows, because the item also gets its number drawn
    // by show_item_num_icon. With one row the panel keeps its base height.
    createWidget(row, kKindsRewardRowLayout);
    if (row) {
        game::mail::prepareReportNode(row, {0, kRewardRowLowest});
        panel->addChild(row);
        game::ui::fill(row, {Fill::hidden("Image_12"), Fill::text("Label_8", std::to_string(itemCount))});
        if (const auto item = ItemDesc::getItemDesc(itemId)) {
            game::ui::fill(row, {Fill::image("Image_6", item->getIconBg())});
            show_item_num_icon(row, item->getIconNum());
            scaleRewardIcon(row);
            const std::string name = item->getName();
            LanguageDownloaderNode::setText(row, "Label_7", name, name, true);
        } else {
            // An item without a description keeps its row and count, with the icon hidden and the
            // name emptied so that nothing from the layout shows in their place.
            game::ui::fill(row, {Fill::hidden("Image_6"), Fill::text("Label_7", "")});
        }
    }
    panel->setContentSize({kRewardPanelWidth, kRewardPanelHeight});
    place(panel, y);
    if (received) showGoToButton("B100330", true);
}

// The forge notice

void MailSystemRewardScrollLayer::drawForge(const MailData::Ptr& mail, bool hasEvent, float* y) {
    auto view = EquipmentForgeDoneReward::newInstance(mail);
    // All four panels are required before anything changes, so the notice is never left half drawn
    // with the usual text and rewards already hidden.
    if (!view || !forgeHeaderPanel || !equipmentPanel || !durationPanel || !experiencePanel) return;
    // The result is not used: the call is made for its effect on the view, so keep it ahead of the
    // getters below.
    view->getEquipmentParams();
    if (contentPanel) contentPanel->setVisible(false);
    if (rewardList) rewardList->setVisible(false);
    for (engine::Widget* panel : {forgeHeaderPanel, equipmentPanel, durationPanel, experiencePanel})
        panel->setVisible(true);
    // Set although the content panel is hidden and not placed, because the forge panels make up
    // the stack here, starting with the header.
    contentPlaced = true;
    place(forgeHeaderPanel, y);
    const int32_t quality = view->getEquipColor();
    // Selects the header image, the fire image and the duration text; only a core piece shows how
    // long the forging took.
    const bool core = view->getEquipTypeCore() == 1;
    game::ui::fill(forgeHeaderPanel,
                   {Fill::key("Label_5", "131701"), Fill::image("Image_4", core ? "image_mail_17" : "image_mail_16")});
    place(equipmentPanel, y);
    game::ui::fill(
        equipmentPanel,
        {Fill::text("Label_top", tr(HeroController::getInstance()->getEquipmentQualityName(quality)) + " " +
                                     tr(view->getEquipName())),
         Fill::shown("Panel_a"), Fill::hidden("Panel_b"),
         Fill::image("Image_lv", ResourceController::getQualityBackground(quality)), Fill::shown("Image_fire", core)});
    ImageDownloaderNode::downloadImage(equipmentPanel, "Image_eq", view->getEquipIcon(), kEquipmentPlaceholder);
    place(durationPanel, y);
    game::ui::fill(durationPanel,
                   {Fill::text("Label_top", core ? ui_get_string_with_arg_1(
                                                       "131704", getTimeDiffDeviationString(view->getEquipDuration()))
                                                 : tr("131707"))});
    // Counts the effects that have a description, not the entries of the map, so a skipped entry
    // does not break the alternating backgrounds: the first effect shows Image_t1, the second
    // Image_t, the third Image_t1 again.
    int32_t known = 0;
    for (const auto& [key, value] : view->getEquipEffect()) {
        const auto effect = EffectDesc::getEffectDesc(static_cast<int32_t>(std::strtol(key.c_str(), nullptr, 10)));
        if (!effect) continue;
        ++known;
        engine::Widget* row = nullptr;
        createWidget(row, kEffectRowLayout);
        if (!row) continue;
        game::mail::prepareReportNode(row);
        container->addChild(row);
        // Effect rows have a list of their own, apart from the kindPanels that the receipts and
        // item mails use.
        effectRows.push_back(row);
        game::ui::fill(row, {Fill::shown("Image_t", known % 2 == 0), Fill::shown("Image_t1", known % 2 == 1),
                             Fill::key("Label_left", effect->getName()),
                             Fill::text("Label_right", tr(effect->getEffectTextByValue(value.asDouble())))});
        place(row, y);
    }
    experienceBase = view->getEquipXp();
    const double percent = view->getEquipEffectPercent();
    // Worked out once from the base and the percentage, so the panel and the tip below show the
    // same total.
    const int64_t total = game::mail::experienceTotal(experienceBase, percent);
    place(experiencePanel, y);
    game::ui::fill(experiencePanel,
                   {Fill::hidden("Panel_a"), Fill::shown("Panel_b"), Fill::key("Label_top", "131705"),
                    Fill::key("Label_left", "131706"),
                    Fill::text("Label_right", "+" + toThousandSeparatorString(static_cast<long>(total)))});
    // Comes after the fill, so the link is put on the text that is finally shown. The cast skips
    // it when the label is missing or is another sort of widget.
    if (auto* right = dynamic_cast<engine::Text*>(game::ui::getWidget(experiencePanel, "Label_right")))
        HeroController::getInstance()->addColorHyperLink(right, engine::colors::kGreen, true);
    // The tip is optional: without it, or without its inner panel, the breakdown into base,
    // percentage and total is left out and the button still appears.
    if (engine::Widget* values = experienceTip ? game::ui::getWidget(experienceTip, "Panel_03") : nullptr) {
        game::ui::fill(values, {Fill::text("Label_01", toThousandSeparatorString(experienceBase)),
                                Fill::text("Label_02", num_to_text(percent) + "%"),
                                Fill::text("Label_03", toThousandSeparatorString(static_cast<long>(total)))});
    }
    showGoToButton("B100292", hasEvent);
}
