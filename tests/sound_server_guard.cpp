// Makes a test process fail when Qt's connection to the sound server is closed.
//
// Qt's media framework closes it in its own clean-up at the end of a process, from
// the thread that ends the process, while the thread that serves the connection
// may at that moment be handing over an answer of the server: now and then the
// process crashes on its way out. The program ends before that clean-up, and so
// must every process of the tests; nothing else closes the connection while the
// server runs. Linked into the test programs that play sounds, which export it so
// that Qt's calls reach it.

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

struct pa_context;
struct pa_mainloop_api;

namespace {

std::atomic<pa_context*> qtConnection{nullptr};

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" pa_context* pa_context_new(pa_mainloop_api* api, const char* name) {
    using New = pa_context* (*)(pa_mainloop_api*, const char*);
    static const auto next = Next<New>("pa_context_new");
    pa_context* context = next(api, name);
    if (name != nullptr && std::strncmp(name, "QtPulseAudio", 12) == 0) {
        qtConnection = context;
    }
    return context;
}

extern "C" void pa_context_disconnect(pa_context* context) {
    using Disconnect = void (*)(pa_context*);
    static const auto next = Next<Disconnect>("pa_context_disconnect");
    if (context != nullptr && context == qtConnection) {
        std::fputs("Qt's connection to the sound server was closed while its thread ran\n", stderr);
        std::abort();
    }
    next(context);
}
