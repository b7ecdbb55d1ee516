/*
 * Passes messages on to the runtime's log while isDebug is set and drops them otherwise, with
 * colour tags around warnings and errors.
 */
#include "Logs.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

void Logs::info(const std::string& txt) {
    if (isDebug) Log::info(txt);
}

void Logs::debug(const std::string& txt) {
    if (isDebug) Log::info(txt);
}

void Logs::warn(const std::string& txt) {
    if (isDebug) Log::warning("<color=orange>" + txt + "</color>");
}

void Logs::error(const std::string& txt) {
    if (isDebug) Log::error("<color=red>" + txt + "</color>");
}

void Logs::exception(const std::exception& e, const SceneObject* ob) {
    if (!isDebug) return;
    std::string text = e.what();
    if (ob) text += " (object " + ob->path() + ")";
    Log::exception(text);
}

void Logs::exception(const std::exception& e, const Component* ob) {
    // A null component, or one without a scene object, is logged without a path.
    exception(e, ob ? ob->sceneObject() : static_cast<const SceneObject*>(nullptr));
}
