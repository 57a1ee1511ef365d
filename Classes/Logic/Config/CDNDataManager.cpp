/*
 * Stores the document addresses that the "egcdn" reply carries under "data", keyed by type, then
 * posts a notification so that listeners can fetch them with getCDNData.
 */
#include "Classes/Logic/Config/CDNDataManager.h"

#include "Classes/Constants/Containers.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Logic/ResponseHandler.h"

namespace {

struct CDNGetHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "data")) return;
        CDNDataManager::getInstance()->addCDNData(try_get_value_map(reply, "data"));
        notify(note::kCdnGetBack);
    }
};

}  // namespace

void CDNDataManager::init() { replies_.add<CDNGetHandler>("egcdn"); }

std::shared_ptr<CDNData> CDNDataManager::getCDNData(const std::string& type) const {
    return game::map::getOrDefault(documents_, type);
}

void CDNDataManager::addCDNData(const ValueMap& urlsByType) {
    for (const auto& [type, url] : urlsByType) {
        // A known type keeps its object and gets the new address in place, so pointers handed out
        // earlier see it; types that the map lacks stay.
        std::shared_ptr<CDNData>& document = documents_[type];
        if (!document) document = std::make_shared<CDNData>();
        document->setType(type);
        document->setUrl(url.asString());
    }
}
