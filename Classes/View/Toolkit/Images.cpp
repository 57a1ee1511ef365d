#include "Classes/View/Toolkit/Images.h"

#include <array>
#include <functional>

#include "Classes/Config/Equipment/CoreConfig.h"
#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/Equipment/PieceConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/LoadingController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Plugin/ThreadSafeFileUtils.h"
#include "Classes/Plugin/ZEMFileUtil.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UICamera.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/LayoutReader.h"
#include "Engine/Widgets/Text.h"

namespace {

// Frames are cached with their extension, while callers pass names without it: "wood_icon" is
// looked up as "wood_icon.png".
bool hasFrame(const std::string& picture) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(picture + ".png") != nullptr;
}

struct Family {
    std::string_view prefix;
    std::string_view picture;
};

// In byte order of the prefixes: the first that begins a longer name wins.
constexpr std::array kFamilies{
    Family{"craft_", "craft_list_0"},
    Family{"events_", "events_solo_icon"},
    Family{"icon_building_", "icon_building_000000"},
    Family{"icon_equipment_", "icon_equipment_0000"},
    Family{"icon_gem_", "icon_gem_0000"},
    Family{"icon_gift_", "icon_gift_0000"},
    Family{"icon_item_", "icon_item_0000"},
    Family{"icon_material_", "icon_material_0000"},
    Family{"icon_monster_", "icon_monster_0000"},
    Family{"image_mail_", "image_mail_0"},
    Family{"map_resource_", "map_resource_0000"},
    Family{"player_", "player_0"},
    Family{"player_bg_", "player_bg_1"},
    Family{"vip_rank_", "vip_rank_0000"},
};

void fetch(engine::Widget* parent, std::string_view name, const std::string& picture) {
    ImageDownloaderNode::downloadImage(parent, std::string(name), picture, game::ui::getDefaultImage(picture), false);
}

/// What a head or a border differs in.
struct Portrait {
    // The id in AvatarHallConfig; a row with non-empty JSON makes the portrait an animated one.
    int32_t row;
    // Marks the animation among the view's children, so that the next call can find and remove it.
    int32_t tag;
    // The picture beneath the animation, which also names the armature.
    const char* still;
    // Shown when neither an animation nor a custom picture applies.
    std::string lordPicture;
};

// An animation wins over a custom picture, and a custom picture over the lord's own. The custom
// one needs a configuration row as well: with an unknown row id it is passed over and lordPicture
// shows.
void setPortrait(engine::Widget* parent, std::string_view name, const Portrait& portrait, const std::string& custom) {
    const auto row = AvatarHallConfig::getAvatarHallConfig(portrait.row);
    engine::Widget* view = ui_get_child_widget(parent, name);
    // The view may have carried another player's animation, which would go on playing over a still
    // picture.
    if (view) view->removeChildByTag(portrait.tag, true);
    const bool animated = row && !row->getJson().empty();
    if (!custom.empty() && row && !animated) {
        game::ui::setImage(parent, name, custom);
        return;
    }
    if (animated && view) {
        game::ui::setAnimatedPicture(parent, name, portrait.still, row->getJson(), portrait.tag);
        return;
    }
    // A head without an image view to carry its animation shows the lord's still picture.
    game::ui::setImage(parent, name, portrait.lordPicture);
}

constexpr std::array<engine::Color, 8> kFlagColors{{
    {214, 40, 41},
    {171, 65, 187},
    {68, 98, 186},
    {1, 205, 216},
    {0, 163, 254},
    {63, 142, 77},
    {231, 158, 1},
    {103, 103, 103},
}};

/// One table's reading of a reward id, or nothing.
template <class Row>
std::optional<RewardItemDesc> describe(const std::shared_ptr<Row>& row) {
    // Nothing, rather than an empty description, tells get_reward_item_desc() to ask the next
    // table.
    if (!row) return std::nullopt;
    return RewardItemDesc{
        .icon = row->getIcon(), .name = row->getName(), .color = row->getColor(), .type = row->getType()};
}

std::optional<RewardItemDesc> describeItem(int32_t id) {
    const auto row = ItemDesc::getItemDesc(id);
    if (!row) return std::nullopt;
    // Items keep background and number as two pictures; colour and type stay at their defaults,
    // unlike in describe().
    return RewardItemDesc{.icon = row->getIconBg(), .numberIcon = row->getIconNum(), .name = row->getName()};
}

