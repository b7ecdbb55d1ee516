#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include <string>

// A component type with one instance: found in the loaded scenes or created on first
// use. Duplicates are an error of the scene; all of them go and a fresh one is made,
// since no copy can be trusted to hold the state the others expect.
//
//   class TextToSpeechZelvo : public Singleton<TextToSpeechZelvo> { ... };
template <typename T> class Singleton : public Component {
  public:
    static T* mInstance() {
        if (T* t = _mInstance.get()) return t;
        Runtime& rt = Runtime::instance();
        std::vector<T*> found;
        for (T* t : rt.findObjectsOfType<T>())
            if (t->sceneObject() && !t->sceneObject()->isDestroyRequested()) found.push_back(t);
        if (found.size() == 1) {
            _mInstance = found.front();
            return found.front();
        }
        if (found.size() > 1) {
            std::string name = found.front()->typeName();
            Log::error("You have more than one " + name +
                       " in the scene. You only need 1, it's a singleton!");
            for (T* t : found)
                rt.destroy(t->sceneObject());
        }
        SceneObject* o = rt.createObject("Singleton");
        T* fresh = o->addComponent<T>();
        o->setName(fresh->typeName());
        _mInstance = fresh;
        return fresh;
    }
    // Stores `value` when it is a T; anything else stores none.
    static void mInstance(Component* value) { _mInstance = dynamic_cast<T*>(value); }

  private:
    static inline Ref<T> _mInstance;
};
