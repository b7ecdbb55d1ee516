#pragma once
#include "engine/core/Component.h"

// Keys 1 to 4 press buttonAnswer1 to buttonAnswer4, 5 the 50:50 and 6 the new question,
// exactly as a tap on them would, in
// every front end (a locked button ignores its key like it ignores the pointer).
class AnswerKeys : public Component {
  public:
    void onUpdate() override;
};
