#pragma once

#include <string>

#include "Classes/View/Widget/UIWidget.h"

namespace engine {
class Touch;
}

/// The text key of the name of a language, by its code; English for a code without a name.
std::string get_translation_language_id(const std::string& code);

/// The choice of the recommended alliances, by language (the player's, all, or English) and by what they excel in;
/// kept on the device and sent with the filtered recommendation request once the player confirms it.
class NewJoinAllianceFilterWidget : public UIWidget {
public:
    static NewJoinAllianceFilterWidget* create();

    /// Redraws the texts and check marks from the stored filter.
    void doUpdateFilter();
    /// A choice inside the panel; true when the touch lies on the panel.
    bool onClick(engine::Touch* touch);
    /// The confirm button: true when it was pressed, and the window then closes.
    bool onCloseClick(engine::Touch* touch);

private:
    template <class Node, class... Arguments>
    friend Node* createNoThrow(Arguments&&... arguments);
    bool init();
};
