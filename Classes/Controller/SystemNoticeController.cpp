/*
 * Listens for announcement pushes and turns each accepted one into records that a ticker can read,
 * sorted by due time. An ordinary push gives one record that is due at once, while a countdown
 * push gives a series of records before the event and replaces the earlier series of the same id.
 * The records hold language keys and raw parameters, and the text is built when getNotice is
 * called. Whoever shows the records must read the due ones before removing the expired ones,
 * because both go by showTime.
 */
#include "Classes/Controller/SystemNoticeController.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/Notice/SystemNoticeConfigManager.h"
#include "Classes/Config/Notice/SystemNoticeDesc.h"
#include "Classes/Config/Texts.h"
#include "Classes/Config/World/KingdomWarTitleDesc.h"
#include "Classes/Config/World/WorldConfigManager.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"

namespace {

constexpr int32_t kKingdomTitleNotice = 31205;
constexpr int32_t kCountdownType = 0;
/// A parameter of at least this many digits is a millisecond timestamp.
constexpr size_t kTimestampDigits = 13;

// Copies the fields that all kinds of notice share. The caller may hand in an object of a derived
// type; otherwise a fresh one is made. Parameters and event times are left to the caller.
template <class Notice>
std::shared_ptr<Notice> noticeOf(const SystemNoticeDesc& desc, int64_t showTime,
                                 std::shared_ptr<Notice> notice = std::make_shared<Notice>()) {
    notice->id = desc.getId();
    notice->showTime = showTime;
    notice->repeat = desc.getNum2();
    notice->content = desc.getContent();
    return notice;
}

}  // namespace

std::string SystemNotice::getNotice() const {
    std::string text = tr(content);
    for (size_t i = 0; i < params.size(); ++i) {
        const std::string placeholder = "{" + std::to_string(i) + "}";
        const size_t at = text.find(placeholder);
        // The first placeholder that is not found ends the filling: a text with {0} and {2} gets
        // its first parameter, and {2} stays as it is.
        if (at == std::string::npos) break;
        std::string value = params[i].asString();
        // The length test keeps short numbers, such as a level or an amount, from being shown as a
        // date.
        if (string_to_timestamp(value) != 0 && value.size() >= kTimestampDigits) {
            value = getTimestampDeviationString(string_to_timestamp(value), true);
        }
        text.replace(at, placeholder.size(), tr(value));
    }
    return text;
}

std::string SystemCountdownNotice::getNotice() const {
    // Rounds up to whole seconds, so 60500 ms left reads as 61 s. Both times are stored values, so
    // the text stays the same however late it is built.
    const auto seconds = static_cast<int64_t>(std::ceil(static_cast<float>(eventTime - showTime) / 1000.0F));
    return game::ui::getText(content, "%s", getTimeDiffDeviationString(seconds).c_str());
}

std::string KingdomTitleNotice::getNotice() const {
    if (params.size() >= 2) {
        // Parameter 0 is the holder and parameter 1 the title's id. With fewer parameters or an
        // unknown title the plain text is used.
        if (const auto title = WorldConfigManager::getInstance()->getKingdomWarTitleDesc(params[1].asInt())) {
            return game::ui::getText(content, "%s|%s", tr(params[0].asString()).c_str(), tr(title->getName()).c_str());
        }
    }
    return tr(content);
}

void SystemNoticeController::init() {
    observe(this, note::kUiSystemNoticeUpdated, &SystemNoticeController::onSystemNoticeUpdated);
}

// Picks only the type, which decides how getNotice builds the text; noticeOf fills the fields.
std::shared_ptr<SystemNotice> SystemNoticeController::getSystemNotice(const std::shared_ptr<SystemNoticeDesc>& desc) {
    if (desc && desc->getId() == kKingdomTitleNotice) return std::make_shared<KingdomTitleNotice>();
    return std::make_shared<SystemNotice>();
}

void SystemNoticeController::onSystemNoticeUpdated(engine::Payload payload) {
    const auto* push = payload.as<ValueMap>();
    // Pushes that arrive during the tutorial are dropped, not kept for later.
    if (NewTutorialConfig::isInNewUserTutorial() || !push || !containsKey(*push, "notice_id")) return;
    const auto desc =
        SystemNoticeConfigManager::getInstance()->getSystemNoticeDesc(try_get_int_value(*push, "notice_id"));
    if (!desc || !LanguageConfig::getInstance()->hasString(desc->getContent())) return;
    const int64_t now = server_timestamp();
    if (desc->getType() == kCountdownType) {
        addCountdown(*desc, *push, now);
        return;
    }
    auto notice = noticeOf(*desc, now, getSystemNotice(desc));
    notice->params = try_get_value_vector(*push, "notice_params");
    notices_.push_back(std::move(notice));
    sortNotices();
}

void SystemNoticeController::addCountdown(const SystemNoticeDesc& desc, const ValueMap& push, int64_t now) {
    // The old series goes before the push is checked, so a push with a status below 1 or without
    // parameters cancels the countdown.
    std::erase_if(notices_, [&desc](const auto& notice) { return notice && notice->id == desc.getId(); });
    const ValueVector params = try_get_value_vector(push, "notice_params");
    if (try_get_int_value(push, "notice_status") < 1 || params.empty()) return;
    const int64_t start = string_to_timestamp(params[0].asString());
    if (now >= start) return;
    const std::vector<int32_t> offsets = getIntVectorFromRegex(desc.getDistance());
    if (offsets.empty()) return;
    countdownStart = static_cast<int32_t>(start / 1000);
    // A countdown without an end closes its window at its start.
    countdownEnd =
        params.size() >= 2 ? static_cast<int32_t>(string_to_timestamp(params[1].asString()) / 1000) : countdownStart;
    bool pastAdded = false;
    for (const int32_t offset : offsets) {
        const int64_t due = start - int64_t{offset} * 1000;
        // Of the offsets whose time has passed, only the first in the list gives a notice, and it
        // is due now. With offsets 600, 300 and 60 and 200 s left, 600 becomes a notice for now,
        // 300 is skipped and 60 is due 60 s before the start.
        if (now >= due) {
            if (pastAdded) continue;
            pastAdded = true;
        }
        auto notice = noticeOf<SystemCountdownNotice>(desc, std::max(due, now));
        notice->eventTime = start;
        notices_.push_back(std::move(notice));
    }
    sortNotices();
}

void SystemNoticeController::sortNotices() {
    // Empty entries go last, so that the order stays strict.
    std::ranges::sort(notices_, [](const auto& a, const auto& b) {
        if (!a || !b) return a && !b;
        return a->showTime < b->showTime;
    });
}

void SystemNoticeController::removeExpiredSystemNotices(int64_t now) {
    // A notice that is due exactly now goes too. Empty entries stay.
    std::erase_if(notices_, [now](const auto& notice) { return notice && notice->showTime <= now; });
}
