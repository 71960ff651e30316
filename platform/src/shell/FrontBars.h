// The menu bars of this process follow the window in front: a bar shows
// while its window, or a window that window owns, is the device's
// foreground window, and hides while another program's window (or another
// top-level window of this one) is, so that the bar on the screen is
// always the front program's, as the device's shell keeps it. Called by
// the window code whenever the foreground moved, here or in another
// process; safe from any thread (each bar follows on its own thread).
#pragma once

namespace tess::platform {

void menu_bars_follow_foreground();

}  // namespace tess::platform
