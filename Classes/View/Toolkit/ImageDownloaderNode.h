#pragma once

#include "Engine/Core/NotificationCenter.h"
#include "Engine/Scene/Node.h"

namespace engine {
class Sprite;
class Widget;
}  // namespace engine

/// Shows pictures that come from the content server. While one is on its way, a node of this class waits as an unseen
/// child of what is to show it; a later request for the same target replaces it.
class ImageDownloaderNode : public engine::Node {
public:
    static constexpr int32_t kTag = 56067157;

    CREATE_WITH_INIT(ImageDownloaderNode)
    bool init();

    /// For an image view or a button. These are true if the downloaded picture was there and is shown already.
    static bool downloadImage(engine::Widget* root, const std::string& childName, const std::string& imageName,
                              const std::string& interimName = "", bool deferCheck = false);
    static bool downloadImage(engine::Sprite* sprite, const std::string& imageName, const std::string& interimName);

    /// Shows a file of the writable folder on an image view, a button or a sprite.
    static void doSetImage(engine::Node* node, const std::string& fileName);
    /// Shows a packaged picture.
    static bool doSetImage(engine::Sprite* sprite, const std::string& name);
    static bool doSetDownloadImage(engine::Sprite* sprite, const std::string& name);

    /// An empty address means the content server.
    void startDownload(const std::string& imageName, const std::string& url);

private:
    static void waitFor(engine::Node* target, const std::string& imageName);
    bool isAwaited(engine::Payload event) const;
    void onImageDownloaded(engine::Payload event);
    void onImageTaskUpdated(engine::Payload event);

    std::string fileName_;
};
