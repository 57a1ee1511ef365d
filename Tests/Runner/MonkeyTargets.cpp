#include "Tests/Runner/MonkeyTargets.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Classes/View/Widget/Village/BuildingPositionSprite.h"
#include "Classes/View/Widget/Village/BuildingSprite.h"
#include "Classes/View/Widget/ZoomScrollLayer.h"
#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Classes/View/World/Background/WorldMapBackgroundLayer.h"
#include "Classes/View/World/Window/WorldWindow.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/Layout.h"
#include "Engine/Widgets/PanZoomView.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/TableView.h"
#include "Engine/Widgets/Widget.h"
#include "Tests/Runner/CityTouch.h"
#include "Tests/Runner/SceneSearch.h"
#include "Tests/Runner/WorldView.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace test {
namespace {

/// A mask or a panel that covers this much of the screen hides what was drawn before it.
constexpr float kCoverShare = 0.9f;
/// The rows of a list that a player tells apart; those after them are one more of the same.
constexpr size_t kRowsApart = 12;
/// Smaller than this each way, a widget is a mark or a line, not something to touch.
constexpr float kLeastSide = 12;
/// A drag that scrolls a list runs at most over this share of what the list shows.
constexpr float kDragShare = 0.8f;
/// A widget whose touch its screen reads, and that covers this share of the screen, is the screen's backdrop.
constexpr float kReadShare = 0.5f;

/// The name without its number at the end, for a name that ends in one ("Button_2" is "Button_"); empty otherwise.
std::string_view stemOf(std::string_view name) {
    const size_t digits = name.find_last_not_of("0123456789") + 1;
    return digits == name.size() || digits == 0 ? std::string_view() : name.substr(0, digits);
}

/// A dimmed tab of a row of tabs, whose chosen one is lit: a numbered widget beside a lit one of the same name but
/// for its number. Its screen reads a tap on it, dimmed or not, and shows the page that it names; a button that is
/// dimmed because it cannot be used has no lit namesake.
bool isUnchosenTab(const engine::Widget& widget) {
    if (widget.isWaiting() || !widget.getParent()) return false;
    const std::string_view stem = stemOf(widget.getName());
    if (stem.empty()) return false;
    return std::ranges::any_of(widget.getParent()->getChildren(), [&](const Node* sibling) {
        const auto* tab = dynamic_cast<const engine::Widget*>(sibling);
        return tab && tab != &widget && tab->isVisible() && tab->isEnabled() && tab->isBright() &&
               stemOf(tab->getName()) == stem;
    });
}

bool isTouchable(const engine::Widget& widget) {
    if (!widget.isEnabled() || (!widget.isBright() && !isUnchosenTab(widget))) return false;
    return widget.isTouchEnabled() || dynamic_cast<const engine::Button*>(&widget) || isNamedAsButton(widget.getName());
}

/// A list's content may be one plain node that holds the rows, as a scroll layer's: the rows are then its children.
const Node* rowHolder(const engine::ScrollView& list) {
    const auto& content = list.getInnerContainer()->getChildren();
    if (content.size() == 1 && !dynamic_cast<const engine::Widget*>(content.front().get()) &&
        content.front()->getChildren().size() > 1)
        return content.front().get();
    return list.getInnerContainer();
}

bool hasSize(const Rect& box) { return box.size.width >= kLeastSide && box.size.height >= kLeastSide; }

/// What a list's cell that has no size of its own shows: the first shown nodes with a size within it, through those
/// without one, as the row that it holds and the row's container of items. Empty for a cell with a size.
void addPieces(const Node& node, std::vector<Node*>& pieces) {
    for (Node* child : node.getChildren()) {
        if (!child->isVisible()) continue;
        if (hasSize(child->getWorldBoundingBox())) {
            pieces.push_back(child);
        } else {
            addPieces(*child, pieces);
        }
    }
}

std::vector<Node*> piecesOf(const engine::TableViewCell& cell) {
    std::vector<Node*> pieces;
    if (!hasSize(cell.getWorldBoundingBox())) addPieces(cell, pieces);
    return pieces;
}

/// Which of the pieces of its cell the node is, where the cell shows several side by side, as a row of a grid does.
std::optional<size_t> placeInCell(const Node& node) {
    const Node* holder = node.getParent();
    while (holder && !dynamic_cast<const engine::TableViewCell*>(holder)) {
        if (hasSize(holder->getWorldBoundingBox())) return std::nullopt;
        holder = holder->getParent();
    }
    if (!holder) return std::nullopt;
    const std::vector<Node*> pieces = piecesOf(static_cast<const engine::TableViewCell&>(*holder));
    const auto found = std::ranges::find(pieces, &node);
    if (pieces.size() < 2 || found == pieces.end()) return std::nullopt;
    return size_t(found - pieces.begin());
}

/// Where the node is shown. A list's cell may have no size of its own, and is then where its content is.
Rect boxOf(const Node& node) {
    Rect box = node.getWorldBoundingBox();
    const auto* cell = dynamic_cast<const engine::TableViewCell*>(&node);
    if (!cell || hasSize(box)) return box;
    bool first = true;
    for (const Node* piece : piecesOf(*cell)) {
        box = first ? piece->getWorldBoundingBox() : box.united(piece->getWorldBoundingBox());
        first = false;
    }
    return box;
}

class TargetWalk {
public:
    TargetWalk(VillageLayer* city, WorldMapBackgroundLayer* world, const std::set<const Node*>& readByScreens)
        : screen_({}, engine::Director::getInstance()->getVisibleSize()),
          city_(city),
          world_(world),
          readByScreens_(readByScreens) {
        if (city_) cityTaps_.emplace(*city_);
    }

