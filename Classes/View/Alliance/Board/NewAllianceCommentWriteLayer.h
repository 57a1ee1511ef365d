#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/EditBox.h"

/// Where the player writes one message for an alliance's board. What is typed and not sent waits for the next
/// opening, whichever board it is for.
class NewAllianceCommentWriteLayer : public TouchChainNodeLayer, public engine::EditBoxDelegate {
public:
    static constexpr char kEditorLayout[] = "new/league_main_02_comment02_1";
    /// The most characters that the box takes.
    static constexpr int32_t kMaxLength = 150;
    static constexpr float kEditorHeight = 400;

    static NewAllianceCommentWriteLayer* create() { return createScreen<NewAllianceCommentWriteLayer>(); }
    ~NewAllianceCommentWriteLayer() override;

    bool init();
    /// Puts the saved text into the box, for the board of that alliance.
    void updateWrite(const std::string& allianceId);
    /// Saves the box's text and counts it.
    void updateContent();
    bool onClick(engine::Touch* touch) override;
    void onWriteUpdated(engine::Payload payload);
    void onWriteError(engine::Payload payload);

    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;
    void onExit() override;

    /// The text typed and not yet sent, shared by every editor for the whole run.
    static std::string& commentInput();

    engine::EditBox* getEditBox() const { return editBox; }
    engine::Widget* getSendButton() const { return sendButton; }
    const std::string& getAllianceId() const { return allianceId; }

private:
    void send();

    engine::Widget* background = nullptr;
    engine::Widget* editor = nullptr;
    engine::Widget* sendButton = nullptr;
    engine::EditBox* editBox = nullptr;
    std::string allianceId;
    /// The text of the write that waits for its answer, put back should it be refused.
    std::string sentText;
};
