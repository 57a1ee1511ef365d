// The information windows of the forge popup host: a gem or a material, any forge item with its effect list, and the
// material that a decomposed piece gave.

#include <string>
#include <utility>

#include "Classes/Config/Equipment/CoreConfig.h"
#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/Equipment/PieceConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/View/Building/NewIronSmith/CoreEffectWidget.h"
#include "Classes/View/Building/NewIronSmith/IronSimithPopupLayer.h"
#include "Classes/View/Toolkit/Effects.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Widget.h"

namespace {

// Window centres as fractions of this layer's height: on a layer 1000 high the gem and material
// window is centred at 600, the item window at 700.
constexpr float kGemWindowY = 0.6F;
constexpr float kItemWindowY = 0.7F;
/// How much the item window grows for more than two effects.
constexpr float kItemWindowGrowth = 160;
// Up to this many effects the item window keeps its height. Above it the growth is one fixed step,
// so three effects and six effects both add 160.
constexpr size_t kItemWindowPlainEffects = 2;
constexpr int32_t kItemInfoWindowZOrder = 10000;
// Stands in for a colour on items that have none. Real colours count from 0 and are printed plus
// one, so this value must be tested for before a level text is built from it.
constexpr int32_t kPlainItemColor = -1;
/// The effect lines of a gem, core or piece, in the window's scroll panel above the window.
constexpr float kCorePieceListWidth = 560;
constexpr int32_t kCorePieceListZOrder = 1000;
constexpr int32_t kCorePieceListPriority = 10026;

/// "Level 3 Smith's Ruby", through the pack's text of the name.
LanguageDownloaderTextInfo levelAndName(int32_t color, const std::string& name, int32_t count) {
    // Colours count from 0 but players see levels from 1, so colour 2 reads as level 3. A count
    // below 1 selects the text without a quantity; with count 5 and colour 2 the other text
    // receives 5, 3 and the name, in that order.
    if (count < 1) return {"161005", name, {toThousandSeparatorString(color + 1), name}};
    return {"900308", name, {toThousandSeparatorString(count), toThousandSeparatorString(color + 1), name}};
}

/// What the item window reads of one forge item.
struct ForgeItemFacts {
    // Stays false when the id has no row in its table, which makes showCorePieceWindow stop before
    // it sets any text.
    bool found = false;
    std::string titleKey;
    std::string name;
    std::string description;
    std::string icon;
    int32_t color = 0;
    // Only the number matters here: it decides whether the window grows and whether a gem is shown
    // at all. The lines themselves come from PopupCorePieceInfoLayer.
    size_t effects = 0;
    bool fire = true;
};

// Works for the config rows that share these five getters. The effect count and the fire flag are
// passed in because each kind obtains them differently.
template <class Row>
ForgeItemFacts forgeItemFacts(const Row& row, const char* titleKey, size_t effects, bool fire) {
    return {true, titleKey, row->getName(), row->getDescription(), row->getIcon(), row->getColor(), effects, fire};
}

// The kind picks the config table and the id picks the row in it. A missing row breaks out of the
// switch to the empty result at the end, whose found flag is false.
ForgeItemFacts readForgeItem(int32_t id, int32_t kind) {
    switch (kind) {
        case IronSimithPopupLayer::kGem:
            // A gem's effects are counted through getGemEffectDescs, the same source that
            // showGemWindow lists, and not from the config row.
            if (auto gem = GemConfig::getGemConfig(id))
                return forgeItemFacts(gem, "142300", getGemEffectDescs(id).size(), false);
            break;
        case IronSimithPopupLayer::kMaterial:
            if (auto material = MaterialDesc::getMaterialDesc(id)) return forgeItemFacts(material, "142301", 0, false);
            break;
        case IronSimithPopupLayer::kCore:
            if (auto core = CoreConfig::getCoreConfig(id))
                return forgeItemFacts(core, "143902", core->getEffect().size(), true);
            break;
        case IronSimithPopupLayer::kPiece:
            if (auto piece = PieceConfig::getPieceConfig(id))
                return forgeItemFacts(piece, "143903", piece->getEffect().size(), true);
            break;
        case IronSimithPopupLayer::kItem:
            // Built by hand, because an item supplies its picture through getIconBg and has no
            // colour to turn into a level.
            if (auto item = ItemDesc::getItemDesc(id))
                return {true, "145108", item->getName(), item->getDescription(), item->getIconBg(), kPlainItemColor,
                        0,    false};
            break;
        // An unknown kind counts as found with all texts empty: the window keeps its current title
        // and the rest of the filling still runs.
        default: return {.found = true};
    }
    return {};
}

engine::Vec2 raised(engine::Vec2 point, float by) { return {point.x, point.y + by}; }

}  // namespace

