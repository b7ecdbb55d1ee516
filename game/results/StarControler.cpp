#include "StarControler.h"
#include "engine/core/GameClock.h"
#include "engine/core/SceneObject.h"
#include "framework/log/Logs.h"
#include "framework/util/Random.h"
#include "game/state/GamePref.h"
#include <algorithm>
#include <cmath>

float StarControler::ratingForPoints(int points) {
    // Single precision throughout except the logarithm, so the thresholds fall on the
    // same points whatever the platform's float maths.
    float x = static_cast<float>(static_cast<double>(points) + 1000.0);
    float l = static_cast<float>(std::log2(static_cast<double>(x)));
    return ((l - 10.f) / 3.28f) * 3.f;
}

Image::FillMethod StarControler::getFillMethod(int r) {
    switch (r) {
    case 1:
        return Image::FillMethod::Vertical;
    case 2:
        return Image::FillMethod::Radial90;
    case 3:
        return Image::FillMethod::Radial180;
    case 4:
        return Image::FillMethod::Radial360;
    default:
        return Image::FillMethod::Horizontal;
    }
}

void StarControler::onStart() {
    // r never reaches 4: radial 360 is never drawn, the other four equally often.
    Image::FillMethod method = getFillMethod(Random::between(0, 3));
    for (Image* s : {star1.get(), star2.get(), star3.get()}) {
        if (!s) {
            Logs::warn("StarControler: a star image is missing on " +
                       (sceneObject() ? sceneObject()->name() : std::string("?")));
            continue;
        }
        s->type = Image::Type::Filled;
        s->fillMethod = method;
        s->setFillAmount(0);
    }
    startSequence(createStarEffect());
}

Sequence StarControler::createStarEffect() {
    estrellesCompletades = ratingForPoints(GamePref::getPoints());
    co_await waitSeconds(1);
    // Nothing fills at a rating of zero or below, nor without one (a stored score under
    // -1000 has no logarithm): a clamped fill never equals a negative rating, so the
    // fill would never stop, and a NaN would reach the image.
    isStarsFilling = estrellesCompletades > 0;
}

void StarControler::onFixedStep() {
    if (!isStarsFilling) return;
    Image* s1 = star1.get();
    Image* s2 = star2.get();
    Image* s3 = star3.get();
    if (!s1 || !s2 || !s3) {
        isStarsFilling = false; // nothing to fill; already reported in onStart
        return;
    }
    // A zero or negative speed setting would divide by zero: fill at once instead.
    timeDelta +=
        velocitatFill > 0 ? static_cast<float>(GameClock::FIXED_STEP) / velocitatFill : 1.f;
    float u = std::clamp(timeDelta, 0.f, 1.f);
    // Each star rises in proportion to what it will finally hold; a star that ends
    // partly filled is the last one and stops the animation when u reaches 1.
    if (s1->fillAmount() < 1) {
        float r1 = estrellesCompletades;
        s1->setFillAmount(u * r1);
        if (s1->fillAmount() == 1) timeDelta = 0;
        if (s1->fillAmount() == r1) isStarsFilling = false;
    } else if (s2->fillAmount() < 1) {
        float r2 = estrellesCompletades - 1;
        s2->setFillAmount(u * r2);
        if (s2->fillAmount() == 1) timeDelta = 0;
        if (s2->fillAmount() == r2) isStarsFilling = false;
    } else {
        float r3 = estrellesCompletades - 2;
        s3->setFillAmount(u * r3);
        if (s3->fillAmount() == 1 || s3->fillAmount() == r3) isStarsFilling = false;
    }
}
