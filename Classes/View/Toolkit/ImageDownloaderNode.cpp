/*
 * Shows a downloaded picture at once if its file is there, or else an interim picture while a
 * waiting child node listens for the download. A finished download takes two steps: the
 * notification is handed to EngineTaskController under a second event name, and that event makes
 * the node show the file on its parent and remove itself. The nodes all observe the same two
 * events, so each compares the event's "id" with its own file name.
 */
#include "Classes/View/Toolkit/ImageDownloaderNode.h"

#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Plugin/Extension/EngineTaskController.h"
#include "Classes/Plugin/ThreadSafeFileUtils.h"
#include "Classes/Plugin/ZEMFileUtil.h"
#include "Classes/View/Toolkit/Images.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ImageView.h"

namespace {

constexpr char kTaskEvent[] = "ui_image_task_updated";

// "hero_1" becomes "image/hero_1.png", the form that isAwaited() compares with the event's "id".
std::string fileNameOf(const std::string& imageName) { return "image/" + imageName + ".png"; }

engine::SpriteFrame* findFrame(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name + ".png");
}

bool isDownloaded(const std::string& imageName, bool deferCheck) {
    return ImageDownloadController::isImageDownloaded(imageName, deferCheck);
}

void showInterim(engine::Widget* widget, const std::string& name) {
    if (auto* view = dynamic_cast<engine::ImageView*>(widget)) {
        game::ui::doSetImage(view, name);
    } else if (auto* button = dynamic_cast<engine::Button*>(widget)) {
        game::ui::doSetImage(button, name);
    }
}

}  // namespace

bool ImageDownloaderNode::init() {
    setTag(kTag);
    observe(this, note::kUiImageDownloaded, &ImageDownloaderNode::onImageDownloaded);
    observe(this, kTaskEvent, &ImageDownloaderNode::onImageTaskUpdated);
    return true;
}

bool ImageDownloaderNode::downloadImage(engine::Widget* root, const std::string& childName,
                                        const std::string& imageName, const std::string& interimName, bool deferCheck) {
    engine::Widget* child = root && !childName.empty() && !imageName.empty() ? root->findWidget(childName) : nullptr;
    if (!child) return false;
    // Goes before anything is shown: a node still waiting for an earlier picture would otherwise
    // put that one over the new one later.
    child->removeChildByTag(kTag);
    // A downloaded file that does not show was damaged on the device, and removed: it is fetched again.
    if (isDownloaded(imageName, deferCheck) && (ImageDownloadController::setImage(root, childName, imageName) ||
                                                !ImageDownloadController::fetchesAgain(imageName))) {
        return true;
    }
    // A frame with the picture's own name is preferred to the caller's interim picture; with
    // neither, the widget keeps what it shows.
    const std::string& interim = findFrame(imageName) ? imageName : interimName;
    if (!interim.empty()) showInterim(child, interim);
    waitFor(child, imageName);
    return false;
}

bool ImageDownloaderNode::downloadImage(engine::Sprite* sprite, const std::string& imageName,
                                        const std::string& interimName) {
    // Unlike for widgets, the interim name is required here: without it nothing is shown and no
    // download starts.
    if (!sprite || imageName.empty() || interimName.empty()) return false;
    sprite->removeChildByTag(kTag);
    if (isDownloaded(imageName, false) &&
        (doSetDownloadImage(sprite, imageName) || !ImageDownloadController::fetchesAgain(imageName))) {
        return true;
    }
    doSetImage(sprite, interimName);
    waitFor(sprite, imageName);
    return false;
}

void ImageDownloaderNode::doSetImage(engine::Node* node, const std::string& fileName) {
    node->setVisible(true);
    // The node is visible by now even if the file is missing; it then keeps its former picture.
    if (!ZEMFileUtil::isFileExist(fileName)) return;
    const std::string path = ZEMFileUtil::fullPathForFilename(fileName);
    if (auto* view = dynamic_cast<engine::ImageView*>(node)) view->loadTexture(path);
    if (auto* button = dynamic_cast<engine::Button*>(node)) button->loadTextureNormal(path);
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) sprite->setPicture(path);
}

bool ImageDownloaderNode::doSetImage(engine::Sprite* sprite, const std::string& name) {
    sprite->setVisible(true);
    if (engine::SpriteFrame* frame = findFrame(name)) {
        sprite->setSpriteFrame(frame);
        return true;
    }
    const std::string file = "ui/new/" + name + ".png";
    return ThreadSafeFileUtils::getInstance()->isFileExist(file) && sprite->setPicture(file);
}

bool ImageDownloaderNode::doSetDownloadImage(engine::Sprite* sprite, const std::string& name) {
    const std::string file = fileNameOf(name);
    return ZEMFileUtil::isFileExist(file) && sprite->setPicture(ZEMFileUtil::fullPathForFilename(file));
}

void ImageDownloaderNode::startDownload(const std::string& imageName, const std::string& url) {
    if (imageName.empty()) return;
    // fileName_ is set only after a true result. Otherwise it stays empty, and the node reacts to
    // no event.
    if (!ImageDownloadController::downloadImage(imageName, note::kUiImageDownloaded, url)) return;
    fileName_ = fileNameOf(imageName);
}

void ImageDownloaderNode::waitFor(engine::Node* target, const std::string& imageName) {
    ImageDownloaderNode* node = create();
    // The node must hang on its target before the wait begins, since onImageTaskUpdated() finds
    // the target through getParent().
    target->addChild(node);
    node->startDownload(imageName, "");
}

bool ImageDownloaderNode::isAwaited(engine::Payload event) const {
    // The emptiness test keeps a node that waits for nothing from matching an event whose id is
    // empty.
    return !fileName_.empty() && try_get_string_value(paramsOf(event), "id") == fileName_;
}

void ImageDownloaderNode::onImageDownloaded(engine::Payload event) {
    if (isAwaited(event)) EngineTaskController::getInstance()->addTask(kTaskEvent, paramsOf(event));
}

void ImageDownloaderNode::onImageTaskUpdated(engine::Payload event) {
    if (!isAwaited(event) || !getParent()) return;
    // getParent() is a plain Node, so this picks the overload that reads a file by its path, not
    // the one for packaged sprite pictures.
    doSetImage(getParent(), fileName_);
    // Comes last, as the parent is out of reach afterwards and the node itself may be gone.
    removeFromParent();
}
