// The menu-bar resources of modules. On the device a program carries its
// menu bars in its own file; here a module registers them under its
// handle before it creates a bar, and SHCreateMenuBar takes its buttons
// from the resource (module, id). The system's standard soft-key bar
// (id 18100 of "tapres.dll") is the shell's own.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace tess::device {

struct MenuBarEntry {
    int command = 0;
    std::u16string text;
};

struct MenuBarButton {
    int command = 0;
    std::u16string text;
    std::vector<MenuBarEntry> menu;  // a drop-down button's menu when not empty
};

class MenuBarResources {
  public:
    // Adds (or replaces) the bar `id` of `module`.
    static void add(HINSTANCE module, int id, std::vector<MenuBarButton> buttons);
    // The buttons of bar `id` of `module`; false when there is no such bar.
    static bool find(HINSTANCE module, int id, std::vector<MenuBarButton>& buttons);
};

}  // namespace tess::device
