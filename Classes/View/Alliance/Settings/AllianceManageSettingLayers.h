#pragma once

#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

class NewAllianceLanguageScrollLayer;

namespace engine {
class Widget;
}

/// The window in which the leader dissolves the alliance, after two confirmations and the alliance's name typed.
class AllianceManageDismissLayer : public TouchChainNodeLayer {
public:
    static constexpr char kPopupLayout[] = "new/league_main_Popup_window_03_1";
    static constexpr float kPopupDrop = 490;
    /// Where the window of the typed name stands, as a share of the screen's height.
    static constexpr float kNameConfirmHeight = 0.7F;

    static AllianceManageDismissLayer* create() { return createScreen<AllianceManageDismissLayer>(); }
    bool init();
    bool isWindowShowing() override { return false; }
    /// Takes every tap on the window: only its two buttons act.
    bool onClick(engine::Touch* touch) override;

    /// The window of the main scene, shown; null without a main scene.
    static AllianceManageDismissLayer* showWindow();
    static void closeLayer();

    engine::Widget* getDismissButton() const { return dismissButton; }

private:
    void confirmDismiss();
    void dismiss();
    void onAllianceDismissed(engine::Payload payload);

    engine::Widget* popup = nullptr;
    engine::Widget* panel = nullptr;
    engine::Widget* dismissButton = nullptr;
};

/// The alliance's flag as it is, and the way to the designer that changes it.
class AllianceManageFlagLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kPanelLayout[] = "new/league_main_Popup_window_02_1";
    static constexpr float kPanelDrop = 420;

    static AllianceManageFlagLayer* create() { return createScreen<AllianceManageFlagLayer>(); }
    bool onClick(engine::Touch* touch) override;
    bool init();

    void updateFlag();
    engine::Widget* getFlagArea() const { return flagArea; }

private:
    void onAllianceFlagChanged(engine::Payload payload);

    engine::Widget* background = nullptr;
    engine::Widget* panel = nullptr;
    engine::Widget* flagArea = nullptr;
    engine::Widget* designButton = nullptr;
};

/// The alliance's language, chosen from the list and saved.
class AllianceManageLanguageLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kHeaderLayout[] = "new/league_new_league09_1";
    static constexpr char kButtonLayout[] = "new/league_main_09_administrate06_1";
    static constexpr float kHeaderRoom = 60;
    static constexpr float kButtonY = 150;
    static constexpr int32_t kListZOrder = 500;
    static constexpr int32_t kListPriority = 101;

    static AllianceManageLanguageLayer* create() { return createScreen<AllianceManageLanguageLayer>(); }
    bool onClick(engine::Touch* touch) override;
    bool init();

    NewAllianceLanguageScrollLayer* getLanguageList() const { return languageList; }
    engine::Widget* getSaveButton() const { return saveButton; }

private:
    void refreshSaveButton();
    void save();
    void onAllianceLanguageUpdated(engine::Payload payload);

    engine::Widget* background = nullptr;
    engine::Widget* header = nullptr;
    engine::Widget* buttonPanel = nullptr;
    engine::Widget* saveButton = nullptr;
    NewAllianceLanguageScrollLayer* languageList = nullptr;
    /// The code that the request sent: the alliance's once the server has taken it.
    std::string savedCode;
};

/// Whether the lord's name shows as the source of the gifts that his purchases give the alliance.
class AllianceManageGiftSourceLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kPanelLayout[] = "new/league_main_09_administrate08_1";
    static constexpr float kPanelDrop = 155;

    static AllianceManageGiftSourceLayer* create() { return createScreen<AllianceManageGiftSourceLayer>(); }
    bool onClick(engine::Touch* touch) override;
    bool init();

    bool isShown() const { return shown; }
    engine::Widget* getPanel() const { return panel; }

private:
    engine::Widget* background = nullptr;
    engine::Widget* panel = nullptr;
    engine::Widget* checkBox = nullptr;
    bool shown = false;
};
