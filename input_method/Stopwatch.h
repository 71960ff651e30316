// Elapsed time in seconds on the system tick count, which is what every
// timing rule of the keyboard is measured with (and what a test moves with
// the virtual clock).
#pragma once

namespace tess::input_method {

class Stopwatch {
  public:
    Stopwatch() { start(); }

    void start();
    double elapsed() const;
    // The elapsed seconds, and the watch starts again.
    double restart();

  private:
    double start_ms_ = 0;
};

}  // namespace tess::input_method
