// The kit gallery: one window from an XML layout resource that shows every
// control of the kit, painted from pictures drawn at start into a skin folder.
//   kit_gallery.exe          the window, until it is closed
//   kit_gallery.exe --demo   also hovers a button, selects a row and opens the combo (for screenshots)
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "corvane_kit/kit.h"
#include "skin_files.h"

namespace {

using kit_test::WriteBmp;
using kit_test::WritePng;

constexpr UINT kGalleryLayout = 1;
// Marks see-through pixels in the BMP pictures; the mask given in MakeStepRow has to be this same
// colour.
constexpr uint32_t kMagenta = 0xFFFF00FF;

// Blends each of the four bytes separately: t = 0 gives a and t = 1 gives b, rounded to nearest.
// Bytes 0x10 and 0x20 at t = 0.5 give 0x18. Keep t within 0 to 1, or a byte could spill into its
// neighbour.
uint32_t Mix(uint32_t a, uint32_t b, double t) {
    auto channel = [&](int shift) {
        const double x = ((a >> shift) & 0xFF) * (1 - t) + ((b >> shift) & 0xFF) * t;
        return static_cast<uint32_t>(x + 0.5) << shift;
    };
    return channel(24) | channel(16) | channel(8) | channel(0);
}

// Alpha of a rounded rectangle of w × h with radius r at pixel (x, y), 0..1.
double RoundedCoverage(int x, int y, int w, int h, double r) {
    // Clamping finds the nearest point of the rectangle shrunk by r, and the distance to it
    // decides the coverage, with a ramp one pixel wide at the edge. For 100 by 30 and r = 4, the
    // corner pixel is 4.95 away and gets 0, while pixel (50, 0) is 3.5 away and gets 1. The radius
    // must not exceed half of either side, since std::clamp needs its lower bound not above the
    // upper one.
    const double cx = std::clamp(x + 0.5, r, w - r);
    const double cy = std::clamp(y + 0.5, r, h - r);
    const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
    return std::clamp(r - d + 0.5, 0.0, 1.0);
}

uint32_t WithAlpha(uint32_t rgb, double alpha) {
    // Replaces whatever alpha the colour had. An alpha of 0.5 becomes 128.
    return (static_cast<uint32_t>(alpha * 255 + 0.5) << 24) | (rgb & 0x00FFFFFF);
}

// Computes every picture pixel by pixel. Pictures with several looks place them in equal cells,
// and integer division of x or y picks the cell while the remainder gives the position inside it.
// BMP pictures mark holes with magenta, PNG pictures carry real alpha.
void DrawSkin(const std::wstring& folder) {
    WriteBmp(folder + L"tabs.bmp", 360, 30, [](int x, int y) {
        const int state = x / 120;
        const uint32_t base = state == 0 ? 0xFF2A2D33 : state == 1 ? 0xFF3A3F47 : 0xFF1E2126;
        // Only the third cell gets the red strip, in its bottom three rows, 27 to 29.
        if (state == 2 && y >= 27) return 0xFFFF3C3Cu;
        return Mix(base, 0xFF15171A, y / 40.0);
    });
    WritePng(folder + L"button.png", 100, 90, [](int x, int y) {
        const int state = y / 30;
        const uint32_t top = state == 0 ? 0xFF4A5361 : state == 1 ? 0xFF5E6A7C : 0xFF323843;
        const uint32_t bottom = state == 0 ? 0xFF343B46 : state == 1 ? 0xFF465062 : 0xFF262B33;
        // The remainder restarts the shape every 30 rows, so each of the three stacked states has
        // its own rounded corners. Dividing by 29 lets the last row reach the bottom colour
        // exactly.
        const double cover = RoundedCoverage(x, y % 30, 100, 30, 4);
        return WithAlpha(Mix(top, bottom, (y % 30) / 29.0), cover);
    });
    WriteBmp(folder + L"check.bmp", 72, 18, [](int x, int y) {
        // Four cells of 18 pixels: an empty square, a filled square, an empty ring and a ring with
        // a dot.
        const int kind = x / 18;
        const int lx = x % 18, ly = y;
        if (kind < 2) {
            // The frame is two pixels thick, at 1 to 2 and 15 to 16 on both axes, which leaves a
            // magenta margin of one pixel around it.
            const bool frame =
                lx >= 1 && lx <= 16 && ly >= 1 && ly <= 16 && (lx <= 2 || lx >= 15 || ly <= 2 || ly >= 15);
            const bool fill = kind == 1 && lx >= 5 && lx <= 12 && ly >= 5 && ly <= 12;
            return frame ? 0xFFBDC1C6u : fill ? 0xFFFF3C3Cu : kMagenta;
        }
        // The centre is 8.5 because the pixels of a cell run from 0 to 17.
        const double d = std::hypot(lx - 8.5, ly - 8.5);
        if (d <= 8 && d >= 6.3) return 0xFFBDC1C6u;
        if (kind == 3 && d <= 4) return 0xFFFF3C3Cu;
        return kMagenta;
    });
    WritePng(folder + L"combo.png", 170, 24, [](int x, int y) {
        const double cover = RoundedCoverage(x, y, 170, 24, 4);
        uint32_t color = Mix(0xFF3A3F47, 0xFF2A2D33, y / 23.0);
        const int ax = x - 150, ay = y - 9;  // the arrow, kept whole by the corner
        // Each row loses one pixel on both sides: 11 pixels at ay = 0 shrink to a single one at ay
        // = 5, so the triangle points down.
        if (ay >= 0 && ay < 6 && ax >= ay && ax <= 10 - ay) color = 0xFFE8EAED;
        return WithAlpha(color, cover);
    });
    WriteBmp(folder + L"pictures.bmp", 48, 48, [](int x, int y) {
        // The disc and the square overlap around (26, 26), and the disc wins because it is tested
        // first.
        if (std::hypot(x - 17.5, y - 17.5) < 14) return 0xFFFF3C3Cu;
        if (x >= 26 && x < 44 && y >= 26 && y < 44) return 0xFF4285F4u;
        return kMagenta;
    });
    WritePng(folder + L"panel.png", 24, 24, [](int x, int y) {
        const double outer = RoundedCoverage(x, y, 24, 24, 6);
        // The inner shape is one pixel smaller on each side. Where it has no coverage the border
        // colour shows at 55 percent opacity, rising to a fully opaque fill inside.
        const double inner = RoundedCoverage(x - 1, y - 1, 22, 22, 5);
        return WithAlpha(Mix(0xFF5F6368, 0xFF24272C, inner), outer * (0.55 + 0.45 * inner));
    });
    WritePng(folder + L"glow.png", 48, 48, [](int x, int y) {
        // Opacity falls in a straight line from the centre to nothing at 24 pixels; the clamp
        // keeps the corners, which are further away, at zero.
        const double d = std::hypot(x - 23.5, y - 23.5) / 24;
        return WithAlpha(0xFFFF3C3C, std::clamp(1 - d, 0.0, 1.0));
    });
    WritePng(folder + L"thumb.png", 10, 30,
             [](int x, int y) { return WithAlpha(0xFF8A9099, RoundedCoverage(x, y, 10, 30, 3)); });
    WriteBmp(folder + L"icons.bmp", 42, 14, [](int x, int y) {
        // The cell number is the kind that MakeStepRow receives, so the order of the icons here
        // and the kinds chosen in FillSteps must change together.
        const int kind = x / 14, lx = x % 14;
        if (kind == 0 && y >= 3 + std::abs(lx - 7) && y < 11) return 0xFF34A853u;                // key down
        if (kind == 1 && y <= 10 - std::abs(lx - 7) && y > 3) return 0xFFFBBC05u;                // key up
        if (kind == 2 && std::abs(std::hypot(lx - 6.5, y - 6.5) - 5) < 1.2) return 0xFF4285F4u;  // delay
        return kMagenta;
    });
}

// One step row as the macro editor builds them: a row, a horizontal layout, an icon and a text.
CControlUI* MakeStepRow(int kind, const std::wstring& label) {
    auto* row = new CListContainerElementUI;
    row->SetFixedHeight(20);
    auto* line = new CHorizontalLayoutUI;
    line->SetAttribute(L"width", L"370");
    line->SetAttribute(L"height", L"17");
    line->SetAttribute(L"inset", L"3,5,3,5");
    auto* icon = new CLabelUI;
    icon->ApplyAttributeList(
        L"name=\"macro_type_icon\" float=\"true\" pos=\"12,4,26,18\" width=\"14\" height=\"14\"");
    // Cuts the icon's cell out of the strip: kind 1 gives the source 14,0,28,14. The strip is 42
    // pixels wide, so only kinds 0 to 2 lie within it.
    icon->SetBkImage(L"file='icons.bmp' source='" + std::to_wstring(kind * 14) + L",0," +
                     std::to_wstring(kind * 14 + 14) + L",14' mask='#FFFF00FF'");
    auto* text = new CLabelUI;
    text->ApplyAttributeList(
        L"name=\"macro_type_name\" float=\"true\" pos=\"36,2,0,0\" width=\"240\" height=\"16\" "
        L"bkcolor=\"#00000000\" textcolor=\"#00FFFFFF\" font=\"1\"");
    // The label is set directly and not through the attribute list, so a quote in it cannot be
    // taken for attribute syntax.
    text->SetText(label);
    // Nothing here deletes the controls; each is handed to its parent, and the caller gets the
    // outermost row to put into the list.
    line->Add(icon);
    line->Add(text);
    row->Add(line);
    return row;
}

// Connects a plain window to the kit's manager. Window messages arrive in HandleMessage, which
// answers a few itself and passes the others to the manager; what the controls report comes back
// through Notify, because OnCreate registers this object as a notifier.
class GalleryWindow : public CWindowWnd, public INotifyUI {
  public:
    static constexpr UINT_PTR kDemoTimer = 1;

