#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>

namespace sylvo::test {

// Runs work on a thread with the given stack size and waits for it; false
// when the thread could not be started.
inline bool runWithStack(size_t stackBytes, std::function<void()> work) {
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return false;
    pthread_attr_setstacksize(&attr, stackBytes);
    pthread_t thread;
    auto body = [](void* arg) -> void* {
        (*static_cast<std::function<void()>*>(arg))();
        return nullptr;
    };
    const bool started = pthread_create(&thread, &attr, body, &work) == 0;
    pthread_attr_destroy(&attr);
    if (started) pthread_join(thread, nullptr);
    return started;
}

// The stack that the deep-graph tests run on: 1 MB in the normal build; the
// address sanitizer's guard zones need more.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr size_t kTestStack = 16u << 20;
#else
inline constexpr size_t kTestStack = 1u << 20;
#endif

}  // namespace sylvo::test
