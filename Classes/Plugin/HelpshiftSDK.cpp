/*
 * Opens the host's support screens: each call first tells VAZIZO that an outside screen is open,
 * then forwards to the host's implementation if there is one. The conversation and the FAQ list
 * get the caller's tags with the player's standing added, while a section or a single FAQ gets
 * only its id. Until init has copied the pointer from Platform, platform_ is null and nothing is
 * forwarded.
 */
#include "Classes/Plugin/HelpshiftSDK.h"

#include "Classes/Plugin/GameCalls.h"
#include "Classes/Plugin/Platform.h"
#include "Classes/Plugin/VAZIZO.h"

namespace {

/// The tag of those who have spent more than so many dollars, highest first.
constexpr std::pair<double, const char*> kSpendingTiers[] = {{5000, "r3"}, {1000, "r2"}, {200, "r1"}, {0, "r0"}};

void leaveForSupport() { VAZIZO::getInstance()->setOutsideScreenOpen(true); }

}  // namespace

void HelpshiftSDK::init() { platform_ = Platform::getInstance()->helpshift; }

void HelpshiftSDK::showConversation(const Tags& tags) {
    leaveForSupport();
    if (platform_) platform_->showConversation(getTags(tags));
}

void HelpshiftSDK::showFAQs(const Tags& tags) {
    leaveForSupport();
    if (platform_) platform_->showFAQs(getTags(tags));
}

void HelpshiftSDK::showFAQSection(const std::string& sectionId) {
    leaveForSupport();
    if (platform_) platform_->showFAQSection(sectionId);
}

void HelpshiftSDK::showSingleFAQ(const std::string& faqId) {
    leaveForSupport();
    if (platform_) platform_->showSingleFAQ(faqId);
}

HelpshiftSDK::Tags HelpshiftSDK::getTags(const Tags& tags) {
    const facade::SupportStanding standing = facade::Standing::call();
    return getTags(tags, standing.purchaseSum, standing.worldServerId, standing.originalServerId);
}

HelpshiftSDK::Tags HelpshiftSDK::getTags(Tags tags, double purchaseSum, int32_t worldServerId,
                                         int32_t originalServerId) {
    // The first tier that the sum strictly exceeds wins, so the table must stay highest first:
    // 1000 gives "r1", 1000.01 gives "r2", and a sum of 0 adds no tier tag.
    for (const auto& [dollars, tag] : kSpendingTiers) {
        if (purchaseSum > dollars) {
            tags.emplace_back(tag);
            break;
        }
    }
    tags.push_back("k" + std::to_string(worldServerId));
    tags.push_back("W" + std::to_string(originalServerId));
    return tags;
}

HelpshiftSDK::HelpshiftSDK() = default;
HelpshiftSDK::~HelpshiftSDK() = default;
