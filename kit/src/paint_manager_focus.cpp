// The keyboard's way through a window: the focus order, Tab and Shift+Tab,
// arrows inside an option group, Esc and Enter for the window's cancel and
// default controls, and the focus mark that shows where the keys go.
#include <algorithm>

#include "corvane_kit/button.h"
#include "corvane_kit/container.h"
#include "corvane_kit/control.h"
#include "corvane_kit/paint_manager.h"
#include "render.h"

namespace {

// The mark lies this far outside the focused control.
constexpr int kMarkGap = 2;

// Null for a control that is no option and for an option without a group. The pointer refers to
// the option's own string, so it must not outlive the option.
const std::wstring* GroupOf(CControlUI* control) {
    auto* option = static_cast<COptionUI*>(control->GetInterface(L"Option"));
    return option && !option->GetGroup().empty() ? &option->GetGroup() : nullptr;
}

bool IsSelectedOption(CControlUI* control) {
    auto* option = static_cast<COptionUI*>(control->GetInterface(L"Option"));
    return option && option->IsSelected();
}

// Rows of controls, top to bottom: a control whose top lies above the middle
// of a row's first control belongs to that row; inside a row, left to right.
std::vector<std::vector<CControlUI*>> InRows(std::vector<CControlUI*> controls) {
    std::stable_sort(controls.begin(), controls.end(),
                     [](CControlUI* a, CControlUI* b) { return a->GetPos().top < b->GetPos().top; });
    std::vector<std::vector<CControlUI*>> rows;
    for (CControlUI* control : controls) {
        if (!rows.empty()) {
            const RECT& first = rows.back().front()->GetPos();
            // With a first control from 10 to 30 the middle is 20: a top of 19 joins the row, a
            // top of 20 starts a new one. Measuring against the first control, not the latest,
            // keeps a staircase of controls from running together into one row.
            if (control->GetPos().top < (first.top + first.bottom) / 2) {
                rows.back().push_back(control);
                continue;
            }
        }
        rows.push_back({control});
    }
    for (auto& row : rows) {
        std::stable_sort(row.begin(), row.end(),
                         [](CControlUI* a, CControlUI* b) { return a->GetPos().left < b->GetPos().left; });
    }
    return rows;
}

// The children of a container in focus order: by tab order, then by position.
std::vector<CControlUI*> ChildrenInOrder(CContainerUI& container) {
    std::vector<CControlUI*> shown;
    for (int i = 0; i < container.GetCount(); ++i) {
        CControlUI* child = container.GetItemAt(i);
        // A hidden or disabled container is left out here with everything inside it.
        if (child && child->IsVisible() && child->IsEnabled()) shown.push_back(child);
    }
    std::vector<CControlUI*> ordered;
    for (const auto& row : InRows(shown)) ordered.insert(ordered.end(), row.begin(), row.end());
    // The sort is stable, so equal tab orders keep the reading order of the rows: orders 0, 1, 0
    // come out as first, third, second.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](CControlUI* a, CControlUI* b) { return a->GetTabOrder() < b->GetTabOrder(); });
    return ordered;
}

// Depth first: a container's stops all come before those of its next sibling, so a tab order ranks
// a control among its siblings only.
void CollectStops(CControlUI* control, std::vector<CControlUI*>& stops) {
    if (control->IsTabStop()) stops.push_back(control);
    // A list or combo is one stop: its rows are reached with the arrows.
    if (control->IsTabStop()) return;
    if (auto* container = static_cast<CContainerUI*>(control->GetInterface(L"Container"))) {
        for (CControlUI* child : ChildrenInOrder(*container)) CollectStops(child, stops);
    }
}

}  // namespace

