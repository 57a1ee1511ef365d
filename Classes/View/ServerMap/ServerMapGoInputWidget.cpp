/*
 * Lays a numeric edit box over a text field of the host layout; `create` leads to the short
 * `init`, which supplies the default field name to the longer one.
 */
#include "Classes/View/ServerMap/ServerMapGoInputWidget.h"

#include "Classes/View/Widget/CreateNoThrow.h"

namespace {

constexpr char kTextField[] = "TextField_16";
constexpr char kBackground[] = "ui_9p_01.png";
constexpr engine::Size kFieldSize{120, 50};

}  // namespace

ServerMapGoInputWidget* ServerMapGoInputWidget::create(engine::Widget* host) {
    return createNoThrow<ServerMapGoInputWidget>(host);
}

bool ServerMapGoInputWidget::init(engine::Widget* host) { return init(host, kTextField); }

bool ServerMapGoInputWidget::init(engine::Widget* host, const std::string& textFieldName) {
    // With five digits at most, the largest number that can be typed is 99999, which fits the
    // `int32_t` that the go-to window parses it into.
    return initField(host, textFieldName,
                     {.fieldSize = kFieldSize,
                      .frame = kBackground,
                      .inputMode = engine::EditBox::InputMode::Numeric,
                      .maxLength = kMaxDigits,
                      .besideField = true});
}