// Builds the window that gems and materials share, once, and measures the untouched layout. Both
// show methods call this first, and every later size or row position is computed from these
// measurements.
void IronSimithPopupLayer::initGemMaterialWindow() {
    if (gemMaterialWindow) return;
    addWidget(this, gemMaterialWindow, kGemMaterialLayout, {0, 0});
    if (!gemMaterialWindow) return;
    gemMaterialWindow->setLocalZOrder(game::ui::kWindowZOrder);
    gemMaterialWindow->setAnchorPoint(engine::anchors::kMiddle);
    gemMaterialWindow->setPosition({getContentSize().width / 2, getContentSize().height * kGemWindowY});
    fill(gemMaterialWindow, {Fill::hidden("Panel_1"), Fill::shown("Panel_2"), Fill::hidden("Panel_3")});
    // Must be read before the first resize. Since sizeGemMaterialWindow adds to these base values
    // and not to the current size, growth from one gem does not pile up on the next.
    baseWindowSize = gemMaterialWindow->getContentSize();
    // A part absent from the layout yields a zero size here, and a zero position below, instead of
    // a null access.
    const auto sizeOf = [this](std::string_view name) {
        engine::Widget* part = ui_get_child_widget(gemMaterialWindow, name);
        return VERIFY(part) ? part->getContentSize() : engine::Size{};
    };
    const auto placeOf = [this](std::string_view name) {
        engine::Widget* part = ui_get_child_widget(gemMaterialWindow, name);
        return VERIFY(part) ? part->getPosition() : engine::Vec2{};
    };
    baseEffectPanelSize = sizeOf("Panel_9");
    baseBodySize = sizeOf("Panel_2");
    firstRowPosition = placeOf("Panel_tiao");
    footerPosition = placeOf("Panel_29");
}

// Sets the height to the layout's own plus extra, for the window and the two panels that must
// stretch with it. Passing 0 restores the original size. The window must already exist, so callers
// check it first.
void IronSimithPopupLayer::sizeGemMaterialWindow(float extra) {
    gemMaterialWindow->setContentSize({baseWindowSize.width, baseWindowSize.height + extra});
    if (engine::Widget* panel = ui_get_child_widget(gemMaterialWindow, "Panel_9"); VERIFY(panel))
        panel->setContentSize({baseEffectPanelSize.width, baseEffectPanelSize.height + extra});
    if (engine::Widget* body = ui_get_child_widget(gemMaterialWindow, "Panel_2"); VERIFY(body))
        body->setContentSize({baseBodySize.width, baseBodySize.height + extra});
}

