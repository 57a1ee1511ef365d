/*
 * Finds which of a gift bag's pictures and its language file are not on the device yet, and starts
 * one download for them. The check and the download draw on the same picture list and the same
 * language test, so a picture added to that list counts for both. The methods keep no state of
 * their own; the list of bags under way is left to the callers.
 */
#include "Classes/Controller/ResourceDownloadController.h"

#include "Classes/Controller/DownloadController.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/LanguageDownloadController.h"
#include "Classes/Data/Recharge/GiftBagData.h"
#include "Classes/Plugin/ZEMFileUtil.h"

namespace {

constexpr char kPack[] = "pack";

std::vector<std::string> picturesOf(const GiftBagData& bag) {
    return {bag.getImage1(), bag.getImage2(), bag.getImage3(), bag.getIcon(), bag.getIcon1(), bag.getIcon2()};
}

}  // namespace

std::vector<std::shared_ptr<GiftBagData>> ResourceDownloadController::downloadDatas;

bool ResourceDownloadController::isResourcesDownloaded(const std::shared_ptr<GiftBagData>& bag) {
    // Without a bag there is nothing to wait for, so it counts as complete.
    if (!bag) return true;
    return ImageDownloadController::isImagesDownloaded(picturesOf(*bag)) &&
           LanguageDownloadController::isLanguageDownloaded(kPack, bag->getName());
}

std::shared_ptr<DownloadTaskGroup> ResourceDownloadController::downloadResources(
    const std::shared_ptr<GiftBagData>& bag, const std::string& eventName) {
    if (!bag) return nullptr;
    ZEMFileUtil::createDirectory("/image");
    ZEMFileUtil::createDirectory("/lang");
    std::vector<std::string> files;
    for (const std::string& picture : picturesOf(*bag)) {
        // A picture slot that is not set yields an empty name, which must not become a file to
        // fetch.
        if (!picture.empty() && !ImageDownloadController::isImageDownloaded(picture, false)) {
            files.push_back(ImageDownloadController::getImageFileName(picture));
        }
    }
    if (!LanguageDownloadController::isLanguageDownloaded(kPack, bag->getName())) {
        files.push_back(LanguageDownloadController::getLanguageFileName(kPack));
    }
    // Null therefore means either no bag or nothing left to fetch.
    if (files.empty()) return nullptr;
    return downloads()->downloadFiles(std::to_string(bag->getId()), files, eventName);
}
