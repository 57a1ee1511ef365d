/*
 * Builds a scene for trying out popups by hand: a panel of buttons over a MainScene, where a press
 * opens a window, toast, message or full-screen panel through the shared UIManager,
 * WindowController and notifications. createPopupSample assembles the scene and enters the panel
 * in the touch chain; after that PopupSample::onClick finds the pressed button in a table and runs
 * its action. A tap on the label is counted when no button takes it, so the count shows whether a
 * touch got past what is open above. The full-screen panels form a chain of their own, each
 * holding a weak link to its opener.
 */
#include "Tests/Runner/PopupSample.h"

#include <functional>
#include <map>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Window/CommonAlertWindowWidget.h"
#include "Classes/View/Window/LordManageWindowWidget.h"
#include "Classes/View/Window/TutorialWindowWidget.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Log.h"

/// A full-screen panel over the sampler. Its button closes it and the panel that opened it, at once, while the
/// touch that pressed it is still being handed round.
class PopupSamplePanel : public TouchChainNodeLayer {
public:
    // The first panel is created with number 1 and nothing under it; a further one gets its
    // opener's number plus one and the opener itself.
    CREATE_WITH_INIT(PopupSamplePanel)
    bool init(int32_t number, PopupSamplePanel* under) {
        setName("PopupSamplePanel");
        number_ = number;
        under_ = under;
        loadLayout(this, "sampler/popup_panel");
        setText("Label_panel", tr("sampler_popup_panel_number", number));
        return true;
    }

    bool onClick(engine::Touch* touch) override {
        MainScene* scene = UIManager::getInstance()->getMainScene();
        if (!scene) return false;
        if (clicked("Button_open_another", touch)) {
            scene->openLayer(PopupSamplePanel::create(number_ + 1, this));
            return true;
        }
        if (!clicked("Button_close_both", touch)) return false;
        engine::log("sampler: closing panels %d and %d", number_, number_ - 1);
        // Layers are closed by their touch chain priority. The first panel has nothing under it,
        // so there only the panel itself closes; with panels 1, 2 and 3 open, the button on 3
        // closes 2 and then 3.
        if (PopupSamplePanel* under = under_.get()) scene->doCloseLayer(under->getTouchChainPriority());
        // After this call only the local scene pointer is used, so nothing below depends on the
        // members of a panel that has just been closed.
        scene->doCloseLayer(getTouchChainPriority());
        // Every panel hides the sampler, as it hides a map: it comes back once no panel is left.
        if (auto* sample = scene->getChildByName<TouchChainNode>("PopupSample")) MainScene::showLayer(sample);
        return true;
    }

private:
    int32_t number_ = 0;
    // Weak, so that a panel does not keep its opener alive; check the pointer for null before each
    // use.
    engine::Weak<PopupSamplePanel> under_;
};

/// The panel under the popups: a button for each kind, and a count of the taps that reach the panel itself.
class PopupSample : public TouchChainNodeLayer {
public:
    /// Over the HUD and its bars and under the popup layer, as the game's windows stand; outside the full-screen
    /// layers, so that the back key and a reconnect leave it open as they leave a map.
    static constexpr int32_t kNumber = MainScene::kMenuBottomLayerNumber + 1;

    CREATE_WITH_INIT(PopupSample)
    bool init() {
        setName("PopupSample");
        setTouchChainPriority(kNumber);
        loadLayout(this, "sampler/popups");
        refresh();
        // These two names are what the event window's entry in actions() hands over in place of
        // callbacks, so its outcome comes back here and shows as a toast.
        observe(this, "sampler_event_confirmed",
                [](engine::Payload) { UIManager::getInstance()->showInfo("", tr("sampler_event_confirmed"), "", 1); });
        observe(this, "sampler_event_cancelled",
                [](engine::Payload) { UIManager::getInstance()->showInfo("", tr("sampler_event_cancelled"), "", 1); });
        listenToKeys();
        return true;
    }

    /// The phone's app turns its back key into this notification; here the panel stands in for it.
    void onKeyReleased(engine::Key key, engine::Event*) override {
        if (key == engine::Key::Back) notify("ui_back_pressed");
    }

    // Buttons are tried before the label, in the order of their names, and the first match ends
    // the search. A touch on neither returns false and leaves the count alone.
    bool onClick(engine::Touch* touch) override {
        for (const auto& [button, open] : actions()) {
            if (clicked(button, touch)) {
                engine::log("sampler: %s", button.c_str());
                open();
                return true;
            }
        }
        if (!clicked("Label_taps", touch)) return false;
        ++taps_;
        refresh();
        return true;
    }

private:
    static PopupLayer* popups() { return UIManager::getInstance()->getPopupLayer(); }
    static WindowController* windows() { return WindowController::getInstance(); }
    // The window shown last, or null when there is no popup layer or no window is open.
    static AbstractWindowWidget* top() {
        PopupLayer* layer = popups();
        return layer && !layer->getWindows().empty() ? layer->getWindows().back() : nullptr;
    }
    // Overwrites the player's real amount, which stays changed after the popup closes. The entries
    // use it to land on a chosen side of a price.
    static void setGold(double amount) {
        UserResourceData& resources = *GameUser::getInstance()->getResource();
        resources.updateResourceInfo(ResourceId::kDiamond, amount);
        resources.update(0);
    }
    // The key is captured by copy because the action runs later, when the string passed in may be
    // gone.
    static engine::CallAction* toast(const std::string& key) {
        return engine::call([key] { UIManager::getInstance()->showInfo("", tr(key), "", 1); });
    }

