/*
 * Maps app events to and from their names through one table, so both directions agree, and runs a
 * client without a window by calling Iterate back to back until it returns false.
 */
#include "platform/core/MainLoop.h"

#include <chrono>
#include <iterator>

namespace {
struct NamedEvent {
    AppEvent event;
    const char* name;
};
constexpr NamedEvent kEventNames[] = {
    {AppEvent::WillEnterBackground, "background"},
    {AppEvent::DidEnterForeground, "foreground"},
    {AppEvent::FocusLost, "focus-lost"},
    {AppEvent::FocusGained, "focus-gained"},
    {AppEvent::Minimised, "minimised"},
    {AppEvent::Restored, "restored"},
    {AppEvent::Exposed, "exposed"},
    {AppEvent::Terminating, "terminating"},
};
}  // namespace

const char* AppEventName(AppEvent e) {
    for (const auto& n : kEventNames)
        if (n.event == e) return n.name;
    return "?";
}

bool AppEventFromName(const std::string& name, AppEvent& out) {
    for (const auto& n : kEventNames)
        if (name == n.name) {
            out = n.event;
            return true;
        }
    return false;
}

int HeadlessLoop::Run(LoopClient& client) {
    // Times count from the start of this run on a clock that can't step back, so Iterate sees
    // values from about 0 that don't decrease.
    const auto start = std::chrono::steady_clock::now();
    while (client.Iterate(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count())) {}
    return client.Quit();
}
