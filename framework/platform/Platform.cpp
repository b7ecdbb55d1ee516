/*
 * Sorts the running platform into path groups that overlap: on OSXEditor both isIPhone() and
 * isOSEditor() are true, so the order of a caller's tests matters.
 */
#include "Platform.h"
#include "engine/app/Application.h"

bool Platform::isAndroid() {
    return Application::platform() == RuntimePlatform::AndroidPlayer;
}

bool Platform::isIPhone() {
    auto p = Application::platform();
    return p == RuntimePlatform::IPhonePlayer || p == RuntimePlatform::OSXPlayer ||
           p == RuntimePlatform::OSXEditor;
}

bool Platform::isOSEditor() {
    return Application::platform() == RuntimePlatform::OSXEditor;
}

bool Platform::isWINEditor() {
    return Application::platform() == RuntimePlatform::WindowsEditor;
}
