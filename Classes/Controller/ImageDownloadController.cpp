/*
 * Turns picture names into files under "image/", asks the download controller for the ones that
 * are not there, and puts the finished files on widgets. Checks and requests both go through
 * downloads(), so a file counts as present only when that controller says so. Showing a picture
 * with downloadAndSetImage first tries the file on disk, and otherwise hangs an
 * ImageDownloaderNode on the target child to fetch it. Model files under "csb/" use the same
 * filter of missing files but are requested as a named group. The names kept between calls live in
 * one shared ImageNames.
 */
#include "Classes/Controller/ImageDownloadController.h"

#include <fmt/format.h>

#include <set>

#include "Classes/Controller/DownloadController.h"
#include "Classes/Plugin/ZEMFileUtil.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Singleton.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ImageView.h"

namespace {

struct ImageNames {
    std::string imageName;
    std::string closeName;
    /// The pictures that were fetched again in this run, as their files would not show.
    std::set<std::string> fetchedAgain;
};

// The public methods are static, so whatever has to last from one call to the next is kept here.
ImageNames& names() { return engine::processState<ImageNames>(); }

bool isDownloaded(const std::string& file) { return downloads()->isFileDownloaded(file, false); }

/// The files of the list that are not downloaded and valid, in order.
std::vector<std::string> missing(const std::vector<std::string>& files) {
    std::vector<std::string> result;
    for (const std::string& file : files) {
        if (!isDownloaded(file)) result.push_back(file);
    }
    return result;
}

// An empty list starts no group and gives null, so callers get the same answer as from the image
// downloads: nothing to wait for.
std::shared_ptr<DownloadTaskGroup> fetchAs(const std::string& groupId, const std::vector<std::string>& files,
                                           const std::string& eventName) {
    if (files.empty()) return nullptr;
    return downloads()->downloadFiles(groupId, files, eventName);
}

}  // namespace

std::string ImageDownloadController::getImageFileName(const std::string& name) { return "image/" + name + ".png"; }

bool ImageDownloadController::isImageDownloaded(const std::string& name, bool deferCheck) {
    return downloads()->isFileDownloaded(getImageFileName(name), deferCheck);
}

// Empty names count as done, so {"", "a"} depends on "a" alone and an empty list gives true.
bool ImageDownloadController::isImagesDownloaded(const std::vector<std::string>& names) {
    return std::ranges::all_of(names,
                               [](const std::string& name) { return name.empty() || isImageDownloaded(name, false); });
}

std::shared_ptr<GameDownloadTask> ImageDownloadController::downloadImage(const std::string& name,
                                                                         const std::string& eventName,
                                                                         const std::string& url) {
    ZEMFileUtil::createDirectory("/image");
    if (isImageDownloaded(name, false)) return nullptr;
    return downloads()->downloadFile(getImageFileName(name), eventName, url);
}

std::shared_ptr<DownloadTaskGroup> ImageDownloadController::downloadImages(const std::vector<std::string>& names,
                                                                           const std::string& eventName) {
    ZEMFileUtil::createDirectory("/image");
    std::vector<std::string> files;
    for (const std::string& name : names) {
        // An empty name would become "image/.png", so it is dropped before the file name is built.
        if (!name.empty() && !isImageDownloaded(name, false)) files.push_back(getImageFileName(name));
    }
    if (files.empty()) return nullptr;
    return downloads()->downloadFiles(files, eventName);
}

std::shared_ptr<DownloadTaskGroup> ImageDownloadController::downloadSpineResource(const std::string& name,
                                                                                  const std::string& eventName) {
    ZEMFileUtil::createDirectory("/csb");
    const std::vector<std::string> files{"csb/" + name + ".png", "csb/" + name + ".atlas", "csb/" + name + ".json"};
    return fetchAs(name, missing(files), eventName);
}

std::shared_ptr<DownloadTaskGroup> ImageDownloadController::downloadSprite3DResource(
    const std::string& name, const std::vector<std::string>& textures, const std::string& eventName) {
    ZEMFileUtil::createDirectory("/csb");
    std::vector<std::string> files;
    for (const std::string& texture : textures) {
        // Texture names bring their own extension, while the model name gets ".c3b" added below.
        if (!texture.empty()) files.push_back("csb/" + texture);
    }
    files.push_back("csb/" + name + ".c3b");
    return fetchAs(name, missing(files), eventName);
}

bool ImageDownloadController::setImage(engine::ImageView* imageView, const std::string& name) {
    if (!imageView || name.empty()) return false;
    imageView->setVisible(true);
    // The view is already visible at this point, so it stays visible even when the load fails and
    // false is returned.
    return imageView->loadTexture(ZEMFileUtil::fullPathForFilename(getImageFileName(name)));
}

bool ImageDownloadController::setImage(engine::Widget* widget, const std::string& childName, const std::string& name) {
    if (!widget || childName.empty() || name.empty()) return false;
    // A button is tried first and gets the same picture for its three states. Without one, the
    // image view overload takes over, and its null check turns a child that was not found into
    // false.
    if (auto* button = widget->findWidget<engine::Button>(childName)) {
        const std::string path = ZEMFileUtil::fullPathForFilename(getImageFileName(name));
        button->setVisible(true);
        return button->loadTextures(path, path, path);
    }
    return setImage(widget->findWidget<engine::ImageView>(childName), name);
}

bool ImageDownloadController::fetchesAgain(const std::string& name) {
    if (ZEMFileUtil::isFileExist(getImageFileName(name))) return false;
    // The insert succeeds only the first time. For a picture "a" whose file is gone, the first
    // call gives true, and the next one logs the fault and gives false, which ends the fetching.
    if (names().fetchedAgain.insert(name).second) return true;
    engine::fault("damaged picture %s: it came damaged again", getImageFileName(name).c_str());
    return false;
}

void ImageDownloadController::downloadAndSetImage(const std::string& baseUrl, const std::string& fileName,
                                                  engine::Widget* widget, const std::string& childName) {
    const std::string url = fmt::format("{}/{}", baseUrl, fileName);
    // Cuts at the first dot: "a.b.png" gives "a". Without a dot, find returns npos and the whole
    // name stays.
    const std::string pictureName = fileName.substr(0, fileName.find('.'));
    // Set before the early returns, so getImageName reports the requested picture even when no
    // child is found.
    names().imageName = pictureName;
    // A file that does not show was damaged, and went: it is fetched again.
    if (ZEMFileUtil::isFileExist("image/" + fileName) &&
        (setImage(widget, childName, pictureName) || !fetchesAgain(pictureName))) {
        // Reached when the picture shows, or when it does not and may not be fetched again.
        // fetchesAgain is asked only after setImage failed, so a picture that shows does not use
        // up its one retry.
        return;
    }
    engine::Widget* child = widget ? widget->findWidget(childName) : nullptr;
    if (!child) return;
    // The tag finds a downloader left by an earlier call, which would otherwise stay beside the
    // new one on the same child.
    child->removeChildByTag(ImageDownloaderNode::kTag);
    // On the child that shows the picture, where the next call looks for it and where it sets the picture.
    ImageDownloaderNode* node = ImageDownloaderNode::create();
    child->addChild(node);
    node->startDownload(pictureName, url);
}

void ImageDownloadController::setCloseName(const std::string& name) { names().closeName = name; }

std::string ImageDownloadController::getCloseName() { return names().closeName; }

std::string ImageDownloadController::getImageName() { return names().imageName; }
