/*
 * Builds the enciphered address of a reset-mail request from the stored balance server and the
 * device's language, and sends it outside the queue, with the outcome going only to the callback.
 */
#include "Classes/Logic/Account/ForgottenMail.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Plugin/Cipher.h"
#include "Classes/Plugin/VAZIZO.h"

namespace game::account {
namespace {

constexpr int32_t kMailConnectTimeout = 2;
constexpr int32_t kMailReadTimeout = 10;

/// A JSON string literal, quotes and escapes included.
std::string jsonString(const std::string& text) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer writer(buffer);
    // The length is passed along, so the text need not end at its first zero byte. The writer adds
    // the quotes and escapes: a"b becomes "a\"b", which cannot break out of its JSON value.
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace

std::string forgottenMailPayload(const std::string& email, const std::string& language) {
    return "{\"email\":" + jsonString(email) + ", \"language\":" + jsonString(language) + "}";
}

std::string forgottenMailUrl(const std::string& path, const std::string& email) {
    const LocalDataManager* local = LocalDataManager::getInstance();
    const std::string payload = forgottenMailPayload(email, VAZIZO::getInstance()->getLanguageCode());
    // Encoding comes after enciphering, so no character of the enciphered text can be read as part
    // of the query's syntax.
    return "http://" + local->getUserBalanceIp() + ":" + std::to_string(local->getUserBalanceHttpPort()) + path +
           "?p=" + VAZIZO::url_encode(aes_encrypt(payload));
}

void sendForgottenMail(const std::string& path, const std::string& email, engine::HttpClient::Callback onDone) {
    engine::HttpClient::getInstance()->sendImmediate(
        {.url = forgottenMailUrl(path, email), .connectTimeout = kMailConnectTimeout, .readTimeout = kMailReadTimeout},
        nullptr, std::move(onDone));
}

}  // namespace game::account