    void refresh() { setText("Label_taps", tr("sampler_popups_taps", taps_)); }

    const std::map<std::string, std::function<void()>>& actions() {
        // Built once, on the first click, and shared by every later panel. That works because the
        // entries capture nothing: each looks up its singletons and creates its toast actions at
        // the moment of the press.
        static const std::map<std::string, std::function<void()>> kActions{
            {"Button_alert",
             [] { windows()->showAlertWindow("W10000", "sampler_alert_text", toast("sampler_toast_2"), "B100033"); }},
            {"Button_long_alert",
             [] {
                 windows()->showAlertWindow("W10000", "sampler_long_alert_text", nullptr, "B100033", true, false, true);
             }},
            {"Button_confirm",
             [] {
                 windows()->showConfirmWindow("A10005", "sampler_confirm_text", toast("sampler_toast_2"),
                                              toast("sampler_event_cancelled"), "B100033", "B100034", nullptr, true);
             }},
            {"Button_confirm_left",
             [] {
                 windows()->showConfirmLeftWindow("A10005", "sampler_confirm_text", toast("sampler_toast_2"), nullptr,
                                                  "B100033", "B100034");
             }},
            {"Button_event_window",
             [] {
                 windows()->showConfirmWindow("A10005", "sampler_event_text", std::string("sampler_event_confirmed"),
                                              "sampler_event_cancelled", "B100033", "B100034", "");
             }},
            {"Button_stack",
             [] {
                 windows()->showAlertWindow("W10000", "sampler_alert_text", nullptr, "B100033");
                 windows()->showAlertWindow("W10000", "sampler_stack_text", nullptr, "B100033", true);
             }},
            {"Button_closing",
             [] {
                 windows()->showAlertWindow("W10000", "sampler_alert_text", nullptr, "B100033");
                 // Read between the two calls, while the first alert is still on top. The tag is
                 // kept rather than the pointer, since the action below runs later; it is 0 if no
                 // window came up.
                 const int32_t under = top() ? top()->getTag() : 0;
                 windows()->showAlertWindow("W10000", "sampler_closing_text", engine::call([under] {
                                                // The window on top goes first, then the first alert
                                                // is asked to close by its tag, all from within one
                                                // button's action.
                                                if (AbstractWindowWidget* window = top()) window->doCloseWindow();
                                                notify("ui_close_window", ValueMap{{"id", under}});
                                            }),
                                            "B100033");
             }},
            {"Button_cost",
             [] {
                 // Enough for the price: 25000 against 12000.
                 setGold(25000);
                 UIManager::getInstance()->showConfirm(tr("sampler_cost_text"), 12000, toast("sampler_toast_1"),
                                                       nullptr);
             }},
            {"Button_out_of_coins",
             [] {
                 // Short of the price by 1250, so the check takes its recharge branch.
                 setGold(250);
                 windows()->isGoldEnoughOrShowRecharge(1500);
             }},
            {"Button_toasts",
             [] {
                 for (const char* key : {"sampler_toast_1", "sampler_toast_2", "sampler_toast_3"}) {
                     UIManager::getInstance()->showInfo("", tr(key), "", 1);
                 }
             }},
            {"Button_message", [] { UIManager::getInstance()->showInfo("sign_build", "sampler_message_text", "", 0); }},
            {"Button_guide", [] { windows()->showWindowInMiddle(TutorialWindowWidget::create()); }},
            {"Button_lord", [] { windows()->showWindowInMiddle(LordManageWindowWidget::create("sampler_lord")); }},
            {"Button_reconnect", [] { notify("app_will_auto_retry"); }},
            {"Button_panels",
             [] {
                 if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
                     scene->openLayer(PopupSamplePanel::create(1, nullptr));
                 }
             }},
        };
        return kActions;
    }

    int32_t taps_ = 0;
};

namespace test {

engine::Scene* createPopupSample() {
    // The windows look their texts up, as in the game.
    LanguageConfig::getInstance()->loadLoadingLanguageConfig();
    auto* scene = engine::Scene::create();
    MainScene* main = MainScene::create();
    scene->addChild(main);
    PopupSample* panel = PopupSample::create();
    main->addChild(panel, PopupSample::kNumber, PopupSample::kNumber);
    // The panel is added by hand and not through openLayer, so it has to be entered in the touch
    // chain separately to receive clicks.
    main->addTouchChainNode(panel);
    return scene;
}

}  // namespace test