    void visit(Node& node) {
        if (!node.isVisible() || node.getDisplayedOpacity() == 0) return;
        if (coversTheScreen(node)) targets_.clear();
        node.sortAllChildren();
        std::optional<size_t> readAt;
        if (auto* widget = dynamic_cast<engine::Widget*>(&node); widget && isTouchable(*widget)) {
            add(node, false);
        } else if (widget && readByItsScreen(*widget)) {
            const size_t before = targets_.size();
            add(node, false);
            if (targets_.size() > before) {
                readAt = before;
                targets_.back().readByScreen = true;
            }
        } else if (auto* cell = dynamic_cast<engine::TableViewCell*>(&node)) {
            // A cell that shows several items side by side, as a row of a grid, offers each of them; the screen reads
            // which one the touch is on.
            const std::vector<Node*> pieces = piecesOf(*cell);
            if (pieces.size() > 1) {
                for (Node* piece : pieces) add(*piece, false);
            } else {
                add(node, false);
            }
        }
        // The rows of a scrolled list, which its screen often reads the touch for itself; those beyond its edges are
        // reached by a drag on the list.
        if (auto* list = dynamic_cast<engine::ScrollView*>(&node)) {
            size_t hiddenLater = 0;
            const auto& rows = rowHolder(*list)->getChildren();
            for (size_t place = 0; place < rows.size(); ++place) {
                Node& row = *rows[place];
                if (!row.isVisible() || row.getDisplayedOpacity() == 0 || add(row, false)) continue;
                if (place < kRowsApart || hiddenLater++ == 0) addBeyond(*list, row);
            }
        }
        if (city_ && &node == city_->getBuildingNode()) {
            // The buildings, and the plots where none stands yet.
            for (Node* child : node.getChildren()) {
                const auto* plot = dynamic_cast<BuildingPositionSprite*>(child);
                if (!child->isVisible()) continue;
                if (plot && plot->isEmpty() && !add(*child, true)) {
                    addBeyond(*child);
                } else if (dynamic_cast<BuildingSprite*>(child)) {
                    add(*child, true);
                }
            }
            // The figures of the city's life that a tap opens something on: where one shows clear of the buildings,
            // or else beyond the screen.
            for (ArmatureWidget* figure : tappableFigures(*city_)) {
                if (!added_.insert(figure).second) continue;
                if (const std::optional<Vec2> point = cityTaps_->of(*figure)) {
                    targets_.push_back({figure, *point, true});
                } else if (!screen_.contains(figure->getParent()->convertToWorldSpace(figure->getPosition()))) {
                    addBeyond(*figure);
                }
            }
            return;
        }
        for (Node* child : node.getChildren()) visit(*child);
        if (auto* table = dynamic_cast<engine::TableView*>(&node)) addHiddenRows(*table);
        // A panel that holds what the player touches is the screen's frame for them, not a target of its own.
        if (readAt && *readAt + 1 < targets_.size() && targets_[*readAt].node == &node)
            targets_.erase(targets_.begin() + std::ptrdiff_t(*readAt));
        // The map's tiles lie over its own pictures.
        if (world_ && &node == world_) {
            for (ShownTile& shown : shownTiles(*world_)) targets_.push_back({&node, shown.point, false, shown.what});
        }
    }

