/*
 * Loads packed layouts into slots, measures their heights, fills tips, puts edit boxes in the
 * place of text fields and sets widgets in rows. The slot loaders all end in load(), which leaves
 * a filled slot alone, so a screen can call them again on each refresh. The functions built on
 * them then set sizes, anchors and texts anew, on a fresh root or an old one. They must do so
 * after loading, because initWidget gives a new root its common defaults. Measured heights are
 * kept in one array for the whole process.
 */
#include "Classes/View/Toolkit/WidgetUtil.h"

#include <algorithm>
#include <array>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Constants/Guard.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Core/Singleton.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/LayoutReader.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"

using engine::Vec2;

std::string layoutPath(const std::string& name) { return "ui/" + name + ".csb"; }

namespace {

constexpr int32_t kRootZOrder = 500;
// Lower than kRootZOrder, so the tip lies under ordinary loaded roots of the same parent.
constexpr int32_t kEmptyTipZOrder = 399;
// The building windows' tab row and title, below the resource bar.
constexpr float kBuildingHeader = 160;
// What the tip bubble adds around its text, and below it in a list.
constexpr float kTipPadding = 10;
constexpr float kTipMargin = 5;
constexpr float kEmptyTipWidth = 600;

constexpr char kTipLayout[] = "new/build_new_03_1";
constexpr char kEmptyTipLayout[] = "new/league_main_07_league_war05_1";
constexpr char kListPageLayout[] = "new/general_4_1";
constexpr int32_t kListPageZOrder = 1;

struct Measured {
    const char* layout;
    // What a layout that cannot be read measures, once and for all; 0 tries again next time.
    float fallback = 0;
};

// Each value is the index of a row in kMeasured and of a height in Heights, so the order here and
// in the table must match. kMeasuredCount stays last, as it gives both arrays their size.
enum MeasuredLayout : size_t {
    kResourceMenu,
    kLeagueMain01Shop09,
    kForgeNew04,
    kForgeNew05,
    kForgeNew06,
    kForgeNew10,
    kForgeNew25,
    kLordNew05,
    kLordsNew200,
    kRankNew01,
    kRankNew03,
    kFacebookInvitation01,
    kMeasuredCount,
};

// A row left out would still compile: the rows after it would move up under the wrong names, and
// the last would have a null layout name.
constexpr std::array<Measured, kMeasuredCount> kMeasured{{
    {"new/interface_new_06_1", 70},
    {"new/league_main_01_shop09_1"},
    {"new/forge_new_04_1"},
    {"new/forge_new_05_1"},
    {"new/forge_new_06_1"},
    {"new/forge_new_10_1"},
    {"new/forge_new_25_1"},
    {"new/lords_new_05_1"},
    {"new/lords_new_200_1"},
    {"new/ranking_new_01_1"},
    {"new/ranking_new_03_1"},
    {"new/fb_invitation_1_1"},
}};

using Heights = std::array<float, kMeasuredCount>;

engine::Widget* readLayout(const std::string& name) {
    return engine::LayoutReader::getInstance()->read(layoutPath(name));
}

float measured(MeasuredLayout which) {
    // A reference into the shared array, so that the assignments below store the height for later
    // calls. Only a height above 0 counts as measured.
    float& height = engine::processState<Heights>()[which];
    if (height > 0) return height;
    if (const engine::Widget* root = readLayout(kMeasured[which].layout)) {
        height = root->getContentSize().height;
    } else {
        // An unreadable resource menu is stored as 70 and not read again. The other rows store 0,
        // so their callers get 0 for now and the next call reads the file once more.
        height = kMeasured[which].fallback;
    }
    return height;
}

// The loaders' shared steps; `function` names the loader in the failed check.
void load(engine::Node* parent, engine::Widget*& slot, const std::string& file, Vec2 position, const char* function,
          int line) {
    // For a filled slot the file, position and parent passed in are all ignored; a root is not
    // moved or replaced by loading again.
    if (slot) return;
    engine::Widget* root = engine::LayoutReader::getInstance()->read(file);
    if (!root) {
        logFailedCheck(__FILE_NAME__, function, line);
        return;
    }
    // The slot is filled only after a successful read, so a failed one leaves it empty and the
    // next call tries again.
    slot = root;
    initWidget(root, position);
    // Without a parent the root hangs nowhere yet, and whoever holds the slot has to add it.
    if (parent) parent->addChild(root);
}

float widthOf(const engine::Widget* widget) { return widget->getScaleX() * widget->getContentSize().width; }

// Here `x` is the left edge of the next widget. From 20 with a gap of 10, a widget 100 wide with
// its anchor in the middle gets position 70, and the next one starts at 130. Null and hidden
// widgets take neither room nor gap.
void placeFrom(float x, const std::vector<engine::Widget*>& widgets, float gap) {
    for (engine::Widget* widget : widgets) {
        if (!widget || !widget->isVisible()) continue;
        widget->setPositionX(x + widget->getAnchorPoint().x * widthOf(widget));
        x += widthOf(widget) + gap;
    }
}

// The result keeps the order of the names, which becomes the order from left to right. Entries may
// be null, as the placing functions skip those.
std::vector<engine::Widget*> childrenNamed(engine::Widget* parent, const std::vector<std::string>& names) {
    std::vector<engine::Widget*> widgets;
    for (const std::string& name : names) widgets.push_back(ui_get_child_widget(parent, name));
    return widgets;
}

/// How far below its parent's top a widget's top edge stands.
float depthUnderTop(const engine::Widget* widget, float parentHeight) {
    return parentHeight - (widget->getPositionY() + (1 - widget->getAnchorPoint().y) * widget->getContentSize().height);
}

// The reverse of depthUnderTop, which must be given the parent's new height and called after the
// widget has its own. In a parent 90 high, a depth of 5 puts a widget with its anchor at the top
// at y 85.
void putTopAt(engine::Widget* widget, float parentHeight, float depth) {
    widget->setPositionY(parentHeight - depth - (1 - widget->getAnchorPoint().y) * widget->getContentSize().height);
}

/// Fills a tip with its text. The text grows downward from where the file puts its top, and its box with it, and the
/// tip takes their height, so that nothing of it reaches above the place that it was given.
void fillTip(engine::Widget* tip, const std::string& key) {
    engine::Widget* label = ui_get_child_widget(tip, "Label_3");
    engine::Widget* image = ui_get_child_widget(tip, "Image_2");
    if (!VERIFY(label && image)) return;
    const float height = tip->getContentSize().height;
    // Both depths are taken before the text changes any size; afterwards the file's distances from
    // the top could no longer be worked out.
    const float labelDepth = depthUnderTop(label, height);
    const float imageDepth = depthUnderTop(image, height);
    game::ui::setMultiLineText(tip, "Label_3", key);
    // The box keeps its width and follows the label's new height, so the text has to be set first.
    image->setContentSize({image->getContentSize().width, label->getContentSize().height + kTipPadding});
    // The tip must hold the lower end of both. With a height of 60, a label 80 high at depth 5 and
    // a box 90 high at depth 0, it becomes 90. The present height counts too, so a tip that is
    // filled again does not get lower.
    const float grown =
        std::max({height, labelDepth + label->getContentSize().height, imageDepth + image->getContentSize().height});
    tip->setContentSize({tip->getContentSize().width, grown});
    // Positions count from the bottom, so a higher tip would leave its children too deep below its
    // top. Both are put back at their old depths.
    putTopAt(label, grown, labelDepth);
    putTopAt(image, grown, imageDepth);
}

}  // namespace

