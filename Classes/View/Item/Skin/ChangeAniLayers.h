#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

class AvatarHallConfig;
namespace engine {
class Text;
class Widget;
}  // namespace engine

/// What both skin screens scroll: the area under the resource bar and above the bottom menu, filled from its top down.
class SkinScrollLayer : public ScrollLayer {
public:
    void initScrollView();

protected:
    /// Where the next widget's top goes.
    float nextTop = 0;
};

/// The animation skins of marches and of defeats: one entry for each kind with how many of its skins the player holds,
/// each opening the list of its skins.
class ChangeAniListLayer : public SkinScrollLayer {
public:
    static ChangeAniListLayer* create() { return createScreen<ChangeAniListLayer>(); }

    bool init();
    /// Counts the held skins of both kinds again.
    void refreshView();
    bool onClick(engine::Touch* touch) override;
    void OnDataUpdated(engine::Payload payload);
    void initFormat(engine::Text* text);
    void recycleWidgets();

    engine::Widget* getMarchEntry() const { return marchEntry; }
    engine::Widget* getDefeatEntry() const { return defeatEntry; }

private:
    void stack(engine::Widget* widget);

    engine::Widget* background = nullptr;
    engine::Widget* header = nullptr;
    engine::Widget* marchEntry = nullptr;
    engine::Widget* defeatEntry = nullptr;
    std::vector<std::shared_ptr<AvatarHallConfig>> marchSkins;
    std::vector<std::shared_ptr<AvatarHallConfig>> defeatSkins;
};

/// The skins of one kind, in their order: each is put on, taken off or obtained from its row.
class ChangeAniDetailLayer : public SkinScrollLayer {
public:
    static constexpr int32_t kMarchSkin = 2;
    static constexpr int32_t kDefeatSkin = 3;
    /// A refresh that keeps the kind shown.
    static constexpr int32_t kSameKind = -1;

    static ChangeAniDetailLayer* create() { return createScreen<ChangeAniDetailLayer>(); }

    bool init();
    /// Shows the skins of a kind (2 march, 3 defeat); -1 draws the listed skins again.
    void refreshView(int32_t kind);
    bool onClick(engine::Touch* touch) override;
    void OnImageResDataUpdated(engine::Payload payload);
    void recycleWidgets();

    int32_t getKind() const { return kind; }
    const std::vector<engine::Widget*>& getRows() const { return rows; }

private:
    void obtain(const AvatarHallConfig& skin);
    /// Puts the skin on, or takes it off, under the list's busy mark.
    void wear(const AvatarHallConfig& skin, engine::Widget* button, bool on);
    void stack(engine::Widget* widget);

    engine::Widget* background = nullptr;
    std::vector<engine::Widget*> rows;
    std::vector<std::shared_ptr<AvatarHallConfig>> skins;
    int32_t kind = kSameKind;
};
