// The tables whose row classes need no source file of their own.

#include "Classes/Config/AbPlanConfig.h"
#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/BpBoardConfig.h"
#include "Classes/Config/CheckinConfig.h"
#include "Classes/Config/CityMiniEventConfig.h"
#include "Classes/Config/Equipment/CoreConfig.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/Equipment/PieceConfig.h"
#include "Classes/Config/Equipment/RateEquipmentConfig.h"
#include "Classes/Config/Event/EventCampConfig.h"
#include "Classes/Config/Hero/CityBoostConfig.h"
#include "Classes/Config/Hero/HeroBoostConfig.h"
#include "Classes/Config/Hero/HeroConfig.h"
#include "Classes/Config/Hero/HeroModelConfig.h"
#include "Classes/Config/ImageResourceConfig.h"
#include "Classes/Config/Lord/LordQuest.h"
#include "Classes/Config/MailDesc.h"
#include "Classes/Config/PriceListConfig.h"
#include "Classes/Config/Puzzle/PuzzleOverviewConfig.h"
#include "Classes/Config/RankDesc.h"
#include "Classes/Config/SoundDesc.h"
#include "Classes/Config/TableDefinition.h"
#include "Classes/Config/TimeTierConfig.h"

// Explicit instantiation makes the compiler generate the table's member functions for this row
// class here. It needs the member definitions and the complete row class in view, so a new line in
// this list also needs the header of its class above.
template class Table<AbPlanConfig>;
template class Table<BattleServerConfig>;
template class Table<BpBoardConfig>;
template class Table<CheckinConfig>;
template class Table<CityBoostConfig>;
template class Table<CityMiniEventConfig>;
template class Table<CoreConfig>;
template class Table<EventCampConfig>;
template class Table<HeroBoostConfig>;
template class Table<HeroConfig>;
template class Table<HeroModelConfig>;
template class Table<ImageResourceConfig>;
// LordQuest and MailDesc define their static functions inline in their headers, so this line and
// the next are what they have in a source file.
template class Table<LordQuest>;
template class Table<MailDesc>;
template class Table<MaterialDesc>;
template class Table<PieceConfig>;
template class Table<PriceListConfig>;
template class Table<PuzzleOverviewConfig>;
template class Table<RankDesc>;
template class Table<RateEquipmentConfig>;
template class Table<SoundDesc>;
// A row class may be instantiated this way only once in the program, so one that gets its own
// source file with such a line has to leave this list.
template class Table<TimeTierConfig>;
