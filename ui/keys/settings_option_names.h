// The key page's settings options, in the order of their values: the
// ambient light times 0, 20, 60 s and the report rates 125, 250, 500,
// 1000 Hz.
#pragma once

namespace corvane {

inline constexpr const wchar_t* kAmbientOptions[] = {L"ambient_light_no_option", L"ambient_light_20s_option",
                                                     L"ambient_light_60s_option"};
inline constexpr const wchar_t* kReportRateOptions[] = {L"usbrate125option", L"usbrate250option",
                                                        L"usbrate500option", L"usbrate1000option"};

}  // namespace corvane
