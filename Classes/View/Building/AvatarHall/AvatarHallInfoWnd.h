#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/ScreenHelpers.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Button;
class ColorLayer;
class Sprite;
class Widget;
}  // namespace engine

class AvatarHallScrollView;

/// The popup of one avatar of the avatar hall: its preview, name and description, and by its state what composing it
/// needs, its use or its cancel.
class AvatarHallInfoWnd : public TouchChainNodeLayer {
public:
    enum Mode : int32_t { kLocked = 0, kUnlocked = 1, kInUse = 2 };

    static AvatarHallInfoWnd* create() { return createScreen<AvatarHallInfoWnd>(); }
    ~AvatarHallInfoWnd() override;

    static void showWindow(int32_t id);
    static AvatarHallInfoWnd* getPopupLayer();
    static void closeLayer();

    bool init();
    bool isWindowShowing() override { return false; }
    bool onClick(engine::Touch* touch) override;

    void showBuffWindow(int32_t id);
    void initWindow();
    void initInfoState();
    void onAniDownloadOK(engine::Payload payload);

    int32_t getMode() const { return mode; }
    engine::Widget* getWindow() const { return window; }
    AvatarHallScrollView* getRewardView() const { return rewardView; }

private:
    void buildPreview(bool checkPresence);
    void waitFor(engine::Widget* frame, engine::Vec2 position, const std::string& name);
    /// Shows the large frame in place of the icon: null without one, or while the armature is still being fetched.
    engine::Widget* openLargeFrame(const std::string& armature, bool checkPresence);
    void sendUse(bool use);
    void useLordHead();
    bool useHeroHead();
    /// The cancel button: the head is worn no more.
    void cancelUse();
    /// The use button: wears the head, or composes a locked one; false where nothing came of the tap.
    bool useOrCompose();

    engine::ColorLayer* mask = nullptr;
    engine::Widget* window = nullptr;
    int32_t avatarId = 0;
    AvatarHallScrollView* rewardView = nullptr;
    int32_t mode = kLocked;
    engine::Button* useButton = nullptr;
    engine::Button* cancelButton = nullptr;
    std::string animationName;
    std::string iconName;
};

/// What the use or the cancel of an avatar asks of the server; every field left at -1 stays as it is.
struct ImageResourceRequest {
    int32_t head = -1;
    int32_t attackAni = -1;
    int32_t attackWinAni = -1;
    int32_t bannerId = -1;
    int32_t bannerStatus = -1;
    int32_t cityImage = -1;
    int32_t marchImage = -1;
    int32_t useCustomHead = -1;
};
/// The request that puts an avatar of this type into use or out of it; false when that type sends none.
bool imageResourceRequestFor(int32_t type, int32_t id, bool use, ImageResourceRequest& out);
