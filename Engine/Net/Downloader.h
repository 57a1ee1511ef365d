#pragma once

#include <functional>
#include <string>

#include "Engine/Core/Lifeline.h"

namespace engine {

/// Fetches files over HTTP into the writable folder. Downloads that are still on their way end with it.
class Downloader : public Tracked {
public:
    /// Runs on the main thread; `error` is empty if the file was saved.
    using Callback = std::function<void(const std::string& fileName, const std::string& error)>;

    /// Saves the answer under the relative `fileName`, with any folders on the way. A failure leaves an older file be.
    void download(const std::string& url, const std::string& fileName, Callback callback);
};

}  // namespace engine
