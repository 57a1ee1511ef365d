#include "Classes/View/Recharge/PurchaseButtons.h"

#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Scene/Node.h"

namespace game::store {

void buyFrom(engine::Node* button, const std::string& productId, const std::function<void()>& buy) {
    if (!button || RequestingSprite::hasRequestingSprite(button)) return;
    // A purchase that a new session took up again has no mark until the button shows it.
    if (!VAZIZO::getInstance()->isPurchaseUnderWay(productId)) buy();
    showPurchase(button, productId);
}

void showPurchase(engine::Node* button, const std::string& productId) {
    if (!button) return;
    const bool underWay = VAZIZO::getInstance()->isPurchaseUnderWay(productId);
    const BusyNotifications* wait = RequestingSprite::waitOf(button);
    const bool ownMark = wait && wait->reply == note::kUiPurchaseEnded && wait->target == productId;
    if (ownMark == underWay) return;
    // A mark of another product's purchase, left on a reused row, goes; so does this one's once it has ended.
    if (wait && wait->reply == note::kUiPurchaseEnded) RequestingSprite::removeRequestingSprite(button);
    if (!underWay || RequestingSprite::hasRequestingSprite(button)) return;
    RequestingSprite::addRequestingSprite(
        button, {.reply = note::kUiPurchaseEnded, .targetKey = "product_id", .target = productId, .lasting = true});
}

}  // namespace game::store
