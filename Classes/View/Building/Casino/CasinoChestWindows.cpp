/*
 * Runs the two chest windows in which a player opens closed boxes one at a time and then claims
 * the winnings. The basic window uses numbered panels of its layout, the advanced one a grid of 25
 * or 50 cells that it builds itself. Both remember the casino's id, and updateChest redraws the
 * boxes from the chest found under that id. While the chest is in its choosing state, a tap on a
 * closed box sends a pick, and the reply or its expiry comes back as a notification that triggers
 * the redraw. Once the chest is claimable, the button claims it.
 */
#include "Classes/View/Building/Casino/CasinoChestWindows.h"

#include <algorithm>

#include <fmt/format.h>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Shop/CasinoDesc.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/ParticleSystem.h"

namespace {

using game::ui::Fill;
using RewardInfo = RewardContent::RewardInfo;

constexpr char kBasicLayout[] = "new/casino_main_2_1";
constexpr char kTopBarLayout[] = "new/casino_main_6_1";
constexpr char kBottomBarLayout[] = "new/casino_main_5_1";
constexpr char kCellLayout[] = "new/casino_main_7_1";
constexpr char kClosedBoxPicture[] = "icon_gift_29100";
constexpr char kGlowParticles[] = "ui/new/casino_select.plist";
constexpr char kBombArmature[] = "casino_ba_3";
constexpr char kFallbackIcon[] = "icon_material_0000";
constexpr int32_t kRewardZOrder = 100;
constexpr float kBasicGlowScale = 2.0F;
constexpr float kAdvanceGlowScale = 1.6F;
// Both grids have this many rows: 25 cells in 5 columns and 50 cells in 10. It must change
// together with the counts in initWindows.
constexpr int32_t kGridRows = 5;
constexpr int32_t kGridLeft = 25;

// A box's state and the chest's.
constexpr int32_t kClosedBox = 0;
constexpr int32_t kWonBox = 1;
constexpr int32_t kBombBox = 2;
constexpr int32_t kShownBox = 3;
constexpr int32_t kChoosing = 0;
constexpr int32_t kClaimable = 1;

/// Item view types whose items give an amount per piece.
constexpr int32_t kAmountViewTypes[] = {16, 17};

/// The amount per piece of an item reward that shows no badge of its own, or 0.
int64_t amountPerPiece(engine::Widget* box, const RewardInfo& info) {
    // The result depends on whether the badge is visible at this moment, so both showReward
    // methods call show_item_num_icon before they ask for the count. A box without the badge
    // widget gives 0 too.
    engine::Widget* badge = box ? ui_get_child_widget(box, "Image_item_font") : nullptr;
    if (!badge || badge->isVisible() || info.type != RewardInfo::kItem) return 0;
    const auto item = ItemConfig::getItemConfig(info.id);
    const auto desc = ItemDesc::getItemDesc(info.id);
    if (!item || item->getPara2() <= 0 || !desc) return 0;
    const bool amount =
        std::ranges::any_of(kAmountViewTypes, [&](int32_t type) { return desc->containsViewType(type); });
    return amount ? item->getPara2() : 0;
}

std::shared_ptr<CasinoChest> chestOf(const std::shared_ptr<CasinoDesc>& row) {
    return row ? row->getCasinoChest() : nullptr;
}

// Null stands both for an index past the end and for an empty entry, so callers have a single case
// to test.
std::shared_ptr<CasinoChestContent> contentAt(const CasinoChest& chest, size_t index) {
    const auto& contents = chest.getContents();
    return index < contents.size() ? contents[index] : nullptr;
}

int32_t typeOf(const CasinoChestContent& content) { return static_cast<int32_t>(content.getType()); }
int32_t statusOf(const CasinoChest& chest) { return static_cast<int32_t>(chest.getStatus()); }

/// The glow beside a box's anchor widget, in its place and order.
void addGlow(engine::Widget* box, const char* anchorName, float scale, int32_t tag) {
    // The glow becomes a sibling of the anchor, not its child, because the windows keep these
    // anchors hidden and a hidden parent would hide the glow with it. The tag is how removeBeside
    // finds it again.
    engine::Widget* anchor = box ? ui_get_child_widget(box, anchorName) : nullptr;
    if (!anchor || !anchor->getParent()) return;
    engine::ParticleSystem* glow = engine::ParticleSystem::create(kGlowParticles);
    if (!glow) return;
    glow->setAnchorPoint(anchor->getAnchorPoint());
    glow->setPosition(anchor->getPosition());
    glow->setScale(scale);
    glow->setVisible(true);
    glow->setTag(tag);
    anchor->getParent()->addChild(glow, anchor->getLocalZOrder());
    glow->resetSystem();
}

void removeBeside(engine::Widget* box, const char* anchorName, int32_t tag) {
    // Looks in the same parent that addGlow and initBombAnimation add to, so the anchor's name and
    // the tag must be the ones used there.
    engine::Widget* anchor = box ? ui_get_child_widget(box, anchorName) : nullptr;
    if (anchor && anchor->getParent()) anchor->getParent()->removeChildByTag(tag);
}

void raise(engine::Widget* box, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (engine::Widget* widget = ui_get_child_widget(box, name)) widget->setLocalZOrder(kRewardZOrder);
    }
}