// Gives the new sprite back so that the caller can stretch it, or null if the frame yields no
// sprite. Callers must test for that before they scale.
engine::Sprite* addBar(engine::Node* node, const char* frame, int32_t z, engine::Vec2 anchor, engine::Vec2 at) {
    auto* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    node->addChild(sprite, z);
    return sprite;
}

}  // namespace

namespace game::ui {

// A picture counts as served if an MD5 is listed for its file: "abc" is looked up as
// "image/abc.png". Whether it has been downloaded is a separate question, answered by
// ImageDownloadController.
bool isServedImage(const std::string& picture) {
    return LoadingController::getInstance()->findMD5("image/" + picture + ".png").has_value();
}

namespace {

/// The frames and files that setImage() shows at once for these pictures, with those of the layout files and badges.
std::vector<std::string> picturesShown(const std::vector<std::string>& pictures,
                                       const std::vector<std::string>& layoutFiles,
                                       const std::vector<std::string>& badges) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    std::vector<std::string> names;
    for (const std::string& picture : pictures) {
        if (picture.empty()) continue;
        const std::string frame = picture + ".png";
        if (isServedImage(picture)) {
            // Shown from its file once downloaded; until then as the shipped frame of its name, or else its stand-in,
            // as ImageDownloaderNode takes them.
            if (ImageDownloadController::isImageDownloaded(picture, false)) continue;
            names.push_back(frames->hasPicture(frame) ? frame : getDefaultImage(picture) + ".png");
            continue;
        }
        // The frame of the name, or else the shipped file, as doSetImage() takes them.
        names.push_back(frames->hasPicture(frame) ? frame : "ui/new/" + picture);
    }
    // Only badges whose file is already on the device are named; the others are left out, as there
    // is nothing to read yet.
    for (const std::string& badge : badges) {
        const std::string file = ImageDownloadController::getImageFileName(badge);
        if (!badge.empty() && ZEMFileUtil::isFileExist(file)) names.push_back(ZEMFileUtil::fullPathForFilename(file));
    }
    // Repeated names are kept: a picture that stands in two layouts is listed twice.
    for (const std::string& file : layoutFiles) {
        const std::vector<std::string> shown = engine::LayoutReader::getInstance()->getPictures(file);
        names.insert(names.end(), shown.begin(), shown.end());
    }
    return names;
}

}  // namespace

void readImagesAhead(const std::vector<std::string>& pictures, const std::vector<std::string>& layoutFiles,
                     const std::vector<std::string>& badges) {
    engine::SpriteFrameCache::getInstance()->readAhead(picturesShown(pictures, layoutFiles, badges));
}

// Takes no badges, unlike readImagesAhead(), and passes an empty list for them.
void readImagesInBackground(const std::vector<std::string>& pictures, const std::vector<std::string>& layoutFiles) {
    engine::SpriteFrameCache::getInstance()->readAheadInBackground(picturesShown(pictures, layoutFiles, {}));
}

void setImage(engine::Widget* parent, std::string_view name, const std::string& picture) {
    // An empty picture name is no request to clear: the widget keeps its picture and its
    // visibility.
    if (!parent || name.empty() || picture.empty()) return;
    engine::Widget* child = getWidget(parent, name);
    // The picture asked for last shows: a download of another that is still on its way would land over it.
    if (child) child->removeChildByTag(ImageDownloaderNode::kTag);
    // The casts give null for a missing child too, so that case falls through both branches and
    // nothing happens.
    if (auto* view = dynamic_cast<engine::ImageView*>(child)) {
        if (isServedImage(picture)) {
            if (!ImageDownloaderNode::downloadImage(parent, std::string(name), picture, getDefaultImage(picture),
                                                    false))
                doSetImage(view, picture);
        } else if (!doSetImage(view, picture)) {
            fetch(parent, name, picture);
        }
    } else if (auto* button = dynamic_cast<engine::Button*>(child)) {
        // A button takes a packaged frame first even if the picture is served, and turns to the
        // download only when that fails.
        if (!doSetImage(button, picture)) fetch(parent, name, picture);
    }
}

