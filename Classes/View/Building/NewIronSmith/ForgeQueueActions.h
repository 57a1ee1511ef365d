#pragma once

#include <functional>
#include <memory>

class EquipmentForgeQueue;

// What the blacksmith window and the forge screen both do with the forge's one job.
namespace forge {

/// The forge's job when one runs; null otherwise.
std::shared_ptr<EquipmentForgeQueue> runningJob();
/// Whether the job that runs forges this equipment.
bool isForging(int32_t equipmentId);
/// Opens the speed-ups of the forge's job.
void showJobBoosts(const std::shared_ptr<EquipmentForgeQueue>& job);
/// Asks whether to cancel the running job; `cancel` runs on the confirmation with the job that runs then, and not at
/// all when none does any more.
void confirmJobCancel(std::function<void(const EquipmentForgeQueue& job)> cancel);

}  // namespace forge
