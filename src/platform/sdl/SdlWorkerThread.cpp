/*
 * Frees the SDL thread-local storage of the thread calling it.
 */
#include <SDL.h>

#include "platform/WorkerThread.h"

void WorkerThread::ReleaseThreadState() { SDL_TLSCleanup(); }
