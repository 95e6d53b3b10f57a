/*
 * Frees the calling thread's SDL thread-local storage through SDL_TLSCleanup.
 */
#include <SDL.h>

#include "platform/core/WorkerThread.h"

void WorkerThread::ReleaseThreadState() { SDL_TLSCleanup(); }
