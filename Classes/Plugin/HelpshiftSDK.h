#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Singleton.h"

/// The customer-support screens, as the host provides them.
class HelpshiftPlatformSDK {
public:
    virtual ~HelpshiftPlatformSDK() = default;

    virtual void showConversation(const std::vector<std::string>& tags) = 0;
    virtual void showFAQs(const std::vector<std::string>& tags) = 0;
    virtual void showFAQSection(const std::string& sectionId) = 0;
    virtual void showSingleFAQ(const std::string& faqId) = 0;
};

/// Opens customer support, with tags that tell its staff who is asking.
class HelpshiftSDK : public engine::Singleton<HelpshiftSDK> {
public:
    HelpshiftSDK();
    ~HelpshiftSDK();
    using Tags = std::vector<std::string>;

    void init();

    void showConversation(const Tags& tags = {});
    void showFAQs(const Tags& tags = {});
    void showFAQSection(const std::string& sectionId);
    void showSingleFAQ(const std::string& faqId);

    /// `tags`, then the player's spending tier, present server and home server.
    static Tags getTags(const Tags& tags);
    static Tags getTags(Tags tags, double purchaseSum, int32_t worldServerId, int32_t originalServerId);

private:
    std::shared_ptr<HelpshiftPlatformSDK> platform_;
};
