/*
 * Draws one entry of a mail list and turns taps on it into callbacks. `init` loads a mail layout
 * and a load-more layout side by side, and `updateItem` stores what to show and makes one of them
 * visible. For a mail, `doUpdateItem` looks the data up again, resets the marks and lines, and
 * hands over to the filler for the mail's type. Rows are reused, so whatever a filler may leave
 * unset has to be reset first. The check box state lives in the row and outlasts redraws, while
 * the saved and unread marks are read from the mail each time.
 */
#include "Classes/View/Mail/Rows/MailOverviewItemWidget.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/MailNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Log.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kMailRowLayout[] = "new/mail_letter_view_02_1";
constexpr char kMailMoreLayout[] = "new/mail_main_view_04_1";
constexpr char kMailMoreButton[] = "Button_5";
constexpr char kMailMoreCaption[] = "B100176";
constexpr char kMailPlainFrame[] = "player_bg_1";
constexpr char kMailSystemHead[] = "lord_aldrith_head";
/// What the picture of a kind that sets none shows.
constexpr char kMailNoIcon[] = "blank";
constexpr int32_t kMailRowZOrder = 500;
/// The notice of a compensation, which has no view of its own.
constexpr int32_t kMailCompensation = 14;

/// The marks that every redraw starts from: shown, then hidden.
constexpr std::string_view kMailRowShown[] = {"Panel_1", "Panel_8", "Image_13"};
// A mark that is shown only for some mails belongs here, or a reused row keeps it from the mail
// before. `Image_18` can stay out because `doUpdateItem` sets it either way on each redraw.
constexpr std::string_view kMailRowHidden[] = {"Image_17", "Image_9", "Image_10", "Image_12", "Image_14", "Label_15"};
/// The lines that each kind sets for itself.
constexpr std::string_view kMailRowLines[] = {"Label_6", "Label_7", "Label_8"};

void placeMailRowLayout(engine::Widget* layout) {
    layout->setAnchorPoint(engine::anchors::kBottomLeft);
    layout->setPosition({0, 0});
    layout->setLocalZOrder(kMailRowZOrder);
    layout->setVisible(true);
    // The layouts take no touches themselves; `onClick` tests the touch against them instead.
    layout->setEnabled(false);
    layout->setTouchEnabled(false);
}

}  // namespace

MailOverviewItemWidget::~MailOverviewItemWidget() { ImageDownloadController::setCloseName(kDownloadName); }

bool MailOverviewItemWidget::init() {
    if (!engine::Widget::init()) return false;
    addWidget(this, rowLayout, kMailRowLayout);
    // The mail layout is required, and later methods use `rowLayout` without a null check. The
    // load-more layout is optional, so each use of `moreLayout` is guarded.
    if (!rowLayout) return false;
    ui_ = rowLayout;
    placeMailRowLayout(rowLayout);
    for (const std::string_view name : kMailRowShown) show(name);
    for (const std::string_view name : kMailRowHidden) hide(name);
    setAnchorPoint(engine::anchors::kBottomLeft);
    setContentSize(rowLayout->getContentSize());
    // Both home positions are taken before anything is shifted. Later moves start from them and
    // not from the current position, so repeated redraws or check mode changes never add up.
    if (engine::Widget* content = child("Panel_1")) contentHomePosition = content->getPosition();
    if (engine::Widget* sender = child("Label_6")) senderHomePosition = sender->getPosition();

    addWidget(this, moreLayout, kMailMoreLayout);
    if (moreLayout) {
        placeMailRowLayout(moreLayout);
        moreLayout->setVisible(false);
    }
    if (auto* second = child<engine::Text>("Label_7")) second->setFontName(game::ui::kSystemFont);
    observe(this, note::kUiMailTranslateStatusChanged, &MailOverviewItemWidget::onMailTranslateStatusChanged);
    return true;
}

// The arguments are stored first, since the overload without arguments, the lookup in
// `doUpdateItem` and the callbacks all read the fields. `kLoadMoreId` is the largest `int32_t` and
// stands in place of a mail id.
void MailOverviewItemWidget::updateItem(MailType type, int32_t id, int32_t thread, bool hideCount) {
    mailType = type;
    mailId = id;
    replyId = thread;
    hideMessageCount = hideCount;
    const bool more = id == kLoadMoreId;
    rowLayout->setVisible(!more);
    if (moreLayout) moreLayout->setVisible(more);
    if (!more) return doUpdateItem();
    if (moreLayout) fill(moreLayout, {Fill::key(kMailMoreButton, kMailMoreCaption)});
}

void MailOverviewItemWidget::updateItem() { updateItem(mailType, mailId, replyId, hideMessageCount); }