    std::vector<TouchTarget> take() { return std::move(targets_); }

private:
    /// A dimming mask, or a picture, over nearly all of the screen. A sprite without a picture, as a scrolling
    /// panel's content, draws only its children.
    bool coversTheScreen(const Node& node) const {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
        const bool paints = dynamic_cast<const engine::ColorLayer*>(&node) ||
                            dynamic_cast<const engine::ImageView*>(&node) || (sprite && sprite->getTexture());
        if (!paints) return false;
        const Rect covered = node.getWorldBoundingBox().intersection(screen_);
        return covered.size.width * covered.size.height >= kCoverShare * screen_.size.width * screen_.size.height;
    }

    /// A picture or a panel whose touch its screen reads, short of a backdrop.
    bool readByItsScreen(const engine::Widget& widget) const {
        if (!readByScreens_.contains(&widget)) return false;
        const Rect covered = widget.getWorldBoundingBox().intersection(screen_);
        return covered.size.width * covered.size.height < kReadShare * screen_.size.width * screen_.size.height;
    }

    /// Adds the node if it is shown; a node that is too small to touch counts as added.
    bool add(Node& node, bool figure) {
        if (!added_.insert(&node).second) return true;
        const Rect box = boxOf(node);
        if (box.size.width < kLeastSide || box.size.height < kLeastSide) return true;
        // The finger goes to the middle of what shows of it: a row that its list's edge cuts, as one half under the
        // chat's bar, is touched where it shows.
        const Rect shown = box.intersection(viewOf(node));
        if (shown.isEmpty()) return false;
        const Vec2 point = shown.center();
        if (!engine::isExposedAt(node, point)) return false;
        targets_.push_back({&node, point, figure});
        return true;
    }

    /// The part of the screen that the lists and clipping panels that hold the node let it show in.
    Rect viewOf(const Node& node) const {
        Rect view = screen_;
        for (const Node* holder = node.getParent(); holder && !view.isEmpty(); holder = holder->getParent()) {
            if (const auto* table = dynamic_cast<const engine::PanZoomView*>(holder)) {
                view = view.intersection(table->getViewRect());
            } else if (const auto* panel = dynamic_cast<const engine::Layout*>(holder);
                       panel && (panel->isClippingEnabled() || dynamic_cast<const engine::ScrollView*>(panel))) {
                view = view.intersection(panel->getWorldBoundingBox());
            }
        }
        return view;
    }

    /// The rows of a table that lie beyond its view, where the table itself is shown: a drag along it from its middle,
    /// at most most of its length, brings the first of them on each side where it holds more towards the view.
    void addHiddenRows(engine::TableView& table) {
        if (table.getDirection() == engine::ScrollDirection::Both) return;
        const engine::RefVector<engine::TableViewCell> cells = table.getUsedCells();
        const Rect shown = table.getViewRect().intersection(screen_);
        if (cells.empty() || !hasSize(shown)) return;
        const Vec2 middle = shown.center();
        if (!engine::isExposedAt(table, middle)) return;
        const bool across = table.getDirection() == engine::ScrollDirection::Horizontal;
        const auto place = [&](const Node* cell) {
            const Vec2 at = boxOf(*cell).center();
            return across ? at.x : at.y;
        };
        // Whether the later rows lie below the earlier, or to their left.
        const bool laterLow = place(cells.back()) < place(cells.front());
        const Vec2 offset = table.getContentOffset(), least = table.minContainerOffset();
        const float reach = kDragShare * (across ? shown.size.width : shown.size.height);
        for (const bool low : {true, false}) {
            // What the table holds beyond its view's lower or left edge, and beyond its upper or right one.
            const float hidden =
                low ? -(across ? offset.x : offset.y) : (across ? offset.x - least.x : offset.y - least.y);
            const int32_t row = low == laterLow ? cells.back()->getIndex() + 1 : cells.front()->getIndex() - 1;
            if (hidden < kLeastSide || row < 0) continue;
            // What lies below comes up with the finger.
            const float move = std::min(hidden, reach) * (low ? 1.f : -1.f);
            const Vec2 half = across ? Vec2{move / 2, 0} : Vec2{0, move / 2};
            targets_.push_back({.node = &table, .point = middle - half, .scrollTo = middle + half, .hiddenRow = row});
        }
    }

    /// A row beyond the edges of its list, where the list itself is shown: a drag from the list's middle, along the
    /// list and at most most of its length, brings the row towards it.
    void addBeyond(const engine::ScrollView& list, Node& row) {
        const Rect shown = list.getWorldBoundingBox().intersection(screen_);
        if (shown.size.width < kLeastSide || shown.size.height < kLeastSide) return;
        const Vec2 middle = shown.center();
        if (!engine::isExposedAt(list, middle)) return;
        const Vec2 away = middle - row.getWorldBoundingBox().center();
        const bool across = list.getDirection() == engine::ScrollDirection::Horizontal;
        const float reach = kDragShare * (across ? shown.size.width : shown.size.height);
        const float move = std::clamp(across ? away.x : away.y, -reach, reach);
        if (std::abs(move) < kLeastSide) return;
        const Vec2 half = across ? Vec2{move / 2, 0} : Vec2{0, move / 2};
        targets_.push_back({.node = &row, .point = middle - half, .scrollTo = middle + half});
    }

