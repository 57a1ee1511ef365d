/*
 * Fills a hero from replies and looks up its pictures. A reply is merged into the fields the hero
 * already has, and its equipment, when sent, goes on to HeroBuild. The two free functions first
 * find the hero through GameUser; when there is none, one returns null and the other does nothing.
 */
#include "Classes/Data/Lord/General.h"

#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Constants/Printf.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/User/GameUser.h"

void General::fromValueMap(const ValueMap& map) {
    mergeFields(map);
    // Merged as the fields are: a frame that leaves these out leaves them as they were.
    if (containsKey(map, "capture_time")) CaptureTime_ = try_get_longlong_value(map, "capture_time") * kMsPerSecond;
    // Must come after mergeFields, so that it copies the ArresterServerId_ of this frame and not
    // the one before.
    if (!containsKey(map, "arrester_world_server_id")) ArresterWorldServerId_ = ArresterServerId_;
    if (containsKey(map, "equipment")) addEquipmentInfos(try_get_value_map(map, "equipment"));
}

std::string General::getGeneralIcon(int32_t head) {
    const auto row = AvatarHallConfig::getAvatarHallConfig(head);
    return row ? row->getImageHead() : "";
}

std::string General::getGeneralPicture(int32_t head) {
    const auto row = AvatarHallConfig::getAvatarHallConfig(head);
    return row ? row->getImageBody() : "";
}

std::vector<General::GeneralFigure> General::getGeneralFigures() {
    // Built on the first call and kept; each caller gets a copy. For n = 3 the names are
    // "lord_3_lvup" and "lord_3_head".
    static const std::vector<GeneralFigure> figures = [] {
        std::vector<GeneralFigure> all;
        for (int32_t n = 1; n <= getHeadsCount(); ++n)
            all.push_back({string_printf("lord_%d_lvup", n), string_printf("lord_%d_head", n)});
        return all;
    }();
    return figures;
}

std::shared_ptr<SkillData> getSkillData(const std::string& userId, int32_t skillId) {
    const auto hero = GameUser::getInstance()->getGeneral(userId);
    return hero ? hero->getSkillData(skillId) : nullptr;
}

void addGeneralEquipment(const ValueMap& equipment) {
    if (const auto hero = GameUser::getInstance()->getGeneral()) hero->addEquipmentInfos(equipment);
}