    void Notify(TNotifyUI& msg) override {
        // Focus changes and the start event return early, so they do not overwrite the last
        // interesting event in the status line. The start event is used to fill the list.
        if (msg.sType == L"setfocus" || msg.sType == L"killfocus" || msg.sType == L"windowinit") {
            if (msg.sType == L"windowinit") FillSteps();
            return;
        }
        std::wstring text = msg.sType + L" from " + (msg.pSender ? msg.pSender->GetName() : L"?");
        if (msg.sType == L"itemselect") text += L" (item " + std::to_wstring(msg.wParam) + L")";
        if (CControlUI* status = m_manager.FindControl(L"status")) status->SetText(text);
        // Only this one tab is watched. Its selected state picks page 1 or page 0, so the change
        // it reports on losing the selection is enough to bring back the first page.
        if (msg.sType == L"selectchanged" && msg.pSender->GetName() == L"tab_lists") {
            if (auto* pages = static_cast<CTabLayoutUI*>(m_manager.FindControl(L"pages")))
                pages->SelectItem(static_cast<COptionUI*>(msg.pSender)->IsSelected() ? 1 : 0);
        }
    }

    // The demonstration runs once the window is on screen, as a user's actions would.
    void ScheduleDemo() { ::SetTimer(m_hWnd, kDemoTimer, 500, nullptr); }

