#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Classes/Plugin/Value.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class ColorLayer;
}  // namespace engine
class AllianceWarData;
class MarchQueue;
class TileData;

/// The main scene's layer of small shared windows, over every panel and under the popup window stack (number 29999).
/// Code anywhere opens one of them with a static show; the layer comes into being for it and goes with its close, and
/// with it every window it made.
class CommonPopupLayer : public TouchChainNodeLayer {
public:
    /// What is shown last; a click goes to the handler of this kind alone. Numbers without a window are left out.
    enum Kind : int32_t {
        kNone = 0,
        kVipConfirm = 1,
        kQuestInfo = 2,
        kInfo = 4,
        kSpeedupConfirm = 5,
        kMonster = 6,
        kMonsterDetail = 7,
        kMonsterResource = 8,
        kHeroBoosts = 10,
        kHeroPopup = 11,
        kBounty = 12,
        kCaptureList = 14,
        kJoinAlliance = 15,
        kGoldStreak = 16,
        kRechargeBag = 17,
        kRechargeRichBag = 19,
        kAccountChoose = 20,
        kBindFacebookSuccess = 21,
        kLawsInfoConfirm = 22,
        kCreatePUXAccount = 23,
        kVerifyEmail = 24,
        kBindEmailSuccess = 25,
        kMiniLogin = 26,
        kForgetPassword = 27,
        kOperateInstructions = 28,
        kEmailNotValid = 29,
        kConfirmPassword = 30,
        kPinCodeFrequency = 31,
        kPinCodeSetting = 32,
        kForgetPinCode = 33,
        kRate = 34,
        kAllianceWarReinforce = 36,
        kFbGold = 37,
        kCDKeyReward = 38,
    };

    /// The windows, one slot each.
    enum Slot : int32_t {
        kVipConfirmSlot,
        kQuestInfoSlot,
        kInfoSlot,
        kSpeedupConfirmSlot,
        kCaptureListSlot,
        kCDKeyRewardSlot,
        kMonsterSlot,
        kMonsterDetailSlot,
        kMonsterResourceSlot,
        kHeroBoostsSlot,
        kHeroPopupSlot,
        kBountySlot,
        kJoinAllianceSlot,
        kGoldStreakSlot,
        kRechargeBagSlot,
        kRechargeRichBagSlot,
        kAccountChooseSlot,
        kLawsInfoConfirmSlot,
        kCreatePUXAccountSlot,
        kVerifyEmailSlot,
        kBindEmailSuccessSlot,
        kBindFacebookSuccessSlot,
        kMiniLoginSlot,
        kForgetPasswordSlot,
        kOperateInstructionsSlot,
        kEmailNotValidSlot,
        kConfirmPasswordSlot,
        kPinCodeFrequencySlot,
        kPinCodeSettingSlot,
        kForgetPinCodeSlot,
        kRateSlot,
        kFbGoldSlot,
        kWorldReinforceSlot,
        kSlotCount,
    };

    static constexpr int32_t kPriority = 29999;

    CREATE_WITH_INIT(CommonPopupLayer)
    ~CommonPopupLayer() override;
    bool init();
    void update(float seconds) override;

    /// The main scene's layer, shown and taking touches; null without a main scene.
    static CommonPopupLayer* getPopupLayer();

    // The shows. Each does nothing without a main scene.
    static void showVipConfirm(engine::CallAction* first, engine::CallAction* second);
    static void showQuestInfo(int32_t mission);
    static void showSmallInfo(const std::string& title, const std::string& text);
    static void showLargeInfo(const std::string& title, const std::string& text, engine::CallAction* close);
    static void showWorldTroop(const std::shared_ptr<MarchQueue>& march, engine::CallAction* close);
    static void showWorldTroop(const std::shared_ptr<TileData>& tile, engine::CallAction* close);
    static void showSpeedupConfirm(const std::string& title, const std::string& text, engine::CallAction* first,
                                   engine::CallAction* second);
    /// Only for a monster or a lord-quest target.
    static void showMonster(const std::shared_ptr<TileData>& tile);
    static void showMonsterDetail(const std::shared_ptr<TileData>& tile, engine::CallAction* close);
    static void showMonsterResource(const std::shared_ptr<TileData>& tile);
    static void showHeroBoosts();
    static void showHeroConfirm(const std::string& title, const std::string& text, std::function<void()> callback,
                                const std::string& buttonText);
    static void showHeroConfirmBounty(double amount, std::function<void()> callback);
    static void showBounty();
    static void hideBounty();
    static void showCaptureList(const std::shared_ptr<TileData>& tile, engine::CallAction* close);
    static void showJoinAllianceBenefit();
    static void showGoldStreak(bool flag);
    static void showRechargeBag(int32_t bagId, std::function<void()> callback);
    static void showRechargeRichBag(int32_t bagId, engine::CallAction* close);
    static void showNewRuleRechargeRichBag(bool flag);
    static void showAccountChoose(int32_t mode);
    static void showBindFacebookSuccess();
    static void showLawsInfoConfirm();
    static void showCreatePUXAccount();
    static void showVerifyEmail(const std::string& email);
    static void showBindEmailSuccess();
    static void showMiniLogin();
    static void showForgetPassword();
    static void showOperateInstructions();
    static void showEmailNotValid(const std::string& email, int32_t mode);
    static void showConfirmPassword(const std::string& email, int32_t mode);
    static void showPinCodeFrequency();
    static void showPinCodeSetting();
    static void showForgetPinCode();
    static void showRate();
    static void showAllianceWarReinforce(const std::shared_ptr<AllianceWarData>& war);
    static void showFbGold();
    static void showCDKeyReward(const ValueMap& rewards);