    /// A free plot of the city beyond the screen's edges: a drag on the city from near the screen's middle, at most
    /// most of the screen each way, brings it towards the middle.
    void addBeyond(Node& plot) {
        const Vec2 middle = screen_.center();
        if (!engine::isExposedAt(*city_, middle)) return;
        const Vec2 away = middle - plot.getWorldBoundingBox().center();
        const Vec2 move{
            std::clamp(away.x, -kDragShare * screen_.size.width / 2, kDragShare * screen_.size.width / 2),
            std::clamp(away.y, -kDragShare * screen_.size.height / 2, kDragShare * screen_.size.height / 2)};
        if (std::abs(move.x) < kLeastSide && std::abs(move.y) < kLeastSide) return;
        const Vec2 half{move.x / 2, move.y / 2};
        targets_.push_back({.node = &plot, .point = middle - half, .figure = true, .scrollTo = middle + half});
    }

    Rect screen_;
    VillageLayer* city_;
    WorldMapBackgroundLayer* world_;
    const std::set<const Node*>& readByScreens_;
    /// The figures' tap points, found on one look at the city: the walk changes nothing in the scene.
    std::optional<CityTapPoints> cityTaps_;
    std::vector<TouchTarget> targets_;
    std::unordered_set<const Node*> added_;
};

/// Whether a list under the node moves; the maps, which glide on after a pan as a list does, are no lists.
bool moves(const Node& node) {
    if (!node.isVisible() || dynamic_cast<const ZoomScrollLayer*>(&node)) return false;
    if (const auto* list = dynamic_cast<const engine::ScrollView*>(&node); list && list->isScrolling()) return true;
    if (const auto* view = dynamic_cast<const engine::PanZoomView*>(&node); view && view->isMoving()) return true;
    return std::ranges::any_of(node.getChildren(), [](const Node* child) { return moves(*child); });
}

/// The place of a row among the rows of its list; none for a node that is no row.
std::optional<size_t> placeInList(const Node& node) {
    if (const auto* cell = dynamic_cast<const engine::TableViewCell*>(&node))
        return size_t(std::max(cell->getIndex(), 0));
    // The rows' holder is the list's inner container, or the one node within it that holds them.
    const Node* holder = node.getParent();
    const Node* over = holder ? holder->getParent() : nullptr;
    const auto* list = dynamic_cast<const engine::ScrollView*>(over);
    if (!list || holder != list->getInnerContainer()) {
        list = over ? dynamic_cast<const engine::ScrollView*>(over->getParent()) : nullptr;
        if (!list || rowHolder(*list) != holder) return std::nullopt;
    }
    const auto& rows = holder->getChildren();
    return size_t(std::ranges::find_if(rows, [&](const auto& row) { return row.get() == &node; }) - rows.begin());
}

/// Whether a node of this class is a screen or a window, asked once for each class.
const std::string* screenName(const Node& node) {
    // Keyed by the type's record, which is cheap to hash; a class whose record two libraries hold is asked twice.
    static std::unordered_map<const std::type_info*, std::optional<std::string>> known;
    auto [entry, isNew] = known.try_emplace(&typeid(node));
    if (isNew) {
        const std::string name = className(node);
        const bool isScreen = dynamic_cast<const TouchChainNode*>(&node) ||
                              dynamic_cast<const AbstractWindowWidget*>(&node) ||
                              dynamic_cast<const WorldWindow*>(&node) ||
                              (dynamic_cast<const UIWidget*>(&node) && name.find("Window") != std::string::npos);
        if (isScreen) entry->second = name;
    }
    return entry->second ? &*entry->second : nullptr;
}

void addScreens(const Node& node, std::set<std::string>& screens) {
    if (!node.isVisible()) return;
    if (const std::string* name = screenName(node)) screens.insert(*name);
    for (const Node* child : node.getChildren()) addScreens(*child, screens);
}

/// The last screen drawn at or under the node: children draw in the order of their list, and after their parent. A
/// screen that shows none of its children, such as the tutorial's between its steps, draws nothing.
void findFrontScreen(const Node& node, std::string& front) {
    if (!node.isVisible()) return;
    const std::string* name = screenName(node);
    if (name && std::ranges::any_of(node.getChildren(), [](const Node* child) { return child->isVisible(); }))
        front = *name;
    for (const Node* child : node.getChildren()) findFrontScreen(*child, front);
}

}  // namespace

