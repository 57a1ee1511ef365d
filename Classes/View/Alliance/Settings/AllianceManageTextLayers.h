#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/EditBox.h"

class AllianceData;
class MainScene;

namespace engine {
class Widget;
}

/// What one of the alliance's text editors edits: its title, the text of the alliance record, the request that saves
/// it and the alert that confirms it.
struct AllianceTextEditor {
    const char* title;
    const std::string& (AllianceData::*read)() const;
    void (AllianceData::*store)(std::string);
    void (*save)(const std::string& text);
    const char* savedAlert;
    /// What the save's wait announces with the answer: only the editor's own request is its business.
    const char* saved;
    /// Whether the request goes out for an empty text; where it does not, an empty text has nothing to wait for.
    bool savesEmpty;
    void (MainScene::*close)();
};

/// An editor of one text of the alliance, up to 500 characters, with its count, cancel and save.
class AllianceManageTextEditorLayer : public TouchChainMiddleLayer, public engine::EditBoxDelegate {
public:
    static constexpr char kEditLayout[] = "new/league_main_09_administrate13_1";
    static constexpr char kButtonLayout[] = "new/league_main_09_administrate06_1";
    static constexpr float kEditTop = 600;
    static constexpr float kButtonY = 150;
    static constexpr int32_t kMaxLength = 500;

    explicit AllianceManageTextEditorLayer(const AllianceTextEditor& editor) : editor(editor) {}

    bool onClick(engine::Touch* touch) override;
    void onExit() override;
    bool init();
    void editBoxReturn(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;

    engine::EditBox* getEditBox() const { return editBox; }
    engine::Widget* getSaveButton() const { return saveButton; }
    engine::Widget* getCancelButton() const { return cancelButton; }

protected:
    /// The answer to the editor's own save.
    void onSaved(engine::Payload payload);

private:
    void updateCount();
    void save();

    const AllianceTextEditor& editor;
    engine::Widget* background = nullptr;
    engine::Widget* editPanel = nullptr;
    engine::Widget* buttonPanel = nullptr;
    engine::EditBox* editBox = nullptr;
    engine::Widget* cancelButton = nullptr;
    engine::Widget* saveButton = nullptr;
    /// The text that the last save sent: its answer stores this, whatever the box holds by then.
    std::string sentText;
};

/// The editor of the alliance's description, which its profile page shows.
class AllianceManageDescLayer : public AllianceManageTextEditorLayer {
public:
    static AllianceManageDescLayer* create() { return createScreen<AllianceManageDescLayer>(); }
    AllianceManageDescLayer();
    bool init();

private:
    void onAllianceDescUpdated(engine::Payload payload) { onSaved(payload); }
};

/// The editor of the alliance's news announcement.
class AllianceManageNewsAnnouncementLayer : public AllianceManageTextEditorLayer {
public:
    static AllianceManageNewsAnnouncementLayer* create() { return createScreen<AllianceManageNewsAnnouncementLayer>(); }
    AllianceManageNewsAnnouncementLayer();
    bool init();

private:
    void onAllianceNewsAnnouncementUpdated(engine::Payload payload) { onSaved(payload); }
};
