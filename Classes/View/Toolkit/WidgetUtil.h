#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Geometry.h"

namespace engine {
class EditBox;
class EditBoxDelegate;
class Node;
class ParticleSystem;
class TextField;
class Widget;
}  // namespace engine

// Layouts loaded into slots: a slot is a widget pointer of its owner, empty until its layout is loaded once. A loaded
// root is anchored at its lower-left corner, at z-order 500, visible and enabled, and leaves taps to its screen.

/// The pooled widgets of a screen or cell. The loaders only ask that there is one; they never add to it.
using PoolList = std::vector<engine::Widget*>;

/// The packed file of a layout as the loaders name it: "ui/" + name + ".csb".
std::string layoutPath(const std::string& name);
/// Loads the layout into an empty slot and adds it to the parent.
void addWidget(engine::Node* parent, engine::Widget*& slot, const std::string& name, engine::Vec2 position = {});
void addCacheWidget(engine::Node* parent, engine::Widget*& slot, const std::string& name, engine::Vec2 position = {});
void addPoolWidget(engine::Node* parent, PoolList* poolList, engine::Widget*& slot, const std::string& name,
                   engine::Vec2 position = {});
/// Loads into an empty slot without a parent.
void createWidget(engine::Widget*& slot, const std::string& name, engine::Vec2 position = {});
void initWidget(engine::Widget* widget, engine::Vec2 position = {});
/// Loads the plain page that lies under a screen's lists into an empty slot, or takes the one there: `size` large,
/// just over the screen's own layer, taking no touches.
void addListPage(engine::Node* parent, engine::Widget*& slot, engine::Size size);

// The content heights of layouts that screens build their own geometry on, each read once.
float getUIResourceMenuHeight();
float getLeagueMain01Shop09Height();
float getForgeNew04Height();
float getForgeNew05Height();
float getForgeNew06Height();
float getForgeNew10Height();
float getForgeNew25Height();
float getLordNew05Height();
float getlordsNew200Height();
float getRankNew01Height();
float getRankNew03Height();
float getFacebookInvitation01Height();
/// Where the body of a building window begins below the top, and how high it is.
float getBuildingChildLayerTopBorder();
float getBuildingChildLayerHeight();

/// A bubble that holds the text of `key`, hung by its top-left corner.
void addTipWidget(engine::Node* parent, PoolList* poolList, engine::Widget*& slot, engine::Vec2 position,
                  const std::string& key);
/// The same; `height` receives the bubble's height and a margin.
void addTipWidget(engine::Node* parent, engine::Widget*& slot, float* height, engine::Vec2 position,
                  const std::string& key);
/// The bubble with what a building is for; nothing for a building without a description.
void addBuildingFunctionDescWidget(engine::Node* parent, PoolList* poolList, engine::Widget*& slot,
                                   engine::Vec2 position, int32_t buildingType);
/// The tip of an empty list, in the middle of the screen below the list's rows.
void addEmptyTipWidget(engine::Node* parent, PoolList* poolList, engine::Widget*& slot, const std::string& key);
void setEmptyTipText(engine::Widget* tip, const std::string& key);

/// An edit box in a text field's place, with its look; the caller adds it beside the field.
engine::EditBox* createEditBox(engine::TextField* textField, engine::EditBoxDelegate* delegate,
                               const std::string& backgroundFrame);
/// The box of 120 x 30 in which a row's count is typed, over the row's count field: digits only, white, at most
/// `maxLength` of them, anchored at its lower left; the caller adds it to the row.
engine::EditBox* createCountBox(engine::EditBoxDelegate* delegate, int32_t maxLength);

/// A new entry of the top bar with this title, and a new title for the current one.
void addUIMenu(const std::string& titleKey);
void setUIMenu(const std::string& titleKey);

namespace game::ui {

/// The size of the screen that the game draws on.
engine::Size visibleSize();

/// Loads "ui/new/" + name + ".csb", prepared, into the parent; null if it cannot.
engine::Widget* createWidget(engine::Node* parent, const std::string& name, engine::Vec2 position);
/// The same, with its top edge `topOffset` below the top of the screen.
engine::Widget* createWidget(engine::Node* parent, const std::string& name, float topOffset);

// Visible widgets side by side, `gap` apart: from the left edge of the first, or centred in a span. Only x changes.
void arrangeWidgetsHorizontally(const std::vector<engine::Widget*>& widgets, float gap);
void arrangeWidgetsHorizontally(engine::Widget* parent, const std::vector<std::string>& names, float gap);
void arrangeWidgetsCenterHorizontally(const std::vector<engine::Widget*>& widgets, float left, float width, float gap);
void arrangeWidgetsCenterHorizontally(engine::Widget* parent, const std::vector<std::string>& names, float left,
                                      float width, float gap);

/// The particle effect of `file` under the parent's `tag`, made and added on first use, started again each time; null
/// without a parent or when the file makes none.
engine::ParticleSystem* restartParticles(engine::Node* parent, int32_t tag, const char* file);

}  // namespace game::ui
