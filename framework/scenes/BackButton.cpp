#include "BackButton.h"
#include "SceneManagerZelvo.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEvents.h"

void BackButton::DoBack() {
    if (!isQuitOnBack) {
        // A scene left empty in the editor still goes somewhere sensible.
        SceneManagerZelvo::openSceneStatic(scene.empty() ? SceneManagerZelvo::MainScene : scene);
        return;
    }
    if (!Application::isEditor()) Application::quit();
}

void BackButton::onStart() {
    if (Button* b = ButtonBack.get()) {
        Ref<BackButton> self(this);
        b->addListener([self] {
            if (BackButton* back = self.get()) back->DoBack();
        });
    }
}

void BackButton::onUpdate() {
    // An overlay on top (an advertisement, a games-service screen) takes the key itself.
    if (Input::getKeyDown(Key::Escape) && !UiEvents::modalOpen()) DoBack();
}
