/*
 * Sets every panel, shadow and button group on each call, so the result never depends on the panel
 * shown before; null objects are skipped.
 */
#include "shell/panel_switch.h"

namespace {
void Set(platform::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void PanelSwitch::Show(int panel) {
  Set(panel_01, panel == 1);
  Set(panel_02, panel == 2);
  Set(panel_03, panel == 3);
  Set(panel_04, panel == 4);
  Set(panel_shadows_a, panel != 4);
  Set(panel_shadows_b, panel == 4);
  Set(panel_buttons_01, panel == 1);
  Set(panel_buttons_02, panel == 2);
  Set(panel_buttons_03, panel == 3);
  Set(panel_buttons_04, panel == 4);
}
