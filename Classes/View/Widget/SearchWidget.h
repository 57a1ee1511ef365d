#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/Widget/CreateNoThrow.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/Widget.h"

namespace engine {
class TextField;
class Touch;
}  // namespace engine

/// Hears what the player searches for. The search widget calls isUseDefaultErrorTips, the three Return operations
/// and doWhenClickCancel; the others are there for the screens that need them.
class SearchDelegate {
public:
    virtual ~SearchDelegate() = default;

    /// Whether a text that is too short shows the standard alert.
    virtual bool isUseDefaultErrorTips() { return true; }
    virtual void doWhenLessThanMinLetterNumReturn() {}
    virtual void doWhenMoreThanMaxLetterNumReturn() {}
    /// The text, trimmed of white space and emoji.
    virtual void doWhenEditBoxReturn(const std::string& text) = 0;
    virtual void doWhenLessThanMinLetterNum() {}
    virtual void doWhenMoreThanMaxLetterNum() {}
    virtual void doWhenEditBoxChange(const std::string& /*text*/) {}
    virtual void doWhenClickCancel() = 0;
};

/// A search line with a cancel button. A return checks the trimmed text against the lengths, in bytes, and tells the
/// delegate; a second return or cancel within the short wait replaces the first.
class SearchWidget : public engine::Widget, public engine::EditBoxDelegate {
public:
    /// Not owned: the delegate must outlive the widget.
    static SearchWidget* create(SearchDelegate* delegate, const std::string& placeholder, int32_t maxLength,
                                int32_t minLength);

    void reset();
    std::string getCurrentText() const;
    float getHeight() const;
    /// The height of the box as its layout draws it, before any widget is made.
    static float layoutHeight();
    /// Closes the host's input and the keyboard.
    void hideEditorBox();
    void showDefaultMinError();
    void showDefaultMaxError() {}
    /// The cancel button; says whether the touch was used.
    bool onClick(engine::Touch* touch);

    void editBoxReturn(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* /*box*/, const std::string& /*text*/) override {}
    void onExit() override;

private:
    enum Action : int32_t { kNone = 0, kReturn = 1, kCancel = 2 };

    template <class Node, class... Arguments>
    friend Node* createNoThrow(Arguments&&... arguments);
    bool init(SearchDelegate* delegate, const std::string& placeholder, int32_t maxLength, int32_t minLength);
    /// Runs the check once, a moment from now.
    void scheduleCheck(Action action);
    void check();

    engine::Widget* root_ = nullptr;
    engine::EditBox* editBox_ = nullptr;
    SearchDelegate* delegate_ = nullptr;
    engine::TextField* textField_ = nullptr;
    std::string placeholder_;
    int32_t minLength = 0;
    int32_t maxLength = 0;
    int32_t pendingAction = kNone;
};
