#pragma once

#include <string>

#include "Classes/Controller/WorldController.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Window/AbstractWindowWidget.h"

/// The question window of the title flow: a title, one question and its two answers.
class KingdomTitleQuestionWindow : public AbstractWindowWidget {
public:
    static constexpr char kLayout[] = "new/king_war_6_1";

    bool init();

protected:
    /// The question, with the two lords' or the lord's and the title's names.
    void ask(const std::string& key, const std::string& first, const std::string& second);
    bool closes(engine::Touch* touch) const;
    bool confirms(engine::Touch* touch) const;
};

/// Asks whether a title goes to the chosen lord, in place of its holder if it has one, and bestows it.
class WorldGrantKingdomTitleWindow : public KingdomTitleQuestionWindow {
public:
    static WorldGrantKingdomTitleWindow* create() { return createScreen<WorldGrantKingdomTitleWindow>(); }

    /// The tapped title with its holder, and the chosen lord with the title's data.
    void showWindow(const KingdomCityTitleInfo& current, const KingdomCityTitleInfo& chosen);
    bool onClickAndClose(engine::Touch* touch) override;

    const KingdomCityTitleInfo& getCurrent() const { return current; }
    const KingdomCityTitleInfo& getChosen() const { return chosen; }

private:
    KingdomCityTitleInfo current;
    KingdomCityTitleInfo chosen;
};

/// Asks whether a title is taken from its holder, and takes it.
class WorldRevokeKingdomTitleWindow : public KingdomTitleQuestionWindow {
public:
    static WorldRevokeKingdomTitleWindow* create() { return createScreen<WorldRevokeKingdomTitleWindow>(); }

    void showWindow(const KingdomCityTitleInfo& current);
    bool onClickAndClose(engine::Touch* touch) override;

    const KingdomCityTitleInfo& getCurrent() const { return current; }

private:
    KingdomCityTitleInfo current;
};