/// Whether a box of the window wears the busy mark of a pick.
template <class Boxes>
bool anyPicking(const Boxes& boxes) {
    return std::ranges::any_of(boxes,
                               [](engine::Widget* box) { return box && RequestingSprite::hasRequestingSprite(box); });
}

/// Sends a pick of the box, with the busy mark on it until the reply, 30 s or an error.
void pickBox(engine::Widget* box, int32_t casinoId, int32_t index) {
    // The mark goes on before the request is sent. From then on anyPicking holds, and the windows
    // swallow further taps, so a second pick can't overtake the first. The index counts from 0, as
    // the chest's contents do.
    RequestingSprite::addRequestingSprite(
        box, {.reply = note::kUiCasinoChestChooseUpdate, .timeoutRelay = note::kUiCasinoChestChooseExpire});
    BuildingManager::getInstance()->doChooseCasinoChest(casinoId, index);
}

/// Claims the chest from its button; the window closes on the same tap.
void claimChest(engine::Widget* button, int32_t casinoId) {
    // The busy mark is also the guard against a double claim: a second tap on a marked button
    // sends nothing.
    if (!button || RequestingSprite::hasRequestingSprite(button)) return;
    RequestingSprite::addRequestingSprite(
        button, {.reply = note::kUiCasinoChestRewardUpdate, .okRelay = note::kUiCloseAllWindow});
    BuildingManager::getInstance()->doClaimCasinoChestReward(casinoId);
}

}  // namespace

namespace game::casino {

bool isFramedKind(int32_t kind) { return game::ui::RewardKinds{2, 4, 6, 7}.has(kind); }

std::string rewardCountText(engine::Widget* box, const RewardInfo& info) {
    const int64_t perPiece = amountPerPiece(box, info);
    // An item that gives an amount is counted by its total: 3 pieces of 500 show as 1500, with
    // separators. With 0 per piece the plain number of pieces stays.
    const int64_t count = perPiece > 0 ? perPiece * info.count : info.count;
    return toThousandSeparatorString(static_cast<long long>(count));
}

}  // namespace game::casino

// ---- The basic chest
// -------------------------------------------------------------------------------------------------

CasinoBasicChestWindow::~CasinoBasicChestWindow() = default;

bool CasinoBasicChestWindow::init() {
    loadLayout(this, kBasicLayout);
    if (!ui_) return false;
    setContentSize(ui_->getContentSize());
    // An answered pick and an expired one lead to the same redraw. The payload isn't read, since
    // the state comes from CasinoDesc.
    observe(this, note::kUiCasinoChestChooseUpdate, &CasinoBasicChestWindow::onChestChanged);
    observe(this, note::kUiCasinoChestChooseExpire, &CasinoBasicChestWindow::onChestChanged);
    return true;
}

