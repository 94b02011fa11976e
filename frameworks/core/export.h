// MODULE_EXPORT marks the few symbols a module shows the host's loader: the entry and the
// module record. Everything else is built with hidden visibility.
#pragma once

#if defined(_WIN32)
#define MODULE_EXPORT __declspec(dllexport)
#else
#define MODULE_EXPORT __attribute__((visibility("default")))
#endif
