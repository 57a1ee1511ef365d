#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Scene/Node.h"

class NewResourceInfo;
namespace engine {
class Text;
class Widget;
}  // namespace engine

/// How a resource strip presents its list.
enum class ResourceWidgetShowType : int32_t {
    /// One cell, for the first resource of the list.
    SingleResource = 0,
    /// The caption of the group's type, then a cell for each resource.
    TierGroup = 1,
};

/// A resource's icon and the player's amount of it, kept live every frame. The amount blinks red while production is
/// below upkeep, and a green "+" or red "-" label floats over it when the player state reports an addition or a cut.
class ResourceCellWidget : public engine::Node {
public:
    static ResourceCellWidget* create();
    virtual bool init();
    virtual int32_t getWidth() const { return width; }

    /// Shows the resource, in place of any shown before.
    void setData(const std::shared_ptr<NewResourceInfo>& info);
    void refreshView();

    void update(float seconds) override;
    void onEnter() override;

private:
    void floatAmount(double amount, bool added);

    std::shared_ptr<NewResourceInfo> resource_;
    /// 0 until the view is built.
    int32_t width = 0;
    engine::Widget* layout_ = nullptr;
    /// The layout's amount, found once, and the amount that it shows, with the language's texts that spelled it.
    engine::Text* amountLabel_ = nullptr;
    struct AmountText {
        double amount = 0;
        uint64_t texts = 0;
    };
    std::optional<AmountText> amountText_;
    bool addShown_ = false;
    bool cutShown_ = false;
};

/// The strip of one resource, or of a tier's group of resources, for the resource bars of the menus.
class ResourceWidget : public engine::Node {
public:
    static ResourceWidget* create();
    virtual bool init();
    /// The room that the strip takes.
    virtual int32_t getWidth() const { return width; }

    /// Shows the list in place of whatever the strip showed; an empty list changes nothing.
    void setData(ResourceWidgetShowType showType, const std::vector<std::shared_ptr<NewResourceInfo>>& resources);

private:
    int32_t width = 0;
};
