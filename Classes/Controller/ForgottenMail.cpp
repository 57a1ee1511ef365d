/*
 * Packs the mail address and the current language into one enciphered query parameter, sends it
 * through the HTTP client and turns the reply into one of two UI notifications. The caller names
 * both notifications in advance. The function itself returns nothing, so the outcome arrives only
 * through the notification queue.
 */
#include "Classes/Controller/ForgottenMail.h"

#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Plugin/Cipher.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Engine/Net/HttpClient.h"

namespace game::account {
namespace {

constexpr int32_t kHttpOk = 200;
constexpr int32_t kConnectSeconds = 2;
constexpr int32_t kReadSeconds = 10;

}  // namespace

void sendForgottenMailRequest(const std::string& path, const std::string& email, const std::string& ok,
                              const std::string& error) {
    const LocalDataManager& local = *LocalDataManager::getInstance();
    const ValueMap payload = {{"email", Value(email)}, {"language", Value(VAZIZO::getInstance()->getLanguageCode())}};
    // URL encoding comes last, so that whatever characters the cipher's text holds reach the
    // server as the one value of "p".
    const std::string query = VAZIZO::url_encode(aes_encrypt(RapidJSONUtil::getJsonString(payload)));
    engine::HttpRequest request{
        .url = "http://" + local.getUserBalanceIp() + ":" + std::to_string(local.getUserBalanceHttpPort()) + path +
               "?p=" + query,
        .connectTimeout = kConnectSeconds,
        .readTimeout = kReadSeconds,
    };
    // The names are captured by copy, because the caller's strings may be gone when the reply
    // comes.
    engine::HttpClient::getInstance()->sendImmediate(
        std::move(request), nullptr, [ok, error](const engine::HttpResponse& response) {
            MTNotificationQueue& queue = *MTNotificationQueue::getInstance();
            // A reported error counts as failure even beside status 200.
            if (response.status != kHttpOk || !response.error.empty()) return queue.postUINotification(error);
            const Value body = RapidJSONUtil::getValueFromJsonString(response.body);
            const ValueMap answer = body.isMap() ? body.asValueMap() : ValueMap();
            queue.postUINotification(ok, &answer);
        });
}

}  // namespace game::account
