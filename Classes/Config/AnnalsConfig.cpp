/*
 * Keeps the annals in one shared list, which is appended to on arrival and sorted on reading.
 */
#include "Classes/Config/AnnalsConfig.h"

#include <algorithm>

#include "Engine/Core/Singleton.h"

namespace {

AnnalsConfig::List& annals() { return engine::processState<AnnalsConfig::List>(); }

}  // namespace

void AnnalsConfig::addAnnalsConfig(const ValueMap& row) { annals().push_back(makeRecord<AnnalsConfig>(row)); }

void AnnalsConfig::resetList() { annals().clear(); }

const AnnalsConfig::List& AnnalsConfig::getAnnalsConfigs() {
    // Sorts the shared list itself on each call. Events with the same time are ordered by id, the
    // higher first.
    std::sort(annals().begin(), annals().end(), [](const auto& a, const auto& b) {
        return std::pair(a->ShowTime_, a->Id_) > std::pair(b->ShowTime_, b->Id_);
    });
    return annals();
}
