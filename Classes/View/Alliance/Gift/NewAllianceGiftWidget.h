#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

class AllianceGiftData;

/// One row of the gift list: a gift, the closing text, or the row that asks for the next page.
struct AllianceGiftCellInfo {
    enum Kind : int32_t { kGift = 0, kDesc = 1, kMore = 2 };
    int32_t kind = kGift;
    /// The gift's id, for a gift row.
    int32_t giftId = 0;
    /// The page to ask for, for a more-row.
    int32_t page = 0;
};

/// A row of the alliance's gift list. A gift shows its name and picture or its reward, the time left or its state,
/// the sender where the feature is open, and the button to open or clear it.
class NewAllianceGiftWidget : public UIPoolWidget {
public:
    static constexpr char kGiftLayout[] = "new/league_main_11_gift_03_1";
    static constexpr char kDescLayout[] = "new/league_main_11_gift_04_1";
    static constexpr char kMoreLayout[] = "new/mail_main_view_04_1";
    static constexpr float kRowWidth = 640;
    static constexpr float kGiftHeight = 107;
    static constexpr float kDescHeight = 170;
    /// Gift statuses: unopened, opened, and expired.
    static constexpr int32_t kUnopened = 0;
    static constexpr int32_t kOpened = 1;
    static constexpr int32_t kExpired = 2;

    /// How a reward shows: its kind (0 none, 1 item, 2 material, 3 gem, 4 alliance contribution or points), its
    /// pictures, its line and its count badge.
    struct RewardInfo {
        int32_t kind = 0;
        std::string icon;
        std::string levelIcon;
        LanguageDownloaderTextInfo text;
        std::string count;
    };
    static const RewardInfo EMPTY_REWARD_INFO;

    using ClickCallback = std::function<void(engine::Widget* item, engine::Touch* touch)>;
    /// The list's part in the row that asks for more: the page, and the row's button that shows the wait.
    using MoreCallback = std::function<void(int32_t page, engine::Widget* button)>;

    static NewAllianceGiftWidget* create() { return createScreen<NewAllianceGiftWidget>(); }
    ~NewAllianceGiftWidget() override;

    bool init();
    void updateGift(const AllianceGiftCellInfo& info);
    void updateItem(const std::shared_ptr<AllianceGiftData>& gift);
    void updateDesc();
    void updateMoreBtn(int32_t page);
    void initItem();
    void initDesc();
    void initMoreBtn();
    void setReward(const AllianceGiftData& gift);
    /// The reward's look, and whether there is one.
    static std::pair<RewardInfo, bool> getRewardInfo(const AllianceGiftData& gift);
    /// The reward's line as it reads.
    static std::string rewardText(const RewardInfo& reward);
    bool hasItem() const { return item_ != nullptr; }
    void enableBtns(engine::Payload payload);
    bool onClick(engine::Touch* touch);
    void onExit() override;

    void setClickCallback(ClickCallback callback) { onItemClicked = std::move(callback); }
    /// `ask` sends the page that the row asks for; `shown` shows, on a row drawn again, the wait of that page.
    void setMoreCallbacks(MoreCallback ask, MoreCallback shown) {
        onMoreAsked = std::move(ask);
        onMoreShown = std::move(shown);
    }
    engine::Widget* getItem() const { return item_; }
    engine::Widget* getMoreLayout() const { return more_; }
    engine::Widget* getDescLayout() const { return desc_; }
    int32_t getPage() const { return page_; }

private:
    void showColoredButton(const std::string& colour, const std::string& key);
    std::string senderLine(const std::string& sender) const;

    ClickCallback onItemClicked;
    MoreCallback onMoreAsked;
    MoreCallback onMoreShown;
    engine::Widget* item_ = nullptr;
    engine::Widget* desc_ = nullptr;
    engine::Widget* more_ = nullptr;
    int32_t page_ = 0;
};
