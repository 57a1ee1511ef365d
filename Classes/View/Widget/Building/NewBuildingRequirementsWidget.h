#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Data/User/Village.h"
#include "Classes/View/Widget/UIWidget.h"

namespace engine {
class Touch;
}
class BuildingConfig;
class BuildingDesc;
class IQueue;
class ItemDesc;
class ScienceConfig;
class ScienceDesc;

/// What a building level or a science level still needs, one line per requirement, and the questions about them
/// that decide which command buttons are lit.
class NewBuildingRequirementsWidget : public UIWidget {
public:
    using ResourceType = Village::ResourceType;
    static constexpr float kRowHeight = 60;
    static constexpr float kHeaderHeight = 50;
    /// The picture of a resource without a tier row, by resource type 1 to 5.
    static constexpr const char* RESOURCE_ICONS[] = {"",          "wood_icon",   "iron_icon",
                                                     "food_icon", "silver_icon", "stone_icon"};

    /// One line of the list: its row widget, whether it is met, and what its button does.
    class Requirement {
    public:
        virtual ~Requirement() = default;
        virtual std::string getIcon() const = 0;
        virtual std::string getIconNum() const { return ""; }
        virtual std::string getDescription() const = 0;
        virtual std::string getButtonText() const { return ""; }
        virtual bool isFullFilled() const = 0;
        virtual bool onClicked(engine::Touch*) { return false; }
        virtual void initItem();
        virtual void updateItem() {}
        virtual bool canBuyItem() const { return false; }
        virtual int32_t getNeedResourceType() { return 0; }

        /// Not owned; null until the list places the line and again once the list is cleared.
        engine::Widget* row = nullptr;
    };

    /// A busy building or research queue. It keeps the queue's id and looks the record up each time, so that a
    /// queue replaced or dropped by a reply is never read through a stale pointer.
    class QueueRequirement : public Requirement {
    public:
        QueueRequirement(int32_t queueId, bool research) : queueId(queueId), research(research) {}
        std::string getIcon() const override { return "cjUI_16"; }
        std::string getDescription() const override { return ""; }
        bool isFullFilled() const override;
        bool onClicked(engine::Touch* touch) override;
        void initItem() override;
        void updateItem() override;
        std::shared_ptr<IQueue> getQueue() const;

        int32_t queueId;
        bool research;
    };

    class PreBuildingRequirement : public Requirement {
    public:
        PreBuildingRequirement(int32_t buildingId, int32_t buildingType, int32_t level);
        std::string getIcon() const override;
        std::string getDescription() const override;
        bool isFullFilled() const override;
        bool onClicked(engine::Touch* touch) override;
        void initItem() override;
        /// The go-to guide that the row's button starts, and the building that it leads to: the upgrade's guide and the
        /// highest building of the type while it is below the level, the construction's guide and 0 while none is
        /// built, and both 0 once it has the level.
        std::pair<int32_t, int32_t> getGoTo() const;

        std::function<void(int32_t, int32_t)> callback = [](int32_t, int32_t) {};
        std::shared_ptr<BuildingDesc> desc;
        int32_t buildingId;
        int32_t buildingType;
        int32_t level;
    };

    class PreTechRequirement : public Requirement {
    public:
        PreTechRequirement(int32_t scienceId, int32_t level);
        std::string getIcon() const override;
        std::string getDescription() const override;
        bool isFullFilled() const override;
        bool onClicked(engine::Touch* touch) override;
        void initItem() override;

        std::function<void(int32_t)> callback = [](int32_t) {};
        std::shared_ptr<ScienceDesc> desc;
        int32_t scienceId;
        int32_t level;
    };

    /// A line whose button gets what is missing: it calls `callback` with the id and the amount.
    template <class Amount>
    class BuyableRequirement : public Requirement {
    public:
        std::string getButtonText() const override { return "B100180"; }

        std::function<void(int32_t, Amount)> callback = [](int32_t, Amount) {};
    };