bool doSetImage(engine::ImageView* imageView, const std::string& picture) {
    if (!imageView) return false;
    // Happens before the search, so a false result leaves the view visible with its former
    // picture.
    imageView->setVisible(true);
    if (hasFrame(picture)) return imageView->loadTexture(picture + ".png");
    const std::string file = "ui/new/" + picture;
    return ThreadSafeFileUtils::getInstance()->isFileExist(file) && imageView->loadTexture(file);
}

bool doSetImage(engine::Button* button, const std::string& picture) {
    if (!button) return false;
    button->setVisible(true);
    // Buttons are filled from frames alone, with no try at a file under "ui/new/"; false sends
    // setImage() on to the download.
    if (!hasFrame(picture)) return false;
    const std::string frame = picture + ".png";
    // The same frame serves all three states of the button.
    return button->loadTextures(frame, frame, frame);
}

std::string getDefaultImage(const std::string& picture) {
    // Must precede the table: "player_bg_3" also begins with "player_", which stands earlier there
    // and would give "player_0".
    if (picture.find("player_bg_") != std::string::npos) return "player_bg_1";
    for (const Family& family : kFamilies) {
        // The name must be longer than the prefix: "icon_gem_0042" gives "icon_gem_0000", but a
        // bare "icon_gem_" falls through to the material icon below.
        if (family.prefix.size() < picture.size() && picture.starts_with(family.prefix))
            return std::string(family.picture);
    }
    return picture::kIconMaterial0000;
}

// One id holds both parts of a portrait: the head is the remainder by kHeadFactor, the border the
// quotient. With a factor of 1000, for example, 2005 would mean head 5 and border 2. LordInfo gets
// the undivided id.
void setPlayerHead(engine::Widget* parent, std::string_view name, int32_t headId, const std::string& customHead) {
    setPortrait(parent, name, {headId % kHeadFactor, kHeadAnimationTag, "player_0", LordInfo::getLordIcon(headId)},
                customHead);
}

// Reads the other half of the id that setPlayerHead() takes, by division instead of remainder.
void setPlayerBorder(engine::Widget* parent, std::string_view name, int32_t headId, const std::string& customBorder) {
    setPortrait(parent, name,
                {headId / kHeadFactor, kBorderAnimationTag, "player_bg_1", LordInfo::getLordBorder(headId)},
                customBorder);
}

void setHeroHead(engine::Widget* parent, std::string_view name, int32_t heroId) {
    setImage(parent, name, General::getGeneralIcon(heroId));
}

void setAnimatedPicture(engine::Widget* parent, std::string_view name, const std::string& still,
                        const std::string& movement, int32_t tag) {
    engine::Widget* view = ui_get_child_widget(parent, name);
    if (!view) return;
    // Removed first, so that repeated calls do not pile animations up on one view.
    view->removeChildByTag(tag, true);
    auto* armature = ArmatureWidget::create(still, still, still, movement, 0);
    // Without an armature the still is not set either, and the view keeps the picture it had.
    if (!armature) return;
    armature->setTag(tag);
    setImage(parent, name, still);
    view->addChild(armature);
    // Centred across the view: at a width of 120 the armature's bottom middle stands at x 60.
    armature->setPositionX(view->getContentSize().width / 2);
    armature->setAnchorPoint({0.5f, 0});
    armature->play(movement, -1, -1);
}

void setAlliancePrivilegeImage(engine::Widget* parent, std::string_view name, int32_t rank) {
    // A rank outside the alliance's five, as an unranked receiver has, shows the lowest badge, as everywhere else.
    setImage(parent, name, ResourceController::getAlliancePrivilegeIcon(rank));
}

bool setCustomHead(engine::Widget* parent, std::string_view name, const std::string& customHead,
                   const std::string& owner) {
    const std::string file = customHeadFileName(customHead);
    if (!parent || file.empty()) return false;
    // Held as a copy, because the name is changed on the next line and has to be restored
    // afterwards.
    const std::string own = parent->getName();
    // The parent bears the owner's name only while downloadAndSetImage() runs; code that looks the
    // parent up by name later must find the old one.
    parent->setName(owner);
    ImageDownloadController::downloadAndSetImage(ActivityDataManager::getInstance()->getCustomHeadCdnUrl(), file,
                                                 parent, std::string(name));
    parent->setName(own);
    // True says that the request was made, not that the head is already on show.
    return true;
}

}  // namespace game::ui

void ui_set_image(engine::Widget* parent, std::string_view name, const std::string& picture) {
    game::ui::setImage(parent, name, picture);
}

