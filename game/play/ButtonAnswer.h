#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Color.h"
#include <string>

class Text;

// One of the four answer buttons: its label and its looks (normal, validate while it
// blinks, correct, incorrect, removed by the 50:50).
class ButtonAnswer : public Component {
  public:
    Ref<Text> text;
    Color colorCorrect;
    Color colorIncorrect;
    Color colorValidate;
    Color colorNormal;
    Color colorInteractable;

    void setNormal();
    void setNormalInteractable();
    void setValidate();
    void setCorrect();
    void setINCorrect();
    void setColorInteractable();
    void setText(const std::string& t);

  private:
    void setBackground(const Color& c);
    void setLabelColor(const std::string& hex);
    void setInteractable(bool on);
};
