/*
 * Runs the screen where a player picks a portrait, uploads it or withdraws it from review, and
 * sees the one in use. `init` sets up two stacked panels and `showInfo` fills the first by ban and
 * status; a picked image turns it into a preview through `onImagePickOK`. While the panels are
 * laid out, `cursor` moves down from the top as `actualHeight` grows, so the two have to be
 * started together and changed by the same amounts before `resize`. A successful upload and a
 * withdrawal both request the image data anew and close the screen.
 */
#include "Classes/View/Activity/CustomHead/CustomHeadLayer.h"

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/Plugin/ZEMFileUtil.h"
#include "Classes/View/Activity/ActivityPanel.h"
#include "Classes/View/Building/AvatarHall/AvatarHallInfoWnd.h"
#include "Classes/View/Building/AvatarHall/NewBuildingAvatarTableCell.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kCustomHeadBodyLayout[] = "new/lords_popwindow_03_1";
constexpr char kCustomHeadInUseLayout[] = "new/lords_popwindow_02_1";
constexpr char kPackagedPortrait[] = "vez_lords_t1";
/// Posted when the upload has ended, however it ended: the end of the upload button's wait.
constexpr char kCustomHeadUploadEnded[] = "custom_head_upload_ended";
constexpr int32_t kUnderReview = 2;
constexpr int32_t kMayUpload = 1;
// At most one of these shows at a time: a to pick, b for the preview, c during a ban and d under
// review. They are therefore all hidden before one is shown.
constexpr std::initializer_list<const char*> kBodyPanels = {"Panel_a", "Panel_b", "Panel_c", "Panel_d"};

void registerCustomHeadScreens(ScreenRegistry& screens) { screens.add<CustomHeadLayer>(ScreenId::CustomHeadLayer); }
// Its initialiser does the registering when the program's static objects are set up; the value
// itself is not read here.
[[maybe_unused]] const bool kCustomHeadScreensRegistered = ScreenRegistry::family(&registerCustomHeadScreens);

/// The picture travels with the player's id: only over a verified connection, or to a server on this computer.
bool isSafeUploadAddress(const std::string& url) {
    if (url.starts_with("https://")) return true;
    // The closing colon or slash ends the host name, so a longer name that merely begins like a
    // local one does not match.
    for (const char* local : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/"}) {
        if (url.starts_with(local)) return true;
    }
    return false;
}

/// A portrait of the content server's custom heads, kept once fetched; nothing for a name that would leave its folder.
void showCustomHead(engine::Widget* root, const std::string& name) {
    const std::string file = customHeadFileName(name);
    if (!root || file.empty()) return;
    ImageDownloadController::downloadAndSetImage(ActivityDataManager::getInstance()->getCustomHeadCdnUrl(), file, root,
                                                 "Image_icon");
}

void postInfo(const char* name) {
    const ValueMap event{{"name", name}, {"data", ValueMap{{"id", name}}}};
    MTNotificationQueue::getInstance()->postUINotification(note::kUiInfoEvent, &event);
}

}  // namespace

CustomHeadLayer::~CustomHeadLayer() = default;

bool CustomHeadLayer::init() {
    topBorder = getUIResourceMenuHeight();
    bottomBorder = kBottomBorder;
    actualHeight = topBorder + bottomBorder;
    // The part of the screen between the two borders, which is also the height that `cursor`
    // starts from.
    const engine::Size area{width, height - topBorder - bottomBorder};
    setContentSize(area);
    setScrollArea(area, {0, bottomBorder});
    resize();
    observe(this, note::kImagePickerEvent, &CustomHeadLayer::onImagePickOK);
    game::activity::addFrame(this, background, "144810");
    if (background) background->setContentSize({width, height});

    // The top edge of the scroll area; panels are stacked downwards from here, so `cursor` falls
    // as they are placed.
    cursor = height - topBorder - bottomBorder;
    addPoolWidget(container, &poolWidgets_, body, kCustomHeadBodyLayout, {0, 0});
    // The second panel's position is worked out from the body's size, so the body has to exist
    // before going on.
    if (!body) return false;
    ui_ = body;
    // Anchored at its top, so that a change of height moves the lower edge and leaves the top at
    // `cursor`.
    body->setAnchorPoint(engine::anchors::kTopLeft);
    body->setPositionY(cursor);
    fill({Fill::hidden("Button_close"), Fill::key("Label_top", "144811")});
    addPoolWidget(container, &poolWidgets_, secondPanel, kCustomHeadInUseLayout,
                  {0, height - topBorder - body->getContentSize().height});
    // This panel may be missing without failing the screen; the other methods test it for null. It
    // stays hidden until `showPortraitInUse` finds a portrait.
    if (secondPanel) {
        fill(secondPanel, {Fill::key("Label_top", "144814")});
        secondPanel->setVisible(false);
        secondPanel->setAnchorPoint(engine::anchors::kTopLeft);
    }
    // Needs both panels in place as well as the starting values of `cursor` and `actualHeight`.
    showInfo();
    scheduleUpdate();
    return true;
}

