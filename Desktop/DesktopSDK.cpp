#include "Desktop/DesktopSDK.h"

#include <fmt/format.h>

#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Plugin/Cipher.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Desktop/ProfileCipher.h"
#include "Engine/Core/Log.h"
#include "Engine/Files/FileUtils.h"

namespace desktop {
namespace {

constexpr size_t kTokenBytes = 8;

/// A head and shoulders: a PNG of 32 by 32 pixels, in Base64.
constexpr char kPortrait[] =
    "iVBORw0KGgoAAAANSUhEUgAAACAAAAAgAQMAAABJtOi3AAAABlBMVEU0Tm7i0Kob6xFLAAAASUlEQVR42mNgwA+YDwAJ/g9AQv4HkLD/Q5AAqw"
    "PrAOsFA8YGmET9PyDx/z9Q6P//Bgbm//8PMLD///+Agf///w9IhPz//z/ABAAYjiqpXG7hYAAAAABJRU5ErkJggg==";

}  // namespace

DesktopSDK::DesktopSDK(std::shared_ptr<ServiceRecord> record, Text locale, std::string purchases)
    : record_(std::move(record)), purchasesFile_(std::move(purchases)) {
    const std::vector<std::string> codes = string_split(locale.substr(0, locale.find_first_of(".@")), "_");
    if (codes[0].size() >= 2 && codes[0] != "POSIX") language_ = codes[0];
    if (codes.size() > 1) country_ = codes[1];
}

void DesktopSDK::initWhenAppStarts() { VAZIZO::getInstance()->onGooglePlayInitSuccess(); }

void DesktopSDK::initWhenGameStarted() {
    ValueVector purchases;
    {
        std::lock_guard lock(purchasesMutex_);
        purchases = kept();
    }
    for (const Value& purchase : purchases) confirm(purchase.asValueMap());
}

void DesktopSDK::startPayment(Text id, Text productId, Text push, Text deviceUid, Text userId, double price,
                              int32_t subscription) {
    record_->add("startPayment", {id, productId, push, deviceUid, userId, price, subscription});
    const std::string token = secureRandomHex(kTokenBytes);
    const std::string orderId = "TEST." + token;
    const std::string data = RapidJSONUtil::getJsonString(ValueMap{{"orderId", orderId},
                                                                   {"productId", productId},
                                                                   {"purchaseTime", client_timestamp()},
                                                                   {"purchaseToken", token}});
    const ValueMap purchase{{"orderid", orderId},
                            {"msg", data},
                            {"sign", "test-store"},
                            {"type", subscription ? "subs" : "inapp"},
                            {"token", token}};
    {
        std::lock_guard lock(purchasesMutex_);
        ValueVector purchases = kept();
        purchases.emplace_back(purchase);
        keep(purchases);
    }
    confirm(purchase);
}

void DesktopSDK::finishPayment(Text orderId, int32_t flag) {
    record_->add("finishPayment", {orderId, flag});
    std::lock_guard lock(purchasesMutex_);
    ValueVector purchases = kept();
    std::erase_if(purchases, [&](const Value& purchase) { return purchase["orderid"].asString() == orderId; });
    keep(purchases);
}

void DesktopSDK::confirm(const ValueMap& purchase) {
    const auto text = [&](const char* key) { return try_get_string_value(purchase, key); };
    VAZIZO::getInstance()->onGooglePlayPaymentSuccess(text("orderid"), text("msg"), text("sign"), text("type"),
                                                      text("token"));
}

ValueVector DesktopSDK::kept() const {
    if (purchasesFile_.empty()) return {};
    const Value purchases = RapidJSONUtil::getValueFromJsonString(engine::readWholeFile(purchasesFile_).value_or(""));
    return purchases.isVector() ? purchases.asValueVector() : ValueVector{};
}

void DesktopSDK::keep(const ValueVector& purchases) {
    if (!purchasesFile_.empty() &&
        !engine::writeFileAtomically(purchasesFile_, RapidJSONUtil::getJsonString(purchases)))
        engine::log("the test store cannot keep its purchases in %s", purchasesFile_.c_str());
}

void DesktopSDK::openPhoto(Text request) {
    record_->add("openPhoto", {request});
    const std::string id = fmt::format("{}_{}", request.substr(0, request.find('|')), client_timestamp());
    // A phone's picker keeps the picture where the game's pictures are, under the name that it reports.
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    if (!folder.empty() && engine::FileUtils::getInstance()->createDirectory(folder + "image"))
        engine::FileUtils::getInstance()->write(folder + "image/" + id + ".png", base64_decode(kPortrait));
    MTNotificationQueue::getInstance()->postNotification("pick_photo", {{"id", id}, {"base64", kPortrait}});
}

}  // namespace desktop
