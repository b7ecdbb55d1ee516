#include "GameScenes.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void registerGameScenes() {
    Runtime::instance().registerScene("MainScene", [](Runtime& rt) {
        SceneObject* canvas = rt.createObject("Canvas");
        canvas->addComponent<Canvas>();
        canvas->setRect(0, 0, 540, 960);
        auto* bg = canvas->addComponent<Image>();
        bg->color = Color::rgb(0x1F, 0x2A, 0x4D);
        SceneObject* title = canvas->createChild("Title");
        title->setRect(24, 120, 492, 80);
        auto* t = title->addComponent<Text>();
        t->text = "Marlune Quiz";
        t->fontSize = 40;
    });
}
