/*
 * Builds the path from the id alone: 7 gives DollImage_7.
 */
#include "saves/PortraitPath.h"

#include "platform/Application.h"

std::string CouplePortraitPath(int coupleId) { return Application::PersistentFile("DollImage_" + std::to_string(coupleId)); }
