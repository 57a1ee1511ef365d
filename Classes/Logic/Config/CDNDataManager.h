#pragma once

#include <map>
#include <memory>
#include <string>

#include "Classes/Constants/Record.h"
#include "Classes/Logic/FeatureManager.h"

/// Where the content servers keep one document, such as "terms_of_use".
class CDNData {
    PROPERTY(std::string, Type);
    PROPERTY(std::string, Url);
};

/// Remembers the document addresses that the server has given, also across logins. Posts "cdnGetBack" when more arrive.
class CDNDataManager : public FeatureManager<CDNDataManager> {
public:
    void init();

    /// Null until the server has been asked for it.
    std::shared_ptr<CDNData> getCDNData(const std::string& type) const;
    void addCDNData(const ValueMap& urlsByType);

private:
    std::map<std::string, std::shared_ptr<CDNData>> documents_;
};
