#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

/// Shows one of four panels with its button group and its shadow group (a
/// for panels 1 to 3, b for panel 4), for binding to buttons.
class PanelSwitch : public platform::Component {
 public:
  platform::GameObject* panel_01 = nullptr;
  platform::GameObject* panel_02 = nullptr;
  platform::GameObject* panel_03 = nullptr;
  platform::GameObject* panel_04 = nullptr;
  platform::GameObject* panel_shadows_a = nullptr;
  platform::GameObject* panel_shadows_b = nullptr;
  platform::GameObject* panel_buttons_01 = nullptr;
  platform::GameObject* panel_buttons_02 = nullptr;
  platform::GameObject* panel_buttons_03 = nullptr;
  platform::GameObject* panel_buttons_04 = nullptr;

  void SwitchPanel_01() { Show(1); }
  void SwitchPanel_02() { Show(2); }
  void SwitchPanel_03() { Show(3); }
  void SwitchPanel_04() { Show(4); }

 private:
  void Show(int panel);
};
