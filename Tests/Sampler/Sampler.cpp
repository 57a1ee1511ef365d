#include "Tests/Sampler/Sampler.h"

#include <fmt/format.h>

#include "Engine/Core/Log.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ListView.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/PageView.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"

using namespace engine;

namespace sampler {
namespace {

constexpr Color kPage = Color::hex(0x161D28), kPanel = Color::hex(0x2B3647), kWell = Color::hex(0x0C1118);
constexpr Color kGold = Color::hex(0xF7DE96), kAmber = Color::hex(0xC8963E), kGreen = Color::hex(0x4C9A45);
constexpr Color kInk = Color::hex(0xF2E8D0);
constexpr float kMargin = 16;
constexpr float kWidth = 608;

/// A disc, which stretches into a box with round corners.
Picture rounded(Color color, int32_t radius = 10) {
    const int32_t side = 2 * radius + 2;
    Image image(side, side);
    for (int32_t row = 0; row < side; ++row) {
        for (int32_t column = 0; column < side; ++column) {
            const float cover = radius + 1.5f - Vec2(column + 0.5, row + 0.5).distance(Vec2(side, side) / 2);
            image.setPixel(column, row, color.withAlpha(static_cast<uint8_t>(255 * std::clamp(cover, 0.0f, 1.0f))));
        }
    }
    const auto border = static_cast<float>(radius);
    return {SpriteFrame::createWithTexture(Texture::create(std::move(image))), Insets{border, border, border, border}};
}

template <class T>
T* place(Widget* parent, T* widget, const std::string& name, const Rect& box) {
    widget->setAnchorPoint(anchors::kBottomLeft);
    widget->setPosition(box.origin);
    widget->setContentSize(box.size);
    parent->addChild(widget, 0, name);
    return widget;
}

Text* addCaption(Widget* parent, const std::string& text, const Rect& box) {
    auto* caption = place(parent, Text::create(text, fonts::kBody, 24), "caption", box);
    caption->setTextColor(kInk);
    caption->setAlignment(TextAlign::Center);
    caption->setVerticalAlignment(TextVerticalAlign::Center);
    return caption;
}

Layout* makeCard(const std::string& text, Size size) {
    auto* card = Layout::create();
    card->setContentSize(size);
    card->setBackgroundPicture(rounded(kPanel));
    addCaption(card, text, {{}, size});
    return card;
}

void addButton(Widget* root) {
    auto* button = place(root, Button::create(), "button", {170, 960, 300, 70});
    button->setPictures(rounded(kGreen), {}, {});
    button->setTitleFontSize(26);
    button->setTitleText("Tap me");
    button->setTouchEnabled(true);
    button->setClickCallback([button, taps = std::make_shared<int32_t>()](Widget*) {
        button->setTitleText(fmt::format("Taps: {}", ++*taps));
        log("sampler: click %d", *taps);
    });
}

void addSlider(Widget* root) {
    auto* bar = place(root, LoadingBar::create(), "bar", {70, 830, 500, 24});
    bar->setPictures(rounded(kWell), rounded(kGreen));
    bar->setPercent(0);
    auto* slider = place(root, Slider::create(), "slider", {70, 890, 500, 14});
    slider->setPictures(rounded(kWell, 6), rounded(kAmber, 6), rounded(kGold, 18));
    slider->setEventCallback([bar](Slider* sender, Slider::EventType type) {
        bar->setPercent(static_cast<float>(sender->getPercent()));
        if (type == Slider::EventType::Released) log("sampler: slider %d", sender->getPercent());
    });
}

void addField(Widget* root) {
    auto* well = place(root, Layout::create(), "well", {kMargin, 730, kWidth, 64});
    well->setBackgroundPicture(rounded(kWell));
    auto* field = place(well, TextField::create(), "field", {kMargin, 0, kWidth - 2 * kMargin, 64});
    field->setFontSize(24);
    field->setTextColor(kInk);
    field->setVerticalAlignment(TextVerticalAlign::Center);
    field->setPlaceholder("Type here");
    field->setEventCallback(
        [](TextField* sender, TextField::EventType) { log("sampler: text \"%s\"", sender->getString().c_str()); });
}

void addScrollers(Widget* root) {
    auto* pages = place(root, PageView::create(), "pages", {kMargin, 540, kWidth, 170});
    for (int32_t page = 1; page <= 3; ++page) {
        pages->addPage(makeCard(fmt::format("Page {} of 3: swipe sideways", page), pages->getContentSize()));
    }
    auto* list = place(root, ListView::create(), "list", {kMargin, kMargin, kWidth, 504});
    list->setBounceEnabled(true);
    list->setScrollBarEnabled(true);
    list->setItemsMargin(10);
    for (int32_t row = 1; row <= 30; ++row) list->addChild(makeCard(fmt::format("Row {}", row), {kWidth, 70}));
}

Scene* createScene(const std::string& name) {
    auto* root = Layout::create();
    root->setContentSize(Director::kDefaultSize);
    root->setBackgroundColor(kPage);
    Text* title = addCaption(root, "Widget sampler", {kMargin, 1050, kWidth, 70});
    title->setStyle({.fontName = fonts::kTitle, .fontSize = 36, .color = kGold});
    addButton(root);
    addSlider(root);
    addField(root);
    addScrollers(root);

    for (Node* child : root->getChildren()) {
        static_cast<Widget*>(child)->setSticking(Stick::Start,
                                                 child->getName() == "list" ? Stick::Stretch : Stick::End);
    }
    root->setContentSize(Director::getInstance()->getVisibleSize());
    root->scheduleOnce("ready", 0, [](float) { log("sampler: ready"); });
    auto* scene = Scene::create();
    scene->addChild(root, 0, name);
    return scene;
}

}  // namespace

void useContent(const std::string& appFolder) { FileUtils::getInstance()->addSearchPath(appFolder); }

Scene* createCity() { return createScene("SamplerCity"); }
Scene* createHeadquarters() { return createScene("SamplerHeadquarters"); }
Scene* createWidgets() { return createScene("SamplerWidgets"); }

}  // namespace sampler
