#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/Menu/Queue/QueueInfo.h"

class BuildingQueue;
class ResearchQueue;
class TrainingQueue;
class TrapQueue;
class EquipmentForgeQueue;
class HospitalQueue;
class MarchQueue;
class IQueue;

/// How the queue panel turns each kind of job into a row.
namespace queue_rows {

/// The list's background holds this many rows; folded, two of them show, open up to ten.
inline constexpr int32_t kPanelRows = 18;
inline constexpr int32_t kFoldedRows = 2;
inline constexpr int32_t kMaxOpenRows = 10;
/// The header's texts: open, and folded with the number of hidden rows.
inline constexpr char kHeaderOpen[] = "140419";
inline constexpr char kHeaderFolded[] = "140420";

/// What a button kind looks like.
struct ButtonLook {
    const char* caption;
    const char* normal;
    const char* pressed;
    const char* bar;
};
/// Null for kNone.
const ButtonLook* buttonLook(QueueInfo::QueueColorType colorType);
/// The names of the three progress bars of a row.
inline constexpr const char* kBars[] = {"ProgressBar_1", "ProgressBar_3", "ProgressBar_2"};

QueueInfo rowOf(const BuildingQueue& queue);
QueueInfo rowOf(const ResearchQueue& queue);
QueueInfo rowOf(const TrainingQueue& queue);
QueueInfo rowOf(const TrapQueue& queue);
QueueInfo rowOf(const EquipmentForgeQueue& queue);
QueueInfo rowOf(const HospitalQueue& queue);
QueueInfo rowOf(const MarchQueue& march);
/// A running daily (12), alliance (13) or VIP (14) task.
QueueInfo taskRowOf(QueueInfo::QueueType type, const IQueue& task, const std::string& userId);
/// A locked second queue (101 or 102).
QueueInfo lockedRow(QueueInfo::QueueType type);

/// Higher order first; on equal order, the later start first. A kind without a row never comes first.
bool showsBefore(const QueueInfo& a, const QueueInfo& b);

}  // namespace queue_rows