void addWidget(engine::Node* parent, engine::Widget*& slot, const std::string& name, Vec2 position) {
    // Without a parent nothing is loaded and no check fails. Left to itself, load() would fill the
    // slot with a root that hangs nowhere.
    if (parent) load(parent, slot, layoutPath(name), position, __func__, __LINE__);
}

void addCacheWidget(engine::Node* parent, engine::Widget*& slot, const std::string& name, Vec2 position) {
    if (parent) load(parent, slot, layoutPath(name), position, __func__, __LINE__);
}

void addPoolWidget(engine::Node* parent, PoolList* poolList, engine::Widget*& slot, const std::string& name,
                   Vec2 position) {
    // The list is only tested for null; the root goes to the parent and the slot as with the other
    // loaders.
    if (parent && poolList) load(parent, slot, layoutPath(name), position, __func__, __LINE__);
}

void createWidget(engine::Widget*& slot, const std::string& name, Vec2 position) {
    load(nullptr, slot, layoutPath(name), position, __func__, __LINE__);
}

void initWidget(engine::Widget* widget, Vec2 position) {
    if (!widget) return;
    // With this anchor the position is that of the root's lower-left corner. Callers that want
    // another corner change the anchor afterwards.
    widget->setAnchorPoint({0, 0});
    widget->setPosition(position);
    widget->setLocalZOrder(kRootZOrder);
    widget->setVisible(true);
    widget->setEnabled(true);
    // This concerns the root alone; the children keep the touch settings of their layout.
    widget->setTouchEnabled(false);
}

