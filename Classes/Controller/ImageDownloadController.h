#pragma once

#include <memory>
#include <string>
#include <vector>

class DownloadTaskGroup;
class GameDownloadTask;
namespace engine {
class ImageView;
class Widget;
}  // namespace engine

/// Pictures fetched on demand into "image/", and shown on widgets once they are there.
class ImageDownloadController {
public:
    static std::string getImageFileName(const std::string& name);
    static bool isImageDownloaded(const std::string& name, bool deferCheck);
    /// True when every non-empty name is downloaded and valid.
    static bool isImagesDownloaded(const std::vector<std::string>& names);

    /// Empty when the picture is there already.
    static std::shared_ptr<GameDownloadTask> downloadImage(const std::string& name, const std::string& eventName,
                                                           const std::string& url);
    /// Only the pictures that are missing; empty when none is.
    static std::shared_ptr<DownloadTaskGroup> downloadImages(const std::vector<std::string>& names,
                                                             const std::string& eventName);
    /// The missing ".png", ".atlas" and ".json" of a skeletal model, under the model's name.
    static std::shared_ptr<DownloadTaskGroup> downloadSpineResource(const std::string& name,
                                                                    const std::string& eventName);
    /// The missing textures, then the model file.
    static std::shared_ptr<DownloadTaskGroup> downloadSprite3DResource(const std::string& name,
                                                                       const std::vector<std::string>& textures,
                                                                       const std::string& eventName);

    /// False if the picture's file is missing, or so damaged that it was removed to be fetched again.
    static bool setImage(engine::ImageView* imageView, const std::string& name);
    /// On a button of that name, or else on an image view. False as the other.
    static bool setImage(engine::Widget* widget, const std::string& childName, const std::string& name);
    /// After a downloaded picture would not show: whether its file went as damaged, and so is to be fetched again, once
    /// in a run. One that comes damaged again is a fault of the content server.
    static bool fetchesAgain(const std::string& name);
    /// Shows "image/" + `fileName` on the child, fetching it from `baseUrl` first when it is missing.
    static void downloadAndSetImage(const std::string& baseUrl, const std::string& fileName, engine::Widget* widget,
                                    const std::string& childName);
    static void setCloseName(const std::string& name);
    static std::string getCloseName();
    /// The picture that downloadAndSetImage set last.
    static std::string getImageName();
};
