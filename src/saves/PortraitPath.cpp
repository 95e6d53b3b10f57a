/*
 * Names one portrait file per couple: id 7 gives DollImage_7.
 */
#include "saves/PortraitPath.h"

#include "platform/core/Application.h"

std::string CouplePortraitPath(int coupleId) { return Application::PersistentFile("DollImage_" + std::to_string(coupleId)); }