void ui_set_plist_image(engine::Widget* parent, std::string_view name, const std::string& picture) {
    game::ui::setImage(parent, name, picture);
}

void ui_add_gray_sprite(engine::Widget* /*parent*/, std::string_view /*name*/, bool /*gray*/) {}

void ui_remove_gray_sprite(engine::Widget* /*parent*/, std::string_view /*name*/) {}

std::string get_resource_icon(int32_t type) {
    static constexpr std::array<const char*, 6> kIcons{"wood_icon",   "iron_icon", "food_icon",
                                                       "silver_icon", "gold_icon", "stone_icon"};
    // Types 4 to 9 map to places 0 to 5: 4 gives "wood_icon" and 9 "stone_icon". Any other type
    // gives an empty name, which setImage() ignores.
    return type >= 4 && type <= 9 ? kIcons[type - 4] : "";
}

// An id without a row is no error in this and the next three functions: they give a fixed name,
// the default icon, or 0 for colour and order. A 0 therefore does not prove that the material
// exists.
std::string getMaterialName(int32_t id) {
    const auto row = MaterialDesc::getMaterialDesc(id);
    return row ? row->getName() : "901401";
}

std::string getMaterialIcon(int32_t id) {
    const auto row = MaterialDesc::getMaterialDesc(id);
    return row ? row->getIcon() : picture::kIconMaterial0000;
}

int32_t getMaterialColor(int32_t id) {
    const auto row = MaterialDesc::getMaterialDesc(id);
    return row ? row->getColor() : 0;
}

int32_t getMaterialOrder(int32_t id) {
    const auto row = MaterialDesc::getMaterialDesc(id);
    return row ? row->getOrder() : 0;
}

// Any index outside the table, such as -1 or 8, gives the first colour, so callers need no range
// check.
engine::Color ui_get_flag_color(int32_t index) {
    return index >= 0 && index < ui_flag_colors_size() ? kFlagColors[index] : kFlagColors[0];
}

int32_t ui_flag_colors_size() { return int32_t(kFlagColors.size()); }

void updateAllianceFlag(engine::Widget* widget, std::string_view backName, int32_t shape, std::string_view colourName,
                        int32_t colour, std::string_view iconName, int32_t icon) {
    // Shape 2 gives "flag_bg2_0" for the back and "flag_bg2_1" for the layer that takes the
    // colour.
    const std::string back = "flag_bg" + std::to_string(shape);
    game::ui::setImage(widget, backName, back + "_0");
    engine::Widget* layer = ui_get_child_widget(widget, colourName);
    if (VERIFY(layer)) {
        layer->setVisible(true);
        layer->setColor(engine::colors::kWhite);
    }
    game::ui::setImage(widget, colourName, back + "_1");
    // Tested again, as the failed check above does not end the function.
    if (layer) {
        layer->setVisible(true);
        // Colours count from 1 here and from 0 in the table: colour 3 reads place 2, and colour 0
        // becomes -1, which falls back to the first.
        layer->setColor(ui_get_flag_color(colour - 1));
    }
    game::ui::setImage(widget, iconName, "flag_icon" + std::to_string(icon));
}

void show_item_num_icon(engine::Widget* widget, std::string_view name, const std::string& picture) {
    engine::Widget* child = widget ? ui_get_child_widget(widget, name) : nullptr;
    if (!child) return;
    if (picture.empty()) {
        // A badge of what the widget showed before may still be on its way: landing, it would show itself again.
        child->removeChildByTag(ImageDownloaderNode::kTag);
        child->setVisible(false);
        return;
    }
    child->setVisible(true);
    // No interim picture is given: unless a frame of the badge's name exists, the child keeps its
    // former picture until the download lands.
    ImageDownloaderNode::downloadImage(widget, std::string(name), picture, "", true);
}

void show_item_num_icon(engine::Widget* widget, const std::string& picture) {
    show_item_num_icon(widget, "Image_item_font", picture);
}

