#pragma once

#include "Classes/Data/User/IQueue.h"

/// The forge's one job: an equipment piece made from materials, or a core from pieces. Reading changes only what the
/// map carries; times come as seconds.
class EquipmentForgeQueue : public IQueue {
    RECORD(EquipmentForgeQueue);
    FIELD(int32_t, Process, "process");
    FIELD(int32_t, EquipmentId, "equipment_id");
    FIELD(int32_t, EquipmentQuality, "equipment_quality");
    FIELD(int32_t, Helped, "help_id", -1);
    /// What the running job was made from, by material.
    PROPERTY(ValueMap, Materials);

    void fromValueMap(const ValueMap& map);

    bool isBusy() const { return Status_ == kRunning; }
    /// The alliance cannot help at the forge.
    bool canHelp() const { return false; }
    bool canSpeedup() const;
};
