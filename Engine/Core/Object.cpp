#include "Engine/Core/Object.h"

namespace engine {
namespace {

/// All pools of one thread, as one stack: the innermost pool owns the objects from `start` on.
struct PoolStack {
    std::vector<const Object*> objects;
    size_t start = 0;

    ~PoolStack() { drain(); }

    void drain() {
        // A destructor may autorelease further objects, so the size is read afresh each time.
        while (objects.size() > start) {
            const Object* object = objects.back();
            objects.pop_back();
            object->release();
        }
    }
};

thread_local PoolStack pools;

}  // namespace

void Object::autorelease() const { pools.objects.push_back(this); }

ReleasePool::ReleasePool() : outerStart_(std::exchange(pools.start, pools.objects.size())) {}

ReleasePool::~ReleasePool() {
    pools.drain();
    pools.start = outerStart_;
}

void ReleasePool::drain() { pools.drain(); }

}  // namespace engine
