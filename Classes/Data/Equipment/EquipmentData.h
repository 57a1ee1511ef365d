#pragma once

#include "Classes/Constants/Record.h"

/// An equipment piece that the player owns, with the gems in its four sockets (0 for empty).
class EquipmentData {
    RECORD(EquipmentData);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, UID, "uid");
    /// The row of EquipmentConfig.
    FIELD(int32_t, EquipmentId, "equipment_id");
    FIELD(int32_t, EquipmentQuality, "equipment_quality");
    FIELD(int32_t, EquipmentStatus, "equipment_status");
    FIELD(int32_t, Gem1, "gem1");
    FIELD(int32_t, Gem2, "gem2");
    FIELD(int32_t, Gem3, "gem3");
    FIELD(int32_t, Gem4, "gem4");
    /// Server milliseconds.
    FIELD(int64_t, Expirydate, "timestamp");
    FIELD(int32_t, Duration, "duration");
    FIELD(std::string, Effect, "effect");
    FIELD(int32_t, MagicFormulaId, "magic_formula_id");
    /// 1 while the piece is new to the player.
    FIELD(int32_t, NewFlag, "new_flag");

    /// A "config" object replaces the piece's row.
    void fromValueMap(const ValueMap& map);
};

/// A stack of one forge material; its kind is a MaterialDesc row.
class GameMaterialData {
    RECORD(GameMaterialData);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, UID, "uid");
    FIELD(int32_t, MaterialId, "material_id");
    FIELD(int32_t, MaterialNums, "material_nums");

    /// A "config" object replaces the material's row.
    void fromValueMap(const ValueMap& map);
};

class GemData {
    RECORD(GemData);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, UID, "uid");
    FIELD(int32_t, GemId, "gem_id");
    FIELD(int32_t, GemNums, "gem_nums");
};

/// A stack of core pieces.
class PieceData {
    RECORD(PieceData);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, UID, "uid");
    FIELD(int32_t, PieceId, "piece_id");
    FIELD(int32_t, PieceNums, "piece_nums");
};

class CoreData {
    RECORD(CoreData);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, UID, "uid");
    FIELD(int32_t, CoreId, "core_id");
    FIELD(int32_t, CoreNums, "core_nums");
};
