#include "Engine/Render/DrawList.h"

#include <cstring>

namespace engine {
namespace {

/// The box tests that one command may spend looking for an earlier batch. It keeps a frame's cost linear; beyond it a
/// further draw call is the cheaper way.
constexpr int32_t kSearchBudget = 256;

}  // namespace

PixelBox PixelBox::intersection(const PixelBox& o) const {
    return {std::max(left, o.left), std::max(bottom, o.bottom), std::min(right, o.right), std::min(top, o.top)};
}

PixelBox PixelBox::united(const PixelBox& o) const {
    return {std::min(left, o.left), std::min(bottom, o.bottom), std::max(right, o.right), std::max(top, o.top)};
}

GpuVertex* DrawList::addTriangles(Command command, size_t vertexCount) {
    command.firstVertex = uint32_t(vertexCount_);
    command.vertexCount = uint32_t(vertexCount);
    commands_.push_back(command);
    vertexCount_ += vertexCount;
    if (vertices_.size() < vertexCount_) vertices_.resize(2 * vertexCount_);
    return vertices_.data() + command.firstVertex;
}

void DrawList::addFunction(Command command, std::function<void()> function) {
    command.function = int32_t(functions_.size());
    functions_.push_back(std::move(function));
    commands_.push_back(command);
}

void DrawList::clear() {
    commands_.clear();
    functions_.clear();
    vertexCount_ = 0;
}

std::span<const DrawList::Batch> DrawList::arrange() {
    const auto isBehind = [](const Command& a, const Command& b) { return a.globalZOrder < b.globalZOrder; };
    if (!std::is_sorted(commands_.begin(), commands_.end(), isBehind)) {
        std::stable_sort(commands_.begin(), commands_.end(), isBehind);
    }
    batches_.clear();
    for (int32_t index = 0; index < int32_t(commands_.size()); ++index) {
        const Command& command = commands_[index];
        if (Batch* batch = findBatchFor(command)) {
            commands_[std::exchange(batch->lastCommand, index)].nextInBatch = index;
            batch->bounds = batch->bounds.united(command.bounds);
        } else {
            batches_.push_back({command, index, index});
        }
    }
    gatherVertices();
    return batches_;
}

DrawList::Batch* DrawList::findBatchFor(const Command& command) {
    if (command.function >= 0) return nullptr;
    int32_t budget = kSearchBudget;
    for (size_t index = batches_.size(); index > 0 && budget-- > 0; --index) {
        Batch& batch = batches_[index - 1];
        if (batch.function >= 0) return nullptr;
        const bool cutAlike =
            batch.scissor == command.scissor || (command.isWhole && batch.scissor.contains(command.bounds));
        if (cutAlike && batch.material == command.material) return &batch;
        if (overlaps(batch, command.bounds, budget)) return nullptr;
    }
    return nullptr;
}

bool DrawList::overlaps(const Batch& batch, const PixelBox& bounds, int32_t& budget) const {
    if (!batch.bounds.overlaps(bounds)) return false;
    const Command* const commands = commands_.data();
    for (int32_t index = batch.firstCommand; index >= 0; index = commands[index].nextInBatch) {
        if (--budget < 0 || commands[index].bounds.overlaps(bounds)) return true;
    }
    return false;
}

void DrawList::gatherVertices() {
    if (arranged_.size() < vertexCount_) arranged_.resize(vertices_.size());
    arrangedCount_ = 0;
    for (Batch& batch : batches_) {
        if (batch.function >= 0) continue;
        batch.firstVertex = uint32_t(arrangedCount_);
        for (int32_t index = batch.firstCommand; index >= 0; index = commands_[index].nextInBatch) {
            const Command& command = commands_[index];
            std::memcpy(arranged_.data() + arrangedCount_, vertices_.data() + command.firstVertex,
                        command.vertexCount * sizeof(GpuVertex));
            arrangedCount_ += command.vertexCount;
        }
        batch.vertexCount = uint32_t(arrangedCount_) - batch.firstVertex;
    }
}

}  // namespace engine
