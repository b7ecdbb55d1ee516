#pragma once
#include "engine/core/Component.h"
#include <string>

class Text;

// Gives a text widget the wording of one translation tag, refreshed on every enable
// and on a change of language.
class TextScript : public Component {
  public:
    std::string tagName;
    bool mayusculas = false;

    void onEnable() override { setLenguage(); }
    void setLenguage();
    void setTagName(const std::string& tagN);

    // The text widget on this object, else the first one below it among active children.
    static Text* findText(Component* c);

  private:
    std::string getText(const std::string& tag) const;
};
