#pragma once
#include "engine/app/Application.h"
#include "framework/os/OsBridge.h"
#include <memory>

// The OS bridge for a platform: the recording phone stand-ins for the Android and
// iPhone paths, the desktop bridge for everything else.
std::unique_ptr<OsBridge> makeOsBridge(RuntimePlatform platform);
