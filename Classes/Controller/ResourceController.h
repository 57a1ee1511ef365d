#pragma once

#include <string>

#include "Engine/Core/Color.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

/// The names of the pictures, colours and music that many screens share.
class ResourceController : public engine::Object, public engine::Singleton<ResourceController> {
public:
    ResourceController();
    ~ResourceController() override;
    void init() {}

    /// Resource types 1 to 6; any other has no icon.
    static std::string getResourceSmallIcon(int32_t resourceType);
    static std::string getResourceBuffIcon(int32_t resourceType) { return getResourceSmallIcon(resourceType); }
    static std::string getDiamondSmallIcon() { return "gold_icon"; }
    static std::string getTrophySmallIcon() { return "spoils_icon"; }
    static std::string getVipRankIcon(int32_t rank);
    static std::string getNewTypeVipRankIcon(int32_t rank);
    static std::string getAlliancePrivilegeIcon(int32_t rank);
    /// The square frame of a quality.
    static std::string getQualityBackground(int32_t quality);
    /// The round frame of a quality.
    static std::string getQualityBackgroundCircle(int32_t quality);
    static std::string getEventRankIcon(int32_t rank);
    std::string getBackgroundMusic() const;
    static engine::Color getGearColor(int32_t quality);
};
