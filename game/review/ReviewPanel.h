#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <string>
#include <vector>

class Text;
class SceneObject;

// The answer review over the results screen: one row per stored answer of the last game
// (question, the pick, the right answer, points and seconds, a time-out or help mark).
// Escape or Enter closes it, as the close button does.
class ReviewPanel : public Component {
  public:
    struct Row {
        Ref<SceneObject> root;
        Ref<Text> question, pick, right, score, timeOut, help;
    };
    std::vector<Row> rows;
    Ref<Text> empty;

    void open();
    void close();
    void onUpdate() override;

    // "{a}" or "{n}" in a translated pattern replaced by `value`.
    static std::string fill(std::string pattern, const std::string& key, const std::string& value);
};
