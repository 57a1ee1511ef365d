#pragma once

#include "Classes/Logic/ResponseHandler.h"

class ReplyTable;

void addConstructionReplies(ReplyTable& replies);
/// The tower, hospital, prison, graves, temples, casino, march presets and the wall's guards.
void addSpecialBuildingReplies(ReplyTable& replies);
void addBeastReplies(ReplyTable& replies);

/// Remembers the status that a queue had before its completion was sent, to be restored if the server refuses it.
void awaitCompletion(int32_t queueId, int32_t status);

/// Takes the protected amounts after they were saved. The warehouse's controller registers it.
struct BuildingWarehouseSaveHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override;
};