void addListPage(engine::Node* parent, engine::Widget*& slot, engine::Size size) {
    addWidget(parent, slot, kListPageLayout);
    if (!slot) return;
    // Runs for a page that was already there as well, so a screen can call this again to resize
    // it.
    slot->setContentSize(size);
    // Replaces the 500 from initWidget, which would put the page above the lists that it should
    // lie under.
    slot->setLocalZOrder(kListPageZOrder);
    slot->setEnabled(false);
    slot->setTouchEnabled(false);
}

float getUIResourceMenuHeight() { return measured(kResourceMenu); }
float getLeagueMain01Shop09Height() { return measured(kLeagueMain01Shop09); }
float getForgeNew04Height() { return measured(kForgeNew04); }
float getForgeNew05Height() { return measured(kForgeNew05); }
float getForgeNew06Height() { return measured(kForgeNew06); }
float getForgeNew10Height() { return measured(kForgeNew10); }
float getForgeNew25Height() { return measured(kForgeNew25); }
float getLordNew05Height() { return measured(kLordNew05); }
float getlordsNew200Height() { return measured(kLordsNew200); }
float getRankNew01Height() { return measured(kRankNew01); }
float getRankNew03Height() { return measured(kRankNew03); }
float getFacebookInvitation01Height() { return measured(kFacebookInvitation01); }

// With a resource menu 70 high, a building window's body begins 230 below the top. On a screen
// 1136 high that leaves 906 for getBuildingChildLayerHeight, and the two always add up to the
// visible height.
float getBuildingChildLayerTopBorder() { return getUIResourceMenuHeight() + kBuildingHeader; }
float getBuildingChildLayerHeight() {
    return game::ui::visibleSize().height - getUIResourceMenuHeight() - kBuildingHeader;
}

void addTipWidget(engine::Node* parent, PoolList* poolList, engine::Widget*& slot, Vec2 position,
                  const std::string& key) {
    // The position counts only when the slot is empty. A bubble that is already there stays in
    // place and just gets the new text.
    addPoolWidget(parent, poolList, slot, kTipLayout, position);
    if (!slot) return;
    // Loading anchored the root at its lower left. Hung by its top-left corner instead, the bubble
    // grows downward from the position when its text is long.
    slot->setAnchorPoint({0, 1});
    fillTip(slot, key);
}

