#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
struct HttpResponse;
}  // namespace engine

/// The player's own portrait: pick a picture on the device, preview it and upload it for review; withdraw the one
/// under review; or, while uploads are barred, see when that ends. Under it stands the portrait in use.
class CustomHeadLayer : public ScrollLayer {
public:
    static constexpr float kBottomBorder = 150;
    /// A wrapped text higher than this makes the body grow.
    static constexpr float kPlainTextHeight = 54;
    static constexpr float kBodyExtra = 356;
    static constexpr float kPreviewBodyHeight = 410;
    static constexpr float kTextWidth = 548;
    static constexpr float kPanelGap = 5;
    /// The upload's own timeouts, in seconds.
    static constexpr int32_t kUploadConnectTimeout = 2;
    static constexpr int32_t kUploadReadTimeout = 10;
    /// A reply shorter than this is no answer of the upload server.
    static constexpr size_t kShortestUploadReply = 10;

    static CustomHeadLayer* create() { return createScreen<CustomHeadLayer>(); }
    ~CustomHeadLayer() override;

    bool init();
    void showInfo();
    void update(float seconds) override;
    void onImagePickOK(engine::Payload payload);
    bool onClick(engine::Touch* touch) override;
    void onUploadCompleted(const engine::HttpResponse& response);

    void setAvatarId(int32_t id) { avatarId = id; }
    int32_t getAvatarId() const { return avatarId; }
    bool isPreviewing() const { return preview; }
    engine::Widget* getBody() const { return body; }
    engine::Widget* getSecondPanel() const { return secondPanel; }
    const std::string& getPickedName() const { return pickedName; }

private:
    bool isBanned() const;
    /// Lets the body's text wrap at the body's width and makes the body grow for a long one.
    void showBodyText(const std::string& key, float minimumHeight);
    /// The second panel under the body, with the portrait in use, when there is one.
    void showPortraitInUse(const std::string& caption);
    void placeBody();
    void upload();
    void withdraw();
    void onSecondPanelButton();

    int32_t avatarId = 0;
    float cursor = 0;
    engine::Widget* background = nullptr;
    engine::Widget* body = nullptr;
    engine::Widget* secondPanel = nullptr;
    std::string pickedName;
    std::string pickedBase64;
    bool preview = false;
};