void MailOverviewItemWidget::doUpdateItem() {
    // This can also be reached without `updateItem`, from a translation notice, when the row may
    // be a load-more row with no mail to look up. If the mail is not found, the row stays as it
    // was last drawn.
    if (mailId == kLoadMoreId) return;
    const auto mail = MailDataManager::getInstance()->getMailData(mailType, mailId, replyId);
    if (!mail) return;
    for (const std::string_view name : kMailRowShown) show(name);
    for (const std::string_view name : kMailRowHidden) hide(name);
    // A recycled row shows nothing of the mail it showed before.
    clearLines();
    // A redraw in check mode keeps the box and its tick, so that a tap still ticks and never opens the mail.
    if (checkMode) fill({Fill::shown("Image_9"), Fill::shown("Image_10", ticked)});
    // An archived value of 0 shows `Image_13` and any other value `Image_14`, so exactly one of
    // the two is asked to show. `onClick` relies on this to tell which way a tap switches.
    fill({Fill::shown("Image_13", mail->getArchived() == 0), Fill::shown("Image_14", mail->getArchived() != 0),
          Fill::shown("Image_18", haveAttachment(mail))});

    const bool unread = isThreadUnread(mail);
    // The position is set for read mails too, which brings the line back once a mail is read: with
    // a home x of 100 it stands at 125 while unread and at 100 afterwards.
    setVisible("Image_17", unread);
    if (engine::Widget* sender = child("Label_6"))
        sender->setPosition(senderHomePosition + engine::Vec2{unread ? kUnreadShift : 0, 0});

    // A filler may return early, and an unlisted type has none. The lines then stay as
    // `clearLines` left them, and the time below is still written.
    switch (mail->getType()) {
        case MailType::kInbox: updateInboxItem(mail); break;
        case MailType::kBattleReport: updateBattleReportItem(mail); break;
        case MailType::kAlliance: updateAllianceItem(mail); break;
        case MailType::kSystem: updateSystemItem(mail); break;
        case MailType::kOfficial: updateOfficalItem(mail); break;
        case MailType::kSaved: updateSavedItem(mail); break;
        default: break;
    }
    setPlainLine("Label_11", ui_get_time_interval_string(mail->getDateTime()));
}

void MailOverviewItemWidget::clearLines() {
    // The count is not handled here: `Image_12` and `Label_15` are hidden through
    // `kMailRowHidden`.
    for (const std::string_view name : kMailRowLines) hideLine(name);
    setIcon(kMailNoIcon);
}

// A folded thread is unread while any of its held messages is.
bool MailOverviewItemWidget::isThreadUnread(const MailData::Ptr& mail) const {
    // A mail that does not stand for a folded thread answers for itself. So does a folded one
    // whose reply list is missing or empty, as there is nothing else to ask.
    if (!mail->isFolderShowing()) return mail->getViewed() == 0;
    MailDataManager& store = *MailDataManager::getInstance();
    const auto thread = store.getMailReplyListData(mailType, mail->getReplyId());
    if (!thread || thread->getMailIds().empty()) return mail->getViewed() == 0;
    // One unread message is enough: viewed values of 1, 0 and 1 make the thread unread. Ids whose
    // message cannot be found are passed over and count as read.
    return std::ranges::any_of(thread->getMailIds(), [&](int32_t id) {
        const auto message = store.getMailData(mailType, id, mail->getReplyId());
        return message && message->getViewed() == 0;
    });
}

// Accepts a null mail and answers false. A non-empty attachment with an attached value of 0 gives
// true; with a value of 1 it has been collected and gives false.
bool MailOverviewItemWidget::haveAttachment(const MailData::Ptr& mail) {
    const bool held = mail != nullptr;
    const bool listed = held && !mail->getAttachment().empty();
    const int32_t collected = held ? mail->getAttached() : 0;
    const bool result = listed && collected == 0;
    engine::log("haveAttachment %d %d %d %d %d", held ? mail->getId() : 0, held, listed, collected, result);
    return result;
}

// Check mode

void MailOverviewItemWidget::showCheckBox(bool show, bool animated, bool tick) {
    // Both fields are set before the layout is touched, so a redraw in the middle of the slide
    // already shows the box and the right tick.
    ticked = tick;
    checkMode = show;
    engine::Widget* content = child("Panel_1");
    if (!content) return;
    // Stops a slide still under way. Otherwise its final step could show the box again after check
    // mode was left, and two moves would pull at the same content.
    content->stopAllActions();
    const engine::Vec2 target = contentHomePosition + engine::Vec2{show ? kCheckBoxShift : 0, 0};
    if (show && animated) {
        // The content slides first and the box appears when it has made room. The tick is read
        // when the slide ends, not when it starts, so a change made meanwhile counts.
        content->runAction(engine::sequence(engine::moveTo(kCheckBoxSeconds, target), engine::call([this] {
                                                fill({Fill::shown("Image_9"), Fill::shown("Image_10", ticked)});
                                            })));
        return;
    }
    // Leaving check mode works the other way round: the box goes at once, then the content slides
    // or jumps home. The tick is hidden as well, though `ticked` keeps the value passed in.
    fill({Fill::shown("Image_9", show), Fill::shown("Image_10", show && ticked)});
    if (animated) {
        content->runAction(engine::moveTo(kCheckBoxSeconds, target));
    } else {
        content->setPosition(target);
    }
}

