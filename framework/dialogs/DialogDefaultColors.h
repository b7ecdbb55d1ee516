#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Color.h"
#include "framework/ui/Style.h"

// The five colours every dialog shares. It sits on the container two levels above each
// dialog body (container / dialog / "Body"), where DialogDefault finds it.
class DialogDefaultColors : public Component {
  public:
    Color colorBackgroundTransparent = Style::DIALOG_SHADE; // the body: shade over the scene
    Color colorBackground = Style::DIALOG_PANEL;            // the panel "ImageBackground"
    Color colorTexts = Style::DIALOG_TEXT;                  // every text of the dialog
    Color colorButtons = Style::DIALOG_BUTTON;              // every button but grid buttons
    Color colorButtonsText = Style::DIALOG_BUTTON_TEXT;     // their captions
};