void IronSimithPopupLayer::showEffectRows(const std::vector<std::pair<std::string, std::string>>& lines) {
    engine::Widget* body = ui_get_child_widget(gemMaterialWindow, "Panel_2");
    engine::Widget* first = ui_get_child_widget(gemMaterialWindow, "Panel_tiao");
    engine::Widget* footer = ui_get_child_widget(gemMaterialWindow, "Panel_29");
    if (!VERIFY(body) || !VERIFY(first) || !VERIFY(footer)) return;
    while (engine::Node* old = body->getChildByTag(kEffectRowTag)) old->removeFromParent();
    const auto count = static_cast<float>(lines.size());
    // Without the test an empty list would give minus one step and push the row and footer below
    // their layout places.
    const float top = lines.empty() ? 0 : (count - 1) * kEffectRowStep;
    first->setPosition(raised(firstRowPosition, top));
    footer->setPosition(raised(footerPosition, top));
    // The pattern row is hidden and never removed, because a later call needs it for cloning.
    first->setVisible(!lines.empty());
    for (size_t index = 0; index < lines.size(); ++index) {
        engine::Widget* row = first;
        if (index > 0) {
            row = widget_clone(first);
            if (!VERIFY(row)) continue;
            // The tag is how the next call finds and removes this clone. The pattern row does not
            // receive it and therefore survives that clearing.
            row->setTag(kEffectRowTag);
            // A name other than the pattern's keeps a lookup of Panel_tiao from landing on a
            // clone.
            row->setName("Panel_3416");
            body->addChild(row);
            row->setPosition(raised(firstRowPosition, (count - 1 - static_cast<float>(index)) * kEffectRowStep));
        }
        fill(row, {Fill::key("Label_left", lines[index].first), Fill::key("Label_right", lines[index].second)});
    }
}

// A call made while the shared window is visible is ignored, and its closed callback is dropped
// without being run. A count of 1 or more adds the quantity to the heading.
void IronSimithPopupLayer::showGemWindow(int32_t gemId, std::function<void()> closed, int32_t count) {
    if (gemMaterialWindow && gemMaterialWindow->isVisible()) return;
    initGemMaterialWindow();
    const auto gem = GemConfig::getGemConfig(gemId);
    const std::vector<EquipmentEffectDesc> effects = getGemEffectDescs(gemId);
    // The test for empty effects also protects the subtraction below: the size is unsigned, so
    // zero minus one would wrap to a huge height.
    if (!gemMaterialWindow || !gem || effects.empty()) return;
    // The layout already has room for one row, so one effect adds nothing and three effects add
    // two steps.
    sizeGemMaterialWindow(static_cast<float>(effects.size() - 1) * kEffectRowStep);
    // Stored only after the checks above, so a call that gives up there leaves the previous
    // callback in place.
    onClosed = std::move(closed);
    engine::Widget* body = ui_get_child_widget(gemMaterialWindow, "Panel_2");
    if (!VERIFY(body)) return;
    fill(gemMaterialWindow, {Fill::key("Label_tabl", "142300")});
    // A gem's picture goes straight into Image_bg1, so the separate icon that a material places
    // over that background has to be hidden.
    fill(body, {Fill::shown("Panel_tiao"), Fill::hidden("Image_icon")});
    LanguageDownloaderNode::setText(body, "Label_top", levelAndName(gem->getColor(), gem->getName(), count));
    ImageDownloaderNode::downloadImage(body, "Image_bg1", gem->getIcon(), picture::kIconMaterial0000);
    LanguageDownloaderNode::setText(body, "Label_text", gem->getDescription(), "", true);
    std::vector<std::pair<std::string, std::string>> lines;
    for (const EquipmentEffectDesc& effect : effects) lines.emplace_back(effect.name, effect.valueText);
    showEffectRows(lines);
}

void IronSimithPopupLayer::showMaterialWindow(int32_t materialId, std::function<void()> closed, int32_t count) {
    if (gemMaterialWindow && gemMaterialWindow->isVisible()) return;
    initGemMaterialWindow();
    if (!gemMaterialWindow) return;
    sizeGemMaterialWindow(0);
    // A material has no effects. The empty list clears the clones of an earlier gem, hides the
    // pattern row and returns the footer to its layout position.
    showEffectRows({});
    const auto material = MaterialDesc::getMaterialDesc(materialId);
    if (!material) return;
    onClosed = std::move(closed);
    engine::Widget* body = ui_get_child_widget(gemMaterialWindow, "Panel_2");
    if (!VERIFY(body)) return;
    fill(gemMaterialWindow, {Fill::key("Label_tabl", "142301")});
    LanguageDownloaderNode::setText(body, "Label_top", levelAndName(material->getColor(), material->getName(), count));
    // Unlike a gem, a material uses two pictures: the quality background in Image_bg1 and its own
    // icon in Image_icon.
    fill(body, {Fill::shown("Image_icon"),
                Fill::image("Image_bg1", ResourceController::getQualityBackground(material->getColor()))});
    ImageDownloaderNode::downloadImage(body, "Image_icon", material->getIcon(), picture::kIconMaterial0000);
    LanguageDownloaderNode::setText(body, "Label_text", material->getDescription(), "", true);
}