    void Demo() {
        if (auto* list = static_cast<CListUI*>(m_manager.FindControl(L"steps"))) list->SelectItem(2);
        if (CControlUI* ok = m_manager.FindControl(L"okbtn")) {
            // The hover is simulated by sending a mouse message for the middle of the button; the
            // real pointer stays where it is.
            const RECT& rc = ok->GetPos();
            ::SendMessageW(m_hWnd, WM_MOUSEMOVE, 0,
                           MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
        }
        // The combo's drop-down is a second top-level window; Xvfb screenshots under Wine show
        // such windows black, so the demonstration only selects an item.
        if (auto* combo = static_cast<CComboUI*>(m_manager.FindControl(L"lang_combo"))) combo->SelectItem(1);
    }

  protected:
    const wchar_t* GetWindowClassName() const override { return L"CorvaneKitGallery"; }
    // Without this style Windows sends the window no double-click messages.
    UINT GetClassStyle() const override { return CS_DBLCLKS; }

    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        switch (uMsg) {
            case WM_CREATE:
                return OnCreate();
            case WM_DESTROY:
                PostQuitMessage(0);
                // Leaving the switch lets the manager see the message as well. WM_SIZE does the
                // same after the region is set.
                break;
            case WM_NCHITTEST:
                return CaptionHitTest(lParam);
            case WM_SIZE:
                ApplyRoundCorners();
                break;
            case WM_TIMER:
                // The timer is stopped before the demonstration so that it runs once. Timers with
                // another id go on to the manager.
                if (wParam == kDemoTimer) {
                    ::KillTimer(m_hWnd, kDemoTimer);
                    Demo();
                    return 0;
                }
                break;
            default:
                break;
        }
        LRESULT result = 0;
        // A true return means the manager has dealt with the message and result holds the answer;
        // otherwise the base class gets it.
        if (m_manager.MessageHandler(uMsg, wParam, lParam, result)) return result;
        return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
    }

