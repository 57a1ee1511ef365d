#pragma once

#include <cstdint>
#include <optional>

#include "Classes/Logic/ResponseHandler.h"

class ReplyTable;

void addConstructionReplies(ReplyTable& replies);
/// The tower, hospital, prison, graves, temples, casino, march presets and the wall's guards.
void addSpecialBuildingReplies(ReplyTable& replies);
void addBeastReplies(ReplyTable& replies);

/// Remembers the status that a queue had before its completion was sent, to be restored if the server refuses it
/// (none for a queue that the game does not know, whose refusal gives nothing back).
void awaitCompletion(int32_t queueId, std::optional<int32_t> status);

/// Takes the protected amounts after they were saved. The warehouse's controller registers it.
struct BuildingWarehouseSaveHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override;
};
