#pragma once
#include "engine/core/Component.h"
#include <string>
#include <vector>

// Builds one line from several translation tags, taken afresh on every enable.
class TextScriptNew : public Component {
  public:
    std::vector<std::string> tagsName;
    bool mayusculas = false;
    bool espacios = true;

    void onEnable() override { setLenguage(); }
    void setLenguage();

  private:
    std::string getText(const std::string& tag) const;
};
