#pragma once

#include "Classes/Config/Table.h"

/// A sound effect. ConfigManager::getSoundDesc finds it.
class SoundDesc : public TableRow<SoundDesc> {
public:
    static constexpr TableSource kTable{.name = "sound_des", .loading = Loading::Preloaded};

    RECORD(SoundDesc);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Key, "key");
    FIELD(std::string, Resource, "res");
    /// For `Duration` milliseconds, an effect of lower priority cannot interrupt this one.
    FIELD(int32_t, Priority, "priority");
    FIELD(int64_t, Duration, "duration");

    static void loadSoundDesc() { table().load(); }
};