bool MailOverviewItemWidget::onClick(engine::Touch* touch) {
    // The order of the tests matters. While the box shows, a tap anywhere on the row ticks it, and
    // the star, load-more and open actions below are not reached.
    if (ui_is_visible(rowLayout, "Image_9") && ui_is_clicked(rowLayout, touch)) {
        ticked = !ticked;
        setVisible("Image_10", ticked);
        checkBoxCallback(mailId, ticked);
        return true;
    }
    // The star tests come before the test of the whole row, so that a tap on a star does not also
    // open the mail. The images switch at once, and the callback gets the state before the tap;
    // the next redraw sets them from the mail again.
    if (ui_is_visible(rowLayout, "Image_13") && clicked("Image_13", touch)) {
        fill({Fill::hidden("Image_13"), Fill::shown("Image_14")});
        starCallback(mailId, false);
        return true;
    }
    if (ui_is_visible(rowLayout, "Image_14") && clicked("Image_14", touch)) {
        fill({Fill::shown("Image_13"), Fill::hidden("Image_14")});
        starCallback(mailId, true);
        return true;
    }
    if (moreLayout && moreLayout->isVisible() && ui_child_button_is_clicked(moreLayout, kMailMoreButton, touch)) {
        moreCallback(ui_get_child_widget(moreLayout, kMailMoreButton));
        return true;
    }
    // The row's visibility is checked because `updateItem` hides this layout for a load-more row,
    // where a tap beside the button must not open a mail with the id `kLoadMoreId`.
    if (rowLayout->isVisible() && ui_is_clicked(rowLayout, touch)) {
        clickCallback(this, mailId);
        return true;
    }
    return false;
}

void MailOverviewItemWidget::onMailTranslateStatusChanged(engine::Payload payload) {
    const ValueMap& map = paramsOf(payload);
    // The notice reaches each row that observes it, so a row redraws only for its own mail. A
    // payload without an id is ignored.
    if (containsKey(map, "id") && try_get_int_value(map, "id") == mailId) doUpdateItem();
}

// The parts that several kinds share

void MailOverviewItemWidget::setSenderHead(const MailData::Ptr& mail) {
    const std::string& customHead = mail->getOwnercustomhead();
    // The custom picture is tried first. If there is none, or setting it reports failure, the
    // standard head is used. The border is set in either case.
    if (customHead.empty() || !game::ui::setCustomHead(rowLayout, "Image_16", customHead, kDownloadName))
        game::ui::setPlayerHead(rowLayout, "Image_16", mail->getOwnerHead(),
                                WorldController::getInstance()->getPlayerIcon(mail));
    game::ui::setPlayerBorder(rowLayout, "Image_face_kuang", mail->getOwnerHead(),
                              WorldController::getInstance()->getPlayerBorder(mail));
}

void MailOverviewItemWidget::setMessageCount(const MailData::Ptr& mail) {
    // Returning here leaves the count hidden, as the reset before the fillers has already hidden
    // both of its parts.
    if (hideMessageCount) return;
    const int32_t count = mail->getMessageSize();
    // A count of 1 shows neither mark nor number; a count of 3 shows both, with the text "3".
    fill({Fill::shown("Image_12", count > 1), Fill::text("Label_15", std::to_string(count)),
          Fill::shown("Label_15", count > 1)});
}

void MailOverviewItemWidget::setKeyLine(std::string_view name, const std::string& key,
                                        std::initializer_list<std::string> arguments) {
    setPlainLine(name, arguments.size() == 0 ? tr(key) : game::ui::getText(key, std::vector<std::string>(arguments)));
}

void MailOverviewItemWidget::setPlainLine(std::string_view name, const std::string& text) {
    fill({Fill::text(name, text)});
}

void MailOverviewItemWidget::setCoordinateLine(std::string_view name, int32_t serverId, int32_t x, int32_t y) {
    ui_set_coordinates(rowLayout, name, serverId, x, y);
}

void MailOverviewItemWidget::hideLine(std::string_view name) { hide(name); }

// `setSenderHead` draws into the same `Image_16`, so whichever of the two runs last decides the
// picture.
void MailOverviewItemWidget::setIcon(const std::string& picture) { fill({Fill::image("Image_16", picture)}); }

