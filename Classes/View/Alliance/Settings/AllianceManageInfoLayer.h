#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/Alliance/AllianceNameCheck.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/EditBox.h"

namespace engine {
class Widget;
}

/// The rename form: the alliance's name and tag as they are, the new name and the new tag, each checked on the
/// device and by the server as the officer types, and the confirmation, which spends one rename item.
class AllianceManageInfoScrollLayer : public ScrollLayer, public engine::EditBoxDelegate {
public:
    static constexpr char kNameLayout[] = "new/league_main_Popup_window_04_1";
    static constexpr char kConfirmLayout[] = "new/league_main_Popup_window_01_1";
    static constexpr float kBlockHeight = 320;
    static constexpr float kConfirmHeight = 330;
    static constexpr float kBottomBorder = 150;
    static constexpr int32_t kNameMaxLength = 20;
    static constexpr int32_t kShortNameMaxLength = 4;
    static constexpr int32_t kRenameItem = 1000080;

    static AllianceManageInfoScrollLayer* create() { return createScreen<AllianceManageInfoScrollLayer>(); }
    void onExit() override;
    bool init();
    bool onClick(engine::Touch* touch) override;
    void editBoxReturn(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;

    engine::EditBox* getNameBox() const { return nameBox; }
    engine::EditBox* getShortNameBox() const { return shortNameBox; }
    engine::Widget* getConfirmButton() const { return confirmButton; }
    engine::Widget* getNameBlock() const { return nameBlock; }
    engine::Widget* getShortNameBlock() const { return shortNameBlock; }
    const std::string& getNewName() const { return newName; }
    const std::string& getNewShortName() const { return newShortName; }

private:
    engine::Widget* addBlock(const char* layout, float blockHeight, const char* title);
    void initNameBlock(engine::Widget* block, engine::EditBox*& box, const char* placeholder, int32_t maxLength,
                       const std::string& text, const char* rule);
    void refreshConfirmButton();
    void confirm();
    /// Goes on with the rename item: held, bought with diamonds, or bought with the alliance's loyalty.
    void payAndRename();
    void sendRename();
    void onAllianceInfoChanged(engine::Payload payload);
    void onCheckAllianceName(engine::Payload payload);
    void onCheckAllianceShortName(engine::Payload payload);

    float runningY = 0;
    engine::Widget* currentBlock = nullptr;
    engine::Widget* nameBlock = nullptr;
    engine::Widget* shortNameBlock = nullptr;
    engine::Widget* confirmBlock = nullptr;
    engine::EditBox* nameBox = nullptr;
    engine::EditBox* shortNameBox = nullptr;
    std::string currentName;
    std::string currentShortName;
    AllianceNameCheck nameCheck;
    AllianceNameCheck shortNameCheck;
    std::string newName;
    std::string newShortName;
    /// The pair that the rename sent: its answer stores these, whatever the boxes hold by then.
    std::string sentName;
    std::string sentShortName;
    engine::Widget* confirmButton = nullptr;
};

/// The rename screen of the management menu.
class AllianceManageInfoLayer : public TouchChainMiddleLayer {
public:
    static constexpr int32_t kBodyPriority = 400;

    static AllianceManageInfoLayer* create() { return createScreen<AllianceManageInfoLayer>(); }
    bool init();
    bool onClick(engine::Touch* touch) override;

    AllianceManageInfoScrollLayer* getBody() const { return body; }

private:
    engine::Widget* background = nullptr;
    AllianceManageInfoScrollLayer* body = nullptr;
};
