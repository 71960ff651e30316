// The one per-process object of a program built on the forms framework. It
// initialises COM, holds the instance handle every form window is created
// with, owns the active-object scheduler, names the window class that all
// the program's form windows share ("ZorurarClass_" + application name),
// and keeps a second start of the program from running beside the first:
// the second start hands its command line to the running instance and
// brings it forward.
//
// The single-instance check is serialised between processes by a named
// mutex (named after the class), taken in show_running_instance and held
// until the program has decided to run and its windows exist.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "common/scheduler/CActiveScheduler.h"

namespace tess {

class Application {
  public:
    // Ends the process with a fatal report when an Application exists.
    explicit Application(HINSTANCE instance);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The process's Application, or null.
    static Application* current();

    // True when another instance runs and has been handed `command_line`
    // (the program then exits).
    bool show_running_instance(const std::u16string& command_line,
                               const std::u16string& application_name);
    // Lets the next start check: releases and closes the mutex when held.
    void release_mutex();

    HINSTANCE instance() const { return instance_; }
    const std::u16string& class_name() const { return class_name_; }
    const std::u16string& application_name() const { return application_name_; }
    CActiveScheduler& scheduler() { return *scheduler_; }

  private:
    static BOOL CALLBACK enum_proc(HWND hwnd, LPARAM self);
    BOOL visit(HWND hwnd);

    HINSTANCE instance_;
    HANDLE mutex_ = nullptr;
    std::u16string class_name_;
    std::u16string application_name_;
    std::u16string command_line_;
    bool found_ = false;
    std::unique_ptr<CActiveScheduler> scheduler_;
};

}  // namespace tess
