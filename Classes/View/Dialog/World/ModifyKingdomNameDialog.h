#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Classes/View/Widget/RefilledWindow.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/EditBox.h"

namespace engine {
class Button;
class TextField;
}  // namespace engine

/// Lets the ruler of a kingdom type a new name for it, which the server checks while it is typed, and renames the
/// kingdom after a confirmation.
class ModifyKingdomNameDialog : public DialogFrame, public engine::EditBoxDelegate, public game::ui::RefilledWindow {
public:
    static constexpr char kLayout[] = "new/king_war_10_1";
    static constexpr double kHeightShare = 0.7;
    static constexpr int32_t kShortestName = 3;
    static constexpr int32_t kLongestName = 12;

    static ModifyKingdomNameDialog* create() { return createScreen<ModifyKingdomNameDialog>(); }

    /// Nothing without a main scene.
    static void showWindow(int32_t serverId);
    static ModifyKingdomNameDialog* getPopupLayer();
    static void closeLayer();
    /// The characters of a UTF-8 text: every byte that does not continue a character starts one.
    static int32_t countCharacters(const std::string& text);

    bool init();
    bool onClick(engine::Touch* touch) override;
    /// The window, which a show for a kingdom fills again in place.
    engine::Node* filledPart() override { return getWindowNode(); }
    engine::Node* newFilled() override;

    void showBuffWindow(int32_t serverId);
    void initWindow();
    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;
    void onCheckServerNameOK(engine::Payload payload);
    /// The check was refused or got no answer: the name stays unaccepted.
    void onCheckServerNameFailed(engine::Payload payload);

    engine::EditBox* getEditBox() const { return editBox_; }
    const std::string& getReportedName() const { return reportedName_; }
    int32_t getServerId() const { return serverId_; }

private:
    void startCheck(const std::string& name);
    void showCharactersLeft(int32_t left);
    void enableRename(bool enabled);
    void confirmRename();

    engine::TextField* nameField_ = nullptr;
    engine::EditBox* editBox_ = nullptr;
    engine::Button* renameButton_ = nullptr;
    int32_t serverId_ = 0;
    std::string reportedName_;
};
