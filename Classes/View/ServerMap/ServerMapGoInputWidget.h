#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/Widget/FieldEditBoxWidget.h"

namespace engine {
class Widget;
}  // namespace engine

/// The number field of the go-to windows: a numeric edit box laid over one text field of the host layout.
class ServerMapGoInputWidget : public FieldEditBoxWidget {
public:
    /// The most digits that a kingdom number has.
    static constexpr int32_t kMaxDigits = 5;

    static ServerMapGoInputWidget* create(engine::Widget* host);

protected:
    template <class Node, class... Arguments>
    friend Node* createNoThrow(Arguments&&... arguments);
    ServerMapGoInputWidget() = default;
    bool init(engine::Widget* host);
    bool init(engine::Widget* host, const std::string& textFieldName);
};
