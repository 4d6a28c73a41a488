#pragma once

// KELVO_TEST_SANITIZED is defined where the test runs under the address or thread sanitizer: GCC
// names a sanitizer by a macro, clang by a feature. Tests that limit the address space or that
// run fewer generated cases there ask for it.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KELVO_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KELVO_TEST_SANITIZED 1
#endif
#endif
