#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Engine/Core/Lifeline.h"
#include "Engine/Core/Singleton.h"

namespace engine {

struct HttpLibrary;
struct HttpResponse;

enum class HttpMethod { Get, Post };

/// What to ask of a web server.
struct HttpRequest {
    /// http:// or https://; any other address fails.
    std::string url;
    HttpMethod method = HttpMethod::Get;
    std::string body;
    /// Lines such as "Accept: text/plain". One that is no header is not sent, but still comes back with the response.
    std::vector<std::string> headers;
    /// The caller's own label.
    std::string tag;
    /// Seconds for this request alone, in place of the client's settings; 0 keeps the setting.
    int32_t connectTimeout = 0;
    int32_t readTimeout = 0;
    /// Where the body that arrives is kept, written as writeFileAtomically() does, its folder made first, on the
    /// client's thread before the report: the main thread never waits for the disk. Empty for none. Only a body that
    /// `keeps` takes is written; without it, one that arrived whole with a status of 2xx.
    std::string fileTo;
    std::function<bool(const HttpResponse& arrived)> keeps;
};

/// How a request ended.
struct HttpResponse {
    /// The whole answer arrived, with a status of 2xx.
    bool isSucceeded() const { return error.empty() && status >= 200 && status < 300; }

    HttpRequest request;
    /// 0 if no server answered.
    int32_t status = 0;
    std::string body;
    /// Why the transfer failed; empty if it did not.
    std::string error;
    /// Whether the body is in the request's file, and if a write of it failed, why (an errno); 0 where none was tried.
    bool written = false;
    int writeError = 0;
};

/// Sends HTTP requests, from any thread, and reports on the main thread. Certificates are verified. Where the HTTP
/// library cannot be loaded, every request fails with the reason.
class HttpClient : public Singleton<HttpClient> {
public:
    using Callback = std::function<void(const HttpResponse& response)>;

    HttpClient();
    ~HttpClient();

    // Settings apply to the requests sent from now on.
    void setConnectTimeout(int32_t seconds);
    /// How long a server may stay silent.
    void setReadTimeout(int32_t seconds);
    /// The certificates to trust in place of the system's.
    void setCaFile(const std::string& path);

    /// Sends the request once the queued ones before it have ended. The callback is dropped if `owner` dies first.
    void send(HttpRequest request, const Tracked* owner = nullptr, Callback callback = {});
    /// The same, at once and beside the queue.
    void sendImmediate(HttpRequest request, const Tracked* owner = nullptr, Callback callback = {});

    /// The requests whose callbacks have not yet been handed to the main thread.
    int32_t getPendingCount() const { return pendingCount_; }

    /// Where the report of an ended request goes, on the client's thread: by default to the end of the main thread's
    /// next update. A test that replays a run may keep the reports and queue them there itself; `order` counts the
    /// requests in the order in which they were sent.
    struct Handover {
        std::function<void(uint64_t order, std::function<void()> report)> post;
    };
    static Handover& handover();

private:
    struct Settings {
        int32_t connectTimeout = 30;
        int32_t readTimeout = 60;
        std::string caFile;
    };
    class Transfer;
    using Transfers = std::deque<std::unique_ptr<Transfer>>;

    void submit(Transfers& line, HttpRequest request, const Tracked* owner, Callback callback);
    void run();
    void startWaiting(Transfers& running);
    void finishEnded(Transfers& running);
    void stop();

    std::string unavailable_;
    const HttpLibrary* curl_ = nullptr;
    std::mutex mutex_;
    Settings settings_;
    Transfers queued_;
    Transfers immediate_;
    std::atomic<int32_t> pendingCount_ = 0;
    uint64_t submitted_ = 0;
    std::atomic<bool> stopping_ = false;
    void* multi_ = nullptr;
    std::thread thread_;
};

/// Writes every byte but letters, digits and "-._~" as "%" and two upper-case hexadecimal digits.
std::string urlEncode(std::string_view text);
/// Undoes urlEncode(); a "%" without two digits stays.
std::string urlDecode(std::string_view text);

}  // namespace engine
