#pragma once

#include <functional>

#include "Engine/Widgets/TextInput.h"

namespace engine {

/// A layout's text input: bare text that wraps. A touch elsewhere ends the editing.
class TextField : public TextInput {
public:
    enum class EventType { Attached, Detached, Inserted, DeletedBackward };
    using EventCallback = std::function<void(TextField* sender, EventType type)>;

    CREATE_WITH_INIT(TextField)

    void setEventCallback(EventCallback callback) { callback_ = std::move(callback); }
    /// The panel around it: a touch there does not end the editing.
    void setContainer(Widget* container) { container_ = container; }

protected:
    Widget* makeBlank() const override { return create(); }
    void copyTiesFrom(const Widget& source) override;
    void onEditingBegan() override;
    void onEdited(bool inserted) override { report(inserted ? EventType::Inserted : EventType::DeletedBackward); }
    void onEditingEnded(Ending ending) override;

private:
    void report(EventType type);

    EventCallback callback_;
    Weak<Widget> container_;
    Ref<TouchListener> outsideTouches_;
};

}  // namespace engine
