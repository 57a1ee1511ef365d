#pragma once

#include <cstdint>

/// How many requests have been sent or queued so far. Comparing it around a call tells whether the call sent one,
/// or whether its checks refused.
uint64_t sentRequestCount();