std::string MailOverviewItemWidget::topicOf(const MailData& mail) {
    return game::ui::removeEscapeChars(mail.isTranslateShowing() ? mail.getTranslatedTopic() : mail.getTopic());
}

// Unlike `topicOf`, this leaves escape characters in; `setFirstLineWithEllipsis` removes them
// before the text is cut.
std::string MailOverviewItemWidget::messageOf(const MailData& mail) {
    return mail.isTranslateShowing() ? mail.getTranslatedMessage() : mail.getMessage();
}

// The third line

engine::Text* MailOverviewItemWidget::getThirdLine(engine::Widget* widget) {
    // The result is null both when the widget has no `Label_8` and when that child is not a text.
    // Callers must check for it.
    auto* line = dynamic_cast<engine::Text*>(ui_get_child_widget(widget, "Label_8"));
    if (!line) return nullptr;
    line->setLineBreakWithoutSpace(true);
    line->setFontName(game::ui::kSystemFont);
    line->setFontSize(kThirdLineFontSize);
    // Undoes the hiding by `clearLines`, so asking for the line also shows it, even before a text
    // is written.
    line->setVisible(true);
    line->setContentSize({kThirdLineWidth, kThirdLineHeight});
    line->setTextAreaSize({kThirdLineWidth, kThirdLineHeight});
    return line;
}

void MailOverviewItemWidget::doSetFirstLineWithEllipsis(engine::Widget* widget, const MailData::Ptr& mail,
                                                        const std::string& text) {
    if (!widget || !mail) return;
    engine::Text* line = getThirdLine(widget);
    if (!line) return;
    // The cut is worked out with the line's own label, so `getThirdLine` has to set font and size
    // beforehand. The width and font size passed here are the same constants that it uses.
    game::ui::writeText(
        line, mail->getFirstLineWithEllipsis(line->getLabel(), text, kThirdLineWidth, "...", kThirdLineFontSize));
}

// A player's words are shown as written, never as the text of a key that they happen to spell.
void MailOverviewItemWidget::setFirstLineWithEllipsis(engine::Widget* widget, const MailData::Ptr& mail) {
    if (!mail) return;
    doSetFirstLineWithEllipsis(widget, mail, game::ui::removeEscapeChars(messageOf(*mail)));
}

void MailOverviewItemWidget::setFirstLineWithEllipsis(engine::Widget* widget, const MailData::Ptr& mail,
                                                      const std::string& text) {
    // This overload looks the text up as a key, so a player's words belong in the one without a
    // text argument.
    doSetFirstLineWithEllipsis(widget, mail, tr(text));
}

// The inbox, the notices and the saved folder

void MailOverviewItemWidget::updateInboxItem(const MailData::Ptr& mail) {
    // Other subtypes are left untouched, which lets `updateSavedItem` call this for mails of any
    // kind.
    if (!mail || mail->getSubType() != MailSubType::kPersonal) return;
    setSenderHead(mail);
    setPlainLine("Label_6", taggedName(mail->getOwnerAllianceShortName(), mail->getOwnerName()));
    setPlainLine("Label_7", topicOf(*mail));
    setFirstLineWithEllipsis(rowLayout, mail);
    setMessageCount(mail);
}

void MailOverviewItemWidget::updateOfficalItem(const MailData::Ptr& mail) {
    if (!mail) return;
    // The frame is set before the kind is known, so a mail that returns further down still gets
    // it.
    fill({Fill::image("Image_face_kuang", kMailPlainFrame)});
    const ValueMap& params = mail->getParam();
    std::string sender;
    // A section in the parameters wins over the subtype. Without one, two subtypes have a fixed
    // sender, and any other returns before the picture and lines are written, which keeps what an
    // earlier filler drew.
    if (containsKey(params, "section")) {
        // The operators' section, a text key as the reader's title bar takes it, or a text of its own.
        sender = tr(try_get_string_value(params, "section", ""));
    } else if (mail->getSubType() == kMailCompensation) {
        sender = tr("130202");
    } else if (mail->getSubType() == MailSubType::kSystemUpdate) {
        sender = tr("130201");
    } else {
        return;
    }
    setIcon(kMailSystemHead);
    setPlainLine("Label_6", sender);
    setPlainLine("Label_7", topicOf(*mail));
    setFirstLineWithEllipsis(rowLayout, mail);
}

// Each filler draws the kinds that it knows; the frame and the hidden third line of the later ones stand for all.
void MailOverviewItemWidget::updateSavedItem(const MailData::Ptr& mail) {
    // The fillers write to the same named widgets, so their order decides what stays. For a
    // personal mail without a section, the first call fills the lines and the last one adds just
    // its frame.
    updateInboxItem(mail);
    updateBattleReportItem(mail);
    updateAllianceItem(mail);
    updateSystemItem(mail);
    updateOfficalItem(mail);
}