engine::Widget* CasinoBasicChestWindow::getBox(int32_t k) const {
    // Boxes count from 1 and k is appended to the name, so box 3 is "Panel_13". A number without a
    // panel gives null, which callers must expect.
    return ui_ ? ui_get_child_widget(ui_, fmt::format("Panel_1{}", k)) : nullptr;
}

void CasinoBasicChestWindow::onChestChanged(engine::Payload /*payload*/) {
    if (const auto row = CasinoDesc::getCasinoDesc(casinoId)) updateChest(row);
}

// Redraws in two passes, first closing the boxes and then opening those the chest reports. This
// makes it repeatable: the picture depends on the chest and not on what was drawn before. It also
// stores the id, on which the taps and notifications rely, so it must be called before they can
// work.
void CasinoBasicChestWindow::updateChest(std::shared_ptr<CasinoDesc> row) {
    const auto chest = chestOf(row);
    if (!chest) return;
    casinoId = row->getId();
    const bool choosing = statusOf(*chest) == kChoosing;
    fill({Fill::key("Label_top", choosing ? "205500" : "205501"), Fill::lines("Label_bg1", "205502")});
    fill({choosing ? Fill::hidden("Button_ok") : Fill::key("Button_ok", "B100058")});
    for (int32_t k = 1; k <= kBoxCount; ++k) {
        engine::Widget* box = getBox(k);
        if (!box) continue;
        game::ui::fill(box,
                       {Fill::hidden("Image_b"), Fill::shown("Image_k"), Fill::image("Image_box", kClosedBoxPicture),
                        Fill::hidden("Image_gold"), Fill::hidden("Label_number")});
        // Without this, a redraw would put another glow over the one left from the previous
        // redraw.
        removeBeside(box, "Image_b", kGlowTag);
    }
    const auto& contents = chest->getContents();
    for (size_t index = 0; index < contents.size(); ++index) {
        // Contents count from 0 and boxes from 1, so entry 0 goes to "Panel_11". Entries without a
        // box are passed over, and closed ones keep the look of the first pass.
        engine::Widget* box = getBox(static_cast<int32_t>(index) + 1);
        if (!box || !contents[index]) continue;
        const int32_t type = typeOf(*contents[index]);
        if (type == kShownBox || type == kWonBox) showReward(box, contents[index]->getRewardContent());
        if (type == kWonBox) initParticle(box);
    }
}

void CasinoBasicChestWindow::showReward(engine::Widget* box, std::shared_ptr<RewardContent> reward) {
    if (!box || !reward || reward->getRewardInfos().empty()) return;
    // A box has room for one reward, so the first of the content is shown and any others are left
    // out.
    const RewardInfo info = reward->getRewardInfos().front();
    game::ui::fill(box, {Fill::shown("Image_k"), Fill::hidden("Image_box"), Fill::shown("Image_gold"),
                         Fill::shown("Label_number")});
    raise(box, {"Image_k", "Image_box", "Image_gold", "Image_item_font", "Label_number"});
    ImageDownloaderNode::downloadImage(box, "Image_gold", info.icon, kFallbackIcon);
    show_item_num_icon(box, info.extra);
    // Kinds 0, 1, 3 and 5 keep the frame they have. The others get a background chosen by their
    // color value.
    if (!game::ui::RewardKinds{0, 1, 3, 5}.has(info.type)) {
        game::ui::fill(box, {Fill::image("Image_k", ResourceController::getQualityBackground(info.color))});
    }
    const std::string count = toThousandSeparatorString(info.count);
    if (game::ui::RewardKinds{2, 3, 6, 7}.has(info.type)) {
        // The color counts from 0 but is shown from 1, so color 4 reads as 5 in the text. Kind 3
        // comes through here as well, although it gets no colored frame above.
        const std::string name = tr("900307", std::to_string(info.color + 1), game::ui::getText(info.name));
        game::ui::fill(box, {Fill::text("Label_number", fmt::format("{} x{}", name, count))});
    } else if (info.type == RewardInfo::kItem) {
        // With an amount per piece, the total replaces the name: 3 pieces of 500 read "x" and
        // 1500. Otherwise the item's name is followed by the number of pieces.
        const bool amount = amountPerPiece(box, info) > 0;
        game::ui::fill(
            box, {Fill::text("Label_number", amount ? "x" + game::casino::rewardCountText(box, info)
                                                    : fmt::format("{} x{}", game::ui::getText(info.name), count))});
    }
}

