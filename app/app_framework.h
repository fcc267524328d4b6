// A small application framework: one static application object whose
// instance initialisation runs the program's whole life. The entry point
// registers the process for restart with the system's restart manager
// (restart only: no recovery, autosave or reopening of files), then calls
// InitInstance; when it returns false the process ends with the exit code
// the program left.
#pragma once

#include <windows.h>

namespace corvane {

class CApplicationBase {
  public:
    CApplicationBase();
    virtual ~CApplicationBase();
    CApplicationBase(const CApplicationBase&) = delete;
    CApplicationBase& operator=(const CApplicationBase&) = delete;

    // The one application object of the process.
    static CApplicationBase* Current();

    HINSTANCE Instance() const { return instance_; }

    // Called by the entry point.
    int Run(HINSTANCE instance);

  protected:
    // The program's life. The base registers the restart support.
    virtual bool InitInstance();

    void SetExitCode(int code) { exitCode_ = code; }

  private:
    HINSTANCE instance_ = nullptr;
    int exitCode_ = 0;
};

}  // namespace corvane
