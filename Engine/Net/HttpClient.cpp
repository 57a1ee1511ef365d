#include "Engine/Net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <climits>

#include "Engine/Core/Scheduler.h"

namespace engine {
namespace {

constexpr size_t kMaxBodyBytes = size_t{256} << 20;
constexpr long kMaxRedirects = 5;
constexpr int kIdleWaitMs = 1000;

bool isHeader(const std::string& line) {
    return line.find(':') != std::string::npos && line.find_first_of("\r\n") == std::string::npos;
}

size_t appendToBody(char* bytes, size_t, size_t count, void* target) {
    auto& body = *static_cast<std::string*>(target);
    if (count > kMaxBodyBytes - body.size()) return 0;
    body.append(bytes, count);
    return count;
}

std::string takeText(char* text, size_t size) {
    std::string copy = text ? std::string(text, size) : "";
    curl_free(text);
    return copy;
}

}  // namespace

/// One request, from being sent until it has ended.
class HttpClient::Transfer {
public:
    Transfer(HttpRequest request, const Settings& settings, bool queued, uint64_t order, Lifeline owner,
             Callback callback)
        : response_{std::move(request)},
          queued_(queued),
          order_(order),
          owner_(std::move(owner)),
          callback_(std::move(callback)) {
        set(CURLOPT_URL, response_.request.url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_REDIR_PROTOCOLS_STR, response_.request.url.starts_with("https:") ? "https" : "http,https");
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, kMaxRedirects);
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_ACCEPT_ENCODING, "");
        const HttpRequest& asked = response_.request;
        set(CURLOPT_CONNECTTIMEOUT, long{asked.connectTimeout > 0 ? asked.connectTimeout : settings.connectTimeout});
        set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        set(CURLOPT_LOW_SPEED_TIME, long{asked.readTimeout > 0 ? asked.readTimeout : settings.readTimeout});
        set(CURLOPT_WRITEFUNCTION, appendToBody);
        set(CURLOPT_WRITEDATA, &response_.body);
        if (!settings.caFile.empty()) set(CURLOPT_CAINFO, settings.caFile.c_str());
        if (response_.request.method == HttpMethod::Post) {
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(response_.request.body.size()));
            set(CURLOPT_POSTFIELDS, response_.request.body.data());
        }
        for (const std::string& line : response_.request.headers) {
            if (isHeader(line)) headers_ = curl_slist_append(headers_, line.c_str());
        }
        set(CURLOPT_HTTPHEADER, headers_);
        // A proxy that the environment names could never reach a server on this device.
        if (!getenv("no_proxy") && !getenv("NO_PROXY")) set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    }

    ~Transfer() {
        curl_easy_cleanup(handle_);
        curl_slist_free_all(headers_);
    }

    CURL* getHandle() const { return handle_; }
    bool isQueued() const { return queued_; }

    void report(CURLcode result) {
        long status = 0;
        curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
        response_.status = static_cast<int32_t>(status);
        if (result != CURLE_OK) response_.error = curl_easy_strerror(result);
        if (!callback_) return;
        auto task = [owner = owner_, callback = std::exchange(callback_, {}), response = std::move(response_)] {
            if (owner.isAlive()) callback(response);
        };
        if (const auto& post = handover().post) return post(order_, std::move(task));
        Scheduler::getInstance()->runOnMainThread(std::move(task));
    }

private:
    template <class Value>
    void set(CURLoption option, Value value) {
        curl_easy_setopt(handle_, option, value);
    }

    HttpResponse response_;
    bool queued_ = false;
    uint64_t order_ = 0;
    Lifeline owner_;
    Callback callback_;
    CURL* handle_ = curl_easy_init();
    curl_slist* headers_ = nullptr;
};

HttpClient::Handover& HttpClient::handover() { return processState<Handover>(); }

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { run(); });
    onShutDown([] {
        if (HttpClient* client = findInstance()) client->stop();
    });
}

HttpClient::~HttpClient() {
    stop();
    queued_.clear();
    immediate_.clear();
    curl_multi_cleanup(multi_);
    curl_global_cleanup();
}

void HttpClient::setConnectTimeout(int32_t seconds) {
    std::lock_guard lock(mutex_);
    settings_.connectTimeout = seconds;
}

void HttpClient::setReadTimeout(int32_t seconds) {
    std::lock_guard lock(mutex_);
    settings_.readTimeout = seconds;
}

void HttpClient::setCaFile(const std::string& path) {
    std::lock_guard lock(mutex_);
    settings_.caFile = path;
}

void HttpClient::send(HttpRequest request, const Tracked* owner, Callback callback) {
    submit(queued_, std::move(request), owner, std::move(callback));
}

void HttpClient::sendImmediate(HttpRequest request, const Tracked* owner, Callback callback) {
    submit(immediate_, std::move(request), owner, std::move(callback));
}

void HttpClient::submit(Transfers& line, HttpRequest request, const Tracked* owner, Callback callback) {
    std::lock_guard lock(mutex_);
    line.push_back(std::make_unique<Transfer>(std::move(request), settings_, &line == &queued_, ++submitted_,
                                              owner ? owner->lifeline() : Lifeline(), std::move(callback)));
    ++pendingCount_;
    curl_multi_wakeup(multi_);
}

void HttpClient::run() {
    Transfers running;
    while (!stopping_) {
        int active = 0;
        curl_multi_perform(multi_, &active);
        finishEnded(running);
        startWaiting(running);
        curl_multi_poll(multi_, nullptr, 0, kIdleWaitMs, nullptr);
    }
    for (const auto& transfer : running) curl_multi_remove_handle(multi_, transfer->getHandle());
}

void HttpClient::startWaiting(Transfers& running) {
    const auto startFirst = [&](Transfers& line) {
        curl_multi_add_handle(multi_, line.front()->getHandle());
        running.push_back(std::move(line.front()));
        line.pop_front();
    };
    std::lock_guard lock(mutex_);
    while (!immediate_.empty()) startFirst(immediate_);
    const bool queueIsBusy = std::any_of(running.begin(), running.end(), [](auto& each) { return each->isQueued(); });
    if (!queueIsBusy && !queued_.empty()) startFirst(queued_);
}

void HttpClient::finishEnded(Transfers& running) {
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        const CURLcode result = message->data.result;
        const auto ended = std::find_if(running.begin(), running.end(),
                                        [&](auto& each) { return each->getHandle() == message->easy_handle; });
        curl_multi_remove_handle(multi_, (*ended)->getHandle());
        (*ended)->report(result);
        running.erase(ended);
        --pendingCount_;
    }
}

void HttpClient::stop() {
    if (stopping_.exchange(true)) return;
    curl_multi_wakeup(multi_);
    thread_.join();
}

std::string urlEncode(std::string_view text) {
    if (text.empty() || text.size() > INT_MAX) return "";
    char* encoded = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    return takeText(encoded, encoded ? std::string_view(encoded).size() : 0);
}

std::string urlDecode(std::string_view text) {
    if (text.empty() || text.size() > INT_MAX) return "";
    int size = 0;
    char* decoded = curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &size);
    return takeText(decoded, static_cast<size_t>(size));
}

}  // namespace engine
