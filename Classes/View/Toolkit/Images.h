#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Classes/Config/RewardContent.h"
#include "Engine/Core/Color.h"

namespace engine {
class Button;
class ImageView;
class Node;
class Widget;
}  // namespace engine

// Pictures by name. A name has no extension: its sprite frame is NAME.png among the loaded sheets, its shipped file
// "ui/new/" + NAME, and the content server has "image/" + NAME + ".png" when its list names that. A picture that is
// neither a frame nor a file is fetched, with the default of its family shown meanwhile.

namespace game::ui {

/// Shows the picture on the named image view or button; nothing for an empty name or picture, or another widget.
void setImage(engine::Widget* parent, std::string_view name, const std::string& picture);
/// The sprite frame, else the shipped file; false when neither is there.
bool doSetImage(engine::ImageView* imageView, const std::string& picture);
/// The sprite frame for all three states of the button; false when it is not loaded.
bool doSetImage(engine::Button* button, const std::string& picture);
/// The picture of the same family that stands in while one is fetched.
std::string getDefaultImage(const std::string& picture);
/// Whether the content server serves the picture.
bool isServedImage(const std::string& picture);
/// Reads now, side by side, what setImage() shows at once for these pictures, with the pictures of these layout files:
/// for a screen about to show many of them, whose sheets would otherwise be read one after another as each is set or
/// each layout is read. A served picture counts as what stands in for it until it is downloaded. The badges are those
/// that show_item_num_icon() shows, from their downloaded files.
void readImagesAhead(const std::vector<std::string>& pictures, const std::vector<std::string>& layoutFiles = {},
                     const std::vector<std::string>& badges = {});
/// Starts reading what readImagesAhead() reads now, in the background: for a screen that shows these pictures once an
/// answer comes, whose frame with the answer would otherwise read them.
void readImagesInBackground(const std::vector<std::string>& pictures, const std::vector<std::string>& layoutFiles = {});

/// The player's head: the last four digits of a head id name the head, the digits above them its border. A head of
/// the avatar hall with an animation plays it on the child; otherwise a custom picture or the lord's head shows.
void setPlayerHead(engine::Widget* parent, std::string_view name, int32_t headId, const std::string& customHead = "");
void setPlayerBorder(engine::Widget* parent, std::string_view name, int32_t headId,
                     const std::string& customBorder = "");
void setHeroHead(engine::Widget* parent, std::string_view name, int32_t heroId);
/// The named image child shows the still picture `still` under the animation `movement` of the armature of the same
/// name, played in a loop at the child's bottom centre under `tag`; a previous one under that tag goes first.
void setAnimatedPicture(engine::Widget* parent, std::string_view name, const std::string& still,
                        const std::string& movement, int32_t tag);
/// "icon_rank_N" of an alliance rank.
void setAlliancePrivilegeImage(engine::Widget* parent, std::string_view name, int32_t rank);
/// A lord's uploaded portrait in the child, fetched from the portraits' address under the name that the server gives
/// it, while `parent` answers to `owner` so that the owner's close drops the download; false, and nothing fetched, for
/// a name that is empty or would leave the picture folder.
bool setCustomHead(engine::Widget* parent, std::string_view name, const std::string& customHead,
                   const std::string& owner);

/// The tags of a head's and a border's animation on their image view.
inline constexpr int32_t kHeadAnimationTag = 20210314;
inline constexpr int32_t kBorderAnimationTag = 20210315;
/// Head ids carry the border above the head's four digits: border * kHeadFactor + head.
inline constexpr int32_t kHeadFactor = 10000;

}  // namespace game::ui

void ui_set_image(engine::Widget* parent, std::string_view name, const std::string& picture);
void ui_set_plist_image(engine::Widget* parent, std::string_view name, const std::string& picture);
// Pictures are no longer greyed by a sprite of their own: these do nothing.
void ui_add_gray_sprite(engine::Widget* parent, std::string_view name, bool gray = true);
void ui_remove_gray_sprite(engine::Widget* parent, std::string_view name);

/// "wood_icon" to "stone_icon" for resource types 4 to 9; empty for any other.
std::string get_resource_icon(int32_t type);

// A material's row, with "901401", "icon_material_0000", 0 and 0 for an unknown id.
std::string getMaterialName(int32_t id);
std::string getMaterialIcon(int32_t id);
int32_t getMaterialColor(int32_t id);
int32_t getMaterialOrder(int32_t id);

// The eight colours of alliance flags; an index outside them gives the first.
engine::Color ui_get_flag_color(int32_t index);
int32_t ui_flag_colors_size();
/// Draws a flag of the shape's back, tinted with the colour (counted from 1), and its icon.
void updateAllianceFlag(engine::Widget* widget, std::string_view backName, int32_t shape, std::string_view colourName,
                        int32_t colour, std::string_view iconName, int32_t icon);

/// The number badge of an item icon; an empty picture hides it, and one still on its way does not land.
void show_item_num_icon(engine::Widget* widget, std::string_view name, const std::string& picture);
/// On the child "Image_item_font".
void show_item_num_icon(engine::Widget* widget, const std::string& picture);

/// Fills a reward cell ("Image_icon", "Image_lv", "Label_name"); a gap above 0 narrows the name and puts it beside
/// the icon.
void setItemInfo(const RewardContent::RewardInfo& info, engine::Widget* cell, float gap = 0);

/// What a reward id shows.
struct RewardItemDesc {
    std::string icon;
    /// The number badge, for items only.
    std::string numberIcon;
    /// A language key or a text, as its row has it.
    std::string name;
    int32_t count = 0;
    /// The quality, -1 for kinds that have none.
    int32_t color = -1;
    int32_t id = 0;
    /// The row's type, -1 for kinds that have none.
    int32_t type = -1;
};

/// Looks the id up among items, materials, gems, cores and pieces, in that order; false when none has it.
std::pair<bool, RewardItemDesc> get_reward_item_desc(int32_t id, int32_t count);

/// The bars of the hero prison over a node.
void addHeroJail(engine::Node* node);