    class ItemRequirement : public BuyableRequirement<int32_t> {
    public:
        ItemRequirement(int32_t itemId, int32_t count);
        std::string getIcon() const override;
        std::string getIconNum() const override;
        std::string getDescription() const override;
        bool isFullFilled() const override;
        bool onClicked(engine::Touch* touch) override;
        void initItem() override;
        bool canBuyItem() const override;

        std::shared_ptr<ItemDesc> desc;
        int32_t itemId;
        int32_t needed;
        int32_t owned;
    };

    class GoldStoreItemRequirement : public Requirement {
    public:
        GoldStoreItemRequirement(int32_t levelRowId, int32_t buildingType, double amount);
        std::string getIcon() const override { return "icon_Purse"; }
        std::string getDescription() const override;
        std::string getButtonText() const override { return "B100019"; }
        bool isFullFilled() const override;
        bool onClicked(engine::Touch* touch) override;
        void initItem() override;

        std::shared_ptr<BuildingDesc> desc;
        int32_t levelRowId;
        int32_t buildingType;
        double amount;
    };

    class ResourceRequirement : public BuyableRequirement<double> {
    public:
        ResourceRequirement(ResourceType type, double amount, int32_t resourceId)
            : type(type), amount(amount), resourceId(resourceId) {}
        std::string getIcon() const override;
        std::string getDescription() const override;
        bool isFullFilled() const override;
        bool onClicked(engine::Touch* touch) override;
        void initItem() override;
        int32_t getNeedResourceType() override;
        double getOwned() const;

        ResourceType type;
        double amount;
        int32_t resourceId;
    };

    static NewBuildingRequirementsWidget* create();
    ~NewBuildingRequirementsWidget() override;

    void update(float dt) override;
    bool init();
    virtual bool onClick(engine::Touch* touch);

    void updateRequirements(const std::shared_ptr<BuildingConfig>& row);
    void updateRequirements(const std::shared_ptr<ScienceConfig>& row);
    void clearRequirements();
    void tryAddRequirement(std::shared_ptr<Requirement> requirement);

    std::shared_ptr<Requirement> makeQueueRequirement(int32_t queueId);
    std::shared_ptr<Requirement> makeQueueRequirement(const std::shared_ptr<ScienceConfig>& row);
    std::shared_ptr<Requirement> makePreBuildingRequirement(int32_t buildingType, int32_t level);
    std::shared_ptr<Requirement> makePreTechRequirement(int32_t scienceId, int32_t level);
    std::shared_ptr<Requirement> makeItemRequirement(int32_t itemId, int32_t count);
    std::shared_ptr<Requirement> makeScienceItemRequirement(int32_t itemId, int32_t count);
    std::shared_ptr<Requirement> makeGoldStoreItemRequirement(int32_t levelRowId, int32_t buildingType, float amount);
    std::shared_ptr<Requirement> makeResourceRequirement(int32_t resourceId, double amount);

    bool isFullPreRequirements() const;
    bool isFullFillUpgradeRequirements() const;
    bool isFullFillInstantUpgradeRequirements(int32_t scope) const;
    bool canBuyItem() const;
    int32_t needResourceType() const;

    const std::vector<std::shared_ptr<Requirement>>& getRequirements() const { return requirements; }
    engine::Widget* getHeader() const { return header; }

    std::function<void(int32_t, int32_t)> onBuyItemClicked = [](int32_t, int32_t) {};
    std::function<void(int32_t, double)> onBuyResourceClicked = [](int32_t, double) {};
    std::function<void(int32_t, int32_t)> onPreBuildingClicked = [](int32_t, int32_t) {};
    std::function<void(int32_t)> onPreTechClicked = [](int32_t) {};

private:
    void updateRequirementWidgets(const std::string& kind);

    engine::Widget* header = nullptr;
    std::vector<std::shared_ptr<Requirement>> requirements;
    int64_t frameCount = 0;
};
