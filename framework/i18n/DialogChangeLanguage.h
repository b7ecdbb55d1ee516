#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Color.h"
#include <memory>
#include <string>
#include <vector>

class Button;
class SceneObject;
class Text;
struct Sprite;

// The language picker: one button per interface language in a grid, the current one
// tinted; the language button shows the current flag and opens the picker. Lives on
// the scene object "DialogChangeLanguage", which stays active while the picker's body
// (two levels above the grid) is shown and hidden.
class DialogChangeLanguage : public Component {
  public:
    struct idioma {
        idioma(std::string id, std::string text)
            : idiomaID(std::move(id)), idiomaText(std::move(text)) {}
        std::string idiomaID;
        std::string idiomaText;
    };
    static inline const std::string OBJECT_NAME = "DialogChangeLanguage";

    Ref<Button> ButtonLanguage;
    Ref<SceneObject> gridLayout;
    Color colorActualLanguage = Color::white();
    Ref<Text> textIdioma;
    // One flag per entry of the language list, in its order.
    std::vector<std::shared_ptr<Sprite>> banderas;

    DialogChangeLanguage();

    void showDialog();
    void setFlag();
    // The fourteen languages, in button order.
    const std::vector<idioma>& languages() const { return idiomes; }
    const std::vector<Button*>& languageButtons() const { return buttons; }

    void onEnable() override;
    // The back key closes an open picker. Late, so the scene's back button has already
    // seen the picker open this frame and leaves the key alone.
    void onLateUpdate() override;

  private:
    void setButtonAction(const std::string& idioma);
    void setButtonsColor();
    void setButtonColor(Button& b, const std::string& idioma);
    SceneObject* body() const;

    std::vector<Button*> buttons;
    std::vector<idioma> idiomes;
};
