#pragma once

class Runtime;

// Builds "FinishGameScene", the results screen after the tenth question: the theme's
// colour and picture, points, best score and cup, three stars, the verdict, the coin
// packet flying into the counter, the seven themes' best scores and the buttons
// leaderboard, achievements, share and next; the back key returns to "MainScene".
void buildFinishGameScene(Runtime& rt);
