#include "Classes/Data/Building/CasinoData.h"

#include "Classes/Config/Shop/CasinoDesc.h"
#include "Classes/Data/RecordMaps.h"
#include "Engine/Core/Singleton.h"

int64_t CasinoData::getChip(const std::shared_ptr<CasinoDesc>& lottery) const {
    return lottery ? try_get_longlong_value(Chips_, std::to_string(lottery->getTypeChip())) : 0;
}

std::shared_ptr<CasinoData> CasinoData::getCasinoData() { return engine::processState<std::shared_ptr<CasinoData>>(); }

void CasinoData::resetCasinoData() { engine::processState<std::shared_ptr<CasinoData>>().reset(); }

void CasinoData::setCasinoData(const ValueMap& reply) {
    updateRecord(engine::processState<std::shared_ptr<CasinoData>>(), try_get_value_map(reply, "user_casino"));
}
