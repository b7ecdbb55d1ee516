#pragma once
class Runtime;

// "GameScene": one question of the game with its countdown, answers and helps.
void buildGameScene(Runtime& rt);
