#include "Resources.h"
#include "../app/Application.h"
#include "../core/Runtime.h"
#include "../log/Log.h"
#include "engine/text/Utf8.h"
#include <filesystem>
#include <fstream>
#include <iterator>

void Resources::registerTemplate(const std::string& name, TemplateBuilder builder) {
    templates_[name] = std::move(builder);
}

bool Resources::hasTemplate(const std::string& name) {
    return templates_.count(name) > 0;
}

SceneObject* Resources::instantiate(const std::string& name, SceneObject* parent) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        Log::error("Template '" + name +
                   "' is not registered; register it with "
                   "Resources::registerTemplate before instantiating it.");
        return nullptr;
    }
    // Built under an inactive holder that is not yet live, then moved into place.
    Runtime& rt = Runtime::instance();
    SceneObject* root = rt.createObject(name);
    bool wasLive = root->isLive();
    if (wasLive) {
        // A live root would wake each component as it is added; build it asleep.
        root->setActive(false);
    }
    it->second(*root);
    if (parent) root->setParent(parent);
    if (wasLive) root->setActive(true);
    return root;
}

std::optional<std::string> Resources::loadText(const std::string& name) {
    std::string path = Application::packageDataPath() + "/resources/" + name + ".txt";
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // A NUL byte would cut the text short wherever it is handed on as a C string.
    if (!Utf8::isValid(text) || text.find('\0') != std::string::npos) {
        Log::error("Resource '" + name + "' is not UTF-8 text");
        return std::nullopt;
    }
    return text;
}

std::shared_ptr<Sprite> Resources::sprite(const std::string& name) {
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second;
    std::shared_ptr<Sprite> s;
    for (const char* ext : {".svg", ".png"}) {
        std::string path = Application::packageDataPath() + "/art/" + name + ext;
        if (std::filesystem::exists(path)) {
            s = std::make_shared<Sprite>();
            s->name = name;
            s->path = path;
            break;
        }
    }
    if (!s) Log::warning("Sprite '" + name + "' not found in the packaged art");
    sprites_[name] = s;
    return s;
}

void Resources::resetForTests() {
    templates_.clear();
    sprites_.clear();
}
