// The names of the key page's key buttons, by key slot: the 115 option
// controls of the keyboard picture (slot 115 has none).
#pragma once

#include <array>

namespace corvane {

inline constexpr int kKeyButtonCount = 115;

inline constexpr std::array<const wchar_t*, kKeyButtonCount> kKeyButtonNames = {
    L"km_ESC_option",         L"km_F1_option",
    L"km_F2_option",          L"km_F3_option",
    L"km_F4_option",          L"km_F5_option",
    L"km_F6_option",          L"km_F7_option",
    L"km_F8_option",          L"km_F9_option",
    L"km_F10_option",         L"km_F11_option",
    L"km_F12_option",         L"km_Print_Screen_option",
    L"km_Scroll_Lock_option", L"km_Pause_Break_option",
    L"km_`_option",           L"km_1_option",
    L"km_2_option",           L"km_3_option",
    L"km_4_option",           L"km_5_option",
    L"km_6_option",           L"km_7_option",
    L"km_8_option",           L"km_9_option",
    L"km_0_option",           L"km_-_option",
    L"km_=_option",           L"km_BackSpace_option",
    L"km_Ins_option",         L"km_Home_option",
    L"km_PageUp_option",      L"km_NumLock_option",
    L"km_Num_/_option",       L"km_Num_*_option",
    L"km_Num_-_option",       L"km_Tab_option",
    L"km_Q_option",           L"km_W_option",
    L"km_E_option",           L"km_R_option",
    L"km_T_option",           L"km_Y_option",
    L"km_U_option",           L"km_I_option",
    L"km_O_option",           L"km_P_option",
    L"km_[_option",           L"km_]_option",
    L"km_\\_option",          L"km_Delete_option",
    L"km_End_option",         L"km_PageDown_option",
    L"km_Num_7_option",       L"km_Num_8_option",
    L"km_Num_9_option",       L"km_CapsLock_option",
    L"km_A_option",           L"km_S_option",
    L"km_D_option",           L"km_F_option",
    L"km_G_option",           L"km_H_option",
    L"km_J_option",           L"km_K_option",
    L"km_L_option",           L"km_;_option",
    L"km_quote_option",       L"km_Enter_option",
    L"km_Num_4_option",       L"km_Num_5_option",
    L"km_Num_6_option",       L"km_Num_+_option",
    L"km_L_Shift_option",     L"km_Z_option",
    L"km_X_option",           L"km_C_option",
    L"km_V_option",           L"km_B_option",
    L"km_N_option",           L"km_M_option",
    L"km_,_option",           L"km_._option",
    L"km_/_option",           L"km_R_Shift_option",
    L"km_Up_option",          L"km_Num_1_option",
    L"km_Num_2_option",       L"km_Num_3_option",
    L"km_L_Ctrl_option",      L"km_L_Win_option",
    L"km_L_Alt_option",       L"km_Space_option",
    L"km_R_Alt_option",       L"km_APP_option",
    L"km_R_Ctrl_option",      L"km_Left_option",
    L"km_Down_option",        L"km_Right_option",
    L"km_Num_0_option",       L"km_Num_._option",
    L"km_Num_Enter_option",   L"km_M1_option",
    L"km_M2_option",          L"km_M3_option",
    L"km_M4_option",          L"km_M5_option",
    L"km_Europe2_option",     L"km_code_87_option",
    L"km_code_88_option",     L"km_code_89_option",
    L"km_code_8a_option",     L"km_code_8b_option",
    L"km_Europe1_option",
};

}  // namespace corvane
