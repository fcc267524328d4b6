// The key page's settings options, in the order of their values: the
// ambient light times 0, 20, 60 s and the report rates 125, 250, 500,
// 1000 Hz.
#pragma once

namespace corvane {

inline constexpr const wchar_t* kAmbientOptions[] = {L"ambient_light_no_option", L"ambient_light_20s_option",
                                                     L"ambient_light_60s_option"};
inline constexpr const wchar_t* kReportRateOptions[] = {L"usbrate125option", L"usbrate250option",
                                                        L"usbrate500option", L"usbrate1000option"};
// The lighting modes, and the program's two options: the profile display on
// each switch and staying in the notification area.
inline constexpr const wchar_t* kRippleModeOption = L"led_ripple_mode_option";
inline constexpr const wchar_t* kSaveModeOption = L"led_save_mode_option";
inline constexpr const wchar_t* kProfileDisplayOption = L"en_osd_option";
inline constexpr const wchar_t* kStayResidentOption = L"en_tsr_option";

}  // namespace corvane
