// A modeless dialog made from a dialog template resource: the small part of
// a framework dialog class the program needs. Subclasses answer the
// initialisation and the messages they want; everything else gets the
// system's default dialog processing.
#pragma once

#include <windows.h>

namespace corvane {

class ModelessDialog {
  public:
    ModelessDialog() = default;
    virtual ~ModelessDialog();
    ModelessDialog(const ModelessDialog&) = delete;
    ModelessDialog& operator=(const ModelessDialog&) = delete;

    // Creates the dialog from template templateId of module; runs
    // OnInitDialog before it returns. false when no window was made.
    bool Create(HINSTANCE module, WORD templateId, HWND parent);

    HWND GetHwnd() const { return hwnd_; }

  protected:
    // The result tells the system whether to set the default focus.
    virtual BOOL OnInitDialog() { return TRUE; }
    // A message of the dialog; true when it is answered with result, false
    // for the default processing.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;

  private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
};

}  // namespace corvane