bool CustomHeadLayer::isBanned() const {
    const int64_t banEnd = ActivityDataManager::getInstance()->getBanEndTime();
    // An end time of 0 means no ban, and the ban still holds at the very instant of its end.
    return banEnd > 0 && banEnd >= server_timestamp();
}

void CustomHeadLayer::showBodyText(const std::string& key, float minimumHeight) {
    engine::Text* label = child<engine::Text>("Label_name");
    if (!label) return;
    // The text has to be set at the fixed width before its height is read, because that height
    // decides the body's size.
    label->setAutoSize(false);
    game::ui::setMultiLineText(label, {kTextWidth, 0}, key);
    const float textHeight = label->getContentSize().height;
    engine::Widget* frame = child("Panel_1");
    const float frameWidth = frame ? frame->getContentSize().width : body->getContentSize().width;
    // Tall text stretches the frame and the body alike and ignores `minimumHeight`. Shorter text
    // gets the minimum if one is given; with 0 the body keeps the height it has.
    if (textHeight > kPlainTextHeight) {
        if (frame) frame->setContentSize({frameWidth, textHeight + kBodyExtra});
        body->setContentSize({frameWidth, textHeight + kBodyExtra});
    } else if (minimumHeight > 0) {
        body->setContentSize({frameWidth, minimumHeight});
    }
    // Puts the top edge back at `cursor` after the change of size.
    placeBody();
}

void CustomHeadLayer::placeBody() { body->setPositionY(cursor); }

void CustomHeadLayer::showPortraitInUse(const std::string& caption) {
    const std::string used = ActivityDataManager::getInstance()->getCustomHeadUsed();
    // Without a portrait in use, neither the layout nor the panel changes.
    if (used.empty() || !secondPanel) return;
    // The gap comes first, then the panel's top at the new `cursor`, then its height. The caller
    // must already have taken the body's height off `cursor`, or the panel would cover the body.
    cursor -= kPanelGap;
    actualHeight += kPanelGap;
    secondPanel->setPositionY(cursor);
    secondPanel->setVisible(true);
    cursor -= secondPanel->getContentSize().height;
    actualHeight += secondPanel->getContentSize().height;
    showCustomHead(secondPanel, used);
    if (engine::Widget* panel = ui_get_child_widget(secondPanel, "Panel_a"))
        fill(panel, {Fill::key("Label_t", caption)});
}

// Adds to the `cursor` and `actualHeight` that `init` has set and does not reset them, so it
// counts on fresh values.
void CustomHeadLayer::showInfo() {
    preview = false;
    for (const char* panel : kBodyPanels) hide(panel);
    const ActivityDataManager* heads = ActivityDataManager::getInstance();
    const int32_t status = heads->getCustomHeadStatus();
    const std::string used = heads->getCustomHeadUsed();
    // A ban goes before any status. The portrait in use then appears in the body itself, and the
    // second panel stays hidden.
    if (isBanned()) {
        fill({Fill::key("Label_top", "144817"), Fill::shown("Panel_c")});
        showBodyText("144818", 0);
        showCustomHead(body, used);
        // Writes the remaining time at once instead of leaving the label for the first scheduled
        // update.
        update(0);
    } else if (status == kUnderReview || status == kMayUpload) {
        const bool reviewing = status == kUnderReview;
        fill({Fill::shown(reviewing ? "Panel_d" : "Panel_a")});
        showBodyText(reviewing ? "144816" : "144812", 0);
        // Under review the body shows the portrait being checked; otherwise it shows the packaged
        // picture until the player picks one.
        if (reviewing) {
            showCustomHead(body, heads->getCustomHeadCheck());
            fill(child("Panel_d"), {Fill::key("Label_t_0", "B100054")});
        } else {
            ui_set_image(body, "Image_icon", kPackagedPortrait);
            fill(child("Panel_a"), {Fill::key("Label_t", "B100026")});
        }
        // Takes the height after `showBodyText`, which may have changed it.
        cursor -= body->getContentSize().height;
        actualHeight += body->getContentSize().height;
        showPortraitInUse("B100030");
    }
    resize();
}

void CustomHeadLayer::update(float) {
    // Scheduled for the whole life of the screen, but it has work only while a ban runs.
    if (!isBanned()) return;
    if (engine::Widget* panel = child("Panel_c")) {
        const std::string text =
            tr("144820", getTimestampDeviationString(ActivityDataManager::getInstance()->getBanEndTime(), true));
        if (engine::Text* label = ui_get_child_text(panel, "Label_s")) game::ui::writeText(label, text);
    }
}

