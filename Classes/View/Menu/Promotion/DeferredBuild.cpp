#include "Classes/View/Menu/Promotion/DeferredBuild.h"

#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Sprite.h"

void DeferredBuild::refreshView(engine::Node* owner) {
    refreshPending = true;
    // A refresh while one is pending replaces the picture rather than leaving the first one turning for ever.
    game::ui::removeSpinner(loadingSprite);
    loadingSprite = game::ui::addSpinnerOn(owner);
}

bool DeferredBuild::update() {
    if (refreshPending) game::ui::turnSpinner(loadingSprite);
    if (!refreshPending) {
        done();
        return false;
    }
    return --refreshDelayFrames <= 0;
}

void DeferredBuild::done() {
    refreshPending = false;
    game::ui::removeSpinner(loadingSprite);
}
