/*
 * Reads one mail from the server's map and works out what a list shows of it: title, icon and
 * first line. fromValueMap() merges the plain fields, cuts long texts and parses the two JSON
 * members, from which it copies a few values into fields of their own. getTitle() goes the other
 * way round: it asks MailDataManager for the stored mail of the same id and reads that through a
 * typed view, so such titles depend on the mail being listed there. Copies for lists come from
 * clone().
 */
#include "Classes/Data/Mail/MailData.h"

#include "Classes/Data/Effect/EffectData.h"

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/MailDesc.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/MailController.h"
#include "Classes/Data/Mail/BattleReport.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/Mail/MarchReports.h"
#include "Classes/Data/Mail/ScoutReport.h"
#include "Classes/Data/Mail/SystemMails.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/ValueReads.h"
#include "Engine/Text/Label.h"

namespace {

/// The report icon and the fixed title of each kind that has one.
struct MailKind {
    const char* icon = "";
    // Null means that the kind has no fixed title, and getTitle() then builds one or shows the
    // topic.
    const char* title = nullptr;
};

// A kind that is absent here has neither icon nor fixed title; getReportIcon() gives "" for it.
const std::map<int32_t, MailKind> kKinds = {
    {MailSubType::kResourceGather, {"icon_report1"}},
    {MailSubType::kResourceHelp, {"icon_report7"}},
    {MailSubType::kAssist, {"icon_report9"}},
    {MailSubType::kScout, {"icon_report5"}},
    {MailSubType::kReport, {"icon_report10"}},
    {MailSubType::kBeScouted, {"icon_report2", "110027"}},
    {MailSubType::kOccupiedCamp, {"icon_report3", "130700"}},
    {MailSubType::kMarchError, {"icon_report4", "110033"}},
    {MailSubType::kBattle, {"icon_report6"}},
    {MailSubType::kInjured, {"icon_report8"}},
    {MailSubType::kErrorScout, {"icon_report5", "130903"}},
    {MailSubType::kErrorAttackMonster, {"icon_report10", "131318"}},
    {MailSubType::kErrorNoFight, {"icon_report6"}},
};

/// Far more than a letter holds, a lord's or the game's own: what a screen lays out of a longer one stays small, as it
/// is cut there, with a mark.
constexpr size_t kLongestHeldText = 16 * 1024;
constexpr char kCutMark[] = "...";
/// The same of what a mail carries as JSON: the places of a few bookmarks, a report's figures.
constexpr size_t kLargestHeldObject = 256 * 1024;

// The test counts bytes: a text of 16384 bytes stays whole, and one of 16385 is cut and marked.
void holdWithinBound(std::string& text) {
    if (text.size() > kLongestHeldText) text = string_truncate(text, static_cast<int32_t>(kLongestHeldText)) + kCutMark;
}

/// "params" and "attachment" are JSON texts; anything but an object, or one far larger than any, reads as empty.
ValueMap parseObject(const Value& text) {
    const std::string json = text.asString();
    // Tested before parsing, so an oversized text costs no parse. 262144 bytes are still read; one
    // more gives an empty map.
    if (json.size() > kLargestHeldObject) return {};
    const Value parsed = RapidJSONUtil::getValueFromJsonString(json);
    return parsed.isMap() ? parsed.asValueMap() : ValueMap();
}

std::shared_ptr<MailDesc> descriptionOf(int32_t id) { return ConfigManager::getInstance()->getMailDesc(id); }

/// A title that a view of the stored copy gives, or "" if it cannot be made.
template <class View, class Title>
std::string titleOf(int32_t id, Title title) {
    // An id that the manager doesn't hold, or a mail of another kind, gives a null view and so the
    // empty title that makes getTitle() fall back to the topic.
    const auto view = View::newInstance(MailDataManager::getInstance()->getMailData_(id));
    return view ? title(view) : "";
}

// The member pointer picks which text key of the description is translated, so one function serves
// both sender and title.
std::string descriptionTitle(int32_t descId, const std::string& (MailDesc::*key)() const) {
    const auto description = descriptionOf(descId);
    return description ? tr(((*description).*key)()) : "";
}

}  // namespace

