#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// Turns the points of the game just finished into zero to three stars and fills the
// three star images one after another, partial stars included. Runs by itself once per
// results screen: one second of waiting, the fill, then nothing.
class StarControler : public Component {
  public:
    // Filled images; the fill method is chosen here, the sprites by the scene.
    Ref<Image> star1, star2, star3;

    bool isStarsFilling = false;
    // The rating in stars (2.33 for 5000 points); negative below 24 points.
    float estrellesCompletades = 0;
    // Seconds one sweep of the fill parameter from 0 to 1 takes.
    float velocitatFill = 1;
    // The fill parameter; restarts from 0 each time a star becomes full.
    float timeDelta = 0;

    // ((log2(points + 1000) - 10) / 3.28) * 3: 0 at 24 points, one star from 1185,
    // two from 3662, three from 8947.
    static float ratingForPoints(int points);
    // 1 to 4 are the method numbers themselves, anything else horizontal.
    static Image::FillMethod getFillMethod(int r);

    void onStart() override;
    void onFixedStep() override;

  private:
    Sequence createStarEffect();
};