void CasinoBasicChestWindow::initParticle(engine::Widget* box) { addGlow(box, "Image_b", kBasicGlowScale, kGlowTag); }

bool CasinoBasicChestWindow::onClickAndStay(engine::Touch* touch) {
    const auto row = CasinoDesc::getCasinoDesc(casinoId);
    const auto chest = chestOf(row);
    if (!chest) return true;
    // Outside the choosing state the tap is not handled here; the claim button belongs to
    // onClickAndClose.
    if (statusOf(*chest) != kChoosing) return false;
    std::vector<engine::Widget*> boxes;
    // Box k lands at position k - 1, so from here on a position in this vector is also the index
    // in the chest's contents. Missing boxes stay in as null to keep the two in step.
    for (int32_t k = 1; k <= kBoxCount; ++k) boxes.push_back(getBox(k));
    if (anyPicking(boxes)) return true;
    for (size_t index = 0; index < boxes.size(); ++index) {
        if (!boxes[index] || !ui_is_clicked(boxes[index], touch)) continue;
        const auto content = contentAt(*chest, index);
        // Just a closed box sends a pick. A tap on an opened one is still taken, without a
        // request.
        if (content && typeOf(*content) == kClosedBox) pickBox(boxes[index], casinoId, static_cast<int32_t>(index));
        return true;
    }
    return false;
}

bool CasinoBasicChestWindow::onClickAndClose(engine::Touch* touch) {
    const auto chest = chestOf(CasinoDesc::getCasinoDesc(casinoId));
    if (!chest) return true;
    if (statusOf(*chest) != kClaimable || !clicked("Button_ok", touch)) return false;
    claimChest(child("Button_ok"), casinoId);
    return true;
}

// ---- The advanced chest
// ----------------------------------------------------------------------------------------------

CasinoAdvanceChestWindow::~CasinoAdvanceChestWindow() = default;

bool CasinoAdvanceChestWindow::init() {
    const engine::Size screen = game::ui::visibleSize();
    setContentSize({screen.width, screen.height - getUIResourceMenuHeight() - game::casino::kBoardY});
    const float height = getContentSize().height;
    addWidget(this, topBar, kTopBarLayout);
    addWidget(this, bottomBar, kBottomBarLayout, {0, 0});
    // Both bars are needed later without a further check, by initWindows and updateChest, so the
    // window fails here if either is absent.
    if (!topBar || !bottomBar) return false;
    topBar->setPosition({0, height - topBar->getContentSize().height});
    observe(this, note::kUiCasinoChestChooseUpdate, &CasinoAdvanceChestWindow::onChestChanged);
    observe(this, note::kUiCasinoChestChooseExpire, &CasinoAdvanceChestWindow::onChestChanged);
    return true;
}

void CasinoAdvanceChestWindow::onChestChanged(engine::Payload /*payload*/) {
    if (const auto row = CasinoDesc::getCasinoDesc(casinoId)) updateChest(row);
}

