#pragma once

#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"

namespace engine {
class Button;
class CallAction;
class Widget;
}  // namespace engine

/// Another player's own portrait, large in the middle of the screen, with a button to report it and one to close.
/// It takes touches through a listener of its own: a tap anywhere but on the picture and the report button closes it.
class UserAvatarPreviewWindow : public DialogFrame {
public:
    static constexpr char kLayout[] = "new/mail_letter_view_09_1";
    static constexpr engine::Size kPictureSize{200, 154};

    static UserAvatarPreviewWindow* create() { return createScreen<UserAvatarPreviewWindow>(); }
    // Made where the held callback's type is whole.
    UserAvatarPreviewWindow();
    ~UserAvatarPreviewWindow() override;

    /// Shows the portrait of that player. A name that could leave the portraits' folder shows nothing.
    static void showAvatarPreview(const std::string& userId, const std::string& avatarName,
                                  engine::CallAction* callback = nullptr);
    static UserAvatarPreviewWindow* getPopupLayer();

    bool init();
    void showAvatarPreviewDetails(const std::string& userId, const std::string& avatarName,
                                  engine::CallAction* callback);
    void showBaseUIInit() { initWindow(); }
    void initWindow();
    bool onTouchBegan(engine::Touch*, engine::Event*) { return true; }
    void onTouchMoved(engine::Touch*, engine::Event*) {}
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    bool onClick(engine::Touch*) override { return false; }
    bool isWindowShowing() override { return true; }
    void closeLayer();

    engine::Button* getReportButton() const { return reportButton; }
    engine::Button* getCornerCloseButton() const { return cornerCloseButton; }
    engine::Widget* getPicture() const { return picture; }

private:
    std::string ownId;
    std::string shownId;
    std::string avatarName;
    engine::Ref<engine::CallAction> callback;
    engine::Button* reportButton = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Button* cornerCloseButton = nullptr;
    engine::Widget* holder = nullptr;
    engine::Widget* picture = nullptr;
};
