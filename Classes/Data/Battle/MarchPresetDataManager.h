#pragma once

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Record.h"
#include "Classes/Data/RecordMaps.h"
#include "Engine/Core/Singleton.h"

/// A stored choice of hero, troops and beasts for a march.
class MarchPresetData {
public:
    /// Percent by troop id.
    using Shares = std::map<int32_t, int32_t>;
    static constexpr int32_t kFilled = 1;

    RECORD(MarchPresetData);
    FIELD(int32_t, Status, "status");
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Uid, "uid");
    /// The preset's number.
    FIELD(int32_t, PresetsId, "presets_id");
    FIELD(std::string, Name, "name");
    FIELD(int32_t, Icon, "icon");
    FIELD(int32_t, HeroId, "hero_id");
    PROPERTY(Shares, Troops);
    PROPERTY(std::vector<int32_t>, Monster);

    void fromValueMap(const ValueMap& map);
    void clone(MarchPresetData& target) const { target = *this; }
    /// The player's name for it, or else its number.
    std::string getRealName() const;
    static std::string getRealIcon(int32_t icon) { return "march_preset_" + std::to_string(icon); }
};

/// The player's march presets, and the working copy of the one that is being edited.
class MarchPresetDataManager : public engine::Singleton<MarchPresetDataManager> {
public:
    using Ptr = std::shared_ptr<MarchPresetData>;

    void addPreSetDatas(const ValueVector& presets);
    /// With `warn`, the player is told of a change of status.
    void addPreSetData(const ValueMap& preset, bool warn);
    void clearPreSetDatas() { presets_.clear(); }

    const RecordMap<MarchPresetData>& getPreSetDatas() const { return presets_; }
    Ptr getPreSetData(int32_t number) const;
    void getShowPresetData(std::vector<int32_t>& numbers) const;

    /// The working copy, made anew if `number` names another stored preset.
    Ptr getFakeData(int32_t number);
    void clearFakeData() { workingCopy_ = nullptr; }
    bool isFakeDataChange() const;

private:
    Guard guard_{"MarchPresetDataManager"};
    RecordMap<MarchPresetData> presets_;
    Ptr workingCopy_;
};
