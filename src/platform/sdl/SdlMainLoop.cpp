/*
 * Logs how many milliseconds after launch a named step was presented, in builds outside
 * Emscripten.
 */
#ifndef __EMSCRIPTEN__
#include <string>

#include "platform/Log.h"
#include "platform/MainLoop.h"

void LaunchMilestone(const char* what, int millisecondsSinceLaunch) {
    Log::Info(std::string(what) + " presented " + std::to_string(millisecondsSinceLaunch) + " ms after launch");
}
#endif
