/*
 * Builds three demo scenes from layouts and wires their named widgets to scene changes, a dialog
 * and log lines. Each create function loads a root, attaches callbacks through link, onClick and
 * child, and ends in show, which wraps the root in a scene. Navigation goes through pointers to
 * the create functions, so a scene is built anew at every visit and keeps nothing from the last
 * one. useContent has to run before them, because the layouts are found through the search path it
 * adds.
 */
#include "Tests/Sampler/Sampler.h"

#include <fmt/format.h>

#include <sstream>

#include "Engine/Core/Log.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/Image.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/LayoutReader.h"
#include "Engine/Widgets/ListView.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"
#include "Secrets.h"

using namespace engine;

namespace sampler {
namespace {

constexpr int32_t kRowCount = 30;

using Texts = std::unordered_map<std::string, std::string>;

// Expects one key=text pair per line. Only the first '=' splits, so "a=b=c" stores "b=c" under
// "a"; a repeated key keeps its last text, and an unreadable file gives an empty map.
Texts readTexts(const std::string& file) {
    Texts texts;
    std::istringstream lines(FileUtils::getInstance()->readRequired(file).value_or(""));
    for (std::string key, text; std::getline(lines, key, '=') && std::getline(lines, text);) texts[key] = text;
    return texts;
}

/// A missing layout or child is a fault; a blank one stands in, so that the rest still shows.
Widget* load(const std::string& layout) {
    Widget* root = LayoutReader::getInstance()->read("ui/sampler/" + layout + ".csb");
    return root ? root : Widget::create();
}

template <class T = Widget>
T* child(Widget* root, const char* name) {
    if (T* found = root->findWidget<T>(name)) return found;
    fault("missing child %s in layout %s", name, std::string(root->getLayoutFile()).c_str());
    return T::create();
}

// Touch is switched on here because the name may belong to a picture, such as Image_headquarters,
// and not only to a button.
void onClick(Widget* root, const char* name, std::function<void()> action) {
    Widget* widget = child(root, name);
    widget->setTouchEnabled(true);
    widget->setClickCallback([action = std::move(action)](Widget*) { action(); });
}

// The target scene is created at the click, not while wiring, so city and headquarters can link to
// each other without building each other endlessly.
void link(Widget* root, const char* name, Scene* (*create)()) {
    onClick(root, name, [create] { Director::getInstance()->replaceScene(create()); });
}

void linkMenu(Widget* root) {
    link(root, "Button_world", createCity);
    for (const char* name : {"Button_quests", "Button_items", "Button_alliance", "Button_mail", "Button_more"}) {
        link(root, name, createWidgets);
    }
}

void openDialog(Widget* screen) {
    Widget* dialog = load("dialog");
    dialog->setTouchEnabled(true);  // so that nothing under it is touched
    screen->addChild(dialog, 0, "SamplerDialog");
    for (const char* name : {"Button_close", "Button_cancel", "Button_ok"}) {
        // Capturing the bare name pointer is fine because it points to a string literal, which
        // outlives the loop. All three buttons close the dialog and differ only in the logged
        // name.
        onClick(dialog, name, [dialog, name] {
            log("sampler: dialog %s", name);
            dialog->removeFromParent();
        });
    }
}

Scene* show(Widget* root, const char* name) {
    auto* scene = Scene::create();
    scene->addChild(root, 0, name);
    // The callback keeps the pointer, so name must be a string literal or live as long as the
    // scene.
    root->scheduleOnce("ready", 0, [name](float) { log("sampler: ready %s", name); });
    return scene;
}

void countTaps(Widget* root) {
    // The count sits behind a shared pointer so that copies of the callback share it and the const
    // lambda can still raise it. It rises before it is formatted, so the first tap shows "Taps:
    // 1".
    onClick(root, "button", [button = child<Button>(root, "button"), taps = std::make_shared<int32_t>()] {
        button->setTitleText(fmt::format("Taps: {}", ++*taps));
        log("sampler: click %d", *taps);
    });
}

void fillList(ListView* list) {
    list->setScrollBarEnabled(true);
    for (int32_t number = 1; number <= kRowCount; ++number) {
        Widget* row = load("row");
        row->setName(fmt::format("Row_{}", number));
        child<Text>(row, "Label_title")->setString(fmt::format("Row {}", number));
        list->pushBackCustomItem(row);
    }
}

}  // namespace

void useContent(const std::string& appFolder) {
    // The path must be added before readTexts below looks for the language file.
    FileUtils::getInstance()->addSearchPath(appFolder);
    Image::setTextureKey(secrets::kTextureKey);
    // The translator owns its copy of the texts. A key without a text is reported and returned as
    // it is, so the screen shows the key.
    LayoutReader::getInstance()->setTranslator([texts = readTexts("language/en.properties")](const std::string& key) {
        if (const auto found = texts.find(key); found != texts.end()) return found->second;
        fault("missing text %s", key.c_str());
        return key;
    });
}

Scene* createCity() {
    Widget* root = load("city");
    link(root, "Image_headquarters", createHeadquarters);
    link(root, "Button_free", createHeadquarters);
    linkMenu(root);
    return show(root, "SamplerCity");
}

Scene* createHeadquarters() {
    Widget* root = load("headquarters");
    link(root, "Button_back", createCity);
    link(root, "Button_upgrade", createCity);
    link(root, "Button_more_stone", createWidgets);
    onClick(root, "Button_finish", [root] { openDialog(root); });
    linkMenu(root);
    return show(root, "SamplerHeadquarters");
}

Scene* createWidgets() {
    Widget* root = load("widgets");
    link(root, "Button_back", createCity);
    onClick(root, "Button_dialog", [root] { openDialog(root); });
    countTaps(root);
    child<Slider>(root, "slider")
        ->setEventCallback([bar = child<LoadingBar>(root, "bar")](Slider* sender, Slider::EventType type) {
            bar->setPercent(static_cast<float>(sender->getPercent()));
            // The bar follows every slider event, but only the release is logged, so one drag
            // leaves one line.
            if (type == Slider::EventType::Released) log("sampler: slider %d", sender->getPercent());
        });
    child<TextField>(root, "field")->setEventCallback([](TextField* sender, TextField::EventType) {
        log("sampler: text \"%s\"", sender->getString().c_str());
    });
    fillList(child<ListView>(root, "list"));
    return show(root, "SamplerWidgets");
}

}  // namespace sampler
