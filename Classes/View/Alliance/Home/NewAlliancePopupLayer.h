#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Object.h"
#include "Engine/Widgets/EditBox.h"

namespace engine {
class ColorLayer;
class TextField;
class Widget;
}  // namespace engine

/// A confirmation of the alliance screens: its texts, its buttons' captions, what each does and whether each is lit.
struct AlliancePopupConfirmInfo {
    /// Text keys of the title and the message, and the captions of the two buttons.
    std::string title = "A10005";
    std::string text = "TODO_Info";
    std::string confirmButton = "B100033";
    std::string cancelButton = "B100034";
    engine::CallAction* confirmCallback = nullptr;
    engine::CallAction* cancelCallback = nullptr;
    /// A button that is not enabled is dimmed, and its callback is not used.
    bool confirmEnabled = true;
    bool cancelEnabled = true;
};

/// A confirmation with a figure of progress, "current/maximum", under a caption.
struct AlliancePopupProgressInfo {
    AlliancePopupConfirmInfo confirm;
    std::string progressText = "TODO_Progress";
    float current = 0;
    float maximum = 0;
};

/// The small modal windows of the alliance screens: a confirmation with progress, the typed confirmations of
/// dismissing the alliance and of handing the leadership over, the use-or-buy offer of an item and the explanations of
/// the alliance shop. The screens open them through the static shows; a window runs its caller's action when the player
/// confirms, and the host goes with its window.
class NewAlliancePopupLayer : public TouchChainNodeLayer, public engine::EditBoxDelegate {
public:
    enum Kind : int32_t {
        kNone = 0,
        kIdle = 1,
        kProgress = 2,
        kDismiss = 3,
        kUseItem = 4,
        kLeaderTransfer = 5,
        kShopContribution = 6,
        kShopLoyalty = 7,
        kShopFavorite = 8,
    };
    static constexpr int32_t kNameMaxLength = 20;
    /// The item whose offer has a way of its own when none is held.
    static constexpr int32_t kFlowItemId = 1000071;

    static NewAlliancePopupLayer* create() { return createScreen<NewAlliancePopupLayer>(); }
    ~NewAlliancePopupLayer() override;
    bool init();

    static void showProgress(const AlliancePopupProgressInfo& info);
    static void showDismissConfirm(const std::string& expectedText, engine::CallAction* action, float yRatio);
    static void showLeaderTransfer(const std::string& memberName, int32_t lordIcon, const std::string& customHead,
                                   engine::CallAction* action);
    static void showUseItemConfirm(int32_t itemId, engine::CallAction* action, bool flag);
    static void showUseItemConfirm(int32_t itemId);
    static void showShopContribution();
    static void showShopLoyalty();
    static void showShopFavorite(const std::string& titleKey, const std::string& textKey);
    /// Whether the player may send resources to the members: in an alliance, with a trade hall.
    static bool canUseResourceHelp(bool showAlert);

    bool isWindowShowing() override;
    void closeLayer();
    bool onClick(engine::Touch* touch) override;
    void onExit() override;
    void editBoxReturn(engine::EditBox*) override {}
    void editBoxTextChanged(engine::EditBox*, const std::string&) override {}

    int32_t getKind() const { return kind; }
    engine::EditBox* getEditBox() const { return editBox; }
    engine::Widget* getWindow(Kind which) const;

    /// The text as the typed confirmations compare it: without emoji and without the white space round it.
    static std::string comparableName(std::string text);

private:
    static NewAlliancePopupLayer* getPopupLayer();
    /// The named button of the part is shown and under the touch, lit or dimmed.
    static bool hits(engine::Widget* part, const char* name, const engine::Touch* touch);
    engine::Widget* prepareWindow(engine::Widget*& slot, const char* layout, bool pooled, engine::Vec2 centre);
    void showWindow(engine::Widget* window);
    void layEditBox(engine::Widget* window, const char* fieldName);
    void confirmTyped();
    void runAndClose(engine::Ref<engine::CallAction> action);
    bool clickProgress(engine::Touch* touch);
    bool clickTyped(engine::Touch* touch, engine::Widget* part);
    bool clickUseItem(engine::Touch* touch);
    bool clickShop(engine::Touch* touch, engine::Widget* window, bool taken);
    void fillUseItem(int32_t itemId, bool flag);
    void fillShopExplanation(engine::Widget* window, const char* titleKey, const std::string& firstText,
                             const std::string& secondKey, const std::string& thirdText);

    int32_t kind = kNone;
    engine::Widget* confirmWindow = nullptr;
    engine::Widget* dismissWindow = nullptr;
    engine::Widget* useItemWindow = nullptr;
    engine::Widget* transferWindow = nullptr;
    engine::Widget* contributionWindow = nullptr;
    engine::Widget* loyaltyWindow = nullptr;
    engine::Widget* favoriteWindow = nullptr;
    engine::ColorLayer* mask = nullptr;
    engine::Ref<engine::CallAction> okAction;
    engine::Ref<engine::CallAction> cancelAction;
    engine::Ref<engine::CallAction> typedAction;
    engine::Ref<engine::CallAction> useItemAction;
    std::string expectedText;
    engine::TextField* textField = nullptr;
    engine::EditBox* editBox = nullptr;
};
