#include "Engine/Net/HttpClient.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "Engine/Core/Scheduler.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Net/HttpLibrary.h"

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

bool isUnreserved(char letter) {
    return (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') || (letter >= '0' && letter <= '9') ||
           letter == '-' || letter == '.' || letter == '_' || letter == '~';
}

int hexValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

/// Writes the body into the file that the request names, if it is to be kept.
void keepBody(HttpResponse& response) {
    const HttpRequest& asked = response.request;
    if (asked.fileTo.empty() || !(asked.keeps ? asked.keeps(response) : response.isSucceeded())) return;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(asked.fileTo).parent_path(), ignored);
    response.written = writeFileAtomically(asked.fileTo, response.body);
    response.writeError = response.written ? 0 : errno;
}

/// Hands the response to the callback on the main thread, unless its owner has gone by then.
void deliver(uint64_t order, Lifeline owner, HttpClient::Callback callback, HttpResponse response) {
    if (!callback) return;
    auto task = [owner = std::move(owner), callback = std::move(callback), response = std::move(response)] {
        if (owner.isAlive()) callback(response);
    };
    if (const auto& post = HttpClient::handover().post) return post(order, std::move(task));
    Scheduler::getInstance()->runOnMainThread(std::move(task));
}

}  // namespace

/// One request, from being sent until it has ended.
class HttpClient::Transfer {
public:
    Transfer(const HttpLibrary& curl, HttpRequest request, const Settings& settings, bool queued, uint64_t order,
             Lifeline owner, Callback callback)
        : curl_(curl),
          response_{std::move(request)},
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
            if (isHeader(line)) headers_ = curl_.curl_slist_append(headers_, line.c_str());
        }
        set(CURLOPT_HTTPHEADER, headers_);
        // A proxy that the environment names could never reach a server on this device.
        if (!getenv("no_proxy") && !getenv("NO_PROXY")) set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    }

    ~Transfer() {
        curl_.curl_easy_cleanup(handle_);
        curl_.curl_slist_free_all(headers_);
    }

    CURL* getHandle() const { return handle_; }
    bool isQueued() const { return queued_; }

    void report(CURLcode result) {
        long status = 0;
        curl_.curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
        response_.status = static_cast<int32_t>(status);
        if (result != CURLE_OK) response_.error = curl_.curl_easy_strerror(result);
        keepBody(response_);
        deliver(order_, owner_, std::exchange(callback_, {}), std::move(response_));
    }

private:
    template <class Value>
    void set(CURLoption option, Value value) {
        curl_.curl_easy_setopt(handle_, option, value);
    }

    const HttpLibrary& curl_;
    HttpResponse response_;
    bool queued_ = false;
    uint64_t order_ = 0;
    Lifeline owner_;
    Callback callback_;
    CURL* handle_ = curl_.curl_easy_init();
    curl_slist* headers_ = nullptr;
};

HttpClient::Handover& HttpClient::handover() { return processState<Handover>(); }

HttpClient::HttpClient() : curl_(HttpLibrary::load(unavailable_)) {
    if (!curl_) return;
    curl_->curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_->curl_multi_init();
    thread_ = std::thread([this] { run(); });
    onShutDown([] {
        if (HttpClient* client = findInstance()) client->stop();
    });
}

HttpClient::~HttpClient() {
    stop();
    if (!curl_) return;
    queued_.clear();
    immediate_.clear();
    curl_->curl_multi_cleanup(multi_);
    curl_->curl_global_cleanup();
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
    Lifeline lifeline = owner ? owner->lifeline() : Lifeline();
    if (!curl_) {
        HttpResponse failed{.request = std::move(request), .error = unavailable_};
        return deliver(++submitted_, std::move(lifeline), std::move(callback), std::move(failed));
    }
    line.push_back(std::make_unique<Transfer>(*curl_, std::move(request), settings_, &line == &queued_, ++submitted_,
                                              std::move(lifeline), std::move(callback)));
    ++pendingCount_;
    curl_->curl_multi_wakeup(multi_);
}

void HttpClient::run() {
    Transfers running;
    while (!stopping_) {
        int active = 0;
        curl_->curl_multi_perform(multi_, &active);
        finishEnded(running);
        startWaiting(running);
        curl_->curl_multi_poll(multi_, nullptr, 0, kIdleWaitMs, nullptr);
    }
    for (const auto& transfer : running) curl_->curl_multi_remove_handle(multi_, transfer->getHandle());
}

void HttpClient::startWaiting(Transfers& running) {
    const auto startFirst = [&](Transfers& line) {
        curl_->curl_multi_add_handle(multi_, line.front()->getHandle());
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
    while (const CURLMsg* message = curl_->curl_multi_info_read(multi_, &left)) {
        const CURLcode result = message->data.result;
        const auto ended = std::find_if(running.begin(), running.end(),
                                        [&](auto& each) { return each->getHandle() == message->easy_handle; });
        curl_->curl_multi_remove_handle(multi_, (*ended)->getHandle());
        (*ended)->report(result);
        running.erase(ended);
        --pendingCount_;
    }
}

void HttpClient::stop() {
    if (!curl_ || stopping_.exchange(true)) return;
    curl_->curl_multi_wakeup(multi_);
    thread_.join();
}

std::string urlEncode(std::string_view text) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char letter : text) {
        if (isUnreserved(letter)) {
            encoded += letter;
            continue;
        }
        const auto byte = static_cast<unsigned char>(letter);
        encoded += {'%', kDigits[byte >> 4], kDigits[byte & 0xf]};
    }
    return encoded;
}

std::string urlDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        const int high = text[at] == '%' && at + 2 < text.size() ? hexValue(text[at + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[at + 2]) : -1;
        if (low < 0) {
            decoded += text[at];
            continue;
        }
        decoded += static_cast<char>(high << 4 | low);
        at += 2;
    }
    return decoded;
}

}  // namespace engine
