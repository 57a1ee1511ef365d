/*
 * Puts texts, pictures and states onto named widgets, one text at a time or as a whole table. Text
 * and key lines go through showText, which looks its widget up itself, while the other kinds share
 * one lookup in fill. The caller's place travels along as `where`, so that a failed check names
 * the calling code, and a failure skips just its own line of the table.
 */
#include "Classes/View/Toolkit/Fill.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Text.h"

namespace game::ui {
namespace {

/// A failed check of the caller's place, named as the checks of its own file are.
bool verify(bool ok, const CodePlace& where) {
    if (ok) return true;
    const std::string_view path = where.file;
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is kept;
    // "a/b/Row.cpp" gives "Row.cpp".
    const std::string file(path.substr(path.find_last_of('/') + 1));
    return logFailedCheck(file.c_str(), where.function, where.line);
}

}  // namespace

void showText(engine::Widget* parent, std::string_view name, const std::string& text, CodePlace where) {
    engine::Widget* widget = getWidget(parent, name);
    if (!verify(widget, where)) return;
    widget->setVisible(true);
    if (auto* label = dynamic_cast<engine::Text*>(widget)) return writeText(label, text);
    // The check comes before the title is read, as the cast gives null for a widget that is
    // neither text nor button.
    if (auto* button = dynamic_cast<engine::Button*>(widget); verify(button, where) && button->getTitleText() != text) {
        button->setTitleText(text);
    }
}

void fill(engine::Widget* parent, std::initializer_list<Fill> table, CodePlace where) {
    for (const Fill& line : table) {
        switch (line.kind) {
            case Fill::Kind::Key: showText(parent, line.name, tr(line.value), where); continue;
            case Fill::Kind::Text: showText(parent, line.name, line.value, where); continue;
            default: break;
        }
        engine::Widget* widget = getWidget(parent, line.name);
        if (!verify(widget, where)) continue;
        if (line.kind == Fill::Kind::Image) {
            setImage(parent, line.name, line.value);
        } else if (line.kind == Fill::Kind::Shown) {
            widget->setVisible(line.on);
        } else if (line.kind == Fill::Kind::Bright) {
            widget->setBright(line.on);
        } else if (auto* bar = dynamic_cast<engine::LoadingBar*>(widget); verify(bar, where)) {
            bar->setPercent(line.number);
        }
    }
}

}  // namespace game::ui