void addTipWidget(engine::Node* parent, engine::Widget*& slot, float* height, Vec2 position, const std::string& key) {
    addWidget(parent, slot, kTipLayout, position);
    if (!slot) return;
    slot->setAnchorPoint({0, 1});
    fillTip(slot, key);
    const engine::Widget* label = ui_get_child_widget(slot, "Label_3");
    // Read after fillTip, when the label has its final height: a label 80 high gives 80 + 10 + 5 =
    // 95. If the layout or the label is missing, `height` is not written, so the caller should
    // give it a value beforehand.
    if (height && label) *height = label->getContentSize().height + kTipPadding + kTipMargin;
}

void addBuildingFunctionDescWidget(engine::Node* parent, PoolList* poolList, engine::Widget*& slot, Vec2 position,
                                   int32_t buildingType) {
    // Without a description the slot is left as it is, so a bubble loaded earlier keeps its old
    // text.
    if (const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(buildingType)) {
        addTipWidget(parent, poolList, slot, position, desc->getDescFunction());
    }
}

void addEmptyTipWidget(engine::Node* parent, PoolList* poolList, engine::Widget*& slot, const std::string& key) {
    addPoolWidget(parent, poolList, slot, kEmptyTipLayout, {0, 0});
    if (!slot) return;
    slot->setLocalZOrder(kEmptyTipZOrder);
    // The anchor moves to the middle together with the position, so that the tip is centred on the
    // point and not hung from it by a corner.
    slot->setAnchorPoint({0.5f, 0.5f});
    slot->setPosition({game::ui::visibleSize().width * 0.5f, game::ui::visibleSize().height * 0.5f});
    engine::Widget* button = ui_get_child_widget(slot, "Button_2");
    engine::Widget* label = ui_get_child_widget(slot, "Label_4");
    if (!VERIFY(button && label)) return;
    // The layout brings a button along; the tip shows only the label.
    button->setVisible(false);
    label->setVisible(true);
    setEmptyTipText(slot, key);
}

void setEmptyTipText(engine::Widget* tip, const std::string& key) {
    engine::Text* label = ui_get_child_text(tip, "Label_4");
    if (!label) return;
    // This width counts while the label has no text area of its own: setMultiLineText then wraps
    // at 600 and keeps that as the area's width for later calls.
    label->setContentSize({kEmptyTipWidth, 0});
    label->setAlignment(engine::TextAlign::Center);
    // The label's direct parent grows with a text that is larger than it, and stays that large for
    // shorter ones.
    game::ui::setMultiLineText(label, key, {.growParent = true});
}

engine::EditBox* createEditBox(engine::TextField* textField, engine::EditBoxDelegate* delegate,
                               const std::string& backgroundFrame) {
    if (!textField) return nullptr;
    // The field stays in the tree as the source of the look, but must not be seen or take touches
    // where the box will stand.
    textField->setVisible(false);
    textField->setEnabled(false);
    textField->setTouchEnabled(false);
    engine::EditBox* box = engine::EditBox::create(textField->getContentSize(), backgroundFrame);
    if (!box) return nullptr;
    // Anchor, position and layout parameter are copied together and refer to the field's parent,
    // so the box only lands on the field when it is added to that same parent.
    box->setAnchorPoint(textField->getAnchorPoint());
    box->setPositionType(textField->getPositionType());
    box->setPositionPercent(textField->getPositionPercent());
    box->setPosition(textField->getPosition());
    box->setLayoutParameter(textField->getLayoutParameter());
    box->setTextColor(textField->getTextColor());
    box->setPlaceholderColor(textField->getPlaceholderColor());
    box->setFontSize(textField->getFontSize());
    box->setFontName(textField->getFontName());
    box->setPlaceholderFont(textField->getFontName(), textField->getFontSize());
    // A box of several lines keeps its layout's alignment, so that its text hangs from the top where the layout says.
    box->setVerticalAlignment(textField->getVerticalAlignment());
    box->setDelegate(delegate);
    return box;
}