// Serves every forge kind, not just cores and pieces. The window is built on first use, the effect
// list is set up or collapsed, and then the facts from readForgeItem fill the texts and pictures.
// The callback is kept only once the item is known to be showable.
void IronSimithPopupLayer::showCorePieceWindow(int32_t id, std::function<void()> closed, int32_t kind) {
    if (itemInfoWindow && itemInfoWindow->isVisible()) return;
    if (!itemInfoWindow) {
        addWidget(this, itemInfoWindow, kItemInfoLayout, {0, 0});
        if (!itemInfoWindow) return;
        itemInfoWindow->setLocalZOrder(kItemInfoWindowZOrder);
        if (engine::Widget* list = ui_get_child_widget(itemInfoWindow, "Panel_ScrollView"); VERIFY(list))
            list->setSwallowTouches(true);
    }
    // True for gems, cores and pieces, and also for a kind that is not recognised.
    const bool effectList = kind != kMaterial && kind != kItem;
    if (engine::Widget* list = ui_get_child_widget(itemInfoWindow, "Panel_ScrollView");
        list && !effectList && list->isVisible()) {
        // Without an effect list the window keeps only its head.
        list->setVisible(false);
        // Removes the list's height and the gap beneath it: a window 500 high with a list 200 high
        // at y 20 becomes 280. The visibility test above lets this happen only once, since the
        // list is hidden by then.
        const engine::Size size = itemInfoWindow->getContentSize();
        itemInfoWindow->setContentSize(
            {size.width, size.height - list->getContentSize().height - list->getPositionY()});
    }
    if (effectList) {
        engine::Widget* list = ui_get_child_widget(itemInfoWindow, "Panel_ScrollView");
        // The list layer is created on first need and reused afterwards; later calls only refill
        // it with another id and kind.
        if (!corePieceInfoLayer && VERIFY(list)) {
            corePieceInfoLayer = PopupCorePieceInfoLayer::create();
            if (corePieceInfoLayer) {
                corePieceInfoLayer->setAnchorPoint({0, 0});
                corePieceInfoLayer->setPosition({0, 0});
                corePieceInfoLayer->setContentSize({kCorePieceListWidth, PopupCorePieceInfoLayer::kVisibleHeight});
                corePieceInfoLayer->setLocalZOrder(kCorePieceListZOrder);
                corePieceInfoLayer->setTouchChainPriority(kCorePieceListPriority);
                corePieceInfoLayer->setTouchChainEnabled(true);
                list->addChild(corePieceInfoLayer);
                addTouchChainNode(corePieceInfoLayer);
            }
        }
        if (corePieceInfoLayer) {
            corePieceInfoLayer->setVisible(true);
            corePieceInfoLayer->initScrollView(1, 1);
            corePieceInfoLayer->refreshView(id, kind);
        }
    }
    fill(itemInfoWindow, {Fill::hidden("Label_time"), Fill::hidden("Image_time")});
    const ForgeItemFacts item = readForgeItem(id, kind);
    if (!item.found) return;
    if (!item.titleKey.empty()) fill(itemInfoWindow, {Fill::key("Label_top", item.titleKey)});
    if (!item.fire) fill(itemInfoWindow, {Fill::hidden("Image_fire")});
    // A gem without effects has nothing to explain, so the call ends before it takes the callback.
    if (kind == kGem && item.effects == 0) return;
    if (item.effects > kItemWindowPlainEffects) {
        const engine::Size size = itemInfoWindow->getContentSize();
        itemInfoWindow->setContentSize({size.width, size.height + kItemWindowGrowth});
    }
    onClosed = std::move(closed);
    engine::Widget* head = ui_get_child_widget(itemInfoWindow, "Panel_1");
    if (VERIFY(head)) {
        if (item.color == kPlainItemColor) {
            fill(head, {Fill::key("Label_0", item.name)});
        } else {
            // The count of 0 selects the heading that shows level and name without a quantity.
            LanguageDownloaderNode::setText(head, "Label_0", levelAndName(item.color, item.name, 0));
        }
    }
    ImageDownloaderNode::downloadImage(itemInfoWindow, "Image_icon", item.icon, picture::kIconMaterial0000);
    // Only these kinds get a quality background behind the icon. A plain item, whose colour is -1,
    // thus never reaches the background lookup below.
    const bool framed = kind == kMaterial || kind == kCore || kind == kPiece;
    fill(itemInfoWindow, {Fill::shown("Image_lv", framed)});
    if (framed) fill(itemInfoWindow, {Fill::image("Image_lv", ResourceController::getQualityBackground(item.color))});
    LanguageDownloaderNode::setText(itemInfoWindow, "Label_1", item.description, "", true);
    itemInfoWindow->setAnchorPoint(engine::anchors::kMiddle);
    itemInfoWindow->setPosition({getContentSize().width / 2, getContentSize().height * kItemWindowY});
}

