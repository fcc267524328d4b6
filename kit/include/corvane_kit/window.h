#pragma once
// A Win32 window as an object: registers its class (or a super class of an
// existing one) under the names the derived class gives, routes every message to
// HandleMessage, and calls OnFinalMessage after the last one.
#include <windows.h>

class CWindowWnd {
  public:
    CWindowWnd();
    virtual ~CWindowWnd();
    CWindowWnd(const CWindowWnd&) = delete;
    CWindowWnd& operator=(const CWindowWnd&) = delete;

    HWND GetHWND() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // Creates the window; the class is registered on first use. Null on failure.
    HWND Create(HWND hwndParent, const wchar_t* pstrName, DWORD dwStyle, DWORD dwExStyle,
                int x = CW_USEDEFAULT, int y = CW_USEDEFAULT, int cx = CW_USEDEFAULT, int cy = CW_USEDEFAULT,
                HMENU hMenu = nullptr);
    void ShowWindow(bool bShow = true, bool bTakeFocus = true);
    // Asks the window to close (posted WM_CLOSE with the code in wParam).
    void Close(UINT nRet = IDOK);
    // Centres over the owner when there is a visible one, otherwise over the work area of
    // the primary monitor, and keeps the window inside that work area.
    void CenterWindow();
    void ResizeClient(int cx, int cy);
    LRESULT SendMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT PostMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0);

  protected:
    virtual const wchar_t* GetWindowClassName() const = 0;
    // Name of an existing class to build on (for example L"EDIT"), or null for the kit's own.
    virtual const wchar_t* GetSuperClassName() const;
    virtual UINT GetClassStyle() const;
    virtual LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
    // Called after WM_NCDESTROY; the handle is already gone. Objects made with new may delete themselves
    // here.
    virtual void OnFinalMessage(HWND hWnd);

    bool RegisterWindowClass();
    bool RegisterSuperclass();

    HWND m_hWnd = nullptr;
    WNDPROC m_OldWndProc = nullptr;

  private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK SuperclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    static LRESULT Dispatch(CWindowWnd* self, HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
};
