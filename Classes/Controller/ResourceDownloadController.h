#pragma once

#include <memory>
#include <string>
#include <vector>

class DownloadTaskGroup;
class GiftBagData;

/// The pictures and the text pack that a gift bag of the store needs.
class ResourceDownloadController {
public:
    static bool isResourcesDownloaded(const std::shared_ptr<GiftBagData>& bag);
    /// The missing files, under the bag's id; empty when none is.
    static std::shared_ptr<DownloadTaskGroup> downloadResources(const std::shared_ptr<GiftBagData>& bag,
                                                                const std::string& eventName);

    /// The gift bags whose pictures are on their way, each once.
    static std::vector<std::shared_ptr<GiftBagData>> downloadDatas;
};
