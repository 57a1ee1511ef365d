#include "Tests/Runner/Screens.h"

#include <vector>

#include "Engine/Scene/Director.h"
#include "Tests/Runner/PopupSample.h"
#include "Tests/Runner/ShaderSample.h"
#include "Tests/Runner/WidgetSamples.h"
#include "Tests/Sampler/Sampler.h"

namespace test {
namespace {

std::function<void()> scene(engine::Scene* (*create)()) {
    return [create] { engine::Director::getInstance()->replaceScene(create()); };
}

std::function<void()> popups(const std::string& page) {
    return [page] { engine::Director::getInstance()->replaceScene(createPopupSample(page)); };
}

}  // namespace

std::span<const Screen> registeredScreens() {
    using enum Screen::Needs;
    static const std::vector<Screen> kScreens{
        {"SamplerCity", Content, scene(sampler::createCity)},
        {"SamplerHeadquarters", Content, scene(sampler::createHeadquarters)},
        {"SamplerWidgets", Content, scene(sampler::createWidgets)},
        {"ShaderEffects", Content, scene(createShaderSample)},
        {"InputWidgets", Content, scene(createInputSample)},
        {"ItemRows", Game, scene(createItemRowSample)},
        {"ItemRowsSpecial", Game, scene(createSpecialItemRowSample)},
        {"PopupSample", Content, popups("")},
        {"PopupAlert", Content, popups("PopupAlert")},
        {"PopupLongAlert", Content, popups("PopupLongAlert")},
        {"PopupConfirm", Content, popups("PopupConfirm")},
        {"PopupConfirmLeft", Content, popups("PopupConfirmLeft")},
        {"PopupEventWindow", Content, popups("PopupEventWindow")},
        {"PopupStack", Content, popups("PopupStack")},
        {"PopupCost", Content, popups("PopupCost")},
        {"PopupOutOfCoins", Content, popups("PopupOutOfCoins")},
        {"PopupToasts", Content, popups("PopupToasts")},
        {"PopupMessage", Content, popups("PopupMessage")},
        {"PopupGuide", Content, popups("PopupGuide")},
        {"PopupLord", Content, popups("PopupLord")},
        {"PopupReconnecting", Content, popups("PopupReconnecting")},
        {"PopupReconnectWindow", Content, popups("PopupReconnectWindow")},
        {"PopupExit", Content, popups("PopupExit")},
    };
    return kScreens;
}

}  // namespace test