// For options A and B of one group, B selected, followed by a button C, the order is B, C.
std::vector<CControlUI*> CPaintManagerUI::GetFocusOrder() const {
    std::vector<CControlUI*> all;
    if (!m_root || !m_root->IsVisible()) return all;
    CollectStops(m_root, all);
    // The options of a group are one stop, at its selected option (else its first).
    std::vector<CControlUI*> stops;
    for (CControlUI* control : all) {
        const std::wstring* group = GroupOf(control);
        if (!group) {
            stops.push_back(control);
            continue;
        }
        auto same = [&](CControlUI* other) {
            const std::wstring* otherGroup = GroupOf(other);
            return otherGroup && *otherGroup == *group;
        };
        // The group takes its place in the order at its first member; later members find it
        // already there and are skipped.
        if (std::any_of(stops.begin(), stops.end(), same)) continue;
        CControlUI* chosen = control;
        for (CControlUI* other : all) {
            if (same(other) && IsSelectedOption(other)) {
                chosen = other;
                break;
            }
        }
        stops.push_back(chosen);
    }
    return stops;
}

// The focus can lie on a control inside a stop, so the search climbs the parents; null in gives
// null out.
CControlUI* CPaintManagerUI::FocusStopOf(CControlUI* control) const {
    for (CControlUI* c = control; c; c = c->GetParent()) {
        if (c->IsTabStop()) return c;
    }
    return nullptr;
}

// Returns false only when the window has no stop at all.
bool CPaintManagerUI::MoveFocus(bool forward) {
    const std::vector<CControlUI*> stops = GetFocusOrder();
    if (stops.empty()) return false;
    CControlUI* current = FocusStopOf(m_focus);
    const std::wstring* group = current ? GroupOf(current) : nullptr;
    int at = -1;
    for (int i = 0; i < static_cast<int>(stops.size()); ++i) {
        const std::wstring* stopGroup = GroupOf(stops[i]);
        // The group comparison finds the place even when the focused option is not the one that
        // stands for its group in the order.
        if (stops[i] == current || (group && stopGroup && *group == *stopGroup)) at = i;
    }
    const int count = static_cast<int>(stops.size());
    int next = 0;
    // Adding count - 1 steps back without a negative remainder: with 4 stops, back from 0 is (0 +
    // 3) % 4 = 3, and forward from 3 is 0. Without a current stop the walk enters at the first or
    // the last.
    if (at < 0)
        next = forward ? 0 : count - 1;
    else
        next = (at + (forward ? 1 : count - 1)) % count;
    // The mark is switched on before SetFocus, whose handlers may end the manager; no member is
    // touched after it.
    ShowFocusMark(true);
    SetFocus(stops[next]);
    return true;
}

// Returns true when the arrow was taken, even if the focus stays where it is at the edge of the
// group; false means that no group applies or the key is no arrow.
bool CPaintManagerUI::MoveFocusInGroup(WPARAM arrow) {
    CControlUI* current = FocusStopOf(m_focus);
    const std::wstring* group = current ? GroupOf(current) : nullptr;
    if (!group || !m_root) return false;
    std::vector<CControlUI*> members;
    // Members are gathered from the whole tree, so a group may be spread over several containers.
    m_root->VisitTree([&](CControlUI* control) {
        const std::wstring* own = GroupOf(control);
        if (own && *own == *group && control->IsReachable()) members.push_back(control);
        return true;
    });
    const auto rows = InRows(members);
    size_t row = 0, column = 0;
    bool found = false;
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            if (rows[r][c] == current) {
                row = r;
                column = c;
                found = true;
            }
        }
    }
    if (!found) return false;  // the focused option is no longer shown or enabled
    CControlUI* target = nullptr;
    const bool oneRow = rows.size() == 1;
    // In a single row, down acts as right and up as left, since there is no other row to go to.
    if (arrow == VK_RIGHT || (oneRow && arrow == VK_DOWN)) {
        // Key by key, on to the next row after a row's last.
        if (column + 1 < rows[row].size())
            target = rows[row][column + 1];
        else if (row + 1 < rows.size())
            target = rows[row + 1].front();
    } else if (arrow == VK_LEFT || (oneRow && arrow == VK_UP)) {
        if (column > 0)
            target = rows[row][column - 1];
        else if (row > 0)
            target = rows[row - 1].back();
    } else if (arrow == VK_UP || arrow == VK_DOWN) {
        // At the top or bottom row the key is taken but the focus stays: arrows do not wrap round
        // as Tab does.
        if ((arrow == VK_UP && row == 0) || (arrow == VK_DOWN && row + 1 == rows.size())) return true;
        // Row by row: the control of the next row nearest below or above the middle of this one.
        const auto& other = rows[arrow == VK_UP ? row - 1 : row + 1];
        const RECT& from = current->GetPos();
        const LONG middle = (from.left + from.right) / 2;
        LONG best = LONG_MAX;
        // The distance is 0 when the middle falls within the candidate, whose right edge is
        // exclusive. With the middle at 50, a candidate from 60 to 90 is 10 away and one from 10
        // to 40 is 11 away, so the first wins. On a tie the leftmost stays chosen.
        for (CControlUI* candidate : other) {
            const RECT& rc = candidate->GetPos();
            const LONG distance =
                middle < rc.left ? rc.left - middle : (middle >= rc.right ? middle - rc.right + 1 : 0);
            if (distance < best) {
                best = distance;
                target = candidate;
            }
        }
    } else {
        return false;
    }
    if (target) {
        ShowFocusMark(true);
        SetFocus(target);
    }
    return true;
}

