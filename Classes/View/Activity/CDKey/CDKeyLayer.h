#pragma once

#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Widgets/EditBox.h"

/// Where the player types a gift code and sends it; the server answers with the code's rewards, which the reward
/// dialog of the common popups lists, or refuses the code with its reason.
class CDKeyLayer : public TouchChainMiddleLayer, public engine::EditBoxDelegate {
public:
    static constexpr int32_t kMaxCodeLength = 50;

    static CDKeyLayer* create() { return createScreen<CDKeyLayer>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;
    void onEnter() override;
    void onExit() override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;
    /// Closes the keyboard, if the box is there.
    void hideEditorBox();

    engine::EditBox* getEditBox() const { return editBox; }

private:
    void send();

    engine::Widget* background = nullptr;
    engine::Widget* header = nullptr;
    engine::Widget* entry = nullptr;
    PoolList pool;
    engine::EditBox* editBox = nullptr;
};
