#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CanvasFinish;
class Image;
class Text;

// One theme tile of the results screen: the theme's picture and colour and its best
// score in the current language.
class FinishPointsTemes : public Component {
  public:
    Ref<CanvasFinish> canvasFinish; // gives the pictures and colours
    Ref<Image> imageFons;           // tinted with the theme colour
    Ref<Image> imageTema;
    Ref<Text> t;
    int tema = 7;

    void onStart() override;
};
