// The menu-bar resource ids of the program, in two pools of five: 117-121
// for bars without soft keys, 1117-1121 for bars with them. A Pocket PC
// menu manager takes the last id of its pool when it builds its bar and
// gives it back when it goes, so at most five forms of each style have a
// bar at once; a sixth is a programming error and ends the program.
#pragma once

namespace tess::skin {

class MenuIdPools {
  public:
    static constexpr int kFirstPlain = 117;
    static constexpr int kFirstSoftKeys = 1117;
    static constexpr int kPoolSize = 5;

    // The last id of the pool; the fatal report when it is empty.
    static int take(bool soft_keys);
    static void give_back(bool soft_keys, int id);
    // The pools as at program start, and the program's menu-bar resources
    // registered with the platform for the application's module.
    static void reset();
    static void register_resources();
};

}  // namespace tess::skin
