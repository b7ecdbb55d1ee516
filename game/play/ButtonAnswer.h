#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Color.h"
#include <string>

class Image;
class Text;

// One of the four answer buttons: its label and its looks (normal, validate while it
// blinks, correct, incorrect, removed by the 50:50). It also knows whether it may be
// picked: a removed answer, or one locked while the chosen answer is revealed, never is,
// whatever the pointer, a key or a script does. The revealed looks carry a mark as well
// as a colour (a check on the right answer, a cross on a wrong pick), so the verdict
// does not rest on telling green from red.
class ButtonAnswer : public Component {
  public:
    Ref<Text> text;
    Ref<Image> mark; // hidden until the reveal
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
    // Locks the answer while the chosen one is revealed (setNormal opens it again).
    void lock();
    bool isRemoved() const { return removed_; }
    // Not removed, not locked and its button interactable.
    bool canBePicked() const;

  private:
    void setBackground(const Color& c);
    void setLabelColor(const Color& c);
    void showMark(const std::string& sprite);
    void setInteractable(bool on);
    bool removed_ = false;
    bool locked_ = false;
};
