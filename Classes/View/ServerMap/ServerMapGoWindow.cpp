/*
 * Lets the player type a kingdom's shown number, turns it into a server id and announces the
 * destination by notification. `init` loads the layout, lays the input widget over it and starts
 * it with the player's own kingdom. A tap on the go button has two outcomes, split between
 * `onClickAndClose` for a kingdom that may be visited and `onClickAndStay` for one that may not.
 * Both ask `findVisitableServer`, so they agree on which case it is.
 */
#include "Classes/View/ServerMap/ServerMapGoWindow.h"

#include "Classes/View/Widget/CreateNoThrow.h"

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Plugin/InputHelper.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/ScreenHelpers.h"
#include "Classes/View/ServerMap/ServerMapGoInputWidget.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/LayoutReader.h"

namespace {

using game::ui::Fill;

constexpr char kLayout[] = "ui/new/world_map_12_1.csb";
constexpr char kErrorKey[] = "300805";

}  // namespace

ServerMapGoWindow* ServerMapGoWindow::create() { return createNoThrow<ServerMapGoWindow>(); }

// Done in the destructor so that the text input and keyboard don't outlive the window, whichever
// way it ends.
ServerMapGoWindow::~ServerMapGoWindow() {
    InputHelper::closeEditText();
    InputHelper::closeKeyboard();
}

bool ServerMapGoWindow::init() {
    if (!engine::Widget::init()) return false;
    layoutRoot = engine::LayoutReader::getInstance()->read(kLayout);
    if (!VERIFY(layoutRoot)) return false;
    addChild(layoutRoot);
    setContentSize(layoutRoot->getContentSize());
    game::ui::fill(layoutRoot,
                   {Fill::key("Label_top", "300800"), Fill::key("Label_1", "300801"), Fill::key("Label_3", "300802"),
                    Fill::key("Button_1", "B100034"), Fill::key("Button_2", "B100071"), Fill::hidden("Label_2"),
                    Fill::hidden("Label_4"), Fill::hidden("Image_1"), Fill::hidden("Image_3"),
                    Fill::hidden("TextField_15"), Fill::hidden("TextField_17")});
    // Needs the loaded layout as its host, so it comes after the read and its check.
    inputWidget = ServerMapGoInputWidget::create(layoutRoot);
    if (!VERIFY(inputWidget)) return false;
    addChild(inputWidget);
    // Without its row the own kingdom has no number to start from: the field starts empty.
    if (const auto own = BattleServerConfig::getBattleServerConfig(GameUser::getInstance()->getWorldServerId())) {
        // The field works in shown numbers, which can differ from server ids, so the id itself
        // isn't written here.
        inputWidget->setText(std::to_string(own->getShowServerId()));
    }
    return true;
}

// Compares the shown number but returns the row's id: if the row with id 12 shows 7, the text "7"
// gives 12. Null rows are skipped, and no match gives nothing.
std::optional<int32_t> ServerMapGoWindow::findServer(const std::string& text) {
    const int32_t number = Value(text).asInt();
    for (const auto& [id, row] : BattleServerConfig::getBattleServerConfigs()) {
        if (row && row->getShowServerId() == number) return row->getId();
    }
    return std::nullopt;
}

std::optional<int32_t> ServerMapGoWindow::findVisitableServer() const {
    const std::optional<int32_t> server = findServer(inputWidget ? inputWidget->getText() : std::string());
    // The test for a missing server comes first because the second half dereferences it. The third
    // component carries the server id; a float holds whole numbers exactly up to 16777216.
    if (!server || !WorldCrossServerController::getInstance()->canGoTo({256, 512, static_cast<float>(*server)})) {
        return std::nullopt;
    }
    return server;
}

bool ServerMapGoWindow::hits(const char* name, const engine::Touch* touch) const {
    return ui_child_is_clicked(layoutRoot, name, touch);
}

void ServerMapGoWindow::logButton(const std::string& action, const std::string& detail) const {
    ValueMap event{{"0", "click"}, {"1", runtimeTypeName(typeid(*this))}, {"2", action}};
    // Without a detail the event has no key "3" at all, rather than an empty one.
    if (!detail.empty()) event["3"] = detail;
    VAZIZO::getInstance()->logEventByWebsocket(event);
}

bool ServerMapGoWindow::onClickAndClose(engine::Touch* touch) {
    if (hits("Button_close", touch)) {
        logButton("closeBtn_click");
        return true;
    }
    if (hits("Button_1", touch)) {
        logButton("cancelBtn_click");
        return true;
    }
    if (hits("Button_2", touch)) {
        const std::optional<int32_t> server = findVisitableServer();
        // False keeps the window open and leaves this tap to `onClickAndStay`, which shows the
        // error.
        if (!server) return false;
        logButton("gotoServerBtn_click", "ServerId_" + std::to_string(*server));
        // Sends the row's id, not the typed number: 12 for a typed 7 in the example of
        // `findServer`.
        notify(note::kUiServerMapGoTo, {{"id", *server}});
        return true;
    }
    return false;
}

bool ServerMapGoWindow::onClickAndStay(engine::Touch* touch) {
    if (!hits("Button_2", touch)) return false;
    // A kingdom that may be visited is the business of `onClickAndClose`; without this line a
    // valid number would show the error too.
    if (findVisitableServer()) return false;
    game::ui::fill(layoutRoot, {Fill::key("Label_red", kErrorKey)});
    return true;
}
