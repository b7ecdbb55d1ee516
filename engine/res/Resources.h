#pragma once
#include "../ui/Sprite.h"
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class SceneObject;

// Packaged resources: templates (object trees built by a registered function),
// text resources (resources/NAME.txt) and sprites (art/NAME.svg or .png).
class Resources {
  public:
    using TemplateBuilder = std::function<void(SceneObject& root)>;

    static void registerTemplate(const std::string& name, TemplateBuilder builder);
    static bool hasTemplate(const std::string& name);
    // Builds the template detached, then places it under parent (nullptr: a root of
    // the loaded scene), so its components wake with every field already set.
    // An unknown name logs an error and returns nullptr.
    static SceneObject* instantiate(const std::string& name, SceneObject* parent = nullptr);

    // The text of resources/NAME.txt, or nothing when there is no such resource or it
    // is not UTF-8 text.
    static std::optional<std::string> loadText(const std::string& name);
    // A sprite by name; unknown names log a warning once and return nullptr.
    static std::shared_ptr<Sprite> sprite(const std::string& name);

    static void resetForTests();

  private:
    static inline std::map<std::string, TemplateBuilder> templates_;
    static inline std::map<std::string, std::shared_ptr<Sprite>> sprites_;
};