    /// The page that the next rich gift-bag window is opened from.
    static void setFromWherePage(const std::string& page);
    void setFromWherePageJump(const std::string& page) { fromWherePage_ = page; }
    const std::string& getFromWherePage() const { return fromWherePage_; }

    // The member shows.
    void showVipConfirmWindow(engine::CallAction* first, engine::CallAction* second);
    void showQuestInfoWindow(int32_t mission);
    void showSmallInfoWindow(const std::string& title, const std::string& text);
    void showLargeInfoWindow(const std::string& title, const std::string& text, engine::CallAction* close);
    void showWorldTroopWindow(const std::shared_ptr<MarchQueue>& march, engine::CallAction* close);
    void showWorldTroopWindow(const std::shared_ptr<TileData>& tile, engine::CallAction* close);
    void showSpeedupConfirmWindow(const std::string& title, const std::string& text, engine::CallAction* first,
                                  engine::CallAction* second);
    void showMonsterWindow(const std::shared_ptr<TileData>& tile);
    void showMonsterDetailWindow(const std::shared_ptr<TileData>& tile, engine::CallAction* close);
    void showMonsterResourceWindow(const std::shared_ptr<TileData>& tile);
    void showCaptureListWindow(const std::shared_ptr<TileData>& tile, engine::CallAction* close);
    void showRechargeRichBagWindow(int32_t bagId, engine::CallAction* close);
    void showNewRuleRechargeRichBagWindow(bool flag);
    void showJoinAllianceBenefitWindow();
    /// Kind 11: the hero popup, then `fill` once.
    void showHeroPopupWindow(const std::function<void()>& fill);
    void showCDKeyRewardDialog(const ValueMap& rewards);

    /// Drops the actions and has the main scene close the layer.
    void closeLayer();
    /// Has the main scene close the layer, keeping the actions.
    void closeWindows();

    bool isWindowShowing() override;
    /// Closes the layer as the shown window's cross does, with the window's close action if it has one.
    bool closeOnBackKey() override;
    bool onClick(engine::Touch* touch) override;
    bool isInGuide() override;
    bool onGuideClick(engine::Touch* touch) override;
    engine::Widget* getUIButton(int32_t* index) override;
    /// Where the tutorial's button of the shown monster window lies.
    bool getUIButtonInfo(engine::Vec2* position, engine::Size* size, int32_t* index) override;

    int32_t getKind() const { return kind_; }
    engine::ColorLayer* getMask() const { return mask_; }
    engine::Widget* getWindow(Slot slot) const { return windows_[slot]; }
    template <class Window>
    Window* getWindow(Slot slot) const {
        return dynamic_cast<Window*>(windows_[slot]);
    }
    /// Sets the kind and shows the slot's class window; null when it cannot be made.
    template <class Window>
    Window* showPlainWindow(Kind kind, Slot slot);
    engine::CallAction* getFirstAction() const { return firstAction_.get(); }
    engine::CallAction* getSecondAction() const { return secondAction_.get(); }

private:
    struct KindRow;
    static const KindRow* rowOf(int32_t kind);

    /// The class window of the slot, made at its first show and placed over the mask.
    template <class Window>
    Window* showWindow(Slot slot);
    void doShowMonsterWindow(engine::Widget* window, const std::shared_ptr<TileData>& tile);

    // The layout windows: loaded once, hidden, and their confirmation's actions dropped.
    engine::Widget* initLayoutWindow(Slot slot, const char* layout);
    engine::Widget* initVipConfirmWindow();
    engine::Widget* initQuestInfoWindow();
    engine::Widget* initInfoWindow();
    engine::Widget* initSpeedupConfirmWindow();
    engine::Widget* initCaptureListWindow();
    /// Shows the window and the mask.
    void reveal(engine::Widget* window);
    /// The information window in the middle of the screen, as wide as the screen and this high, with its title.
    engine::Widget* initCentredInfoWindow(float height, const std::string& title);
    /// A fresh text block of the information window in place of the old one.
    engine::Widget* replaceInfoText(engine::Widget* window);
    /// The information window with the troops of a march or a tile, `height` high, the list's corner at `at`.
    template <class Subject>
    void showTroopWindow(const Subject& subject, float height, engine::Vec2 at, engine::CallAction* close);

    bool clickLayoutWindow(Kind kind, engine::Widget* window, engine::Touch* touch);
    /// Runs the action on the next frame, if there is one.
    void runLayerAction(const engine::Ref<engine::CallAction>& action);
    /// Hides the main menu, the bottom menu and the city, when all three are there.
    static bool hideMenusOf();
    void onPincodeFrequencyChanged(engine::Payload payload);

    engine::ColorLayer* mask_ = nullptr;
    int32_t kind_ = kNone;
    std::array<engine::Widget*, kSlotCount> windows_{};
    engine::Ref<engine::CallAction> secondAction_;
    engine::Ref<engine::CallAction> firstAction_;
    engine::Ref<engine::CallAction> closeAction_;
    engine::Widget* secondButton_ = nullptr;
    engine::Widget* firstButton_ = nullptr;
    std::string fromWherePage_;
};