void CustomHeadLayer::onImagePickOK(engine::Payload payload) {
    const ValueMap& picked = paramsOf(payload);
    preview = false;
    // The layout starts over from the top; otherwise the heights added by `showInfo` or an earlier
    // pick would count twice.
    actualHeight = topBorder + bottomBorder;
    cursor = height - topBorder - bottomBorder;
    for (const char* panel : kBodyPanels) hide(panel);
    show("Panel_b");
    // A text that needs no extra room still gets the preview's height.
    showBodyText("144813", kPreviewBodyHeight);
    pickedName = try_get_string_value(picked, "id");
    if (containsKey(picked, "base64")) pickedBase64 = try_get_string_value(picked, "base64");
    placeBody();
    // The picture is set only when its file is already there; otherwise the body keeps the image
    // it shows.
    if (!pickedName.empty() && ZEMFileUtil::isFileExist(ImageDownloadController::getImageFileName(pickedName)))
        ImageDownloadController::setImage(body, "Image_icon", pickedName);
    fill(child("Panel_b"), {Fill::key("Label_t_0", "B100027"), Fill::key("Label_t", "B100028")});
    cursor -= body->getContentSize().height;
    actualHeight += body->getContentSize().height;
    // The portrait in use stays below the new one for comparison, with another caption. `preview`
    // marks that its button now closes the screen instead of opening the avatar hall.
    if (!ActivityDataManager::getInstance()->getCustomHeadUsed().empty()) {
        showPortraitInUse("B100051");
        preview = true;
    }
    resize();
}

bool CustomHeadLayer::onClick(engine::Touch* touch) {
    const auto pick = [] { VAZIZO::getInstance()->openPhoto(); };
    // The panels are asked in turn, and the first one that takes the touch ends the search.
    if (onClicks(child("Panel_a"), touch, {{"Button_b", "", pick}})) return true;
    if (onClicks(child("Panel_b"), touch, {{"Button_b", "", pick}, {"Button_g", "", [this] { upload(); }}}))
        return true;
    if (onClicks(child("Panel_d"), touch, {{"Button_r", "", [this] { withdraw(); }}})) return true;
    // The second panel is hidden while no portrait is in use, and its button must not react then.
    if (!secondPanel || !secondPanel->isVisible()) return false;
    return onClicks(ui_get_child_widget(secondPanel, "Panel_a"), touch,
                    {{"Button_1", "", [this] { onSecondPanelButton(); }}});
}

void CustomHeadLayer::onSecondPanelButton() {
    // Reads the flag and clears it in one step before the screen is closed, so no member is
    // touched afterwards.
    if (std::exchange(preview, false)) {
        if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeCustomHeadLayer();
        return;
    }
    AvatarHallInfoWnd::showWindow(avatarId);
}

// One upload at a time: the button waits for the upload's end, and a second tap meanwhile sends nothing.
void CustomHeadLayer::upload() {
    engine::Widget* button = ui_get_child_widget(child("Panel_b"), "Button_g");
    const std::string url = ActivityDataManager::getInstance()->getCustomHeadUploadUrl();
    // All checks come before the wait starts, because only the end of a request ends it. Without a
    // picked image or an accepted address nothing is sent, and the button stays usable.
    if (!button || isBusy(button) || pickedBase64.empty() || !isSafeUploadAddress(url)) return;
    showBusy(button, kCustomHeadUploadEnded);
    engine::HttpRequest request{
        .url = url,
        .method = engine::HttpMethod::Post,
        .body = RapidJSONUtil::getJsonString(
            ValueMap{{"uid", GameUser::getInstance()->getId()}, {"image_base64", pickedBase64}}),
        .connectTimeout = kUploadConnectTimeout,
        .readTimeout = kUploadReadTimeout,
    };
    engine::HttpClient::getInstance()->sendImmediate(
        std::move(request), this, [this](const engine::HttpResponse& response) { onUploadCompleted(response); });
}

void CustomHeadLayer::onUploadCompleted(const engine::HttpResponse& response) {
    // Comes before the result is looked at, so that a failed upload frees the button too.
    notify(kCustomHeadUploadEnded);
    // A reply that is too short counts as a failure. The screen then stays open with the picked
    // image, and the player can try again.
    if (!response.isSucceeded() || response.body.size() < kShortestUploadReply) return;
    // The player's portrait data has changed on the server, so it is requested again before the
    // screen closes.
    UserManager::getInstance()->doGetImageResources();
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
        scene->closeCustomHeadLayer();
        // A free function that uses nothing of this screen, so it can still run after the close.
        // Without a main scene neither step happens.
        postInfo("custom_avatar_upload");
    }
}

void CustomHeadLayer::withdraw() {
    // The cancellation is sent before the image data is requested, so that the second request can
    // see its effect. Unlike the upload, this waits for no reply and closes the screen at once.
    UserManager::getInstance()->doCancelReviewHeadImage();
    UserManager::getInstance()->doGetImageResources();
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
        scene->closeCustomHeadLayer();
        postInfo("custom_avatar_cancel");
    }
}