// The focused control hears the key first; then come Tab, the DoKeyDown of the control and its
// parents, the arrows of a group, and last Esc or Enter. Each later step is reached only if the
// earlier ones did not take the key.
void CPaintManagerUI::OnKeyDown(WPARAM key, LPARAM lParam) {
    const std::shared_ptr<bool> alive = m_alive;
    SendEvent(m_focus, UIEventType::KeyDown, m_mouse, key, lParam);
    if (!*alive) return;
    const bool control = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
    if (key == VK_TAB && !control && !alt) {
        MoveFocus(GetKeyState(VK_SHIFT) >= 0);
        return;
    }
    // Reads m_focus afresh, because the KeyDown handler may have moved it. An unreachable control
    // ends the climb, yet the arrows, Esc and Enter below still get their turn.
    for (CControlUI* c = m_focus; c; c = c->GetParent()) {
        if (!c->IsReachable()) break;
        if (c->DoKeyDown(key)) {
            // DoKeyDown may have ended the manager, so the flag is tested before the mark is
            // touched.
            if (*alive) ShowFocusMark(true);
            return;
        }
    }
    if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) {
        MoveFocusInGroup(key);
        return;
    }
    // Mixing the members with a literal makes the conditional yield a temporary copy; the const
    // reference keeps it alive to the end of the function.
    const std::wstring& answer = key == VK_ESCAPE   ? m_cancelControl
                                 : key == VK_RETURN ? m_defaultControl
                                                    : L"";
    if (CControlUI* target = FindControl(answer)) target->Activate();
}

void CPaintManagerUI::ShowFocusMark(bool shown) {
    if (m_focusMarkShown == shown) return;
    m_focusMarkShown = shown;
    InvalidateFocusMark();
}

// With a mark 1 wide, the rectangle grows by 2 + 1 = 3 on each side: a control from 10 to 50 gives
// 7 to 53.
RECT CPaintManagerUI::FocusMarkRect() const {
    RECT rc = m_focus ? m_focus->GetPos() : RECT{};
    InflateRect(&rc, kMarkGap + m_focusMarkWidth, kMarkGap + m_focusMarkWidth);
    return rc;
}

void CPaintManagerUI::InvalidateFocusMark() {
    if (!m_focus) return;
    const RECT rc = FocusMarkRect();
    Invalidate(rc);
}

void CPaintManagerUI::PaintFocusMark(HDC hdc) {
    if (!m_focusMarkShown || !m_focus || !m_focus->IsReachable()) return;
    RECT rc = m_focus->GetPos();
    if (IsRectEmpty(&rc)) return;
    // Must grow by the same amount as FocusMarkRect; if the two differed, parts of an old mark
    // could stay on the screen.
    InflateRect(&rc, kMarkGap + m_focusMarkWidth, kMarkGap + m_focusMarkWidth);
    kit::DrawFrame(hdc, rc, m_focusMarkWidth, m_focusMarkColor);
}
