#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/EditBox.h"

namespace engine {
class Button;
}

/// Where the player types a new name for the lord, the hero or a captive hero: the length is checked as it is typed
/// (and a lord's name also by the server), and the confirmation spends the rename item, or buys one first.
class ChangeNameLayer : public TouchChainMiddleLayer, public engine::EditBoxDelegate {
public:
    /// Whose name changes.
    enum Mode : int32_t { UserName = 0, HeroName = 1, CaptureHeroName = 2 };
    /// The screen that opened this one, and what a rename does to it.
    enum FromLastLayer : int32_t { None = 0, FromItemLayer = 1 };
    enum FromLastLayerFuncName : int32_t { NoFunc = 0, CloseItemLayer = 1 };

    static ChangeNameLayer* create() { return createScreen<ChangeNameLayer>(); }
    ~ChangeNameLayer() override;

    bool init();
    /// The mode and its title in the top bar; the name typed so far is not checked again.
    void setMode(Mode value);
    void setFromLastLayerAndFuncName(FromLastLayer from, FromLastLayerFuncName funcName);
    bool onClick(engine::Touch* touch) override;
    void onExit() override;
    void editBoxReturn(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;

    /// Checks the typed name: its length here, and for the lord's name whether the server lets it be used.
    void validateName();
    void validateOK(bool ok);
    /// The characters left.
    void updateContent();
    /// Sends the rename of the mode, with the item or with its purchase.
    void doModifyName(bool useItem);

    int32_t getItemId() const;
    int32_t getItemCount() const;
    int32_t getItemPrice() const;
    int32_t getMaxLen() const;
    int32_t getMinLen() const;
    Mode getMode() const { return mode; }
    engine::EditBox* getEditBox() const { return editBox; }
    engine::Widget* getInputWidget() const { return inputWidget; }

    void onNameValidated(engine::Payload payload);
    void onNameModified(engine::Payload payload);

    /// Runs just before every rename request goes out.
    std::function<void()> onChangeName = [] {};
    /// The captive whose name changes in mode 2; set before the screen is shown.
    int32_t captureId = 0;

private:
    std::string typedText() const;
    /// The notification of the mode's finished rename.
    std::string renamedNotification() const;
    /// The busy mark of the lord's name check, where the tick stands.
    void showCheckBusy();
    void confirm();
    void sendWithPurchase();

    Mode mode = UserName;
    engine::Widget* rootWidget = nullptr;
    engine::Widget* titleWidget = nullptr;
    engine::Widget* inputWidget = nullptr;
    PoolList pool;
    engine::EditBox* editBox = nullptr;
    engine::Button* confirmButton = nullptr;
    int32_t maxLen = 12;
    int32_t minLen = 3;
    /// The name whose check is on its way; a name typed meanwhile is checked once the answer is in.
    std::string checkedName;
    FromLastLayer fromLastLayer = None;
    FromLastLayerFuncName fromLastLayerFuncName = NoFunc;
};