  private:
    LRESULT OnCreate() {
        // The manager is tied to the window first, since the builder is given it while creating
        // the controls. The finished tree is attached after that.
        m_manager.Init(m_hWnd);
        CDialogBuilder builder;
        CControlUI* root = builder.Create(kGalleryLayout, nullptr, &m_manager);
        if (!root) {
            MessageBoxW(nullptr, builder.GetError().ToString().c_str(), L"kit gallery", MB_OK);
            // Returning -1 from WM_CREATE makes Windows abandon the window, so Create fails and
            // the program exits with 1.
            return -1;
        }
        m_manager.AttachDialog(root);
        m_manager.AddNotifier(this);
        return 0;
    }

    // Dragged by the caption strip, except over buttons, options and texts.
    LRESULT CaptionHitTest(LPARAM lParam) {
        // Screen coordinates can be negative on a monitor left of or above the main one. The cast
        // to short keeps the sign: 0xFFF6 is -10 and not 65526.
        POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ScreenToClient(m_hWnd, &pt);
        RECT client{};
        GetClientRect(m_hWnd, &client);
        const RECT& caption = m_manager.GetCaptionRect();
        // The left and right values of the caption are margins from the window's edges, whereas
        // top and bottom are positions. A caption of 0,0,180,40 in a client area 760 wide covers x
        // from 0 to 579 and y from 0 to 39.
        if (pt.x >= client.left + caption.left && pt.x < client.right - caption.right &&
            pt.y >= caption.top && pt.y < caption.bottom) {
            CControlUI* control = m_manager.FindControl(pt);
            // Reporting a caption hit makes Windows move the window by itself, and clicks there no
            // longer arrive as client mouse messages. The excluded classes must therefore stay
            // client area to be clickable.
            if (control && control->GetClass() != L"ButtonUI" && control->GetClass() != L"OptionUI" &&
                control->GetClass() != L"TextUI")
                return HTCAPTION;
        }
        return HTCLIENT;
    }

    void ApplyRoundCorners() {
        const SIZE corner = m_manager.GetRoundCorner();
        // A minimized window has no useful size, and a corner of zero means a plain rectangle, so
        // no region is set for either.
        if (IsIconic(m_hWnd) || (corner.cx == 0 && corner.cy == 0)) return;
        RECT rc{};
        GetWindowRect(m_hWnd, &rc);
        // The region leaves out its right and bottom edges, so one is added to keep the window's
        // last column and row visible.
        HRGN region =
            CreateRoundRectRgn(0, 0, rc.right - rc.left + 1, rc.bottom - rc.top + 1, corner.cx, corner.cy);
        // After a successful call the system owns the region, so it must not be deleted here.
        SetWindowRgn(m_hWnd, region, TRUE);
    }

    void FillSteps() {
        auto* list = static_cast<CListUI*>(m_manager.FindControl(L"steps"));
        if (!list) return;
        const wchar_t* keys[] = {L"L_Ctrl", L" C ", L" C ", L"L_Ctrl"};
        for (int i = 0; i < 24; ++i) {
            // Kinds repeat as 0, 1, 0, 1, 2, which makes every fifth row a delay. Labels repeat
            // every four rows, so the pairing shifts: row 0 is kind 0 with L_Ctrl, and row 5 is
            // kind 0 with C.
            const int kind = i % 5 == 4 ? 2 : (i % 5) % 2;
            const std::wstring label = kind == 2 ? L"0.050 Seconds delay " : keys[i % 4];
            list->Add(MakeStepRow(kind, label));
        }
    }

    CPaintManagerUI m_manager;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    // The instance, the pictures and the resource path all have to be in place before Create,
    // because the layout is built while the window handles WM_CREATE.
    CPaintManagerUI::SetInstance(instance);
    const std::wstring skin = kit_test::MakeSkinFolder(L"gallery");
    DrawSkin(skin);
    CPaintManagerUI::SetResourcePath(skin);
    GalleryWindow window;
    // A popup window has no system caption or frame, which is why the class supplies its own drag
    // area and rounded outline.
    if (!window.Create(nullptr, L"Corvane kit gallery", WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 20,
                       20, 760, 520))
        return 1;
    window.ShowWindow(true, true);
    UpdateWindow(window.GetHWND());
    // Looks for the switch anywhere in the command line, so other arguments may surround it.
    if (std::wstring(commandLine).find(L"--demo") != std::wstring::npos) window.ScheduleDemo();
    return CPaintManagerUI::MessageLoop();
}
