/*
 * Turns a name section of a form into an edit box and judges what is typed there. check() goes in
 * stages: the count of what is left, the two texts that need no request (empty and unchanged), the
 * local validator, then the server. The text sent is kept in checkedText, and onChecked() compares
 * it with the box before it believes the reply. The outcome lies in legal, changed and the two
 * marks, and onStateChanged tells the form to read the state again.
 */
#include "Classes/View/Alliance/AllianceNameCheck.h"

#include <algorithm>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/Alliance/AllianceValidators.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/TextField.h"

namespace {

using game::ui::Fill;

engine::Widget* nameTextPanel(engine::Widget* section) { return ui_get_child_widget(section, "Panel_text3"); }

}  // namespace

engine::EditBox* addAllianceNameBox(engine::Widget* section, engine::EditBoxDelegate* owner, const char* placeholder,
                                    int32_t maxLength) {
    if (!section) return nullptr;
    section->setEnabled(true);
    section->setTouchEnabled(true);
    section->setSwallowTouches(false);
    game::ui::fill(section, {Fill::hidden("Panel_text1"), Fill::hidden("Panel_text2"), Fill::shown("Panel_text3")});
    engine::TextField* field = ui_get_child_textfield(nameTextPanel(section), "TextField_40");
    if (!VERIFY(field)) return nullptr;
    engine::EditBox* box = createEditBox(field, owner, "ui_9patch_empty.png");
    if (!VERIFY(box)) return nullptr;
    box->setPlaceholder(tr(placeholder));
    box->setMaxLength(maxLength);
    box->setInputMode(engine::EditBox::InputMode::SingleLine);
    box->setInputFlag(engine::EditBox::InputFlag::InitialCapsSentence);
    box->setReturnKey(engine::EditBox::ReturnKey::Done);
    box->setName(field->getName());
    field->getParent()->addChild(box);
    return box;
}

// Both widgets are kept as plain pointers and not retained, so they have to outlive the checks
// made through this object.
void AllianceNameCheck::attach(engine::Widget* nameSection, engine::EditBox* nameBox, Rules fieldRules) {
    section = nameSection;
    box = nameBox;
    rules = std::move(fieldRules);
}

std::string AllianceNameCheck::text() const { return box ? box->getText() : ""; }

void AllianceNameCheck::showMarks(bool accepted, bool refused) {
    game::ui::fill(nameTextPanel(section), {Fill::shown("Image_19", accepted), Fill::shown("Image_20", refused)});
}

void AllianceNameCheck::check() {
    if (!section || !box) return;
    const std::string typed = box->getText();
    const auto used = static_cast<int32_t>(rules.count == Count::kBytes ? typed.size() : string_character_count(typed));
    // Never below 0: with a maxLength of 20, a text of 17 shows 3 and a text of 23 shows 0.
    // Counted in bytes, a letter outside ASCII uses up more than one.
    game::ui::fill(nameTextPanel(section), {Fill::text("Label_1", tr("135027", std::max(0, rules.maxLength - used)))});
    // Not legal until shown otherwise, so that a listener called below never reads the verdict on
    // the previous text.
    legal = false;
    changed = !typed.empty() && typed != rules.unchanged;
    if (typed.empty()) {
        showMarks(false, false);
        return onStateChanged();
    }
    if (!changed) {
        legal = true;
        showMarks(false, false);
        return onStateChanged();
    }
    // The form hears at once that the text is changed but not yet legal; a refusal by the
    // validator returns without a further call.
    onStateChanged();
    // Asked at every key: the marks show the answer, and a name being typed is no fault.
    const auto quietly = [](auto&& validator) {
        validator.setQuiet(true);
        return validator.validate();
    };
    const bool valid =
        rules.shortName ? quietly(AllianceShortNameValidator(typed)) : quietly(AllianceNameValidator(typed));
    if (!valid) return showMarks(false, true);
    engine::Widget* wait = ui_get_child_widget(nameTextPanel(section), "Panel_21");
    // While a request is out, the new text is not sent. With "Wolf" on its way and "Wolfs" in the
    // box, the reply for "Wolf" fails the comparison in onChecked, which runs check() again and so
    // sends "Wolfs".
    if (RequestingSprite::hasRequestingSprite(wait)) return;
    showMarks(false, false);
    const char* reply = rules.shortName ? note::kUiCheckAllianceShortNameOk : note::kUiCheckAllianceNameOk;
    RequestingSprite::addRequestingSprite(wait, {.reply = reply});
    checkedText = typed;
    rules.shortName ? AllianceManager::getInstance()->doCheckAllianceShortName(typed)
                    : AllianceManager::getInstance()->doCheckAllianceName(typed);
}

void AllianceNameCheck::onChecked(engine::Payload payload) {
    const ValueMap* reply = payload.as<ValueMap>();
    if (!section || !box || !reply || !containsKey(*reply, "legal")) return;
    // This has to come before check() below, which sends nothing while the wait mark stands.
    RequestingSprite::removeRequestingSprite(ui_get_child_widget(nameTextPanel(section), "Panel_21"));
    // An answer for a text that is no longer in the box says nothing of what is there now.
    if (box->getText() != checkedText || !changed) return check();
    legal = try_get_bool_value(*reply, "legal");
    showMarks(legal, !legal);
    onStateChanged();
}
