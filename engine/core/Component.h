#pragma once
#include "Ref.h"
#include "Sequence.h"
#include <memory>
#include <string>

class SceneObject;
class Graphic;
class MeshModifier;

// Behaviour attached to a scene object. The runtime calls the virtual steps at fixed
// moments; see Runtime.h for the exact order.
class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onFixedStep() {}
    virtual void onLateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onQuit() {}

    SceneObject* sceneObject() const { return object_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    bool isActiveAndEnabled() const;
    // Class name without namespaces, as shown by the script's dump.
    std::string typeName() const;

    template <typename T> T* getComponent() const;
    // What the renderer asks of every component in every frame, answered without a
    // dynamic_cast (which costs more than the rest of its survey).
    virtual Graphic* asGraphic() { return nullptr; }
    virtual MeshModifier* asMeshModifier() { return nullptr; }

    // Runs the sequence up to its first wait; the runtime resumes it after that.
    void startSequence(Sequence s);
    void stopAllSequences();

    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

  private:
    friend class SceneObject;
    friend class Runtime;
    SceneObject* object_ = nullptr;
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
    bool enabled_ = true;
    bool created_ = false;      // onCreate has run
    bool enabledState_ = false; // onEnable ran without a matching onDisable
    bool started_ = false;
    bool destroyed_ = false;
};