void setItemInfo(const RewardContent::RewardInfo& info, engine::Widget* cell, float gap) {
    using Type = RewardContent::RewardInfo::Type;
    const int32_t kind = info.type;
    // Relies on the order of the type constants: kinds outside this span leave the icon, the badge
    // and the level picture untouched, but still get their name below.
    if (kind >= Type::kResource && kind <= Type::kAllianceGift) {
        ImageDownloaderNode::downloadImage(cell, "Image_icon", info.icon, picture::kIconMaterial0000, false);
        show_item_num_icon(cell, info.extra);
        if (kind == Type::kMaterial || kind == Type::kEquipment) {
            game::ui::setImage(cell, "Image_lv", ResourceController::getQualityBackground(info.color));
        } else if (engine::Widget* level = ui_get_child_widget(cell, "Image_lv"); VERIFY(level)) {
            // A cell may be reused, so the quality background of an earlier reward has to be
            // hidden.
            level->setVisible(false);
        }
    }
    engine::Widget* label = ui_get_child_widget(cell, "Label_name");
    engine::Widget* icon = ui_get_child_widget(cell, "Image_icon");
    if (gap > 0 && label && icon) {
        const engine::Size size = label->getContentSize();
        // A gap of 20 keeps the width and a larger one narrows the label: width 200 with gap 30
        // becomes 190.
        label->setContentSize({size.width + 20 - gap, size.height});
        label->setAnchorPoint({0, 0.5f});
        // Places the label's left edge 5 beyond half the icon's drawn width: an icon at x 60, 100
        // wide at scale 0.8, puts it at 60 + 40 + 5 = 105.
        label->setPositionX(icon->getPositionX() + icon->getContentSize().width * icon->getScale() * 0.5f + 5);
    }
    // These two kinds show a numbered name. The stored colour counts from 0 and the shown number
    // from 1, so colour 2 appears as 3.
    if (kind == Type::kMaterial || kind == Type::kGem) {
        LanguageDownloaderNode::setText(
            cell, "Label_name",
            LanguageDownloaderTextInfo{"900307", info.name, {toThousandSeparatorString(info.color + 1), info.name}},
            false);
    } else {
        game::ui::setMultiLineText(cell, "Label_name", info.name);
    }
}

std::pair<bool, RewardItemDesc> get_reward_item_desc(int32_t id, int32_t count) {
    const std::array<std::function<std::optional<RewardItemDesc>()>, 5> tables{
        [id] { return describeItem(id); },
        [id] { return describe(MaterialDesc::getMaterialDesc(id)); },
        [id] { return describe(GemConfig::getGemConfig(id)); },
        [id] { return describe(CoreConfig::getCoreConfig(id)); },
        [id] { return describe(PieceConfig::getPieceConfig(id)); },
    };
    // The first table that knows the id wins, so an id found in two of them is read from the
    // earlier one. The lookups are wrapped in functions so that the later tables are not asked
    // after a hit.
    for (const auto& table : tables) {
        if (std::optional<RewardItemDesc> desc = table()) {
            // Count and id come from the caller, as the table readers do not fill them in.
            desc->count = count;
            desc->id = id;
            return {true, *desc};
        }
    }
    return {false, RewardItemDesc{}};
}

void addHeroJail(engine::Node* node) {
    if (!node) return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The height that remains below the resource menu; the background and the upright bars hang
    // from this line.
    const float top = visible.height - getUIResourceMenuHeight();
    // Its z of 497 lies under the bars' 499, so the background is drawn behind them.
    addBar(node, "ui_background_black.png", 497, {0, 1}, {0, top});
    // Ten upright bars at 5%, 15% and so on up to 95% of the width: at a width of 1000 they stand
    // at 50, 150 to 950. Each is scaled to reach from `top` down to height 248: with top 1048 and
    // a bar 400 high, the scale is 800 / 400 = 2.
    for (int32_t i = 0; i < 10; ++i) {
        if (auto* bar =
                addBar(node, "build_pic_new_009.png", 499, {0.5f, 1}, {visible.width * (0.05f + 0.1f * i), top}))
            bar->setScaleY((top - 248) / bar->getContentSize().height);
    }
    // The crossbars sit at shares of the full visible height, not of `top`: at a height of 1000
    // they lie at 900, 850, 350 and 300. Each is stretched over the whole width.
    for (const float f : {0.9f, 0.85f, 0.35f, 0.3f}) {
        if (auto* bar = addBar(node, "build_pic_new_010.png", 499, {0, 0.5f}, {0, visible.height * f}))
            bar->setScaleX(visible.width / bar->getContentSize().width);
    }
    // Comes after the bars have been added, so that the call finds them among the node's children.
    applyUICameraMask(node);
}
