#pragma once

class Runtime;

// The ads of the main scene: the run's interstitial pacer (made once, it survives scene
// changes), the consent flow that starts the ad SDK, the mediation start, and the
// banner at the bottom. The main scene is the one scene with a banner: it keeps the
// strip's height free at its bottom edge, while the game scene's answers and helps
// and the results' buttons fill their screens to the edges.
class MainSceneAds {
  public:
    static void build(Runtime& rt);
};