engine::EditBox* createCountBox(engine::EditBoxDelegate* delegate, int32_t maxLength) {
    // No position is set here; the caller places the box by its lower-left corner.
    engine::EditBox* box = engine::EditBox::create(engine::Size{120, 30}, "league_9patch_08.png");
    if (!box) return nullptr;
    box->setAnchorPoint({0, 0});
    box->setInputMode(engine::EditBox::InputMode::Numeric);
    box->setInputFlag(engine::EditBox::InputFlag::InitialCapsSentence);
    box->setReturnKey(engine::EditBox::ReturnKey::Default);
    box->setMaxLength(maxLength);
    box->setTextColor(engine::colors::kWhite);
    box->setDelegate(delegate);
    return box;
}

void addUIMenu(const std::string& titleKey) { UIMenuTopLayer::addUIMenu(titleKey, true, false); }

void setUIMenu(const std::string& titleKey) { UIMenuTopLayer::setUIMenu(titleKey); }

namespace game::ui {

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

engine::Widget* createWidget(engine::Node* parent, const std::string& name, Vec2 position) {
    if (!parent || name.empty()) return nullptr;
    engine::Widget* root = nullptr;
    // The name comes without "new/", unlike in addWidget: "general_4_1" here is the file that
    // addListPage loads as "new/general_4_1". As `root` starts out null, each call makes a new
    // widget.
    load(parent, root, "ui/new/" + name + ".csb", position, __func__, __LINE__);
    return root;
}

engine::Widget* createWidget(engine::Node* parent, const std::string& name, float topOffset) {
    engine::Widget* root = createWidget(parent, name, Vec2(0, 0));
    // The root is anchored at its bottom, so its height is taken off too. On a screen 1000 high,
    // an offset of 70 and a root 130 high give y 800, with the top edge at 930.
    if (root) root->setPositionY(visibleSize().height - topOffset - root->getContentSize().height);
    return root;
}

void arrangeWidgetsHorizontally(const std::vector<engine::Widget*>& widgets, float gap) {
    const auto first = std::ranges::find_if(widgets, [](const engine::Widget* widget) { return widget != nullptr; });
    if (first == widgets.end()) return;
    // The first widget that is not null marks the start even when it is hidden; the first visible
    // one then takes over its left edge.
    placeFrom((*first)->getPositionX() - (*first)->getAnchorPoint().x * widthOf(*first), widgets, gap);
}

void arrangeWidgetsHorizontally(engine::Widget* parent, const std::vector<std::string>& names, float gap) {
    if (parent) arrangeWidgetsHorizontally(childrenNamed(parent, names), gap);
}

void arrangeWidgetsCenterHorizontally(const std::vector<engine::Widget*>& widgets, float left, float width, float gap) {
    // Starts one gap short, as there is one gap fewer than widgets. Two widgets 50 wide with a gap
    // of 10 make -10 + 60 + 60 = 110, and in a span of 300 from 0 the row begins at 95. A row
    // wider than the span sticks out equally on both sides.
    float total = -gap;
    for (const engine::Widget* widget : widgets) {
        if (widget && widget->isVisible()) total += widthOf(widget) + gap;
    }
    placeFrom(left + (width - total) * 0.5f, widgets, gap);
}

void arrangeWidgetsCenterHorizontally(engine::Widget* parent, const std::vector<std::string>& names, float left,
                                      float width, float gap) {
    if (parent) arrangeWidgetsCenterHorizontally(childrenNamed(parent, names), left, width, gap);
}

engine::ParticleSystem* restartParticles(engine::Node* parent, int32_t tag, const char* file) {
    if (!parent) return nullptr;
    // The tag alone identifies the effect. One already there is restarted whatever `file` says, so
    // different effects under one parent need different tags.
    auto* particles = dynamic_cast<engine::ParticleSystem*>(parent->getChildByTag(tag));
    if (!particles) {
        particles = engine::ParticleSystem::create(file);
        if (!particles) return nullptr;
        parent->addChild(particles, 0, tag);
    }
    // Needed for an effect found under the tag, which may have run out since its last start.
    particles->resetSystem();
    return particles;
}

}  // namespace game::ui
