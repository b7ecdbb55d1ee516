#pragma once
#include "Component.h"
#include "Ref.h"
#include "Vec2.h"
#include <memory>
#include <string>
#include <vector>

// A node of the scene tree: name, tag, active flag, transform (a rect in the 540 x 960
// canvas units for widgets), children and components. Parents own their children and
// components; everything else holds Refs.
class SceneObject {
  public:
    explicit SceneObject(std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    // Runs onEnable/onDisable on the components below whose active state changes.
    void setActive(bool active);

    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    SceneObject* createChild(const std::string& name);
    // Moves this object under newParent (nullptr: a root of the loaded scene).
    void setParent(SceneObject* newParent);
    // Child by path, "ImageBackground/Buttons/ButtonRateNow"; inactive ones included.
    SceneObject* findChild(const std::string& path) const;
    // "Root/Child/Grandchild".
    std::string path() const;
    int siblingIndex() const;
    void setAsLastSibling();

    // Transform. Position is the top-left corner relative to the parent's corner.
    Vec2 position;
    Vec2 size;
    Vec2 scale{1, 1};
    RectF worldRect() const;
    Vec2 worldScale() const;
    Vec2 worldPosition() const { return {worldRect().x, worldRect().y}; }
    void setRect(float x, float y, float w, float h) {
        position = {x, y};
        size = {w, h};
    }

    template <typename T, typename... Args> T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <typename T> T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // This object first, then its children depth first.
    template <typename T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : getComponents<T>())
            out.push_back(t);
        for (auto& ch : children_)
            ch->getComponentsInChildren<T>(out, includeInactive);
    }
    template <typename T> T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Whether the runtime has woken this object's tree (a loaded scene, not a
    // template being built).
    bool isLive() const { return live_; }
    bool isDestroyRequested() const { return destroyRequested_; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

  private:
    friend class Runtime;
    friend class Component;
    void attach(std::unique_ptr<Component> c);
    void setLive(bool live);

    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool live_ = false;
    bool destroyRequested_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

template <typename T> T* Component::getComponent() const {
    return object_ ? object_->getComponent<T>() : nullptr;
}