void CasinoAdvanceChestWindow::initWindows(std::shared_ptr<CasinoDesc> row) {
    // The grid is built once, at the first update with a row, because its size depends on the
    // row's model. Later updates reuse the cells.
    if (!row || !cells.empty()) return;
    const bool intermediate = row->getModel() == CasinoDesc::kAdvanced;
    const float height = getContentSize().height;
    const float top = height - topBar->getContentSize().height;
    const float room = top - bottomBar->getContentSize().height;
    const int32_t count = intermediate ? 25 : 50;
    const int32_t columns = intermediate ? 5 : 10;
    const float spacing = intermediate ? 22.5F : 10.0F;
    for (int32_t index = 0; index < count; ++index) {
        engine::Widget* cell = nullptr;
        addWidget(this, cell, kCellLayout);
        if (cell) cells.push_back(cell);
    }
    if (cells.empty()) return;
    const engine::Size cell = cells.front()->getContentSize();
    float scale = intermediate ? 1.0F : 0.5F;
    // Shrinks the grid if its five rows don't fit between the bars. With cells 200 high, a scale
    // of 1 and room for 800, the rows need 1000, so the scale becomes 0.8 and they take exactly
    // 800. At a scale of 0.5 they need 500 and nothing changes. The height test keeps the division
    // from meeting zero.
    if (kGridRows * cell.height * scale > room && cell.height > 0) scale *= room / (kGridRows * cell.height * scale);
    for (size_t index = 0; index < cells.size(); ++index) {
        // Whole-number division gives the row and the remainder the column: in 5 columns, index 7
        // is row 1, column 2. The conversion to float must come after it.
        const auto r = static_cast<float>(static_cast<int32_t>(index) / columns);
        const auto c = static_cast<float>(static_cast<int32_t>(index) % columns);
        cells[index]->setScale(scale);
        cells[index]->setAnchorPoint({0, 0});
        // The anchor is the bottom left corner, hence r + 1: with top at 900 and scaled cells 160
        // high, row 0 sits at 740 and row 1 at 580. The spacing applies between columns, while
        // rows touch.
        cells[index]->setPosition(
            {(spacing + scale * cell.width) * c + kGridLeft, top - scale * cell.height * (r + 1)});
    }
}

void CasinoAdvanceChestWindow::updateChest(std::shared_ptr<CasinoDesc> row) {
    const auto chest = chestOf(row);
    if (!chest) return;
    casinoId = row->getId();
    game::ui::fill(topBar, {Fill::lines("Label_text", "205503")});
    if (statusOf(*chest) == kChoosing) {
        game::ui::fill(bottomBar, {Fill::hidden("Button_button"), Fill::hidden("Label_text")});
    } else {
        game::ui::fill(bottomBar, {Fill::key("Button_button", "B100058"), Fill::hidden("Label_text")});
    }
    // Must come before the loops below, which on the first call would otherwise find no cells to
    // draw.
    initWindows(row);
    for (engine::Widget* cell : cells) {
        game::ui::fill(
            cell, {Fill::hidden("Panel_n"), Fill::image("Image_box", kClosedBoxPicture), Fill::hidden("Image_boom")});
        // Both effects are taken off before the cells are redrawn, so neither a glow nor a bomb
        // outlives its state or piles up.
        removeBeside(cell, "Image_line", kGlowTag);
        removeBeside(cell, "Image_boom", kBombTag);
    }
    const auto& contents = chest->getContents();
    // Bounded by both lists, since the number of cells follows from the model and not from the
    // chest's contents.
    for (size_t index = 0; index < contents.size() && index < cells.size(); ++index) {
        engine::Widget* cell = cells[index];
        if (!contents[index]) continue;
        switch (typeOf(*contents[index])) {
            case kShownBox:
                game::ui::fill(cell, {Fill::shown("Image_x")});
                showReward(cell, contents[index]->getRewardContent());
                break;
            case kBombBox:
                game::ui::fill(cell, {Fill::hidden("Panel_n"), Fill::hidden("Image_box"), Fill::shown("Image_boom")});
                // The explosion plays just for the box picked last from this window. Bombs found
                // earlier, or already there when the window opens, show the still picture.
                if (static_cast<int32_t>(index) == chosenIndex) initBombAnimation(cell);
                break;
            case kWonBox:
                game::ui::fill(cell, {Fill::hidden("Image_x")});
                showReward(cell, contents[index]->getRewardContent());
                initParticle(cell);
                break;
            default: break;
        }
    }
    // Forgets the pick after one redraw. If cell 12 was tapped and holds a bomb, this update plays
    // it, and the next one finds -1 and leaves it still.
    chosenIndex = -1;
}