void IronSimithPopupLayer::initDecomposedMaterialWindow() {
    if (decomposedMaterialWindow) return;
    ::createWidget(decomposedMaterialWindow, kGemMaterialLayout);
    if (!decomposedMaterialWindow) return;
    decomposedMaterialWindow->setLocalZOrder(game::ui::kWindowZOrder);
    decomposedMaterialWindow->setAnchorPoint(engine::anchors::kMiddle);
    // Anchored by its middle and placed at the centre of this layer's size, after conversion into
    // the layer's own coordinates.
    decomposedMaterialWindow->setPosition(
        convertToNodeSpace(engine::Vec2{getContentSize().width / 2, getContentSize().height / 2}));
    // Cancels the layer's own scale: at 0.5 the window gets 2 and appears at its normal size. A
    // scale of zero falls back to 1 to avoid dividing by it.
    decomposedMaterialWindow->setScale(getScale() != 0 ? 1 / getScale() : 1);
    decomposedMaterialWindow->setVisible(true);
    addChild(decomposedMaterialWindow);
    fill(decomposedMaterialWindow, {Fill::hidden("Panel_1"), Fill::hidden("Panel_2"), Fill::shown("Panel_3")});
}

// Only the first reward is displayed, whatever the length of the list. The window uses the same
// layout as the gem window but is a separate instance that shows Panel_3, so the two do not
// disturb each other.
void IronSimithPopupLayer::showDecomposedMaterialWindow(const std::vector<RewardContent::RewardInfo>& rewards) {
    initDecomposedMaterialWindow();
    if (!decomposedMaterialWindow) return;
    engine::Widget* panel = ui_get_child_widget(decomposedMaterialWindow, "Panel_3");
    if (!VERIFY(panel)) return;
    fill(decomposedMaterialWindow, {Fill::key("Label_tabl", "W10019"), Fill::key("Button_d", "B100033")});
    fill(panel, {Fill::key("Label_top", "W20055")});
    // An empty reward shows the window without an item.
    if (rewards.empty()) return;
    const RewardContent::RewardInfo& first = rewards.front();
    ImageDownloaderNode::downloadImage(panel, "Image_icon", first.icon, picture::kIconMaterial0000);
    // The number badge is added only when the reward carries a text for it.
    if (!first.extra.empty()) show_item_num_icon(panel, "Image_icon", first.extra);
    fill(panel, {Fill::image("Image_bg1", ResourceController::getQualityBackground(first.color))});
    LanguageDownloaderNode::setText(
        panel, "Label_text",
        LanguageDownloaderTextInfo{"900307", first.name, {toThousandSeparatorString(first.color + 1), first.name}});
}