void MailData::fromValueMap(const ValueMap& map) {
    mergeFields(map);
    // Runs after the merge, so the bound holds for texts just read as well as for those kept from
    // before.
    for (std::string* text : {&Topic_, &TranslatedTopic_, &Message_, &TranslatedMessage_, &OwnerName_})
        holdWithinBound(*text);
    // Set anew on each read: a mail with a translated topic or message starts out showing it,
    // whatever setTranslateShowing() chose earlier.
    translateShowing_ = !TranslatedTopic_.empty() || !TranslatedMessage_.empty();
    folderShowing_ = false;
    // A map without "params" empties Param_, but the four values that an earlier read copied out
    // of it stay as they were.
    if (const Value* params = record::find(map, "params")) {
        Param_ = parseObject(*params);
        value_reads::parsedFrom(map, "params", Param_);
        Ownercustomhead_ = try_get_string_value(Param_, "custom_head");
        invadeBattle_ = try_get_bool_value(Param_, "invade_battle");
        DraNewMonsterType_ = try_get_int_value(Param_, "dra_monster");
        // The default of -1 keeps a missing flag apart from a flag of 0.
        TitleFlag_ = try_get_int_value(Param_, "title_flag", -1);
    } else {
        Param_.clear();
    }
    const Value* attachment = record::find(map, "attachment");
    Attachment_ = attachment ? parseObject(*attachment) : ValueMap();
    // Buffs are replaced as a whole when the key is present, so old ones don't mix with new ones;
    // without the key they stay.
    if (containsKey(map, "buff")) {
        buffs_.clear();
        addBuffsByType(map, buffs_);
    }
}

std::string MailData::getTitle() const {
    std::string title;
    // Personal letters return the sender's name at once, even an empty one. The other kinds leave
    // the switch with a title that may be empty, and the topic then takes its place.
    switch (SubType_) {
        case MailSubType::kPersonal:
        case MailSubType::kPersonalReply: return OwnerName_;
        case MailSubType::kGuide:
            title = titleOf<GuideMailData>(
                Id_, [](const auto& guide) { return descriptionTitle(guide->getGuideMailId(), &MailDesc::getSender); });
            break;
        case MailSubType::kResourceGather:
            title = titleOf<ResGaterReport>(Id_, [&](const auto& report) {
                return tr("110012", report->getResLevel(), ui_get_tile_type_name(report->getResType()), X_, Y_);
            });
            break;
        case MailSubType::kScout:
            title = titleOf<ScoutReport>(Id_, [](const auto&) { return tr("110049", "0", "0"); });
            break;
        case MailSubType::kBattle:
            title = titleOf<BattleReport>(Id_, [](const std::shared_ptr<BattleReport>& report) {
                return tr(MailController::getBattleReportTitle(report));
            });
            break;
        case MailSubType::kMessage:
            title = titleOf<MessageMailData>(Id_, [](const auto& message) {
                return descriptionTitle(message->getMailDescId(), &MailDesc::getTitle);
            });
            break;
        default:
            // kMarchError shows the text "110033"; kReport is in the table without a title, so its
            // topic is shown.
            if (const auto kind = kKinds.find(SubType_); kind != kKinds.end() && kind->second.title)
                title = tr(kind->second.title);
    }
    return title.empty() ? Topic_ : title;
}

std::string MailData::getReportIcon() const {
    const auto kind = kKinds.find(SubType_);
    return kind == kKinds.end() ? "" : kind->second.icon;
}

const std::string& MailData::getFirstLineWithEllipsis(const engine::Label* label, const std::string& text, float width,
                                                      const std::string& ellipsis, float extra) {
    // Only a new text or an empty result leads to measuring again. A changed width, ellipsis or
    // extra alone returns the line cut before, and so does a null label, even for another text.
    if (label && (firstLine_.empty() || text != firstLineText_)) {
        firstLine_ = label->getFirstLineWithEllipsis(text, width, ellipsis, extra);
        firstLineText_ = text;
    }
    return firstLine_;
}

MailData::Ptr MailData::clone() const {
    // The custom head, the kingdom-war flag and the buffs go with the copy: saved and listed mails show them.
    auto copy = std::make_shared<MailData>(*this);
    // The copy may become a row of another list, so it starts without the display state of its
    // source. The line and the text it was cut from are cleared together, as the cache compares
    // the one to vouch for the other.
    copy->folderShowing_ = false;
    copy->firstLine_.clear();
    copy->firstLineText_.clear();
    return copy;
}

// Topic, message and params keep their saved values; a null mail changes nothing.
void MailData::updateSavedMail(const Ptr& other) {
    if (!other) return;
    Attached_ = other->Attached_;
    Attachment_ = other->Attachment_;
    DraNewMonsterType_ = other->DraNewMonsterType_;
    TitleFlag_ = other->TitleFlag_;
}