void CasinoAdvanceChestWindow::showReward(engine::Widget* box, std::shared_ptr<RewardContent> reward) {
    if (!box || !reward || reward->getRewardInfos().empty()) return;
    const RewardInfo info = reward->getRewardInfos().front();
    game::ui::fill(
        box, {Fill::shown("Panel_n"), Fill::hidden("Image_line"), Fill::shown("Image_bg"), Fill::hidden("Image_lv"),
              Fill::hidden("Image_box"), Fill::hidden("Image_boom"), Fill::image("Image_icon", info.icon)});
    raise(box, {"Image_bg", "Image_lv", "Image_icon", "Label_text", "Image_x"});
    show_item_num_icon(box, info.extra);
    // Kinds 2 and 4 bring back Image_lv, which the fill above has hidden, with a picture for their
    // color. For other kinds it stays hidden.
    if (game::ui::RewardKinds{2, 4}.has(info.type)) {
        game::ui::fill(box, {Fill::shown("Image_lv"),
                             Fill::image("Image_lv", ResourceController::getQualityBackground(info.color))});
    }
    // There is no name here, just the count with the "x" behind it: 1500 with separators, then
    // "x".
    game::ui::fill(box, {Fill::text("Label_text", game::casino::rewardCountText(box, info) + "x")});
}

void CasinoAdvanceChestWindow::initParticle(engine::Widget* box) {
    addGlow(box, "Image_line", kAdvanceGlowScale, kGlowTag);
}

void CasinoAdvanceChestWindow::initBombAnimation(engine::Widget* box) {
    engine::Widget* anchor = box ? ui_get_child_widget(box, "Image_boom") : nullptr;
    if (!anchor || !anchor->getParent()) return;
    ArmatureWidget* bomb = ArmatureWidget::create(kBombArmature);
    if (!bomb) return;
    bomb->setAnchorPoint(anchor->getAnchorPoint());
    bomb->setPosition(anchor->getPosition());
    bomb->setScale(1.0F);
    bomb->setTag(kBombTag);
    // The tag's value serves as the drawing order too, so changing it also moves the bomb in front
    // of or behind its siblings.
    anchor->getParent()->addChild(bomb, kBombTag);
    bomb->play(kBombArmature, -1, -1);
}

bool CasinoAdvanceChestWindow::onClickAndStay(engine::Touch* touch) {
    const auto chest = chestOf(CasinoDesc::getCasinoDesc(casinoId));
    if (!chest) return true;
    if (statusOf(*chest) != kChoosing) return false;
    if (anyPicking(cells)) return true;
    for (size_t index = 0; index < cells.size(); ++index) {
        if (!ui_is_clicked(cells[index], touch)) continue;
        const auto content = contentAt(*chest, index);
        if (content && typeOf(*content) == kClosedBox) {
            // Noted before the request, because the redraw that follows the reply compares it with
            // the cell's index to decide on the explosion.
            chosenIndex = static_cast<int32_t>(index);
            pickBox(cells[index], casinoId, chosenIndex);
        }
        return true;
    }
    return false;
}

bool CasinoAdvanceChestWindow::onClickAndClose(engine::Touch* touch) {
    const auto chest = chestOf(CasinoDesc::getCasinoDesc(casinoId));
    if (!chest) return true;
    // The button's tap counts just in the claimable state; otherwise it is reported as not handled
    // and no claim is sent.
    if (statusOf(*chest) != kClaimable || !ui_child_is_clicked(bottomBar, "Button_button", touch)) return false;
    claimChest(ui_get_child_widget(bottomBar, "Button_button"), casinoId);
    return true;
}
