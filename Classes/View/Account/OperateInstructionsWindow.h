#pragma once

#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Classes/View/Widget/UIWidget.h"

namespace engine {
class Widget;
}

/// What the account and security functions do: a paragraph, seven numbered points and a closing paragraph, each as
/// high as its wrapped text.
class OperateInstructionsScrollLayer : public ScrollLayer {
public:
    static constexpr char kParagraphLayout[] = "new/register_new_16_1";
    static constexpr char kPointLayout[] = "new/register_new_15_1";
    static constexpr float kViewHeight = 700;
    static constexpr float kTopMargin = 60;
    static constexpr float kBottomMargin = 30;
    static constexpr float kWidth = 640;

    static OperateInstructionsScrollLayer* create() { return createScreen<OperateInstructionsScrollLayer>(); }

    bool init();
    bool onClick(engine::Touch*) override { return false; }
    void addItem(int32_t number, const std::string& key);
    /// Fits the named text of the widget to the key's text, and moves what follows down by the growth; returns it.
    float setMultilineText(engine::Widget* widget, const std::string& name, const std::string& key);

    engine::Widget* getHeader() const { return header; }
    engine::Widget* getFooter() const { return footer; }
    float getNextTop() const { return nextTop; }

private:
    /// A widget of the layout from the pool, hung by its top-left corner at `nextTop`.
    engine::Widget* addBlock(const char* layout);

    engine::Widget* header = nullptr;
    engine::Widget* footer = nullptr;
    float nextTop = 0;
};

/// The window of the account screen that explains its functions.
class OperateInstructionsWindow : public UIWidget {
public:
    static constexpr char kLayout[] = "new/register_new_14_1";

    static OperateInstructionsWindow* create() { return createScreen<OperateInstructionsWindow>(); }

    bool init();
    /// The close button closes the host.
    bool canBeClosed(engine::Touch* touch) const;

    OperateInstructionsScrollLayer* getList() const { return list; }

private:
    engine::Widget* root = nullptr;
    OperateInstructionsScrollLayer* list = nullptr;
};
