#pragma once

#include "Classes/Constants/Guard.h"
#include "Classes/Data/Equipment/EquipmentData.h"
#include "Classes/Data/Equipment/EquipmentForgeQueue.h"
#include "Classes/Data/RecordMaps.h"
#include "Engine/Core/Singleton.h"

namespace engine {
class Node;
}

/// What the player owns for the forge: equipment, materials, gems, cores and pieces, the forge's queue, the recipes
/// that the server has released, and the magic formulas. Each list that a reply carries replaces its kind whole;
/// records handed out stay valid after that. Whole maps and the public members are for the main thread.
class EquipmentDataManager : public engine::Singleton<EquipmentDataManager> {
public:
    using EquipmentsById = RecordMap<EquipmentData>;

    /// An owned stack, for the forge's material picker.
    struct AvailableMaterial {
        int32_t materialId = 0;
        int32_t count = 0;
    };

    /// The cells of the inventory that count down to an expiry; their screens fill and empty it.
    std::vector<engine::Node*> expiryCountdownCells;
    std::vector<int32_t> ownedMagicFormulaIds;
    /// Equipment record id to the tag of the hero page's slot that shows it.
    std::map<int32_t, int32_t> heroSlotTags;
    /// Raised by a new effect list; the hero page clears it when it has rebuilt its boosts.
    bool effectListUpdated = false;

    EquipmentDataManager();
    ~EquipmentDataManager();
    void init() {}

    void doInit();
    void doDestory();
    /// Empties everything that belongs to the player; the released recipes and the screens' members stay.
    void resetAllData();

    // The forge queue
    std::shared_ptr<EquipmentForgeQueue> getEquipmentForgeQueue() const;
    void addEquipmentForgeQueue(const ValueMap& queue);

    // Equipment, also by its configuration row
    void addEquipmentDatas(const ValueVector& equipments);
    void addEquipmentData(const ValueMap& equipment);
    std::shared_ptr<EquipmentData> getEquipmentData(int32_t id) const;
    std::shared_ptr<EquipmentsById> getEquipmentDatasByType(int32_t equipmentId) const;
    const EquipmentsById& getEquipmentDatas() const { return equipments_; }
    void resetEquipmentDatasNewFlag(const ValueVector& ids);

    // Stacks, by their kind id
    void addMaterialDatas(const ValueVector& materials);
    void addMaterialData(const ValueMap& material);
    std::shared_ptr<GameMaterialData> getMaterialData(int32_t materialId) const;
    const RecordMap<GameMaterialData>& getMaterialDatas() const { return materials_; }
    void addGemDatas(const ValueVector& gems);
    void addGemData(const ValueMap& gem);
    std::shared_ptr<GemData> getGemData(int32_t gemId) const;
    const RecordMap<GemData>& getGemDatas() const { return gems_; }
    void addPieceDatas(const ValueVector& pieces);
    void addPieceData(const ValueMap& piece);
    std::shared_ptr<PieceData> getPieceData(int32_t pieceId) const;
    const RecordMap<PieceData>& getPieceDatas() const { return pieces_; }
    void addCoreDatas(const ValueVector& cores);
    void addCoreData(const ValueMap& core);
    std::shared_ptr<CoreData> getCoreData(int32_t coreId) const;
    const RecordMap<CoreData>& getCoreDatas() const { return cores_; }

    /// Highest type order first; ids without a row last.
    void setReleasedEquipments(const ValueVector& ids);
    const std::vector<int32_t>& getReleasedEquipments() const { return releasedEquipments_; }

    /// All owned materials of a MaterialDesc type, whatever their colour.
    int64_t getMaterialsNum(int32_t materialType) const;
    /// Whether the owned materials meet the recipe. A row without one count for each material type meets none.
    bool hasAllMaterials(int32_t equipmentId) const;
    /// The owned counts by material id.
    std::map<int32_t, int64_t> getOwnedMaterialCounts() const;
    /// Finest colour first; materials without a description last.
    std::vector<AvailableMaterial> getSortedAvailableMaterials() const;

    // What the server says of the player's limits
    PROPERTY(int32_t, PieceSlotNums);
    PROPERTY(int32_t, SpecialAccessoryNums);
    /// The gem type chosen in the gem screens; -1 for none.
    PROPERTY(int32_t, GemType, -1);
    void setMaterialMaxLevel(int32_t level) { materialLevelMax = level; }
    void setGemMaxLevel(int32_t level) { gemLevelMax = level; }
    void setCoreMaxLevel(int32_t level) { coreLevelMax = level; }
    void setPieceMaxLevel(int32_t level) { pieceLevelMax = level; }
    /// The key of the piece that the last forge made.
    void setEquipmentSQLId(int32_t key) { equipmentKey = key; }
    int32_t materialLevelMax = 0;
    int32_t gemLevelMax = 0;
    int32_t coreLevelMax = 0;
    int32_t pieceLevelMax = 0;
    int32_t equipmentKey = 0;

private:
    Guard guard_{"EquipmentDataManager"};
    std::shared_ptr<EquipmentForgeQueue> forgeQueue_;
    EquipmentsById equipments_;
    std::map<int32_t, std::shared_ptr<EquipmentsById>> equipmentsByType_;
    RecordMap<GameMaterialData> materials_;
    RecordMap<GemData> gems_;
    std::vector<int32_t> releasedEquipments_;
    RecordMap<PieceData> pieces_;
    RecordMap<CoreData> cores_;
};