std::string holderOf(const TouchTarget& target) {
    for (const Node* holder = target.node->getParent(); holder && !target.figure; holder = holder->getParent()) {
        if (const std::string* name = screenName(*holder)) return *name;
    }
    return "";
}

std::vector<std::string> holdersOf(const TouchTarget& target) {
    std::vector<std::string> holders;
    for (const Node* holder = target.node->getParent(); holder && !target.figure; holder = holder->getParent()) {
        if (const std::string* name = screenName(*holder)) holders.push_back(*name);
    }
    return holders;
}

std::string describeTarget(const TouchTarget& target) {
    if (const auto* plot = target.figure ? dynamic_cast<const BuildingPositionSprite*>(target.node) : nullptr)
        return fmt::format("plot {}", plot->getPositionId());
    if (const auto* figure = target.figure ? dynamic_cast<const ArmatureWidget*>(target.node) : nullptr)
        return fmt::format("figure {}", figure->getArmature() ? figure->getArmature()->getDataName() : "");
    if (target.figure) {
        return fmt::format("building {}", static_cast<const BuildingSprite&>(*target.node).getBuildingId());
    }
    const std::string holder = holderOf(target);
    if (!target.tile.empty()) return holder.empty() ? target.tile : fmt::format("{} of {}", target.tile, holder);
    return holder.empty() ? describe(*target.node) : fmt::format("{} of {}", describe(*target.node), holder);
}

std::string rememberedAs(const TouchTarget& target) {
    if (target.figure || !target.tile.empty()) return describeTarget(target);
    std::vector<std::string> path;
    if (target.hiddenRow)
        path.push_back(size_t(*target.hiddenRow) < kRowsApart ? fmt::format("row {}", *target.hiddenRow)
                                                              : "later rows");
    for (const Node* node = target.node; node; node = node->getParent()) {
        if (const std::string* screen = screenName(*node); screen && node != target.node) {
            path.push_back(*screen);
            break;
        }
        if (const auto row = placeInList(*node)) {
            path.push_back(*row < kRowsApart ? fmt::format("row {}", *row) : "later rows");
        } else if (const auto piece = node == target.node ? placeInCell(*node) : std::nullopt) {
            path.push_back(fmt::format("item {}", *piece));
        } else {
            path.push_back(node->getName().empty() ? className(*node) : node->getName());
        }
    }
    std::ranges::reverse(path);
    return fmt::format("{}", fmt::join(path, "/"));
}

std::vector<TouchTarget> touchTargets(const std::set<const Node*>& readByScreens) {
    Node* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return {};
    TargetWalk walk(shownCity(), shownWorld(), readByScreens);
    walk.visit(*scene);
    return walk.take();
}

bool listsMove() {
    const Node* scene = engine::Director::getInstance()->getRunningScene();
    return scene && moves(*scene);
}

namespace {

/// Whether a busy mark at or under the node waits over a mask beside it that covers the screen and takes its taps.
bool waitsOverMask(const Node& node, const Rect& screen) {
    if (!node.isVisible()) return false;
    const auto& children = node.getChildren();
    const bool marked = std::ranges::any_of(
        children, [](const Node* child) { return child->isVisible() && child->getTag() == RequestingSprite::kTag; });
    if (marked && std::ranges::any_of(children, [&](const Node* child) {
            const Rect covered = child->getWorldBoundingBox().intersection(screen);
            return child->isVisible() && dynamic_cast<const engine::ColorLayer*>(child) &&
                   covered.size.width * covered.size.height >= kCoverShare * screen.size.width * screen.size.height;
        }))
        return true;
    return std::ranges::any_of(children, [&](const Node* child) { return waitsOverMask(*child, screen); });
}

}  // namespace

bool waitsForAReply() {
    const Node* scene = engine::Director::getInstance()->getRunningScene();
    return scene && waitsOverMask(*scene, Rect({}, engine::Director::getInstance()->getVisibleSize()));
}

std::set<std::string> shownScreens() {
    std::set<std::string> screens;
    if (const Node* scene = engine::Director::getInstance()->getRunningScene()) addScreens(*scene, screens);
    return screens;
}

std::string frontScreen() {
    std::string front;
    if (const Node* scene = engine::Director::getInstance()->getRunningScene()) findFrontScreen(*scene, front);
    return front;
}

}  // namespace test
